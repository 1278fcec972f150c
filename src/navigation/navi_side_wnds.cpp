// The two small windows beside the navigation window: the route guide (314)
// and the road-icon picker (306); and the registration of all three.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "navigation/navi_manager.h"
#include "navigation/navi_windows.h"
#include "navigation/world_map_wnd.h"
#include "platform/assert.h"
#include "platform/registry.h"
#include "ui/controls/button.h"
#include "ui/controls/list_box_variants.h"
#include "ui/controls/static_bitmap.h"
#include "ui/msg_str.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/status/frame_helpers.h"
#include "windows/window_class_of.h"

namespace {

constexpr int kTipClose = 3045;
constexpr int kTextGuideTitle = 3204;
constexpr int kTextRoadIconTitle = 3203;
constexpr uint32_t kGuideBackground = 0xCCCCCC;
constexpr int kGuideListTop = 20;
constexpr int kGuideListHeight = 293;
constexpr int kDefaultPlace = 200;

// The manager lives from start-up to shutdown, longer than any window.
NaviManager& Navi() {
  NaviManager* navi = NaviManager::GetInstance();
  TOLV_ASSERT(navi);
  return *navi;
}

// "name (x y)", or the name alone, cut to at most maxBytes bytes between
// characters.
std::string GuideLine(const char* name, int x, int y, bool withCell, int maxBytes) {
  std::string line = name ? name : "";
  if (withCell) line += " (" + std::to_string(x) + " " + std::to_string(y) + ")";
  return CutTextToBytes(line, static_cast<size_t>(maxBytes));
}

// Beside the navigation window (dx, dy from its corner), or at (200, 200).
void PlaceBesideNavi(int dx, int dy, int* x, int* y) {
  if (UIWindow* navi = WindowMgr().GetWindow(kWndNavi)) {
    *x = navi->m_x + dx;
    *y = navi->m_y + dy;
  } else {
    *x = *y = kDefaultPlace;
  }
}

}  // namespace

// --- Route guide ---------------------------------------------------------------------

UINavigationRuideWnd::UINavigationRuideWnd() { m_id = kWndNaviRouteGuide; }

UINavigationRuideWnd::~UINavigationRuideWnd() {
  if (m_list) m_list->ResetContent();
}

void UINavigationRuideWnd::OnCreate(int width, int height) {
  MakeCloseButton(*this, GetMsgStr(kTipClose), width);
  m_list = new UIListBox_NaviSearch();
  m_list->Create(2, kGuideListTop, width - 4, kGuideListHeight, 0);
  m_list->m_id = kNaviCtlResults;
  AddChild(m_list);
  Refill();
}

void UINavigationRuideWnd::Refill() {
  if (!m_list) return;
  const NaviManager& navi = Navi();
  m_list->ResetContent();
  for (int i = 0; i < navi.GetPathLength(); ++i) {
    const CNavi_Link* link = navi.GetPathNode(i);
    const NaviMapNode* map = link ? link->GetMapNode() : nullptr;
    const auto [x, y] = link ? link->GetPosition() : std::pair<int, int>{0, 0};
    m_list->AddLine(GuideLine(map ? map->GetName() : "", x, y, true, kLineBytes),
                    i == 0 ? kNaviIconStart : kNaviIconRoute);
    m_list->Invalidate();
  }
  // Without a target there is no last line.
  if (const NaviMapNode* target = navi.GetTargetNode()) {
    const auto [x, y] = navi.GetTargetCell();
    m_list->AddLine(GuideLine(target->GetName(), x, y, x >= 1, kLineBytes), kNaviIconTarget);
    m_list->Invalidate();
  }
}

void UINavigationRuideWnd::OnDraw() {
  FillRect(0, 0, UINavigationV4Wnd::kWidth, UINavigationV4Wnd::kHeight, kGuideBackground);
  const int bar = DrawTitleBar(*this, true, GetMsgStr(kTextGuideTitle), m_w);
  DrawBodyBackground(*this, bar > 0 ? bar : UIFrameWnd::kTitleStripHeight, m_w, "");
  DrawButtonBar(*this, 0, m_w, 1);
}

intptr_t UINavigationRuideWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgButtonClick && message != kNaviMsgRefill) return 0;
  if (message == kMsgButtonClick && a == kCloseButtonId) {
    WindowMgr().DeleteWindow(kWndNaviRouteGuide);
    return 0;
  }
  Refill();
  Invalidate();
  return 0;
}

// --- Road-icon picker ----------------------------------------------------------------

UINavigationroadiconWnd::UINavigationroadiconWnd() { m_id = kWndNaviRoadIcon; }
UINavigationroadiconWnd::~UINavigationroadiconWnd() = default;

int UINavigationroadiconWnd::IconAt(int x, int y) {
  int row = 0;
  if (y >= 25 && y <= 55)
    row = 1;
  else if (y >= 63 && y <= 91)
    row = 2;
  if (row == 0) return 0;
  for (int column = 1; column <= 4; ++column) {
    const int left = 36 * column - 25;
    if (x >= left && x <= left + 30) return (row - 1) * 4 + column;
  }
  return 0;
}

