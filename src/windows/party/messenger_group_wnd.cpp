#include "windows/party/messenger_group_wnd.h"

#include <algorithm>
#include <memory>

#include "app/globals.h"
#include "platform/registry.h"
#include "session/session_map_tables.h"
#include "session/session_name_tables.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/gauge.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/party/friend_option_wnd.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"
#include "world/game_mode_state.h"
#include "world/mode_entry_state.h"
#include "world/mode_services.h"

namespace {

constexpr const char* kMessageCaption = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지" (CP949)
constexpr const char* kPartyFolder = "renewalparty\\";
constexpr uint32_t kColourKey = 0xFFFF00FF;
constexpr uint32_t kOutline = 0xC0C0C0;
constexpr uint32_t kAwayColour = 0xA38A86;
constexpr uint32_t kLevelColour = 0x493A37;
constexpr uint32_t kPanelRowColour = 0xFFE8DD;
constexpr int kBottomStrip = 40;  // the button strip above the bottom edge
constexpr int kListChrome = 58;   // the title strip and the bottom strip together
constexpr int kMaxVisibleRows = 12;
constexpr int kResizeKind = 7;  // the bottom-right grip
// Message texts.
constexpr int kTxtFriends = 102, kTxtParty = 103, kTxtMembers = 3231;
constexpr int kTxtAskRemoveFriend = 356, kTxtAskExpel = 363, kTxtAskLeave = 357, kTxtAskLeader = 1533,
              kTxtLeaderAway = 1534, kTxtNotLeader = 2070, kTxtNoInfo = 191, kTxtInviteName = 1330;
constexpr int kTxtMailTo = 2808, kTxtLeave = 96, kTxtWhisper = 360, kTxtExpel = 97, kTxtMakeLeader = 1532,
              kTxtOpenPanel = 3101, kTxtClosePanel = 3102, kTxtRemoveFriend = 351;
// The bottom buttons in order, and their tooltips on the party and friends tabs.
constexpr int kBottomIds[10] = {208, 209, 210, 211, 212, 354, 354, 422, 423, 424};
constexpr int kPartyTips[10] = {98, 99, 100, 101, 97, 1626, 1627, 2054, 2055, 2056};
constexpr int kFriendTips[10] = {98, 99, 100, 355, 351, 1626, 1627, 2054, 2055, 2056};
constexpr int kLockOff = 5, kLockOn = 6;  // positions of the two lock buttons

std::string PartyBitmap(const std::string& name) { return UiPath(std::string(kPartyFolder) + name); }

std::string JobBitmap(int job, bool dead) {
  return PartyBitmap("icon_jobs_" + std::to_string(job) + (dead ? "_die.bmp" : ".bmp"));
}

bool AskYes(int msg) { return ShowWindowsMessageBox(GetMsgStr(msg), kMessageCaption, true, 280, 120) == kMsgBoxOk; }

void Request(int code, intptr_t a = 0, intptr_t b = 0) { SendGameModeRequest(code, a, b); }

bool IsConnected(const CPartyMemberRecord& m) { return m.m_valid && m.m_offline == 0; }

// Window text colour of a record's ARGB marker colour (red and blue swapped).
uint32_t TextColour(uint32_t argb) { return ((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF); }

bool AlwaysPageRows() {
  return g_serviceType == 10 || g_serviceType == 12 || g_serviceType == 15 || g_serviceType == 18;
}

void Hide(UIWindow* w) {
  if (w) w->Move(-100, -100);
}

MessengerLayoutRecord* s_messengerInfo = nullptr;  // owned by the window manager
UIDragMiniPartyWnd* s_dragImage = nullptr;         // owned by the window manager
constexpr int kOffScreen = -1000;
constexpr uint32_t kDragTextColour = 0xB07F72;

bool IsDragImageAlive() { return s_dragImage && WindowMgr().IsWindowAlive(s_dragImage); }

}  // namespace

// --- The saved layout ---

MessengerLayoutRecord::MessengerLayoutRecord()
    : UILayoutRecord("MESSENGERGROUPWNDINFO",
                     WindowLayoutRecord{300, 200, UIMessengerGroupWnd::kWidth, UIMessengerGroupWnd::kHeight}) {}

void MessengerLayoutRecord::ResetAll() {
  Reset();
  show = 0;
  tab = 1;
  sizeMode = 0;
}

void MessengerLayoutRecord::Load(const plat::RegKey& key) {
  UILayoutRecord::Load(key);
  uint32_t value = 0;
  show = key.GetDword(m_name + ".SHOW", value) ? static_cast<int32_t>(value) : 0;
  tab = key.GetDword(m_name + ".RADIO", value) ? static_cast<int32_t>(value) : 1;
  sizeMode = key.GetDword(m_name + ".SIZEMODE", value) ? static_cast<int32_t>(value) : 0;
}

bool MessengerLayoutRecord::Save(plat::RegKey& key) const {
  bool ok = UILayoutRecord::Save(key);
  ok = key.SetDword(m_name + ".SHOW", static_cast<uint32_t>(show)) && ok;
  ok = key.SetDword(m_name + ".RADIO", static_cast<uint32_t>(tab)) && ok;
  return key.SetDword(m_name + ".SIZEMODE", static_cast<uint32_t>(sizeMode)) && ok;
}

// The window has only the size modes 0 and 1: a record of another size mode
// is not usable either.
bool MessengerLayoutRecord::IsUsable(int sw, int sh) const {
  return sizeMode >= 0 && sizeMode <= 1 && rect.w > 242 && rect.h > 165 && rect.x >= 0 && rect.x <= sw - rect.w &&
         rect.y >= 0 && rect.y <= sh - rect.h && (tab == 0 || tab == 1);
}

void MessengerLayoutRecord::Validate(int sw, int sh) {
  if (!IsUsable(sw, sh)) ResetAll();
}

// --- The job icon ---

void UIJobIconButton::OnDraw() {
  ClearDC(kColourKey);
  const std::string& face = FaceName();
  // A member away or out of sight: the icon itself drawn grey.
  if (m_grey == 1) {
    DrawUiBitmapTinted(*this, 0, 0, 0, face, true);
  } else {
    DrawUiBitmap(*this, 0, 0, face, false);
  }
  if (m_parent) m_parent->Invalidate();
}

void UIJobIconButton::OnLBtnDown(int x, int y) {
  if (UIWindow* list = WindowMgr().GetWindow(kWndParty)) list->OnLBtnDown(x + m_x, y + m_y);
}

void UIJobIconButton::OnLBtnUp(int x, int y) {
  if (UIWindow* list = WindowMgr().GetWindow(kWndParty)) list->OnLBtnUp(x + m_x, y + m_y);
}

void UIJobIconButton::OnRBtnUp(int x, int y) {
  if (UIWindow* list = WindowMgr().GetWindow(kWndParty)) list->OnRBtnUp(x + m_x, y + m_y);
}

// --- The drag image of a row ---

UIDragMiniPartyWnd::UIDragMiniPartyWnd(const CPartyMemberRecord& member, int row, int layoutIndex)
    : m_member(member), m_row(row), m_layoutIndex(layoutIndex) {
  m_alphaTarget = UIFrameWnd::kDragAlpha;
}

void UIDragMiniPartyWnd::OnCreate(int width, int height) {
  (void)width;
  (void)height;
  if (m_gauge) return;
  m_gauge = new UIPcGage();
  m_gauge->Create(60, 5);
  m_gauge->Move(54, 25);
  AddChild(m_gauge);
}

void UIDragMiniPartyWnd::SetRow(const CPartyMemberRecord& member, int row, int layoutIndex) {
  m_member = member;
  m_row = row;
  m_layoutIndex = layoutIndex;
  if (!m_gauge) OnCreate(m_w, m_h);
  Invalidate();
}

void UIDragMiniPartyWnd::RemoveGauge() {
  if (!m_gauge) return;
  RemoveChild(m_gauge, true);
  m_gauge = nullptr;
}

void UIDragMiniPartyWnd::OnProcess() {
  // Left behind by a messenger window that no longer holds a row: out of sight.
  auto* list = dynamic_cast<UIMessengerGroupWnd*>(WindowMgr().GetWindow(kWndParty));
  if ((!list || list->GetDragRow() < 0) && m_x != kOffScreen) Move(kOffScreen, kOffScreen);
}

void UIDragMiniPartyWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  if (!m_member.m_valid) return;
  const UIMessengerGroupWnd::RowLayout& L = UIMessengerGroupWnd::kRowLayouts[m_layoutIndex == 1 ? 1 : 0];
  const CModeEntryState* mode = RunningEntryState();
  const bool dead = m_member.m_dead == 1 || (IsOwnPartyRecord(m_member) && mode && mode->m_bPlayerDead);
  const bool leader = m_member.m_role == 0;
  DrawUiBitmap(*this, L.x, leader ? L.y + 2 : L.y, JobBitmap(m_member.m_job, dead), true);
  if (leader) DrawUiBitmap(*this, L.x + 2, 0, PartyBitmap("ico_partyCrown.bmp"), true);
  const char* map = SessionMapTables().GetMapDisplayName(m_member.m_mapName.c_str());
  const std::string text =
      FormatTableText("%d %s(%s)", {std::to_string(m_member.m_level), m_member.m_name, map ? map : ""});
  TextOut(L.x + 28, L.y + 3, ShortenText(text, m_w - 67, 0, 12, true), 0, 0, 12, kDragTextColour, true);
  if (!m_gauge) return;
  TextOut(m_gauge->m_x + 66, m_gauge->m_y - 4, std::to_string(m_gauge->m_hp) + "/" + std::to_string(m_gauge->m_maxHp),
          0, 0, 10, 0, false);
  const char* state = m_member.m_offline == 1                               ? "icon_party_off.bmp"
                      : m_member.m_accountId == SessionStatus().m_accountId ? "icon_party_me.bmp"
                                                                            : "icon_party_on.bmp";
  DrawUiBitmap(*this, static_cast<int>(m_w * 0.8), m_gauge->m_y - 5, PartyBitmap(state), true);
}

