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
  kWndListBox = 9,  // the bare list box with OK and Cancel
  kWndEquip = 10,   // also shows the titles and the swap equipment panel
  kWndStatus = 11,
  kWndItemInfo = 12,
  kWndHideGroup13 = 13,  // closed with the main windows by the basic window's hide button
  kWndMinimapZoom = 14,  // the enlarged minimap's frame
  kWndItemDropCnt = 15,  // the amount box of item drags
  kWndSayDialog = 16,
  kWndNpcMenu = 17,           // the NPC's choice menu
  kWndNotifyLevelUp = 21,     // the level-up notice
  kWndNotifyJobLevelUp = 49,  // the job-level notice
  kWndItemObtain = 58,        // the notice of an item gained
  kWndMenu = 18,
  kWndRestart = 19,
  kWndNoticeConfirm = 20,
  kWndItemShop = 22,      // the NPC shop's list
  kWndItemPurchase = 23,  // the NPC shop's buying basket
  kWndItemSell = 24,      // the NPC shop's selling basket
  kWndShopChoice = 25,    // the NPC shop's buy or sell choice
  kWndComboDrop = 26,
  kWndChatRoomMake = 27,
  kWndChatRoom = 28,
  kWndRoomPassword = 29,
  kWndChatRoomChange = 30,
  kWndTrade = 31,
  kWndTradeRequest = 32,  // a trade asked of the player
  kWndStorage = 33,
  kWndParty = 34,
  kWndJoinPartyAsk = 35,  // a party invitation asked of the player
  kWndShortcut = 36,
  kWndSkillList = 37,
  kWndTipOfTheDay = 38,
  kWndChooseWarp = 39,  // the warp skill's destination list
  kWndCart = 40,
  kWndShopMake = 41,
  kWndMirror = 42,
  kWndVendShop = 43,      // another player's vending shop
  kWndVendPurchase = 44,  // a visited player's shop: its purchase basket
  kWndMyVendShop = 45,    // the player's own shop
  kWndSkillDesc = 46,
  kWndCardPicture = 47,
  kWndQuit = 48,
  kWndItemParam = 50,
  kWndCandidate = 51,
  kWndPartySetup = 53,  // the party settings (made anew to create a party)
  kWndNpcNumberInput = 56,
  kWndSkillLabel = 55,  // the name a player gives a skill's ground label
  kWndGuild = 59,       // the guild window as a whole: opens the last page shown
  kWndGuildInfo = 60,   // the guild pages, in page order
  kWndGuildMembers = 61,
  kWndGuildPositions = 62,
  kWndGuildSkills = 63,
  kWndGuildExpelled = 64,
  kWndGuildNotice = 65,
  kWndGuildTotalInfo = 66,
  kWndFriendOption = 68,  // the friend (whisper) options, docked to the messenger window
  kWndPartyFriends = 69,
  kWndGuildInviteAsk = 70,
  kWndGuildAllyAsk = 72,
  kWndItemIdentify = 73,
  kWndItemComposition = 74,
  kWndGuildLeaveReason = 75,
  kWndGuildExpelReason = 76,
  kWndMakeTargetProcess = 80,
  kWndMakeTargetResult = 81,  // the crafting result
  kWndCardInfo = 82,          // the item information window of a card
  kWndKeyStroke = 85,
  kWndEmotion = 86,
  kWndEmotionList = 87,
  kWndPetInfo = 88,
  kWndPetEggList = 90,
  kWndPetTaming = 91,  // the pet-taming slot machine
  kWndMakingArrowList = 94,
  kWndSelectCart = 95,
  kWndSpellList = 99,
  kWndNpcTextInput = 100,
  kWndGraffitiText = 101,     // the text of a graffiti skill
  kWndTalkboxTrapInput = 84,  // the text a talkbox trap will say
  kWndProhibitList = 103,     // the chat prohibitions recorded for one account
  kWndCoupleAsk = 104,
  kWndBabyAsk = 105,
  kWndFriendAsk = 109,
  kWndBabyAsk2 = 110,
  kWndCommandList = 112,  // the chat commands with their switches
  kWndHomun = 113,
  kWndHomunSkillList = 114,
  kWndAutoMessage = 116,  // the whisper auto-reply text
  kWndStarPlaceAsk = 119,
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
  kWndYourItem = 138,   // the equip confirmation
  kWndViewEquip = 139,  // another character's equipment
  kWndWorldMap = 140,
  // The storage window's sub-storage windows, one per storage category
  // (categories 0..6 and 7), and its search result window.
  kWndStorageSub0 = 146,
  kWndStorageSub1 = 147,
  kWndStorageSub2 = 148,
  kWndStorageSub3 = 149,
  kWndStorageSub4 = 150,
  kWndStorageSub5 = 151,
  kWndStorageSub6 = 152,
  kWndStorageSearch = 153,
  kWndStorageSub7 = 309,
  kWndEscOption = 155,
  kWndHotKey = 156,
  kWndEntryQueue = 157,
  kWndQuickSlot = 159,
  kWndItemShop2 = 160,  // the item conversion list
  kWndItemSell2 = 161,  // the item conversion basket
  kWndMixAsk = 163,
  kWndSeekParty = 164,
  kWndSeekPartyMb = 168,
  kWndPartyFinder = 169,
  kWndShopMakeExclusive = 174,
  kWndMirror2 = 175,
  kWndMyBuyingStore = 176,    // the player's own buying store
  kWndBuyingStoreShop = 177,  // another player's buying store
  kWndVendBasket2 = 178,      // the buying store's basket
  kWndMirror3 = 179,          // the buying store's sale list
  kWndStoreSearch = 181,      // the store search's results (a window of the Lua definitions)
  kWndButtonsOfBasic = 182,
  kWndCashShop = 184,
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
  kWndQuestCall = 206,          // the quest shortcut icon
  kWndPartyMake = 207,          // the party settings of a party being made
  kWndPartyInvite = 208,        // a party invitation to answer
  kWndEntryQueueStandBy = 209,  // the entry queue's stand-by notice
  kWndEntryQueueRequest = 210,  // the entry queue's call, counting down
  kWndEntryQueueHelp = 211,
  kWndGuildHelper = 212,  // the guild guide
  kWndGuildCreate = 213,  // the guild-name input that creates a guild
  kWndGuildTip = 214,
  kWndGuildDisband = 215,  // the guild-name input that confirms disbanding
  kWndItemMoveBox = 227,
  kWndNpcSide = 226,  // no window class: only closed with the NPC dialogue
  kWndNaviHelp = 229,
  kWndVendPurchaseConfirm = 230,  // a vending purchase's total to confirm
  kWndItemCompare = 234,
  kWndCardCompare = 250,
  kWndParaItemShop = 254,      // the exchange shop's list
  kWndParaItemPurchase = 255,  // the exchange shop's basket
  kWndParaResult = 256,        // the exchange shop's result list
  kWndVendSaleLog = 257,       // the own vending shop's sales
  kWndPetEvolution = 261,
  kWndBuyingStoreLog = 258,  // the own buying store's purchases
  kWndCollection = 196,      // the collection slot machine
  kWndMailInbox = 263,
  kWndMailCompose = 264,
  kWndMailRead = 265,
  kWndRoulette = 269,
  kWndAchievement = 270,
  kWndAchTracing = 271,  // the tracked achievements' list on the screen
  kWndMileage = 267,
  kWndOpenRoulette = 268,
  kWndMinimap = 273,   // the minimap with its marks and memo points
  kWndMemoEdit = 274,  // the memo text of a new memo point
  kWndBargainSaleTool = 252,
  kWndGuildStorageLog = 253,
  kWndItemMoveTooltip = 276,
  kWndNewSelectChar = 277,
  kWndNewMakeChar = 278,
  kWndMacroDetector = 285,
  kWndCameraInfo = 289,  // the camera values of the game view
  kWndItemSynthesis = 290,
  kWndRenderTarget = 293,  // a demonstration character drawn in a render target
  kWndPreviewEquip = 294,
  kWndRefining = 295,
  kWndRefiningResult = 296,
  kWndUpgradeBox = 302,
  kWndHotKeyGuide = 303,  // the hot-key guide; it opens the editor on a tab
  kWndMovie = 304,
  kWndGraphicSetting = 305,
  kWndNaviRoadIcon = 306,  // the navigation's road-icon picker
  kWndMenuIcon = 307,
  kWndNaviRouteGuide = 314,
  kWndTipBox = 315,
  // The quest, dialog and feature windows the server opens by id.
  kWndMonsterInfo = 77,
  kWndQuestDetail = 135,
  kWndNotifyQuest = 143,       // the notice of a quest just added
  kWndShopEntryPending = 251,  // no window class: while open, the shop entry is not asked again
  kWndSecondCostume = 259,
  kWndComboDropID = 260,  // the drop-down list of entries with ids
  kWndOpenMailBox = 262,
  kWndStylingShop = 281,
  kWndCaptchaRegister = 284,
  kWndMacroReporter = 286,
  kWndCaptchaPreview = 288,
  kWndShowWarp = 308,
  kWndAccountValues = 275,  // the bank window: two values the server sends, opened and closed in turn
  kWndBook = 106,
  kWndMakeItemList = 79,  // the lists the server fills with items to make, repair or refine
  kWndRepairList = 107,
  kWndRefineList = 111,
  kWndIllust = 78,             // the illustration picture the game mode shows
  kWndClan = 237,              // the clan information window
  kWndTransMenu = 291,         // the transformation menu
  kWndPartyJobList = 170,      // the party finder's own entry: its wanted jobs, chosen again
  kWndPartyBookingHelp = 173,  // the party finder's help text
  kWndConnectTwitter = 282,    // the screenshot sharing window
  kWndControlRect = 283,       // the region selector over the whole screen
  kWndMacroUserInfo = 287,     // a reported suspect's name and job

  kWndCount = 328,       // window ids are 0 to 327
  kWndNone = kWndCount,  // a target window id that names no window
};

