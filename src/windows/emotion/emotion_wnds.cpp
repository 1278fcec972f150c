#include "windows/emotion/emotion_wnds.h"

#include <algorithm>
#include <memory>

#include "app/globals.h"
#include "app/lua_bridge.h"
#include "platform/registry.h"
#include "session/session_queries.h"
#include "session/session_scripts.h"
#include "session/session_shortcuts.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/sprite_button.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kParked = -100;
constexpr int kGridLeft = 11, kGridTop = 28, kIconSize = 40;
constexpr int kCellRowBase = 20;  // the hit test's rows start here (the drawing's at kGridTop)
constexpr int kPageTextHeight = 12;
constexpr uint32_t kPageTextColour = 0x9FB3E1, kPageTextOverColour = 0x9A9AFF;
constexpr WindowLayoutRecord kListReset{200, 200, 246, 330};
constexpr WindowLayoutRecord kShortcutReset{200, 150, 375, 280};
constexpr int kHotKeyTab = 2;

// "이팩트\" (code page 949): the effect folder the emote icons lie in.
constexpr const char* kEffectFolder = "\xC0\xCC\xC6\xD1\xC6\xAE\\";

CLuaBridge* Lua() { return SessionScripts().m_luaBridge; }

// Message 34 of both windows: keep the record, reset an invalid one, go there.
UILayoutRecord* TakeLayout(UIWindow& wnd, intptr_t a, const WindowLayoutRecord& reset) {
  auto* record = reinterpret_cast<UILayoutRecord*>(a);
  if (!record) return nullptr;
  const UIWindowMgr& mgr = WindowMgr();
  if (!record->rect.IsValid(mgr.GetScreenWidth(), mgr.GetScreenHeight())) record->rect = reset;
  wnd.Move(record->rect.x, record->rect.y);
  return record;
}

void StoreLayout(const UIWindow& wnd, UILayoutRecord* record) {
  if (record) record->rect = WindowLayoutRecord{wnd.m_x, wnd.m_y, wnd.m_w, wnd.m_h};
}

// The emote's text, empty when the script has none.
std::string EmotionText(int index) {
  const char* text = nullptr;
  if (!Lua() || !CallLuaFunction(Lua(), "GetEmotionMsg", "d>s", index, &text) || !text) return "";
  return text;
}

void AppendText(UIEditCtrl& box, const std::string& text) {
  std::string joined = box.GetText();
  joined += text;
  box.SetText(joined.c_str());
  box.Invalidate();
}

UITextButton* MakePageButton(UIWindow& wnd, int msgId, int id) {
  auto* button = new UITextButton();
  button->SetText(GetMsgStr(msgId), static_cast<int>(kPageTextColour), 0, kPageTextHeight, false, false);
  button->m_normalColour = kPageTextColour;
  button->m_overColour = kPageTextOverColour;
  button->Move(kParked, kParked);
  button->SetToolTip(GetMsgStr(msgId));
  button->m_id = id;
  wnd.AddChild(button);
  return button;
}

}  // namespace

// --- The emote list (87) --------------------------------------------------------------

UIEmotionListWnd::UIEmotionListWnd() {
  m_id = kWndEmotionList;
  int count = 0;
  if (Lua() && CallLuaFunction(Lua(), "GetEmotionOrderListSize", ">d", &count)) m_count = std::max(count, 0);
  m_pageCount = (m_count + kPerPage - 1) / kPerPage;
}

UIEmotionListWnd::~UIEmotionListWnd() = default;

void UIEmotionListWnd::OnCreate(int width, int height) {
  MakeCloseButton(*this, "Alt+L", width);
  const std::string spr = std::string(kEffectFolder) + "emotion.spr";
  const std::string act = std::string(kEffectFolder) + "emotion.act";
  m_icons.reserve(static_cast<size_t>(m_count));
  for (int i = 0; i < m_count; ++i) {
    int action = 0;
    if (!CallLuaFunction(Lua(), "GetEmotionActionByWndIdx", "d>d", i, &action) || action < 0) action = 0;
    auto* icon = new UISpriteButton();
    icon->Create(kIconSize, kIconSize);
    icon->SetSprName(spr.c_str());
    icon->SetActName(act.c_str());
    icon->Move(kParked, kParked);
    icon->m_action = action;
    icon->m_motion = 5;
    icon->m_id = kIconId;
    AddChild(icon);
    m_icons.push_back(icon);
  }
  m_prevPage = MakePageButton(*this, 1053, kPrevPageId);
  m_nextPage = MakePageButton(*this, 1054, kNextPageId);
  ArrangePage();
}

std::string UIEmotionListWnd::PageText() const { return std::to_string(m_page) + " / " + std::to_string(m_pageCount); }

