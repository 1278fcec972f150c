#include "app/mode.h"

#include "app/mode_host.h"
#include "app/mode_mgr.h"
#include "platform/clock.h"

namespace {
constexpr uint32_t kBalloonLingerMs = 100;
}  // namespace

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

int CMode::ShowBalloonText(const std::string& text, int x, int y, uint32_t colour, int tag) {
  if (text.empty()) return 0;
  std::string shown = text;
  for (char& c : shown) {
    if (c == '_') c = ' ';
  }
  m_helpBalloonTick = plat::GetTickMs();
  const ModeHost& host = GetModeHost();
  if (!host.showBalloon) return 0;
  m_helpBalloon = host.showBalloon(m_helpBalloon, shown, x, y, colour, tag);
  return m_helpBalloon ? 1 : 0;
}

void CMode::HideBalloonText() {
  if (!m_helpBalloon) return;
  const ModeHost& host = GetModeHost();
  if (host.deleteBalloon) host.deleteBalloon(m_helpBalloon);
  m_helpBalloon = nullptr;
  m_helpBalloonTick = plat::GetTickMs();
}

void CMode::ExpireBalloonText() {
  if (!m_helpBalloon) return;
  if (!plat::TimeReached(plat::GetTickMs(), m_helpBalloonTick + kBalloonLingerMs)) return;
  const ModeHost& host = GetModeHost();
  if (host.deleteBalloon) host.deleteBalloon(m_helpBalloon);
  m_helpBalloon = nullptr;
}

bool CMode::ApplyPendingSubMode() {
  if (m_nextSubMode == -1) return false;
  m_subMode = m_nextSubMode;
  m_subModeCnt = 0;
  m_nextSubMode = -1;
  OnChangeState(m_subMode);
  return true;
}
