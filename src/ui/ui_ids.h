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
  kWndItemInfo = 12,
  kWndSayDialog = 16,
  kWndMenu = 18,
  kWndNoticeConfirm = 20,
  kWndComboDrop = 26,
  kWndRoomPassword = 29,
  kWndTrade = 31,
  kWndStorage = 33,
  kWndParty = 34,
  kWndShortcut = 36,
  kWndSkillList = 37,
  kWndCart = 40,
  kWndShopMake = 41,
  kWndMirror = 42,
  kWndSkillDesc = 46,
  kWndItemParam = 50,
  kWndCandidate = 51,
  kWndKeyStroke = 85,
  kWndNpcTextInput = 100,
  kWndHomun = 113,
  kWndMerc = 125,
  kWndSelCharForUServer = 127,
  kWndChangeName = 128,
  kWndQuickSlot = 159,
  kWndShopMakeExclusive = 174,
  kWndSelectReplayData = 186,
  kWndReplayRecControl = 198,
  kWndSecondPasswordInput = 199,
  kWndSecondPasswordEdit = 200,
  kWndMonsterDisplay = 201,
  kWndNavi = 203,
  kWndQuest = 205,
  kWndItemCompare = 234,
  kWndMailCompose = 264,
  kWndRoulette = 269,
  kWndItemMoveTooltip = 276,
  kWndNewSelectChar = 277,
  kWndNewMakeChar = 278,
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
};
