// The chat window's construction, layout, drawing and mouse handling, and its
// saved layout record. Its message handler is in new_chat_wnd_msgs.cpp.
#include "windows/chat/new_chat_wnd.h"

#include <algorithm>

#include "platform/registry.h"
#include "session/session_option_switches.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/item_tag_ctrl.h"
#include "ui/controls/resizer.h"
#include "ui/controls/tab_control.h"
#include "ui/markup.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/chat/chat_tabs.h"
#include "windows/chat/sub_chat_wnds.h"
#include "windows/status/frame_helpers.h"

namespace {

// The window manager's flag: the history (tabs and boxes) is shown.
bool g_historyShown = true;

constexpr uint32_t kLineGrey = 0x8E8E8E;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kCurrentTabArgb = 0x66000000;
constexpr uint32_t kOtherTabArgb = 0x99000000;
constexpr int kParked = -100;
constexpr int kBoxTop = 18;
constexpr int kBoxLeft = 5;

bool CanSetChatMode() { return SessionOptions().m_bCanSetChatMode != 0; }
bool CanDragWnd() { return SessionOptions().m_canDragWnd != 0; }

bool ReadInt(const plat::RegKey& key, const std::string& name, int* out) {
  uint32_t value = 0;
  if (!key.GetDword(name, value)) return false;
  *out = static_cast<int32_t>(value);
  return true;
}

}  // namespace

// --- Saved layout ---

ChatLayoutRecord::ChatLayoutRecord()
    : UILayoutRecord("M_CHATWND", WindowLayoutRecord{0, -1, UINewChatWnd::kWidth, 96}) {}  // placed at the bottom

void ChatLayoutRecord::Load(const plat::RegKey& key) {
  rect = m_defaults;
  level = 1;
  int value = 0;
  if (ReadInt(key, "M_CHATWNDX", &value)) rect.x = value;
  if (ReadInt(key, "M_CHATWNDY", &value)) rect.y = value;
  if (ReadInt(key, "M_CHATWNDHEIGHT", &value)) rect.h = value;
  if (ReadInt(key, "M_CHATWNDSTATUS", &value)) level = value;
}

bool ChatLayoutRecord::Save(plat::RegKey& key) const {
  bool ok = key.SetDword("M_CHATWNDSTATUS", static_cast<uint32_t>(level));
  ok = key.SetDword("M_CHATWNDHEIGHT", static_cast<uint32_t>(rect.h)) && ok;
  ok = key.SetDword("M_CHATWNDX", static_cast<uint32_t>(rect.x)) && ok;
  return key.SetDword("M_CHATWNDY", static_cast<uint32_t>(rect.y)) && ok;
}

// The position is checked when the window takes it (message 34); here only
// values no window could have are put back.
void ChatLayoutRecord::Validate(int sw, int sh) {
  rect.w = UINewChatWnd::kWidth;
  if (level < 0 || level > UINewChatWnd::kMaxLevel) level = 1;
  if (rect.h < UINewChatWnd::kInputHeight || rect.h > sh) rect.h = m_defaults.h;
}

// --- Window ---

UINewChatWnd::UINewChatWnd() {
  m_id = kWndChat;
  m_defPushId = kSendId;
  g_historyShown = true;
}

UINewChatWnd::~UINewChatWnd() {
  SaveChatWndInfo(GetChatTabs(), CanDragWnd());
  // Windows are also destroyed while the window manager tears down, when it
  // is no longer reachable.
  if (UIWindowMgr* mgr = UIWindowMgr::GetInstance()) mgr->SetChatInputControls(nullptr, nullptr);
}

int UINewChatWnd::LevelForCreateHeight(int height) {
  if (height <= kInputHeight) return 0;
  return std::min((height - 90) / 42 + 1, 4);
}