enum UIMsg : int {
  kMsgEnter = 0,        // Return on the focus; a frame presses its default button
  kMsgMovieKey = 0,     // movie window: a = the key pressed
  kMsgEscape = 1,       // a frame presses its cancel button; a child passes 0 and 1 on to its parent
  kMsgCheckGroup = 2,   // check box to its parent: a = group id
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
  kMsgUp = 18,  // arrow keys to the focus; lists move their selection
  kMsgDown = 19,
  kMsgSelectPrevSlot = 20,  // the character select window: the previous slot
  kMsgSelectNextSlot = 21,  // the character select window: the next slot
  kMsgTabChanged = 22,
  kMsgReread = 23,           // list windows: re-read the list from the session and redraw
  kMsgComboToggled = 23,     // combo box to its parent: the drop list opened or closed
  kMsgTryOnItem = 23,        // the equipment preview: a = the item record to try on
  kMsgShowItem = 24,         // item information and comparison windows: a = the item record
  kMsgShopOwner = 28,        // shop windows: a = the owner's account id (the purchase basket: b = the shop id)
  kMsgShopMoneyLimit = 119,  // buying-store windows: a = the money the store may still spend
  kMsgSaleLogged = 23,  // the sale logs (257, 258): a = the item record, b = the other's character id, c = the time
  kMsgObtainIdentified = 76,  // the item-gained notice (58): a = the identified flag
  kMsgObtainAmount = 36,      // the item-gained notice: b = the amount, c = the item id text
  kMsgObtainRecord = 34,      // the item-gained notice: a = the item record
  kMsgAppendText = 29,
  kMsgWaitText = 29,    // the wait box: a = text, b = line height
  kMsgMenuLayout = 30,  // the pop-up menu: lay out the lines added
  kMsgComboAdd = 31,
  kMsgMenuAddLine = 31,    // the pop-up menu: a = line text
  kMsgListAddLine = 31,    // the list windows: a = line text, b = its balloon text (may be null)
  kMsgSelectDelete = 33,   // the character select window: delete the current slot's character
  kMsgLayoutRecord = 34,   // a new window: a = its saved layout record
  kMsgTitleInfo = 34,      // actor titles
  kMsgImgMenuSetup = 34,   // image menu: set up the strip
  kMsgSignSetUp = 34,      // emblem and word signs: a = actor id, b = guild id, c = emblem version
  kMsgReplayEnded = 35,    // replay control window: the recording reached its end
  kMsgStatusChanged = 35,  // the status window: the status values changed
  kMsgChatLine = 37,
  kMsgUseShortcut = 41,  // shortcut bar: a = column, b = row; quick slots: a = slot
  kMsgComboChoice = 39,
  kMsgListSelect = 40,
  kMsgListFilled = 40,  // the server list: every line is in, select the saved one
  kMsgRoomPassword = 47,
  kMsgProhibitAccount = 34,  // prohibition list (103): a = the account whose records it shows
  kMsgRoomSettings = 34,     // chat-room change window (30): a = the kept settings (const ChatRoomSettings*)
  kMsgItemChosen = 48,       // image menu to its target: a = item index, b = menu id
  kMsgMemberMenu = 49,
  kMsgComboShowItem = 57,
  kMsgSetBoxText = 57,       // the generic message box: a = the new body text
  kMsgCashShopValues = 122,  // cash shop: a, b = two values the server sent (0x08d3)
  kMsgCartLoad = 55,         // cart window: the session's cart count and weight changed
  kMsgRefresh = 60,          // refresh the window
  kMsgUseSkill = 58,         // skill windows: a = the skill record to use (const CSkillData*)
  kMsgShowSkill = 61,        // skill description: a = skill id, b, c = two values of the entry, d = 1 as a hover box
  kMsgShowMonster = 62,
  kMsgSetCandidates = 65,
  kMsgLoginRequest = 80,        // a = request code the window's confirming button sends, b = saved-choice name
                                // (the NPC dialogue: a = the request code of its button)
  kMsgMenuClear = 75,           // the pop-up menu: empty it
  kMsgMenuSeparator = 72,       // the pop-up menu: add a separator line
  kMsgMenuSetOwner = 83,        // the pop-up menu: a = the owner window id (328 none), b = the owner key
  kMsgMenuChoice = 48,          // the pop-up menu to its owner: a = the chosen entry number
  kMsgImgMenuSetTarget = 83,    // image menu: a = target window id
  kMsgComboNotifyWnd = 83,      // combo box: a = the window told of choices
  kMsgLoginButtonBitmap = 85,   // a = button id, b = bitmap name (also the NPC dialogue's bottom buttons)
  kMsgReplayRecPaused = 87,     // replay recording window: the recording pauses (a map change)
  kMsgWaitCancelToBottom = 88,  // the wait box: Cancel to the bottom centre
  kMsgListBalloons = 89,        // the server list: show each line's balloon text
  kMsgNodeDblClk = 97,
  kMsgTextButtonClick = 98,  // text button to its parent
  kMsgItemLinkClicked = 98,  // item tag button (a text button) to its parent: a = id, c = the item
  kMsgTextButtonRightClick = 99,
  kMsgBitmapButton2Click = 100,
  kMsgBitmapButton2Right = 101,
  kMsgImgMenuSetControlId = 102,
  kMsgImgMenuSetMarked = 105,
  kMsgImgMenuSetDisabled = 106,
  kMsgNodePress = 107,
  kMsgTurnShortcutPage = 143,  // shortcut bar: a = pages to turn
  kMsgHotKeyInput = 157,       // hot-key editor: a = the window manager's key translation (TranslateKey)
  kMsgNodeHover = 108,
  kMsgNodeReleaseElsewhere = 109,  // tree node buttons
  kMsgTreeNodeMoved = 109,         // tree view to its parent
  kMsgTreeRename = 110,
  kMsgChatBoxDrawn = 116,      // chat history box to its parent
  kMsgTabDrawn = 116,          // tab control to its parent
  kMsgReplayRecElapsed = 116,  // replay recording window: refresh the elapsed time
  kMsgTabDragged = 117,
  kMsgRestoreSnapshot = 123,
  kMsgReplayRecStart = 123,  // replay recording window: the recording runs
  kMsgComboDblClk = 124,
  kMsgSetControlEnabled = 125,  // the character select window: a = control id, b = 1 enable / 0 disable
  // The head-up and chat windows.
  kMsgChatSizeStep = 2,           // chat window: a = 0 one size step up, else down
  kMsgChatPageUp = 3,             // chat window: page up in the current tab
  kMsgChatPageDown = 4,           // chat window: page down in the current tab
  kMsgChatSetSizeLevel = 15,      // chat window: a = the size level
  kMsgChatOpenHistory = 16,       // chat window: level 1 when it shows only the input line
  kMsgChatFocusInput = 54,        // chat window: keyboard focus to the input line
  kMsgShowSpriteName = 62,        // monster display: a = the sprite name (const char*)
  kMsgRemoveWhisperName = 70,     // chat window: a = the name (const char*)
  kMsgChatBroadcastLine = 115,    // chat window: the manager's broadcast display line; taken and dropped
  kMsgRedockTab = 118,            // chat window: the sending detached tab window goes back in
  kMsgCharNameKnown = 154,        // chat window: a = a character name now known
  kMsgChatSaveLogs = 51,          // chat window: write every tab's lines to the chat logs
  kMsgGuildSwitchPage = 69,       // guild pages: a = the page to show (0 .. 6)
  kMsgGuildPositionsMoved = 106,  // the guild member page: members changed position
  kMsgAchTextClick = 145,
  kMsgShowItemMoveInfo = 147,
  kMsgInsertNaviLink = 153,
  kMsgKeyDown = 256,  // a = virtual key, b = key data
  // The NPC conversation windows (16, 17, 39, 56, 100).
  kMsgSayNextButton = 25,    // dialogue: show the next button
  kMsgSayDialogText = 26,    // dialogue: a = text, b = NPC id, c = wrap length in bytes (0: 35)
  kMsgChoiceAddLine = 27,    // menu and warp list: a = entry text
  kMsgNpcId = 28,            // menu, number and text inputs: a = NPC id
  kMsgSayRemoveNext = 32,    // dialogue: remove the next button
  kMsgWarpSkillId = 59,      // warp list: a = skill id
  kMsgSayCloseButton = 63,   // dialogue: show the close button
  kMsgClearList = 75,        // dialogue and item choice lists: empty the text or the list
  kMsgSayRemoveButton = 86,  // dialogue: a = control id of the bottom button to remove
  // The item choice lists (73, 74, 90, 94, 99), the cart choice, the slot
  // machines and the item parameter display.
  kMsgSpellListKind = 27,  // spell list: a = the list's kind
  kMsgChoiceAddItem = 31,  // item lists: b = inventory index (73, 74, 90), a = item id pointer (94), a = skill id (99)
  kMsgArrowListKind = 34,  // making list (94): a = the list's kind
  kMsgCartLooks = 34,      // cart choice: a = kind bytes, b = count, c = list owner
  kMsgCompositionCard = 77,  // composition list: a = the card's inventory index
  kMsgSlotMachine = 80,      // slot machines (91, 196): a = 0 target or parameter b, else stop on frame b
  kMsgParamItem = 64,        // item parameter display: a = item id text, b = identified flag
  // The item windows.
  kMsgItemAmountPurpose = 13,    // the amount box: a = purpose (20: b = the number shown)
  kMsgItemDropName = 29,         // the amount box: b = the item's name
  kMsgShopMode = 36,             // shop list: a = sell, b = cash; purchase basket: a = cash
  kMsgCompleteDrop = 38,         // take the pending drop from the game mode's drag
  kMsgMaterialBack = 75,         // the crafting process window: a = the item id text
  kMsgMailAttach = 104,          // the mail composer: a = index, b = count
  kMsgConfirmBindingEquip = 91,  // the bind-on-wear question: a = inventory index, b = location
  // The trade window and the request boxes.
  kMsgTradePartner = 50,        // trade window and request box: a = name, b = character id, c = level
  kMsgTradeOwnLocked = 51,      // trade window: the own offer is locked
  kMsgTradePartnerLocked = 52,  // trade window: the partner's offer is locked
  kMsgPartyInviteAsk = 56,      // a = party id, b = party name
  kMsgGuildInviteAsk = 73,      // a = guild id, b = guild name
  kMsgGuildAllyAsk = 74,        // a = guild id, b = guild name
  kMsgCoupleAsk = 90,           // a = id, b = name
  kMsgConfirmAsk = 91,          // the adoption, star-place and mixing boxes: a = the value, b = a name
  kMsgFriendAsk = 95,           // a = account id, b = character id, c = name
  kMsgPartyOptions = 60,        // the party settings: the session's options changed
  // The item information windows.
  kMsgRebuildText = 29,    // rebuild the text area from the item held
  kMsgShowCard = 62,       // the card picture: a = item id text, b = identified
  kMsgItemParamShow = 64,  // the item parameter window: a = item id text, b = identified
  // The quest, dialog and feature windows the server drives.
  kMsgLapineLine = 111,        // lapine box: a = a line of text
  kMsgMonsterInfo = 79,        // monster information: a = the whole 29-byte packet
  kMsgChatRoomRole = 46,       // chat room: a = member name, b = role
  kMsgBargainSaleValues = 64,  // bargain sale tool: a = which (0 result, 1, 2), b, c = values
  kMsgCashShopOpen = 120,      // cash shop: a, b = the two values the server sent
  kMsgFeatureValues = 34,      // item merge (227), mileage (267): a.. = the packet's values
  kMsgStorageCount = 55,       // storage: a = item count, b = maximum
  kMsgPetItemShow = 29,        // item collection window (12): show the pet item it keeps
  kMsgWarpLine = 34,           // warp list (308): a = a destination name
  kMsgUpgradeValue = 23,       // lapine upgrade box: a = the upgrade item's value
  kMsgOpenBook = 94,           // the book window (106): a = book id text, b = the reading control id, c = a value
  // The chat room window (28).
  kMsgRoomInfo = 34,          // a = the room's record (const SChatRoomInfo*)
  kMsgRoomClearMembers = 43,  // empty the member list
  kMsgRoomAddMember = 44,     // a = name, b = role (0 the owner, 1 a member)
  kMsgRoomRemoveMember = 45,  // a = name
  kMsgMinimapForget = 463,    // minimap window: forget the marks (map entry)
  // The quest windows (134, 135, 204, 205).
  kMsgQuestPageRefresh = 136,  // quest window (205): a = list page 0..5 to rebuild
  kMsgShowQuest = 61,          // quest detail (135): a = quest id
};

