#include "windows/styling/my_style_wnd.h"

#include <algorithm>
#include <string>

#include "session/session_instance.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "windows/status/frame_helpers.h"
#include "windows/styling/display_character.h"
#include "windows/styling/favourites_file.h"
#include "windows/styling/show_info_wnd.h"
#include "windows/styling/styling_shop_wnd.h"
#include "windows/windows_host.h"

namespace {

constexpr int kMsgAskDelete = 2816;

std::string ShopPath(const std::string& name) { return UiPath("styleshop\\" + name); }

std::string CurrentName() {
  const char* name = SessionStatus().GetCharacterName();
  return name ? name : "";
}

styling::FavouriteRecord RecordOf(const StyleLook& look, const std::string& name) {
  styling::FavouriteRecord r;
  r.name = name;
  r.nameValid = true;
  r.slot = look.slot;
  r.hairColour = look.hairColour;
  r.hairStyle = look.hairStyle;
  r.clothesColour = look.clothesColour;
  r.top = look.top;
  r.mid = look.mid;
  r.lower = look.lower;
  r.goods = look.goods;
  r.garment = look.garment;
  return r;
}

}  // namespace

// --- UISlotOfMyStyleWnd

UISlotOfMyStyleWnd::~UISlotOfMyStyleWnd() = default;

void UISlotOfMyStyleWnd::OnCreate(int width, int height) {
  m_preview = new UIDisplayCharacter(true);
  m_preview->Create(width, static_cast<int>(height * 0.6));
  m_preview->Move(0, 5);
  m_preview->m_shadowX = 30;
  m_preview->m_shadowY = 76;
  AddChild(m_preview);
  m_priceList = new UIShowInfoWnd();
  m_priceList->Create(width, static_cast<int>(height * 0.4));
  m_priceList->SetLayout(UIShowInfoWnd::kLayoutFavourite);
  m_priceList->Move(0, static_cast<int>(height * 0.6 + 5));
  m_priceList->SetPreview(m_preview);
  AddChild(m_priceList);
}

intptr_t UISlotOfMyStyleWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  // The tab parent drops every message; the others get the plain window's handling.
  if (message != kMsgButtonClick) return UIWindow::SendMsg(sender, message, a, b, c, d);
  Invalidate();
  return 0;
}

std::string UISlotOfMyStyleWnd::FormatFavourite() const {
  return styling::FormatFavouriteRecord(RecordOf(m_preview->look, CurrentName()));
}

// --- UISlotForSelectWnd

UISlotForSelectWnd::~UISlotForSelectWnd() = default;

void UISlotForSelectWnd::OnLBtnDown(int x, int y) {
  if (m_parent) m_parent->SendMsg(nullptr, kMsgButtonClick, kId, x, y, 0);
}

void UISlotForSelectWnd::OnLBtnDblClk(int x, int y) {
  if (m_parent) m_parent->SendMsg(nullptr, kMsgFavouriteDoubleClick, 0, 0, 0, 0);
}

// --- UIMyStyleWnd

UIMyStyleWnd::~UIMyStyleWnd() {
  if (SessionLive()) SaveFavourites();
}

void UIMyStyleWnd::OnCreate(int width, int height) {
  LoadFavourites();
  auto* click = new UISlotForSelectWnd();
  click->Create(width, height);
  click->Move(0, 0);
  click->m_id = UISlotForSelectWnd::kId;
  AddChild(click);
  for (int i = 0; i < kSlots; ++i) {
    m_deleteButtons[static_cast<size_t>(i)] = MakeBitmapButton(
        *this, kDeleteId, static_cast<int>((width * 0.33 - 1) * i + 7), 4, ShopPath("btn_delete_out.bmp"),
        ShopPath("btn_delete_over.bmp"), ShopPath("btn_delete_press.bmp"));
  }
  for (int j = 0; j < kSlots; ++j) {
    const int x = j * (width / 3 - 1);
    m_leftButtons[static_cast<size_t>(j)] =
        MakeBitmapButton(*this, kTurnLeftId, x + 40, 111, ShopPath("btn_rotatearrow_l_out.bmp"),
                         ShopPath("btn_rotatearrow_l_over.bmp"), ShopPath("btn_rotatearrow_l_press.bmp"));
    m_rightButtons[static_cast<size_t>(j)] =
        MakeBitmapButton(*this, kTurnRightId, x + 61, 111, ShopPath("btn_rotatearrow_r_out.bmp"),
                         ShopPath("btn_rotatearrow_r_over.bmp"), ShopPath("btn_rotatearrow_r_press.bmp"));
  }
  for (int i = 0; i < kSlots; ++i) ShowSlotButtons(i, m_slots[static_cast<size_t>(i)] != nullptr);
}

void UIMyStyleWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  for (int i = 1; i <= 2; ++i)
    DrawUiBitmap(*this, static_cast<int>(m_w * 0.33 * i), 0, ShopPath("line_dotted_2px.bmp"), false);
}

void UIMyStyleWnd::ShowSlotButtons(int slot, bool on) {
  const size_t i = static_cast<size_t>(slot);
  for (UIBitmapButton* button : {m_deleteButtons[i], m_leftButtons[i], m_rightButtons[i]})
    if (button) button->SetActive(on);
}

int UIMyStyleWnd::SlotOfButton(const std::array<UIBitmapButton*, kSlots>& buttons, const UIWindow* sender) const {
  for (int i = 0; i < kSlots; ++i)
    if (sender && buttons[static_cast<size_t>(i)] == sender) return i;
  return -1;
}

