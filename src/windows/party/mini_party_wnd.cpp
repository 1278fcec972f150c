#include "windows/party/mini_party_wnd.h"

#include <algorithm>
#include <list>

#include "3dlib/world.h"
#include "session/session_ids.h"
#include "session/session_map_tables.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/controls/gauge.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"
#include "world/game_actor.h"
#include "world/mode_entry_state.h"
#include "world/mode_services.h"

namespace {

constexpr const char* kMessageCaption = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지" (CP949)
constexpr const char* kPartyFolder = "renewalparty\\";
constexpr const char* kBackground = "renewalparty\\img_partymini_bg.tga";
constexpr uint32_t kColourKey = 0xFFFF00FF;

// Menu entries: message text and command.
constexpr int kMsgMailTo = 2808, kMsgLeave = 96, kMsgWhisper = 360, kMsgExpel = 97, kMsgMakeLeader = 1532,
              kMsgClosePanel = 3102;
constexpr int kCmdExpel = 0, kCmdWhisper = 7, kCmdLeave = 9, kCmdLeader = 43, kCmdMail = 58, kCmdClose = 61;
constexpr int kMsgLastSlotTaken = 3145;
constexpr int kMsgNoMenu = 3236, kMsgAskExpel = 363, kMsgAskLeave = 357, kMsgAskLeader = 1533, kMsgLeaderOffline = 1534;

bool g_partyListLock = false;

// The panels in creation order; owned by the window manager as top-level windows.
std::list<UIMiniPartyWnd*>& Panels() {
  static std::list<UIMiniPartyWnd*> panels;
  return panels;
}

// Forgets panels the window manager has closed since.
void PrunePanels() {
  UIWindowMgr& mgr = WindowMgr();
  Panels().remove_if([&mgr](UIMiniPartyWnd* w) { return !mgr.IsWindowAlive(w); });
}

bool AskYes(int msg) { return ShowWindowsMessageBox(GetMsgStr(msg), kMessageCaption, true, 280, 120) == kMsgBoxOk; }

void Request(int code, intptr_t a = 0) { SendModeRequest(code, a); }

}  // namespace

bool IsOwnPartyRecord(const CPartyMemberRecord& m) {
  return m.m_name == std::string(SessionStatus().GetCharacterName());
}

void OpenPartyMemberWhisper(const CPartyMemberRecord& m) {
  if (!m.m_valid || IsOwnPartyRecord(m)) return;
  OpenLabelledWhisper(m.m_name, m.m_charId);
}

void OpenLabelledWhisper(const std::string& name, int charId) {
  constexpr int kTxtFriend = 102;
  const char* label = SessionSocial().HasFriendName(name.c_str())   ? GetMsgStr(kTxtFriend)
                      : SessionSocial().IsGuildMemberCharId(charId) ? "GuildMember"
                                                                    : "";
  const std::string code = CSessionIds::MakeCharCodeText(charId);
  SendWndMgrMsg(kMgrMsgOpenWhisper, reinterpret_cast<intptr_t>(name.c_str()), reinterpret_cast<intptr_t>(label),
                reinterpret_cast<intptr_t>(code.c_str()), 0);
}

bool GetPartyMemberHp(int accountId, int* hp, int* maxHp) {
  if (accountId == SessionStatus().m_accountId) {
    *hp = SessionStatus().m_hp;
    *maxHp = SessionStatus().m_maxHp;
    return true;
  }
  CWorld* world = RunningWorld();
  CGameActor* actor = world ? world->GetGameActor(static_cast<uint32_t>(accountId)) : nullptr;
  if (!actor) return false;
  *hp = actor->GetHpGaugeValue();
  *maxHp = actor->GetHpGaugeMax();
  return true;
}

namespace {

std::string PartyBitmap(const char* format, int job) {
  return UiPath(std::string(kPartyFolder) + FormatTableText(format, {std::to_string(job)}));
}

}  // namespace

