#include "ui/controls/slot_ctrl.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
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
// Table texts and scripts' texts come from outside: a width or precision
// beyond this is cut to it, so that "%999999999d" cannot ask for a gigabyte
// of padding. No text the game shows needs a wider field.
constexpr int kMostWidth = 256;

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

// One conversion of a table text: the flags, width and precision between
// its '%' and its letter.
struct TableConversion {
  bool left = false;       // '-'
  bool plus = false;       // '+'
  bool space = false;      // ' '
  bool alternate = false;  // '#'
  bool zero = false;       // '0'
  int width = 0;
  int precision = -1;  // none given
  char letter = 0;     // where the reading stopped when it is no letter
};

// Reads the conversion that starts after a '%'; *end gets the position of its
// letter. Widths and precisions stop growing at kMostWidth.
TableConversion ReadConversion(const char* p, const char** end) {
  TableConversion c;
  for (;; ++p) {
    if (*p == '-') {
      c.left = true;
    } else if (*p == '+') {
      c.plus = true;
    } else if (*p == ' ') {
      c.space = true;
    } else if (*p == '#') {
      c.alternate = true;
    } else if (*p == '0') {
      c.zero = true;
    } else {
      break;
    }
  }
  const auto number = [&p] {
    int n = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) n = std::min(n * 10 + (*p - '0'), kMostWidth);
    return n;
  };
  c.width = number();
  if (*p == '.') {
    ++p;
    c.precision = number();
  }
  while (*p == 'l' || *p == 'h') ++p;
  c.letter = *p;
  *end = p;
  return c;
}

// The sign and the body padded to the width as printf pads: spaces after
// them with '-', zeros between them with zeroFill, else spaces before them.
std::string Pad(const TableConversion& c, std::string_view sign, std::string_view body, bool zeroFill) {
  const size_t length = sign.size() + body.size();
  const size_t fill = static_cast<size_t>(c.width) > length ? static_cast<size_t>(c.width) - length : 0;
  std::string out;
  out.reserve(length + fill);
  if (!c.left && !zeroFill) out.append(fill, ' ');
  out += sign;
  if (!c.left && zeroFill) out.append(fill, '0');
  out += body;
  if (c.left) out.append(fill, ' ');
  return out;
}

// A whole number as "%d", "%i" or "%u" print it; a negative number keeps its
// sign under "%u" (the argument is the value's text, not a machine word).
std::string FormatInteger(const TableConversion& c, int64_t value) {
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = c.precision == 0 && magnitude == 0 ? std::string() : std::to_string(magnitude);
  if (static_cast<size_t>(std::max(c.precision, 0)) > digits.size())
    digits.insert(0, static_cast<size_t>(c.precision) - digits.size(), '0');
  const char* sign = negative ? "-" : c.letter == 'u' ? "" : c.plus ? "+" : c.space ? " " : "";
  return Pad(c, sign, digits, c.zero && c.precision < 0);
}

// One argument of a "%s", "%d", "%i" or "%u": a whole number printed as a
// number, any other text as text ("%s" cut to its precision).
std::string FormatArgument(const TableConversion& c, const std::string& value) {
  if (c.letter != 's') {
    int64_t number = 0;
    const char* const end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    if (error == std::errc() && stop == end && !value.empty()) return FormatInteger(c, number);
  }
  std::string_view text(value);
  if (c.letter == 's' && c.precision >= 0) text = text.substr(0, static_cast<size_t>(c.precision));
  return Pad(c, "", text, false);
}

// The value read as a number and printed as the fraction conversion does,
// with at most kMostFractionDigits digits after the point; only formats
// written here reach snprintf.
std::string FormatFraction(const TableConversion& c, const std::string& value) {
  const int precision = c.precision < 0 ? 6 : std::min(c.precision, kMostFractionDigits);
  const double number = std::strtod(value.c_str(), nullptr);
  if (c.letter == '\0' || !std::strchr("eEfFgG", c.letter)) return std::string();
  // The format is built here from the letter and the '#' flag alone; width,
  // sign and padding are added below.
  const std::string format = std::string(c.alternate ? "%#.*" : "%.*") + c.letter;
  char text[kFractionTextSize];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int n = std::snprintf(text, sizeof text, format.c_str(), precision, number);
#pragma GCC diagnostic pop
  if (n < 0) return std::string();
  std::string_view body(text, std::min(static_cast<size_t>(n), sizeof text - 1));
  std::string_view sign = c.plus ? "+" : c.space ? " " : "";
  if (!body.empty() && body.front() == '-') {
    sign = "-";
    body.remove_prefix(1);
  }
  // Infinity and not-a-number are padded with spaces, as printf pads them.
  return Pad(c, sign, body, c.zero && std::isfinite(number));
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
    const char* letter = nullptr;
    const TableConversion c = ReadConversion(p + 1, &letter);
    switch (c.letter) {
      case 's':
      case 'd':
      case 'i':
      case 'u':
        // Without an argument left the conversion becomes nothing.
        if (next != args.end()) out += FormatArgument(c, *next++);
        p = letter;
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
        // Without a value left the text stays as written ("10% fee").
        if (next == args.end()) {
          out += *p;
          break;
        }
        out += FormatFraction(c, *next++);
        p = letter;
        break;
      default:
        out += *p;  // not a conversion we know (%n, %x, %*d ...): kept as written
        break;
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
