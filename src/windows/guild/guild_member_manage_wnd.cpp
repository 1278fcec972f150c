#include "windows/guild/guild_member_manage_wnd.h"

#include <algorithm>
#include <cstdio>

#include "app/globals.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "resource/act_res.h"
#include "resource/pal_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "session/guild_data.h"
#include "session/session_name_tables.h"
#include "session/session_option_switches.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/sprite_button.h"
#include "ui/game_requests.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/party/mini_party_wnd.h"
#include "windows/status/frame_helpers.h"
#include "world/mode_services.h"

namespace {

constexpr int kHeadCell = 44;  // the head is centred in a cell this wide

constexpr int kHeaderTexts[UIGuildMemberManageWnd::kColumnCount] = {407, 503, 504, 408, 506, 507};
constexpr int kHeaderTextX[UIGuildMemberManageWnd::kColumnCount] = {10, 109, 175, 229, 269, 309};
constexpr int kMsgTextLeave = 508;
constexpr int kMsgTextExpel = 509;
constexpr int kMsgTextHandOver = 2923;
constexpr int kMsgTextInvite = 1330;
constexpr int kMsgTextWhisper = 2043;
constexpr int kMsgTextMail = 2808;
constexpr int kMsgTextOnlineFirst = 2864;
constexpr int kMsgTextNameless = 3041;
constexpr int kMsgTextHandOverAsk = 2924;
constexpr int kMsgTextLoginFormat = 3011;
constexpr int kMsgTextLoginLine = 3012;
constexpr uint32_t kOnlineRow = 0xE4FFE2;   // red 226, green 255, blue 228
constexpr uint32_t kSortHeader = 0xEBD8CE;  // red 206, green 216, blue 235
constexpr uint32_t kLoginGrey = 0x404040;
constexpr int kListLeft = 5, kListRight = 382, kListBottom = 283;
constexpr int kHeaderBottom = 66;
constexpr int kMaxWideUnits = 260;

// Requests of the member page to the game mode.
// The reason windows of leaving and expelling.

std::u16string ToWide(std::string_view text) {
  const std::string utf8 = plat::ToUtf8(text, plat::GetServiceCodePage());
  std::u16string out;
  for (size_t i = 0; i < utf8.size() && out.size() < kMaxWideUnits;) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    uint32_t cp = c;
    size_t len = 1;
    if (c >= 0xF0 && i + 3 < utf8.size()) {
      cp = (c & 0x07u) << 18 | (utf8[i + 1] & 0x3Fu) << 12 | (utf8[i + 2] & 0x3Fu) << 6 | (utf8[i + 3] & 0x3Fu);
      len = 4;
    } else if (c >= 0xE0 && i + 2 < utf8.size()) {
      cp = (c & 0x0Fu) << 12 | (utf8[i + 1] & 0x3Fu) << 6 | (utf8[i + 2] & 0x3Fu);
      len = 3;
    } else if (c >= 0xC0 && i + 1 < utf8.size()) {
      cp = (c & 0x1Fu) << 6 | (utf8[i + 1] & 0x3Fu);
      len = 2;
    }
    i += len;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      if (out.size() < kMaxWideUnits) out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

const char* JobClassName(int job) {
  const char* name = SessionNameTables().GetJobClassName(job);
  return name ? name : "";
}

std::string ReplaceFirstS(const std::string& format, const std::string& value) {
  std::string out = format;
  const size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, value);
  return out;
}

// The gendered job texts of services 5, 6 and 12: {class, male text, female
// text} (0: none), ranges element by element.
struct JobTextRange {
  int firstClass, lastClass, male, female;
};
constexpr JobTextRange kJobTexts[] = {
    {861, 861, 861, 874},     {1, 12, 862, 875},        {14, 18, 958, 964},       {19, 19, 963, 0},
    {20, 20, 0, 969},         {23, 23, 1115, 1116},     {970, 970, 970, 977},     {4002, 4007, 971, 978},
    {4008, 4013, 984, 990},   {4015, 4019, 996, 1002},  {4020, 4020, 1001, 0},    {4021, 4021, 0, 1007},
    {4046, 4046, 1117, 1118}, {4047, 4048, 1119, 1120}, {4049, 4049, 1121, 1122}, {4239, 4239, 3309, 3307},
    {4240, 4240, 3310, 3308},
};

}  // namespace

