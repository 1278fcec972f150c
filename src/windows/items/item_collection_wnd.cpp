#include "windows/items/item_collection_wnd.h"

#include <algorithm>
#include <memory>

#include "app/chat_colour.h"
#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/mode.h"
#include "platform/clock.h"
#include "session/item_table.h"
#include "session/session_equipment.h"
#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "session/session_scripts.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/resizer.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/sprite_button.h"
#include "ui/controls/text_viewer.h"
#include "ui/language.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/item_move_info.h"
#include "windows/items/item_flags.h"
#include "windows/items/item_window_util.h"
#include "windows/status/frame_helpers.h"
#include "windows/status/item_name_pieces.h"
#include "windows/system/book_wnd.h"

namespace {

constexpr int kTextWidth = 26;
constexpr int kExpiryWidth = 32;
constexpr int kNarrowWidth = 24;  // service type 6
constexpr int kSectionLine = 15;
constexpr int kSectionFrame = 14;
constexpr int kGrowPerLine = 18;
constexpr int kStripMinimum = 175;
constexpr int kPreviewMinimum = 172;
constexpr int kSlotPitch = 25;
constexpr int kHiddenY = -94;
constexpr uint32_t kBookFrameMs = 100;
constexpr int kBookButtonSide = 24;
constexpr int kMsgReadPagesTip = 1294;  // the tooltips of the two book buttons
constexpr int kMsgReadAloudTip = 1295;
constexpr const char* kNoBookText = "\xC3\xA5\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9";  // "there is no book"
// Equipment places of the head gear: these items may be tried on.
constexpr int kHeadGearLocations[] = {1,    4,    256,  257,  512,  513,  768,  769,
                                      1024, 2048, 3072, 4096, 5120, 6144, 7168, 8192};

bool SameItem(const CItemData& a, const CItemData& b) {
  return a.m_itemId == b.m_itemId && a.m_refine == b.m_refine &&
         std::equal(std::begin(a.m_cards), std::end(a.m_cards), std::begin(b.m_cards));
}

int SectionHeight(size_t lines) { return static_cast<int>(lines) * kSectionLine + kSectionFrame; }

int TextWidthFor(bool rules, int width) { return rules && g_serviceType == 6 ? kNarrowWidth : width; }

// The number of card slots drawn for the item.
int SlotPositions(const CItemData& item) {
  if (item.IsEquip() && !item.IsForged() && !item.IsIdIn9000To10999()) return 4;
  return std::clamp(item.GetSlotCount(), 0, 4);
}

}  // namespace

UIItemCollectionWnd::UIItemCollectionWnd(int windowId) { m_windowId = windowId; }

UIItemCollectionWnd::~UIItemCollectionWnd() {
  // Windows are also destroyed while the window manager tears down, when it
  // is no longer reachable.
  if (UIWindowMgr* mgr = UIWindowMgr::GetInstance()) {
    if (m_windowId == kWndItemInfo) mgr->DeleteWindow(kWndItemCompare);
    mgr->DeleteWindow(kWndItemMoveTooltip);
  }
}

std::string UIItemCollectionWnd::LookPath(const char* plain, const char* comparison) const {
  return IsComparisonLook() ? BasicInterfacePath(comparison) : UiPath(plain);
}