UISlotOfMyStyleWnd* UIMyStyleWnd::MakeSlot(int slot, const UIDisplayCharacter& look, bool atFront) {
  auto* page = new UISlotOfMyStyleWnd();
  page->Create(static_cast<int>(m_w * 0.31), m_h);
  page->Move(static_cast<int>(m_w * 0.33 * slot + 4), 0);
  page->m_preview->CopyLook(look);
  if (atFront) {
    AddChildAtFront(page);
  } else {
    AddChild(page);
  }
  // A later record of the same slot takes it: the earlier page goes.
  if (m_slots[static_cast<size_t>(slot)]) RemoveChild(m_slots[static_cast<size_t>(slot)], true);
  m_slots[static_cast<size_t>(slot)] = page;
  return page;
}

void UIMyStyleWnd::RemoveSlot(int slot) {
  UISlotOfMyStyleWnd*& page = m_slots[static_cast<size_t>(slot)];
  if (!page) return;
  RemoveChild(page, true);
  page = nullptr;
  ShowSlotButtons(slot, false);
}

intptr_t UIMyStyleWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgFavouriteDoubleClick) {
    UISlotOfMyStyleWnd* slot = m_slots[static_cast<size_t>(m_selected)];
    UIStylingShopWnd* shop = UIStylingShopWnd::Find();
    if (slot && shop) {
      shop->ShowFavouriteLook(slot->m_preview);
      shop->Invalidate();
      Invalidate();
    }
    return 0;
  }
  // The tab parent drops every message; the others get the plain window's handling.
  if (message != kMsgButtonClick) return UIWindow::SendMsg(sender, message, a, b, c, d);
  switch (a) {
    case kDeleteId: {
      const int slot = SlotOfButton(m_deleteButtons, sender);
      if (slot < 0) break;
      if (ShowWindowsMessageBox(GetMsgStr(kMsgAskDelete), kMessageBoxCaption, true, 280, 120) == kMsgBoxCancel) break;
      RemoveSlot(slot);
      break;
    }
    case UISlotForSelectWnd::kId: {
      if (!m_show) break;
      const int column = m_w / 3;
      m_selected = column > 0 ? std::clamp(static_cast<int>(b) / column, 0, 2) : 0;
      for (int i = 0; i < kSlots; ++i) {
        UISlotOfMyStyleWnd* slot = m_slots[static_cast<size_t>(i)];
        if (!slot) continue;
        slot->m_preview->SetShadowSelected(i == m_selected);
        slot->InvalidateAll();
      }
      break;
    }
    case kTurnLeftId:
    case kTurnRightId: {
      int slot = SlotOfButton(m_leftButtons, sender);
      if (slot < 0) slot = SlotOfButton(m_rightButtons, sender);
      if (slot >= 0 && m_slots[static_cast<size_t>(slot)])
        m_slots[static_cast<size_t>(slot)]->m_preview->SendMsg(nullptr, kMsgButtonClick, a, 0, 0, 0);
      break;
    }
    default:
      break;
  }
  Invalidate();
  return 0;
}

bool UIMyStyleWnd::AddFavourite(UIDisplayCharacter* source) {
  if (!source) return false;
  for (int i = 0; i < kSlots; ++i) {
    if (m_slots[static_cast<size_t>(i)]) continue;
    source->look.slot = i;
    MakeSlot(i, *source, true);
    ShowSlotButtons(i, true);
    return true;
  }
  return false;
}

void UIMyStyleWnd::BuyFavourite() {
  UISlotOfMyStyleWnd* slot = m_slots[static_cast<size_t>(m_selected)];
  if (slot && slot->m_priceList->SendPurchase()) RemoveSlot(m_selected);
}

bool UIMyStyleWnd::HasLook(const UIDisplayCharacter* preview) const {
  if (!preview) return false;
  for (const UISlotOfMyStyleWnd* slot : m_slots)
    if (slot && slot->m_preview->SameFavourite(*preview)) return true;
  return false;
}

bool UIMyStyleWnd::IsFull() const {
  for (const UISlotOfMyStyleWnd* slot : m_slots)
    if (!slot) return false;
  return true;
}

void UIMyStyleWnd::LoadFavourites() {
  std::string text;
  if (!styling::ReadFavouritesFile(&text)) return;
  const std::string me = CurrentName();
  styling::ParseFavourites(text, [this, &me](const styling::FavouriteRecord& r) {
    if (!r.nameValid || r.name != me || r.slot < 0 || r.slot > 2) return false;
    UIDisplayCharacter look(true);
    look.look.slot = r.slot;
    look.SetLook(r.hairStyle, r.clothesColour, r.hairColour, r.top, r.mid, r.lower, r.garment);
    look.look.goods = r.goods;
    MakeSlot(r.slot, look, false);
    return true;
  });
}

void UIMyStyleWnd::SaveFavourites() {
  const std::string me = CurrentName();
  std::string out;
  std::string text;
  if (styling::ReadFavouritesFile(&text)) {
    styling::ParseFavourites(text, [&out, &me](const styling::FavouriteRecord& r) {
      if (!r.nameValid || r.name == me || r.slot < 0 || r.slot > 3) return false;
      out += styling::FormatFavouriteRecord(r);
      return true;
    });
  }
  for (const UISlotOfMyStyleWnd* slot : m_slots)
    if (slot) out += slot->FormatFavourite();
  styling::WriteFavouritesFile(out);
}