// --- The window ---

UIMessengerGroupWnd::UIMessengerGroupWnd() { m_id = kWndParty; }
UIMessengerGroupWnd::~UIMessengerGroupWnd() = default;

void UIMessengerGroupWnd::OnCreate(int width, int height) {
  m_minimizeButton = MakeMinimizeButton(*this, "", width);
  m_maximizeButton =
      MakeBitmapButton(*this, kMaximizeId, width - 28, 3, PartyBitmap("btn_titlebar_maximum_out.bmp"),
                       PartyBitmap("btn_titlebar_maximum_over.bmp"), PartyBitmap("btn_titlebar_maximum_press.bmp"));
  for (UIPcGage*& gauge : m_gauges) {
    gauge = new UIPcGage();
    gauge->Create(60, 5);
    Hide(gauge);
    AddChild(gauge);
  }
  for (UIJobIconButton*& icon : m_jobIcons) {
    icon = new UIJobIconButton();
    const std::string face = PartyBitmap("icon_jobs_4046.bmp");
    for (int state = 0; state < 3; ++state) icon->SetBitmapName(face.c_str(), state);
    icon->Create(50, 50);
    Hide(icon);
    AddChild(icon);
  }
  m_scrollBar = new UIScrollBar();
  m_scrollBar->Create(width - 15, 17, 1, height - kListChrome);
  AddChild(m_scrollBar);
  m_tab = 1;

  const int secondWidth = GetTextWidth(GetMsgStr(kTxtParty), 0, 0, 12, false) + 13;
  const int radioWidths[2] = {48, secondWidth};
  const int radioX[2] = {4, 64};
  const int labels[2] = {kTxtFriends, kTxtParty};
  for (int i = 0; i < 2; ++i) {
    auto* radio = new UIRadioBtn();
    radio->Create(radioWidths[i], 12);
    radio->Move(radioX[i], height - 16);
    radio->m_id = kTabRadioId;
    radio->m_value = i + 1;  // the radio's press says which tab: 1 friends, 2 party
    radio->SetText(GetMsgStr(labels[i]));
    AddChild(radio);
    radio->SendMsg(this, kMsgSetRadioState, i, 0, 0, 0);
    m_radios[static_cast<size_t>(i)] = radio;
  }

  m_title = new UIStaticText();
  m_title->Create(width - 57, 15);
  m_title->Move(16, 2);
  m_title->m_shadow = 1;
  AddChild(m_title);
  SetTitle();

  m_closeButton = MakeCloseButton(*this, "Alt+Z", width);
  for (int i = 0; i < 10; ++i) {
    const std::string stem = "mesbtn_0" + std::to_string(i + 1);
    const bool disabled = i == 0 || i == 2;
    const std::string normal = BasicInterfacePath(stem + (disabled ? "_disable.bmp" : ".bmp"));
    const std::string over = BasicInterfacePath(stem + (disabled ? "_disable.bmp" : "_a.bmp"));
    const std::string pressed = BasicInterfacePath(stem + (disabled ? "_disable.bmp" : "_b.bmp"));
    UIBitmapButton* b =
        MakeBitmapButton(*this, kBottomIds[i], 5 + 26 * i, height - kBottomStrip, normal, over, pressed);
    b->SetToolTip(GetMsgStr(kPartyTips[i]));
    if (disabled) b->m_disabled = 1;
    m_bottom[static_cast<size_t>(i)] = b;
  }

  m_resizer = new UIResizer();
  m_resizer->SetBitmap(UiPath("btn_resize.bmp").c_str());
  m_resizer->Create(16, 16);
  m_resizer->SetResizeType(kResizeKind);
  m_resizer->SetColors(kColourKey, kColourKey);
  m_resizer->Move(width - 15, height - 15);
  AddChild(m_resizer);

  SendMsg(this, kMsgReread);
}