void UIItemCollectionWnd::OnCreate(int width, int height) {
  m_textArea = new UITextViewer();
  m_textArea->Create(91, 31, width - 98, height - 40, 0);
  m_textArea->SetBackColor(0xFF000000u | GetColorChip(2, 2));
  AddChild(m_textArea);
  m_close = MakeCloseButton(*this, "ESC", width);
  m_cardView = MakeBitmapButton(*this, kCardViewId, 6, 6, UiPath("btn_view.bmp"), UiPath("btn_view_a.bmp"),
                                UiPath("btn_view_b.bmp"));
  const std::string book = std::string("book\\") + "\xC3\xA5\xC0\xD0\xB1\xE2";  // the book-reading sprite
  for (int k = 0; k < 2; ++k) {
    m_book[k] = new UISpriteButton();
    m_book[k]->SetSprName((book + ".spr").c_str());
    m_book[k]->SetActName((book + ".act").c_str());
    // Sized to the sprite's first frame; without the sprite the old square
    // stays, so the place can still be clicked.
    const int w = m_book[k]->GetFrameWidth(0, 0), h = m_book[k]->GetFrameHeight(0, 0);
    m_book[k]->Create(w > 0 ? w : kBookButtonSide, h > 0 ? h : kBookButtonSide);
    m_book[k]->Move(-100, -100);
    m_book[k]->m_id = k == 0 ? kBookPagesId : kBookAloudId;
    m_book[k]->SetToolTip(GetMsgStr(k == 0 ? kMsgReadPagesTip : kMsgReadAloudTip));
    AddChild(m_book[k]);
  }
  m_grip = new UIResizer();
  m_grip->SetResizeType(kGripCorner);
  m_grip->SetBitmap(LookPath("btn_resize.bmp", "btn_comparison_resize.bmp").c_str());
  m_grip->SetColors(0xFFFF00FF, 0xFFFF00FF);
  m_grip->Create(16, 16);
  m_grip->Move(width - 17, height - 17);
  AddChild(m_grip);
  m_bookAnimTime = 0;
  m_moveInfo = new UIItemMoveInfo();
  const std::string caption = GetMsgStr(2796);
  m_moveInfo->SetText(caption.c_str(), 0, 0, 12, false, false);
  m_moveInfo->Resize(GetStringWidth(caption, 0) + 1, m_moveInfo->m_h > 0 ? m_moveInfo->m_h : 14);
  m_moveInfo->m_id = kMoveInfoId;
  m_moveInfo->Move(-1000, -1000);
  AddChild(m_moveInfo);
}

bool UIItemCollectionWnd::HasMoveEntry() const {
  return GetItemMoveInfo(ParseItemId(m_item.m_itemId.c_str())).m_itemId != 0;
}

int UIItemCollectionWnd::MoveInfoHeight() const { return m_moveInfo ? m_moveInfo->m_h : 0; }

void UIItemCollectionWnd::SetHeight(int h) {
  h = std::min(std::max(h, (m_cardStrip ? kStripMinimum : kHeight) + m_sectionsHeight), kMaxHeight);
  if (h == m_h) return;
  const bool entry = HasMoveEntry();
  Resize(m_w, entry ? h + MoveInfoHeight() + 3 : h);
  if (entry && m_moveInfo) m_moveInfo->m_itemId = ParseItemId(m_item.m_itemId.c_str());
  const int textBottom = h - m_sectionsHeight - (m_cardStrip ? 69 : 40);
  if (m_textArea) m_textArea->Resize(m_w - 98, std::max(textBottom, 0));
  if (m_grip) m_grip->Move(m_w - 17, m_h - m_sectionsHeight - (m_cardStrip ? 46 : 17));
  if (m_moveInfo && m_textArea) {
    if (entry)
      m_moveInfo->Move(m_textArea->m_x, m_textArea->m_y + m_textArea->m_h - (m_cardStrip ? 29 : 0));
    else
      m_moveInfo->Move(-1000, -1000);
    m_textArea->SendMsg(this, kMsgScrollV, 0);
  }
  Invalidate();
}

void UIItemCollectionWnd::WrapOptionText(const std::string& text, int maxWidth, std::list<std::string>* out) const {
  if (!out) return;
  if (GetStringWidth(text, 0) <= maxWidth) {
    out->push_back(text);
    return;
  }
  size_t start = 0, i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      out->push_back(text.substr(start, i - start));
      start = ++i;
      continue;
    }
    const bool wide =
        static_cast<uint8_t>(text[i]) >= 0x80 && i + 1 < text.size() && static_cast<uint8_t>(text[i + 1]) >= 0x80;
    const size_t step = wide ? 2 : 1;
    if (i > start && GetStringWidth(std::string_view(text).substr(start, i + step - start), 0) > maxWidth) {
      out->push_back(text.substr(start, i - start));
      start = i;
    }
    i += step;
  }
  if (start < text.size()) out->push_back(text.substr(start));
}

