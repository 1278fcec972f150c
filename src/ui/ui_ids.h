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
  kWndLoading = 7,
  kWndItem = 8,
  kWndEquip = 10,
  kWndItemInfo = 12,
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
  kWndQuickSlot = 159,
  kWndShopMakeExclusive = 174,
  kWndMonsterDisplay = 201,
  kWndNavi = 203,
  kWndQuest = 205,
  kWndItemCompare = 234,
  kWndMailCompose = 264,
  kWndItemMoveTooltip = 276,
};

enum UIMsg : int {
  kMsgReread = 23,   // list windows: re-read the list from the session and redraw
  kMsgRefresh = 60,  // refresh the window
};