bool IsPartyListLocked() { return g_partyListLock; }
void SetPartyListLock(bool locked) { g_partyListLock = locked; }

// --- The panel ---

UIMiniPartyWnd::UIMiniPartyWnd() : UIFrameWnd(1) { m_member.m_valid = 1; }
UIMiniPartyWnd::~UIMiniPartyWnd() = default;

void UIMiniPartyWnd::OnCreate(int width, int height) {
  m_content = new UIMiniPartyInfoWnd(this);
  m_content->Create(width, height);
  m_content->Move(0, 0);
  AddChild(m_content);
}

void UIMiniPartyWnd::OnDraw() {
  // The background is laid over itself: a connected member's panel shows
  // more solid than the panel of one who is away.
  m_backgroundPasses = m_member.m_offline == 1 ? 1 : 3;
  ClearRP();
  UITextureQuadRequest background;
  background.texturePath = UiPath(kBackground);
  background.width = m_w;
  background.height = m_h;
  for (int i = 0; i < m_backgroundPasses; ++i) AddTextureQuadByName(background);
}

void UIMiniPartyWnd::OnLBtnDown(int x, int y) {
  (void)x;
  (void)y;
  UIWindowMgr& mgr = WindowMgr();
  mgr.PutOnTop(this);
  mgr.SetCapture(this);
  SaveDragOrigin();
  m_dragging = true;  // the alpha target stays: a panel does not fade while dragged
}

void UIMiniPartyWnd::OnLBtnUp(int x, int y) {
  UIWindowMgr& mgr = WindowMgr();
  m_dragging = false;
  if (GetGameModeState()) {
    const int px = x + m_x;
    const int py = y + m_y;
    const int top = MiniPartyGridTop();
    const int step = kMiniPartySlotHeight + kMiniPartySlotGap;
    const int rows = (mgr.GetScreenHeight() - top) / step;
    int slot = py > top ? (py - top) / step : 0;
    if (px > kMiniPartySlotWidth + 20) slot += (rows - 3) * (px / (kMiniPartySlotWidth + kMiniPartySlotGap));
    const int total =
        (rows - 3) * static_cast<int>(mgr.GetScreenWidth() * 0.9 / (kMiniPartySlotWidth + kMiniPartySlotGap));
    if (slot != m_slot && slot >= 0 && slot < total) {
      if (slot == total - 1 && FindMiniPartyWnd(slot))
        ShowWindowsMessageBox(GetMsgStr(kMsgLastSlotTaken), kMessageCaption, false, 280, 120);
      else
        MoveMiniPartyWndToSlot(this, slot);
    }
  }
  LayoutMiniPartyWnds();
  if (mgr.GetCapture() == this) mgr.ReleaseCapture();
}

intptr_t UIMiniPartyWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a != kPartyHpReportControl) break;
      if (b == m_member.m_accountId && m_member.m_offline == 0) {
        if (m_content) m_content->SendMsg(this, message, a, b, c, d);
        InvalidateAll();
      }
      return 0;
    case kMsgReread: {
      const auto* record = reinterpret_cast<const CPartyMemberRecord*>(a);
      if (record && record->m_valid) {
        m_member = *record;
        if (m_content) m_content->SendMsg(this, message, a, b, c, d);
        InvalidateAll();
      }
      return 0;
    }
    case kMsgItemChosen:
    case kMsgMemberMenu:
      return m_content ? m_content->SendMsg(this, message, a, b, c, d) : 0;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- The content ---

void UIMiniPartyInfoWnd::OnCreate(int width, int height) {
  (void)height;
  if (m_gauge) return;
  m_gauge = new UIPcGage();
  m_gauge->Create(static_cast<int>(width * 0.38), 5);
  m_gauge->Move(35, 23);
  AddChild(m_gauge);
}