const std::string& UIMessengerGroupWnd::GetTitleText() const {
  static const std::string empty;
  return m_title ? m_title->m_fullText : empty;
}

void UIMessengerGroupWnd::SetTitle() {
  if (!m_title) return;
  std::string text;
  if (m_tab == 1) {
    text = GetMsgStr(kTxtParty);
    if (!SessionSocial().PartyName().empty()) text += "(" + SessionSocial().PartyName() + ")";
  } else {
    text = std::string(GetMsgStr(kTxtFriends)) + "(" + std::to_string(m_rows.size()) + "/" +
           std::to_string(kMaxFriends) + ")";
  }
  m_title->SetTextEllipsis(text.c_str());
}

CPartyMemberRecord UIMessengerGroupWnd::GetRowRecord(int row) const {
  if (row < 0 || row >= GetRowCount()) return {};
  return m_rows[static_cast<size_t>(row)];
}

CPartyMemberRecord UIMessengerGroupWnd::HitTestRow(int x, int y) {
  m_selectedRow = -1;
  if (x < 2 || x > m_w - 2 || y <= 16 || y >= m_rowHeight * m_visibleRows + 17) return {};
  const int row = (y - 17) / m_rowHeight + m_firstVisibleRow;
  if (row < 0 || row >= GetRowCount()) return {};
  m_selectedRow = row;
  return m_rows[static_cast<size_t>(row)];
}

void UIMessengerGroupWnd::Refresh() {
  m_rows.clear();
  for (UIPcGage* gauge : m_gauges) Hide(gauge);
  CSessionSocial& s = SessionSocial();
  if (m_tab == 0) {
    for (int i = 0; i < s.GetMemberNameCount(); ++i) {
      const CPartyMemberRecord m = s.GetMemberNameByPosition(i);
      if (m.m_valid) m_rows.push_back(m);
    }
    m_rowHeight = kFriendRowHeight;
  } else {
    for (int i = 0; i < s.GetPartyMemberCount(); ++i) {
      const CPartyMemberRecord m = s.GetPartyMemberByIndex(i);
      if (m.m_valid) m_rows.push_back(m);
    }
    m_rowHeight = Layout().height;
  }
  const CModeEntryState* mode = RunningEntryState();
  if (m_tab == 1 && mode) {
    const size_t shown = std::min(m_rows.size(), m_jobIcons.size());
    for (size_t i = 0; i < shown; ++i) {
      const CPartyMemberRecord& m = m_rows[i];
      int hp = 0, maxHp = 0;
      const bool inSight = IsConnected(m) && GetPartyMemberHp(m.m_accountId, &hp, &maxHp);
      if (inSight) m_gauges[i]->SetHp(hp, maxHp);
      UIJobIconButton* icon = m_jobIcons[i];
      icon->m_grey = inSight ? 0 : 1;
      const bool dead = m.m_dead == 1 || (IsOwnPartyRecord(m) && mode->m_bPlayerDead);
      const std::string face = JobBitmap(m.m_job, dead);
      for (int state = 0; state < 3; ++state) icon->SetBitmapName(face.c_str(), state);
    }
  }
  UpdateScrollRange();
  Invalidate();
  SetTitle();
  if (UIWindow* worldMap = WindowMgr().GetWindow(kWndWorldMap)) worldMap->SendMsg(this, kMsgRefresh);
}

void UIMessengerGroupWnd::UpdateScrollRange() {
  const int count = GetRowCount();
  const int rows = (count + m_columns - 1) / m_columns;
  const int extra = rows - m_visibleRows;
  if (m_scrollBar) {
    if (extra > 0) {
      m_scrollNeeded = true;
      m_scrollBar->SetRange(extra, m_visibleRows, rows);
      m_firstVisibleRow = std::clamp(m_firstVisibleRow, 0, rows - m_visibleRows);
      m_scrollBar->SetPos(m_firstVisibleRow);
    } else {
      m_scrollNeeded = false;
      m_firstVisibleRow = 0;
      m_scrollBar->SetRange(0, m_visibleRows, rows);
    }
    m_scrollBar->Invalidate();
  }
  PlaceHpGauges();
}

