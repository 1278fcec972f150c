// After a packet changed the session, the handler asks the session to tell
// the windows that show what changed: the session knows which window shows
// which of its fields. Beside them: the small setters that come with those
// packets and the sprites every map needs.

#include "session/session_refresh.h"

#include <string_view>

#include "app/mode_mgr.h"
#include "resource/res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "session/session_groups.h"
#include "session/session_ids.h"
#include "session/session_ops_host.h"
#include "session/session_queries.h"
#include "session/session_status.h"
#include "session/session_windows.h"
#include "session/skill_data.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"

namespace {

bool InGameMode() { return g_modeMgr.GetGameMode<CMode>() != nullptr; }

// Redraws the open window of that id with its children.
void InvalidateWindowTree(int windowId) {
  if (UIWindow* window = GetWnd(windowId)) window->InvalidateAll();
}

void LoadAndLock(const char* name) {
  CResMgr* mgr = CResMgr::GetInstance();
  if (!mgr) return;
  if (CRes* res = mgr->GetRes(name)) res->Lock();
}

}  // namespace

void CSessionRefresh::InvalidateWindows() { InvalidateStatusWindows(); }

void CSessionRefresh::RefreshBasicInfoWindow() {
  if (!InGameMode()) return;
  const CSessionStatus& status = SameSession<CSessionStatus>(*this);
  // A half-applied update: wait for the rest.
  if (status.m_maxHp < status.m_hp || status.m_maxSp < status.m_sp) return;
  InvalidateWindowTree(kWndBasicInfo);
  if (const auto refresh = GetSessionOpsHost().refreshStatusDisplays) refresh();
}

void CSessionRefresh::RefreshHomunInfoWindow() {
  if (InGameMode()) InvalidateWindowTree(kWndHomun);
}

void CSessionRefresh::RefreshMercInfoWindow() {
  if (InGameMode()) InvalidateWindowTree(kWndMerc);
}

void CSessionRefresh::RefreshJobInfo() {
  SameSession<CSessionQueries>(*this).GetInheritJob();
  NotifySessionWindow(kWndSkillList, kMsgRefresh);
  if (const auto reapply = GetSessionOpsHost().reapplyBasicInfoLayout) reapply();
}

void CSessionRefresh::RefreshPartyWindow() { NotifySessionWindow(kWndParty, kMsgReread); }

void CSessionRefresh::RefreshPartyWindows() {
  NotifySessionWindow(kWndParty, kMsgReread);
  if (const auto rebuild = GetSessionOpsHost().rebuildMiniPartyWindows) rebuild();
}

void CSessionRefresh::RefreshStorageWindow() { NotifySessionWindow(kWndStorage, kMsgReread); }
void CSessionRefresh::RefreshCartWindow() { NotifySessionWindow(kWndCart, kMsgReread); }

void CSessionIds::SetBit6(int32_t* word) {
  if (word) *word |= 0x40;
}

void CSessionRefresh::PreloadCommonSprites() {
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
