#include "ui/controls/slot_ctrl.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/mode.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/ui_bitmap_draw.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kMsgItemCountTip = 183;
constexpr int kMsgItemOptionTip = 2551;
constexpr int kCountFontHeight = 11;
constexpr int kIconX = 4;
// A fraction keeps at most this many digits, and its text fits the buffer
// (a larger number is cut there).
constexpr int kMostFractionDigits = 20;
constexpr size_t kFractionTextSize = 400;

std::string UiName(const char* file) { return ResolveUiPath(std::string(kUiFolder) + file); }

// The root window repainted whole, or the control alone without one.
void RepaintRoot(UIWindow& window) {
  UIWindow* root = window.GetRootWindow();
  (root ? root : &window)->InvalidateAll();
}

// A number in black with a white rim: white at (x + 1, y), (x - 1, y),
// (x, y + 1), (x, y - 1), then black at (x, y).
void DrawRimmedNumber(UIWindow& window, int x, int y, const std::string& text) {
  for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
    window.TextOut(x + dx, y + dy, text, 0, 0, kCountFontHeight, 0xFFFFFF, false);
  window.TextOut(x, y, text, 0, 0, kCountFontHeight, 0x000000, false);
}

bool InGroup(int type, std::initializer_list<int> types) {
  for (const int t : types)
    if (t == type) return true;
  return false;
}

// The value as a number printed with the precision of spec (the flags,
// width and precision of one conversion; width is not applied, as for the
// other conversions) and the conversion letter.
std::string FormatFraction(std::string_view spec, char conversion, const std::string& value) {
  int precision = 6;
  if (const size_t dot = spec.find('.'); dot != std::string_view::npos) {
    precision = 0;
    for (size_t i = dot + 1; i < spec.size() && std::isdigit(static_cast<unsigned char>(spec[i])); ++i)
      precision = std::min(precision * 10 + (spec[i] - '0'), kMostFractionDigits);
  }
  const double number = std::strtod(value.c_str(), nullptr);
  char text[kFractionTextSize];
  int n = 0;
  switch (conversion) {
    case 'e':
      n = std::snprintf(text, sizeof text, "%.*e", precision, number);
      break;
    case 'E':
      n = std::snprintf(text, sizeof text, "%.*E", precision, number);
      break;
    case 'g':
      n = std::snprintf(text, sizeof text, "%.*g", precision, number);
      break;
    case 'G':
      n = std::snprintf(text, sizeof text, "%.*G", precision, number);
      break;
    default:
      n = std::snprintf(text, sizeof text, "%.*f", precision, number);
      break;
  }
  return n < 0 ? std::string() : std::string(text);
}

}  // namespace