bool WideTextLess(std::string_view a, std::string_view b) {
  const std::u16string wa = ToWide(a), wb = ToWide(b);
  return std::lexicographical_compare(wa.begin(), wa.end(), wb.begin(), wb.end());
}

std::string UIGuildMemberManageWnd::GetJobText(int job, int sex) {
  std::string name = JobClassName(job);
  if (g_serviceType == 0 && job == 4046)
    return sex == 1 ? "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2" : "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE0";
  if (g_serviceType != 5 && g_serviceType != 6 && g_serviceType != 12) return name;
  for (const JobTextRange& range : kJobTexts) {
    for (int cls = range.firstClass; cls <= range.lastClass; ++cls) {
      if (name != JobClassName(cls)) continue;
      const int base = sex == 1 ? range.male : range.female;
      if (base == 0) continue;
      return GetMsgStr(base + (cls - range.firstClass));
    }
  }
  return name;
}

UIGuildMemberManageWnd::UIGuildMemberManageWnd() = default;
UIGuildMemberManageWnd::~UIGuildMemberManageWnd() = default;

bool UIGuildMemberManageWnd::PlayerIsMaster() const {
  if (g_guildData.m_masterCharId != 0) return g_guildData.m_masterCharId == SessionStatus().m_charStatus.charId;
  return g_guildData.m_masterName == SessionStatus().GetCharacterName();
}

void UIGuildMemberManageWnd::OnCreate(int width, int height) {
  CreateTabs();
  g_guildData.m_membersRequested = 1;
  RequestGuildData(1);
  CopyStoreMembers();
  if (PlayerIsMaster()) MakePositionButtons();
  m_scroll.CreateBar(*this, width - 16, 43, 249);
  m_okButton = MakeBitmapButton(*this, kOkButtonId, -200, -200, UiPath("btn_ok.bmp"), UiPath("btn_ok_a.bmp"),
                                UiPath("btn_ok_b.bmp"));
  m_defPushId = kOkButtonId;
  ShowOkButton();
  const int online = SessionOptions().m_guildMemberListSort;
  m_onlineCheck =
      MakeCheckBox(*this, kOnlineCheckId, 240, 12, GetMsgStr(kMsgTextOnlineFirst), 12, height - 18, online, nullptr);
  UpdateScrollBar();
}

void UIGuildMemberManageWnd::CopyStoreMembers() {
  m_members.assign(g_guildData.m_members.begin(), g_guildData.m_members.end());
  if (m_selected >= static_cast<int>(m_members.size())) m_selected = -1;
}

void UIGuildMemberManageWnd::MakePositionButtons() {
  for (int k = 0; k < kSlotCount; ++k) {
    if (m_positionButtons[k]) continue;
    m_positionButtons[k] =
        MakeBitmapButton(*this, kPositionButtonId, 142, kRowPitch * k + 90, BasicInterfacePath("txtbox_btn_a.bmp"),
                         BasicInterfacePath("txtbox_btn_b.bmp"), BasicInterfacePath("txtbox_btn_c.bmp"));
  }
}

void UIGuildMemberManageWnd::ShowOkButton() {
  if (!m_okButton) return;
  if (PlayerIsMaster() && !m_pending.empty()) {
    m_okButton->Move(m_w - 61, m_h - 23);
  } else {
    m_okButton->Move(-200, -200);
  }
}

