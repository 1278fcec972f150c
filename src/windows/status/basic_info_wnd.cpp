#include "windows/status/basic_info_wnd.h"

#include <algorithm>
#include <cstdarg>
#include <string>

#include "app/globals.h"
#include "app/mode.h"
#include "app/text_util.h"
#include "platform/registry.h"
#include "session/session_name_tables.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/static_text.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/folding_layout.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;  // GDI order
constexpr int kExpRowBase = 13;
constexpr int kTitleRowBottom = 16;
constexpr const char* kMessageCaption = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지" (CP949)

// The session's level limits, by the names the settings script gives them.
enum LevelLimit {
  kBaseGeneral = 0,
  kBase3rd = 1,
  kBaseExtend2 = 2,
  kBaseUpperJob = 3,
  kJobNovice = 5,
  kJobSuperNovice = 6,
  kJobBase = 7,
  kJobExtend2 = 10,
  kJobUpperJob = 11,
  kJob3rd = 9,
  kBaseDoram = 12,
  kJobDoram = 13,
};

struct JobRange {
  int first, last;
};

bool InRanges(int job, std::initializer_list<JobRange> ranges) {
  return std::any_of(ranges.begin(), ranges.end(),
                     [job](const JobRange& r) { return job >= r.first && job <= r.last; });
}

bool InGroupA(int job) {
  return InRanges(job, {{4054, 4112},
                        {4120, 4120},
                        {4127, 4127},
                        {4129, 4129},
                        {4132, 4133},
                        {4140, 4140},
                        {4143, 4143},
                        {4148, 4148},
                        {4151, 4151},
                        {4173, 4180},
                        {4182, 4182},
                        {4197, 4198},
                        {4201, 4202},
                        {4205, 4206},
                        {4208, 4209}});
}
bool InGroupB(int job) { return InRanges(job, {{4190, 4193}}); }
bool InGroupC(int job) { return InRanges(job, {{4211, 4216}, {4223, 4224}, {4229, 4229}, {4231, 4232}}); }
bool InGroupD(int job) { return InRanges(job, {{4217, 4221}}); }
bool InGroupS(int job) { return InRanges(job, {{23, 23}, {4045, 4045}, {4128, 4128}, {4172, 4172}}); }
bool InGroupT(int job) { return InRanges(job, {{4008, 4022}, {24, 25}, {4228, 4228}, {4222, 4222}}); }
bool InGroupU(int job) { return InRanges(job, {{0, 0}, {4023, 4023}, {4001, 4001}}); }

int Limit(LevelLimit which) { return SessionScripts().LevelLimits()[static_cast<size_t>(which)]; }

int Percent(int64_t value, int64_t maximum) { return maximum == 0 ? 0 : static_cast<int>(value * 100 / maximum); }

__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
  std::string out;
  va_list args;
  va_start(args, format);
  FormatStringV(out, format, args);
  va_end(args);
  return out;
}

}  // namespace

// --- Saved layout ---

BasicInfoLayoutRecord::BasicInfoLayoutRecord()
    : UILayoutRecord("BASICINFOWNDINFO",
                     WindowLayoutRecord{0, 0, UIBasicInfoWnd::kWidth, UIBasicInfoWnd::kCompactHeight}) {}

void BasicInfoLayoutRecord::Load(const plat::RegKey& key) {
  UILayoutRecord::Load(key);
  uint32_t value = 1;
  show = key.GetDword(m_name + ".ISSHOW", value) ? (value != 0 ? 1 : 0) : 1;
}

bool BasicInfoLayoutRecord::Save(plat::RegKey& key) const {
  const bool ok = UILayoutRecord::Save(key);
  return key.SetDword(m_name + ".ISSHOW", static_cast<uint32_t>(show)) && ok;
}

void BasicInfoLayoutRecord::Validate(int sw, int sh) {
  UILayoutRecord::Validate(sw, sh);
  if (rect.h != UIBasicInfoWnd::kCompactHeight && rect.h != UIBasicInfoWnd::kFullHeight) Reset();
}

// --- Window ---

UIBasicInfoWnd::UIBasicInfoWnd() { m_id = kWndBasicInfo; }
UIBasicInfoWnd::~UIBasicInfoWnd() = default;