void UIMessengerGroupWnd::PlaceHpGauges() {
  if (m_tab != 1 || !GetGameModeState()) return;
  const int first = m_firstVisibleRow * m_columns;
  const int last = first + m_visibleRows * m_columns;  // one past the visible entries
  for (size_t i = 0; i < m_gauges.size(); ++i) {
    UIPcGage* gauge = m_gauges[i];
    const int pos = static_cast<int>(i);
    if (pos >= GetRowCount() || pos < first || pos >= last) {
      Hide(gauge);
      continue;
    }
    const CPartyMemberRecord& m = m_rows[i];
    int hp = 0, maxHp = 0;
    if (!IsConnected(m) || !GetPartyMemberHp(m.m_accountId, &hp, &maxHp)) {
      Hide(gauge);
      continue;
    }
    const int j = pos - first;
    const int y = static_cast<int>(m_rowHeight * 0.76) + j / m_columns * m_rowHeight + 17;
    if (gauge->m_y != y || gauge->m_x != 47) gauge->Move(47, y);
    gauge->SetEmptyColour(0x444444);
  }
}

void UIMessengerGroupWnd::PlaceCreateLeaveInvite() {
  UIBitmapButton* create = m_bottom[7];
  UIBitmapButton* leave = m_bottom[8];
  UIBitmapButton* invite = m_bottom[9];
  if (m_tab != 1) {
    Hide(create);
    Hide(leave);
    Hide(invite);
    return;
  }
  const bool inParty = SessionSocial().GetPartyMemberCount() > 0;
  if (inParty) {
    invite->Move(161, m_h - kBottomStrip);
    leave->Move(187, m_h - kBottomStrip);
    Hide(create);
  } else {
    create->Move(161, m_h - kBottomStrip);
    Hide(leave);
    Hide(invite);
  }
}

void UIMessengerGroupWnd::OnDraw() {
  ClearDC(kColourKey);
  DrawTitleBar(*this, false, nullptr, m_w);
  const int bodyHeight = m_h - 38;
  FillRect(0, 17, m_w, bodyHeight, GetColorChip(2, 2));
  DrawBox(0, 17, m_w, bodyHeight, kOutline);
  DrawButtonBar(*this, 0, m_w, 1);

  // The bottom strip: its two ends and the middle repeated between them.
  const int strip = m_h - kBottomStrip;
  DrawUiBitmap(*this, 0, strip, BasicInterfacePath("mesbtn_left.bmp"), false);
  int rightWidth = 0;
  UiBitmapSize(BasicInterfacePath("mesbtn_right.bmp"), &rightWidth, nullptr);
  DrawUiBitmap(*this, m_w - rightWidth, strip, BasicInterfacePath("mesbtn_right.bmp"), false);
  const int midCount = (m_w - 14 + 6) / 7;
  for (int i = 0; i < midCount; ++i) DrawUiBitmap(*this, 7 + 7 * i, strip, BasicInterfacePath("mesbtn_mid.bmp"), false);
  if (m_tab == 0 && m_sizeMode == 0) {
    DrawUiBitmap(*this, 147, 36, PartyBitmap("img_friend1.bmp"), true);
    DrawUiBitmap(*this, 99, 193, PartyBitmap("img_friend2.bmp"), true);
  }

  for (UIJobIconButton* icon : m_jobIcons) Hide(icon);
  const RowLayout& L = Layout();
  const int shown = std::min(m_visibleRows * m_columns, kRowSlots);
  int v = 0;
  for (int i = m_firstVisibleRow * m_columns; i < GetRowCount() && v < shown && i < kRowSlots; ++i, ++v) {
    const CPartyMemberRecord& m = m_rows[static_cast<size_t>(i)];
    const int x0 = (v % m_columns) * 32 + L.x;
    const int top = m_rowHeight * (v / m_columns) + 17;
    uint32_t colour = TextColour(m.m_color);
    if (m_tab == 1) {
      if (SessionSocial().GetMiniPartyEntry(m.m_accountId).used == 1)
        FillRect(0, top + 2, m_w, m_rowHeight, kPanelRowColour);
      if (i == m_selectedRow) FillRect(0, top + 2, m_w, m_rowHeight, GetColorChip(6, 2));
      UIJobIconButton* icon = m_jobIcons[static_cast<size_t>(i)];
      icon->SetToolTip(SessionNameTables().GetJobClassName(m.m_job));
      icon->Move(x0, L.y + top);
      if (m.m_role == 0) DrawUiBitmap(*this, x0 + 2, L.y + top - 8, PartyBitmap("ico_partyCrown.bmp"), true);
      uint32_t levelColour = kLevelColour;
      if (m.m_offline == 1) levelColour = colour = kAwayColour;
      const std::string level = "Lv." + std::to_string(m.m_level);
      TextOut(x0 + 28, L.y + top + 3, level, 0, 0, 12, levelColour, true);
      std::string name = m.m_name;
      if (m.m_offline == 0 && !m.m_mapName.empty()) {
        const char* map = SessionMapTables().GetMapDisplayName(m.m_mapName.c_str());
        name += "(" + std::string(map ? map : "") + ")";
      }
      const std::string shortName = ShortenText(name, static_cast<int>(m_w * 0.8) - 80, 0, 12, true);
      const int levelWidth = GetTextWidth(level, 0, 0, 12, true);
      TextOut(x0 + 33 + levelWidth, L.y + top + 3, shortName, 0, 0, 12, colour, true);
      UIPcGage* gauge = m_gauges[static_cast<size_t>(i)];
      if (m.m_offline == 0 && gauge->m_x >= 0) {
        TextOut(gauge->m_x + 66, gauge->m_y - 2, std::to_string(gauge->m_hp) + "/" + std::to_string(gauge->m_maxHp), 0,
                0, 10, 0, false);
      }
      const char* state = m.m_offline != 0      ? "icon_party_off.bmp"
                          : IsOwnPartyRecord(m) ? "icon_party_me.bmp"
                                                : "icon_party_on.bmp";
      DrawUiBitmap(*this, static_cast<int>(m_w * 0.8), static_cast<int>(m_rowHeight * 0.65) + top, PartyBitmap(state),
                   true);
    } else {
      if (i == m_selectedRow)
        FillRect(x0 + 17, top + 4, GetTextWidth(m.m_name, 0, 0, 12, false) + 3, 16, GetColorChip(6, 2));
      TextOut(x0 + 19, top + 6, m.m_name, 0, 0, 12, colour, false);
      if (m.m_offline == 0) DrawUiBitmap(*this, x0 + 2, top + 4, BasicInterfacePath("grp_online.bmp"), true);
    }
  }
  PlaceCreateLeaveInvite();
  if (m_tab == 1) {
    DrawUiBitmap(*this, m_w - 58, m_h - 18, PartyBitmap("bg_partymember.bmp"), true);
    TextOut(m_w - 96, m_h - 16, GetMsgStr(kTxtMembers), 0, 0, 12, 0, false);
    const int members = SessionSocial().GetPartyMemberCount();
    TextOut(m_w - 51, m_h - 16, std::to_string(members) + "/" + std::to_string(kMaxPartyMembers), 0, 0, 12, 0xFFFFFF,
            false);
  }
}

