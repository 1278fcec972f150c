#include "windows/guild/guild_info_manage_wnd.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "app/folder_util.h"
#include "app/globals.h"
#include "platform/compression.h"
#include "resource/bitmap_res.h"
#include "resource/file.h"
#include "resource/res_mgr.h"
#include "session/guild_data.h"
#include "session/session_social.h"
#include "ui/balloon_text.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/game_requests.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kMsgTextNoEmblem = 3037;
constexpr int kMsgTextDisbandAsk = 2564;
constexpr int kMsgTextBreak = 351;
constexpr int kMaxListHeight = 160;
constexpr int kRelationLines = 3;

std::string LabelText(int label, const std::string& value) { return std::string(GetMsgStr(label)) + " : " + value; }
std::string LabelNumber(int label, int value) { return LabelText(label, std::to_string(value)); }

// The related guilds of one kind, in the store's order.
std::vector<const CGuildRelation*> Relations(int kind) {
  std::vector<const CGuildRelation*> out;
  for (const CGuildRelation& r : g_guildData.m_relations)
    if (r.m_kind == kind) out.push_back(&r);
  return out;
}

}  // namespace

UIGuildInfoManageWnd::UIGuildInfoManageWnd() = default;
UIGuildInfoManageWnd::~UIGuildInfoManageWnd() = default;

bool UIGuildInfoManageWnd::PlayerIsMaster() const { return g_guildData.m_isMaster != 0; }

void UIGuildInfoManageWnd::UpdateEmblemName() {
  m_emblemName.clear();
  SessionSocial().GetEmblemFileName(m_emblemName, m_guildId, m_emblemVersion);
}

void UIGuildInfoManageWnd::OnCreate(int width, int height) {
  CreateTabs();
  m_selectedAlly = m_selectedEnemy = -1;
  m_guildId = g_guildData.m_guildId;
  m_emblemVersion = g_guildData.m_emblemVersion;
  RequestGuildData(-1);
  g_guildData.m_relationsRequested = 1;
  SendGuildRequest(kReqGuildData, 4);
  g_guildData.m_infoRequested = 1;
  SendGuildRequest(kReqGuildData, 0);
  g_guildData.m_membersRequested = 1;
  SendGuildRequest(kReqGuildData, 1);
  UpdateEmblemName();
  CResMgr* res = CResMgr::GetInstance();
  if (!res || !res->IsExist(m_emblemName.c_str())) SendGuildRequest(kReqGuildEmblem, m_guildId);
  m_emblemButton = MakeBitmapButton(*this, kEmblemButtonId, -200, -200, UiPath("btn_edit.bmp"),
                                    UiPath("btn_edit_a.bmp"), UiPath("btn_edit_b.bmp"));
  m_disbandButton = MakeBitmapButton(*this, kDisbandButtonId, -200, -200, UiPath("btn_disBand.bmp"),
                                     UiPath("btn_disBand_a.bmp"), UiPath("btn_disBand_b.bmp"));
  PlaceButtons();
}

void UIGuildInfoManageWnd::PlaceButtons() {
  if (PlayerIsMaster()) {
    m_emblemButton->Move(m_w - m_emblemButton->m_w - 8, 69);
    m_disbandButton->Move(m_w - m_disbandButton->m_w - 15, m_h - m_disbandButton->m_h - 5);
  } else {
    m_emblemButton->Move(-200, -200);
    m_disbandButton->Move(-200, -200);
  }
}

void UIGuildInfoManageWnd::ListEmblemFiles() {
  m_emblemFiles.clear();
  GetFileList(m_emblemFiles, g_programFolder + "\\emblem\\", "*.bmp");
}

void UIGuildInfoManageWnd::PrepareEmblemUpload(const std::string& name) {
  m_emblemUpload.clear();
  CFile file;
  if (!file.Open("..\\emblem\\" + name, 0, true, false)) return;
  std::vector<uint8_t> bytes(file.GetLength());
  if (!bytes.empty() && !file.Read(bytes.data(), static_cast<uint32_t>(bytes.size()))) return;
  CBitmapRes bitmap;
  if (!bitmap.LoadFromMemory(name, bytes.data(), bytes.size(), false)) return;
  if (bitmap.GetWidth() != kEmblemSide || bitmap.GetHeight() != kEmblemSide) return;
  std::vector<uint8_t> packed;
  // The buffer had the file's size: a stream that does not fit is not sent.
  if (!plat::Compress(bytes, packed) || packed.size() > bytes.size()) return;
  m_emblemUpload = std::move(packed);
}

