#include "ui/controls/combo_box.h"

#include <algorithm>

#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kFontHeight = 12;
constexpr int kBarSize = 13;
constexpr int kNewComboRow = 16;  // window 26's rows
constexpr int kStoreComboX = 214;
constexpr int kStoreListWidth = 62;
constexpr int kStoreListHeight = 45;
constexpr const char* kNoSelect = "(NO SELECT)";

std::string Basic(const std::string& rest) { return std::string(kUiFolder) + "basic_interface\\" + rest; }

uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r & 0xFF) | static_cast<uint32_t>(g & 0xFF) << 8 | static_cast<uint32_t>(b & 0xFF) << 16;
}

UIBitmapView LoadBitmap(const std::string& name) {
  UIBitmapView bitmap;
  if (!GetUiBitmap(ResolveUiPath(name), &bitmap)) return UIBitmapView{};
  return bitmap;
}

void PutBitmap(UIWindow& window, int x, int y, const UIBitmapView& bitmap) {
  if (bitmap.pixels) window.DrawBitmap(x, y, &bitmap, false);
}

// A face button of the three bitmaps, sized to the largest.
UIBitmapButton* MakeFaceButton(const std::string& normal, const std::string& over, const std::string& pressed) {
  auto* button = new UIBitmapButton();
  button->SetBitmapName(normal.c_str(), 0);
  button->SetBitmapName(over.c_str(), 1);
  button->SetBitmapName(pressed.c_str(), 2);
  button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
  button->m_id = kComboButtonId;
  return button;
}

UIStaticText* MakeFaceText(int width, int height, const char* text) {
  auto* face = new UIStaticText();
  face->Create(width, height);
  face->SetText(text, 0);
  face->Move(2, 3);
  face->m_shadow = 1;
  return face;
}

}  // namespace

// --- UIComboList ------------------------------------------------------------

template <class ListBase>
UIComboList<ListBase>::UIComboList() = default;
template <class ListBase>
UIComboList<ListBase>::~UIComboList() = default;

template <class ListBase>
void UIComboList<ListBase>::Resize(int width, int height) {
  ListBase::Resize(width, height);
  this->m_topLine = 0;
  if (!this->m_vScroll) return;
  this->m_vScroll->SetPos(0);
  this->m_vScroll->Move(width - kBarSize, 0);
  if (this->m_vBarNeeded) this->m_vScroll->Invalidate();
}

template <class ListBase>
void UIComboList<ListBase>::UpdateScrollBars() {
  ListBase::UpdateScrollBars();
  if (this->m_vBarNeeded) {
    const int visible = this->GetVisibleRows();
    int top = this->m_topLine;
    if (this->m_curSel < top) top = this->m_curSel;
    if (this->m_curSel >= top + visible) top = this->m_curSel - visible + 1;
    top = std::min(top, this->GetItemCount() - visible);
    this->m_topLine = std::max(top, 0);
    if (this->m_vScroll) this->m_vScroll->SetPos(this->m_topLine);
  }
  if (this->m_scrollInvalidatesRoot) this->GetRootWindow()->Invalidate();
}

template <class ListBase>
void UIComboList<ListBase>::OnDraw() {
  const int w = this->m_w, h = this->m_h;
  this->ClearDC(GetColorChip(6, 6));
  this->FillRect(1, 1, w - 2, h - 2, GetColorChip(2, 2));
  const UIBitmapView lu = LoadBitmap(Basic("sysboxs_lu.bmp"));
  const UIBitmapView ld = LoadBitmap(Basic("sysboxs_ld.bmp"));
  const UIBitmapView ru = LoadBitmap(Basic("sysboxs_ru.bmp"));
  const UIBitmapView rd = LoadBitmap(Basic("sysboxs_rd.bmp"));
  PutBitmap(*this, 0, 0, lu);
  PutBitmap(*this, 0, h - ld.height, ld);
  PutBitmap(*this, w - ru.width, 0, ru);
  PutBitmap(*this, w - rd.width, h - rd.height, rd);
  const int line = this->m_lineHeight;
  const int end = this->GetDrawEnd();
  for (int i = std::max(this->m_topLine, 0); i < end; ++i) {
    const int row = i - this->m_topLine;
    if (i == this->m_curSel) this->FillRect(3, row * line + 1, w - 6, line - 2, GetColorChip(6, 2));
    this->TextOut(3 - this->m_hOffset, row * line + 2, this->ItemText(i), 0, 0, kFontHeight, ItemTextColour(i), false);
  }
  if (this->m_vBarNeeded) this->FillRect(w - 16, 0, 16, h, GetColorChip(2, 2));
  if (this->m_parent) this->m_parent->Invalidate();
}

