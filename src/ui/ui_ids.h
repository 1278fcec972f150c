#pragma once
// Window ids and window-message numbers, each named once.
//
// Window ids select the window class the window manager makes
// (UIWindowMgr::MakeWindow / GetWindow / DeleteWindow). Message numbers are
// the first argument of UIWindow::SendMsg; their meaning depends on the
// receiving window, so one number may carry several names here, one per
// meaning (the comment says which window reads it that way). The window
// manager's own messages (UIWindowMgr::SendMsg) are a separate set.
//
// Add a name here rather than a file-local constant or a literal. This header
// depends on nothing, so any library may include it, also the ones below the
// window framework that pass window ids or manager messages through a host.
// Control ids, message-text ids (GetMsgStr) and mode messages are not named
// here, except the ones a mode and the windows of a library below it share
// (the login requests and the character select window's controls).

enum WndId : int {
  kWndBasicInfo = 0,
  kWndChat = 1,
  kWndSelectServer = 2,
  kWndWait = 6,
  kWndLoading = 7,
  kWndItem = 8,
  kWndEquip = 10,  // also shows the titles and the swap equipment panel
  kWndStatus = 11,
  kWndItemInfo = 12,
  kWndHideGroup13 = 13,  // closed with the main windows by the basic window's hide button
  kWndSayDialog = 16,
  kWndNpcMenu = 17,
  kWndMenu = 18,
  kWndRestart = 19,
  kWndNoticeConfirm = 20,
  kWndComboDrop = 26,
  kWndChatRoomMake = 27,
  kWndChatRoom = 28,
  kWndRoomPassword = 29,
  kWndChatRoomChange = 30,
  kWndTrade = 31,
  kWndStorage = 33,
  kWndParty = 34,
  kWndShortcut = 36,
  kWndSkillList = 37,
  kWndTipOfTheDay = 38,
  kWndCart = 40,
  kWndShopMake = 41,
  kWndMirror = 42,
  kWndVendPurchase = 44,  // a visited player's shop
  kWndMyVendShop = 45,    // the player's own shop
  kWndSkillDesc = 46,
  kWndQuit = 48,
  kWndItemParam = 50,
  kWndCandidate = 51,
  kWndPartySetup = 53,  // the party settings (made anew to create a party)
  kWndGuild = 59,  // the guild window as a whole: opens the last page shown
  kWndGuildInfo = 60,  // the guild pages, in page order
  kWndGuildMembers = 61,
  kWndGuildPositions = 62,
  kWndGuildSkills = 63,
  kWndGuildExpelled = 64,
  kWndGuildNotice = 65,
  kWndGuildTotalInfo = 66,
  kWndFriendOption = 68,  // the friend (whisper) options, docked to the messenger window
  kWndPartyFriends = 69,
  kWndKeyStroke = 85,
  kWndEmotion = 86,
  kWndEmotionList = 87,
  kWndPetInfo = 88,
  kWndNpcTextInput = 100,
  kWndHomun = 113,
  kWndHomunSkillList = 114,
  kWndImgMenuPopup = 122,  // closed when an image menu's item is chosen
  kWndMerc = 125,
  kWndMercSkillList = 126,
  kWndSelCharForUServer = 127,
  kWndChangeName = 128,
  kWndRebirth = 129,
  kWndBattleMsgOption = 132,
  kWndSubChatMini = 133,
  kWndOldQuest = 134,
  kWndMemorialDun = 137,
  kWndViewEquip = 139,  // another character's equipment
  kWndWorldMap = 140,
  kWndEscOption = 155,
  kWndHotKey = 156,
  kWndEntryQueue = 157,
  kWndQuickSlot = 159,
  kWndSeekParty = 164,
  kWndSeekPartyMb = 168,
  kWndPartyFinder = 169,
  kWndShopMakeExclusive = 174,
  kWndMirror2 = 175,
  kWndMirror3 = 179,
  kWndButtonsOfBasic = 182,
  kWndSelectReplayData = 186,
  kWndReplayControl = 187,
  kWndCashCall = 190,
  kWndReplayRecControl = 198,
  kWndSecondPasswordInput = 199,
  kWndSecondPasswordEdit = 200,
  kWndMonsterDisplay = 201,
  kWndNavi = 203,
  kWndQuestDisplay = 204,
  kWndQuest = 205,
  kWndPartyMake = 207,    // the party settings of a party being made
  kWndPartyInvite = 208,  // a party invitation to answer
  kWndGuildHelper = 212,
  kWndItemMoveBox = 227,
  kWndNaviHelp = 229,
  kWndItemCompare = 234,
  kWndMailInbox = 263,
  kWndMailCompose = 264,
  kWndRoulette = 269,
  kWndAchievement = 270,
  kWndMinimap = 273,   // the minimap with its marks and memo points
  kWndMemoEdit = 274,  // the memo text of a new memo point
  kWndBargainSaleTool = 252,
  kWndItemMoveTooltip = 276,
  kWndNewSelectChar = 277,
  kWndNewMakeChar = 278,
  kWndMacroDetector = 285,
  kWndCameraInfo = 289,  // the camera values of the game view
  kWndItemSynthesis = 290,
  kWndRenderTarget = 293,  // a demonstration character drawn in a render target
  kWndPreviewEquip = 294,
  kWndRefining = 295,
  kWndUpgradeBox = 302,
  kWndMovie = 304,
  kWndGraphicSetting = 305,
  kWndMenuIcon = 307,
  kWndTipBox = 315,