void UIMiniPartyInfoWnd::OnDraw() {
  ClearDC(kColourKey);
  const CPartyMemberRecord m = m_owner->GetMemberInfo();
  if (!m.m_valid) return;
  if (m_gauge && m_gaugeShown) m_gauge->Move(35, 23);
  const CModeEntryState* mode = RunningEntryState();
  const bool dead = m.m_dead == 1 || (IsOwnPartyRecord(m) && mode && mode->m_bPlayerDead);
  const bool leader = m.m_role == 0;
  // A member who is away has the job icon and the crown drawn grey.
  const auto icon = [this, away = m.m_offline == 1](int x, int y, const std::string& name) {
    if (away) {
      DrawUiBitmapTinted(*this, 0, x, y, name, true);
    } else {
      DrawUiBitmap(*this, x, y, name, true);
    }
  };
  icon(7, leader ? 8 : 6, PartyBitmap(dead ? "icon_jobs_%d_die.bmp" : "icon_jobs_%d.bmp", m.m_job));
  if (leader) icon(9, 0, UiPath(std::string(kPartyFolder) + "ico_partyCrown.bmp"));
  const char* mapName = SessionMapTables().GetMapDisplayName(m.m_mapName.c_str());
  const std::string text =
      FormatTableText("Lv.%d %s(%s)", {std::to_string(m.m_level), m.m_name, mapName ? mapName : ""});
  const std::string shortText = ShortenText(text, static_cast<int>(m_w * 0.6), 0, 12, true);
  TextOut(35, 9, shortText, static_cast<int>(shortText.size()), 0, 12, m.m_offline == 1 ? 0xAAAAAA : 0xFFFFFF, true);
}

void UIMiniPartyInfoWnd::ShowHp(int accountId, int hp, int maxHp, bool known) {
  (void)accountId;
  if (!m_gauge) return;
  m_gaugeShown = known;
  if (!known) {
    m_gauge->Move(-100, -100);
    return;
  }
  m_gauge->Move(52, 32);
  m_gauge->SetHp(hp, maxHp);
}

void UIMiniPartyInfoWnd::OnLBtnDown(int x, int y) {
  m_owner->OnLBtnDown(x + m_x, y + m_y);
  const CPartyMemberRecord m = m_owner->GetMemberInfo();
  if (m.m_valid && m.m_offline == 0) {
    SelectRunningPartyTarget(m.m_accountId);
  }
}

void UIMiniPartyInfoWnd::OnLBtnUp(int x, int y) {
  if (GetCaptureWnd() == this) m_owner->OnLBtnUp(x + m_x, y + m_y);
}

void UIMiniPartyInfoWnd::OnRBtnUp(int x, int y) {
  (void)x;
  (void)y;
  if (!g_partyListLock) SendMsg(this, kMsgMemberMenu);
}

