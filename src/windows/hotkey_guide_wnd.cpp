#include "windows/hotkey_guide_wnd.h"

#include <algorithm>
#include <memory>
#include <string>

#include "session/session_instance.h"
#include "session/session_queries.h"
#include "session/shortcut_records.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/ui_bitmap_draw.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/hotkey_guide_keys.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kFace = 0, kFontHeight = 12;
constexpr uint32_t kLabelColour = 37 | 38 << 8 | 43 << 16;
constexpr uint32_t kKeyTextColour = 57 | 81 << 8 | 165 << 16;
constexpr int kEscRow = 265, kEsc = 27;
using hotkey_guide::kCentre;
using hotkey_guide::KeyPlace;
using hotkey_guide::kKeyPlaces;
using hotkey_guide::kLeft;
using hotkey_guide::kRight;

// The commands, in row order: message text and hot-key id (-1: always Esc).
struct BindingRow {
  int msgId, hotKey;
};
constexpr BindingRow kRows[] = {
    {105, 47}, {104, 1},   {283, 2},   {106, 9},   {103, 5},   {3134, 10}, {1317, 3},  {2859, 8}, {2353, 42},
    {265, -1}, {3135, 46}, {2350, 38}, {3136, 51}, {2646, 49}, {3225, 6},  {3137, 37}, {574, 17}, {3138, 12},
};

std::string GuidePath(const std::string& name) { return UiPath("hotkey_guide\\" + name); }

}  // namespace

UIHotkeyGuideWnd::UIHotkeyGuideWnd() { m_id = kWndHotKeyGuide; }
UIHotkeyGuideWnd::~UIHotkeyGuideWnd() = default;

SHotkeyGuideKey& UIHotkeyGuideWnd::GetKey(int code) { return m_keys[code]; }

void UIHotkeyGuideWnd::OnCreate(int width, int) {
  MakeBaseButton(*this);
  MakeCloseButton(*this, "", width);
  for (const KeyPlace& place : kKeyPlaces) {
    SHotkeyGuideKey& key = GetKey(place.code);
    key.label = place.label ? place.label : GetMsgStr(3147);
    SHotkeyGuideKeyRect& rect = place.second ? key.second : key.first;
    rect.shown = true;
    rect.x = place.x;
    rect.y = place.y;
    rect.alignment = place.alignment;
    rect.width = static_cast<uint8_t>(place.width);
    rect.margin = static_cast<uint8_t>(place.margin);
    rect.height = static_cast<uint8_t>(place.height);
  }
  for (const BindingRow& row : kRows) {
    SHotkeyGuideBinding binding{row.msgId, 0, 0};
    if (row.msgId == kEscRow) {
      binding.key = kEsc;
    } else {
      const CHotKeyInfo info = SessionQueries().GetHotKey(1, row.hotKey);
      binding.key = info.a;
      binding.modifier = info.b;
    }
    m_bindings.push_back(binding);
  }
  for (size_t i = 0; i < m_bindings.size(); ++i) {
    auto* caption = new UIBasicButton();
    caption->Create(118, 20);
    caption->SetText(118, GetMsgStr(m_bindings[i].msgId));
    const int column = static_cast<int>(i) / 6, row = static_cast<int>(i) % 6;
    caption->Move(26 + 246 * column, 310 + 30 * row);
    caption->m_id = m_bindings[i].msgId;
    AddChild(caption);
    m_captions.push_back(caption);
  }
  auto* settings = new UIBmpTextButton();
  settings->SetBitmapName(GuidePath("bt_keysettings_normal.bmp").c_str(), 0);
  settings->SetBitmapName(GuidePath("bt_keysettings_over.bmp").c_str(), 1);
  settings->SetBitmapName(GuidePath("bt_keysettings_press.bmp").c_str(), 2);
  settings->Create(settings->m_bitmapWidth, settings->m_bitmapHeight);
  settings->SetCaption(GetMsgStr(3148));
  settings->Move(763, 462);
  settings->m_id = kSettingsButton;
  AddChild(settings);
}

void UIHotkeyGuideWnd::OnProcess() {
  const auto held =
      std::find_if(m_captions.begin(), m_captions.end(), [](UIBasicButton* b) { return b->m_state == 2; });
  if (held == m_captions.end()) {
    if (m_selected != kNoneSelected) {
      m_lit.clear();
      m_selected = kNoneSelected;
      Invalidate();
    }
    return;
  }
  const int id = (*held)->m_id;
  if (id == m_selected) return;
  m_lit.clear();
  for (const SHotkeyGuideBinding& binding : m_bindings) {
    if (binding.msgId != id) continue;
    if (binding.key != 0) {
      m_lit.push_back(binding.key);
      if (binding.modifier != 0) m_lit.push_back(binding.modifier);
    }
    break;
  }
  m_selected = id;
  Invalidate();
}

std::string UIHotkeyGuideWnd::KeyText(const SHotkeyGuideBinding& binding) {
  if (binding.key == 0) return "Non";
  if (binding.modifier == 0) return GetKey(binding.key).label;
  return GetKey(binding.modifier).label + " + " + GetKey(binding.key).label;
}