int UINewChatWnd::NextSizeStep(int level, int step) {
  const int n = level > 0 ? level + 3 * step : step;
  if (n >= 1) return (n / 3) * 3 + 1;
  return level > 0 ? 0 : n;
}

UIChatHisBox* UINewChatWnd::MakeBox() {
  auto* box = new UIChatHisBox();
  box->Create(0, 0, m_w - 8, 70, 1);
  box->Move(-m_w - 100, -100);
  box->m_id = kInputId;
  AddChild(box);
  return box;
}

void UINewChatWnd::OnCreate(int width, int height) {
  m_sizeLevel = LevelForCreateHeight(height);
  m_tabWidth = 0;
  m_lockIconX = width - 20;

  m_tabControl = new UITabControl();
  m_tabControl->Create(1, kTabHeight, 10, true, true, true, 0xFFFFFF, 0x8E8E8E, 0xFFFFFF, 0xFFFFFF, 0, 0);
  m_tabControl->Move(3, 0);
  m_tabControl->m_curTab = 0;
  AddChild(m_tabControl);

  const auto topButton = [this](int id, const std::string& stem, int x, int y) {
    UIBitmapButton* button = MakeBitmapButton(*this, id, x, y, BasicInterfacePath(stem + "_a.bmp"),
                                              BasicInterfacePath(stem + "_b.bmp"), BasicInterfacePath(stem + "_b.bmp"));
    return button;
  };
  m_detachButton = topButton(kDetachId, "stickoff", m_tabWidth * 2 + 4, 4);
  m_optionsButton = topButton(kOptionsId, "battle_option2", 19, 5);
  m_addTabButton = topButton(kAddTabId, "battle_option", 34, 5);
  m_removeTabButton = topButton(kRemoveTabId, "wnd_mini", 0, 0);

  for (const auto& [key, tab] : GetChatTabs().attached) {
    m_tabControl->AddTab(tab.name.c_str());
    m_boxes.push_back(MakeBox());
  }
  m_tabControl->m_curTab = 0;
  UpdateTabWidth();
  OpenDetachedTabWindows();

  m_chatInput = new UIChatEditCtrl();
  m_chatInput->Create(460, 16);
  m_chatInput->Move(110, height - kInputHeight + 4);
  m_chatInput->SetMaxLength(70);
  m_chatInput->SetBackColor(240, 240, 240);
  m_chatInput->m_id = kInputId;
  AddChild(m_chatInput);
  m_focusTarget = m_chatInput;
  m_whisperInput = new UIWhisperEditCtrl();
  m_whisperInput->Create(90, 16);
  m_whisperInput->Move(6, height - kInputHeight + 4);
  m_whisperInput->SetMaxLength(24);
  m_whisperInput->SetBackColor(240, 240, 240);
  AddChild(m_whisperInput);
  WindowMgr().SetChatInputControls(m_chatInput, m_whisperInput);

  m_leftGrip = new UIResizer();
  m_leftGrip->SetBitmap(BasicInterfacePath("dialog_mid.bmp").c_str());
  m_leftGrip->Create(m_leftGrip->m_w, m_leftGrip->m_h);
  m_leftGrip->SetResizeType(0);
  m_leftGrip->Move(2, height - m_leftGrip->m_h);
  AddChild(m_leftGrip);

  const auto inputButton = [this](int id, const char* normal, const char* over, const char* pressed, int x, int y,
                                  int tooltip) {
    UIBitmapButton* button = MakeBitmapButton(*this, id, x, y, BasicInterfacePath(normal), BasicInterfacePath(over),
                                              BasicInterfacePath(pressed));
    button->SetToolTip(GetMsgStr(tooltip));
    return button;
  };
  const int row = height - kInputHeight;
  m_whisperListButton =
      inputButton(kWhisperListId, "dialog_btn0.bmp", "dialog_btn1.bmp", "dialog_btn2.bmp", 97, row + 3, 3187);
  m_sizeButton = inputButton(kSizeStepId, "sys_base_off.bmp", "sys_base_on.bmp", "sys_base_on.bmp", 586, row + 7, 3189);
  m_chatModeButton =
      inputButton(kChatModeId, "sys_base_off.bmp", "sys_base_on.bmp", "sys_base_on.bmp", 572, row + 7, 3188);

  m_topGrip = new UIResizer();
  m_topGrip->Create(width - 26, 6);
  m_topGrip->SetResizeType(2);
  m_topGrip->SetColors(kColorKey, kColorKey);
  m_topGrip->Move(3, 16);
  AddChild(m_topGrip);

  int sx = 0, sy = 0;
  LocalToScreen(&sx, &sy);
  m_backdrop = UIRect{sx + 3, sy + 16, sx + 3 + width - 6, sy + 16 + height - 16 - kInputHeight};

  if (!CanSetChatMode()) {
    SetChatInputActive(true);
    LayoutInputLine();
    SetFocusWnd(m_chatInput);
  }
}