void UIGuildInfoManageWnd::OpenEmblemList() {
  DeleteWnd(kWndComboDrop);
  ListEmblemFiles();
  if (m_emblemFiles.empty()) {
    UIMessageBox(GetMsgStr(kMsgTextNoEmblem), kBoxKindOk, 0, "Caution", 280, 120);
    return;
  }
  UIWindow* list = MakeWnd(kWndComboDrop);
  if (!list) return;
  for (const std::string& name : m_emblemFiles)
    list->SendMsg(this, kMsgComboAdd, reinterpret_cast<intptr_t>(name.c_str()));
  const int n = static_cast<int>(m_emblemFiles.size());
  list->Resize(160, std::min(16 * n, kMaxListHeight));
  list->SendMsg(this, kMsgComboNotifyWnd, kWndGuildInfo);
  int x = m_w - 162, y = 87;
  LocalToScreen(&x, &y);
  list->Move(x, y);
}

void UIGuildInfoManageWnd::ChooseEmblem(int index) {
  if (index < 0 || index >= static_cast<int>(m_emblemFiles.size())) return;
  const std::string name = *std::next(m_emblemFiles.begin(), index);
  if (name.empty()) return;
  CResMgr* res = CResMgr::GetInstance();
  auto* bitmap = res ? dynamic_cast<CBitmapRes*>(res->GetRes(("..\\..\\emblem\\" + name).c_str())) : nullptr;
  if (!bitmap || bitmap->GetWidth() != kEmblemSide || bitmap->GetHeight() != kEmblemSide) return;
  PrepareEmblemUpload(name);
  // An emblem that could not be prepared is not sent: an empty upload would
  // take the guild's emblem away.
  if (m_emblemUpload.empty()) return;
  SendGuildRequest(kReqGuildEmblemUpload, reinterpret_cast<intptr_t>(m_emblemUpload.data()),
                   static_cast<intptr_t>(m_emblemUpload.size()), m_guildId);
  SendGuildRequest(kReqGuildEmblem, m_guildId);
}

void UIGuildInfoManageWnd::Disband() {
  UIMessageBox(GetMsgStr(kMsgTextDisbandAsk), kBoxKindOk, 0, "\xB8\xDE\xBD\xC3\xC1\xF6", 280, 120);
  MakeWnd(kWndGuildDisband);
}

void UIGuildInfoManageWnd::OnRBtnUp(int x, int y) {
  m_menuX = x;
  m_menuY = y;
  LocalToScreen(&m_menuX, &m_menuY);
  if (x < 201 || x > 287) return;
  int kind = -1, slot = 0;
  if (y >= 158 && y <= 204) {
    kind = 0;
    slot = (y - 157) / 16;
  } else if (y >= 232 && y <= 278) {
    kind = 1;
    slot = (y - 231) / 16;
  } else {
    return;
  }
  m_selectedAlly = m_selectedEnemy = -1;
  const int count = g_guildData.CountRelations(kind);
  if (count > 0) {
    (kind == 0 ? m_selectedAlly : m_selectedEnemy) = slot;
    if (slot < count) {
      m_menuRelation = {Relations(kind)[static_cast<size_t>(slot)]->m_guildId, kind};
      SendMsg(this, kMsgMemberMenu);
    }
  }
  Invalidate();
}

void UIGuildInfoManageWnd::OpenMenu() {
  m_menu.clear();
  DeleteWnd(kWndMenu);
  if (PlayerIsMaster()) m_menu.push_back(kBreakRelation);
  if (m_menu.empty()) return;
  UIWindow* menu = MakeWnd(kWndMenu);
  if (!menu) return;
  menu->SendMsg(this, kMsgMenuAddLine, reinterpret_cast<intptr_t>(GetMsgStr(kMsgTextBreak)));
  menu->SendMsg(this, kMsgImgMenuSetTarget, kWndGuildInfo);
  menu->SendMsg(this, kMsgMenuLayout);
  const int x = std::max(1, std::min(m_menuX + 1, UIScreenWidth() - menu->m_w));
  const int y = std::max(1, std::min(m_menuY + 1, UIScreenHeight() - menu->m_h));
  menu->Move(x, y);
}