CItemData UIItemCollectionWnd::CardItem(int cardId) {
  CItemData card;
  card.m_type = 6;
  card.m_identified = 1;
  card.m_refine = 0;
  card.SetItemId(cardId);
  return card;
}

void UIItemCollectionWnd::PlaceCardView(int keep) {
  if (!m_cardView) return;
  if (keep)
    m_cardView->Move(6, -100);
  else
    m_cardView->Move(6, IsCardItem(ParseItemId(m_item.m_itemId.c_str())) ? 6 : kHiddenY);
}

void UIItemCollectionWnd::PlaceBookButtons(bool animate) {
  const int id = ParseItemId(m_item.m_itemId.c_str());
  if (SessionInventory().GetInventoryItemById(id, false).m_count <= 0) return;
  const bool book = IsBookItem(id);
  for (int k = 0; k < 2; ++k)
    if (m_book[k]) m_book[k]->Move(6 + k * m_book[k]->m_w, book ? 6 : kHiddenY);
  if (!animate) return;
  if (m_book[1]) m_book[1]->m_animate = book ? 1 : 0;
  m_bookAnimTime = book ? plat::GetTickMs() : 0;
}

void UIItemCollectionWnd::FillTextArea(bool withRules) {
  if (!m_textArea) return;
  m_textArea->ResetContent();
  CLanguage* language = withRules ? editctrl::Input() : nullptr;
  const std::string marker = language ? language->GetCharsetMarker(0) : std::string();
  const auto add = [this, &marker](const std::string& line, int width) {
    const std::string text = marker.empty() ? line : marker + line;
    m_textArea->SendMsg(this, kMsgAppendText, reinterpret_cast<intptr_t>(text.c_str()), width);
  };
  if (withRules && m_item.m_listValue != 0) {
    const std::string date = plat::FormatLocalTime(GetMsgStr(1260), static_cast<uint32_t>(m_item.m_listValue), 128);
    add(FormatTableText(GetMsgStr(1255), {date.c_str()}),
        marker.empty() ? TextWidthFor(true, kExpiryWidth) : kExpiryWidth);
  }
  for (const char* line : m_item.GetDescription())
    add(line ? line : "", withRules && marker.empty() ? TextWidthFor(true, kTextWidth) : kTextWidth);
  if (withRules && CSessionIds::IsPetEggItem(ParseItemId(m_item.m_itemId.c_str()))) {
    static constexpr int kEggWords[] = {672, 673, 669, 674, 675};
    const int state = m_item.m_cards[2];
    const int word = state >= 1 && state <= 5 ? kEggWords[state - 1] : 2866;
    add(FormatTableText(GetMsgStr(2865), {GetMsgStr(word)}),
        marker.empty() ? TextWidthFor(true, kTextWidth) : kTextWidth);
  }
}