int UIBasicInfoWnd::MaxBaseLevel(int job) {
  if (InGroupA(job)) return Limit(kBase3rd);
  if (InGroupB(job)) return Limit(kBaseUpperJob);
  if (InGroupC(job)) return Limit(kBaseExtend2);
  if (InGroupD(job)) return Limit(kBaseDoram);
  return Limit(kBaseGeneral);
}

int UIBasicInfoWnd::MaxJobLevel(int job) {
  if (InGroupS(job)) return Limit(kJobSuperNovice);
  if (InGroupT(job)) return Limit(kJobUpperJob);
  if (InGroupU(job)) return Limit(kJobNovice);
  if (InGroupA(job)) return Limit(kJob3rd);
  if (InGroupC(job)) return Limit(kJobExtend2);
  if (InGroupD(job)) return Limit(kJobDoram);
  return Limit(kJobBase);
}

double UIBasicInfoWnd::ExperiencePercent(int64_t cur, int64_t next, bool atMaxLevel) {
  if (atMaxLevel) return 100.0;
  cur = std::max<int64_t>(cur, 0);
  if (next <= 0) next = cur + 1;
  const auto tenths = static_cast<int64_t>(static_cast<double>(cur) / static_cast<double>(next) * 1000.0);
  return static_cast<double>(tenths) * 0.1;
}

void UIBasicInfoWnd::OnCreate(int width, int height) {
  MakeBaseButton(*this);
  if (UIWindow* minimize = MakeMinimizeButton(*this, "Alt+V, Ctrl+V", width)) minimize->Move(width - 14, 3);

  m_nameText = new UIStaticText();
  m_nameText->Create(width - 20, 15);
  m_nameText->Move(9, 23);
  m_nameText->SetFont(0, 12, false);
  m_nameText->SetText(SessionStatus().GetCharacterName(), 0);
  AddChild(m_nameText);

  m_hpBar = new UIBarGraphPlayerHp();
  m_hpBar->Create(135, 9);
  m_spBar = new UIBarGraphPlayerSp();
  m_spBar->Create(135, 9);
  m_hpBar->SetValueSource(&SessionStatus().m_hp, &SessionStatus().m_maxHp);
  m_spBar->SetValueSource(&SessionStatus().m_sp, &SessionStatus().m_maxSp);
  m_hpBar->Move(-100, -100);
  m_spBar->Move(-100, -100);
  AddChild(m_hpBar);
  AddChild(m_spBar);

  m_baseExpBar = new UIINT64BarGraph();
  m_baseExpBar->Create(112, 6);
  m_baseExpBar->m_keepColour = 1;
  m_baseExpBar->Move(84, kExpRowBase + 76);
  m_jobExpBar = new UIINT64BarGraph();
  m_jobExpBar->Create(112, 6);
  m_jobExpBar->m_keepColour = 1;
  m_jobExpBar->Move(84, kExpRowBase + 86);
  AddChild(m_baseExpBar);
  AddChild(m_jobExpBar);
  RefreshExpBars();

  SetLayout(height);
}

void UIBasicInfoWnd::RefreshExpBars() {
  if (!m_baseExpBar || !m_jobExpBar) return;
  const CCharStatus& s = SessionStatus().m_charStatus;
  const auto set = [](UIINT64BarGraph* bar, int64_t cur, int64_t next) {
    bar->SetValue(static_cast<uint32_t>(cur), static_cast<uint32_t>(static_cast<uint64_t>(cur) >> 32),
                  static_cast<uint32_t>(next), static_cast<uint32_t>(static_cast<uint64_t>(next) >> 32));
    bar->Invalidate();
  };
  set(m_baseExpBar, s.baseExp, s.baseExpNext);
  set(m_jobExpBar, s.jobExp, s.jobExpNext);
}

void UIBasicInfoWnd::GlueWindowsBelow(bool buttonRow) {
  if (buttonRow) MoveWindowTo(kWndButtonsOfBasic, m_x, m_y + m_h);
  // Both are glued to this window's bottom edge: the icon bar steps below a
  // shown row so that neither hides the other's buttons.
  const UIWindow* row = GetWnd(kWndButtonsOfBasic);
  const int rowHeight = row && row->m_show ? row->m_h : 0;
  MoveWindowTo(kWndMenuIcon, m_x, m_y + m_h + rowHeight);
}