template <class ListBase>
void UIComboList<ListBase>::OnMouseMove(int x, int y) {
  const int item = this->ItemFromPoint(x, y);
  if (item == this->m_curSel) return;
  this->m_curSel = item;
  this->Invalidate();
}

template <class ListBase>
void UIComboList<ListBase>::SendChoice(UIWindow* target) {
  target->SendMsg(nullptr, kMsgComboChoice, this->m_curSel, 0, 0, 0);
}

template <class ListBase>
void UIComboList<ListBase>::OnLBtnUp(int x, int y) {
  this->m_curSel = this->ItemFromPoint(x, y);
  UIWindowMgr& mgr = WindowMgr();
  UIWindow* notify = mgr.GetWindow(m_notifyWndId);
  if (notify) {
    SendChoice(notify);
  } else if (this->m_parent) {
    SendChoice(this->m_parent);
  }
  mgr.DeleteWindow(kWndComboDrop);
}

template <class ListBase>
intptr_t UIComboList<ListBase>::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  const int count = this->GetItemCount();
  switch (message) {
    case kMsgEnter: {
      UIWindowMgr& mgr = WindowMgr();
      if (UIWindow* notify = mgr.GetWindow(m_notifyWndId)) SendChoice(notify);
      if (mgr.GetWindow(kWndComboDrop)) mgr.DeleteWindow(kWndComboDrop);
      return 0;
    }
    case kMsgUp:
      if (count == 0) return 0;
      this->m_curSel = std::max(this->m_curSel - 1, 0);
      if (this->m_curSel < this->m_topLine) this->m_topLine = this->m_curSel;
      UpdateScrollBars();
      this->Invalidate();
      return 0;
    case kMsgDown: {
      if (count == 0) return 0;
      this->m_curSel = std::min(this->m_curSel + 1, count - 1);
      const int visible = this->GetVisibleRows();
      if (this->m_curSel >= this->m_topLine + visible) this->m_topLine = this->m_curSel - visible + 1;
      UpdateScrollBars();
      this->Invalidate();
      return 0;
    }
    case kMsgComboAdd:
      AddFromMessage(a, b, c);
      this->Invalidate();
      return 0;
    case kMsgListSelect: {
      // Lowered first, then raised: an empty list selects 0.
      int64_t selection = std::min<int64_t>(a, static_cast<int64_t>(count) - 1);
      this->m_curSel = static_cast<int>(std::max<int64_t>(selection, 0));
      UpdateScrollBars();
      this->Invalidate();
      return 0;
    }
    case kMsgComboNotifyWnd:
      m_notifyWndId = static_cast<int>(a);
      return 0;
    default:
      return ListBase::SendMsg(sender, message, a, b, c, d);
  }
}

template class UIComboList<UIListBox>;
template class UIComboList<UIListBoxEx>;
template class UIComboList<UIListBoxID>;

// --- The three lists ---------------------------------------------------------

UIComboBox::~UIComboBox() = default;

void UIComboBox::AddFromMessage(intptr_t a, intptr_t b, intptr_t c) {
  AddItem(a ? reinterpret_cast<const char*>(a) : "");
}

UIComboBoxEx::~UIComboBoxEx() = default;

void UIComboBoxEx::AddFromMessage(intptr_t a, intptr_t b, intptr_t c) {
  AddItem(a ? reinterpret_cast<const char*>(a) : "", static_cast<uint32_t>(b));
}

uint32_t UIComboBoxEx::ItemTextColour(int index) const {
  const auto it = m_items.find(index);
  return it != m_items.end() ? it->second.colour : 0;
}

UIComboBoxID::~UIComboBoxID() = default;

void UIComboBoxID::AddItem(std::string_view text, int id, int extra) {
  const int index = GetItemCount();
  UIListBoxID::AddItem(text, id);
  if (extra != 0) m_extraValues[index] = extra;
}

int UIComboBoxID::GetExtraValue(int index) const {
  const auto it = m_extraValues.find(index);
  return it != m_extraValues.end() ? it->second : 0;
}