void UIItemCollectionWnd::ShowItem(const CItemData& item, int keep, int noCompare) {
  if (SameItem(item, m_item) && !m_item.m_itemId.empty() && keep == 0) {
    WindowMgr().DeleteWindow(m_windowId);
    return;
  }
  m_item = item;
  m_optionCount = item.m_optionCount;
  m_sections.clear();
  m_sectionsHeight = 0;
  if (m_item.m_identified) {
    for (int i = 0; i < std::clamp(m_optionCount, 0, kItemOptionSlots); ++i) {
      const CItemOption& option = m_item.m_options[i];
      if (option.m_id == 0) continue;
      const char* name = nullptr;
      CLuaBridge* lua = SessionScripts().m_luaBridge;
      if (!lua ||
          !CallLuaFunction(lua, "GetVarOptionName", "d>s", static_cast<int>(static_cast<int16_t>(option.m_id)),
                           &name) ||
          !name)
        continue;
      // The script's text names where the value and parameter go; it is
      // filled here, never handed to printf.
      const std::string text =
          FormatTableText(name, {std::to_string(static_cast<int16_t>(option.m_value)), std::to_string(option.m_param)});
      WrapOptionText(text, kOptionWrapWidth, &m_sections[i]);
    }
    for (const auto& [index, lines] : m_sections) m_sectionsHeight += SectionHeight(lines.size());
  }
  m_cardStrip = m_item.m_identified && !m_item.IsIdIn9000To10999() && m_item.IsEquip() && !m_item.IsForged();
  if (m_cardStrip && m_h != 144) {
    SetHeight(m_sectionsHeight + 149);
    ClampPos();
  } else if (!m_cardStrip && m_h != kHeight) {
    SetHeight(m_sectionsHeight + kHeight);
    ClampPos();
  }
  // An entry made by another table's row (slots, parameters) may have no
  // resource name: such an item has no picture.
  const char* resource = m_item.GetResourceName();
  m_picturePath = resource && *resource ? UiPath(std::string("collection\\") + resource + ".bmp") : std::string();
  PlaceCardView(keep);
  PlaceBookButtons(true);
  FillTextArea(true);
  Invalidate();
  UIWindowMgr& mgr = WindowMgr();
  mgr.PutOnTop(this);
  if (keep) {
    if (UIWindow* param = mgr.GetWindow(kWndItemParam))
      param->SendMsg(this, kMsgItemParamShow, reinterpret_cast<intptr_t>(m_item.m_itemId.c_str()), m_item.m_identified);
  }
  if (m_windowId == kWndItemInfo) {
    const CItemData* worn = SessionEquipment().FindEquipSlotRecord(&m_item);
    const bool show = g_itemCompare && worn && worn->m_index != 0 && noCompare == 0;
    if (show) {
      const CItemData wornCopy = *worn;
      if (UIWindow* compare = mgr.MakeWindow(kWndItemCompare))
        compare->SendMsg(this, kMsgShowItem, reinterpret_cast<intptr_t>(&wornCopy), 1, 0, 0);
    } else {
      mgr.DeleteWindow(kWndItemCompare);
    }
  }
  // Growth by the text area's lines.
  const int lines = m_textArea ? m_textArea->GetItemCount() : 0;
  const bool entry = HasMoveEntry();
  const int o = MoveInfoHeight() + 3;
  if (lines > 4) {
    SetHeight(entry && m_h != kHeight ? m_h + (lines - 4) * kGrowPerLine - o : m_h + (lines - 4) * kGrowPerLine);
  } else if (entry) {
    if (m_h == kHeight) {
      Resize(m_w, kHeight + o);
      if (m_moveInfo) m_moveInfo->m_itemId = ParseItemId(m_item.m_itemId.c_str());
      if (m_grip) m_grip->Move(m_grip->m_x, m_grip->m_y + o);
    } else {
      SetHeight(m_h + (lines - 4) * kGrowPerLine);
    }
  }
  // The head gear may be tried on in the equipment preview.
  if (m_preview) {
    RemoveChild(m_preview, true);
    m_preview = nullptr;
  }
  const bool headGear = std::find(std::begin(kHeadGearLocations), std::end(kHeadGearLocations), m_item.m_location) !=
                        std::end(kHeadGearLocations);
  if (headGear && m_item.m_identified) {
    bool effectHat = false;
    CLuaBridge* lua = SessionScripts().m_luaBridge;
    if (lua) CallLuaFunction(lua, "IsEffectHatItem", "d>b", ParseItemId(m_item.m_itemId.c_str()), &effectHat);
    if (!effectHat) {
      m_preview = new UIBasicButton();
      m_preview->Create(77, 20);
      m_preview->SetText(77, GetMsgStr(2922));
      m_preview->Move(9, 117);
      m_preview->m_id = kPreviewId;
      AddChild(m_preview);
      if (m_h < kPreviewMinimum) SetHeight(kPreviewMinimum);
    }
  }
  Invalidate();
}

