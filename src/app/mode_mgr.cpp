#include "app/mode_mgr.h"

#include "app/globals.h"
#include "app/mode_host.h"

CModeMgr g_modeMgr;

void CModeMgr::Run(int modeType, const std::string& worldName) {
  m_loopCond = 1;
  m_curModeType = m_nextModeType = modeType;
  m_curMapName = m_nextMapName = worldName;
  while (m_loopCond && !g_quitFlag) {
    m_curModeType = m_nextModeType;
    m_curMapName = m_nextMapName;
    std::unique_ptr<CMode> mode = m_factory ? m_factory(m_curModeType) : nullptr;
    if (!mode) break;  // no such mode: nothing sensible is left to run
    m_curMode = mode.get();
    mode->OnInit(m_curMapName);
    mode->Run();
    mode->OnExit();
    // Forgotten before it is destroyed, so that nothing reaches a half-destroyed mode.
    m_curMode = nullptr;
    mode.reset();
  }
}

void CModeMgr::ChangeMode(int modeType, const std::string& worldName) {
  if (m_curMode) m_curMode->m_loopCond = 0;
  m_nextMapName = worldName;
  m_nextModeType = modeType;
}

void CModeMgr::Quit() {
  if (m_curMode) m_curMode->m_loopCond = 0;
  OpenRegionalHomepage();
  m_loopCond = 0;
}