void UIComboBoxID::AddFromMessage(intptr_t a, intptr_t b, intptr_t c) {
  AddItem(a ? reinterpret_cast<const char*>(a) : "", static_cast<int>(b), static_cast<int>(c));
}

void UIComboBoxID::SendChoice(UIWindow* target) {
  if (m_curSel < 0) {
    target->SendMsg(nullptr, kMsgComboChoice, 0, 0, 0, 0);
    return;
  }
  target->SendMsg(nullptr, kMsgComboChoice, GetItemId(m_curSel), GetExtraValue(m_curSel), 0, 0);
}

// --- UIItemStoreComboBox ----------------------------------------------------

UIItemStoreComboBox::~UIItemStoreComboBox() = default;

void UIItemStoreComboBox::OnCreate(int width, int height) {
  UIComboBoxEx::OnCreate(width, height);
  m_lineHeight = 15;
}

void UIItemStoreComboBox::OnDraw() {
  const int end = GetDrawEnd();
  if (m_curSel >= m_topLine && m_curSel < end && (m_skin == 0 || m_skin == 1)) {
    const char* look = m_skin == 0 ? "combobox_blue" : "combobox_pink";
    PutBitmap(*this, 0, 0, LoadBitmap(Basic(look + std::to_string(m_curSel) + ".bmp")));
  }
  for (int i = std::max(m_topLine, 0); i < end; ++i) {
    TextOut(3 - m_hOffset, (i - m_topLine) * m_lineHeight + 2, ItemText(i), 0, 0, kFontHeight, ItemTextColour(i),
            false);
  }
  Invalidate();
}

void UIItemStoreComboBox::OnLBtnUp(int x, int y) {
  m_curSel = ItemFromPoint(x, y);
  if (m_parent) m_parent->SendMsg(nullptr, kMsgComboChoice, m_curSel, 0, 0, 0);
}

// --- UIComboBoxDefWnd -------------------------------------------------------

UIComboBoxDefWnd::UIComboBoxDefWnd() = default;
UIComboBoxDefWnd::~UIComboBoxDefWnd() = default;

void UIComboBoxDefWnd::BuildChildren(int width, const std::string& normal, const std::string& over,
                                     const std::string& pressed) {
  m_button = MakeFaceButton(normal, over, pressed);
  const int bw = m_button->m_bitmapWidth, bh = m_button->m_bitmapHeight;
  m_button->Move(width - bw, 0);
  AddChild(m_button);
  m_list = new UIComboBoxEx();
  m_list->Create(0, bh, width, m_dropHeight, 0);
  AddChild(m_list);
  // Windows are drawn whole wherever they stand, so a closed list must hide.
  m_list->SetShow(m_open != 0);
  m_text = MakeFaceText(width - bw, bh, kNoSelect);
  AddChild(m_text);
}

void UIComboBoxDefWnd::OnCreate(int width, int height) {
  BuildChildren(width, Basic("txtbox_btn_a.bmp"), Basic("txtbox_btn_b.bmp"), Basic("txtbox_btn_c.bmp"));
}

void UIComboBoxDefWnd::OnDraw() {
  const uint32_t background = Rgb(m_bgRed, m_bgGreen, m_bgBlue);
  if (m_noFrame) {
    ClearDC(background);
    return;
  }
  ClearDC(Rgb(m_frameRed, m_frameGreen, m_frameBlue));
  ClearDCRect(background, 1, 1, m_w - 1, m_h - 1);
}

void UIComboBoxDefWnd::OnLBtnUp(int x, int y) { SendMsg(this, kMsgButtonClick, kComboButtonId, 0, 0, 0); }

void UIComboBoxDefWnd::AddItem(const char* text, uint32_t value) {
  if (m_list) m_list->SendMsg(this, kMsgComboAdd, reinterpret_cast<intptr_t>(text ? text : ""), value, 0, 0);
}

std::string UIComboBoxDefWnd::ItemText(int index) const {
  if (!m_list) return std::string();
  const auto it = m_list->m_items.find(index);
  return it != m_list->m_items.end() ? it->second.text : std::string();
}

void UIComboBoxDefWnd::SetCurSel(int index) {
  if (m_list) m_list->SendMsg(this, kMsgListSelect, index, 0, 0, 0);
  if (m_text) m_text->SetText(ItemText(index).c_str(), 0);
}

void UIComboBoxDefWnd::ResetContent() {
  if (m_list) m_list->ResetContent();
}