intptr_t UIMiniPartyInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a != kPartyHpReportControl) break;
      {
        int hp = 0, maxHp = 0;
        const bool known = GetPartyMemberHp(static_cast<int>(b), &hp, &maxHp);
        ShowHp(static_cast<int>(b), static_cast<int>(c), static_cast<int>(d), known);
      }
      Invalidate();
      return 0;
    case kMsgReread: {
      const CPartyMemberRecord m = m_owner->GetMemberInfo();
      int hp = 0, maxHp = 0;
      const bool known = m.m_offline == 0 && GetPartyMemberHp(m.m_accountId, &hp, &maxHp);
      ShowHp(m.m_accountId, hp, maxHp, known);
      Invalidate();
      return 0;
    }
    case kMsgMemberMenu:
      BuildMenu();
      return 0;
    case kMsgItemChosen:
      OnMenuChoice(static_cast<int>(a));
      return 0;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UIMiniPartyInfoWnd::BuildMenu() {
  m_menuItems.clear();
  UIWindowMgr& mgr = WindowMgr();
  mgr.DeleteWindow(kWndMenu);
  const CPartyMemberRecord m = m_owner->GetMemberInfo();
  if (!m.m_valid) return;
  const bool me = IsOwnPartyRecord(m);
  const bool leading = SessionSocial().IsPartyLeader();
  m_menuItems.push_back({GetMsgStr(kMsgMailTo), kCmdMail});
  if (me) {
    m_menuItems.push_back({GetMsgStr(kMsgLeave), kCmdLeave});
  } else {
    m_menuItems.push_back({GetMsgStr(kMsgWhisper), kCmdWhisper});
    if (leading) {
      m_menuItems.push_back({GetMsgStr(kMsgExpel), kCmdExpel});
      m_menuItems.push_back({GetMsgStr(kMsgMakeLeader), kCmdLeader});
    }
  }
  m_menuItems.push_back({GetMsgStr(kMsgClosePanel), kCmdClose});
  UIWindow* menu = mgr.MakeWindow(kWndMenu);
  if (!menu) return;
  menu->SendMsg(this, kMsgMenuClear);
  for (const SMenuItem& item : m_menuItems)
    menu->SendMsg(this, kMsgMenuAddLine, reinterpret_cast<intptr_t>(item.text.c_str()));
  menu->SendMsg(this, kMsgImgMenuSetTarget, kMiniPartyMenuOwner, m_owner->GetSlot());
  menu->SendMsg(this, kMsgMenuLayout);
  const int x = std::min(mgr.GetScreenWidth() - menu->m_w, std::max(1, mgr.GetMouseX() + 1));
  const int y = std::min(mgr.GetScreenHeight() - menu->m_h, std::max(1, mgr.GetMouseY() + 1));
  menu->Move(x, y);
}

void UIMiniPartyInfoWnd::OnMenuChoice(int index) {
  const CPartyMemberRecord m = m_owner->GetMemberInfo();
  if (!m.m_valid) return;
  if (m_menuItems.empty()) {
    ShowWindowsMessageBox(GetMsgStr(kMsgNoMenu), kMessageCaption, false, 280, 120);
    return;
  }
  if (index < 0 || static_cast<size_t>(index) >= m_menuItems.size()) return;
  const bool me = IsOwnPartyRecord(m);
  switch (m_menuItems[static_cast<size_t>(index)].command) {
    case kCmdExpel:
      if (!g_partyListLock && !me && AskYes(kMsgAskExpel))
        Request(kReqPartyExpel, reinterpret_cast<intptr_t>(m.m_name.c_str()));
      break;
    case kCmdWhisper:
      if (!g_partyListLock) OpenPartyMemberWhisper(m);
      break;
    case kCmdLeave:
      if (!g_partyListLock && me && AskYes(kMsgAskLeave)) Request(kReqPartyLeave);
      break;
    case kCmdLeader:
      if (m_owner->GetSlot() < 0) break;
      if (m.m_offline == 0) {
        if (AskYes(kMsgAskLeader)) Request(kReqPartyLeader, m.m_accountId);
      } else {
        RaiseChatWindow();
        ShowChatLine(GetMsgStr(kMsgLeaderOffline), kChatRed);
      }
      break;
    case kCmdMail:
      Request(kReqMailTo, reinterpret_cast<intptr_t>(m.m_name.c_str()));
      break;
    case kCmdClose:
      CloseMiniPartyWnd(m.m_accountId);
      break;
    default:
      break;
  }
}

// --- The panels ---

int MiniPartyGridTop() {
  UIWindowMgr& mgr = WindowMgr();
  if (UIWindow* bar = mgr.GetWindow(kWndMenuIcon)) return bar->m_y + bar->m_h;
  return static_cast<int>(mgr.GetScreenHeight() * 0.3);
}