void UIGuildMemberManageWnd::SortByColumn(int column) {
  if (column < 0 || column >= kColumnCount) return;
  if (column != m_sortColumn) {
    m_sortColumn = column;
    m_sortDir[column] = 1;
  } else {
    m_sortDir[column] = m_sortDir[column] == 1 ? 2 : 1;
  }
  SortList(column * 2 + m_sortDir[column]);
  Invalidate();
}

void UIGuildMemberManageWnd::SortList(int order) {
  using M = CGuildMemberInfo;
  auto sortBy = [this](auto less) { std::stable_sort(m_members.begin(), m_members.end(), less); };
  switch (order) {
    case 1:
      sortBy([](const M& a, const M& b) { return WideTextLess(a.m_charName, b.m_charName); });
      break;
    // Descending by name and job keep equal texts in their previous order
    // (a strict order, which a stable sort needs).
    case 2:
      sortBy([](const M& a, const M& b) { return WideTextLess(b.m_charName, a.m_charName); });
      break;
    case 3:
      sortBy([](const M& a, const M& b) { return a.m_positionId < b.m_positionId; });
      break;
    case 4:
      sortBy([](const M& a, const M& b) { return a.m_positionId > b.m_positionId; });
      break;
    case 5:
      sortBy([](const M& a, const M& b) { return WideTextLess(JobClassName(a.m_job), JobClassName(b.m_job)); });
      break;
    case 6:
      sortBy([](const M& a, const M& b) { return WideTextLess(JobClassName(b.m_job), JobClassName(a.m_job)); });
      break;
    case 7:
      sortBy([](const M& a, const M& b) { return a.m_level < b.m_level; });
      break;
    case 8:
      sortBy([](const M& a, const M& b) { return a.m_level > b.m_level; });
      break;
    case 9:
      sortBy([](const M& a, const M& b) { return a.m_share < b.m_share; });
      break;
    case 10:
      sortBy([](const M& a, const M& b) { return a.m_share > b.m_share; });
      break;
    case 11:
      sortBy([](const M& a, const M& b) { return a.m_exp < b.m_exp; });
      break;
    case 12:
      sortBy([](const M& a, const M& b) { return a.m_exp > b.m_exp; });
      break;
    case 13:
      sortBy([](const M& a, const M& b) { return a.m_online > b.m_online; });
      break;
    default:
      break;
  }
}

void UIGuildMemberManageWnd::ApplyOnlineOrder() {
  if (SessionOptions().m_guildMemberListSort) SortList(13);
}

bool UIGuildMemberManageWnd::GetMemberAt(int index, CGuildMemberInfo& out) const {
  if (index < 0 || index >= static_cast<int>(m_members.size())) return false;
  out = m_members[static_cast<size_t>(index)];
  return true;
}

void UIGuildMemberManageWnd::UpdateScrollBar() { m_scroll.SetLines(static_cast<int>(m_members.size())); }

void UIGuildMemberManageWnd::ResortAndStore() {
  // Flipped here and flipped back by the header sort when position already is
  // the sort column, so the list keeps its direction; another column gives
  // way to position, ascending.
  if (m_sortColumn >= 0) m_sortDir[m_sortColumn] = m_sortDir[m_sortColumn] == 1 ? 2 : 1;
  SortByColumn(1);
  g_guildData.m_members.assign(m_members.begin(), m_members.end());
}

int UIGuildMemberManageWnd::RowAt(int x, int y) const {
  if (x < kListLeft || x > kListRight || y < kListTop || y > kListBottom) return -1;
  const int row = (y - kListTop) / kRowPitch + m_scroll.Pos();
  return row < static_cast<int>(m_members.size()) ? row : -1;
}

void UIGuildMemberManageWnd::Select(int row) {
  if (row == m_selected) return;
  m_selected = row;
  Invalidate();
}