  kWndCount = 328,        // window ids are 0 to 327
  kWndNone = kWndCount,   // a target window id that names no window
};

enum UIMsg : int {
  kMsgEnter = 0,     // Return on the focus; a frame presses its default button
  kMsgMovieKey = 0,  // movie window: a = the key pressed
  kMsgEscape = 1,  // a frame presses its cancel button; a child passes 0 and 1 on to its parent
  kMsgCheckGroup = 2,  // check box to its parent: a = group id
  kMsgButtonClick = 6,  // control to its parent: a = control id, b = data value
  kMsgScrollV = 7,      // a = rows (lists) or pixels (scroll windows), negative up
  kMsgScrollH = 8,
  kMsgPageUp = 9,
  kMsgPageDown = 10,
  kMsgPageLeft = 11,
  kMsgPageRight = 12,
  kMsgSlotSelect = 13,     // to a slot's parent: a = slot index; to the slot: a = state
  kMsgSetRadioState = 13,  // to a radio button: a = state
  kMsgTabSelect = 13,      // to a tab: a = index
  kMsgResize = 14,
  kMsgLoadingProgress = 17,
  kMsgUp = 18,    // arrow keys to the focus; lists move their selection
  kMsgDown = 19,
  kMsgSelectPrevSlot = 20,  // the character select window: the previous slot
  kMsgSelectNextSlot = 21,  // the character select window: the next slot
  kMsgTabChanged = 22,
  kMsgReread = 23,         // list windows: re-read the list from the session and redraw
  kMsgComboToggled = 23,   // combo box to its parent: the drop list opened or closed
  kMsgTryOnItem = 23,      // the equipment preview: a = the item record to try on
  kMsgShowItem = 24,       // item information and comparison windows: a = the item record
  kMsgLoginDialogText = 26,   // the say-dialog window: a = text, b = width value
  kMsgShopOwner = 28,
  kMsgAppendText = 29,
  kMsgWaitText = 29,          // the wait box: a = text, b = line height
  kMsgMenuLayout = 30,        // the pop-up menu: lay out the lines added
  kMsgComboAdd = 31,
  kMsgMenuAddLine = 31,       // the pop-up menu: a = line text
  kMsgListAddLine = 31,       // the list windows: a = line text, b = its balloon text (may be null)
  kMsgSelectDelete = 33,   // the character select window: delete the current slot's character
  kMsgLayoutRecord = 34,   // a new window: a = its saved layout record
  kMsgTitleInfo = 34,      // actor titles
  kMsgImgMenuSetup = 34,   // image menu: set up the strip
  kMsgSignSetUp = 34,      // emblem and word signs: a = actor id, b = guild id, c = emblem version
  kMsgReplayEnded = 35,    // replay control window: the recording reached its end
  kMsgChatLine = 37,
  kMsgComboChoice = 39,
  kMsgListSelect = 40,
  kMsgListFilled = 40,        // the server list: every line is in, select the saved one
  kMsgRoomPassword = 47,
  kMsgItemChosen = 48,     // image menu to its target: a = item index, b = menu id
  kMsgMemberMenu = 49,
  kMsgComboShowItem = 57,
  kMsgSetBoxText = 57,     // the generic message box: a = the new body text
  kMsgRefresh = 60,        // refresh the window
  kMsgShowSkill = 61,
  kMsgShowMonster = 62,
  kMsgSetCandidates = 65,
  kMsgLoginRequest = 80,      // a = request code the window's confirming button sends, b = saved-choice name
  kMsgMenuClear = 75,         // the pop-up menu: empty it
  kMsgImgMenuSetTarget = 83,  // image menu: a = target window id
  kMsgComboNotifyWnd = 83,    // combo box: a = the window told of choices
  kMsgLoginButtonBitmap = 85, // a = button id, b = bitmap name
  kMsgReplayRecPaused = 87,     // replay recording window: the recording pauses (a map change)
  kMsgWaitCancelToBottom = 88,  // the wait box: Cancel to the bottom centre
  kMsgListBalloons = 89,      // the server list: show each line's balloon text
  kMsgNodeDblClk = 97,
  kMsgTextButtonClick = 98,   // text button to its parent
  kMsgItemLinkClicked = 98,   // item tag button (a text button) to its parent: a = id, c = the item
  kMsgTextButtonRightClick = 99,
  kMsgBitmapButton2Click = 100,
  kMsgBitmapButton2Right = 101,
  kMsgImgMenuSetControlId = 102,
  kMsgImgMenuSetMarked = 105,
  kMsgImgMenuSetDisabled = 106,
  kMsgNodePress = 107,
  kMsgNodeHover = 108,
  kMsgNodeReleaseElsewhere = 109,  // tree node buttons
  kMsgTreeNodeMoved = 109,         // tree view to its parent
  kMsgTreeRename = 110,
  kMsgChatBoxDrawn = 116,  // chat history box to its parent
  kMsgTabDrawn = 116,      // tab control to its parent
  kMsgReplayRecElapsed = 116,  // replay recording window: refresh the elapsed time
  kMsgTabDragged = 117,
  kMsgRestoreSnapshot = 123,
  kMsgReplayRecStart = 123,  // replay recording window: the recording runs
  kMsgComboDblClk = 124,
  kMsgSetControlEnabled = 125,  // the character select window: a = control id, b = 1 enable / 0 disable
  // The head-up and chat windows.
  kMsgChatSizeStep = 2,       // chat window: a = 0 one size step up, else down
  kMsgChatPageUp = 3,         // chat window: page up in the current tab
  kMsgChatPageDown = 4,       // chat window: page down in the current tab
  kMsgChatSetSizeLevel = 15,  // chat window: a = the size level
  kMsgChatOpenHistory = 16,   // chat window: level 1 when it shows only the input line
  kMsgChatFocusInput = 54,    // chat window: keyboard focus to the input line
  kMsgShowSpriteName = 62,    // monster display: a = the sprite name (const char*)
  kMsgRemoveWhisperName = 70, // chat window: a = the name (const char*)
  kMsgChatIgnored = 115,      // chat window: taken and dropped
  kMsgRedockTab = 118,        // chat window: the sending detached tab window goes back in
  kMsgCharNameKnown = 154,    // chat window: a = a character name now known
  kMsgGuildSwitchPage = 69,   // guild pages: a = the page to show (0 .. 6)
  kMsgGuildPositionsMoved = 106,  // the guild member page: members changed position
  kMsgAchTextClick = 145,
  kMsgShowItemMoveInfo = 147,
  kMsgInsertNaviLink = 153,
  kMsgKeyDown = 256,  // a = virtual key, b = key data
  kMsgMinimapForget = 463,   // minimap window: forget the marks (map entry)
};

