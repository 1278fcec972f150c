#pragma once
// Window-message numbers, the control ids of the windows' buttons and the
// window manager's own messages, each named once.
//
// Message numbers are the first argument of UIWindow::SendMsg; their meaning
// depends on the receiving window, so one number may carry several names
// here, one per meaning (the comment says which window reads it that way).
// The window manager's own messages (UIWindowMgr::SendMsg) are a separate
// set.
//
// Add a name here rather than a file-local constant or a literal. This header
// depends on nothing, so any library may include it, also the ones below the
// window framework that pass manager messages through a host. Message-text
// ids (GetMsgStr) and mode messages are not named here.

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

// Controls of the replay control window (187).
enum ReplayControlButton : int {
  kReplayCtrlPlay = 1,
  kReplayCtrlPause = 2,
  kReplayCtrlStop = 3,
  kReplayCtrlSlower = 4,
  kReplayCtrlFaster = 5,
  kReplayCtrlClose = 6,
};

// The replay control's hot keys: each button's entry of the hot-key table's
// window-key tab (tab 1; the entry's key text is the button's tooltip) and
// the hot-key behaviour that presses it (the play button's entry and
// behaviour serve the pause button in its place too). Which key each entry
// binds is the key script's.
struct ReplayControlHotKey {
  int controlId;
  int hotKeyEntry;
  int behavior;
};
inline constexpr int kReplayHotKeyTab = 1;
inline constexpr ReplayControlHotKey kReplayControlHotKeys[] = {
    {kReplayCtrlSlower, 20, 160}, {kReplayCtrlPlay, 21, 161},  {kReplayCtrlFaster, 22, 162},
    {kReplayCtrlStop, 23, 163},   {kReplayCtrlClose, 24, 164},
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
