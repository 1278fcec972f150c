#include "windows/styling/styling_pages.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/mode.h"
#include "session/item_data.h"
#include "session/item_table.h"
#include "session/session_lookups.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_bitmap.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_mgr.h"
#include "windows/status/frame_helpers.h"
#include "windows/styling/display_character.h"
#include "windows/styling/show_info_wnd.h"
#include "windows/styling/styling_goods.h"
#include "windows/styling/styling_shop_wnd.h"
#include "windows/windows_host.h"

namespace {

constexpr int kMsgHairTakesNoColour = 2834;
constexpr int kMsgGoodsInfo = kMsgBitmapButton2Right;  // 101: a goods icon was right-clicked
const char* const kGearTables[3] = {"TopAccessory", "MidAccessory", "BottomAccessory"};

std::string ShopPath(const std::string& name) { return UiPath("styleshop\\" + name); }

bool IsKnownItem(int id) { return id > 0 && g_itemTable.count(id) != 0; }

}  // namespace

UIStylingshopTabParentWnd::~UIStylingshopTabParentWnd() = default;

// --- UIStylingShopButton

UIStylingShopButton::~UIStylingShopButton() = default;

void UIStylingShopButton::OnMouseMove(int x, int y) {
  if (m_disabled || !HoldsCapture() || !IsInside(x, y) || m_state == 2) return;
  m_state = 2;
  Invalidate();
}

void UIStylingShopButton::OnLBtnUp(int x, int y) {
  if (m_disabled || !HoldsCapture()) return;
  if (IsInside(x, y)) {
    m_state = 2;
    if (m_parent) {
      if (WindowMgr().GetWindowFlag(3, m_parent->m_id) != 0)
        m_parent->SendMsg(this, kMsgButtonClick, m_id, m_dataValue, 0, 0);
    } else if (CMode* mode = GetCurrentUIMode()) {
      mode->SendMsg(kModeMsgButtonClick, m_id, m_dataValue, 0, 0);
    }
  }
  Invalidate();
  ReleaseCaptureWnd();
}

// --- UI2ndCostumeWnd

UI2ndCostumeWnd::~UI2ndCostumeWnd() = default;
void UI2ndCostumeWnd::OnDraw() { ClearDC(0xF1F1FFF2); }

// --- UIBasicStylingWnd

UIBasicStylingWnd::~UIBasicStylingWnd() = default;

void UIBasicStylingWnd::OnCreate(int width, int height) {
  m_preview = new UIDisplayCharacter();
  m_preview->Create(static_cast<int>(width * 0.33), static_cast<int>(height * 0.6));
  m_preview->Move(0, 0);
  AddChild(m_preview);
  const int n = styling::GetSizeInTable("HeadPalette");
  for (int i = 1; i <= n; ++i) {
    char stem[32];
    std::snprintf(stem, sizeof stem, "color%02d", i);
    auto* button = new UIStylingShopButton();
    button->SetBitmapName(ShopPath(std::string(stem) + "_off.bmp").c_str(), 0);
    button->SetBitmapName(ShopPath(std::string(stem) + "_off_over.bmp").c_str(), 1);
    button->SetBitmapName(ShopPath(std::string(stem) + "_on.bmp").c_str(), 2);
    const int w = button->m_bitmapWidth, h = button->m_bitmapHeight;
    button->Create(w, h);
    button->Move((w + 4) * ((i - 1) % 4) + 40, (h + 4) * ((i - 1) / 4) + 134);
    button->m_id = kColourButtonId;
    button->m_dataValue = i;
    AddChild(button);
    m_colourButtons.push_back(button);
  }
  m_priceList = new UIShowInfoWnd();
  m_priceList->Create(194, 182);
  m_priceList->SetLayout(UIShowInfoWnd::kLayoutHair);
  m_priceList->Move(142, 13);
  m_priceList->SetPreview(m_preview);
  AddChild(m_priceList);
}

void UIBasicStylingWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  DrawUiBitmap(*this, 119, 0, ShopPath("line_dotted_2px.bmp"), false);
  DrawUiBitmap(*this, 4, 129, ShopPath("bg_styling_color.bmp"), false);
}