// The quest window's flat list pages: the active and the inactive quests.
inline constexpr int kQuestPageActive = 0;
inline constexpr int kQuestPageInactive = 1;

// Control ids of the game windows' buttons (a push reaches the window as
// message 6 with the id).
enum ControlId : int {
  kCtrlOk = 161,  // also the Enter button of a box
  kCtrlCancel = 162,
  kCtrlSayNext = 195,  // the NPC dialogue's bottom button (next or close) and the agreement's agree
  // The menu icon bar (307): message 6 with this id, b = an icon's id below,
  // c = 1 sets and 0 clears the icon's "new" mark.
  kCtrlMenuIconMark = 263,
  kCtrlMenuIconItem = 171,
  kCtrlMenuIconAchievement = 450,
  kCtrlMenuIconMail = 453,
  kCtrlSkillNextTab = 193,      // the skill window's next tab; the window manager presses it on Tab
  kCtrlShopClose = 178,         // the storage and shop windows' close button (pressed when the server ends them)
  kCtrlStoreSearchClear = 364,  // the store search's results: a new search begins
};

// Requests of the windows to the game mode (CGameModeState::SendRequest).
enum GameModeRequest : int {
  // Items, shops, storage, trade and vending.
  kReqDropOnGround = 16,  // a = inventory index, b = amount
  kReqDropAtPoint = 17,   // a, b = the screen point where the drag ended
  kReqEndDrag = 18,
  kReqEquip = 19,        // a = inventory index, b = location
  kReqTakeOff = 20,      // a = equipment slot, b = 1 the high slots
  kReqDropDragged = 21,  // a = amount of the dragged inventory item
  kReqUseItem = 27,      // a = inventory index
  kReqBuy = 34,
  kReqSell = 35,
  kReqAddToTrade = 51,  // a = inventory index (0 money), b = amount
  kReqToStorage = 55,   // a = inventory index, b = amount
  kReqFromStorage = 56,
  kReqToCart = 76,
  kReqFromCart = 77,
  kReqEquipAmmo = 87,       // a = inventory index, b = location
  kReqUseCard = 123,        // a = inventory index
  kReqCashBuy = 250,        // a = bonus points spent
  kReqSwapPutItem = 301,    // a = inventory index, b = equip location
  kReqSwapTakeItem = 302,   // a = slot, b = 1 for the high-location set
  kReqIllustration = 100,   // a = picture name ("" none), b = place (-1 none)
  kReqShopSellChoice = 37,  // a = NPC id: sell to the NPC
  kReqShopBuyChoice = 38,   // a = NPC id: the NPC's goods
  kReqCloseVendWindows = 246,
  kReqTradeAsk = 49,     // a = actor id
  kReqTradeAnswer = 50,  // a = answer
  kReqTradeLock = 52,    // lock the own offer
  kReqTradeCancel = 53,
  kReqTradeConfirm = 54,      // conclude once both offers are locked
  kReqScreenshot = 68,        // a = text for the file name
  kReqStarPlaceAnswer = 191,  // a = place kind
  kReqStorageToCart = 78,     // a = index, b = amount
  kReqCartToStorage = 79,     // a = index, b = amount
  kReqCloseStorage = 57,
  kReqOpenVending = 82,         // a = title, b = 1 open
  kReqBuyFromVendor = 83,       // a = vendor's account id, b = store id
  kReqAskVendor = 84,           // a = vendor's account id
  kReqIdentify = 121,           // a = inventory index (-1: none chosen)
  kReqComposeCard = 124,        // a = the equipment's inventory index, b = the card's (-1, -1: none)
  kReqMakeItem = 130,           // a = item id, b = three item records
  kReqDragItemByName = 134,     // a = item id text
  kReqMakeArrow = 153,          // a = item id (-1: none)
  kReqMakeChoice = 154,         // a = item id or cart look, b = the making kind or the list's owner (0 the older form)
  kReqRepair = 175,             // a = the 13-byte repair record (-1 none)
  kReqWeaponRefine = 183,       // a = inventory index
  kReqMakeFromList = 208,       // a = item id (-1: none), b = the list's kind
  kReqSpecialBuy = 263,         // the special-currency market basket
  kReqExchangeBuy = 264,        // the exchange shop basket
  kReqSellToNpc = 265,          // a = NPC id
  kReqEmptySaleToNpc = 266,     // a = NPC id
  kReqOpenBuyingStore = 270,    // a = title, b = 1 open, c = money limit
  kReqAskBuyingStore = 271,     // a = the store owner's account id
  kReqSellToBuyingStore = 272,  // a = owner's account id, b = store id
  kReqSpecialShopOpen = 290,
  kReqSpecialShopClose = 291,
  kReqOpenVending2 = 295,  // a = title
  kReqCloseVending2 = 296,
  kReqOpenBuyingStore2 = 297,  // a = title, b = money limit
  kReqCloseBuyingStore2 = 298,
  kReqVendingStep = 300,     // a = value
  kReqSwapWholeSet = 303,    // waits 10 s after the previous one
  kReqSwapOneItem = 304,     // a = the item record (const CItemData*)
  kReqWhisper = 11,          // whisper the stored chat line to a (const char* name)
  kReqAdminActorMenu = 14,   // a = actor id (the actor menu's administrator line) or none ("/kill")
  kReqActorMenu = 24,        // a = the chosen line of the actor menu
  kReqRestart = 25,          // a = 1 back to character selection, 0 at the save point
  kReqNpcNext = 22,          // a = NPC id: the dialogue's next page
  kReqNpcChoice = 23,        // a = 1-based menu entry (-1: cancel), b = NPC id
  kReqCloseNpcWindows = 40,  // the NPC windows close and the conversation ends
  kReqChatLine = 42,         // a = command code, b = argument text (const char*), c = all three
                             // argument texts (const std::string[3]) or 0
  kReqMakeChatRoom = 43,     // a = the chat-room settings (title, password, four words)
  kReqChangeChatRoom = 44,   // a = the chat-room settings (title, password, four words)
  kReqJoinChatRoom = 45,     // a = room id, b = password text or null
  kReqChatRoomRole = 46,     // a = member name, b = role
  kReqChatRoomExpel = 47,    // a = member name
  kReqLeaveChatRoom = 48,
  kReqMakeParty = 58,          // a = party name
  kReqPartyInviteName = 59,    // a = the invited character's name (const char*)
  kReqPartyAnswer = 60,        // a = party id, b = accept
  kReqPartyLeave = 61,         // leave the party
  kReqPartyExpel = 62,         // a = the member's name (const char*)
  kReqRemovePartyMark = 64,    // a = account id: the member's minimap mark goes
  kReqWarpChoice = 74,         // a = destination text, b = skill id
  kReqNpcEnd = 89,             // a = NPC id: the dialogue's close button
  kReqNpcNumber = 99,          // a = NPC id, b = the number
  kReqPetEggChoice = 146,      // a = inventory index
  kReqPetTalk = 148,           // a = a pet talk or emotion code; -1 nothing
  kReqTamingTarget = 149,      // a = the monster's actor id
  kReqSpellChoice = 164,       // a = skill id (0: none)
  kReqNpcText = 165,           // a = NPC id, b = typed text, c = text to send or null
  kReqSpellLevelChoice = 257,  // a = skill id (0: none), b = the list's kind
  kReqCollectionDraw = 281,    // a = the window's parameter
  kReqLeaveGame = 88,          // save the per-user configuration, then leave
  kReqReviveWithItem = 251,
  kReqPartyOption = 96,          // a = option
  kReqMakePartyWith = 169,       // a, b = the two options
  kReqWhisperMenu = 101,         // a = the name the whisper window's menu acts on (const char*)
  kReqGuildInviteAnswer = 114,   // a, b = the answer's two words
  kReqGuildInvite = 115,         // a = the invited actor's id
  kReqMute = 117,                // a = account id, b = kind, c = minutes
  kReqMuteReduce = 151,          // a = minutes taken off the selected account's prohibition
  kReqMuteGive = 152,            // a = minutes of prohibition given to the selected account
  kReqAllianceInvite = 119,      // a = an actor of the other guild
  kReqGuildHostility = 125,      // a = an actor of the other guild
  kReqPetCommand = 150,          // a = the command, c = 1 to check the food first
  kReqAllianceAnswer = 120,      // a, b = the answer's two words
  kReqGuildBreakRelation = 127,  // a = guild id, b = 0 ally / 1 enemy
  kReqCoupleAnswer = 168,        // b = the answer
  kReqAdoptionAnswer = 174,      // b = the answer
  kReqSendName178 = 178,         // a = a name (24 bytes); the name is also shown as a line
  kReqSendName179 = 179,         // a = a name (24 bytes)
  kReqActorRequest180 = 180,     // a = the actor id (the actor menu)
  kReqFriendAnswer = 176,        // a, b, c = the answer's three words
  kReqFriendStep = 177,          // a, b
  kReqPartySettings = 260,       // a, b, c
  kReqPartyLeader = 261,         // a = the new leader's account id
  kReqMailTo = 267,              // a = the receiver's name (const char*): open a mail to it
  // The mail windows.
  kReqMailSend = 193,        // a = the send record (const MailSendRecord*)
  kReqMailRead = 195,        // a = mail id, b = mailbox kind
  kReqMailAttachItem = 196,  // a = inventory index, b = amount
  kReqMailDelete = 197,      // a = mail id, b = mailbox kind
  kReqMailCancel = 292,      // the compose window closes: the pending items go back
  kReqMailDetachItem = 293,  // a = inventory index, b = amount
  kReqHomunCommand = 185,    // a = the command
  kReqMercCommand = 187,     // a = the command
  kReqHomunRename = 186,     // a = the new name (const char*)
  kReqPetRename = 145,       // a = the new name (const char*)
  kReqConfigSaved = 128,     // the per-user configuration was saved
  kReqPacket01A8 = 147,      // a
  kReqPacket0246 = 194,      // a
  kReqPacket0273 = 198,      // a, b = 24 bytes (const char*)
  kReqPacket0244 = 199,      // a
  kReqPacket0279 = 247,
  kReqMakePartyNamed = 284,        // a = party name
  kReqMemorialCommand = 305,       // a = the dungeon command
  kReqGuildSkillUp = 67,           // a = skill id (a guild skill or the character's): one level up
  kReqGuildEmblemUpload = 102,     // a = bytes, b = count, c = guild id
  kReqGuildMemberPositions = 103,  // send the guild store's pending member positions
  kReqGuildPositions = 104,        // send the guild store's pending position edits
  kReqGuildMenuBits = 105,         // ask for the guild window's tab bits
  kReqGuildDisband = 106,          // a = the guild name typed (const char*)
  kReqGuildData = 107,             // a = the kind of guild data asked for (0 basic information)
  kReqGuildEmblem = 108,           // a = guild id: ask for its emblem
  kReqGuildMemberInfo = 109,       // a = account id
  kReqGuildLeave = 110,            // a = reason (const char*)
  kReqGuildExpel = 111,            // a = {guild id, account id, character id} (const int32_t[3]), b = reason
  kReqGuildCreate = 112,           // a = guild name (const char*)
  kReqUseListSkill = 113,          // a = the skill record (const CSkillData*), b = level, c = flag
  kReqGuildNotice = 118,           // a = guild id, b = subject, c = body (const char*)
  kReqGuildMemberNotice = 140,     // a = member name (const char*), b = 1 connected / 0 left
  kReqGuildMarkRemove = 172,       // a = account id: the member's minimap mark goes
  // The map input and the player's actor.
  kReqGroundMarker = 4,   // a, b = world x, z as integers: the ground marker there
  kReqHideMarker = 5,     // a: passed to the ground cursor
  kReqActorHold = 26,     // a = 1 the left button went down on an actor, 0 release it
  kReqSkillOnActor = 69,  // a = skill id, b = target id, c = level
  kReqSkillOnCell = 70,   // a = const PlayerGroundSkill*
  kReqEndAiming = 71,
  kReqStopAttack = 73,
  kReqAimedSkillUp = 93,    // a = 1
  kReqAimedSkillDown = 94,  // a = 1
  kReqSkillTargeting = 95,  // answers the skill-targeting mode
  kReqPickUp = 136,         // a = ground item id
  kReqAction = 137,         // a = action (0 attack, 2 sit, 3 stand, 7 continuous attack), b = target id
  kReqWalk = 138,           // a, b = cell
  kReqTurn = 139,           // a = body direction 0..7, b = head direction 0..2
  // Chat lines and the chat commands' requests.
  kReqPublicChat = 6,   // the typed public line
  kReqBroadcast = 7,    // a = the broadcast's kind
  kReqContactNpc = 10,  // a = NPC id: talk to it
  kReqKillAll = 15,
  kReqEmotion = 31,  // a = emotion number (once per 2.5 s)
  kReqWho = 32,
  kReqPartyChat = 66,
  kReqMemo = 75,
  kReqOnOffWord = 85,  // accepted, nothing sent
  kReqAdminText = 91,
  kReqMapMove = 92,
  kReqEmptyChat = 116,
  kReqGuildChat = 129,
  kReqResetStats = 142,
  kReqChangeMapType = 143,
  kReqHide = 144,
  kReqAdminValue = 155,
  kReqScreamLine = 166,
  kReqHeadShake = 170,
  kReqHomunStay = 190,
  kReqEquipOpen = 254,
  kReqBattleChat = 255,
  kReqRanking = 286,
  kReqClanChat = 288,
  kReqCallSetting = 289,
  kReqShortcutChanged = 253,  // a = the changed shortcut entry (0..35 the bar, 36 and 37 the extra pair)
  // Skills, status points and single-packet character requests.
  kReqSkillAim = 72,          // a = target kind (0 none, 1..5), b = the skill record (const CSkillData*), c = level
  kReqAimedSkillLevel = 97,   // answers the aimed skill's level
  kReqSkillOnCellText = 131,  // a = const PlayerGroundSkillText*
  kReqSkillShout = 86,        // a = skill id, b = the shouting actor (CGameActor*), c = target id
  kReqStatusPoints = 29,      // ask for the status points
  kReqRaiseStatus = 30,       // a = status id, b = amount
  kReqPacket012A = 80,
  kReqPacket012A2 = 132,
  kReqPacket012A3 = 133,
  kReqPacket012E = 81,
  kReqNumberText0843 = 156,  // a = number text (const char*)
  kReqNumberText0842 = 158,  // a = number text (const char*)
  kReqName01BB = 157,        // a = name (const char*)
  kReqName01BD = 159,        // a = name (const char*)
  kReqPacket01C0 = 162,
  kReqPacket023F = 192,
  kReqPacket0817 = 269,
  // The replay recorder and player.
  kReqReplayStartRecording = 273,
  kReqReplayStopRecording = 274,
  kReqReplayPlay = 275,
  kReqReplayPause = 276,
  kReqReplayToStart = 277,  // stop: back to the login mode, which opens the replay again
  kReqReplaySlower = 278,
  kReqReplayFaster = 279,
  kReqReplayToList = 280,  // leave: back to the login mode's replay list
};