std::string FormatTableText(const char* format, std::initializer_list<std::string> args) {
  std::string out;
  if (!format) return out;
  auto next = args.begin();
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    if (p[1] == '%') {
      out += '%';
      ++p;
      continue;
    }
    // Skip flags, width and precision up to the conversion letter.
    const char* q = p + 1;
    while (*q && (std::strchr("-+ #0.", *q) || std::isdigit(static_cast<unsigned char>(*q)))) ++q;
    while (*q == 'l' || *q == 'h') ++q;
    if (*q == 's' || *q == 'd' || *q == 'i' || *q == 'u') {
      if (next != args.end()) out += *next++;
      p = q;
    } else if (*q && std::strchr("fFeEgG", *q) && next != args.end()) {
      // A fraction is printed with the text's own precision; the number is
      // read from the value, and only a format built here reaches snprintf.
      // Without a value left the text stays as written ("10% fee").
      out += FormatFraction(std::string_view(p + 1, static_cast<size_t>(q - p - 1)), *q, *next++);
      p = q;
    } else {
      out += *p;  // not a conversion we know: kept as written
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// UIBasicItemCtrl

UIBasicItemCtrl::~UIBasicItemCtrl() = default;

void UIBasicItemCtrl::Create(int sourceKind) {
  m_sourceKind = static_cast<uint8_t>(sourceKind & 0xFF);
  Resize(36, 32);
  OnCreate(m_w, m_h);
  OnCreate2(m_w, m_h);
}

void UIBasicItemCtrl::SetItemById(int itemId, int identified) {
  UISlotItem copy;
  if (const UISlotHost& host = GetUISlotHost(); host.getInventoryItemById) host.getInventoryItemById(itemId, &copy);
  m_item = copy;
  if (m_item.inventoryIndex == 0) m_item.itemId = itemId;
  m_item.identified = identified != 0;
  Invalidate();
}

void UIBasicItemCtrl::SetItemByIndex(int inventoryIndex, int identified) {
  UISlotItem copy;
  if (const UISlotHost& host = GetUISlotHost(); host.getInventoryItemByIndex)
    host.getInventoryItemByIndex(inventoryIndex, &copy);
  m_item = copy;
  m_item.identified = identified != 0;
  Invalidate();
}

bool UIBasicItemCtrl::AcceptsType(int type) const {
  if (m_acceptType == -1 || type == m_acceptType) return true;
  if (m_acceptType == kItemGroupUsable) return InGroup(type, {0, 1, 2, 18});
  if (m_acceptType == kItemGroupEquipment) return InGroup(type, {4, 5, 8, 9, 11, 12, 13, 14, 15});
  if (m_acceptType == kItemGroupOther) return InGroup(type, {3, 6, 7, 10, 16, 17, 19});
  return false;
}

void UIBasicItemCtrl::OnDrop(int x, int y, const DragState* drag) {
  if (drag && !drag->isSkill && drag->sourceKind == m_sourceKind) {
    // The copy comes first: an item that fails the tests below is still held
    // and shows at the next repaint.
    UISlotItem copy;
    if (const UISlotHost& host = GetUISlotHost(); host.getInventoryItemByIndex)
      host.getInventoryItemByIndex(drag->indexOrSkillId, &copy);
    m_item = copy;
    const bool locationOk = m_acceptLocation == -1 || (m_acceptLocation & m_item.location) != 0;
    if (AcceptsType(m_item.type) && locationOk && m_item.inventoryIndex != 0) RepaintRoot(*this);
  }
  CancelDrag();
}

void UIBasicItemCtrl::DrawBackground(int x, int y) {
  const bool gone = m_item.itemId > 0 && m_item.inventoryIndex == 0;
  DrawUiBitmapAt(*this, x, y, UiName(gone ? "ExMacro\\no_item.bmp" : "basic_interface\\itemwin_mid.bmp"), false);
}

void UIBasicItemCtrl::OnDraw() {
  ClearDC(kColorKey);
  DrawBackground(0, 0);
  const UISlotHost& host = GetUISlotHost();
  if (m_item.itemId > 0 && host.getItemImageName)
    DrawUiBitmapAt(*this, kIconX, 0, host.getItemImageName(m_item.itemId, m_item.identified), true);
  if (m_item.inventoryIndex != 0) {
    const int x = m_item.count < 1000 ? kIconX + 14 : kIconX;
    DrawRimmedNumber(*this, x, 15, std::to_string(m_item.count));
  }
}

void UIBasicItemCtrl::OnMouseHover(int x, int y) {
  const UISlotHost& host = GetUISlotHost();
  std::string text;
  if (m_item.itemId > 0) {
    const std::string name = host.getItemName ? host.getItemName(m_item) : std::string();
    if (m_item.inventoryIndex == 0) {
      text = name;
    } else if (m_item.optionCount > 0) {
      text = FormatTableText(GetMsgStr(kMsgItemOptionTip),
                             {name, std::to_string(m_item.optionCount), std::to_string(m_item.count)});
    } else {
      text = FormatTableText(GetMsgStr(kMsgItemCountTip), {name, std::to_string(m_item.count)});
    }
  } else {
    text = m_caption;
  }
  ShowToolTipAt(*this, 0, 0, text);
}

void UIBasicItemCtrl::OnLBtnDblClk(int x, int y) {
  m_item = UISlotItem{};
  RepaintRoot(*this);
}

void UIBasicItemCtrl::OnRBtnDown(int x, int y) {
  if (m_item.itemId <= 0) return;
  if (const UISlotHost& host = GetUISlotHost(); host.showItemInfo) host.showItemInfo(m_item);
}

// ---------------------------------------------------------------------------
// UIBasicSkillCtrl

UIBasicSkillCtrl::~UIBasicSkillCtrl() = default;

void UIBasicSkillCtrl::Create() {
  Resize(24, 24);
  OnCreate(m_w, m_h);
  OnCreate2(m_w, m_h);
}

void UIBasicSkillCtrl::OnDrop(int x, int y, const DragState* drag) {
  if (drag && drag->isSkill) {
    UISlotSkill skill;
    const UISlotHost& host = GetUISlotHost();
    if (host.getSkillInfo && host.getSkillInfo(drag->indexOrSkillId, &skill) && skill.learned) {
      m_skillId = drag->indexOrSkillId;
      m_level = drag->skillLevel;
      RepaintRoot(*this);
    }
  }
  CancelDrag();
}

void UIBasicSkillCtrl::OnDraw() {
  ClearDC(kColorKey);
  UISlotSkill skill;
  const UISlotHost& host = GetUISlotHost();
  if (m_skillId < 0 || !host.getSkillInfo || !host.getSkillInfo(m_skillId, &skill) || !skill.known) {
    DrawUiBitmapAt(*this, 0, 0, UiName("basic_interface\\no_skill.bmp"), false);
    return;
  }
  const int level = m_level > 0 ? m_level : skill.level;
  DrawUiBitmapAt(*this, 0, 0, std::string(kUiFolder) + "item\\" + skill.iconName + ".bmp", true);
  if (level == 0) return;
  const std::string text = std::to_string(level);
  const int w = m_w - GetTextWidth(text, 0, 0, kCountFontHeight, false);
  for (const auto& [px, py] : {std::pair{w, 15}, std::pair{w - 2, 15}, std::pair{w - 1, 16}, std::pair{w - 1, 14}})
    TextOut(px, py, text, 0, 0, kCountFontHeight, 0xFFFFFF, false);
  TextOut(w - 1, 15, text, 0, 0, kCountFontHeight, 0x000000, false);
}

void UIBasicSkillCtrl::OnMouseHover(int x, int y) {
  if (m_skillId < 0) return;
  UISlotSkill skill;
  const UISlotHost& host = GetUISlotHost();
  if (!host.getSkillInfo || !host.getSkillInfo(m_skillId, &skill)) return;
  // These two skills use a share of the SP rather than an amount.
  const bool percent = m_skillId == 2039 || m_skillId == 2464;
  char text[512];
  std::snprintf(text, sizeof text, percent ? "%s Use Lv %d (Sp : %d%%)" : "%s Use Lv %d (Sp : %d)", skill.name.c_str(),
                skill.level, skill.levelUseSp);
  ShowToolTipAt(*this, 0, 0, text);
}

void UIBasicSkillCtrl::OnLBtnDblClk(int x, int y) {
  m_skillId = -1;
  RepaintRoot(*this);
}

void UIBasicSkillCtrl::OnRBtnDown(int x, int y) {
  if (m_skillId < 0) return;
  UIWindow* window = WindowMgr().MakeWindow(kWndSkillDesc);
  if (!window) return;
  window->SendMsg(nullptr, kMsgShowSkill, m_skillId, 0, 0, 0);
  int sx = 0, sy = 0;
  LocalToScreen(&sx, &sy);
  window->Move(sx + x + 24, sy + y);
}
