#include "app/mode.h"

#include "app/mode_host.h"
#include "app/mode_mgr.h"
#include "platform/clock.h"

CMode::CMode() : m_helpBalloonTick(plat::GetTickMs()), m_mouseAnimStartTick(m_helpBalloonTick) {}

CMode::~CMode() = default;

int CMode::Run() { return 0; }

void CMode::OnInit(const std::string& worldName) {}

void CMode::OnExit() {}

void CMode::OnUpdate() {}

void CMode::OnUpdateWhileWaiting(bool pollNetwork) {}

void CMode::OnChangeState(int subMode) {}

int CMode::SendMsg(int message, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  switch (message) {
    case kModeMsgQuit: {
      const ModeHost& host = GetModeHost();
      if (host.saveUserConfig) host.saveUserConfig();
      m_loopCond = 0;
      // Clears the current mode's loop as well, opens the regional homepage
      // for the services that want it and ends the manager's loop.
      g_modeMgr.Quit();
      break;
    }
    case kModeMsgScreenShot:
      m_isScreenShot = 1;
      if (p1 != 0) m_screenShotPrefix = reinterpret_cast<const char*>(p1);
      break;
    default:
      break;
  }
  return 0;
}

int CMode::SetCursor(int cursorType) {
  if (cursorType == m_cursorType) return cursorType;
  m_cursorType = cursorType;
  m_cursorFrame = 0;
  m_mouseAnimStartTick = plat::GetTickMs();
  const ModeHost& host = GetModeHost();
  if (!host.sendWindowMgrMsg) return cursorType;
  return static_cast<int>(host.sendWindowMgrMsg(15, cursorType, 0, 0));
}

bool CMode::ApplyPendingSubMode() {
  if (m_nextSubMode == -1) return false;
  m_subMode = m_nextSubMode;
  m_subModeCnt = 0;
  m_nextSubMode = -1;
  OnChangeState(m_subMode);
  return true;
}