void UIGuildMemberManageWnd::OnLBtnDown(int x, int y) {
  // The title bar and the tabs first; a click outside the header band then
  // selects the row under it, or none (the title bar included).
  UIGuildWnd::OnLBtnDown(x, y);
  if (y >= kHeaderTop && y < kHeaderBottom) {
    if (x < kColumnX[0] || x > 381) return;
    for (int c = 0; c < kColumnCount; ++c) {
      if (x >= kColumnX[c] && x <= kColumnX[c] + kColumnWidth[c]) {
        SortByColumn(c);
        return;
      }
    }
    return;
  }
  Select(RowAt(x, y));
}

void UIGuildMemberManageWnd::OnRBtnDown(int x, int y) {
  if (y >= kHeaderTop && y < kHeaderBottom) return;
  Select(RowAt(x, y));
}

// The menu opens where the button is released.
void UIGuildMemberManageWnd::OnRBtnUp(int x, int y) {
  m_menuX = x;
  m_menuY = y;
  LocalToScreen(&m_menuX, &m_menuY);
  SendMsg(this, kMsgMemberMenu);
}

void UIGuildMemberManageWnd::OnWheel(int delta) {
  if (const int rows = m_scroll.WheelRows(delta)) SendMsg(this, kMsgScrollV, rows);
}

void UIGuildMemberManageWnd::OpenPositionList(int slot) {
  Select(slot + m_scroll.Pos() < static_cast<int>(m_members.size()) ? slot + m_scroll.Pos() : -1);
  m_listCharId = m_selected >= 0 ? m_members[static_cast<size_t>(m_selected)].m_gid : 0;
  DeleteWnd(kWndComboDrop);
  UIWindow* list = MakeWnd(kWndComboDrop);
  if (!list) return;
  const int n = static_cast<int>(g_guildData.m_positionTitles.size());
  for (int id = 0; id < n; ++id) {
    const auto it = g_guildData.m_positionTitles.find(id);
    const std::string title = it == g_guildData.m_positionTitles.end() ? std::string() : it->second;
    list->SendMsg(this, kMsgComboAdd, reinterpret_cast<intptr_t>(title.c_str()));
  }
  list->Resize(150, 16 * n < 65 ? 16 * n : 80);
  list->SendMsg(this, kMsgComboNotifyWnd, kWndGuildMembers);
  int x = 89, y = kRowPitch * slot + 110;
  LocalToScreen(&x, &y);
  list->Move(x, y);
}

void UIGuildMemberManageWnd::ChoosePosition(int position) {
  // A member list may have replaced the page's while the titles were open:
  // the title goes to the member whose list it is, by id, or to nobody.
  const auto row = std::find_if(m_members.begin(), m_members.end(),
                                [this](const CGuildMemberInfo& m) { return m.m_gid == m_listCharId; });
  if (m_listCharId == 0 || row == m_members.end()) return;
  CGuildMemberInfo& member = *row;
  // The master's own position 0 is never changed here, and nobody is given it.
  if (position == 0 || member.m_positionId == 0 || position == member.m_positionId) return;
  member.m_positionId = position;
  member.m_positionName = g_guildData.PositionTitle(position);
  m_pending[member.m_gid] = {member.m_aid, member.m_gid, position};
  ShowOkButton();
  Invalidate();
}

void UIGuildMemberManageWnd::SendPending() {
  g_guildData.m_pendingMemberPositions.clear();
  for (const auto& [gid, change] : m_pending)
    g_guildData.m_pendingMemberPositions[static_cast<int32_t>(gid)] = change.positionId;
  SendGuildRequest(kReqGuildMemberPositions);
  m_pending.clear();
  ShowOkButton();
}

