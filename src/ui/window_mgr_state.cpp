#include "ui/window_mgr_state.h"

#include <algorithm>
#include <cmath>

#include "ui/window_ids.h"

bool IsFixedWindowId(int windowId) { return windowId == kWndMenuIcon; }

void UIWindowMgrState::ActivateWindowId(int windowId) {
  if (windowId < 0 || windowId >= kWndCount || IsFixedWindowId(windowId)) return;
  std::erase(m_recentlyActivated, windowId);
  m_recentlyActivated.insert(m_recentlyActivated.begin(), windowId);
}

void UIWindowMgrState::SetMinimapZoom(float zoom) {
  m_minimapZoom = std::isnan(zoom) ? kMinMinimapZoom : std::clamp(zoom, kMinMinimapZoom, kMaxMinimapZoom);
}

UIWindowMgrState& WindowMgrState() {
  static UIWindowMgrState state;
  return state;
}
