#include "windows/menu_icon_wnd.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/chat_colour.h"
#include "app/lua_bridge.h"
#include "session/guild_data.h"
#include "session/session_ids.h"
#include "session/session_instance.h"
#include "session/session_option_switches.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/controls/controls_host.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/captcha/captcha_ids.h"
#include "windows/captcha/sns_windows.h"
#include "windows/chat/buttons_of_basic_wnd.h"
#include "windows/items/cash_shop_wnd.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kOptionIcon = 170;
constexpr int kColumns = 5;

struct IconEntry {
  const char* name;
  int id;
  bool hasNew;
  int keyWindow;  // the window whose key the tooltip names
  int text;       // the tooltip's message text
};

// In creation order; "booking" is listed but never made.
constexpr IconEntry kIcons[] = {
    {"status", 169, true, 11, 105},
    {"equip", 172, false, 10, 104},
    {"item", 171, true, 8, 106},
    {"skill", 173, true, 37, 283},
    {"booking", 356, false, -1, 0},
    {"party", 176, false, 69, 103},
    {"guild", 350, false, 59, 3134},
    {"battle", 353, false, 157, 2003},
    {"quest", 338, false, 134, 1317},
    {"map", 196, false, 140, 2859},
    {"navigation", 407, false, 203, 2353},
    {"option", 170, false, kWndNone, 265},
    {"bank", 438, false, 251, 3135},
    {"rec", 376, false, 198, 2350},
    {"mail", 453, true, 263, 3136},
    {"achievement", 450, true, 270, 2646},
    {"tip", 488, false, kWndNone, 3239},
    {"shop", 489, false, 184, 3137},
    {"keyboard", 347, false, kWndNone, 3128},
    {"sns", 495, false, 282, 2845},
};

const IconEntry* FindIcon(int id) {
  for (const IconEntry& entry : kIcons)
    if (entry.id == id && entry.keyWindow >= 0) return &entry;
  return nullptr;
}

std::string MenuPath(const std::string& name) { return ResolveUiPath(UiPath("menu_icon\\" + name)); }

template <class T>
T* MakeButton(UIWindow& parent, int id, int x, int y, const std::string& normal, const std::string& over,
              const std::string& pressed) {
  auto* button = new T();
  button->SetBitmapName(normal.c_str(), 0);
  button->SetBitmapName(over.c_str(), 1);
  button->SetBitmapName(pressed.c_str(), 2);
  button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
  button->Move(x, y);
  button->m_id = id;
  button->SetShow(false);
  parent.AddChild(button);
  return button;
}

}  // namespace

// --- An icon ----------------------------------------------------------------------

void UIMenuIcon::OnMouseMove(int x, int y) {
  const IconEntry* entry = FindIcon(m_id);
  if (!entry) return;
  const std::string text = GetMsgStr(entry->text);
  if (m_id == kOptionIcon) {
    m_toolTip = text + " (Esc)";
    return;
  }
  const char* key = nullptr;
  CLuaBridge* lua = SessionScripts().m_luaBridge;
  if (!lua || !CallLuaFunction(lua, "GetBeHaviorOfWindow", "d>s", entry->keyWindow, &key)) key = nullptr;
  m_toolTip = key && *key ? text + " (" + key + ")" : text;
}

// --- The bar ----------------------------------------------------------------------

UIMenuIconWnd::UIMenuIconWnd() : UIFrameWnd(1) { m_id = kWndMenuIcon; }
UIMenuIconWnd::~UIMenuIconWnd() = default;

bool UIMenuIconWnd::IsExpanded() { return SessionOptions().m_showMenuIcon != 0; }

void UIMenuIconWnd::SetExpanded(bool expanded) {
  SessionOptions().m_showMenuIcon = expanded ? 1 : 0;
  Invalidate();
}

UIMenuIcon* UIMenuIconWnd::Icon(int id) const {
  const auto it = m_icons.find(id);
  return it == m_icons.end() ? nullptr : it->second;
}

UIMenuIcon* UIMenuIconWnd::NewIcon(int id) const {
  const auto it = m_newIcons.find(id);
  return it == m_newIcons.end() ? nullptr : it->second;
}

void UIMenuIconWnd::Move(int x, int y) {
  // The bar's pictures start 4 pixels into the window: its top lies above y.
  m_x = x;
  m_y = y - 4;
  Invalidate();
}

void UIMenuIconWnd::OnCreate(int, int) {
  const bool secondRace = CSessionIds::IsDoramJob(SessionStatus().m_job);
  int n = 0;
  for (const IconEntry& entry : kIcons) {
    if (entry.id == 356 || entry.id == kDefaultControlId) continue;
    const std::string name = entry.id == 169 && secondRace ? "status_doram" : entry.name;
    const int x = 9 + (n % kColumns) * 42;
    const int row = n / kColumns;
    const std::string normal = MenuPath("bt_" + name + ".bmp");
    m_icons[entry.id] = MakeButton<UIMenuIcon>(*this, entry.id, x, 23 + row * 43, normal, normal,
                                               MenuPath("bt_" + name + "_press.bmp"));
    if (entry.hasNew) {
      const std::string fresh = MenuPath("bt_" + name + "_new.bmp");
      m_newIcons[entry.id] = MakeButton<UIMenuIcon>(*this, entry.id, x, 17 + row * 43, fresh, fresh,
                                                    MenuPath("bt_" + name + "_new_press.bmp"));
    }
    ++n;
  }
  m_backgroundPath = MenuPath("bg_menu.tga");  // looked up on disk once, not at every repaint
  m_menu = MakeButton<UIBitmapButton>(*this, kMenuButton, 0, 4, MenuPath("bt_menu_normal.bmp"),
                                      MenuPath("bt_menu_over.bmp"), MenuPath("bt_menu_press.bmp"));
  m_menuNew = MakeButton<UIBitmapButton>(*this, kMenuButton, 0, 0, MenuPath("bt_menu_new_normal.bmp"),
                                         MenuPath("bt_menu_new_over.bmp"), MenuPath("bt_menu_new_press.bmp"));
  m_close = MakeButton<UIBitmapButton>(*this, kCloseButton, 0, 4, MenuPath("bt_menu_close_normal.bmp"),
                                       MenuPath("bt_menu_close_over.bmp"), MenuPath("bt_menu_close_press.bmp"));
  SendMsg(this, kMsgButtonClick, IsExpanded() ? kMenuButton : kCloseButton, 0, 0, 0);
}