void UIGuildInfoManageWnd::OnMenuChoice(int index) {
  if (index < 0 || index >= static_cast<int>(m_menu.size()) || m_menu[static_cast<size_t>(index)] != kBreakRelation)
    return;
  // Relations may have been added or broken off while the menu was open: the
  // relation the menu was opened on is broken off, when it is still there.
  const auto [guildId, kind] = m_menuRelation;
  if (guildId == 0) return;
  const std::vector<const CGuildRelation*> list = Relations(kind);
  if (std::none_of(list.begin(), list.end(), [id = guildId](const CGuildRelation* r) { return r->m_guildId == id; }))
    return;
  SendGuildRequest(kReqGuildBreakRelation, guildId, kind);
}

intptr_t UIGuildInfoManageWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgRefresh:
      m_guildId = g_guildData.m_guildId;
      m_emblemVersion = g_guildData.m_emblemVersion;
      UpdateEmblemName();
      PlaceButtons();
      Invalidate();
      return 0;
    case kMsgComboChoice:
      ChooseEmblem(static_cast<int>(a));
      return 0;
    case kMsgMemberMenu:
      OpenMenu();
      return 0;
    case kMsgItemChosen:
      OnMenuChoice(static_cast<int>(a));
      return 0;
    case kMsgButtonClick:
      if (a == kEmblemButtonId) {
        OpenEmblemList();
        return 0;
      }
      if (a == kDisbandButtonId) {
        Disband();
        return 0;
      }
      break;
    default:
      break;
  }
  return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
}

void UIGuildInfoManageWnd::OnDraw() {
  UIGuildWnd::OnDraw();
  const CGuildData& g = g_guildData;
  auto text = [this](int x, int y, const std::string& s) { TextOut(x, y, s, 0, 0, 12, 0, false); };
  text(8, 49, LabelText(328, g.m_guildName));
  text(8, 65, LabelNumber(329, g.m_level));
  text(8, 81, LabelText(330, CutNamelessMarker(g.m_masterName)));
  const std::string members =
      LabelText(331, std::to_string(g.m_memberCount) + " / " + std::to_string(g.m_maxMemberCount));
  text(8, 97, members);
  if (g_serviceType == 0) {
    DrawUiBitmap(*this, 128, 95, BasicInterfacePath("grp_online.bmp"), true);
    text(138, 97, "   " + std::to_string(g.m_onlineCount));
  } else {
    const int x = 8 + GetTextWidth(members, 0, 0, 12, false) + 16;
    int w = 0;
    DrawUiBitmap(*this, x, 95, BasicInterfacePath("grp_online.bmp"), true, &w);
    text(x + w, 97, " " + std::to_string(g.m_onlineCount));
  }
  text(8, 113, LabelNumber(332, g.m_averageLevel));
  text(8, 129, LabelText(333, g.m_territory));
  text(8, 161, GetMsgStr(334));
  text(200, 49, LabelNumber(335, g.m_exp));
  text(200, 73, GetMsgStr(336));
  text(200, 97, LabelNumber(337, g.m_taxPoints));
  text(200, 139, GetMsgStr(338));
  text(200, 213, GetMsgStr(339));

  FillRect(299, 64, 26, 26, GetColorChip(6, 2));
  CResMgr* res = CResMgr::GetInstance();
  UIBitmapView emblem;
  if (res && res->IsExist(m_emblemName.c_str()) && GetHeldBitmap(m_emblemName, &emblem))
    DrawBitmap(300, 65, &emblem, true);

  DrawBox(23, 188, 90, 90, GetColorChip(14, 6));
  FillRect(24, 189, 88, 88, GetColorChip(6, 2));
  FillRect(67, 189, 2, 88, GetColorChip(22, 2));
  FillRect(24, 232, 88, 2, GetColorChip(22, 2));
  text(63, 176, "R");
  text(11, 227, "V");
  text(64, 281, "W");
  text(116, 227, "F");
  const int px = static_cast<int>(g.m_honor * 0.42), py = static_cast<int>(g.m_virtue * 0.42);
  FillRect(67 + px, 232 - py, 2, 2, GetColorChip(2, 2));

  for (int kind = 0; kind < 2; ++kind) {
    const int top = kind == 0 ? 155 : 229;
    DrawBox(200, top, 168, 48, GetColorChip(14, 6));
    const std::vector<const CGuildRelation*> list = Relations(kind);
    const int selected = kind == 0 ? m_selectedAlly : m_selectedEnemy;
    for (int j = 0; j < kRelationLines && j < static_cast<int>(list.size()); ++j) {
      const int y = top + 2 + 16 * j;
      if (j == selected) FillRect(204, y, 80, 16, GetColorChip(6, 2));
      text(204, y, list[static_cast<size_t>(j)]->m_guildName);
    }
  }
}