// A comparison window stands flush left of its partner, through the frame
// move (its own Move does nothing): kept on the screen like any frame window,
// so a partner at the screen's left edge does not push it out of sight.
void UIItemCollectionWnd::PlaceLeftOf(UIWindow* companion, const UIWindow& partner) {
  if (auto* frame = dynamic_cast<UIFrameWnd*>(companion))
    frame->UIFrameWnd::Move(partner.m_x - partner.m_w, partner.m_y);
}

int UIItemCollectionWnd::CompanionId() const {
  return m_windowId == kWndItemInfo ? kWndItemCompare : m_windowId == kWndCardInfo ? kWndCardCompare : -1;
}

void UIItemCollectionWnd::PlaceCompanion() {
  const int companion = CompanionId();
  if (companion < 0) return;
  PlaceLeftOf(WindowMgr().GetWindow(companion), *this);
}

void UIItemCollectionWnd::Move(int x, int y) {
  UIFrameWnd::Move(x, y);
  PlaceCompanion();
}

void UIItemCollectionWnd::StoreInfo() {
  if (m_rect) m_rect->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

void UIItemCollectionWnd::OnProcess() {
  if (m_bookAnimTime == 0) return;
  const uint32_t now = plat::GetTickMs();
  if (now - m_bookAnimTime <= kBookFrameMs) return;
  if (m_book[1]) m_book[1]->Invalidate();
  m_bookAnimTime = now;
}

void UIItemCollectionWnd::OnDraw() {
  // The move-information line sits under the text area on every draw, where
  // a window grown straight to fit it (no SetHeight) finds it too.
  if (m_moveInfo && m_textArea) {
    if (HasMoveEntry())
      m_moveInfo->Move(m_textArea->m_x, m_textArea->m_y + m_textArea->m_h);
    else
      m_moveInfo->Move(-1000, -1000);
  }
  int base = m_h - m_sectionsHeight - (m_cardStrip ? kStripHeight : 0);
  const std::string tiles = IsComparisonLook() ? BasicInterfacePath("sysbox_comparison_") : UiPath("sysbox_");
  DrawSysBoxBorder(*this, 0, 0, m_w, base, tiles);
  DrawUiBitmap(*this, 0, 0, LookPath("basic_interface\\collection_bg.bmp", "collection_Comparison_bg.bmp"), true);
  if (!m_picturePath.empty()) DrawUiBitmap(*this, 10, 11, m_picturePath, true);
  DrawItemNameLines(*this, 90, 10, m_item, m_item.m_identified ? 0x000000 : 0x808080, false);
  if (!m_cardStrip) return;
  for (const auto& [index, lines] : m_sections) {
    const int h = SectionHeight(lines.size());
    DrawSysBoxBorder(*this, 0, base, m_w, h, tiles);
    int j = 0;
    for (const std::string& line : lines) TextOut(12, base + 9 + kSectionLine * j++, line, 0, 0, 12, 0, false);
    base += h;
  }
  DrawSysBoxBorder(*this, 0, m_h - kStripHeight, m_w, kStripHeight, tiles);
  const int slots = m_item.GetSlotCount();
  for (int i = 0; i < SlotPositions(m_item); ++i) {
    const int x = 4 + kSlotPitch * i, y = m_h - 26;
    if (m_item.m_cards[i] != 0) {
      // A card in a slot shows the card's unidentified picture.
      CItemData card = CardItem(m_item.m_cards[i]);
      card.m_identified = 0;
      DrawItemIcon(*this, x, y, card);
    } else {
      DrawUiBitmap(*this, x, y,
                   i < slots ? LookPath("empty_card_slot.bmp", "comparison_empty_card_slot.bmp")
                             : LookPath("disable_card_slot.bmp", "comparison_disable_card_slot.bmp"),
                   true);
    }
  }
}

int UIItemCollectionWnd::HitCardSlot(int x, int y, int* anchorX, int* anchorY) const {
  if (!m_cardStrip || y < m_h - 26 || x <= 3) return -1;
  const int i = (x - 3) / kSlotPitch;
  if (i >= SlotPositions(m_item)) return -1;
  if (anchorX && anchorY) {
    *anchorX = i * kSlotPitch + 4;
    *anchorY = m_h - 50;
    LocalToScreen(anchorX, anchorY);
  }
  return m_item.m_cards[i] != 0 ? i : -1;
}

void UIItemCollectionWnd::OnMouseHover(int x, int y) {
  int ax = 0, ay = 0;
  const int slot = HitCardSlot(x, y, &ax, &ay);
  if (slot < 0) return;
  const CItemData card = CardItem(m_item.m_cards[slot]);
  const uint32_t colour = slot < m_item.GetSlotCount() ? 0xFFFFFFFFu : (0xFF000000u | m_item.GetNameColor());
  if (CMode* mode = GetCurrentUIMode()) mode->ShowBalloonText(card.GetItemName(), ax, ay, colour, 0);
}

void UIItemCollectionWnd::OnRBtnDown(int x, int y) {
  const int slot = HitCardSlot(x, y, nullptr, nullptr);
  UIWindowMgr& mgr = WindowMgr();
  if (slot < 0) return;
  const CItemData card = CardItem(m_item.m_cards[slot]);
  if (UIWindow* cardWnd = mgr.MakeWindow(kWndCardInfo))
    cardWnd->SendMsg(this, kMsgShowItem, reinterpret_cast<intptr_t>(&card), slot >= m_item.GetSlotCount() ? 1 : 0);
  if (m_windowId != kWndItemInfo) return;
  auto* compare = dynamic_cast<UIItemCollectionWnd*>(mgr.GetWindow(kWndItemCompare));
  if (!compare) return;
  const int other = compare->m_item.m_cards[slot];
  if (other == 0 || other == 254 || other == 255) return;
  const CItemData otherCard = CardItem(other);
  if (UIWindow* cardCompare = mgr.MakeWindow(kWndCardCompare))
    cardCompare->SendMsg(this, kMsgShowItem, reinterpret_cast<intptr_t>(&otherCard), 1);
}

void UIItemCollectionWnd::ShareFade() {
  const int companion = CompanionId();
  UIWindow* other = companion < 0 ? nullptr : WindowMgr().GetWindow(companion);
  if (!other) return;
  other->m_alphaTarget = m_alphaTarget;
  other->m_fadeStartTick = m_fadeStartTick;
}

// The companion fades with the dragged window.
void UIItemCollectionWnd::OnLBtnDown(int x, int y) {
  if (y <= 16 && x > 60) UIFrameWnd::OnLBtnDown(x, y);
  ShareFade();
}

void UIItemCollectionWnd::OnLBtnUp(int x, int y) {
  UIFrameWnd::OnLBtnUp(x, y);
  ShareFade();
}

intptr_t UIItemCollectionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  UIWindowMgr& mgr = WindowMgr();
  switch (message) {
    case kMsgButtonClick:
      switch (a) {
        case 178:
          mgr.DeleteWindow(m_windowId);
          break;
        case kCardViewId:
          if (UIWindow* picture = mgr.MakeWindow(kWndCardPicture))
            picture->SendMsg(this, kMsgShowCard, reinterpret_cast<intptr_t>(m_item.m_itemId.c_str()),
                             m_item.m_identified);
          break;
        case kPreviewId:
          if (UIWindow* preview = mgr.MakeWindow(kWndPreviewEquip))
            preview->SendMsg(this, kMsgTryOnItem, reinterpret_cast<intptr_t>(&m_item));
          break;
        case kBookPagesId:
        case kBookAloudId:
          if (!OpenBookReader(m_item.m_itemId, static_cast<int>(a), 0)) {
            mgr.SendMsg(kMgrMsgRaiseChat);
            mgr.SendMsg(kMgrMsgChatLine, reinterpret_cast<intptr_t>(kNoBookText), kChatRed);
          }
          break;
        default:
          break;
      }
      return 0;
    case kMsgResize:
      if (a == kGripCorner) SetHeight(static_cast<int>(c));
      return 0;
    case kMsgShowItem:
      if (a) ShowItem(*reinterpret_cast<const CItemData*>(a), static_cast<int>(b), static_cast<int>(d));
      return 0;
    case kMsgRebuildText:
      PlaceCardView(0);
      PlaceBookButtons(false);
      FillTextArea(false);
      Invalidate();
      mgr.PutOnTop(this);
      return 0;
    case kMsgLayoutRecord: {
      m_rect = reinterpret_cast<UILayoutRecord*>(a);
      if (!m_rect) return 0;
      const int sw = mgr.GetScreenWidth(), sh = mgr.GetScreenHeight();
      const WindowLayoutRecord& r = m_rect->rect;
      if (r.w == kWidth && r.h == kHeight && r.x >= 0 && r.y >= 0 && r.x <= sw - kWidth && r.y <= sh - kHeight) {
        Move(r.x, r.y);
      } else {
        const int top = m_windowId == kWndCardInfo ? 278 : 126;
        m_rect->rect = WindowLayoutRecord{280, top, kWidth, kHeight};
        Move((sw - 640) / 2 + 280, top * sw / 640);
      }
      return 0;
    }
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- The comparison view (234) --------------------------------------------------------

UIItemCollection_ComparisonWnd::UIItemCollection_ComparisonWnd() : UIItemCollectionWnd(kWndItemCompare) {}

void UIItemCollection_ComparisonWnd::OnCreate(int width, int height) {
  UIItemCollectionWnd::OnCreate(width, height);
  if (m_close) {
    m_close->SetShow(false);
    m_close->SetActive(false);
  }
  m_windowId = kWndItemCompare;
  if (m_textArea) m_textArea->SetBackColor(0xFF000000u | GetColorChip(30, 6));
}

// Moves only with window 12.
void UIItemCollection_ComparisonWnd::Move(int x, int y) {}

intptr_t UIItemCollection_ComparisonWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                                 intptr_t d) {
  if (message != kMsgLayoutRecord) return UIItemCollectionWnd::SendMsg(sender, message, a, b, c, d);
  if (UIWindow* info = WindowMgr().GetWindow(kWndItemInfo)) PlaceLeftOf(this, *info);
  return 0;
}

// --- The card window (82) and the card comparison (250) -------------------------------

UICombinedCardItemCollectionWnd::UICombinedCardItemCollectionWnd() : UIItemCollectionWnd(kWndCardInfo) {}
UICombinedCardItemCollectionWnd::~UICombinedCardItemCollectionWnd() {
  // Also destroyed while the window manager tears down (see the base).
  if (UIWindowMgr* mgr = UIWindowMgr::GetInstance()) mgr->DeleteWindow(kWndCardCompare);
}
void UICombinedCardItemCollectionWnd::OnCreate(int width, int height) {
  UIItemCollectionWnd::OnCreate(width, height);
  m_windowId = kWndCardInfo;
}

UICombinedCardItemCollection_ComparisonWnd::UICombinedCardItemCollection_ComparisonWnd()
    : UIItemCollectionWnd(kWndCardCompare) {}
void UICombinedCardItemCollection_ComparisonWnd::OnCreate(int width, int height) {
  UIItemCollectionWnd::OnCreate(width, height);
  if (m_close) {
    m_close->SetShow(false);
    m_close->SetActive(false);
  }
  m_windowId = kWndCardCompare;
  if (m_textArea) m_textArea->SetBackColor(0xFFF7DFC6);
}
intptr_t UICombinedCardItemCollection_ComparisonWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                                             intptr_t c, intptr_t d) {
  if (message != kMsgLayoutRecord) return UIItemCollectionWnd::SendMsg(sender, message, a, b, c, d);
  if (UIWindow* card = WindowMgr().GetWindow(kWndCardInfo)) PlaceLeftOf(this, *card);
  return 0;
}

