// CGameMode::SendMsg: the request messages of the windows, the actors and
// the game mode itself. Codes 1 to 305 go through the request table (built
// once from the registered families) to this mode's family objects; every
// other code, and the codes no family routes, go to the base handler with the
// fourth argument 0.

#include "app/mode_mgr.h"
#include "mode/game_mode.h"

const GameRequestTable& CGameMode::GetRequestTable() {
  static const GameRequestTable table = [] {
    GameRequestTable t;
    RegisterGameRequestFamilies(t);
    return t;
  }();
  return table;
}

const GamePacketTable& CGameMode::GetPacketTable() {
  static const GamePacketTable table = [] {
    GamePacketTable t;
    RegisterGamePacketFamilies(t);
    return t;
  }();
  return table;
}

int CGameMode::SendMsg(int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  int answer = 0;
  if (GetRequestTable().Dispatch(m_requestFamilies, RequestArgs{code, a1, a2, a3, a4}, &answer)) return answer;
  return CMode::SendMsg(code, a1, a2, a3, 0);
}

int CGameMode::SendRequest(int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  return SendMsg(msg, p1, p2, p3, p4);
}

void CGameMode::ReturnToLogin() {
  m_loopCond = 0;
  g_modeMgr.ChangeMode(kLoginModeType, "login.rsw");
}
