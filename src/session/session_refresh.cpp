// After a packet changed the session, the handler asks the session to tell
// the windows that show what changed: the session knows which window shows
// which of its fields. Beside them: the small setters that come with those
// packets, the server-clock estimate, the ping average and the sprites every
// map needs.

#include <algorithm>
#include <numeric>
#include <string_view>

#include "app/mode_mgr.h"
#include "platform/clock.h"
#include "resource/res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "session/session.h"
#include "session/session_ops_host.h"
#include "session/session_windows.h"
#include "session/skill_data.h"
#include "ui/ui_ids.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"

namespace {

constexpr uint32_t kTickSlack = 72;    // half the window the server's tick may lag the estimate
constexpr uint32_t kTickWindow = 144;  // how far ahead the estimate may run before it is pulled back
constexpr int kDriftReports = 4;       // reports in a row that must find it ahead
constexpr size_t kPingSamples = 3;

bool InGameMode() { return g_modeMgr.GetGameMode<CMode>() != nullptr; }

// Redraws the open window of that id with its children.
void InvalidateWindowTree(int windowId) {
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  if (!mgr) return;
  if (UIWindow* window = mgr->GetWindow(windowId)) window->InvalidateAll();
}

void LoadAndLock(const char* name) {
  CResMgr* mgr = CResMgr::GetInstance();
  if (!mgr) return;
  if (CRes* res = mgr->GetRes(name)) res->Lock();
}

}  // namespace

void CSession::InvalidateWindows() {
  if (const auto invalidate = GetSessionOpsHost().invalidateStatusWindows) invalidate();
}

void CSession::RefreshBasicInfoWindow() {
  if (!InGameMode()) return;
  if (m_maxHp < m_hp || m_maxSp < m_sp) return;  // a half-applied update: wait for the rest
  InvalidateWindowTree(kWndBasicInfo);
  if (const auto refresh = GetSessionOpsHost().refreshStatusDisplays) refresh();
}

void CSession::RefreshHomunInfoWindow() {
  if (InGameMode()) InvalidateWindowTree(kWndHomun);
}

void CSession::RefreshMercInfoWindow() {
  if (InGameMode()) InvalidateWindowTree(kWndMerc);
}

void CSession::RefreshJobInfo() {
  GetInheritJob();
  NotifySessionWindow(kWndSkillList, kMsgRefresh);
  if (const auto reapply = GetSessionOpsHost().reapplyBasicInfoLayout) reapply();
}

void CSession::RefreshPartyWindow() { NotifySessionWindow(kWndParty, kMsgReread); }

void CSession::RefreshPartyWindows() {
  NotifySessionWindow(kWndParty, kMsgReread);
  if (const auto rebuild = GetSessionOpsHost().rebuildMiniPartyWindows) rebuild();
}

void CSession::RefreshStorageWindow() { NotifySessionWindow(kWndStorage, kMsgReread); }
void CSession::RefreshCartWindow() { NotifySessionWindow(kWndCart, kMsgReread); }

void CSession::SetEquipStateWord(int value) {
  m_equipStateWord = value;
  NotifySessionWindow(kWndEquip, kMsgRefresh);
}

void CSession::SetStartPosition(int x, int y, int dir) {
  m_startX = x;
  m_startY = y;
  m_startDir = dir;
}

void CSession::SetBit6(int32_t* word) {
  if (word) *word |= 0x40;
}

void CSession::SetServerTick(uint32_t tick) {
  m_serverTickOffset = static_cast<int32_t>(plat::GetTickMs() - tick);
  m_serverTickDrift = 0;
}

void CSession::AdjustServerTick(uint32_t tick) {
  const uint32_t now = plat::GetTickMs();
  const uint32_t offset = static_cast<uint32_t>(m_serverTickOffset);
  const uint32_t shown = now - kTickSlack - offset;
  const uint32_t estimate = shown + kTickSlack;
  if (estimate < tick) {
    // Behind the server: jump forward at once.
    m_serverTickOffset = static_cast<int32_t>(now - tick);
    m_serverTickDrift = 0;
  } else if (estimate > tick + kTickWindow) {
    if (++m_serverTickDrift >= kDriftReports) {
      const uint32_t later = plat::GetTickMs();
      m_serverTickOffset = static_cast<int32_t>(offset + kTickWindow + (later - now));
      m_serverTickDrift = 0;
    }
  } else {
    m_serverTickDrift = 0;
  }
}

void CSession::AddPingSample(int32_t ms) {
  m_pingSamples.push_back(ms);
  while (m_pingSamples.size() > kPingSamples) m_pingSamples.pop_front();
  const uint32_t sum =
      std::accumulate(m_pingSamples.begin(), m_pingSamples.end(), 0u,
                      [](uint32_t total, int32_t sample) { return total + static_cast<uint32_t>(sample); });
  m_averagePing = static_cast<int32_t>(sum / static_cast<uint32_t>(m_pingSamples.size()));
}

void CSession::PreloadCommonSprites() {
  LoadAndLock("shadow.act");
  LoadAndLock("shadow.spr");
  // Cursors and damage digits load at full size whatever the sprite option says.
  const bool halveWidth = CSprRes::GetHalveWidth();
  const bool halveHeight = CSprRes::GetHalveHeight();
  CSprRes::SetHalving(false, false);
  LoadAndLock("cursors.act");
  LoadAndLock("cursors.spr");
  LoadAndLock("\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xFD\xC0\xDA.act");  // "이팩트\숫자.act"
  LoadAndLock("\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xFD\xC0\xDA.spr");
  CSprRes::SetHalving(halveWidth, halveHeight);
}