void UIBasicStylingWnd::PickHairColour(UIWindow* sender) {
  const int n = styling::GetSizeInTable("HeadPalette");
  for (int i = 1; i <= n && static_cast<size_t>(i) <= m_colourButtons.size(); ++i) {
    UIStylingShopButton* button = m_colourButtons[static_cast<size_t>(i - 1)];
    if (button != sender) {
      button->SetState(0);
      continue;
    }
    bool colourable = true;
    if (styling::IsDoramCharacter()) colourable = styling::GetIsColoring(m_preview->look.goods[1]);
    if (colourable) {
      m_preview->look.hairColour = i;
      m_preview->look.goods[0] = i;
      m_preview->Invalidate();
    } else {
      ShowWindowsMessageBox(GetMsgStr(kMsgHairTakesNoColour), kMessageBoxCaption, false, 280, 120);
    }
  }
  Invalidate();
  if (m_priceList) m_priceList->Invalidate();
}

intptr_t UIBasicStylingWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgButtonClick) return UIWindow::SendMsg(sender, message, a, b, c, d);
  if (a == kColourButtonId) PickHairColour(sender);
  Invalidate();
  return 0;
}

// --- UIAccBitmapButton

UIAccBitmapButton::~UIAccBitmapButton() = default;

void UIAccBitmapButton::OnRBtnUp(int x, int y) {
  if (m_parent) m_parent->SendMsg(this, kMsgGoodsInfo, m_id, m_dataValue, 0, 0);
}

// --- UIAccessoryShowCase

UIAccessoryShowCase::~UIAccessoryShowCase() = default;

void UIAccessoryShowCase::OnCreate(int width, int height) { Build(); }

void UIAccessoryShowCase::OnDraw() { ClearDC(0xFFFFFFFF); }

void UIAccessoryShowCase::Build() {
  int count = 0, skipped = 0;
  for (int kind = 0; kind < 3; ++kind)
    AddGoodsButtons(&count, &skipped, kGearTables[kind], styling::GetSizeInTable(kGearTables[kind]), kind);
}

void UIAccessoryShowCase::AddGoodsButtons(int* count, int* skipped, const char* table, int size, int kind) {
  const int first = *count;
  const bool doram = styling::IsDoramCharacter();
  for (int p = 1; p <= size; ++p) {
    const int goods = styling::GetGoods(table, p);
    // Goods a Doram character cannot wear, and ids no item table knows, are
    // not offered.
    if ((doram && !styling::GetIsDoram(table, p)) || !IsKnownItem(goods)) {
      ++*skipped;
      continue;
    }
    auto* button = new UIAccBitmapButton();
    std::string image;
    SessionLookups().GetItemImageNameById(std::to_string(goods).c_str(), image, 1);
    for (int state = 0; state < 3; ++state) button->SetBitmapName(image.c_str(), state);
    const int bw = button->m_bitmapWidth, bh = button->m_bitmapHeight;
    // At least one column, whatever the icon size.
    const int columns = std::max(1, m_w / (bw + 7) - 1);
    // Cells follow the buttons made, so skipped goods leave no holes and no
    // two icons share a cell.
    const int cell = *count;
    auto* shadow = new UIStaticBitmap();
    shadow->SetBitmap(ShopPath("shadow_item_off.bmp").c_str());
    shadow->Create(shadow->m_w, shadow->m_h);
    shadow->Move(static_cast<int>((cell % columns) * (bw + 7) + m_w * 0.03),
                 static_cast<int>((cell / columns) * (bh + 7) + m_h * 0.03 + 10));
    AddScrollChild(shadow);
    m_shadows.push_back(shadow);

    button->Create(bw, bh);
    button->Move(static_cast<int>((cell % columns) * (bw + 7) + m_w * 0.03 + 2.5),
                 static_cast<int>((cell / columns) * (bh + 7) + m_h * 0.03));
    button->m_id = UIAccBitmapButton::kGoodsButtonId;
    button->m_dataValue = first + p;
    const char* name = GetItemTableEntry(goods).m_identifiedName;
    button->SetToolTip(name ? name : "");
    button->m_goodsPosition = p;
    button->m_tableKind = kind;
    button->m_shadowIndex = static_cast<int>(m_shadows.size()) - 1;
    AddScrollChild(button);
    m_goodsButtons.push_back(button);
    ++*count;
  }
}

void UIAccessoryShowCase::FindGoodsIndex(const char* table, int value, int* position) {
  const int n = styling::GetSizeInTable(table);
  for (int p = 1; p <= n; ++p) {
    if (styling::GetGoods(table, p) == value) {
      *position = p;
      return;
    }
  }
}

