#include "windows/items/shop_common.h"

#include <cstdint>
#include <span>

#include "app/globals.h"
#include "session/item_data.h"
#include "session/session_lookups.h"
#include "session/session_status.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/msg_str.h"
#include "ui/tagged_records.h"
#include "windows/items/item_base_wnd.h"
#include "windows/items/item_window_util.h"
#include "windows/status/frame_helpers.h"
#include "windows/status/item_name_pieces.h"

namespace {

constexpr int kMsgCashWord = 1307;
constexpr int kMsgAmountWord = 588;
constexpr int kMsgSellOptionsTwoPrices = 2758;
constexpr int kMsgSellOptions = 2759;
constexpr int kMsgBuyOptionsTwoPrices = 2760;
constexpr int kMsgBuyOptions = 2761;
constexpr const char* kPortalWord = "\xBA\xA7\xC4\xDA\xC0\xCE";  // 벨코인 (CP949)
constexpr int kNameWidth = 100;
constexpr int kFontHeight = 12;

bool IsPortal() { return g_serviceType == 0 && SessionStatus().m_portalAccount == 1; }

bool TwoPrices(const CItemData& item) { return item.m_basePrice != item.m_price; }

}  // namespace

bool IsSingleGood(int type) { return type >= 4 && type <= 15 && type != 6 && type != 7 && type != 10; }

std::string ShopUnitLetter(bool cash) {
  if (!cash) return "Z";
  if (g_serviceType == 6) return "K";
  if (g_serviceType != 0) return "P";
  return IsPortal() ? "B" : "C";
}

std::string ShopUnitWord(bool cash) {
  if (!cash) return "Zizu";
  if (g_serviceType == 6) return "Koin";
  if (g_serviceType != 0) return "Point";
  return IsPortal() ? kPortalWord : GetMsgStr(kMsgCashWord);
}

std::string ShopPriceText(const CItemData& item, const std::string& unit) {
  if (!TwoPrices(item)) return " " + MoneyText(item.m_price) + " " + unit;
  return " " + std::to_string(item.m_basePrice) + " -> " + MoneyText(item.m_price) + " " + unit;
}

std::string StackTooltipText(const CItemData& item, int optionMsgId) {
  const std::string name = item.GetItemName();
  if (item.m_identified && item.m_optionCount > 0)
    return FormatTableText(GetMsgStr(optionMsgId),
                           {name, std::to_string(item.m_optionCount), std::to_string(item.m_count)});
  return name + " " + std::to_string(item.m_count) + " " + GetMsgStr(kMsgAmountWord);
}

std::string ShopTooltip(const CItemData& item, bool withAmount, const std::string& unit, bool optionForms) {
  const std::string name = item.GetItemName();
  const std::string amount = std::to_string(item.m_count);
  const std::string price = std::to_string(item.m_basePrice);
  const std::string second = MoneyText(item.m_price);
  const std::string options = std::to_string(item.m_optionCount);
  const bool hasOptions = optionForms && item.m_identified && item.m_optionCount > 0;
  const std::string word = GetMsgStr(kMsgAmountWord);
  if (withAmount) {
    if (TwoPrices(item)) {
      if (hasOptions)
        return FormatTableText(GetMsgStr(kMsgSellOptionsTwoPrices), {name, options, amount, word, price, second, unit});
      return name + " " + amount + " " + word + " " + price + " -> " + second + " " + unit;
    }
    if (hasOptions) return FormatTableText(GetMsgStr(kMsgSellOptions), {name, options, amount, word, second, unit});
    return name + " " + amount + " " + word + " " + second + " " + unit;
  }
  if (TwoPrices(item)) {
    if (hasOptions) return FormatTableText(GetMsgStr(kMsgBuyOptionsTwoPrices), {name, options, price, second, unit});
    return name + " " + price + " -> " + second + " " + unit;
  }
  if (hasOptions) return FormatTableText(GetMsgStr(kMsgBuyOptions), {name, options, second, unit});
  return name + " " + second + " " + unit;
}

void DrawShopList(UIItemBaseWnd& wnd, const ShopListLook& look) {
  constexpr int kCell = UIItemBaseWnd::kCell;
  DrawTitleBar(wnd, false, "", wnd.m_w);
  if (wnd.m_h == 17) return;
  wnd.DrawSideBorders(look.span);
  wnd.DrawLeftoverStrips(look.span);
  DrawButtonBar(wnd, 2, wnd.m_w, 1);
  for (int r = 0; r < look.slotRows; ++r) DrawItemSlotBg(wnd, UIItemBaseWnd::kGridX, UIItemBaseWnd::kGridY + kCell * r);
  const uint32_t body = GetColorChip(2, 2);
  wnd.FillRect(look.nameColumnX, UIItemBaseWnd::kGridY, look.nameColumnWidth, look.nameColumnHeight, body);
  const uint32_t highlight = GetColorChip(6, 2);
  const int columns = std::max(wnd.m_columns, 1);
  wnd.ForEachShown([&](int position, int cell, const CItemData& item) {
    const int x0 = UIItemBaseWnd::kGridX + kCell * (cell % columns);
    const int y0 = UIItemBaseWnd::kGridY + kCell * (cell / columns);
    if (position == look.selected) wnd.FillRect(x0 + 32, y0 + 2, 191, 28, highlight);
    DrawItemIconWithCount(wnd, x0 + 4, y0 + 4, item);
    if (look.nameLines) {
      DrawItemNameLines(wnd, x0 + 36, y0 + 12, item, ItemNameColour(item), false);
    } else {
      DrawItemName(wnd, x0 + 36, y0 + 12, kNameWidth, item, kFontHeight);
    }
    if (look.prices)
      wnd.TextOutRightAligned(wnd.m_w - 18, y0 + 12, ShopPriceText(item, look.unit), 0, 0, kFontHeight, 0x000000,
                              false);
    return true;
  });
}

void ShowShopTooltip(UIItemBaseWnd& wnd, int x, int y, const std::string& text, const CItemData& item) {
  constexpr int kCell = UIItemBaseWnd::kCell;
  const int ax = UIItemBaseWnd::kGridX + kCell * ((x - UIItemBaseWnd::kGridX) / kCell);
  const int ay = 1 + kCell * ((y - UIItemBaseWnd::kGridY) / kCell);
  ShowItemBalloon(wnd, ax, ay, text, CSessionLookups::GetItemNameColor(item));
}

UIStaticText* AddShopTotal(UIWindow& wnd, int height) {
  auto* total = new UIStaticText();
  total->Create(160, 15);
  total->Move(12, height - 21);
  wnd.AddChild(total);
  return total;
}

UIStaticText* AddShopTitle(UIWindow& wnd, int width, const char* text) {
  auto* title = new UIStaticText();
  title->Create(width, 15);
  title->Move(16, 2);
  title->m_shadow = 1;
  title->SetText(text, 0);
  wnd.AddChild(title);
  return title;
}

void AppendEmptySnapshot(std::vector<char>* out, uint16_t begin, uint16_t end) {
  if (!out) return;
  std::vector<uint8_t> records;
  MakeWindowStateRecord(&records, begin, nullptr, 0);
  MakeWindowStateRecord(&records, end, nullptr, 0);
  out->insert(out->end(), records.begin(), records.end());
}

bool SnapshotStartsWith(const uint8_t* bytes, size_t length, uint16_t begin) {
  bool first = true, begun = false;
  ForEachTaggedRecord(std::span<const uint8_t>(bytes, bytes ? length : 0), [&](uint16_t tag, std::span<const uint8_t>) {
    if (first) begun = tag == begin;
    first = false;
  });
  return begun;
}