// Requests of the windows to the game mode (CGameModeState::SendRequest).
enum GameModeRequest : int {
  kReqWhisper = 11,           // whisper the stored chat line to a (const char* name)
  kReqRestart = 25,           // a = 1 back to character selection, 0 at the save point
  kReqChatLine = 42,          // a = command code, b = argument text (const char*)
  kReqMakeChatRoom = 43,      // a = the chat-room settings (title, password, four words)
  kReqChangeChatRoom = 44,    // a = the chat-room settings (title, password, four words)
  kReqJoinChatRoom = 45,      // a = room id, b = password text or null
  kReqChatRoomRole = 46,      // a = member name, b = role
  kReqChatRoomExpel = 47,     // a = member name
  kReqLeaveChatRoom = 48,
  kReqMakeParty = 58,         // a = party name
  kReqPartyInviteName = 59,   // a = the invited character's name (const char*)
  kReqPartyAnswer = 60,       // a = party id, b = accept
  kReqPartyLeave = 61,        // leave the party
  kReqPartyExpel = 62,        // a = the member's name (const char*)
  kReqRemovePartyMark = 64,   // a = account id: the member's minimap mark goes
  kReqLeaveGame = 88,         // save the per-user configuration, then leave
  kReqReviveWithItem = 251,
  kReqPartyOption = 96,       // a = option
  kReqMakePartyWith = 169,    // a, b = the two options
  kReqGuildRequest109 = 109,  // a = the word sent
  kReqGuildInviteAnswer = 114,  // a, b = the answer's two words
  kReqMute = 117,             // a = account id, b = kind, c = minutes
  kReqAllianceAnswer = 120,   // a, b = the answer's two words
  kReqGuildBreakRelation = 127,  // a = guild id, b = 0 ally / 1 enemy
  kReqCoupleAnswer = 168,     // b = the answer
  kReqAdoptionAnswer = 174,   // b = the answer
  kReqSendName178 = 178,      // a = a name (24 bytes); the name is also shown as a line
  kReqSendName179 = 179,      // a = a name (24 bytes)
  kReqActorRequest180 = 180,  // a = the actor id (the actor menu)
  kReqFriendAnswer = 176,     // a, b, c = the answer's three words
  kReqFriendStep = 177,       // a, b
  kReqPartySettings = 260,    // a, b, c
  kReqPartyLeader = 261,      // a = the new leader's account id
  kReqMailTo = 267,           // a = the receiver's name (const char*): open a mail to it
  kReqMakePartyNamed = 284,   // a = party name
  kReqMemorialCommand = 305,  // a = the dungeon command
  kReqGuildMenuBits = 105,    // ask for the guild window's tab bits
  kReqGuildData = 107,        // a = the kind of guild data asked for (0 basic information)
  kReqGuildMemberNotice = 140,  // a = member name (const char*), b = 1 connected / 0 left
  kReqGuildMarkRemove = 172,  // a = account id: the member's minimap mark goes
};