void UIGuildMemberManageWnd::OpenMenu() {
  m_menu.clear();
  DeleteWnd(kWndMenu);
  CGuildMemberInfo member;
  if (!GetMemberAt(m_selected, member)) return;
  m_menuCharId = member.m_gid;
  const int32_t ownId = SessionStatus().m_charStatus.charId;
  const int32_t masterId = g_guildData.m_masterCharId;
  const bool master = PlayerIsMaster();
  if (member.m_gid == static_cast<uint32_t>(ownId)) {
    const bool ownIsMaster = masterId != 0 ? ownId == masterId : member.m_charName == g_guildData.m_masterName;
    if (!ownIsMaster) m_menu.push_back({GetMsgStr(kMsgTextLeave), kMenuLeave});
  } else {
    const bool memberIsMaster =
        masterId != 0 ? member.m_gid == static_cast<uint32_t>(masterId) : member.m_charName == g_guildData.m_masterName;
    if (master) {
      m_menu.push_back({GetMsgStr(kMsgTextExpel), kMenuExpel});
      m_menu.push_back({GetMsgStr(kMsgTextHandOver), kMenuHandOver});
    } else if (g_guildData.m_canExpel && !memberIsMaster) {
      m_menu.push_back({GetMsgStr(kMsgTextExpel), kMenuExpel});
    }
    if (member.m_online == 1) {
      if (SessionSocial().GetPartyMemberCount() > 0 &&
          SessionSocial().GetPartyMemberIdByName(member.m_charName.c_str()) == 0)
        m_menu.push_back({FormatTableText(GetMsgStr(kMsgTextInvite), {member.m_charName}), kMenuInvite});
      m_menu.push_back({GetMsgStr(kMsgTextWhisper), kMenuWhisper});
    }
    m_menu.push_back({GetMsgStr(kMsgTextMail), kMenuMail});
  }
  if (m_menu.empty()) return;
  UIWindow* menu = MakeWnd(kWndMenu);
  if (!menu) return;
  for (const MenuEntry& entry : m_menu)
    menu->SendMsg(this, kMsgMenuAddLine, reinterpret_cast<intptr_t>(entry.text.c_str()));
  menu->SendMsg(this, kMsgImgMenuSetTarget, kWndGuildMembers);
  menu->SendMsg(this, kMsgMenuLayout);
  const int x = std::max(1, std::min(m_menuX + 1, UIScreenWidth() - menu->m_w));
  const int y = std::max(1, std::min(m_menuY + 1, UIScreenHeight() - menu->m_h));
  menu->Move(x, y);
}

void UIGuildMemberManageWnd::OnMenuChoice(int index) {
  if (index < 0 || index >= static_cast<int>(m_menu.size())) return;
  // A member list may have replaced the page's while the menu was open: the
  // choice acts on the member the menu was opened for, by id, and on nobody
  // when that member is no longer listed.
  const auto chosen = std::find_if(m_members.begin(), m_members.end(),
                                   [this](const CGuildMemberInfo& m) { return m.m_gid == m_menuCharId; });
  if (chosen == m_members.end()) return;
  const CGuildMemberInfo member = *chosen;
  if (IsNamelessName(member.m_charName)) {
    ShowChatLine(GetMsgStr(kMsgTextNameless), kChatRed);
    return;
  }
  const intptr_t name = reinterpret_cast<intptr_t>(member.m_charName.c_str());
  switch (m_menu[static_cast<size_t>(index)].code) {
    case kMenuInvite:
      SendGuildRequest(kReqPartyInviteName, name);
      break;
    case kMenuExpel:
      if (UIWindow* reason = MakeWnd(kWndGuildExpelReason)) {
        const int32_t ids[3] = {g_guildData.m_guildId, static_cast<int32_t>(member.m_aid),
                                static_cast<int32_t>(member.m_gid)};
        reason->SendMsg(this, kMsgLayoutRecord, reinterpret_cast<intptr_t>(ids));
      }
      break;
    case kMenuLeave:
      if (member.m_aid == static_cast<uint32_t>(SessionStatus().m_accountId)) MakeWnd(kWndGuildLeaveReason);
      break;
    case kMenuWhisper:
      OpenLabelledWhisper(member.m_charName, static_cast<int>(member.m_gid));
      break;
    case kMenuMail:
      SendGuildRequest(kReqMailTo, name);
      break;
    case kMenuHandOver: {
      const std::string ask =
          ReplaceFirstS(ReplaceFirstS(GetMsgStr(kMsgTextHandOverAsk), member.m_charName), member.m_charName);
      if (UIMessageBox(ask, kBoxKindYesNo, 0, "\xB8\xDE\xBD\xC3\xC1\xF6", 280, 120) == kBoxAnswerNo) break;
      // Frames run while the box asks and a new member list may have replaced
      // the page's meanwhile: the member asked about is found again by id.
      const auto row = std::find_if(m_members.begin(), m_members.end(),
                                    [&](const CGuildMemberInfo& m) { return m.m_gid == member.m_gid; });
      if (row != m_members.end()) {
        row->m_positionId = 0;
        row->m_positionName = g_guildData.PositionTitle(0);
      }
      m_pending[member.m_gid] = {member.m_aid, member.m_gid, 0};
      SendPending();
      break;
    }
    default:
      break;
  }
}

