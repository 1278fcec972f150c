#include "windows/system/command_list_wnd.h"

#include <algorithm>

#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/mode.h"
#include "session/session_option_switches.h"
#include "session/session_scripts.h"
#include "ui/controls/button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/tab_control.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/status/frame_helpers.h"
#include "windows/window_class_of.h"
#include "windows/windows_host.h"

namespace {

constexpr int kTitleRow = 16;  // rows 0..16 drag the window
constexpr int kGridTop = 17;
constexpr int kTabBitmapSet = 1;  // the command tabs
constexpr int kTabCount = 2;
constexpr int kCursorPointer = 2;
constexpr int kServiceBrazil = 12;
constexpr uint32_t kBlack = 0x000000;  // GDI order
constexpr uint32_t kWhite = 0xFFFFFF;

int CellWidth(int width) { return (width - 40) / 2; }
int CellX(int cell, int width) { return (cell % 2) * CellWidth(width) + 25; }

}  // namespace

UICommandListWnd::UICommandListWnd() = default;
UICommandListWnd::~UICommandListWnd() = default;

void UICommandListWnd::OnCreate(int width, int height) {
  m_tabStrip = new UITab();
  m_tabStrip->m_bitmapSet = kTabBitmapSet;
  m_tabStrip->m_tabCount = kTabCount;
  m_tabStrip->Create(20, 89);
  m_tabStrip->Move(0, kGridTop);
  m_tabStrip->SendMsg(this, kMsgTabSelect, 0);
  AddChild(m_tabStrip);

  m_scrollBar = new UIScrollBar();
  m_scrollBar->Create(width - 15, 14, 1, height - 38);
  AddChild(m_scrollBar);

  MakeBaseButton(*this);
  MakeCloseButton(*this, "Alt+Y", width);
  m_visibleRows = (height - 38) / kRowHeight;
  UpdateScrollBar();
}

// --- Entries ----------------------------------------------------------------------------

int UICommandListWnd::ShownTab() const { return m_tabStrip ? m_tabStrip->m_state : 0; }

int UICommandListWnd::EntryCount() const {
  CSessionOptions& options = SessionOptions();
  return static_cast<int>(ShownTab() == 0 ? options.CommandSwitches().size() : options.CommandListEntries().size());
}

std::string UICommandListWnd::EntryName(int index) const {
  if (index < 0 || index >= EntryCount()) return std::string();
  CSessionOptions& options = SessionOptions();
  const char* word = ShownTab() == 0 ? options.CommandSwitches()[static_cast<size_t>(index)].word
                                     : options.CommandListEntries()[static_cast<size_t>(index)].word;
  return word ? word : "";
}

int UICommandListWnd::EntryCode(int index) const {
  if (index < 0 || index >= EntryCount()) return -1;
  CSessionOptions& options = SessionOptions();
  return ShownTab() == 0 ? options.CommandSwitches()[static_cast<size_t>(index)].command
                         : options.CommandListEntries()[static_cast<size_t>(index)].command;
}

int UICommandListWnd::EntryState(int index) const {
  if (ShownTab() != 0 || index < 0 || index >= EntryCount()) return -1;
  const int32_t* variable = SessionOptions().CommandSwitches()[static_cast<size_t>(index)].variable;
  return variable ? *variable : 0;
}

int UICommandListWnd::EntryAt(int x, int y) const {
  if (x < 0 || y <= kTitleRow || y >= kRowHeight * m_visibleRows + kGridTop) return -1;
  const int column = x / (m_w / kColumns);
  const int row = (y - kGridTop) / kRowHeight;
  const int entry = (m_scrollPos + row) * kColumns + column;
  return entry >= 0 && entry < EntryCount() ? entry : -1;
}

// --- Scrolling --------------------------------------------------------------------------

void UICommandListWnd::UpdateScrollBar() {
  const int rows = (EntryCount() + kColumns - 1) / kColumns;
  m_scrollable = rows > m_visibleRows;
  if (!m_scrollBar) return;
  if (m_scrollable) {
    m_scrollBar->SetRange(rows - m_visibleRows, m_visibleRows, rows);
    m_scrollPos = std::clamp(m_scrollPos, 0, rows - m_visibleRows);
    m_scrollBar->SetPos(m_scrollPos);
  } else {
    m_scrollPos = 0;
    m_scrollBar->SetRange(0, m_visibleRows, rows);
  }
  m_scrollBar->Invalidate();
}

int UICommandListWnd::ScrollTo(int position) {
  const int old = m_scrollPos;
  m_scrollPos = position;
  UpdateScrollBar();  // keeps the position inside the list
  if (m_scrollPos != old) Invalidate();
  return m_scrollPos - old;
}

// --- Mouse ------------------------------------------------------------------------------

void UICommandListWnd::OnLBtnDown(int x, int y) {
  if (y <= kTitleRow) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  const int entry = EntryAt(x, y);
  if (entry != m_hovered) {
    m_hovered = entry;
    Invalidate();
  }
  if (entry < 0) return;
  SendGameModeRequest(kReqChatLine, EntryCode(entry));
  Invalidate();
  if (UIWindow* settings = WindowMgr().GetWindow(kWndGraphicSetting)) settings->SendMsg(this, kMsgRefresh);
}