void UINewChatWnd::OpenDetachedTabWindows() {
  UIWindowMgr& mgr = WindowMgr();
  const int sw = mgr.GetScreenWidth(), sh = mgr.GetScreenHeight();
  int position = 0;
  for (auto& [key, tab] : GetChatTabs().detached) {
    // A saved place off the screen or a size no drag could give is not
    // trusted: that tab alone starts at its default place and size.
    if (tab.x < 0 || tab.y < 0 || tab.x > sw || tab.y > sh) tab.x = tab.y = -1;
    if (tab.width < UISubChatHisWnd::kMinWidth || tab.width > sw || tab.height < UISubChatHisWnd::kMinHeight ||
        tab.height > sh) {
      tab.width = tab.height = 0;
    }
    mgr.MakeSubChatWnd(position++, tab.x, tab.y, tab.width, tab.height);
  }
}

void UINewChatWnd::UpdateTabWidth() {
  const int count = static_cast<int>(GetChatTabs().attached.size());
  if (count > 0) m_tabWidth = m_tabControl->m_w / count;
}

void UINewChatWnd::Move(int x, int y) {
  UIFrameWnd::Move(x, y);
  int sx = 0, sy = 0;
  LocalToScreen(&sx, &sy);
  const int w = m_backdrop.right - m_backdrop.left, h = m_backdrop.bottom - m_backdrop.top;
  m_backdrop = UIRect{sx + 3, sy + 16, sx + 3 + w, sy + 16 + h};
  if (UIWindow* mini = GetWnd(kWndSubChatMini)) {
    mini->SendMsg(this, kMsgButtonClick, 174, m_x + m_w, m_y + m_h);
  }
}

void UINewChatWnd::Resize(int width, int height) {
  UIFrameWnd::Resize(width, height);
  m_backdrop.right = m_backdrop.left + width - 6;
  m_backdrop.bottom = m_backdrop.top + height - 16;
}

void UINewChatWnd::PlaceInputButtons(bool onScreen) {
  const int row = m_h - kInputHeight;
  // Parked controls are hidden as well: the parking place lies on the screen
  // for a window at the screen's left edge, and the input line is wider than
  // the distance it is moved.
  const auto place = [onScreen](UIWindow* w, int x, int y) {
    if (!w) return;
    w->Move(onScreen ? x : kParked, onScreen ? y : kParked);
    w->SetShow(onScreen);
  };
  place(m_whisperInput, 6, row + 4);
  place(m_chatInput, 110, row + 4);
  place(m_leftGrip, 3, m_h - (m_leftGrip ? m_leftGrip->m_h : 0));
  place(m_whisperListButton, 97, row + 3);
  place(m_sizeButton, 586, row + 7);
  place(m_chatModeButton, 572, row + 7);
}

void UINewChatWnd::LayoutInputLine() {
  PlaceInputButtons(IsChatInputActive());
  Invalidate();
}