// Messages to the window manager itself (UIWindowMgr::SendMsg).
enum UIMgrMsg : int {
  kMgrMsgChatLine = 1,        // a = text, b = colour (GDI order, 0 = white), c = kind, d = extra
  kMgrMsgRaiseChat = 3,       // raises the chat window (sent just before a chat line)
  kMgrMsgLoadingProgress = 4, // a = progress, passed on to the loading window
  kMgrMsgSetCursor = 15,      // a = cursor type; answers a
  kMgrMsgSetCursorFrame = 16, // a = frame
  kMgrMsgCharNameKnown = 154, // a = a character name now known (const char*)
};

// Requests of the login windows to the login mode (CMode::SendMsg). The
// messages 8, 259, 10013, 10014, 10016 and 10037 answer a pointer: the
// character windows reach them through their login host.
enum LoginRequest : int {
  kLoginMsgWindowClosed = 0,
  kLoginMsgConnectionLost = 1,
  kLoginMsgFindSlot = 8,
  kLoginMsgCharMenuLine = 24,
  kLoginMsgBackToLogin = 28,
  kLoginMsgLastChar = 259,
  kLoginMsgConnectAccount = 10000,
  kLoginMsgCloseMake = 10001,
  kLoginMsgCloseSelect = 10002,
  kLoginMsgChooseServer = 10003,
  kLoginMsgCloseToList = 10004,
  kLoginMsgMakeChar = 10005,
  kLoginMsgBack = 10006,
  kLoginMsgPassword = 10007,
  kLoginMsgUserId = 10008,
  kLoginMsgSelectChar = 10009,
  kLoginMsgCloseDelete = 10010,
  kLoginMsgDisconnect = 10011,
  kLoginMsgSetDeleteCode = 10012,
  kLoginMsgGetDeleteCode = 10013,
  kLoginMsgGetEditText = 10014,
  kLoginMsgSetEditText = 10015,
  kLoginMsgGetMakeParams = 10016,
  kLoginMsgSetMakeParams = 10017,
  kLoginMsgNoticeConfirmed = 10018,
  kLoginMsgChooseConnection = 10019,
  kLoginMsgBillingText = 10020,
  kLoginMsgTimeOut = 10021,
  kLoginMsgChooseSubConnection = 10022,
  kLoginMsgNothing = 10025,
  kLoginMsgReplayNotice = 10026,
  kLoginMsgReplayChosen = 10027,
  kLoginMsgChooseZone = 10028,
  kLoginMsgSetPending = 10037,
};

// Controls of the character select window (277); the login mode presses
// some of them for the player (window message 6).
enum SelectCharButton : int {
  kSelectCharPlay = 161,
  kSelectCharCancel = 162,
  kSelectCharAdd = 180,
  kSelectCharMark = 181,
  kSelectCharDelete = 188,
  kSelectCharNextPage = 193,
  kSelectCharPrevPage = 194,
  kSelectCharPayInfoShown = 261,
  kSelectCharPayInfoHidden = 263,
  kSelectCharRename = 328,
  kSelectCharRenamed = 329,
  kSelectCharReserveDelete = 384,
  kSelectCharCancelReserve = 385,
  kSelectCharPinMake = 393,
  kSelectCharPinDelete = 394,
  kSelectCharPinControl = 395,  // the second-password control, enabled or disabled
  kSelectCharMoveFrom = 409,    // the current slot becomes the move's source
  kSelectCharMoveHere = 410,    // move the source's character to the current slot
  kSelectCharPickMark0 = 411,   // 411..413: a press on mark 0..2, then 409
  kSelectCharPageBall = 466,
};