void UINavigationroadiconWnd::MarkerPosition(int icon, int* x, int* y) {
  const int column = (icon - 1) % 4 + 1;
  *x = icon >= 1 && icon <= 8 ? 36 * column - 26 : 0;
  *y = icon < 5 ? 24 : 60;
}

void UINavigationroadiconWnd::OnCreate(int width, int height) {
  MakeCloseButton(*this, GetMsgStr(kTipClose), width);
  m_marker = new UIStaticBitmap();
  m_marker->SetBitmap(UiPath("navigation_interface3\\img_roadIocn_bg_select.bmp").c_str());
  int x = 0, y = 0;
  MarkerPosition(Navi().GetRoadIcon(), &x, &y);
  m_marker->Move(x, y);
  m_marker->SetShow(true);
  AddChild(m_marker);
}

void UINavigationroadiconWnd::OnDraw() {
  const int bar = DrawTitleBar(*this, true, GetMsgStr(kTextRoadIconTitle), m_w);
  DrawUiBitmap(*this, 0, bar, "navigation_interface3\\bg_roadIocn_select.bmp", false);
}

void UINavigationroadiconWnd::OnLBtnUp(int x, int y) {
  const int icon = IconAt(x, y);
  if (icon != 0) {
    if (UIWindow* navi = WindowMgr().GetWindow(kWndNavi)) navi->SendMsg(nullptr, kNaviMsgSetRoadIcon, icon);
    int mx = 0, my = 0;
    MarkerPosition(icon, &mx, &my);
    if (m_marker) m_marker->Move(mx, my);
  }
  Invalidate();
  UIFrameWnd::OnLBtnUp(x, y);
}

intptr_t UINavigationroadiconWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                          intptr_t d) {
  if (message == kMsgButtonClick && a == kCloseButtonId) WindowMgr().DeleteWindow(kWndNaviRoadIcon);
  return 0;
}

// --- The main window's saved layout ----------------------------------------------------

SNavigationWndInfo::SNavigationWndInfo()
    : UILayoutRecord("NAVIGATIONWNDINFO",
                     WindowLayoutRecord{-1, -1, UINavigationV4Wnd::kWidth, UINavigationV4Wnd::kHeight}) {}

void SNavigationWndInfo::Load(const plat::RegKey& key) {
  UILayoutRecord::Load(key);
  uint32_t value = 1;
  wide = !key.GetDword(m_name + ".WIDE", value) || value != 0;
}

bool SNavigationWndInfo::Save(plat::RegKey& key) const {
  const bool ok = UILayoutRecord::Save(key);
  return key.SetDword(m_name + ".WIDE", wide ? 1u : 0u) && ok;
}

int SNavigationWndInfo::ClampX(int x, int sw) const {
  return std::clamp(x, 0, std::max(0, sw - (wide ? kWideWidth : kNarrowWidth)));
}

int SNavigationWndInfo::ClampY(int y, int sh) { return std::clamp(y, 0, std::max(0, sh - kMinHeight)); }

void SNavigationWndInfo::Clamp(int sw, int sh) {
  rect.h = std::max(rect.h, kMinHeight);
  rect.w = wide ? kWideWidth : kNarrowWidth;
  rect.x = ClampX(rect.x, sw);
  rect.y = ClampY(rect.y, sh);
}

// --- Registration ----------------------------------------------------------------------

void RegisterNaviWindows(UIWindowMgr& mgr) {
  UIWindowClass main = ClassOf<UINavigationV4Wnd>(UINavigationV4Wnd::kWidth, UINavigationV4Wnd::kHeight);
  main.place = [](int sw, int sh, int* x, int* y) {
    *x = sw - UINavigationV4Wnd::kWidth;
    *y = 0;
  };
  // No saved place yet: the record stays off the screen, so the place above
  // is taken until the window has stood somewhere.
  main.layout = mgr.AddLayoutRecord(std::make_unique<SNavigationWndInfo>());
  main.onClose = [](UIWindowMgr&, UIWindow& window) { window.StoreInfo(); };
  // The world map hides the navigation while its own search bar stands in
  // for it; a window opened anew is meant to be seen.
  main.construct = [construct = std::move(main.construct)] {
    if (NaviManager* navi = NaviManager::GetInstance()) navi->SetHidden(false);
    return construct();
  };
  main.infoFlags = 1 << 3;  // its combo box takes choices during playback too
  mgr.RegisterWindowClass(kWndNavi, std::move(main));

  UIWindowClass guide = ClassOf<UINavigationRuideWnd>(UINavigationRuideWnd::kWidth, UINavigationRuideWnd::kHeight);
  guide.policy = UIOpenPolicy::NullWhenOpen;
  guide.place = [](int, int, int* x, int* y) { PlaceBesideNavi(UINavigationV4Wnd::kWidth, 0, x, y); };
  mgr.RegisterWindowClass(kWndNaviRouteGuide, std::move(guide));

  UIWindowClass icons =
      ClassOf<UINavigationroadiconWnd>(UINavigationroadiconWnd::kWidth, UINavigationroadiconWnd::kHeight);
  icons.policy = UIOpenPolicy::NullWhenOpen;
  icons.place = [](int, int, int* x, int* y) { PlaceBesideNavi(113, 211, x, y); };
  mgr.RegisterWindowClass(kWndNaviRoadIcon, std::move(icons));
  RegisterWorldMapWindow(mgr);
}
