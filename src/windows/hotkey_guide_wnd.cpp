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
#include "ui/ui_ids.h"
#include "ui/ui_surface.h"
#include "ui/window_class.h"
#include "ui/window_mgr.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kFace = 0, kFontHeight = 12;
constexpr uint32_t kLabelColour = 37 | 38 << 8 | 43 << 16;
constexpr uint32_t kKeyTextColour = 57 | 81 << 8 | 165 << 16;
constexpr int kEscRow = 265, kEsc = 27;
constexpr uint8_t kLeft = 0, kRight = 2, kCentre = 6;

// One key cap's place; second marks the second place of Enter and Shift.
struct KeyPlace {
  const char* label;
  int code;
  int x, y;
  int width = 36;
  uint8_t alignment = kCentre;
  int margin = 0;
  int height = 36;
  bool second = false;
};

// "←", "→", "↑", "↓" and "▤" in code page 949.
#define KEY_LEFT "\xA1\xE7"
#define KEY_RIGHT "\xA1\xE6"
#define KEY_UP "\xA1\xE8"
#define KEY_DOWN "\xA1\xE9"
#define KEY_MENU "\xA2\xC7"

const KeyPlace kKeyPlaces[] = {
    {"Esc", 27, 21, 46},
    {"F1", 112, 83, 46},
    {"F2", 113, 122, 46},
    {"F3", 114, 161, 46},
    {"F4", 115, 200, 46},
    {"F5", 116, 267, 46},
    {"F6", 117, 306, 46},
    {"F7", 118, 345, 46},
    {"F8", 119, 384, 46},
    {"F9", 120, 450, 46},
    {"F10", 121, 489, 46},
    {"F11", 122, 528, 46},
    {"F12", 123, 567, 46},
    {"PrtSc", 44, 624, 46},
    {"Scroll", 145, 663, 46},
    {"Pause", 19, 702, 46},
    {"`", 192, 21, 93},
    {"1", 49, 60, 93},
    {"2", 50, 99, 93},
    {"3", 51, 138, 93},
    {"4", 52, 177, 93},
    {"5", 53, 216, 93},
    {"6", 54, 255, 93},
    {"7", 55, 294, 93},
    {"8", 56, 333, 93},
    {"9", 57, 372, 93},
    {"0", 48, 411, 93},
    {"-", 189, 450, 93},
    {"=", 187, 489, 93},
    {KEY_LEFT, 8, 528, 93, 75, kLeft, 15},
    {"Insert", 45, 624, 93},
    {"Home", 36, 663, 93},
    {"PgUp", 33, 702, 93},
    {"Num", 144, 759, 93},
    {"/", 111, 798, 93},
    {"*", 106, 837, 93},
    {"-", 109, 876, 93},
    {"Tab", 9, 21, 132, 55, kLeft, 15},
    {"Q", 81, 79, 132},
    {"W", 87, 118, 132},
    {"E", 69, 157, 132},
    {"R", 82, 196, 132},
    {"T", 84, 235, 132},
    {"Y", 89, 274, 132},
    {"U", 85, 313, 132},
    {"I", 73, 352, 132},
    {"O", 79, 391, 132},
    {"P", 80, 430, 132},
    {"[", 219, 469, 132},
    {"]", 221, 508, 132},
    {"\\", 220, 547, 132, 56, kLeft, 11},
    {"Delete", 46, 624, 132},
    {"End", 35, 663, 132},
    {"PgDn", 34, 702, 132},
    {"7", 103, 759, 132},
    {"8", 104, 798, 132},
    {"9", 105, 837, 132},
    {"+", 107, 876, 132, 36, kCentre, 0, 75},
    {"Caps", 20, 21, 171, 75, kLeft, 15},
    {"A", 65, 99, 171},
    {"S", 83, 138, 171},
    {"D", 68, 177, 171},
    {"F", 70, 216, 171},
    {"G", 71, 255, 171},
    {"H", 72, 294, 171},
    {"J", 74, 333, 171},
    {"K", 75, 372, 171},
    {"L", 76, 411, 171},
    {";", 186, 450, 171},
    {"'", 222, 489, 171},
    {"Enter", 13, 528, 171, 75, kRight, 20},
    {"4", 100, 759, 171},
    {"5", 101, 798, 171},
    {"6", 102, 837, 171},
    {"Shift", 16, 21, 210, 94, kLeft, 15},
    {"Z", 90, 118, 210},
    {"X", 88, 157, 210},
    {"C", 67, 196, 210},
    {"V", 86, 235, 210},
    {"B", 66, 274, 210},
    {"N", 78, 313, 210},
    {"M", 77, 352, 210},
    {",", 188, 391, 210},
    {".", 190, 430, 210},
    {"/", 191, 469, 210},
    {"Shift", 16, 508, 210, 95, kRight, 20, 36, true},
    {KEY_UP, 38, 663, 210},
    {"1", 97, 759, 210},
    {"2", 98, 798, 210},
    {"3", 99, 837, 210},
    {"Enter", 13, 876, 210, 36, kCentre, 0, 75, true},
    {"Ctrl", 17, 21, 249, 55, kLeft, 15},
    {"Alt", 18, 118, 249, 49},
    {"Space", 32, 170, 249, 246},
    {KEY_MENU, 93, 508, 249},
    {nullptr, 25, 547, 249, 56},
    {KEY_LEFT, 37, 624, 249},
    {KEY_DOWN, 40, 663, 249},
    {KEY_RIGHT, 39, 702, 249},
    {"0", 96, 759, 249},
    {"Del", 110, 837, 249},
};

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
