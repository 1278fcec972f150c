#include "windows/status/minimap_zoom_wnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "session/session.h"
#include "session/session_current_map.h"
#include "session/town_info_mgr.h"
#include "ui/controls/bitmap_button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_mgr_state.h"
#include "windows/social/mini_map_wnd.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"
#include "world/mode_services.h"

namespace {

enum : int {
  kCtlSmallMinimap = 166,
  kCtlZoomIn = 193,
  kCtlZoomOut = 194,
  kCtlMarkers = 429,
  kCtlShowMarker = 430,
  kCtlWorldMap = 431,
  kCtlHideMarker = 432,
  kCtlToolButtons = 479,
};
constexpr int kToolY = 128;
constexpr int kTextNoMinimap = 2767;

struct Tool {
  const char* stem;
  int right;  // x = width - right (or 1 for the first)
  int id;
  int tip;
};
constexpr Tool kTools[] = {
    {"minimap\\i_object", -1, kCtlMarkers, 2855},  {"minimap\\i_plus", 55, kCtlZoomIn, 2856},
    {"minimap\\i_minus", 41, kCtlZoomOut, 2857},   {"minimap\\i_mini", 27, kCtlSmallMinimap, 2858},
    {"minimap\\i_viewon", 13, kCtlWorldMap, 2859},
};

void SetOn(UIWindow* button, bool on) {
  if (auto* b = dynamic_cast<UIButton*>(button)) b->SetActive(on);
  if (button) button->SetShow(on);
}

}  // namespace

MinimapZoomState& GetMinimapZoomState() {
  static MinimapZoomState state;
  return state;
}

float UIMinimapZoomWnd::ZoomIn(float zoom) {
  return std::min(zoom + (zoom / 3.0f + zoom) * 0.25f, UIWindowMgrState::kMaxMinimapZoom);
}

float UIMinimapZoomWnd::ZoomOut(float zoom) { return std::max(zoom - zoom * 0.25f, UIWindowMgrState::kMinMinimapZoom); }

UIMinimapZoomWnd::UIMinimapZoomWnd() { m_id = kWndMinimapZoom; }
UIMinimapZoomWnd::~UIMinimapZoomWnd() = default;

void UIMinimapZoomWnd::OnCreate(int width, int height) {
  for (const Tool& tool : kTools) {
    const int x = tool.right < 0 ? 1 : width - tool.right;
    if (UIBitmapButton* button = MakeStateButton(*this, tool.id, x, kToolY, tool.stem, GetMsgStr(tool.tip), true))
      m_tools.push_back(button);
  }
  SendMsg(this, kMsgButtonClick, kCtlToolButtons);
  const CTownInfoMgr* towns = CTownInfoMgr::GetInstance();
  if (!towns) return;
  const std::string map = MinimapBaseMapName();
  for (int i = 0;; ++i) {
    const CTownInfoEntry entry = towns->GetTownInfo(map, i);
    if (entry.m_iconPath.empty()) break;
    UIBitmapButton* marker =
        MakeBitmapButton(*this, kMarkerIdBase + i, 0, 0, entry.m_iconPath, entry.m_iconPath, entry.m_iconPath);
    if (!marker) continue;
    marker->SetToolTip(entry.m_name.c_str());
    SetOn(marker, false);
    m_markers[i] = marker;
  }
}

void UIMinimapZoomWnd::OnDraw() {
  ClearDC(kColorKey);
  int x = 0, y = 0;
  GetRunningPlayerCell(&x, &y);
  char text[32];
  std::snprintf(text, sizeof text, " %d  %d", x, y);
  TextOut(19, kToolY, text, 0, 0, 12, 0x000000, false);
  TextOut(20, kToolY, text, 0, 0, 12, 0xFFFFFF, false);
}

intptr_t UIMinimapZoomWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgButtonClick) return UIWindow::SendMsg(sender, message, a, b, c, d);
  const MinimapZoomState& state = GetMinimapZoomState();
  UIWindowMgrState& mgr = WindowMgrState();
  const auto marker = [this](intptr_t index) -> UIBitmapButton* {
    const auto it = m_markers.find(static_cast<int>(std::clamp<intptr_t>(index, INT32_MIN, INT32_MAX)));
    return it == m_markers.end() ? nullptr : it->second;
  };
  switch (a) {
    case kCtlSmallMinimap:
      if (SessionCurrentMap().IsMinimapAllowed())
        ToggleWindow(kWndMinimap);
      else
        ShowWindowsMessageBox(GetMsgStr(kTextNoMinimap), kMessageBoxCaption, false, 280, 120);
      break;
    case kCtlZoomIn:
      mgr.SetMinimapZoom(ZoomIn(mgr.GetMinimapZoom()));
      break;
    case kCtlZoomOut:
      mgr.SetMinimapZoom(ZoomOut(mgr.GetMinimapZoom()));
      break;
    case kCtlMarkers:
      mgr.SetMinimapMarkersShown(!mgr.AreMinimapMarkersShown());
      for (const auto& [index, button] : m_markers) SetOn(button, mgr.AreMinimapMarkersShown());
      Invalidate();
      break;
    case kCtlShowMarker:
      if (UIBitmapButton* button = marker(b)) {
        SetOn(button, true);
        button->Move(static_cast<int>(c) - m_x, static_cast<int>(d) - m_y);
      }
      Invalidate();
      break;
    case kCtlWorldMap:
      ToggleWindow(kWndWorldMap);
      break;
    case kCtlHideMarker:
      SetOn(marker(b), false);
      Invalidate();
      break;
    case kCtlToolButtons:
      for (UIBitmapButton* button : m_tools) SetOn(button, state.toolButtons != 0);
      break;
    default: {
      const CTownInfoMgr* towns = CTownInfoMgr::GetInstance();
      if (!towns || a < kMarkerIdBase || a > INT32_MAX) break;
      // The entry is read again: the list may have changed since the marker was made.
      const CTownInfoEntry entry = towns->GetTownInfo(MinimapBaseMapName(), static_cast<int>(a - kMarkerIdBase));
      if (!entry.m_iconPath.empty()) MinimapNavigateTo(entry.m_x, entry.m_y);
      break;
    }
  }
  return 0;
}