void LayoutMiniPartyWnds() {
  PrunePanels();
  const int top = MiniPartyGridTop();
  // Columns of rows down the left side; a screen too short for one row
  // still lays the panels out one under another.
  const int rows = std::max(1, (WindowMgr().GetScreenHeight() - top) / (kMiniPartySlotHeight + kMiniPartySlotGap) - 3);
  for (UIMiniPartyWnd* panel : Panels()) {
    const int slot = panel->GetSlot();
    panel->Move(slot / rows * (kMiniPartySlotWidth + kMiniPartySlotGap) + 20,
                slot % rows * (kMiniPartySlotHeight + kMiniPartySlotGap) + top);
  }
}

void MoveMiniPartyWndToSlot(UIMiniPartyWnd* panel, int slot) {
  PrunePanels();
  // The chain is bounded by the panels there are: each moves at most once.
  for (size_t moves = 0; panel && moves <= Panels().size(); ++moves) {
    UIMiniPartyWnd* occupant = FindMiniPartyWnd(slot);
    if (occupant == panel) occupant = nullptr;
    panel->SetSlot(slot);
    SessionSocial().SetMiniPartyEntryValue(panel->GetMemberInfo().m_accountId, slot);
    panel = occupant;
    ++slot;
  }
}

UIMiniPartyWnd* CreateMiniPartyWnd(int slot, const CPartyMemberRecord& record) {
  if (!record.m_valid) return nullptr;
  auto* panel = new UIMiniPartyWnd();
  panel->Create(kMiniPartyPanelWidth, kMiniPartyPanelHeight);
  panel->SetSlot(slot);
  AddWnd(panel);
  Panels().push_back(panel);
  LayoutMiniPartyWnds();
  panel->SendMsg(nullptr, kMsgReread, reinterpret_cast<intptr_t>(&record));
  SessionSocial().AddMiniPartyEntry(record.m_accountId, slot);
  return panel;
}

UIMiniPartyWnd* FindMiniPartyWnd(int slot) {
  PrunePanels();
  for (UIMiniPartyWnd* panel : Panels())
    if (panel->GetSlot() == slot) return panel;
  return nullptr;
}

int FreeMiniPartySlot() {
  int slot = 0;
  while (FindMiniPartyWnd(slot)) ++slot;  // ends: each panel holds one slot
  return slot;
}

UIMiniPartyWnd* FindMiniPartyWndById(int accountId) {
  PrunePanels();
  for (UIMiniPartyWnd* panel : Panels())
    if (panel->GetMemberInfo().m_accountId == accountId) return panel;
  return nullptr;
}

bool HasMiniPartyWnd(int accountId) { return FindMiniPartyWndById(accountId) != nullptr; }

void CloseMiniPartyWnd(int accountId) {
  if (UIMiniPartyWnd* panel = FindMiniPartyWndById(accountId)) {
    Panels().remove(panel);
    PostDeleteWnd(panel);
  }
  SessionSocial().RemoveMiniPartyEntry(accountId);
}

void CloseAllMiniPartyWnds() {
  PrunePanels();
  for (UIMiniPartyWnd* panel : Panels()) PostDeleteWnd(panel);
  Panels().clear();
}

void MakeMiniPartyWindows() {
  CloseAllMiniPartyWnds();
  CSessionSocial& s = SessionSocial();
  // The entries are read first: creating a panel adds an entry of its own.
  std::vector<CMiniPartyEntry> entries;
  for (int i = 0; i < s.GetPartyMemberCount(); ++i) {
    const CPartyMemberRecord m = s.GetPartyMemberByIndex(i);
    const CMiniPartyEntry entry = s.GetMiniPartyEntry(m.m_accountId);
    if (entry.used == 1) entries.push_back(entry);
  }
  s.ClearMiniPartyEntries();
  for (const CMiniPartyEntry& entry : entries) CreateMiniPartyWnd(entry.value, s.GetPartyMemberById(entry.key));
}

void SendToMiniPartyWnd(int accountId, int hp, int maxHp) {
  if (UIMiniPartyWnd* panel = FindMiniPartyWndById(accountId))
    panel->SendMsg(nullptr, kMsgButtonClick, kPartyHpReportControl, accountId, hp, maxHp);
}
