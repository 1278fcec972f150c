#pragma once
// Numbers the login mode and the login windows share: the windows' requests
// to the mode and the controls of the character select window that the mode
// presses.
//
// This header depends on nothing, so any library may include it, also the
// ones below the window framework whose windows the login mode drives.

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