void UIHotkeyGuideWnd::DrawKeyHighlight(const SHotkeyGuideKeyRect& rect) {
  const int x = rect.x, y = rect.y, w = rect.width;
  if (w == 36) {
    DrawUiBitmapAt(*this, x, y, GuidePath(rect.height == 75 ? "bt_enter2.bmp" : "bt_keyboard.bmp"), true);
    return;
  }
  DrawUiBitmapAt(*this, x, y, GuidePath("bt_left.bmp"), true);
  const std::string mid = GuidePath("bt_mid.bmp");
  for (int k = 1; k <= (w - 12) / 6; ++k) DrawUiBitmapAt(*this, x + 6 * k, y, mid, true);
  if ((w - 12) % 6 != 0) DrawUiBitmapAt(*this, x + w - 12, y, mid, true);
  DrawUiBitmapAt(*this, x + w - 6, y, GuidePath("bt_right.bmp"), true);
}

void UIHotkeyGuideWnd::DrawKeyLabel(const std::string& label, const SHotkeyGuideKeyRect& rect) {
  const int textWidth = GetTextWidth(label, 0, kFace, kFontHeight, false);
  int x = rect.x;
  if (rect.alignment == kCentre) {
    x = rect.x + static_cast<int>((rect.width - textWidth) * 0.5);
  } else if (rect.alignment == kLeft) {
    x = rect.x + rect.margin;
  } else if (rect.alignment == kRight) {
    x = rect.x + rect.width - rect.margin - textWidth;
  }
  const int y = static_cast<int>(rect.y + (rect.height - kFontHeight) * 0.5);
  TextOut(x, y, label, 0, kFace, kFontHeight, kLabelColour, false);
}

void UIHotkeyGuideWnd::OnDraw() {
  ClearDC(kColorKey);
  DrawUiBitmapAt(*this, 0, 0, GuidePath("bg_shortcuts.bmp"), false);
  DrawTitleBar(*this, false, GetMsgStr(3128), m_w);
  for (int code : m_lit) {
    const SHotkeyGuideKey& key = GetKey(code);
    if (key.first.shown) DrawKeyHighlight(key.first);
    if (key.second.shown) DrawKeyHighlight(key.second);
  }
  for (const auto& [code, key] : m_keys) {
    if (key.first.shown) DrawKeyLabel(key.label, key.first);
    if (key.second.shown) DrawKeyLabel(key.label, key.second);
  }
  for (size_t i = 0; i < m_bindings.size(); ++i) {
    const std::string text = KeyText(m_bindings[i]);
    const int column = static_cast<int>(i) / 6, row = static_cast<int>(i) % 6;
    const int x = 156 + 246 * column + static_cast<int>((100 - GetTextWidth(text, 0, kFace, 12, true)) * 0.5);
    TextOut(x, 315 + 30 * row, text, 0, kFace, 12, kKeyTextColour, true);
  }
  const auto both = [](int a, int b) { return std::string(GetMsgStr(a)) + " / " + GetMsgStr(b); };
  constexpr uint32_t kSection = 37 | 38 << 8 | 43 << 16;
  TextOutCentered(4, 32, both(3129, 3045), 75, kFace, 12, kSection, false);
  TextOutCentered(207, 34, GetMsgStr(3130), 159, kFace, 11, 36 | 44 << 8 | 91 << 16, false);
  TextOutCentered(604, 32, GetMsgStr(3131), 75, kFace, 12, kSection, false);
  TextOutCentered(791, 313, both(3132, 3133), 102, kFace, 12, kSection, false);
  TextOutCentered(770, 346, GetMsgStr(3139), 55, kFace, 12, kSection, false);
  TextOutCentered(859, 346, GetMsgStr(3140), 55, kFace, 12, kSection, false);
}

intptr_t UIHotkeyGuideWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick) {
    UIWindowMgr& mgr = WindowMgr();
    if (a == kCloseButtonId) {
      mgr.DeleteWindow(kWndHotKeyGuide);
      return 0;
    }
    if (a == kSettingsButton) {
      if (UIWindow* settings = mgr.MakeWindow(kWndHotKey)) settings->SendMsg(this, kMsgTabChanged, 1, 0, 0, 0);
      mgr.DeleteWindow(kWndHotKeyGuide);
      return 0;
    }
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void RegisterHotkeyGuideWindow(UIWindowMgr& mgr) {
  UIWindowClass guide;
  guide.construct = [] { return std::make_unique<UIHotkeyGuideWnd>(); };
  guide.width = UIHotkeyGuideWnd::kWidth;
  guide.height = UIHotkeyGuideWnd::kHeight;
  guide.place = [](int sw, int sh, int* x, int* y) {
    *x = (sw - UIHotkeyGuideWnd::kWidth) / 2;
    *y = (sh - UIHotkeyGuideWnd::kHeight) / 2;
  };
  mgr.RegisterWindowClass(kWndHotKeyGuide, std::move(guide));
}
