#include "windows/styling/show_info_wnd.h"

#include <string>

#include "platform/byte_writer.h"
#include "session/character_numbers.h"
#include "session/item_table.h"
#include "session/session_inventory.h"
#include "session/session_lookups.h"
#include "session/session_status.h"
#include "ui/controls/check_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "windows/status/frame_helpers.h"
#include "windows/styling/display_character.h"
#include "windows/styling/styling_goods.h"
#include "windows/styling/styling_shop_wnd.h"
#include "windows/windows_host.h"

namespace {

constexpr int kMsgNoFunds = 2780;      // not even with the bank
constexpr int kMsgFundsInBank = 2820;  // enough only with the bank
constexpr int kMsgNoPayItem = 2814;
constexpr int kMsgAlternativeItem = 2815;
constexpr int kMsgNothingChanged = 2835;
constexpr uint32_t kAffordableColour = 0x5A5A84;
constexpr uint32_t kUnaffordableColour = 0xBFBFBF;

std::string ShopPath(const char* name) { return UiPath(std::string("styleshop\\") + name); }
std::string Checkable() { return ShopPath("check_able.bmp"); }
std::string NotChecked() { return ShopPath("Notcheck.bmp"); }

struct Layout {
  int id, boxTop, fontHeight;
  bool flags;  // hint, icons and separators on
  int iconX, iconY, textX, textY;
  const char *rowBitmap, *checked, *unchecked;
  int boxX;
};
constexpr Layout kLayouts[] = {
    {UIShowInfoWnd::kLayoutHair, 6, 12, true, 35, 1, 62, 8, "checkbox_off.bmp", "check_able.bmp", "Notcheck.bmp", 2},
    {UIShowInfoWnd::kLayoutFavourite, 1, 11, false, 0, 0, 24, 0, "checkbox_mini_off.bmp", "checkbox_mini_on.bmp",
     "checkbox_mini_non.bmp", 7},
    {UIShowInfoWnd::kLayoutAccessory, 1, 11, false, 0, 0, 24, 0, "checkbox_mini_off.bmp", "checkbox_mini_on.bmp",
     "checkbox_mini_non.bmp", 7},
};

std::string ItemImage(int id) {
  std::string path;
  SessionLookups().GetItemImageNameById(std::to_string(id).c_str(), path, 1);
  return path;
}

const char* ItemName(int id) {
  const char* name = GetItemTableEntry(id).m_identifiedName;
  return name ? name : "";
}

bool HoldsItem(int id) { return SessionInventory().GetInventoryItemById(id, false).GetIdNumber() == id; }

}  // namespace

UIShowInfoWnd::UIShowInfoWnd() = default;
UIShowInfoWnd::~UIShowInfoWnd() = default;

void UIShowInfoWnd::OnCreate(int width, int height) {
  for (int i = 0; i < kRows; ++i) {
    auto* box = new UICheckBox();
    box->Create(17, 13);
    box->SetBitmaps(Checkable().c_str(), NotChecked().c_str(), nullptr);
    box->SetCheckNoNotify(0);
    box->Move(static_cast<int>(width * 0.1), i * (height / kRows) + m_boxTop);
    box->m_id = kCheckBoxId;
    AddChild(box);
    m_boxes[static_cast<size_t>(i)] = box;
  }
  Reset();
}

void UIShowInfoWnd::Reset() {
  for (UICheckBox* box : m_boxes) {
    if (!box) continue;
    box->SetCheckNoNotify(0);
    box->m_checkedName = Checkable();
    box->m_uncheckedName = NotChecked();
  }
  m_listed.fill(false);
  m_changes.clear();
}

void UIShowInfoWnd::SetLayout(int layout) {
  for (const Layout& l : kLayouts) {
    if (l.id != layout) continue;
    m_boxTop = l.boxTop;
    m_fontHeight = l.fontHeight;
    if (l.flags) m_showHint = m_showIcons = m_separators = true;
    if (l.flags) {
      m_iconX = l.iconX;
      m_iconY = l.iconY;
    }
    m_textX = l.textX;
    m_textY = l.textY;
    m_rowBitmap = ShopPath(l.rowBitmap);
    for (size_t i = m_changes.size(); i < m_boxes.size(); ++i) {
      UICheckBox* box = m_boxes[i];
      box->SetBitmapsAutoSize(ShopPath(l.checked).c_str(), ShopPath(l.unchecked).c_str());
      box->Resize(box->m_w, box->m_h);
      box->Move(l.boxX, static_cast<int>(i) * RowHeight() + m_boxTop);
    }
  }
}

intptr_t UIShowInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick && a == kCheckBoxId) {
    Invalidate();
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a, b, c, d);
}

