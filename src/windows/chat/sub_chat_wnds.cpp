#include "windows/chat/sub_chat_wnds.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/globals.h"
#include "session/session_option_switches.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/resizer.h"
#include "ui/markup.h"
#include "ui/msg_str.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/chat/chat_tabs.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kLineGrey = 0x8E8E8E;
constexpr uint32_t kBackdropArgb = 0x66000000;
constexpr int kParked = -100;
constexpr int kFontHeight = 12;
constexpr const char* kMessageCaption = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지" (CP949)

int DefaultTitleWidth() {
  switch (g_serviceType) {
    case 1:
    case 7:
    case 11:
      return 110;
    case 18:
      return 90;
    default:
      return 71;
  }
}

int NameWidth(std::string_view name) { return UIWindow::GetTextWidth(name, 0, 0, kFontHeight, false); }

SubChatTab* DetachedRecord(int index) {
  auto& detached = GetChatTabs().detached;
  const auto found = detached.find(index);
  return found == detached.end() ? nullptr : &found->second;
}

UIBitmapButton* MakeTitleButton(UIWindow& wnd, int id, const std::string& stem, int x, int y) {
  return MakeBitmapButton(wnd, id, x, y, BasicInterfacePath(stem + "_a.bmp"), BasicInterfacePath(stem + "_b.bmp"),
                          BasicInterfacePath(stem + "_b.bmp"));
}

}  // namespace

// --- Detached tab window ---

UISubChatHisWnd::UISubChatHisWnd(int index) : m_titleWidth(DefaultTitleWidth()), m_index(index) {}

UISubChatHisWnd::~UISubChatHisWnd() = default;

int UISubChatHisWnd::TitleWidthFor(std::string_view name) { return std::max(NameWidth(name) + 10, kMinTitleWidth); }

void UISubChatHisWnd::SnapSize(int width, int height, int* snappedWidth, int* snappedHeight) {
  width = std::clamp(width, kMinWidth, kMaxWidth);
  height = std::clamp(height, kMinHeight, kMaxHeight);
  *snappedWidth = kMinWidth + kSizeStep * ((width - kMinWidth) / kSizeStep);
  *snappedHeight = kMinHeight + kSizeStep * ((height - kMinHeight) / kSizeStep);
}

void UISubChatHisWnd::OnCreate(int width, int height) {
  m_redockButton = MakeTitleButton(*this, kRedockId, "stickon", m_titleWidth + 1, 4);
  m_optionsButton = MakeTitleButton(*this, kOptionsId, "battle_option2", m_titleWidth + 15, 5);
  m_closeButton = MakeTitleButton(*this, kCloseId, "wnd_mini", 0, 0);

  m_box = new UIChatHisBox();
  m_box->Create(0, 0, width - 8, height - kBottomMargin - kTabHeight - 4, 1);
  m_box->Move(5, kTabHeight + 4);
  AddChild(m_box);

  m_grip = new UIResizer();
  m_grip->SetBitmap(UiPath("btn_resize.bmp").c_str());
  m_grip->Create(14, 14);
  m_grip->SetResizeType(kResizerType);
  m_grip->SetColors(kColorKey, kColorKey);
  m_grip->Move(width - 15, height - 15);
  AddChild(m_grip);

  int sx = 0, sy = 0;
  LocalToScreen(&sx, &sy);
  m_backdrop = UIRect{sx, sy + kTabHeight, sx + width, sy + height};

  if (SubChatTab* tab = DetachedRecord(m_index)) {
    m_name = tab->name;
    m_titleWidth = TitleWidthFor(m_name);
    m_options = tab->options;
    tab->width = width;
    tab->height = height;
  }

  m_renameInput = new UIEditCtrl2();
  m_renameInput->Create(100, 19);
  m_renameInput->Move(kParked, kParked);
  // Parked is not enough: a child's surface is drawn wherever it stands,
  // so a window away from the screen's corner would show the empty input.
  m_renameInput->SetShow(false);
  AddChild(m_renameInput);

  LayoutButtons();
}

void UISubChatHisWnd::LayoutButtons() {
  int right = m_w - 2;
  for (UIBitmapButton* button : {m_closeButton, m_redockButton, m_optionsButton}) {
    if (!button) continue;
    button->Move(right - button->m_w, 4);
    right -= button->m_w + 2;
  }
}