int UIAccessoryShowCase::SelectGoodsOf(const UIAccBitmapButton& button) {
  const int kind = std::clamp(button.m_tableKind, 0, 2);
  const char* table = kGearTables[kind];
  const int goods = styling::GetGoods(table, button.m_goodsPosition);
  FindGoodsIndex(table, goods, &m_selected[static_cast<size_t>(kind)]);
  return goods;
}

void UIAccessoryShowCase::ToggleAccessory(int goods, int kind) {
  UIStylingShopWnd* shop = UIStylingShopWnd::Find();
  UIAccessoryCusWnd* page = shop ? shop->FindAccessoryPage() : dynamic_cast<UIAccessoryCusWnd*>(m_parent);
  if (!page || !page->m_preview || kind < 0 || kind > 2) return;
  const int view = GetItemTableEntry(goods).m_viewId;
  StyleLook& look = page->m_preview->look;
  int* const gear[3] = {&look.top, &look.mid, &look.lower};
  int& position = look.goods[static_cast<size_t>(styling::kPartTop - 1 + kind)];
  // A second click on the worn headgear takes it off; the position stays the
  // selected one, which the price list ignores while the headgear is 0.
  *gear[kind] = *gear[kind] == view ? 0 : view;
  position = m_selected[static_cast<size_t>(kind)];
  page->InvalidateAll();
}

void UIAccessoryShowCase::ShowGoodsInfo(const UIAccBitmapButton& button) {
  const int goods = SelectGoodsOf(button);
  CItemData item;
  item.SetItemId(goods);
  const char* name = GetItemTableEntry(goods).m_identifiedName;
  item.SetName(name ? name : "");
  item.m_identified = 1;
  UIEditCtrl::ShowItemLink(reinterpret_cast<intptr_t>(&item), 0);
}

intptr_t UIAccessoryShowCase::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  auto* button = dynamic_cast<UIAccBitmapButton*>(sender);
  if (message == kMsgButtonClick && a == UIAccBitmapButton::kGoodsButtonId && button) {
    for (size_t j = 0; j < m_shadows.size(); ++j) {
      const bool on = static_cast<int>(j) == button->m_shadowIndex;
      m_shadows[j]->SetBitmap(ShopPath(on ? "shadow_item_on.bmp" : "shadow_item_off.bmp").c_str());
      m_shadows[j]->Invalidate();
    }
    const int goods = SelectGoodsOf(*button);
    const size_t kind = static_cast<size_t>(std::clamp(button->m_tableKind, 0, 2));
    if (styling::IsDoramCharacter() && !styling::GetIsDoram(kGearTables[kind], m_selected[kind])) {
      m_selected[kind] = 0;
      return 0;
    }
    ToggleAccessory(goods, static_cast<int>(kind));
    return 0;
  }
  if (message == kMsgGoodsInfo && button) {
    ShowGoodsInfo(*button);
    return 0;
  }
  if (UIStylingShopWnd* shop = UIStylingShopWnd::Find()) shop->InvalidateAll();
  return UIScrollWnd::SendMsg(sender, message, a, b, c, d);
}

// --- UIAccessoryCusWnd

UIAccessoryCusWnd::~UIAccessoryCusWnd() = default;

void UIAccessoryCusWnd::OnCreate(int width, int height) {
  m_preview = new UIDisplayCharacter();
  m_preview->Create(static_cast<int>(width * 0.33), static_cast<int>(height * 0.6));
  m_preview->Move(0, 0);
  AddChild(m_preview);
  m_priceList = new UIShowInfoWnd();
  m_priceList->Create(static_cast<int>(width * 0.35), static_cast<int>(height * 0.4));
  m_priceList->SetLayout(UIShowInfoWnd::kLayoutAccessory);
  m_priceList->Move(0, static_cast<int>(height * 0.6));
  m_priceList->SetPreview(m_preview);
  AddChild(m_priceList);
  m_showCase = new UIAccessoryShowCase();
  m_showCase->Create(static_cast<int>(width * 0.6), height);
  m_showCase->Move(static_cast<int>(width * 0.38), 5);
  AddChild(m_showCase);
}

void UIAccessoryCusWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  DrawUiBitmap(*this, 119, 0, ShopPath("line_dotted_2px.bmp"), false);
}

intptr_t UIAccessoryCusWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgButtonClick) return UIWindow::SendMsg(sender, message, a, b, c, d);
  Invalidate();
  return 0;
}
