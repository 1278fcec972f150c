#include "windows/status/folding_layout.h"

#include <cstdint>

#include "platform/registry.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"
#include "windows/settings/snap_mgr.h"

FoldingLayoutRecord::FoldingLayoutRecord(std::string name, int w, int h)
    // Off the screen until the first reset: the default place depends on the
    // screen, which is known only then.
    : UILayoutRecord(std::move(name), WindowLayoutRecord{-1, -1, w, h}), fullHeight(h) {}

void FoldingLayoutRecord::Load(const plat::RegKey& key) {
  UILayoutRecord::Load(key);
  uint32_t value = 0;
  fullHeight = key.GetDword(m_name + ".ORGHEIGHT", value) ? static_cast<int32_t>(value) : rect.h;
}

bool FoldingLayoutRecord::Save(plat::RegKey& key) const {
  const bool ok = UILayoutRecord::Save(key);
  return key.SetDword(m_name + ".ORGHEIGHT", static_cast<uint32_t>(fullHeight)) && ok;
}

void FoldingLayoutRecord::ResetToDefault() {
  m_defaults.x = CenterToScreenWidth(185);
  m_defaults.y = ScaleToScreenHeight(300);
  Reset();
  fullHeight = m_defaults.h;
}

void FoldingLayoutRecord::Validate(int sw, int sh) {
  if (!rect.IsValid(sw, sh) || fullHeight <= 0) ResetToDefault();
}

void ToggleFold(UIWindow& wnd, int& fullHeight) {
  const int before = wnd.m_h;
  if (wnd.m_h == kFoldedHeight) {
    wnd.Resize(wnd.m_w, fullHeight);
  } else {
    fullHeight = wnd.m_h;
    wnd.Resize(wnd.m_w, kFoldedHeight);
  }
  PutWndOnTop(&wnd);
  FollowHeightChange(wnd, before);
  wnd.Invalidate();
}

void FollowHeightChange(UIWindow& wnd, int before) {
  if (wnd.m_h == before) return;
  if (auto* snap = dynamic_cast<CSnapMgr*>(WindowMgr().GetSnapGroup()))
    snap->SetWindowRect(&wnd, 0, wnd.m_h - before, 3);
}