void UICommandListWnd::OnLBtnDblClk(int x, int y) {
  if (y <= kTitleRow) UIFrameWnd::OnLBtnDown(x, y);
}

void UICommandListWnd::OnMouseHover(int x, int y) {
  const int entry = EntryAt(x, y);
  if (entry != m_hovered) {
    m_hovered = entry;
    Invalidate();
  }
  if (entry < 0) return;
  if (CMode* mode = GetCurrentUIMode()) mode->SetCursor(kCursorPointer);
  const int code = EntryCode(entry);
  const int value = ShownTab() == 0 && code == kNameShowsState ? EntryState(entry) : -1;
  const std::string name = EntryName(entry);
  const char* help = nullptr;
  CallLuaFunction(SessionScripts().m_luaBridge, "l_GetCmdHelpMsg", "sd>s", name.c_str(), value, &help);
  // The text is shown as it stands, never used as a format.
  const std::string text = help ? help : "";
  if (text.empty()) return;
  ShowItemBalloon(*this, ((x - 40) / kRowHeight) * kRowHeight + 40, ((y - kGridTop) / kRowHeight) * kRowHeight + 1,
                  text, 0xFFFFFFFF);
}

void UICommandListWnd::OnWheel(int delta) {
  if (!m_scrollable) return;
  const int step = std::min(m_visibleRows - 1, 3);
  SendMsg(this, kMsgScrollV, delta < 0 ? step : -step);
}

intptr_t UICommandListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kCloseButtonId) {
        WindowMgr().DeleteWindow(kWndCommandList);
        return 0;
      }
      break;
    case kMsgScrollV:
      return ScrollTo(m_scrollPos + static_cast<int>(a));
    case kMsgPageUp:
      return ScrollTo(m_scrollPos - m_visibleRows + 1);
    case kMsgPageDown:
      return ScrollTo(m_scrollPos + m_visibleRows - 1);
    case kMsgTabChanged:
      // The strip keeps the tab; the other list may be shorter.
      m_hovered = -1;
      UpdateScrollBar();
      Invalidate();
      return 0;
    case kMsgRefresh:
      Invalidate();
      return 0;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- Drawing ----------------------------------------------------------------------------

void UICommandListWnd::OnDraw() {
  const int title = DrawTitleBar(*this, false, "", m_w);
  DrawBodyBackground(*this, title, m_w, "");
  const std::string left = BasicInterfacePath("itemwin_left.bmp");
  const std::string right = BasicInterfacePath("itemwin_right.bmp");
  for (int k = 0; k < (m_h - 42 + 7) / 8; ++k) DrawUiBitmap(*this, 0, 19 + 8 * k, left, false);
  int rightWidth = 0;
  UiBitmapSize(right, &rightWidth, nullptr);
  for (int k = 0; k < (m_h - 38 + 7) / 8; ++k) DrawUiBitmap(*this, m_w - rightWidth, 17 + 8 * k, right, false);
  FillRect(18, kGridTop, 1, m_h - 21, GetColorChip(14, 6));
  DrawButtonBar(*this, 0, m_w, 1);
  TextOutWithShadow(17, 2, g_serviceType == kServiceBrazil ? "Lista de Comandos" : "Command List", 0, kBlack, kWhite, 0,
                    12, false);

  const int count = EntryCount();
  const int cellWidth = CellWidth(m_w);
  for (int cell = 0; cell < kColumns * m_visibleRows; ++cell) {
    const int entry = m_scrollPos * kColumns + cell;
    if (entry >= count) break;
    const int row = cell / kColumns;
    const int x = CellX(cell, m_w);
    if (entry == m_hovered) {
      FillRect(x, kRowHeight * row + 19, cellWidth, kRowHeight, GetColorChip(6, 2));
      FillRect(x + 1, kRowHeight * row + 20, cellWidth - 2, kRowHeight - 2, kWhite);
    }
    const std::string name = EntryName(entry);
    if (ShownTab() == 0) {
      const char* lamp = EntryState(entry) != 0 ? "grp_online.bmp" : "grp_offline.bmp";
      DrawUiBitmap(*this, x + 2, kRowHeight * row + 22, BasicInterfacePath(lamp), true);
      TextOut(x + 25, kRowHeight * row + 22, name, 0, 0, 12, kBlack, false);
    } else {
      TextOut(x + 15, kRowHeight * row + 22, name, 0, 0, 12, kBlack, false);
    }
  }
}

void RegisterCommandListWindow(UIWindowMgr& mgr) {
  UIWindowClass list = ClassOf<UICommandListWnd>(UICommandListWnd::kWidth, UICommandListWnd::kHeight);
  list.place = [](int, int, int* x, int* y) {
    *x = CenterToScreenWidth(400);
    *y = ScaleToScreenHeight(200);
  };
  mgr.RegisterWindowClass(kWndCommandList, std::move(list));
}