intptr_t UIGuildMemberManageWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                         intptr_t d) {
  int moved = 0;
  if (m_scroll.Handle(message, a, &moved)) return moved;
  switch (message) {
    case kMsgComboChoice:
      ChoosePosition(static_cast<int>(a));
      return 0;
    case kMsgMemberMenu:
      OpenMenu();
      return 0;
    case kMsgItemChosen:
      OnMenuChoice(static_cast<int>(a));
      return 0;
    case kMsgRefresh:
      m_pending.clear();
      CopyStoreMembers();
      Invalidate();
      ShowOkButton();
      UpdateScrollBar();
      return 0;
    case kMsgGuildPositionsMoved:
      CopyStoreMembers();
      MakePositionButtons();
      // The buttons stay in their rows for everyone; only the master can press them.
      for (UIBitmapButton* button : m_positionButtons) button->m_disabled = PlayerIsMaster() ? 0 : 1;
      ResortAndStore();
      return 0;
    case kMsgButtonClick:
      if (a == kOkButtonId) {
        if (!m_pending.empty()) SendPending();
        return 0;
      }
      if (a == kOnlineCheckId) {
        SessionOptions().m_guildMemberListSort = SessionOptions().m_guildMemberListSort ? 0 : 1;
        Invalidate();
        return 0;
      }
      if (a == kPositionButtonId) {
        for (int k = 0; k < kSlotCount; ++k) {
          if (sender && sender == m_positionButtons[k]) OpenPositionList(k);
        }
        return 0;
      }
      break;
    default:
      break;
  }
  return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
}

void UIGuildMemberManageWnd::OnDraw() {
  UIGuildWnd::OnDraw();
  for (UIBitmapButton* button : m_positionButtons) {
    if (button) button->Move(-200, -200);
  }
  ApplyOnlineOrder();
  const uint32_t line = GetColorChip(14, 6);
  DrawBox(5, 46, 377, 241, line);
  FillRect(5, 66, 377, 1, line);
  for (int i = 1; i <= kRowsShown; ++i) FillRect(5, 66 + kRowPitch * i, 377, 1, line);
  for (int x : {104, 170, 224, 264, 304}) FillRect(x, 46, 1, 241, line);
  if (m_sortColumn >= 0) FillRect(kColumnX[m_sortColumn], 47, kColumnWidth[m_sortColumn], 19, kSortHeader);
  for (int c = 0; c < kColumnCount; ++c) {
    const char* text = GetMsgStr(kHeaderTexts[c]);
    TextOut(kHeaderTextX[c], 51, text, 0, 0, 12, 0, false);
    if (c == m_sortColumn) {
      const int x = kHeaderTextX[c] + GetTextWidth(text, 0, 0, 12, false);
      DrawUiBitmap(*this, x, 53, m_sortDir[c] == 1 ? "guild\\guild_arrow_up.bmp" : "guild\\guild_arrow_down.bmp", true);
    }
  }
  for (int k = 0; k < kRowsShown; ++k) {
    const size_t index = static_cast<size_t>(m_scroll.Pos() + k);
    if (index >= m_members.size()) break;
    DrawMemberRow(m_members[index], k);
  }
}