std::string UIComboBoxDefWnd::GetText() const { return m_text ? m_text->m_fullText : std::string(); }

void UIComboBoxDefWnd::Toggle() {
  m_open = !m_open;
  if (m_list) m_list->SetShow(m_open != 0);
  const int listHeight = m_list ? m_list->m_h : 0;
  UIWindow::Resize(m_w, m_open ? m_h + listHeight : m_h - listHeight);
  if (m_parent) m_parent->Invalidate();
  Invalidate();
  if (m_list) m_list->Invalidate();
  GetRootWindow()->Invalidate();
  if (m_parent) m_parent->SendMsg(nullptr, kMsgComboToggled, 0, 0, 0, 0);
}

intptr_t UIComboBoxDefWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kComboButtonId) Toggle();
      return 0;
    case kMsgComboChoice: {
      // During playback only windows marked for it take choices.
      const int parentId = m_parent ? m_parent->m_id : kDefaultControlId;
      if (WindowMgr().GetWindowFlag(3, parentId) == 0 || a < 0) return 0;
      if (m_text) m_text->SetText(ItemText(static_cast<int>(a)).c_str(), 0);
      SendMsg(this, kMsgButtonClick, kComboButtonId, 0, 0, 0);
      if (m_parent) m_parent->SendMsg(this, kMsgComboChoice, a, 0, 0, 0);
      return 0;
    }
    case kMsgComboShowItem:
      if (a < 0) return 0;
      if (m_text) m_text->SetText(ItemText(static_cast<int>(a)).c_str(), 0);
      Invalidate();
      return 0;
    default:
      return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
}

// --- UIComboBox_BmpWnd ------------------------------------------------------

UIComboBox_BmpWnd::~UIComboBox_BmpWnd() = default;

void UIComboBox_BmpWnd::Create(int width, int height, const std::string& buttonStem, const std::string& faceName) {
  Resize(width, height);
  m_faceName = faceName;
  BuildChildren(width, buttonStem + "_out.bmp", buttonStem + "_over.bmp", buttonStem + "_press.bmp");
}

void UIComboBox_BmpWnd::OnDraw() {
  ClearDC(Rgb(m_bgRed, m_bgGreen, m_bgBlue));
  PutBitmap(*this, 0, 0, LoadBitmap(m_faceName));
}

// --- UIItemStoreComboBoxWnd -------------------------------------------------

UIItemStoreComboBoxWnd::~UIItemStoreComboBoxWnd() = default;

void UIItemStoreComboBoxWnd::OnCreate(int width, int height) {
  const bool pink = m_skin == 1;
  m_button = MakeFaceButton(Basic("combo_btn_a.bmp"), Basic(pink ? "combo_btn_pink_b.bmp" : "combo_btn_b.bmp"),
                            Basic(pink ? "combo_btn_pink_c.bmp" : "combo_btn_c.bmp"));
  const int bw = m_button->m_bitmapWidth, bh = m_button->m_bitmapHeight;
  m_button->Move(width - bw, height - bh);
  AddChild(m_button);
  m_storeList = new UIItemStoreComboBox();
  m_storeList->m_skin = m_skin != 0 ? 1 : 0;
  m_storeList->Create(0, 0, kStoreListWidth, kStoreListHeight, 0);
  m_storeList->SetShow(false);
  m_list = m_storeList;
  AddChild(m_storeList);
  m_text = MakeFaceText(width - bw, bh, kNoSelect);
  AddChild(m_text);
}

void UIItemStoreComboBoxWnd::OnDraw() {
  const UIBitmapView back = LoadBitmap(Basic("bg_setting.bmp"));
  PutBitmap(*this, 0, m_h - back.height, back);
}

void UIItemStoreComboBoxWnd::Toggle() {
  m_open = !m_open;
  const int listHeight = m_storeList ? m_storeList->m_h : 0;
  const int bw = m_button ? m_button->m_bitmapWidth : 0, bh = m_button ? m_button->m_bitmapHeight : 0;
  if (m_storeList) m_storeList->SetShow(m_open != 0);
  if (m_open) {
    UIWindow::Resize(m_w, m_h + listHeight);
    Move(kStoreComboX, m_y - listHeight);
    if (m_button) m_button->Move(m_w - bw, m_h - bh);
    if (m_text) m_text->Move(2, listHeight + 3);
  } else {
    UIWindow::Resize(m_w, m_h - listHeight);
    Move(kStoreComboX, m_y + listHeight);
    if (m_button) m_button->Move(m_w - bw, 0);
    if (m_text) m_text->Move(2, 3);
  }
  if (m_parent) m_parent->Invalidate();
  if (m_storeList) m_storeList->Invalidate();
  Invalidate();
}

intptr_t UIItemStoreComboBoxWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                         intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kComboButtonId) Toggle();
      return 0;
    case kMsgComboChoice:
      if (a < 0) return 0;
      if (m_text) m_text->SetText(ItemText(static_cast<int>(a)).c_str(), 0);
      SendMsg(this, kMsgButtonClick, kComboButtonId, 0, 0, 0);
      if (m_parent) m_parent->SendMsg(this, kMsgComboChoice, a, 0, 0, 0);
      return 0;
    default:
      // The plain window's handling, past UIComboBoxDefWnd's: the store's
      // combo box takes no shown-item message.
      return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
}

// --- UINewComboBoxCtrl ------------------------------------------------------

UINewComboBoxCtrl::UINewComboBoxCtrl() = default;
UINewComboBoxCtrl::~UINewComboBoxCtrl() = default;

void UINewComboBoxCtrl::OnCreate(int width, int height) {
  m_button = MakeFaceButton(Basic("txtbox_btn_a.bmp"), Basic("txtbox_btn_b.bmp"), Basic("txtbox_btn_c.bmp"));
  const int bw = m_button->m_bitmapWidth, bh = m_button->m_bitmapHeight;
  m_button->Move(width - bw, 0);
  AddChild(m_button);
  m_text = MakeFaceText(width - bw, bh, "(No Select)");
  AddChild(m_text);
}

void UINewComboBoxCtrl::OnDraw() {
  ClearDC(Rgb(m_bgRed, m_bgGreen, m_bgBlue));
  if (!m_noFrame) DrawBox(0, 0, m_w, m_h, Rgb(m_frameRed, m_frameGreen, m_frameBlue));
}

void UINewComboBoxCtrl::OnLBtnDblClk(int x, int y) {
  if (m_parent) m_parent->SendMsg(this, kMsgComboDblClk, m_curIndex, 0, 0, 0);
}

void UINewComboBoxCtrl::AddItem(const char* text) { m_items.emplace_back(text ? text : ""); }

void UINewComboBoxCtrl::SetItemText(int index, const char* text) {
  if (index < 0 || index >= static_cast<int>(m_items.size())) return;
  m_items[index] = text ? text : "";
  if (m_text) m_text->SetText(m_items[index].c_str(), 0);
  Invalidate();
  if (m_parent) m_parent->Invalidate();
  GetRootWindow()->Invalidate();
}

intptr_t UINewComboBoxCtrl::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick: {
      if (a != kComboButtonId) return 0;
      m_open = !m_open;
      UIWindowMgr& mgr = WindowMgr();
      if (mgr.GetWindow(kWndComboDrop)) mgr.DeleteWindow(kWndComboDrop);
      if (!m_open) return 0;
      UIWindow* drop = mgr.MakeWindow(kWndComboDrop);
      if (!drop) return 0;
      for (const std::string& item : m_items)
        drop->SendMsg(this, kMsgComboAdd, reinterpret_cast<intptr_t>(item.c_str()), 0, 0, 0);
      drop->SendMsg(this, kMsgListSelect, m_curIndex, 0, 0, 0);
      const int64_t height = static_cast<int64_t>(m_items.size()) * kNewComboRow;
      drop->Resize(m_w, static_cast<int>(std::min<int64_t>(height, INT32_MAX)));
      if (auto* sink = dynamic_cast<UIComboBoxOwnerSink*>(drop)) sink->SetOwner(this);
      int x = 0, y = m_h;
      LocalToScreen(&x, &y);
      drop->Move(x, y);
      return 0;
    }
    case kMsgComboChoice:
      m_open = 0;
      if (a < 0) return 0;
      if (a < static_cast<intptr_t>(m_items.size()) && m_text) m_text->SetText(m_items[a].c_str(), 0);
      m_curIndex = static_cast<int>(a);
      if (m_parent) m_parent->SendMsg(this, kMsgComboChoice, a, 0, 0, 0);
      Invalidate();
      if (m_parent) m_parent->Invalidate();
      GetRootWindow()->Invalidate();
      return 0;
    default:
      return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
}