void UIMessengerGroupWnd::ApplySize(int width, int height) {
  width = m_sizeMode == 0 ? kWidth : kReducedWidth;
  height = std::max(height, m_sizeMode == 0 ? kHeight : kReducedHeight);
  m_rowHeight = m_tab == 1 ? Layout().height : kFriendRowHeight;
  int h = height - kListChrome;
  if (h / m_rowHeight > kMaxVisibleRows) h = kMaxVisibleRows * m_rowHeight;
  height = h - h % m_rowHeight + kListChrome;
  if (width != m_w || height != m_h) {
    m_firstVisibleRow = 0;
    Resize(width, height);
  }
  const int barHeight = m_h - kListChrome;
  if (m_scrollBar) m_scrollBar->Resize(m_scrollBar->m_w, barHeight);
  if (m_tab == 1 || AlwaysPageRows())
    m_visibleRows = barHeight / m_rowHeight;
  else
    m_visibleRows = (m_h - 180) / m_rowHeight + 5;

  if (m_closeButton) m_closeButton->Move(m_w - 14, 3);
  if (m_scrollBar) m_scrollBar->Move(m_w - 15, 17);
  if (m_resizer) m_resizer->Move(m_w - 15, m_h - 15);
  if (m_minimizeButton && m_maximizeButton) {
    m_minimizeButton->Move(m_w - 28, 3);
    m_maximizeButton->Move(m_w - 28, 3);
    m_minimizeButton->SetShow(m_sizeMode == 0);
    m_maximizeButton->SetShow(m_sizeMode != 0);
  }
  if (m_radios[0]) m_radios[0]->Move(4, m_h - 16);
  if (m_radios[1]) m_radios[1]->Move(64, m_h - 16);
  for (int i = 0; i < 10; ++i) {
    if (UIBitmapButton* b = m_bottom[static_cast<size_t>(i)])
      b->Move(i <= 6 ? 5 + 26 * i : 5 + 26 * i - 26, m_h - kBottomStrip);
  }
  // Of the two lock buttons one shows, at the place of the second.
  UIBitmapButton* shownLock = m_bottom[IsPartyListLocked() ? kLockOff : kLockOn];
  UIBitmapButton* hiddenLock = m_bottom[IsPartyListLocked() ? kLockOn : kLockOff];
  if (shownLock) shownLock->Move(135, m_h - kBottomStrip);
  Hide(hiddenLock);
  PlaceCreateLeaveInvite();
  if (m_title) {
    m_title->Resize(m_w - 57, 12);
    m_title->Move(16, 3);
  }
  SetTitle();
  UpdateScrollRange();
  DockCurrent();
}

int UIMessengerGroupWnd::Scroll(int newFirst) {
  const int old = m_firstVisibleRow;
  m_firstVisibleRow = newFirst;
  UpdateScrollRange();
  if (m_firstVisibleRow != old) Invalidate();
  return m_firstVisibleRow - old;
}

void UIMessengerGroupWnd::SetTab(int tab) {
  for (size_t i = 0; i < m_radios.size(); ++i) {
    if (!m_radios[i]) continue;
    m_radios[i]->Invalidate();
    m_radios[i]->SendMsg(this, kMsgSetRadioState, static_cast<int>(i) == tab ? 1 : 0, 0, 0, 0);
  }
  const bool changed = tab != m_tab;
  m_tab = tab;
  const int* tips = m_tab == 1 ? kPartyTips : kFriendTips;
  for (int i : {3, 4}) {
    if (UIBitmapButton* b = m_bottom[static_cast<size_t>(i)]) b->SetToolTip(GetMsgStr(tips[i]));
  }
  if (changed) Refresh();
  ApplySize(m_w, m_h);
}

UIWindow* UIMessengerGroupWnd::DockedWindow() const {
  UIWindowMgr& mgr = WindowMgr();
  if (m_tab == 0) return mgr.GetWindow(kWndFriendOption);
  for (int id : {kWndPartySetup, kWndPartyMake, kWndPartyInvite}) {
    if (UIWindow* w = mgr.GetWindow(id)) return w;
  }
  return nullptr;
}

void UIMessengerGroupWnd::Dock(int windowId) {
  UIWindow* w = WindowMgr().GetWindow(windowId);
  if (!w) return;
  int x = m_w + 2, y = 0;
  LocalToScreen(&x, &y);
  w->Move(x, y);
}