void UIShowInfoWnd::ClearChanges() {
  for (size_t i = 0; i < m_changes.size() && i < m_boxes.size(); ++i) {
    m_boxes[i]->SetToolTip("");
    m_boxes[i]->SetCheckNoNotify(0);
  }
  m_changes.clear();
  m_listed.fill(false);
}

void UIShowInfoWnd::ValidateChangeList(bool* colourable) {
  if (!m_preview) return;
  if (styling::IsDoramCharacter()) *colourable = styling::GetIsColoring(m_preview->look.goods[1]);
  const StyleLook& look = m_preview->look;
  const styling::CurrentLook now = styling::GetCurrentLook();
  const auto undone = [](int shown, int current) { return shown == current || shown == 0; };
  const bool clear = !*colourable || (m_listed[0] && look.hairColour == now.hairColour) ||
                     (m_listed[1] && look.hairStyle == now.hairStyle) ||
                     (m_listed[2] && look.clothesColour == now.clothesColour) ||
                     (m_listed[3] && undone(look.top, now.top)) || (m_listed[4] && undone(look.mid, now.mid)) ||
                     (m_listed[5] && undone(look.lower, now.lower));
  if (clear) ClearChanges();
}

void UIShowInfoWnd::CollectChanges() {
  if (!m_preview) return;
  bool colourable = true;
  ValidateChangeList(&colourable);
  const StyleLook& look = m_preview->look;
  const styling::CurrentLook now = styling::GetCurrentLook();
  const int topGoods = styling::GetGoods("TopAccessory", look.goods[3]);
  const int midGoods = styling::GetGoods("MidAccessory", look.goods[4]);
  const int lowerGoods = styling::GetGoods("BottomAccessory", look.goods[5]);
  const bool changed[kRows] = {
      look.hairColour != now.hairColour && colourable && look.goods[0] != 0,
      look.hairStyle != now.hairStyle,
      look.clothesColour != now.clothesColour,
      look.top != now.top && look.top != 0 && topGoods != 0,
      look.mid != now.mid && look.mid != 0 && midGoods != 0,
      look.lower != now.lower && look.lower != 0 && lowerGoods != 0,
  };
  for (int kind = 1; kind <= kRows; ++kind) {
    const size_t k = static_cast<size_t>(kind - 1);
    if (m_listed[k] || !changed[k]) continue;
    m_boxes[m_changes.size()]->SetCheckNoNotify(1);
    m_changes.push_back(kind);
    m_listed[k] = true;
  }
}

void UIShowInfoWnd::GetPayment(int kind, int* zizu, int* item, int* alternative) const {
  *zizu = *item = *alternative = 0;
  const char* table = styling::PriceTableName(kind);
  if (!table || !m_preview) return;
  styling::GetPayment(table, m_preview->look.goods[static_cast<size_t>(kind - 1)], zizu, item, alternative);
}

bool UIShowInfoWnd::CheckZizu(int64_t price, int row) {
  const int64_t onHand = SessionStatus().m_charStatus.zizu;
  UICheckBox* box = m_boxes[static_cast<size_t>(row)];
  if (onHand >= price) {
    box->SetToolTip("");
    return true;
  }
  const int64_t withBank = onHand + SessionStatus().Numbers().bankedZizu;
  box->SetToolTip(GetMsgStr(withBank < price ? kMsgNoFunds : kMsgFundsInBank));
  return false;
}

bool UIShowInfoWnd::CheckAffordable(int row, int64_t zizu, int item, int alternative) {
  if (zizu != 0) return CheckZizu(zizu, row);
  if (item != 0) return HoldsItem(item);
  if (alternative != 0) {
    if (!HoldsItem(alternative)) return false;
    UICheckBox* box = m_boxes[static_cast<size_t>(row)];
    box->m_checkedName = ShopPath("check_disable.bmp");
    box->m_uncheckedName = NotChecked();
    return true;
  }
  return false;
}

void UIShowInfoWnd::DrawPaymentIcon(int kind, int zizu, int item, bool affordable, int row) {
  if (!m_showIcons) return;
  const bool headgear = kind >= styling::kPartTop && kind <= styling::kPartLower;
  std::string icon;
  if (headgear && (zizu != 0 || item != 0)) {
    icon = ItemImage(
        styling::GetGoods(styling::PriceTableName(kind), m_preview->look.goods[static_cast<size_t>(kind - 1)]));
  } else if (zizu != 0) {
    icon = ShopPath("icon_zizu.bmp");
  } else if (item != 0) {
    icon = ItemImage(item);
  } else {
    return;
  }
  const int y = m_iconY + row * RowHeight();
  if (affordable) {
    DrawUiBitmap(*this, m_iconX, y, icon, false);
  } else {
    DrawUiBitmapTinted(*this, 0, m_iconX, y, icon, true);
  }
}