void UIBasicInfoWnd::SetLayout(int height) {
  UIWindow* buttons = GetWnd(kWndButtonsOfBasic);
  // The full layout brings the button row, the only road to the windows
  // that have no other button (the party finder board among them); the
  // compact layout keeps it open and out of sight.
  if (height == kFullHeight && !buttons) buttons = MakeWnd(kWndButtonsOfBasic);
  if (height == kCompactHeight) {
    Resize(m_w, kCompactHeight);
    if (buttons) {
      buttons->SetShow(false);
      buttons->Move(m_x, m_y + m_h);
    }
    m_nameText->Resize(m_w - 30, 15);
    m_nameText->SetTextEllipsis(m_nameText->m_fullText.c_str());
    m_nameText->Move(17, 3);
    for (UIWindow* bar : {static_cast<UIWindow*>(m_hpBar), static_cast<UIWindow*>(m_spBar),
                          static_cast<UIWindow*>(m_baseExpBar), static_cast<UIWindow*>(m_jobExpBar)}) {
      bar->Move(-100, -100);
    }
  } else if (height == kFullHeight) {
    Resize(m_w, kFullHeight);
    if (buttons) {
      buttons->SetShow(true);
      buttons->Move(m_x, m_y + m_h);
    }
    m_hpBar->Move(35, 53);
    m_spBar->Move(35, 68);
    m_nameText->Resize(m_w - 20, 15);
    m_nameText->SetTextEllipsis(m_nameText->m_fullText.c_str());
    m_nameText->Move(9, 22);
    const int job = SessionStatus().GetDisplayJob();
    const CCharStatus status = SessionStatus().m_charStatus;
    if (status.baseLevel == MaxBaseLevel(job)) {
      m_baseExpBar->Move(-200, 78);
    } else {
      m_baseExpBar->Move(85, kExpRowBase + 76);
    }
    if (status.jobLevel < MaxJobLevel(job)) {
      m_jobExpBar->Move(85, kExpRowBase + 88);
    } else {
      m_jobExpBar->Move(-200, 88);
    }
  }
  RefreshExpBars();
  GlueWindowsBelow(false);
  Invalidate();
}

void UIBasicInfoWnd::OnDraw() {
  if (IsCompact()) {
    DrawCompact();
  } else {
    DrawFull();
  }
}

void UIBasicInfoWnd::DrawCompact() {
  DrawBodyBackground(*this, 17, 0, "");
  DrawTitleBar(*this, false, "", 0);
  const CCharStatus& s = SessionStatus().m_charStatus;
  const int job = SessionStatus().GetDisplayJob();
  const char* jobName = SessionNameTables().GetJobClassName(job);
  const double percent = ExperiencePercent(s.baseExp, s.baseExpNext, s.baseLevel == MaxBaseLevel(job));

  int face = 1, height = 14;
  if (g_serviceType == 0 && job >= 4046 && job <= 4049) {
    face = 0;
    height = 11;
  }
  int x = 9;
  std::string line;
  if (g_serviceType == 12) {
    line = Format("Nv. %2d / %s / Nv. %2d / Exp. %lld %%", s.baseLevel, jobName, s.jobLevel,
                  static_cast<long long>(percent));
  } else {
    line = Format("Lv.%2d / %s / Lv.%2d / Exp. %.1lf %%", s.baseLevel, jobName, s.jobLevel, percent);
    if (GetTextWidth(line, 0, face, height, false) + 9 > m_w) {
      line = Format("Lv%2d / %s / Lv%2d / Exp%.1lf%%", s.baseLevel, jobName, s.jobLevel, percent);
      x = (m_w - GetTextWidth(line, 0, face, height, false)) / 2;
      if (x < 0) x = 3;
    }
  }
  TextOut(x, 20, line, 0, face, height, kBlack, false);

  const bool longForm = x == 9;
  int pen = x;
  const CSessionStatus& session = SessionStatus();
  if (session.m_maxHp != 0) {
    const uint32_t colour = Percent(session.m_hp, session.m_maxHp) < 25 ? kRed : kBlack;
    const std::string hp = Format(longForm ? "HP. %d / %d" : "HP %d / %d", session.m_hp, session.m_maxHp);
    TextOut(pen, 36, hp, 0, 1, 14, colour, false);
    pen += GetTextWidth(hp, 0, 1, 14, false);
    TextOut(pen, 36, " | ", 0, 1, 14, kBlack, false);
    pen += GetTextWidth(" | ", 0, 1, 14, false);
  }
  if (session.m_maxSp >= 0) {
    const uint32_t colour = Percent(session.m_sp, session.m_maxSp) < 25 ? kRed : kBlack;
    const std::string sp = Format(longForm ? "SP. %d / %d" : "SP %d / %d", session.m_sp, session.m_maxSp);
    TextOut(pen, 36, sp, 0, 1, 14, colour, false);
  }
}

