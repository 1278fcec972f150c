#include "windows/guild/guild_wnd.h"

#include "session/guild_data.h"
#include "ui/controls/controls_host.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/guild/guild_helper_wnds.h"
#include "windows/guild/guild_info_manage_wnd.h"
#include "windows/guild/guild_member_manage_wnd.h"
#include "windows/guild/guild_notice_wnd.h"
#include "windows/guild/guild_position_manage_wnd.h"
#include "windows/guild/guild_reason_wnds.h"
#include "windows/guild/guild_skill_wnd.h"
#include "windows/guild/guild_total_info_wnd.h"
#include "windows/social/guild_storage_log_wnd.h"
#include "windows/status/frame_helpers.h"
#include "world/mode_services.h"

namespace {

constexpr int kPageCount = 7;
constexpr int kTabTextFirst = 340;
constexpr int kTabStripTop = 17;
constexpr int kTabStripBottom = 41;
constexpr int kButtonBarStyle = 2;

// The guild-menu bit each page needs (0: none; -1: never by a tab).
constexpr int32_t kPageBits[kPageCount] = {0, 0x01, 0x02, 0, 0x10, 0x80, -1};

SGuildWndInfo s_info;

int FirstPageId() { return kWndGuildInfo; }

}  // namespace

bool SGuildWndInfo::IsValid(int screenWidth, int screenHeight) const {
  return width == UIGuildWnd::kWidth && height == UIGuildWnd::kHeight && x >= 0 && x <= screenWidth - width && y >= 0 &&
         y <= screenHeight - height && page >= 0 && page < kPageCount;
}

SGuildWndInfo& GetGuildWndInfo() { return s_info; }

UIGuildWnd::UIGuildWnd() = default;
UIGuildWnd::~UIGuildWnd() = default;

bool UIGuildWnd::CanShowPage(int page, int32_t menuFlags) {
  if (page < 0 || page >= kPageCount || kPageBits[page] < 0) return false;
  if (kPageBits[page] == 0) return true;
  return menuFlags != -1 && (menuFlags & kPageBits[page]) != 0;
}

void UIGuildWnd::RequestGuildData(int kind) {
  if (g_guildData.m_masterName.empty()) SendGuildRequest(kReqGuildData, 0);
  if (kind >= 0) SendGuildRequest(kReqGuildData, kind);
}

void UIGuildWnd::CreateTabs() {
  if (m_tabsMade) return;
  m_tabsMade = true;
  if (g_guildData.m_menuFlags == -1) SendGuildRequest(kReqGuildMenuBits);
  MakeCloseButton(*this, "Alt+G", 0);
}

void UIGuildWnd::StoreInfo() {
  if (!m_info) return;
  m_info->x = m_x;
  m_info->y = m_y;
  m_info->width = m_w;
  m_info->height = m_h;
  m_info->page = GetPageIndex();
}

void UIGuildWnd::OnDraw() {
  FillRect(0, kTabStripTop, m_w, 24, GetColorChip(10, 2));
  for (int i = 0; i < kTabCount; ++i) {
    const int x = 1 + kTabPitch * i;
    FillRect(x, 18, 64, 23, i == GetPageIndex() ? GetColorChip(2, 2) : GetColorChip(14, 6));
    const std::string label = ShortenText(GetMsgStr(kTabTextFirst + i), 62, 0, 12, false);
    TextOut(3 + kTabPitch * i, 22, label, 0, 0, 12, 0, false);
  }
  DrawTitleBar(*this, false, "", m_w);
  FillRect(0, kTabStripBottom, m_w, m_h - kTabStripBottom, GetColorChip(14, 6));
  FillRect(1, kTabStripBottom, m_w - 2, m_h - kTabStripBottom, GetColorChip(2, 2));
  DrawButtonBar(*this, kButtonBarStyle, m_w, 1);
}