bool UISubChatHisWnd::IsRenaming() const { return m_renameInput && m_renameInput->m_x >= 0; }

void UISubChatHisWnd::OnDraw() {
  TextOut(5, 4, m_name, 0, 0, kFontHeight, kBlack, false);
  uint32_t frame = kWhite;
  TextOutWithColorCodes(4, 3, m_name, 0, &frame, 0, kFontHeight);
  FillRect(2, 0, m_titleWidth - 5, 1, frame);
  FillRect(1, 1, 1, 1, frame);
  FillRect(0, 2, 1, m_h - 4, frame);
  FillRect(m_titleWidth, kTabHeight, m_w - m_titleWidth - 3, 1, frame);

  FillRect(m_titleWidth - 3, 0, 1, 1, kLineGrey);
  FillRect(m_titleWidth - 2, 1, 1, 1, kLineGrey);
  FillRect(m_titleWidth - 1, 2, 1, 15, kLineGrey);
  FillRect(m_w - 3, 16, 1, 1, kLineGrey);
  FillRect(m_w - 2, 17, 1, 1, kLineGrey);
  FillRect(m_w - 1, 18, 1, m_h - kTabHeight - 4, kLineGrey);
  FillRect(1, m_h - 2, 1, 1, kLineGrey);
  FillRect(m_w - 2, m_h - 2, 1, 1, kLineGrey);
  FillRect(2, m_h - 1, m_w - 4, 1, kLineGrey);
}

bool UISubChatHisWnd::GetBackdropRect2(UIRect* rect) {
  if (rect) *rect = m_backdrop;
  return true;
}

void UISubChatHisWnd::DrawExtra() {
  UIWindowMgr& mgr = WindowMgr();
  int sx = 0, sy = 0;
  LocalToScreen(&sx, &sy);
  mgr.DrawScreenRect(sx + 1, sy + 1, m_titleWidth - 2, kTabHeight, kBackdropArgb);
  mgr.DrawScreenRect(m_backdrop.left + 1, m_backdrop.top + 1, m_backdrop.right - m_backdrop.left - 2,
                     m_backdrop.bottom - m_backdrop.top - 2, kBackdropArgb);
}

void UISubChatHisWnd::Move(int x, int y) {
  UIFrameWnd::Move(x, y);
  int sx = 0, sy = 0;
  LocalToScreen(&sx, &sy);
  const int w = m_backdrop.right - m_backdrop.left, h = m_backdrop.bottom - m_backdrop.top;
  m_backdrop = UIRect{sx, sy + kTabHeight, sx + w, sy + kTabHeight + h};
  if (SubChatTab* tab = DetachedRecord(m_index)) {
    tab->x = sx;
    tab->y = sy;
  }
}

void UISubChatHisWnd::Resize(int width, int height) {
  UIFrameWnd::Resize(width, height);
  if (m_box) m_box->ResizeRewrap(width - 8, height - kBottomMargin - kTabHeight - 4, true);
  if (m_grip) m_grip->Move(width - 15, height - 15);
  if (m_closeButton) m_closeButton->Move(m_titleWidth + 26, 5);
  m_backdrop.right = m_backdrop.left + width;
  m_backdrop.bottom = m_backdrop.top + height - kTabHeight;
  if (SubChatTab* tab = DetachedRecord(m_index)) {
    tab->width = width;
    tab->height = height;
  }
}

void UISubChatHisWnd::OnLBtnDown(int x, int y) {
  if (!CanDragChatWnd()) return;
  TellFilterWindow(2);
  UIFrameWnd::OnLBtnDown(x, y);
}

void UISubChatHisWnd::OnLBtnDblClk(int x, int y) {
  if (!CanDragChatWnd() || x <= 0 || x >= m_titleWidth || y <= 0 || y >= kTabHeight) return;
  m_renameInput->SetText("");
  m_renameInput->Resize(m_titleWidth - 10, 14);
  m_renameInput->Move(5, 2);
  m_renameInput->SetShow(true);
  SetFocusWnd(m_renameInput);
}