void UIBasicInfoWnd::DrawFull() {
  DrawUiBitmap(*this, 0, 0, BasicInterfacePath("basewin_bg2.bmp"), false);
  DrawTitleBar(*this, false, "", 0);
  const char* title = g_serviceType == 1 ? "Basic Info" : GetMsgStr(238);
  TextOut(18, 3, title, 0, 0, 12, kWhite, false);
  TextOut(17, 2, title, 0, 0, 12, kBlack, false);
  const CSessionStatus& session = SessionStatus();
  const CCharStatus& s = session.m_charStatus;

  const bool smallJobFont = g_serviceType == 0 || g_serviceType == 14;
  TextOut(9, 36, SessionNameTables().GetJobClassName(session.GetDisplayJob()), 0, smallJobFont ? 0 : 1,
          smallJobFont ? 12 : 14, kBlack, false);

  TextOut(17, 51, "HP", 0, 1, 14, kBlack, false);
  TextOut(17, 65, "SP", 0, 1, 14, kBlack, false);
  if (session.m_maxHp != 0)
    TextOut(173, 51, Format("%d%%", Percent(session.m_hp, session.m_maxHp)), 0, 1, 14, kBlack, false);
  if (session.m_maxSp != 0)
    TextOut(173, 65, Format("%d%%", Percent(session.m_sp, session.m_maxSp)), 0, 1, 14, kBlack, false);

  TextOut(17, kExpRowBase + 71, Format(g_serviceType == 12 ? "Base. %d" : "Base Lv. %d", s.baseLevel), 0, 1, 14, kBlack,
          false);
  TextOut(17, kExpRowBase + 83, Format(g_serviceType == 12 ? "Classe. %d" : "Job Lv. %d", s.jobLevel), 0, 1, 14, kBlack,
          false);

  char amount[kIntWithCommasSize];
  const std::string zizu = Format("Zizu : %s", FormatIntWithCommas(s.zizu, amount));
  TextOutRightAligned(m_w - 5, kExpRowBase + 103, zizu, 0, 1, 14, kBlack, false);
  const int zizuWidth = GetTextWidth(zizu, 0, 1, 14, false);
  const std::string weight =
      Format(g_serviceType == 12 ? "Peso : %3d / %3d" : "Weight : %3d / %3d", s.weight, s.maxWeight);
  const bool heavy = Percent(s.weight, std::max(s.maxWeight, 1)) >= s.weightWarnPercent;
  TextOutRightAligned(m_w - zizuWidth - 10, kExpRowBase + 103, weight, 0, 1, 14, heavy ? kRed : kBlack, false);
}

void UIBasicInfoWnd::OnLBtnDown(int x, int y) {
  if (y <= kTitleRowBottom) UIFrameWnd::OnLBtnDown(x, y);
}

void UIBasicInfoWnd::OnLBtnDblClk(int x, int y) {
  if (y <= kTitleRowBottom) SendMsg(this, kMsgButtonClick, kMinimizeButtonId);
}

void UIBasicInfoWnd::OnMouseMove(int x, int y) {
  UIFrameWnd::OnMouseMove(x, y);
  GlueWindowsBelow(true);
}