void UIMessengerGroupWnd::DockCurrent() {
  if (UIWindow* w = DockedWindow()) {
    int x = m_w + 2, y = 0;
    LocalToScreen(&x, &y);
    w->Move(x, y);
  }
}

void UIMessengerGroupWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) {
    UIFrameWnd::OnLBtnDown(x, y);
    if (UIWindow* docked = DockedWindow()) docked->m_alphaTarget = kDragAlpha;
    return;
  }
  const int before = m_selectedRow;
  const CPartyMemberRecord m = HitTestRow(x, y);
  if (m_selectedRow != before) Invalidate();
  if (!IsConnected(m) || !GetGameModeState()) return;
  SelectRunningPartyTarget(m.m_accountId);
  if (m_tab != 1 || HasMiniPartyWnd(m.m_accountId)) return;
  StartRowDrag(m, x, y);
}

UIDragMiniPartyWnd* UIMessengerGroupWnd::GetDragImage() const {
  return m_dragRow >= 0 && IsDragImageAlive() ? s_dragImage : nullptr;
}

// The row is held: its image follows the mouse, and its release outside the
// window makes a panel.
void UIMessengerGroupWnd::StartRowDrag(const CPartyMemberRecord& m, int x, int y) {
  UIWindowMgr& mgr = WindowMgr();
  m_dragRow = m_selectedRow;
  // The game mode knows the mouse carries a row: no walking on the map
  // beneath it, and wherever it is let go the drag ends.
  if (CGameModeState* game = GetGameModeState()) game->SetDragSource(kDragMessengerRow, m_dragRow);
  mgr.SetCapture(this);
  if (!IsDragImageAlive()) {
    s_dragImage = new UIDragMiniPartyWnd(m, m_dragRow, m_sizeMode);
    s_dragImage->Create(m_w, m_rowHeight);
    s_dragImage->Move(kOffScreen, kOffScreen);
    mgr.AddWindow(s_dragImage);
  } else {
    s_dragImage->SetRow(m, m_dragRow, m_sizeMode);
  }
  if (UIPcGage* gauge = s_dragImage->GetGauge()) gauge->Move(47, static_cast<int>(m_rowHeight * 0.76));
  s_dragImage->m_grabX = x;
  s_dragImage->m_grabY = y - (17 + (m_dragRow - m_firstVisibleRow) * m_rowHeight);
  int hp = 0, maxHp = 0;
  if (GetPartyMemberHp(m.m_accountId, &hp, &maxHp)) {
    if (UIPcGage* gauge = s_dragImage->GetGauge()) gauge->SetHp(hp, maxHp);
  } else {
    s_dragImage->RemoveGauge();
  }
}

void UIMessengerGroupWnd::EndRowDrag() {
  m_dragRow = -1;
  UIWindowMgr& mgr = WindowMgr();
  if (mgr.GetCapture() == this) mgr.ReleaseCapture();
  if (IsDragImageAlive()) mgr.PostDeleteWindow(s_dragImage);
  s_dragImage = nullptr;
}

void UIMessengerGroupWnd::OnLBtnUp(int x, int y) {
  if (m_dragRow >= 0) {
    const int row = m_dragRow;
    EndRowDrag();
    int sx = x, sy = y;
    LocalToScreen(&sx, &sy);
    DropMemberRow(sx, sy, row);
    return;
  }
  UIFrameWnd::OnLBtnUp(x, y);
  if (UIWindow* docked = DockedWindow()) docked->m_alphaTarget = 255;
}

void UIMessengerGroupWnd::OnMouseMove(int x, int y) {
  if (UIDragMiniPartyWnd* image = GetDragImage()) {
    int sx = x, sy = y;
    LocalToScreen(&sx, &sy);
    image->Move(sx - image->m_grabX, sy - image->m_grabY);
    return;
  }
  UIFrameWnd::OnMouseMove(x, y);
  DockCurrent();
}

void UIMessengerGroupWnd::OnLBtnDblClk(int x, int y) {
  (void)x;
  (void)y;
  if (!IsPartyListLocked()) OnButton(m_bottom[1], kWhisperId, 0);
}

void UIMessengerGroupWnd::OnRBtnUp(int x, int y) {
  if (IsPartyListLocked()) return;
  const int before = m_selectedRow;
  HitTestRow(x, y);
  if (m_selectedRow != before) Invalidate();
  if (m_selectedRow != -1) SendMsg(this, kMsgMemberMenu);
}

void UIMessengerGroupWnd::OnWheel(int delta) {
  if (!m_scrollNeeded || delta == 0) return;
  const int rows = std::min(m_visibleRows - 1, 3);
  SendMsg(this, kMsgScrollV, delta < 0 ? rows : -rows);
}

void UIMessengerGroupWnd::StoreInfo() {
  if (!m_info) return;
  m_info->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
  m_info->tab = m_tab;
  m_info->sizeMode = m_sizeMode;
}

void UIMessengerGroupWnd::DropMemberRow(int screenX, int screenY, int row) {
  if (screenX > m_x && screenX < m_x + m_w && screenY > m_y && screenY < m_y + m_h) return;
  const CPartyMemberRecord m = GetRowRecord(row);
  if (!m.m_valid || SessionSocial().GetMiniPartyEntry(m.m_accountId).used == 1) return;
  if (HasMiniPartyWnd(m.m_accountId)) return;
  const int top = MiniPartyGridTop();
  int slot = 0;
  if (screenX < kMiniPartySlotWidth + 23 && screenY > top)
    slot = (screenY - top) / (kMiniPartySlotHeight + kMiniPartySlotGap);
  else
    slot = FreeMiniPartySlot();
  CreateMiniPartyWnd(slot, m);
  Invalidate();
}

void UIMessengerGroupWnd::RemoveOrExpel(const CPartyMemberRecord& m) {
  if (!m.m_valid) return;
  if (m_tab == 0) {
    if (AskYes(kTxtAskRemoveFriend)) Request(kReqFriendStep, m.m_accountId, m.m_charId);
  } else if (!IsOwnPartyRecord(m) && AskYes(kTxtAskExpel)) {
    Request(kReqPartyExpel, reinterpret_cast<intptr_t>(m.m_name.c_str()));
  }
}