void UIGuildWnd::OnLBtnDown(int x, int y) {
  if (y < kTabStripTop) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  if (y <= kTabStripBottom) {
    const int tab = x / kTabPitch;
    if (tab < kTabCount && tab != GetPageIndex()) SendMsg(this, kMsgGuildSwitchPage, tab);
  }
}

intptr_t UIGuildWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgLayoutRecord: {
      m_info = reinterpret_cast<SGuildWndInfo*>(a);
      if (!m_info) return 0;
      const UIWindowMgr& mgr = WindowMgr();
      if (!m_info->IsValid(mgr.GetScreenWidth(), mgr.GetScreenHeight())) m_info->Reset();
      Move(m_info->x, m_info->y);
      return 0;
    }
    case kMsgRefresh:
      Invalidate();
      return 0;
    case kMsgGuildSwitchPage: {
      const int page = static_cast<int>(a);
      if (!CanShowPage(page, g_guildData.m_menuFlags)) return 0;
      UIWindowMgr& mgr = WindowMgr();
      // Closing stores this page's place; the record then names the page
      // shown next, so the guild window reopens on it.
      mgr.DeleteWindow(kWndGuild);
      s_info.page = page;
      mgr.MakeWindow(FirstPageId() + page);
      return 0;
    }
    case kMsgButtonClick:
      if (a == kCloseButtonId) {
        WindowMgr().DeleteWindow(kWndGuild);
        return 0;
      }
      break;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

namespace {

template <class Page>
UIWindowClass PageClass() {
  UIWindowClass cls;
  cls.construct = [] { return std::make_unique<Page>(); };
  cls.width = UIGuildWnd::kWidth;
  cls.height = UIGuildWnd::kHeight;
  cls.onOpen = [](UIWindowMgr&, UIWindow& window) {
    window.SendMsg(nullptr, kMsgLayoutRecord, reinterpret_cast<intptr_t>(&s_info), 0, 0, 0);
  };
  cls.onClose = [](UIWindowMgr&, UIWindow& window) { window.StoreInfo(); };
  return cls;
}

}  // namespace

void RegisterGuildWindows(UIWindowMgr& mgr) {
  UIWindowClass whole;
  whole.openGroup = [](UIWindowMgr& m) -> UIWindow* {
    if (!s_info.IsValid(m.GetScreenWidth(), m.GetScreenHeight())) s_info.Reset();
    return m.MakeWindow(FirstPageId() + s_info.page);
  };
  whole.closeGroup = [](UIWindowMgr& m) {
    bool any = false;
    for (int page = 0; page < kPageCount; ++page) any = m.DeleteWindow(FirstPageId() + page) || any;
    return any;
  };
  mgr.RegisterWindowClass(kWndGuild, std::move(whole));
  mgr.RegisterWindowClass(kWndGuildInfo, PageClass<UIGuildInfoManageWnd>());
  mgr.RegisterWindowClass(kWndGuildMembers, PageClass<UIGuildMemberManageWnd>());
  mgr.RegisterWindowClass(kWndGuildPositions, PageClass<UIGuildPositionManageWnd>());
  mgr.RegisterWindowClass(kWndGuildSkills, PageClass<UIGuildSkillWnd>());
  mgr.RegisterWindowClass(kWndGuildExpelled, PageClass<UIGuildBanishedMemberWnd>());
  mgr.RegisterWindowClass(kWndGuildNotice, PageClass<UIGuildNoticeWnd>());
  mgr.RegisterWindowClass(kWndGuildTotalInfo, PageClass<UIGuildTotalInfoWnd>());
  RegisterGuildReasonWindows(mgr);
  RegisterGuildStorageLogWindow(mgr);
  RegisterGuildHelperWindows(mgr);
}

void UpdateGuildWindows() {
  for (int page = 0; page < kPageCount; ++page) {
    if (UIWindow* window = WindowMgr().GetWindow(FirstPageId() + page))
      window->SendMsg(nullptr, kMsgRefresh, 0, 0, 0, 0);
  }
}

void SendGuildRequest(int code, intptr_t a, intptr_t b, intptr_t c) { SendModeRequest(code, a, b, c); }