// Controls of the replay control window (187).
enum ReplayControlButton : int {
  kReplayCtrlPlay = 1,
  kReplayCtrlPause = 2,
  kReplayCtrlStop = 3,
  kReplayCtrlSlower = 4,
  kReplayCtrlFaster = 5,
  kReplayCtrlClose = 6,
};

// Purposes of the amount box (window 15, message 13): who takes the drop
// once the amount is known.
enum ItemAmountPurpose : int {
  kAmountToGround = 0,
  kAmountToPurchase = 1,
  kAmountToSell = 2,
  kAmountPurchaseToShop = 3,
  kAmountSellToShop = 4,
  kAmountToTrade = 5,
  kAmountToInventory = 6,
  kAmountToStorage = 7,
  kAmountToCart = 8,
  kAmountToShopMake = 9,
  kAmountToMirror = 10,
  kAmountToVendShop = 11,
  kAmountToVendBasket = 12,
  kAmountToMail = 13,
  kAmountNothing = 14,
  kAmountSellToShop2 = 15,
  kAmountToSell2 = 16,
  kAmountToVendBasket2 = 17,
  kAmountToMirror3 = 18,
  kAmountToCashShop = 19,
  kAmountCashBasketToShop = 20,
  kAmountToParaBasket = 21,
  kAmountParaBasketToShop = 22,
};

// Messages to the window manager itself (UIWindowMgr::SendMsg).
enum UIMgrMsg : int {
  kMgrMsgChatLine = 1,         // a = text, b = colour (GDI order, 0 = white), c = kind, d = extra
  kMgrMsgRaiseChat = 3,        // raises the chat window (sent just before a chat line)
  kMgrMsgLoadingProgress = 4,  // a = progress, passed on to the loading window
  kMgrMsgSaveChatLogs = 6,     // the chat window writes every tab's lines to the chat logs
  kMgrMsgOpenWhisper = 14,     // a = name, b = label ("" none), c = C-Code text: the whisper window of a name
  kMgrMsgBroadcastLine = 19,   // as a chat line, for the chat window's broadcast display (its message 115)
  kMgrMsgSetCursor = 15,       // a = cursor type; answers a
  kMgrMsgSetCursorFrame = 16,  // a = frame
  kMgrMsgCharNameKnown = 154,  // a = a character name now known (const char*)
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