void UINewChatWnd::LayoutTitleButtons() {
  UIBitmapButton* const order[] = {m_removeTabButton, m_addTabButton, m_detachButton, m_optionsButton};
  int right = m_lockIconX - 2;
  for (UIBitmapButton* button : order) {
    if (!button) continue;
    if (m_sizeLevel == 0) {
      button->Move(kParked, kParked);
      continue;
    }
    button->Move(right - button->m_w, 4);
    right -= button->m_w + 2;
  }
}

void UINewChatWnd::PlaceBoxes() {
  for (size_t i = 0; i < m_boxes.size(); ++i) {
    if (m_sizeLevel > 0 && static_cast<int>(i) == m_currentTab) {
      m_boxes[i]->Move(kBoxLeft, kBoxTop);
      m_boxes[i]->Invalidate();
    } else {
      m_boxes[i]->Move(-m_w - 100, -100);
    }
  }
}

void UINewChatWnd::TellFilterWindow(int mode) {
  if (UIWindow* filter = GetWnd(kWndBattleMsgOption)) {
    filter->SendMsg(this, kMsgButtonClick, kOptionsId, m_currentTab, 1, mode);
  }
}

void UINewChatWnd::ShowCurrentTabBox(bool relayout) {
  if (relayout && m_sizeLevel > 0) PlaceBoxes();
  TellFilterWindow(2);
  m_tabControl->Invalidate();
  Invalidate();
}

void UINewChatWnd::ClearTabStripArea(int right) { ClearDCRect(kColorKey, 3, 0, right, kTabHeight + 1); }

void UINewChatWnd::ToggleInput() {
  if (!IsChatInputActive() || !CanSetChatMode()) {
    SetChatInputActive(true);
    LayoutInputLine();
    SetFocusWnd(m_focusTarget);
    m_chatInput->SetText("");
    if (!CanSetChatMode()) SetSizeLevel(m_sizeLevel);
  } else if (m_chatInput->GetTextLength() == 0) {
    SetChatInputActive(false);
    LayoutInputLine();
  }
  m_chatInput->ClearItemTags();
}

std::string UINewChatWnd::ConvertChatText(std::string_view text) const {
  std::string out = ExpandNaviLinks(text);
  for (const UIChatHisBox* box : m_boxes) out = box->ConvertItemTags(out);
  return out;
}

void UINewChatWnd::OnDraw() {
  const int row = m_h - kInputHeight;
  FillRect(0, row, m_w, kInputHeight, kColorKey);
  FillRect(4, row, m_w - 8, 1, kLineGrey);
  if (g_historyShown && kInputHeight + kTabHeight < m_h) {
    const int w = m_tabControl->GetTabCount() * m_tabWidth;
    FillRect(3, 16, 1, m_h - 16, kWhite);
    FillRect(w + 3, 16, m_w - w - 10, 1, kWhite);
    FillRect(m_w - 6, 16, 1, 1, kLineGrey);
    FillRect(m_w - 5, 17, 1, 1, kLineGrey);
    FillRect(m_w - 4, 18, 1, m_h - 18, kLineGrey);
  }
  if (IsChatInputActive()) {
    int bgHeight = 0;
    UiBitmapSize(BasicInterfacePath("dialog_bg.bmp"), nullptr, &bgHeight);
    DrawUiBitmap(*this, 0, m_h - bgHeight, BasicInterfacePath("dialog_bg.bmp"), false);
  }
  if (m_sizeLevel > 0) {
    if (CanSetChatMode()) {
      const std::string icon = BasicInterfacePath(IsChatInputActive() ? "chatmode_on.bmp" : "chatmode_off.bmp");
      int iconWidth = 0;
      UiBitmapSize(icon, &iconWidth, nullptr);
      m_chatModeIconX = m_optionsButton->m_x - iconWidth - 2;
      DrawUiBitmap(*this, m_chatModeIconX, 4, icon, true);
    }
    DrawUiBitmap(*this, m_lockIconX, 4, BasicInterfacePath(CanDragWnd() ? "unlock_dragwnd.bmp" : "lock_dragwnd.bmp"),
                 true);
  }
}