void UIEmotionListWnd::ArrangePage() {
  const int first = (m_page - 1) * m_perPage, end = m_page * m_perPage;
  int x = kGridLeft, y = kGridTop;
  for (int i = 0; i < static_cast<int>(m_icons.size()); ++i) {
    if (i < first || i >= end) {
      m_icons[static_cast<size_t>(i)]->Move(kParked, kParked);
      continue;
    }
    m_icons[static_cast<size_t>(i)]->Move(x, y);
    if (x + kCellPitch + kIconSize < m_w) {
      x += kCellPitch;
    } else {
      x = kGridLeft;
      y += kCellPitch;
    }
  }
  const int t = GetStringWidth(PageText(), 0);
  const int m = (m_w - t) / 2;
  m_prevPage->Move(m_page >= 2 ? m - m_prevPage->m_w - 10 : kParked, m_page >= 2 ? m_h - 22 : kParked);
  m_nextPage->Move(m_page < m_pageCount ? m + t + 10 : kParked, m_page < m_pageCount ? m_h - 22 : kParked);
  m_cell = -1;
  Invalidate();
}

int UIEmotionListWnd::CellAt(int x, int y) const {
  const int columns = (m_w - kGridLeft) / kCellPitch;
  const int cell = columns * ((y - kCellRowBase) / kCellPitch) + (x - kGridLeft) / kCellPitch;
  if (cell < 0 || cell >= m_perPage || (m_page - 1) * m_perPage + cell >= m_count) return -1;
  return cell;
}

void UIEmotionListWnd::OnMouseMove(int x, int y) {
  UIFrameWnd::OnMouseMove(x, y);
  m_prevCell = m_cell;
  m_cell = CellAt(x, y);
  if (m_cell != m_prevCell) Invalidate();
}

void UIEmotionListWnd::OnDraw() {
  DrawTitleBar(*this, true, GetMsgStr(542), m_w);
  DrawBodyBackground(*this, 17, m_w, "");
  const int columns = (m_w - kGridLeft) / kCellPitch;
  if (m_cell >= 0 && m_cell < m_count && m_cell < m_perPage && columns > 0) {
    DrawRoundBox(m_cell % columns * kCellPitch + kGridLeft, m_cell / columns * kCellPitch + kGridTop, kIconSize,
                 kIconSize, GetColorChip(14, 6));
  }
  const std::string page = PageText();
  TextOut((m_w - GetStringWidth(page, 0)) / 2, m_h - 20, page, 0, 0, kPageTextHeight, 0, false);
}

void UIEmotionListWnd::OnLBtnDown(int x, int y) {
  if (y <= kTitleStripHeight - 1) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  const int cell = CellAt(x, y);
  if (cell < 0) return;
  const std::string text = EmotionText(cell + (m_page - 1) * m_perPage);
  UIWindowMgr& mgr = WindowMgr();
  if (auto* shortcuts = dynamic_cast<UIEmotionWnd*>(mgr.GetWindow(kWndEmotion))) {
    shortcuts->InsertText(text, -1);
  } else if (auto* chat = dynamic_cast<UINewChatWnd*>(mgr.GetWindow(kWndChat)); chat && chat->m_chatInput) {
    AppendText(*chat->m_chatInput, text);
  }
}

void UIEmotionListWnd::OnLBtnDblClk(int x, int y) {
  const int cell = CellAt(x, y);
  if (cell >= 0 && Lua()) CallLuaFunction(Lua(), "ReqEmotionByIndex", "d", cell + (m_page - 1) * m_perPage);
}

void UIEmotionListWnd::OnProcess() {
  for (UISpriteButton* icon : m_icons)
    if (icon->m_animate) icon->Invalidate();
}

void UIEmotionListWnd::StoreInfo() { StoreLayout(*this, m_info); }

intptr_t UIEmotionListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kCloseButtonId) WindowMgr().DeleteWindow(kWndEmotionList);
      return 0;
    case kMsgLayoutRecord:
      m_info = TakeLayout(*this, a, kListReset);
      return 0;
    case kMsgTextButtonClick:
      if (a == kPrevPageId && m_page > 1) {
        --m_page;
        ArrangePage();
      } else if (a == kNextPageId && m_page < m_pageCount) {
        ++m_page;
        ArrangePage();
      }
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- The emote shortcuts (86) -----------------------------------------------------------

UIEmotionWnd::UIEmotionWnd() { m_id = kWndEmotion; }
UIEmotionWnd::~UIEmotionWnd() = default;