void UIMessengerGroupWnd::OnButton(UIWindow* sender, int id, intptr_t b) {
  UIWindowMgr& mgr = WindowMgr();
  switch (id) {
    case kCloseButtonId:
      mgr.DeleteWindow(kWndPartyFriends);
      return;
    case kMinimizeButtonId:
      m_sizeMode = 1;
      SendMsg(this, kMsgResize, kResizeKind, kReducedWidth, kReducedHeight);
      return;
    case kMaximizeId:
      m_sizeMode = 0;
      SendMsg(this, kMsgResize, kResizeKind, kWidth, kHeight);
      return;
    case kTabRadioId: {
      int tab = -1;
      if (b == 1 || b == 2) tab = static_cast<int>(b) - 1;
      for (size_t i = 0; tab < 0 && i < m_radios.size(); ++i)
        if (sender == m_radios[i]) tab = static_cast<int>(i);
      if (tab >= 0) SetTab(tab);
      return;
    }
    case kLockId: {
      // The pressed button of the pair goes, the other takes its place.
      const bool unlock = sender == m_bottom[kLockOff];
      if (!unlock && sender != m_bottom[kLockOn]) return;
      SetPartyListLock(!unlock);
      UIBitmapButton* pressed = m_bottom[unlock ? kLockOff : kLockOn];
      UIBitmapButton* other = m_bottom[unlock ? kLockOn : kLockOff];
      other->Move(pressed->m_x, pressed->m_y);
      Hide(pressed);
      return;
    }
    default:
      break;
  }
  if (IsPartyListLocked()) return;
  const CPartyMemberRecord selected = GetRowRecord(m_selectedRow);
  switch (id) {
    case kWhisperId:
      OpenPartyMemberWhisper(selected);
      return;
    case kInfoId:
      if (selected.m_valid) ShowWindowsMessageBox(GetMsgStr(kTxtNoInfo), kMessageCaption, false, 280, 120);
      return;
    case kDockToggleId:
      mgr.DeleteWindow(kWndPartyInvite);
      if (m_tab == 0) {
        if (!mgr.DeleteWindow(kWndFriendOption)) mgr.MakeWindow(kWndFriendOption);
        mgr.DeleteWindow(kWndPartySetup);
        Dock(kWndFriendOption);
      } else {
        if (!mgr.DeleteWindow(kWndPartySetup) && SessionSocial().GetPartyMemberCount() > 0)
          mgr.MakeWindow(kWndPartySetup);
        mgr.DeleteWindow(kWndFriendOption);
        Dock(kWndPartySetup);
      }
      return;
    case kRemoveId:
      RemoveOrExpel(selected);
      return;
    case kCreatePartyId:
      mgr.DeleteWindow(kWndFriendOption);
      if (!mgr.DeleteWindow(kWndPartySetup) && m_tab == 1 && SessionSocial().GetPartyMemberCount() == 0)
        mgr.MakeWindow(kWndPartyMake);
      if (m_tab == 1) Dock(kWndPartyMake);
      return;
    case kLeavePartyId:
      if (AskYes(kTxtAskLeave)) {
        Request(kReqPartyLeave);
        mgr.DeleteWindow(kWndPartyInvite);
      }
      return;
    case kInviteId:
      mgr.DeleteWindow(kWndFriendOption);
      mgr.DeleteWindow(kWndPartySetup);
      if (!mgr.DeleteWindow(kWndPartyInvite)) {
        if (SessionSocial().IsPartyLeader())
          mgr.MakeWindow(kWndPartyInvite);
        else
          ShowWindowsMessageBox(GetMsgStr(kTxtNotLeader), kMessageCaption, false, 280, 120);
      }
      if (m_tab == 1) Dock(kWndPartyInvite);
      return;
    default:
      return;
  }
}

void UIMessengerGroupWnd::BuildMenu() {
  m_menuItems.clear();
  UIWindowMgr& mgr = WindowMgr();
  mgr.DeleteWindow(kWndMenu);
  if (m_selectedRow == -1) return;
  const CPartyMemberRecord m = GetRowRecord(m_selectedRow);
  const bool leading = SessionSocial().IsPartyLeader();
  if (m_tab == 1) {
    if (!m.m_valid) return;
    m_menuItems.push_back({GetMsgStr(kTxtMailTo), kCmdMail});
    if (IsOwnPartyRecord(m)) {
      m_menuItems.push_back({GetMsgStr(kTxtLeave), kCmdLeave});
    } else {
      m_menuItems.push_back({GetMsgStr(kTxtWhisper), kCmdWhisper});
      if (leading) {
        m_menuItems.push_back({GetMsgStr(kTxtExpel), kCmdExpel});
        m_menuItems.push_back({GetMsgStr(kTxtMakeLeader), kCmdLeader});
      }
    }
    if (IsConnected(m)) {
      m_menuItems.push_back({GetMsgStr(kTxtOpenPanel), kCmdOpenPanel});
      m_menuItems.push_back({GetMsgStr(kTxtClosePanel), kCmdClosePanel});
    }
  } else {
    m_menuItems.push_back({GetMsgStr(kTxtWhisper), kCmdWhisper});
    m_menuItems.push_back({GetMsgStr(kTxtMailTo), kCmdMail});
    m_menuItems.push_back({GetMsgStr(kTxtRemoveFriend), kCmdRemoveFriend});
    if (IsConnected(m) && leading && !SessionSocial().GetPartyMemberByName(m.m_name.c_str()).m_valid)
      m_menuItems.push_back({FormatTableText(GetMsgStr(kTxtInviteName), {m.m_name}), kCmdInvite});
  }
  if (m_menuItems.empty()) return;
  UIWindow* menu = mgr.MakeWindow(kWndMenu);
  if (!menu) return;
  menu->SendMsg(this, kMsgMenuClear);
  for (const SMenuItem& item : m_menuItems)
    menu->SendMsg(this, kMsgMenuAddLine, reinterpret_cast<intptr_t>(item.text.c_str()));
  menu->SendMsg(this, kMsgImgMenuSetTarget, kWndParty, 0);
  menu->SendMsg(this, kMsgMenuLayout);
  const int x = std::min(mgr.GetScreenWidth() - menu->m_w, std::max(1, mgr.GetMouseX() + 1));
  const int y = std::min(mgr.GetScreenHeight() - menu->m_h, std::max(1, mgr.GetMouseY() + 1));
  menu->Move(x, y);
}