// --- The card picture (47) ------------------------------------------------------------

UICardItemIllustWnd::UICardItemIllustWnd() { m_windowId = kWndCardPicture; }
UICardItemIllustWnd::~UICardItemIllustWnd() = default;

void UICardItemIllustWnd::OnCreate(int width, int height) {
  m_identified = false;
  m_shownId = GetMsgStr(527);
  MakeCloseButton(*this, "", width);
}

void UICardItemIllustWnd::OnDraw() {
  DrawTitleBar(*this, false, "", 0);
  if (!m_picturePath.empty()) DrawUiBitmap(*this, 0, 17, m_picturePath, false);
  CItemData card;
  card.m_itemId = m_shownId;
  card.m_identified = m_identified ? 1 : 0;
  card.m_refine = 0;
  DrawItemNameLines(*this, 10, 3, card, 0, false);
}

intptr_t UICardItemIllustWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  UIWindowMgr& mgr = WindowMgr();
  switch (message) {
    case kMsgShowCard: {
      m_identified = b != 0;
      const std::string id = a ? reinterpret_cast<const char*>(a) : "";
      const int number = ParseItemId(id.c_str());
      if (IsCardItem(number) && id != m_shownId) {
        m_shownId = id;
        const char* illustration = GetCardNameEntry(number).m_illustName;
        m_picturePath = UiPath(std::string("cardBmp\\") + (illustration ? illustration : "") + ".bmp");
        Invalidate();
        mgr.PutOnTop(this);
      } else {
        mgr.DeleteWindow(kWndCardPicture);
      }
      return 0;
    }
    case kMsgButtonClick:
      if (a == 178) mgr.DeleteWindow(kWndCardPicture);
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- Registration ---------------------------------------------------------------------

void RegisterItemInfoWindows(UIWindowMgr& mgr) {
  const auto place = [](int sw, int sh, int* x, int* y) {
    *x = 185 + (sw - 640) / 2;
    *y = 300 * sh / 480;
  };
  const auto cls = [&place](auto make) {
    UIWindowClass c;
    c.construct = make;
    c.width = UIItemCollectionWnd::kWidth;
    c.height = UIItemCollectionWnd::kHeight;
    c.place = place;
    return c;
  };
  UIWindowClass info = cls([] { return std::make_unique<UIItemCollectionWnd>(kWndItemInfo); });
  info.layout = mgr.AddLayoutRecord(std::make_unique<UILayoutRecord>(
      "ITEMCOLLECTIONWNDINFO", WindowLayoutRecord{280, 126, UIItemCollectionWnd::kWidth, UIItemCollectionWnd::kHeight},
      true));
  mgr.RegisterWindowClass(kWndItemInfo, std::move(info));
  // The two companions take no record: message 34 places them beside their partner.
  const auto besidePartner = [](UIWindowMgr&, UIWindow& window) {
    window.SendMsg(nullptr, kMsgLayoutRecord, 0, 0, 0, 0);
  };
  UIWindowClass compare = cls([] { return std::make_unique<UIItemCollection_ComparisonWnd>(); });
  compare.onOpen = besidePartner;
  mgr.RegisterWindowClass(kWndItemCompare, std::move(compare));
  UILayoutRecord* cardRect = mgr.AddLayoutRecord(std::make_unique<UILayoutRecord>(
      "CARDITEMCOLLECTIONWNDINFO",
      WindowLayoutRecord{280, 278, UIItemCollectionWnd::kWidth, UIItemCollectionWnd::kHeight}, true));
  UIWindowClass card = cls([] { return std::make_unique<UICombinedCardItemCollectionWnd>(); });
  card.layout = cardRect;
  mgr.RegisterWindowClass(kWndCardInfo, std::move(card));
  UIWindowClass cardCompare = cls([] { return std::make_unique<UICombinedCardItemCollection_ComparisonWnd>(); });
  cardCompare.onOpen = besidePartner;
  mgr.RegisterWindowClass(kWndCardCompare, std::move(cardCompare));
  UIWindowClass picture;
  picture.construct = [] { return std::make_unique<UICardItemIllustWnd>(); };
  picture.width = UICardItemIllustWnd::kWidth;
  picture.height = UICardItemIllustWnd::kHeight;
  picture.place = [](int sw, int sh, int* x, int* y) {
    *x = (sw - 640) / 2;
    *y = 0;
  };
  mgr.RegisterWindowClass(kWndCardPicture, std::move(picture));
}