void UIEmotionWnd::OnCreate(int width, int height) {
  const std::vector<std::string>& table = SessionShortcuts().EmotionShortcuts();
  for (int i = 0; i < kKeys; ++i) {
    const int y = 23 + 21 * i;
    auto* box = new UIEditCtrl2();
    box->Create(270, 16);
    box->Move(83, y - 3);
    box->SetMaxLength(kTextMax);
    box->SetBackColor(232, 232, 232);
    box->SetText(static_cast<size_t>(i) < table.size() ? table[static_cast<size_t>(i)].c_str() : "");
    AddChild(box);
    m_boxes[static_cast<size_t>(i)] = box;
    auto* label = new UIStaticText();
    label->Create(70, 16);
    label->Move(20, y);
    label->SetText(("Alt + " + std::to_string((i + 1) % 10)).c_str(), 0);
    AddChild(label);
    m_labels[static_cast<size_t>(i)] = label;
  }
  MakeCloseButton(*this, "Alt+M", width);
  m_listButton = MakeBitmapButton(*this, kListButtonId, width - 50, height - 25, UiPath("btn_view.bmp"),
                                  UiPath("btn_view_a.bmp"), UiPath("btn_view_b.bmp"));
  WindowMgr().SetFocus(m_boxes[0]);
  m_boxes[0]->SetCaret(std::min(255, m_boxes[0]->GetTextLength()));
  for (int i = 0; i < kKeys; ++i) {
    // A binding of the scripts' emote tab names the key instead (text1 the
    // key, text2 what it does).
    const CHotKeyInfo key = SessionQueries().GetHotKey(kHotKeyTab, i);
    if (!key.text2.empty()) m_labels[static_cast<size_t>(i)]->SetText(key.text1.c_str(), 0);
  }
}

void UIEmotionWnd::OnDraw() {
  DrawTitleBar(*this, true, GetMsgStr(574), m_w);
  DrawBodyBackground(*this, 17, m_w, "");
  DrawButtonBar(*this, 2, m_w, 1);
}

void UIEmotionWnd::OnLBtnDown(int x, int y) {
  if (y <= kTitleStripHeight - 1) UIFrameWnd::OnLBtnDown(x, y);
}

void UIEmotionWnd::InsertText(const std::string& text, int box) {
  UIEditCtrl* target = nullptr;
  if (box == -1) {
    UIWindow* focus = WindowMgr().GetFocus();
    for (UIEditCtrl2* candidate : m_boxes)
      if (candidate == focus) target = candidate;
  } else if (box >= 0 && box < kKeys) {
    target = m_boxes[static_cast<size_t>(box)];
  }
  if (target) AppendText(*target, text);
}

void UIEmotionWnd::SaveShortcuts() {
  auto key = plat::RegKey::Create(plat::RegRoot::LocalMachine, g_programKey + "\\ShortCutList\\");
  if (!key) return;
  for (int i = 0; i < kKeys; ++i) {
    const std::string text = m_boxes[static_cast<size_t>(i)]->GetText();
    key->SetString(std::to_string(i), text);
    if (!text.empty()) SessionShortcuts().SetEmotionShortcut(i, text);
  }
}

void UIEmotionWnd::StoreInfo() {
  StoreLayout(*this, m_info);
  SaveShortcuts();
}

intptr_t UIEmotionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgEnter:
      SaveShortcuts();
      return 0;
    case kMsgButtonClick:
      if (a == kCloseButtonId) {
        WindowMgr().DeleteWindow(kWndEmotion);
      } else if (a == kListButtonId) {
        UIWindowMgr& mgr = WindowMgr();
        if (mgr.GetWindow(kWndEmotionList)) {
          mgr.DeleteWindow(kWndEmotionList);
        } else {
          mgr.MakeWindow(kWndEmotionList);
        }
      }
      return 0;
    case kMsgLayoutRecord:
      m_info = TakeLayout(*this, a, kShortcutReset);
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void RegisterEmotionWindows(UIWindowMgr& mgr) {
  UIWindowClass list;
  list.construct = [] { return std::make_unique<UIEmotionListWnd>(); };
  list.width = UIEmotionListWnd::kWidth;
  list.height = UIEmotionListWnd::kHeight;
  list.place = [](int, int, int* x, int* y) {
    *x = CenterToScreenWidth(400);
    *y = CenterToScreenHeight(60);
  };
  list.layout = mgr.AddLayoutRecord(std::make_unique<UILayoutRecord>("EMOTIONLISTWNDINFO", kListReset));
  mgr.RegisterWindowClass(kWndEmotionList, std::move(list));

  UIWindowClass shortcuts;
  shortcuts.construct = [] { return std::make_unique<UIEmotionWnd>(); };
  shortcuts.width = UIEmotionWnd::kWidth;
  shortcuts.height = UIEmotionWnd::kHeight;
  shortcuts.place = [](int, int, int* x, int* y) {
    *x = CenterToScreenWidth(300);
    *y = CenterToScreenHeight(60);
  };
  shortcuts.layout = mgr.AddLayoutRecord(std::make_unique<UILayoutRecord>("EMOTIONWNDINFO", kShortcutReset));
  // The first box keeps the keyboard once the window is on top.
  shortcuts.onOpen = [](UIWindowMgr& m, UIWindow& window) {
    if (auto* wnd = dynamic_cast<UIEmotionWnd*>(&window)) m.SetFocus(wnd->m_boxes[0]);
  };
  mgr.RegisterWindowClass(kWndEmotion, std::move(shortcuts));
}