void UIShowInfoWnd::DrawStruckText(int row, const char* text, uint32_t colour, bool struck) {
  const int y = m_textY + row * RowHeight();
  if (struck) FillRect(m_textX - 2, y + 5, GetTextWidth(text, 0, 0, m_fontHeight, false) + 2, 1, colour);
  TextOut(m_textX, y, text, 0, 0, m_fontHeight, colour, false);
}

void UIShowInfoWnd::OnDraw() {
  ClearDC(0xFFFF00FF);
  if (!m_preview) return;
  if (m_separators) {
    for (UICheckBox* box : m_boxes)
      DrawUiBitmap(*this, box->m_x, box->m_y + box->m_w, ShopPath("line_dotted_1px_light.bmp"), false);
  }
  CollectChanges();
  m_allAffordable = true;
  int64_t running = 0;
  for (size_t r = 0; r < m_changes.size(); ++r) {
    const int row = static_cast<int>(r);
    const int kind = m_changes[r];
    UICheckBox* box = m_boxes[r];
    if (!m_rowBitmap.empty()) DrawUiBitmap(*this, box->m_x, box->m_y, m_rowBitmap, false);
    uint32_t colour = kUnaffordableColour;
    int zizu = 0, item = 0, alternative = 0;
    GetPayment(kind, &zizu, &item, &alternative);
    const bool affordable = CheckAffordable(row, zizu != 0 ? zizu + running : 0, item, 0);
    if (affordable) {
      colour = kAffordableColour;
      if (box->GetCheck()) running += zizu;
      box->SetCheckNoNotify(1);
    } else {
      m_allAffordable = false;
      box->SetCheckNoNotify(0);
    }
    if (zizu != 0) {
      DrawPaymentIcon(kind, zizu, item, affordable, row);
      DrawStruckText(row, (std::to_string(zizu) + "\tZizu").c_str(), colour, !affordable);
    } else if (item != 0) {
      DrawPaymentIcon(kind, zizu, item, affordable, row);
      if (affordable) {
        DrawStruckText(row, ItemName(item), colour, false);
      } else {
        box->SetToolTip(GetMsgStr(kMsgNoPayItem));
        if (alternative != 0) {
          if (CheckAffordable(row, 0, 0, alternative)) {
            DrawPaymentIcon(kind, zizu, item, true, row);
            box->SetToolTip(GetMsgStr(kMsgAlternativeItem));
            DrawStruckText(row, ItemName(alternative), colour, false);
          } else {
            DrawStruckText(row, ItemName(item), colour, true);
          }
        }
      }
    }
  }
  for (size_t i = m_changes.size(); i < m_boxes.size(); ++i) m_boxes[i]->SetCheckNoNotify(0);
  if (m_changes.empty()) {
    m_allAffordable = false;
    if (m_showHint) {
      std::vector<std::string> lines;
      WrapText(GetMsgStr(kMsgNothingChanged), lines, m_w - 20);
      for (size_t i = 0; i < lines.size() && i < static_cast<size_t>(kRows); ++i)
        TextOut(20, m_textY + static_cast<int>(i) * RowHeight(), lines[i], 0, 0, 11, 0, false);
    }
  }
  if (UIStylingShopWnd* shop = UIStylingShopWnd::Find()) {
    if (shop->IsFavouritesPageShown()) {
      shop->UpdateBuyFromFavourite();
    } else {
      shop->SetBuyEnabled(m_allAffordable);
    }
    shop->Invalidate();
  }
}

std::vector<uint8_t> UIShowInfoWnd::BuildPurchase() const {
  std::array<uint16_t, kRows> fields{};
  bool any = false;
  for (size_t i = 0; i < m_changes.size() && i < m_boxes.size(); ++i) {
    const int kind = m_changes[i];
    if (kind < 1 || kind > kRows || !m_boxes[i]->GetCheck() || !m_preview) continue;
    fields[static_cast<size_t>(kind - 1)] = static_cast<uint16_t>(m_preview->look.goods[static_cast<size_t>(kind - 1)]);
    any = true;
  }
  if (!any) return {};
  plat::ByteWriter packet;
  packet.U16(kPacketStylingPurchase);
  for (const uint16_t field : fields) packet.U16(field);
  return packet.Data();
}

bool UIShowInfoWnd::SendPurchase() {
  const std::vector<uint8_t> packet = BuildPurchase();
  if (packet.empty()) return false;
  SendWindowPacket(packet);
  return true;
}
