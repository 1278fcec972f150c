#include "windows/social/clan_wnd.h"

#include <cstdio>

#include "session/clan_info_mgr.h"
#include "session/session_map_tables.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/static_text.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/social/picture_window_ids.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kTabMsg = 2355;
constexpr int kCounterMsg = 2356, kNameMsg = 2357, kRelationsMsg = 2358, kAlliesMsg = 2359, kHostilesMsg = 2360;
constexpr int kMasterMsg = 2362, kOnlineMsg = 2363, kHomeMsg = 2364;
constexpr int kRowsShown = 3;
constexpr int kRowHeight = 16;

// The clan store; the window draws nothing of a clan without one.
const CClanInfoMgr* Clan() { return CClanInfoMgr::GetInstance(); }

// "clan_system\<kind>NN.bmp" in the interface folder.
std::string ClanPicture(const char* kind, int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", number);
  return UiPath(std::string("clan_system\\") + kind + digits + ".bmp");
}

std::string PetIllustration() { return UiPath("illust\\\xC6\xEA_\xC6\xF7\xC6\xF7\xB8\xB5.bmp"); }  // 펫_포포링

void Line(UIWindow& w, int x, int y, const std::string& text) { w.TextOut(x, y, text, 0, 0, 12, 0x000000, false); }

std::string Labelled(int msg, const std::string& value) { return std::string(GetMsgStr(msg)) + " : " + value; }

}  // namespace

// --- Frame -------------------------------------------------------------------------

void UIClanWnd::OnCreate(int, int) {
  if (m_tabLabel) return;
  m_tabLabel = new UIStaticText();
  m_tabLabel->Create(62, 15);
  m_tabLabel->Move(3, 22);
  m_tabLabel->SetText(GetMsgStr(kTabMsg), 0);
  AddChild(m_tabLabel);
  MakeCloseButton(*this, "Ctrl+G", m_w);
}

void UIClanWnd::OnDraw() {
  FillRect(0, 17, m_w, 24, GetColorChip(10, 2));
  FillRect(1, 18, 64, 23, GetColorChip(2, 2));
  DrawTitleBar(*this, false, "", m_w);
  FillRect(0, 41, m_w, m_h - 41, GetColorChip(14, 6));
  FillRect(1, 41, m_w - 2, m_h - 41, GetColorChip(2, 2));
  DrawButtonBar(*this, 0, m_w, 2);
}

void UIClanWnd::StoreInfo() {
  if (!m_info) return;
  m_info->rect = {m_x, m_y, m_w, m_h};
}

intptr_t UIClanWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a != kCtrlFrameClose) break;
      DeleteWnd(kWndClan);
      return 0;
    case kMsgLayoutRecord: {
      m_info = reinterpret_cast<UILayoutRecord*>(a);
      if (!m_info) return 0;
      const UIWindowMgr& mgr = WindowMgr();
      if (!m_info->rect.IsValid(mgr.GetScreenWidth(), mgr.GetScreenHeight())) m_info->Reset();
      Move(m_info->rect.x, m_info->rect.y);
      return 0;
    }
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- Information page --------------------------------------------------------------------

void UIClanInfoManageWnd::OnCreate(int width, int height) {
  UIClanWnd::OnCreate(width, height);
  m_selectedAlly = m_selectedHostile = -1;
  if (CClanInfoMgr* clan = CClanInfoMgr::GetInstance(); clan && clan->m_bInClan) clan->m_infoNumber = 1;
  LoadEmblem();
}

void UIClanInfoManageWnd::LoadEmblem() {
  m_emblem.clear();
  const CClanInfoMgr* clan = Clan();
  if (!clan || !clan->m_bInClan) return;
  m_emblem = ClanPicture("clan_emblem", clan->m_clanId);
  if (!UiBitmapSize(m_emblem, nullptr, nullptr)) m_emblem = ClanPicture("clan_emblem", 1);
}

void UIClanInfoManageWnd::OnDraw() {
  UIClanWnd::OnDraw();
  const CClanInfoMgr* clan = Clan();
  if (!clan) return;
  Line(*this, 8, 49, Labelled(kNameMsg, clan->m_clanName));
  Line(*this, 8, 65, Labelled(kCounterMsg, std::to_string(clan->m_infoNumber)));
  Line(*this, 8, 81, Labelled(kMasterMsg, clan->m_masterName));
  Line(*this, 8, 97, std::string(GetMsgStr(kOnlineMsg)) + " : ");
  DrawUiBitmap(*this, 128, 95, BasicInterfacePath("grp_online.bmp"), true);
  Line(*this, 138, 97, "   " + std::to_string(clan->m_onlineCount));
  std::string map = clan->m_mapName;
  if (map.size() > 4 && map.compare(map.size() - 4, 4, ".gat") == 0) map.replace(map.size() - 4, 4, ".rsw");
  const char* shown = SessionMapTables().GetMapDisplayName(map.c_str());
  Line(*this, 8, 113, Labelled(kHomeMsg, shown ? shown : map));
  Line(*this, 200, 65, GetMsgStr(kRelationsMsg));
  Line(*this, 200, 139, GetMsgStr(kAlliesMsg));
  Line(*this, 200, 213, GetMsgStr(kHostilesMsg));

  if (clan->m_clanId != 0) {
    if (!DrawUiBitmap(*this, 8, 145, ClanPicture("clan_illust", clan->m_clanId), true))
      DrawUiBitmap(*this, 8, 145, PetIllustration(), true);
  } else {
    DrawUiBitmap(*this, 50, 145, PetIllustration(), true);
  }
  FillRect(279, 64, 26, 26, GetColorChip(6, 2));
  if (clan->m_clanId != 0 && !m_emblem.empty()) DrawUiBitmap(*this, 280, 65, m_emblem, true);

  struct Box {
    int kind, top, selected;
  };
  for (const Box& box : {Box{0, 155, m_selectedAlly}, Box{1, 229, m_selectedHostile}}) {
    FillRect(200, box.top, 168, 48, GetColorChip(14, 6));
    int row = 0;
    for (const CClanRelation& relation : clan->m_relatedClans) {
      if (relation.m_kind != box.kind) continue;
      if (row >= kRowsShown) break;
      const int y = box.top + 2 + kRowHeight * row;
      if (row == box.selected) FillRect(204, y, 80, kRowHeight, GetColorChip(6, 2));
      Line(*this, 204, y, relation.m_name);
      ++row;
    }
  }
}

intptr_t UIClanInfoManageWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgRefresh) {
    LoadEmblem();
    InvalidateAll();
    return 0;
  }
  return UIClanWnd::SendMsg(sender, message, a, b, c, d);
}
