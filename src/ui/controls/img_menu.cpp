#include "ui/controls/img_menu.h"

#include <algorithm>
#include <cstdio>

#include "app/mode.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/ui_bitmap_draw.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {
constexpr int kBorder = 3;
constexpr int kCursorHand = 2;
constexpr uint32_t kFaceColour = 0x99A8AC;
// Item counts beyond this are refused as set-up mistakes.
constexpr int kMaxItems = 4096;
}  // namespace

UIImgMenu::~UIImgMenu() = default;

void UIImgMenu::Setup(int horizontal, int itemCount, const char* baseName) {
  m_horizontal = horizontal;
  m_itemCount = std::clamp(itemCount, 0, kMaxItems);
  m_baseName = baseName ? baseName : "";
  m_bgName = m_baseName + ".bmp";
  m_marked.assign(static_cast<size_t>(m_itemCount), 0);
  m_disabled.assign(static_cast<size_t>(m_itemCount), 0);
  Invalidate();
}

void UIImgMenu::Create(int width, int height, int horizontal, int itemCount, const char* baseName) {
  Setup(horizontal, itemCount, baseName);
  Resize(width + kBorder, height + kBorder);
  OnCreate(m_w, m_h);
  OnCreate2(m_w, m_h);
}

intptr_t UIImgMenu::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgImgMenuSetup:
      Setup(static_cast<int>(a), static_cast<int>(b), reinterpret_cast<const char*>(c));
      return 0;
    case kMsgImgMenuSetTarget:
      m_targetWindowId = static_cast<int>(a);
      return 0;
    case kMsgImgMenuSetControlId:
      m_id = static_cast<int>(a);
      return 0;
    case kMsgImgMenuSetMarked:
    case kMsgImgMenuSetDisabled:
      // Item numbers outside 1..count (or before set-up) are ignored.
      if (a >= 1 && a <= m_itemCount) {
        std::vector<uint8_t>& flags = message == kMsgImgMenuSetMarked ? m_marked : m_disabled;
        flags[static_cast<size_t>(a - 1)] = b != 0 ? 1 : 0;
      }
      return 0;
    default:
      return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
}

int UIImgMenu::ItemAt(int x, int y) {
  if (m_itemCount <= 0 || x <= 0 || x >= m_w - kBorder || y <= 0 || y >= m_h - kBorder) return -1;
  if (m_horizontal) {
    m_itemWidth = (m_w - kBorder) / m_itemCount;
    return m_itemWidth > 0 ? std::min(m_itemCount - 1, x / m_itemWidth) : m_itemCount - 1;
  }
  m_itemHeight = (m_h - kBorder) / m_itemCount;
  return m_itemHeight > 0 ? std::min(m_itemCount - 1, y / m_itemHeight) : m_itemCount - 1;
}

void UIImgMenu::SetHovered(int item) {
  if (item == m_hovered) return;
  m_hovered = item;
  Invalidate();
}

void UIImgMenu::OnDraw() {
  FillRect(0, 0, m_w, m_h, kFaceColour);
  DrawUiBitmapAt(*this, 1, 1, ResolveUiPath(m_bgName), false);
  const int i = m_hovered;
  if (i < 0 || i >= m_itemCount || m_disabled[static_cast<size_t>(i)]) return;
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, "_%d.bmp", i);
  const int m = m_marked[static_cast<size_t>(i)] ? 3 : 0;
  const std::string name = ResolveUiPath(m_baseName + suffix);
  if (m_horizontal) {
    DrawUiBitmapAt(*this, m + i * m_itemWidth + 1, 1, name, false);
  } else {
    DrawUiBitmapAt(*this, 1, i * m_itemHeight + m + 1, name, false);
  }
}

void UIImgMenu::OnMouseMove(int x, int y) { SetHovered(ItemAt(x, y)); }
void UIImgMenu::OnMouseHover(int x, int y) { SetHovered(ItemAt(x, y)); }

void UIImgMenu::OnMouseShape(int x, int y) {
  if (CMode* mode = GetCurrentUIMode()) mode->SetCursor(kCursorHand);
}

void UIImgMenu::OnLBtnUp(int x, int y) {
  const int i = ItemAt(x, y);
  m_hovered = i;
  if (i == -1 || m_disabled[static_cast<size_t>(i)]) return;
  UIWindowMgr& mgr = WindowMgr();
  if (UIWindow* target = mgr.GetWindow(m_targetWindowId)) target->SendMsg(nullptr, kMsgItemChosen, i, m_id, 0, 0);
  mgr.DeleteWindow(kWndImgMenuPopup);
}