void UIBasicInfoWnd::OnMouseHover(int x, int y) {
  if (IsCompact()) return;
  if (x < 0 || x > 99 || y < m_h - 20 || y >= m_h) return;
  const CCharStatus& s = SessionStatus().m_charStatus;
  int sx = 0, sy = m_h - 39;
  LocalToScreen(&sx, &sy);
  if (CMode* mode = GetCurrentUIMode()) {
    mode->ShowBalloonText(Format("Weight %d%%", Percent(s.weight, s.maxWeight)), sx, sy, 0xFFFFFFFF, 0);
  }
}

// The windows snapped below move along with the height change.
void UIBasicInfoWnd::ToggleLayout() {
  const int before = m_h;
  SetLayout(IsCompact() ? kFullHeight : kCompactHeight);
  PutWndOnTop(this);
  FollowHeightChange(*this, before);
}

void ToggleChatRoomMaking() {
  if (DeleteWnd(kWndChatRoomMake)) return;
  const auto flags = GetUIWindowsHost().chatRoomFlags;
  const int state = flags ? flags() : 0;
  if (state & 1) return;
  if (state & 6) {
    ShowWindowsMessageBox(GetMsgStr(587), kMessageCaption, false, 280, 120);
  } else {
    MakeWnd(kWndChatRoomMake);
  }
}

intptr_t UIBasicInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      switch (a) {
        case 169:
          ToggleWindow(kWndStatus);
          return 0;
        case 170:
          ToggleWindow(kWndEscOption);
          return 0;
        case 171:
          ToggleWindow(kWndItem);
          return 0;
        case 172:
          ToggleWindow(kWndEquip);
          return 0;
        case 173:
          ToggleWindow(kWndSkillList);
          return 0;
        case 176:
          ToggleWindow(kWndPartyFriends);
          return 0;
        case 196:
          ToggleWindow(kWndWorldMap);
          return 0;
        case 338:
          ToggleWindow(kWndQuest);
          return 0;
        case 350:
          ToggleWindow(kWndGuild);
          return 0;
        case kMinimizeButtonId:
          ToggleLayout();
          return 0;
        case 191:
          ToggleChatRoomMaking();
          return 0;
        case 199: {
          for (int id : {kWndStatus, kWndHideGroup13, kWndItem, kWndOldQuest, kWndEquip, kWndPartyFriends,
                         kWndChatRoomMake, kWndChatRoomChange, kWndSkillList, kWndTipOfTheDay, kWndPetInfo, kWndEmotion,
                         kWndEmotionList, kWndCart, kWndGuild}) {
            DeleteWnd(id);
          }
          SetWndShow(kWndShortcut, false);
          SetLayout(kCompactHeight);
          return 0;
        }
        case 224: {
          if (GetWnd(kWndItemMoveBox)) return 0;
          if (DeleteWnd(kWndCart)) return 0;
          if (SessionStatus().m_charStatus.merchantValue > 0) MakeWnd(kWndCart);
          return 0;
        }
        default:
          return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
      }
    case kMsgLayoutRecord: {
      auto* record = reinterpret_cast<UILayoutRecord*>(a);
      m_record = dynamic_cast<BasicInfoLayoutRecord*>(record);
      if (!m_record) return 0;
      if (!m_record->rect.IsValid(UIScreenWidth(), UIScreenHeight())) m_record->Reset();
      m_showButtons = m_record->show ? 1 : 0;
      SetLayout(m_record->rect.h);
      Move(m_record->rect.x, m_record->rect.y);
      if (UIWindow* buttons = GetWnd(kWndButtonsOfBasic)) {
        buttons->Move(m_record->rect.x, m_record->rect.y + m_h);
        buttons->SetShow(m_showButtons != 0);
      }
      GlueWindowsBelow(false);
      return 0;
    }
    case kMsgRefresh:
      if (!IsCompact()) return 0;
      if (UIWindow* buttons = GetWnd(kWndButtonsOfBasic)) buttons->SetShow(m_showButtons != 0);
      GlueWindowsBelow(false);
      Invalidate();
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIBasicInfoWnd::StoreInfo() {
  if (!m_record) return;
  m_record->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
  m_record->show = m_showButtons;
}