void UISubChatHisWnd::OnLBtnUp(int x, int y) {
  UIFrameWnd::OnLBtnUp(x, y);
  if (!CanDragChatWnd()) return;
  UIWindow* chat = GetWnd(kWndChat);
  if (!chat) return;
  // The lower left corner decides: dropped inside the chat window, the tab goes back.
  const int bottom = m_y + m_h;
  if (m_x >= chat->m_x && m_x <= chat->m_x + chat->m_w && bottom >= chat->m_y && bottom <= chat->m_y + chat->m_h) {
    chat->SendMsg(this, kMsgRedockTab);
  }
}

void UISubChatHisWnd::OnMouseMove(int x, int y) {
  if (GetCaptureWnd() == this) UIFrameWnd::OnMouseMove(x, y);
}

void UISubChatHisWnd::StoreInfo() {
  if (m_record) m_record->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

void UISubChatHisWnd::TellFilterWindow(int mode) {
  if (UIWindow* filter = GetWnd(kWndBattleMsgOption)) {
    filter->SendMsg(this, kMsgButtonClick, kOptionsId, m_index, 0, mode);
  }
}

intptr_t UISubChatHisWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  UIWindowMgr& mgr = WindowMgr();
  switch (message) {
    case kMsgEnter:
      if (sender && sender == m_renameInput && IsRenaming()) {
        Rename();
      } else if (UIWindow* chat = mgr.GetWindow(kWndChat)) {
        chat->SendMsg(this, kMsgEnter);
      }
      return 0;
    case kMsgChatPageUp:
    case kMsgChatPageDown:
      if (m_box->m_vScroll && m_box->m_vBarNeeded)
        m_box->SendMsg(this, message == kMsgChatPageUp ? kMsgPageUp : kMsgPageDown);
      return 0;
    case kMsgButtonClick:
      switch (a) {
        case kOptionsId:
          if (UIWindow* filter = mgr.MakeWindow(kWndBattleMsgOption))
            filter->SendMsg(this, kMsgButtonClick, kOptionsId, m_index, 0, 0);
          break;
        case kCloseId:
          CloseTab();
          break;
        case kMsgChatNameClicked:
          // The chat window keeps the whisper names.
          if (UIWindow* chat = mgr.GetWindow(kWndChat)) chat->SendMsg(this, kMsgButtonClick, a, b);
          break;
        case kRedockId:
          if (UIWindow* chat = mgr.GetWindow(kWndChat)) chat->SendMsg(this, kMsgRedockTab);
          break;
        default:
          break;
      }
      return 0;
    case kMsgResize:
      if (a == kResizerType && CanDragChatWnd()) SnappedResize(static_cast<int>(b), static_cast<int>(c));
      return 0;
    case kMsgLayoutRecord:
      m_record = reinterpret_cast<UILayoutRecord*>(a);
      if (m_record) {
        if (!m_record->rect.IsValid(mgr.GetScreenWidth(), mgr.GetScreenHeight()))
          m_record->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
        Move(m_record->rect.x, m_record->rect.y);
        Resize(m_record->rect.w, m_record->rect.h);
      }
      return 0;
    case kMsgChatLine:
      AddChatLine(reinterpret_cast<const char*>(a), static_cast<uint32_t>(b), reinterpret_cast<const char*>(c));
      return 0;
    case kMsgChatBoxDrawn:
      if (sender == m_box && m_h > kTabHeight) ClearDCRect(kColorKey, m_box->m_x, m_box->m_y, m_w - 3, m_h - 15);
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UISubChatHisWnd::Rename() {
  const std::string text = m_renameInput->GetText();
  const int oldTitleWidth = m_titleWidth;
  const int width = NameWidth(text);
  if (!text.empty() && width + 10 < m_w - 50) {
    m_name = text;
    if (SubChatTab* tab = DetachedRecord(m_index)) tab->name = text;
    m_titleWidth = std::max(width + 10, kMinTitleWidth);
  } else if (!text.empty()) {
    ShowWindowsMessageBox(GetMsgStr(1577), kMessageCaption, false, 280, 120);
  }
  m_renameInput->Move(kParked, kParked);
  m_renameInput->SetShow(false);
  m_renameInput->SetText("");
  Invalidate();
  LayoutButtons();
  if (UIWindow* chat = GetWnd(kWndChat)) SetFocusWnd(chat);
  ClearDCRect(kColorKey, 0, 0, std::max(oldTitleWidth, m_titleWidth) + 50, 26);
  TellFilterWindow(2);
}

void UISubChatHisWnd::CloseTab() {
  const int index = m_index;
  auto& detached = GetChatTabs().detached;
  const bool last = detached.empty() || index >= detached.rbegin()->first;
  detached.erase(index);
  if (!last) RenumberChatTabs(detached);
  UIWindowMgr& mgr = WindowMgr();
  const bool lastWindow = mgr.GetSubChatWnds().empty() || index >= mgr.GetSubChatWnds().rbegin()->first;
  mgr.DeleteSubChatWnd(index);
  // The filter window closes when it showed this tab (mode 1 takes no other).
  if (UIWindow* filter = mgr.GetWindow(kWndBattleMsgOption))
    filter->SendMsg(this, kMsgButtonClick, kOptionsId, index, 0, 1);
  if (!lastWindow) RenumberSubChatWindows();
}

void UISubChatHisWnd::SnappedResize(int width, int height) {
  int w = 0, h = 0;
  SnapSize(width, height, &w, &h);
  if (w == m_w && h == m_h) return;
  Resize(w, h);
  m_grip->Move(w - 15, h - 15);
  LayoutButtons();
}

void UISubChatHisWnd::AddChatLine(const char* text, uint32_t colour, const char* sender) {
  if (!text) return;
  const std::string name = sender ? CutTextToBytes(sender, kMaxNameBytes) : std::string();
  const std::string_view line = text;
  m_box->AddHistoryLine(line, colour, name.c_str());
  // Shown in the line's colour without its colour codes, as in the chat
  // window; the history keeps them. A line without links was wrapped when
  // it was recorded: those rows are shown.
  if (const std::shared_ptr<const UIChatRows>& rows = m_box->m_historyRows.back()) {
    m_box->AddRows(*rows, colour, name.c_str());
    return;
  }
  const std::string shown = StripColorCodes(line);
  if (shown.find("<ITEML>") != std::string::npos) {
    m_box->AddLine(shown, colour, name.c_str());
  } else {
    m_box->AddChatText(shown, colour, name.c_str());
  }
}

void RenumberSubChatWindows() {
  WindowMgr().RenumberSubChatWnds([](UIWindow& window, int index) {
    if (auto* sub = dynamic_cast<UISubChatHisWnd*>(&window)) sub->SetIndex(index);
  });
}

void InstallSubChatWndMaker(UIWindowMgr& mgr) {
  mgr.SetSubChatWndMaker([](int index) { return std::make_unique<UISubChatHisWnd>(index); });
  mgr.SetChatInputToggle([] {
    if (auto* chat = dynamic_cast<UINewChatWnd*>(GetWnd(kWndChat))) chat->ToggleInput();
  });
}

// --- Minimised tab bar (window 133) ---

std::array<bool, 2>& SubChatMiniFlags() {
  static std::array<bool, 2> flags{};
  return flags;
}

UISubChatMiniWnd::UISubChatMiniWnd() = default;

void UISubChatMiniWnd::OnCreate(int width, int height) { Resize(kCellCount * kCellSize, kCellSize); }

void UISubChatMiniWnd::OnDraw() {
  const std::array<bool, 2>& flags = SubChatMiniFlags();
  DrawUiBitmap(*this, 0, 0, BasicInterfacePath(flags[0] ? "st_a.tga" : "st_b.tga"), false);
  DrawUiBitmap(*this, kCellSize, 0, BasicInterfacePath(flags[1] ? "bt_a.tga" : "bt_b.tga"), false);
}

void UISubChatMiniWnd::OnLBtnDown(int x, int y) {
  std::array<bool, 2>& flags = SubChatMiniFlags();
  const size_t cell = x >= 1 && x <= kCellSize ? 0 : 1;
  flags[cell] = !flags[cell];
  Invalidate();
}

intptr_t UISubChatMiniWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgButtonClick) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  if (a == kMoveId) {
    Move(static_cast<int>(b), static_cast<int>(c) - kCellSize);
  } else if (a == kClickId) {
    OnLBtnDown(static_cast<int>(b) * kCellSize + 1, 0);
  }
  return 0;
}
