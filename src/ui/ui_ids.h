#pragma once
// Window ids and window-message numbers, each named once.
//
// Window ids select the window class the window manager makes
// (UIWindowMgr::MakeWindow / GetWindow / DeleteWindow). Message numbers are
// the first argument of UIWindow::SendMsg; their meaning depends on the
// receiving window, so one number may carry several names here, one per
// meaning. Add a name here rather than a file-local constant or a literal.

enum WndId : int {
  kWndBasicInfo = 0,
  kWndChat = 1,
  kWndSelectServer = 2,
  kWndWait = 6,
  kWndLoading = 7,
  kWndItem = 8,
  kWndEquip = 10,
  kWndStatus = 11,
  kWndItemInfo = 12,
  kWndHideGroup13 = 13,  // closed with the main windows by the basic window's hide button
  kWndSayDialog = 16,
  kWndMenu = 18,
  kWndRestart = 19,
  kWndNoticeConfirm = 20,
  kWndComboDrop = 26,
  kWndChatRoomMake = 27,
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
  kWndSkillDesc = 46,
  kWndQuit = 48,
  kWndItemParam = 50,
  kWndCandidate = 51,
  kWndGuild = 59,
  kWndPartyFriends = 69,
  kWndKeyStroke = 85,
  kWndEmotion = 86,
  kWndEmotionList = 87,
  kWndPetInfo = 88,
  kWndNpcTextInput = 100,
  kWndHomun = 113,
  kWndMerc = 125,
  kWndSelCharForUServer = 127,
  kWndChangeName = 128,
  kWndRebirth = 129,
  kWndBattleMsgOption = 132,
  kWndSubChatMini = 133,
  kWndOldQuest = 134,
  kWndMemorialDun = 137,
  kWndWorldMap = 140,
  kWndEscOption = 155,
  kWndHotKey = 156,
  kWndEntryQueue = 157,
  kWndQuickSlot = 159,
  kWndSeekParty = 164,
  kWndPartyBookingList = 169,
  kWndShopMakeExclusive = 174,
  kWndButtonsOfBasic = 182,
  kWndSelectReplayData = 186,
  kWndReplayRecControl = 198,
  kWndSecondPasswordInput = 199,
  kWndSecondPasswordEdit = 200,
  kWndMonsterDisplay = 201,
  kWndNavi = 203,
  kWndQuest = 205,
  kWndGuildHelper = 212,
  kWndItemMoveBox = 227,
  kWndNaviHelp = 229,
  kWndItemCompare = 234,
  kWndMailInbox = 263,
  kWndMailCompose = 264,
  kWndRoulette = 269,
  kWndAchievement = 270,
  kWndItemMoveTooltip = 276,
  kWndNewSelectChar = 277,
  kWndNewMakeChar = 278,
  kWndMacroDetector = 285,
  kWndRefining = 295,
  kWndGraphicSetting = 305,
  kWndMenuIcon = 307,
};

enum UIMsg : int {
  kMsgReread = 23,   // list windows: re-read the list from the session and redraw
  kMsgRefresh = 60,  // refresh the window
  // Login windows.
  kMsgLoginDialogText = 26,   // the say-dialog window: a = text, b = width value
  kMsgWaitText = 29,          // the wait box: a = text, b = line height
  kMsgMenuLayout = 30,        // the pop-up menu: lay out the lines added
  kMsgMenuAddLine = 31,       // the pop-up menu: a = line text
  kMsgListAddLine = 31,       // the list windows: a = line text, b = its balloon text (may be null)
  kMsgListFilled = 40,        // the server list: every line is in, select the saved one
  kMsgLoginRequest = 80,      // a = request code the window's confirming button sends, b = saved-choice name
  kMsgLoginButtonBitmap = 85, // a = button id, b = bitmap name
  kMsgWaitCancelToBottom = 88,  // the wait box: Cancel to the bottom centre
  kMsgListBalloons = 89,      // the server list: show each line's balloon text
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
};

// Requests of the windows to the game mode (CGameModeState::SendRequest).
enum GameModeRequest : int {
  kReqWhisper = 11,           // whisper the stored chat line to a (const char* name)
  kReqRestart = 25,           // a = 1 back to character selection, 0 at the save point
  kReqChatLine = 42,          // a = command code, b = argument text (const char*)
  kReqLeaveGame = 88,         // save the per-user configuration, then leave
  kReqReviveWithItem = 251,
  kReqMemorialCommand = 305,  // a = the dungeon command
};