bool UINewChatWnd::GetBackdropRect2(UIRect* rect) {
  if (rect) *rect = m_backdrop;
  return true;
}

void UINewChatWnd::DrawExtra() {
  UIWindowMgr& mgr = WindowMgr();
  if (m_sizeLevel <= 0) return;
  int ox = 0, oy = 0;
  LocalToScreen(&ox, &oy);
  ox += 3;
  for (int i = 0; i < m_tabControl->GetTabCount(); ++i) {
    const bool current = i == m_currentTab;
    const int d = current ? 0 : 1;
    mgr.DrawScreenRect(ox + i * m_tabWidth + 1, oy + 1 + d, m_tabWidth - 1, kTabHeight - d,
                       current ? kCurrentTabArgb : kOtherTabArgb);
  }
  mgr.DrawScreenRect(m_backdrop.left + 1, m_backdrop.top + 1, m_backdrop.right - m_backdrop.left - 2,
                     m_backdrop.bottom - m_backdrop.top - 1, kBackdropArgb);
}

void UINewChatWnd::OnLBtnDown(int x, int y) {
  if (y <= 0 || y > 20) {
    SetFocusWnd(m_focusTarget);
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  if (m_sizeLevel <= 0) return;
  if (y < 14 && m_lockIconX < x && x < m_lockIconX + 9) {
    SessionOptions().m_canDragWnd = SessionOptions().m_canDragWnd ? 0 : 1;
    ClearDCRect(kColorKey, m_lockIconX, 4, m_lockIconX + 15, 13);
    Invalidate();
  }
  if (CanSetChatMode() && y < 14 && m_chatModeIconX < x && x < m_chatModeIconX + 14) {
    SetChatInputActive(!IsChatInputActive());
    LayoutInputLine();
    Invalidate();
  }
}

void UINewChatWnd::OnMouseMove(int x, int y) {
  if (GetCaptureWnd() == this) UIFrameWnd::OnMouseMove(x, y);
}

void UINewChatWnd::SetShow(bool show) {
  UIFrameWnd::SetShow(show);
  if (show) Invalidate();
  for (UIChatHisBox* box : m_boxes) box->SetShow(show);
  for (const auto& [index, window] : WindowMgr().GetSubChatWnds()) window->SetShow(show);
}

void UINewChatWnd::StoreInfo() {
  if (!m_record) return;
  m_record->level = m_sizeLevel;
  m_record->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

void UINewChatWnd::SetSizeLevel(int level) {
  UIWindowMgr& mgr = WindowMgr();
  if (mgr.GetWindow(kWndComboDrop)) mgr.DeleteWindow(kWndComboDrop);
  if (mgr.GetCapture() == this) return;
  if (level > kMaxLevel) level = 0;
  if (level < 0) level = kMaxLevel;
  m_sizeLevel = level;
  Invalidate();
  const int bottom = m_y + m_h;
  if (level > 0) {
    const int height = 82 + 14 * level;
    Resize(m_w, height);
    Move(m_x, bottom - height);
    for (UIChatHisBox* box : m_boxes) box->Resize(m_w - 8, m_h - kInputHeight - kTabHeight - 4);
    PlaceBoxes();
    m_tabControl->Move(3, 0);
  } else {
    Resize(m_w, kInputHeight);
    Move(m_x, bottom - kInputHeight);
    for (UIChatHisBox* box : m_boxes) box->Move(-m_w - 100, -100);
    m_tabControl->Move(kParked, kParked);
  }
  m_topGrip->Move(3, 16);
  PlaceInputButtons(true);
  LayoutTitleButtons();
  LayoutInputLine();
}
