#include "windows/status/notify_wnds.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/status/folding_layout.h"
#include "windows/status/frame_helpers.h"
#include "windows/status/item_name_pieces.h"

// --- Icon windows ---------------------------------------------------------------

void UINotifyIconWnd::OnCreate(int, int) {
  const std::string stem(m_stem);
  const std::string off = BasicInterfacePath(stem + (m_oneFace ? ".bmp" : "_off.bmp"));
  const std::string on = m_oneFace ? off : BasicInterfacePath(stem + "_on.bmp");
  MakeBitmapButton(*this, kButtonId, 0, 0, off, off, on);
}

intptr_t UINotifyIconWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick && a == kButtonId) {
    OnPush();
    return 0;
  }
  // An icon window has no default buttons or item links: the plain window's
  // messages.
  return UIWindow::SendMsg(sender, message, a, b, c, d);
}

UIWindow* UINotifyIconWnd::OpenOnTop(int windowId) {
  UIWindow* window = WindowMgr().MakeWindow(windowId);
  if (window) WindowMgr().PutOnTop(window);
  return window;
}

void UINotifyLevelUpWnd::OnPush() {
  UIWindow* status = WindowMgr().MakeWindow(kWndStatus);
  if (!status) return;
  if (status->m_h == kFoldedHeight) status->SendMsg(nullptr, kMsgButtonClick, kMinimizeButtonId);
  WindowMgr().PutOnTop(status);
}

void UINotifyJobLevelUpWnd::OnPush() { OpenOnTop(kWndSkillList); }

void UINotifyQuestWnd::OnPush() { OpenOnTop(kWndQuest); }

void UInQuest_CallWnd::OnPush() {
  if (!WindowMgr().GetWindow(kWndQuest)) WindowMgr().MakeWindow(kWndQuest);
}

// --- Item-gained strip ------------------------------------------------------------

int UINotifyItemObtainWnd::WidthForText(int textWidth) {
  const int wanted = textWidth + 54;
  const int rounded = (wanted + 27) / 28 * 28;
  return std::max(rounded, 34);
}

void UINotifyItemObtainWnd::OnProcess() {
  if (plat::GetTickMs() - m_shownAt > kLifeMs) WindowMgr().DeleteWindow(kWndItemObtain);
}

void UINotifyItemObtainWnd::OnDraw() {
  DrawSysBoxBorder(*this, 0, 0, m_w, m_h);
  if (!m_itemIdText.empty()) {
    CItemData icon;
    icon.m_itemId = m_itemIdText;
    icon.m_identified = static_cast<uint8_t>(m_identified);
    DrawItemIcon(*this, 13, 5, icon);
  }
  DrawItemLine(41, 10, m_w - 50, m_item, 12);
}

void UINotifyItemObtainWnd::DrawItemLine(int x, int y, int width, const CItemData& item, int lineHeight) {
  ItemNameParts parts;
  BuildItemNameParts(this, item, &parts, true);
  const std::string count = FormatTableText(GetMsgStr(696), {std::to_string(item.m_count)});
  parts.text += count;
  parts.cuts.push_back(parts.text.size());
  DrawNamePiecesFit(*this, x, y, width, parts, ItemNameColour(item), lineHeight);
}

intptr_t UINotifyItemObtainWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgObtainIdentified:
      m_identified = a != 0 ? 1 : 0;
      return 0;
    case kMsgObtainAmount: {
      m_kind = static_cast<int32_t>(a);
      m_itemIdText = c ? reinterpret_cast<const char*>(c) : "";
      CItemData scratch;
      scratch.m_itemId = m_itemIdText;
      scratch.m_identified = static_cast<uint8_t>(m_identified);
      m_text = FormatTableText(GetMsgStr(153), {scratch.GetItemName(), std::to_string(b)});
      const int width = WidthForText(GetTextWidth(m_text, 0, 0, 12, false));
      if (width != m_w) Resize(width, kHeight);
      Invalidate();
      m_shownAt = plat::GetTickMs();
      return 0;
    }
    case kMsgObtainRecord:
      if (a) m_item = *reinterpret_cast<const CItemData*>(a);
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- Registration -----------------------------------------------------------------

namespace {

template <class Window>
UIWindowClass IconClass(void (*place)(int sw, int sh, int* x, int* y)) {
  UIWindowClass cls;
  cls.construct = [] { return std::make_unique<Window>(); };
  cls.width = UINotifyIconWnd::kSize;
  cls.height = UINotifyIconWnd::kSize;
  cls.place = place;
  return cls;
}

void LowerRight(int sw, int sh, int* x, int* y) {
  *x = sw - UINotifyIconWnd::kSize;
  *y = sh - UINotifyIconWnd::kSize;
}

void LowerLeft(int, int sh, int* x, int* y) {
  *x = 0;
  *y = sh - UINotifyIconWnd::kSize;
}

void BelowTopRight(int sw, int, int* x, int* y) {
  *x = sw - 187;
  *y = 59;
}

}  // namespace

void RegisterNotifyWindows(UIWindowMgr& mgr) {
  mgr.RegisterWindowClass(kWndNotifyLevelUp, IconClass<UINotifyLevelUpWnd>(LowerRight));
  mgr.RegisterWindowClass(kWndNotifyJobLevelUp, IconClass<UINotifyJobLevelUpWnd>(LowerLeft));
  mgr.RegisterWindowClass(kWndNotifyQuest, IconClass<UINotifyQuestWnd>(LowerRight));
  mgr.RegisterWindowClass(kWndQuestCall, IconClass<UInQuest_CallWnd>(BelowTopRight));

  UIWindowClass obtain;
  obtain.construct = [] { return std::make_unique<UINotifyItemObtainWnd>(); };
  obtain.width = UINotifyItemObtainWnd::kWidth;
  obtain.height = UINotifyItemObtainWnd::kHeight;
  obtain.place = [](int, int, int* x, int* y) {
    *x = CenterToScreenWidth(220);
    *y = 75;
  };
  mgr.RegisterWindowClass(kWndItemObtain, std::move(obtain));
}