void UIGuildMemberManageWnd::DrawHead(const CGuildMemberInfo& member, int slot) {
  if (!m_surface) return;
  int head = member.m_hairStyle;
  const CActRes* act = GetResAs<CActRes>(SessionNameTables().GetHeadActName(member.m_job, member.m_sex, &head));
  const CSprRes* spr = GetResAs<CSprRes>(SessionNameTables().GetHeadSprName(member.m_job, member.m_sex, &head));
  const CMotion* motion = act ? act->GetMotion(0, 0) : nullptr;
  const CSprClip* clip = motion ? motion->GetClip(1) : nullptr;
  // A head without an image in that layer leaves the cell empty; the row is
  // drawn all the same.
  if (!spr || !clip || clip->sprIndex == -1) return;
  const SprImg* image = spr->GetSprite(clip->clipType, clip->sprIndex);
  if (!image) return;
  const uint32_t* colours = spr->GetPalette();
  if (member.m_hairColor != 0) {
    const std::string name =
        SessionNameTables().GetHeadPaletteName(head, member.m_job, member.m_sex, member.m_hairColor);
    if (const auto* palette = GetResAs<CPaletteRes>(name)) colours = palette->GetPalette();
  }
  const int width = image->width * (image->isHalfW + 1);
  DrawSprImageAt(*m_surface, *image, colours, (kHeadCell - width) / 2 + 6, kRowPitch * slot + 70,
                 (clip->flags & 1) != 0);
}

void UIGuildMemberManageWnd::DrawMemberRow(CGuildMemberInfo& member, int slot) {
  const int y = 83 + kRowPitch * slot;
  // A name the game mode lacks is asked of the server here: the short member
  // list carries no names, and its rows learn theirs from the replies. A name
  // the list did carry stays shown meanwhile.
  std::string known = RunningCharName(static_cast<int>(member.m_gid));
  if (!known.empty()) member.m_charName = std::move(known);
  if (member.m_charName.empty()) member.m_charName = NamelessName();
  if (member.m_online == 1) FillRect(6, 67 + kRowPitch * slot, 375, 43, kOnlineRow);
  if (m_scroll.Pos() + slot == m_selected) FillRect(6, 67 + kRowPitch * slot, 375, 43, GetColorChip(6, 2));
  if (member.m_online == 1) DrawHead(member, slot);
  TextOut(43, y - 4, CutNamelessMarker(member.m_charName), 0, 0, 12, 0, false);
  TextOut(109, y, member.m_positionName, 0, 0, 12, 0, false);
  if (UIBitmapButton* button = m_positionButtons[static_cast<size_t>(slot)]) button->Move(150, y - 4);
  TextOut(175, y, GetJobText(member.m_job, member.m_sex), 0, 0, 12, 0, false);
  TextOutRightAligned(260, y, std::to_string(member.m_level), 0, 0, 12, 0, false);
  char share[32];
  std::snprintf(share, sizeof share, "%3.0f%%", static_cast<double>(member.m_share));
  TextOutRightAligned(300, y, share, 0, 0, 12, 0, false);
  TextOutRightAligned(377, y, std::to_string(member.m_exp), 0, 0, 12, 0, false);
  // The last login, in the message table's own date format.
  const std::string stamp =
      plat::FormatLocalTime(GetMsgStr(kMsgTextLoginFormat), static_cast<int32_t>(member.m_lastLogin), 128);
  TextOut(8, y + 17, ReplaceFirstS(GetMsgStr(kMsgTextLoginLine), stamp), 0, 0, 11, kLoginGrey, false);
}