void UIMessengerGroupWnd::OnMenuChoice(int index) {
  if (m_menuItems.empty() || index < 0 || static_cast<size_t>(index) >= m_menuItems.size()) return;
  const CPartyMemberRecord m = GetRowRecord(m_selectedRow);
  if (!m.m_valid) return;
  switch (m_menuItems[static_cast<size_t>(index)].command) {
    case kCmdExpel:
    case kCmdRemoveFriend:
      if (!IsPartyListLocked()) RemoveOrExpel(m);
      break;
    case kCmdInvite:
      Request(kReqPartyInviteName, reinterpret_cast<intptr_t>(m.m_name.c_str()));
      break;
    case kCmdWhisper:  // as the whisper button
      if (!IsPartyListLocked()) OpenPartyMemberWhisper(m);
      break;
    case kCmdLeave:
      if (!IsPartyListLocked() && IsOwnPartyRecord(m) && AskYes(kTxtAskLeave)) Request(kReqPartyLeave);
      break;
    case kCmdLeader:
      if (m.m_offline == 0) {
        if (AskYes(kTxtAskLeader)) Request(kReqPartyLeader, m.m_accountId);
      } else {
        RaiseChatWindow();
        ShowChatLine(GetMsgStr(kTxtLeaderAway), kChatRed);
      }
      break;
    case kCmdMail:
      Request(kReqMailTo, reinterpret_cast<intptr_t>(m.m_name.c_str()));
      break;
    case kCmdOpenPanel:
      if (SessionSocial().GetMiniPartyEntry(m.m_accountId).used != 1) {
        CreateMiniPartyWnd(FreeMiniPartySlot(), m);
        Invalidate();
      }
      break;
    case kCmdClosePanel:
      CloseMiniPartyWnd(m.m_accountId);
      Invalidate();
      break;
    default:
      break;
  }
}

intptr_t UIMessengerGroupWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kPartyHpReportControl) {
        // The HP report of the party packets: a row of a connected member
        // with that account id takes it.
        if (m_tab != 1 || !GetGameModeState()) return 0;
        for (size_t i = 0; i < m_rows.size() && i < m_gauges.size(); ++i) {
          const CPartyMemberRecord& m = m_rows[i];
          if (!IsConnected(m) || m.m_accountId != static_cast<int>(b)) continue;
          int hp = 0, maxHp = 0;
          if (GetPartyMemberHp(m.m_accountId, &hp, &maxHp)) {
            if (m.m_accountId == (SessionStatus().m_accountId))
              m_gauges[i]->SetHp(hp, maxHp);
            else
              m_gauges[i]->SetHp(static_cast<int>(c), static_cast<int>(d));
          }
          PlaceHpGauges();
          Invalidate();
          return 1;
        }
        return 0;
      }
      OnButton(sender, static_cast<int>(a), b);
      return 0;
    case kMsgScrollV:
      return Scroll(m_firstVisibleRow + static_cast<int>(a));
    case kMsgPageUp:
      return Scroll(m_firstVisibleRow - m_visibleRows + 1);
    case kMsgPageDown:
      return Scroll(m_firstVisibleRow + m_visibleRows - 1);
    case kMsgResize:
      if (a == kResizeKind) ApplySize(static_cast<int>(b), static_cast<int>(c));
      return 0;
    case kMsgReread:
      Refresh();
      return 0;
    case kMsgLayoutRecord: {
      m_info = reinterpret_cast<MessengerLayoutRecord*>(a);
      if (!m_info) return 0;
      UIWindowMgr& mgr = WindowMgr();
      if (!m_info->IsUsable(mgr.GetScreenWidth(), mgr.GetScreenHeight())) m_info->ResetAll();
      m_sizeMode = m_info->sizeMode;
      ApplySize(m_info->rect.w, m_info->rect.h);
      Move(m_info->rect.x, m_info->rect.y);
      return 0;
    }
    case kMsgItemChosen:
      OnMenuChoice(static_cast<int>(a));
      return 0;
    case kMsgMemberMenu:
      BuildMenu();
      return 0;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- Registration ---

void RegisterMessengerWindows(UIWindowMgr& mgr) {
  s_messengerInfo = static_cast<MessengerLayoutRecord*>(mgr.AddLayoutRecord(std::make_unique<MessengerLayoutRecord>()));
  UIWindowClass list;
  list.construct = [] { return std::make_unique<UIMessengerGroupWnd>(); };
  list.width = UIMessengerGroupWnd::kWidth;
  list.height = UIMessengerGroupWnd::kHeight;
  list.layout = s_messengerInfo;
  mgr.RegisterWindowClass(kWndParty, std::move(list));

  // The whole messenger: opening makes the list, closing stores its layout
  // and closes the windows docked to it too.
  UIWindowClass whole;
  whole.openGroup = [](UIWindowMgr& m) { return m.MakeWindow(kWndParty); };
  whole.closeGroup = [](UIWindowMgr& m) {
    if (UIWindow* list = m.GetWindow(kWndParty)) list->StoreInfo();
    bool any = m.DeleteWindow(kWndParty);
    any = m.DeleteWindow(kWndPartySetup) || any;
    return m.DeleteWindow(kWndFriendOption) || any;
  };
  mgr.RegisterWindowClass(kWndPartyFriends, std::move(whole));
  RegisterFriendOptionWindow(mgr);
}