void UIMenuIconWnd::OnDraw() {
  ClearRP();
  const bool expanded = IsExpanded();
  m_menu->SetShow(false);
  m_menuNew->SetShow(false);
  m_close->SetShow(false);
  if (expanded) {
    m_close->SetShow(true);
  } else if (!m_marks.empty()) {
    m_menuNew->SetShow(true);
  } else {
    m_menu->SetShow(true);
  }
  if (expanded) {
    // One quad: the background is the same picture at the same place for every icon.
    UITextureQuadRequest background;
    background.x = 0;
    background.y = 13;
    background.texturePath = m_backgroundPath;
    AddTextureQuadByName(background);
  }
  for (const auto& [id, icon] : m_icons) {
    UIMenuIcon* fresh = NewIcon(id);
    if (!expanded) {
      icon->SetShow(false);
      if (fresh) fresh->SetShow(false);
      continue;
    }
    const bool marked = std::find(m_marks.begin(), m_marks.end(), id) != m_marks.end();
    icon->SetShow(!marked);
    if (fresh) fresh->SetShow(marked);
  }
}

bool UIMenuIconWnd::HitTest(int x, int y) {
  if (!m_show || !AcceptsMouse()) return false;
  if (IsExpanded()) return x >= 0 && y >= 0 && x < m_w && y < m_h;
  return x >= 0 && x < m_w && y >= 0 && y < m_menuNew->m_h;
}

bool UIMenuIconWnd::ToggleWindow(int windowId) {
  UIWindowMgr& mgr = WindowMgr();
  if (mgr.DeleteWindow(windowId)) return false;
  return mgr.MakeWindow(windowId) != nullptr;
}

void UIMenuIconWnd::SetMark(int iconId, bool on) {
  const auto it = std::find(m_marks.begin(), m_marks.end(), iconId);
  if (on && it == m_marks.end()) m_marks.push_back(iconId);
  if (!on && it != m_marks.end()) m_marks.erase(it);
  Invalidate();
}

void UIMenuIconWnd::ClearMarkWhenMade(int windowId, int iconId) {
  if (ToggleWindow(windowId)) SendMsg(this, kMsgButtonClick, kMarkControl, iconId, 0, 0);
}

intptr_t UIMenuIconWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgRefresh) {
    SetExpanded(!IsExpanded());
  } else if (message == kMsgButtonClick) {
    UIWindowMgr& mgr = WindowMgr();
    switch (a) {
      case 169:
        ClearMarkWhenMade(kWndStatus, 169);
        break;
      case 171:
        ClearMarkWhenMade(kWndItem, 171);
        break;
      case 173:
        ClearMarkWhenMade(kWndSkillList, 173);
        break;
      case 450:
        ClearMarkWhenMade(kWndAchievement, 450);
        break;
      case 350:
        ToggleWindow(g_guildData.m_guildId >= 1 ? kWndGuild : kWndGuildHelper);
        break;
      case 347:
        ToggleWindow(kWndHotKeyGuide);
        break;
      case 488:
        ToggleWindow(kWndTipBox);
        break;
      case 489:
        AskForCashShop();
        break;
      case 495: {
        constexpr int kSharingClose = 178;
        // Pressed again while the sharing window is open, it closes it.
        if (CSnsShotMgr* sns = CSnsShotMgr::GetInstance(); sns && sns->OpenSnsWindow(0) == 0) {
          if (UIWindow* share = mgr.GetWindow(kWndConnectTwitter)) share->SendMsg(this, kMsgButtonClick, kSharingClose);
        }
        break;
      }
      case 170:
        ToggleWindow(kWndEscOption);
        break;
      case 172:
      case 176:
      case 196:
      case 338:
      case 353:
      case 376:
      case 407:
      case 438:
      case 453:
        PressMainMenuButton(this, static_cast<int>(a));
        break;
      case kMenuButton:
        SetExpanded(true);
        break;
      case kCloseButton:
        SetExpanded(false);
        break;
      case kMarkControl:
        SetMark(static_cast<int>(b), c >= 1);
        break;
      default:
        break;
    }
  }
  return UIWindow::SendMsg(sender, message, a, b, c, d);
}

void RegisterMenuIconWindow(UIWindowMgr& mgr) {
  UIWindowClass bar;
  bar.construct = [] { return std::make_unique<UIMenuIconWnd>(); };
  bar.width = UIMenuIconWnd::kWidth;
  bar.height = UIMenuIconWnd::kHeight;
  bar.x = 0;
  bar.y = 225;
  mgr.RegisterWindowClass(kWndMenuIcon, std::move(bar));
}
