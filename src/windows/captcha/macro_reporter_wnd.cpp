#include "windows/captcha/macro_reporter_wnd.h"

#include <algorithm>
#include <memory>

#include "3dlib/world.h"
#include "platform/byte_writer.h"
#include "session/session_ids.h"
#include "session/session_name_tables.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/text_button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/captcha/captcha_ids.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"
#include "world/game_actor.h"
#include "world/mode_names.h"
#include "world/mode_services.h"

namespace {

constexpr int kRowTop = 56, kRowStep = 22;
constexpr int kScrollPage = 9;
constexpr int kWheelRows = 3;
constexpr uint32_t kRowBox = 0xE6E6E6;
constexpr uint32_t kNameColour = 0x2D2D2D;

std::vector<uint8_t> ReportPacket(int32_t actorId) {
  std::vector<uint8_t> packet;
  plat::ByteWriter w(packet);
  w.U16(kPacketMacroReport);
  w.I32(actorId);
  return packet;
}

}  // namespace

SMacroReporterWndInfo::SMacroReporterWndInfo()
    : UILayoutRecord(
          "MACROREPORTERWNDINFO",
          WindowLayoutRecord{CenterToScreenWidth(200), 100, UIMacroReporterWnd::kWidth, UIMacroReporterWnd::kHeight},
          true) {
  persistent = false;
}

UIMacroReporterWnd::UIMacroReporterWnd() { m_id = kWndMacroReporter; }
UIMacroReporterWnd::~UIMacroReporterWnd() = default;

void UIMacroReporterWnd::OnCreate(int width, int height) {
  MakeBaseButton(*this);
  MakeCloseButton(*this, "", width);
  m_scrollBar = new UIScrollBar();
  m_scrollBar->Create(186, kRowTop, 1, 216);
  AddChild(m_scrollBar);

  m_pickBox = MakeCheckBox(*this, kCheckBoxId, 42, 20, "", 157, 27, 0, "");
  if (m_pickBox)
    m_pickBox->SetBitmaps(UiPath("btn_q_active_a.bmp").c_str(), UiPath("btn_q_active.bmp").c_str(), nullptr);

  m_okButton =
      MakeBitmapButton(*this, kOkId, 157, 285, UiPath("btn_ok.bmp"), UiPath("btn_ok_a.bmp"), UiPath("btn_ok_b.bmp"));
  if (m_okButton) m_okButton->SetBitmapName(UiPath("btn_ok_c.bmp").c_str(), 3);

  const int labels[2] = {2887, 2888}, tips[2] = {2889, 2890};
  for (int i = 0; i < 2; ++i) {
    auto* radio = new UIRadioBtn();
    radio->Create(50, 12);
    radio->Move(i == 0 ? 14 : 69, 31);
    radio->m_id = kRadioBtnId;
    radio->m_value = i;
    radio->SetText(GetMsgStr(labels[i]));
    radio->m_toolTip = GetMsgStr(tips[i]);
    AddChild(radio);
    radio->SendMsg(this, kMsgSetRadioState, i == m_mode ? 1 : 0, 0, 0, 0);
    m_modeButtons[i] = radio;
  }

  m_rangeEdit = new UIEditCtrl();
  m_rangeEdit->Create(15, 14);
  m_rangeEdit->Move(GetStringWidth(GetMsgStr(2888), 0) + 83, 30);
  m_rangeEdit->m_noFrame = 0;
  m_rangeEdit->SetFrameColor(125, 125, 125);
  m_rangeEdit->SetMaxLength(1);
  m_rangeEdit->SetText(std::to_string(m_range).c_str());
  m_rangeEdit->SetToolTip(GetMsgStr(2891));
  m_rangeEdit->m_disabled = m_mode == 1 ? 0 : 1;
  AddChild(m_rangeEdit);
  (void)height;
}

void UIMacroReporterWnd::OnProcess() {
  for (UIWindow* control : m_doomed) RemoveChild(control, true);
  m_doomed.clear();
  Invalidate();
}

void UIMacroReporterWnd::OnDraw() {
  if (m_okButton) m_okButton->m_disabled = m_suspects.empty() ? 1 : 0;
  ClearDC(0xFFFFFF);
  DrawTitleBar(*this, false, "", 0);
  DrawButtonBar(*this, 0, m_w, 1);
  for (int i = 0; i < kRowsShown; ++i) FillRect(14, kRowTop + kRowStep * i, 169, 18, kRowBox);
  for (Row& row : m_rows) {
    row.close->SetShow(false);
    row.name->SetShow(false);
  }
  const int last = std::min<int>(static_cast<int>(m_rows.size()), m_firstRow + kRowsShown);
  for (int i = std::max(m_firstRow, 0), k = 0; i < last; ++i, ++k) {
    const int y = kRowTop + 1 + kRowStep * k;
    m_rows[i].close->Move(15, y + 2);
    m_rows[i].close->SetShow(true);
    m_rows[i].name->Move(36, y);
    m_rows[i].name->SetShow(true);
  }
}

void UIMacroReporterWnd::OnWheel(int delta) {
  if (!m_scrolling || delta == 0) return;
  if (ScrollBy(delta > 0 ? -kWheelRows : kWheelRows)) UpdateScroll();
}

void UIMacroReporterWnd::OnLBtnDown(int x, int y) {
  const int alpha = m_alphaTarget;
  const uint32_t fadeStart = m_fadeStartTick;
  UIFrameWnd::OnLBtnDown(x, y);
  m_alphaTarget = alpha;
  m_fadeStartTick = fadeStart;
}

void UIMacroReporterWnd::OnLBtnUp(int x, int y) {
  const int alpha = m_alphaTarget;
  const uint32_t fadeStart = m_fadeStartTick;
  UIFrameWnd::OnLBtnUp(x, y);
  m_alphaTarget = alpha;
  m_fadeStartTick = fadeStart;
}

void UIMacroReporterWnd::StoreInfo() {
  if (!m_info) return;
  m_info->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
  m_info->picking = m_picking;
  m_info->suspects = m_suspects;
}

void UIMacroReporterWnd::Restore(SMacroReporterWndInfo* info) {
  m_info = info;
  if (!m_info) return;
  UIWindowMgr& mgr = WindowMgr();
  m_info->Validate(mgr.GetScreenWidth(), mgr.GetScreenHeight());
  Move(m_info->rect.x, m_info->rect.y);
  m_picking = m_info->picking;
  if (m_pickBox) m_pickBox->SetCheckNoNotify(m_picking ? 1 : 0);
  m_alphaTarget = m_picking ? kDragAlpha : 255;
  for (const MacroSuspect& suspect : m_info->suspects) {
    const bool known = std::any_of(m_suspects.begin(), m_suspects.end(),
                                   [&](const MacroSuspect& s) { return s.actorId == suspect.actorId; });
    if (known) continue;
    m_suspects.push_back(suspect);
    AddRow(suspect);
  }
  UpdateScroll();
}

void UIMacroReporterWnd::AddSuspect(int32_t actorId) {
  CWorld* world = RunningWorld();
  CGameActor* actor = world ? world->GetGameActor(static_cast<uint32_t>(actorId)) : nullptr;
  if (!actor) return;
  const int job = actor->GetDisplayJob();
  if (!CSessionIds::IsPcJob(static_cast<uint32_t>(job))) return;
  MacroSuspect suspect{RunningNameCache()->GetActorName(actorId), actorId, job};
  if (std::none_of(m_suspects.begin(), m_suspects.end(), [&](const MacroSuspect& s) { return s.actorId == actorId; }))
    m_suspects.push_back(suspect);
  if (std::none_of(m_rows.begin(), m_rows.end(), [&](const Row& r) { return r.actorId == actorId; })) AddRow(suspect);
  UpdateScroll();
  Invalidate();
}

void UIMacroReporterWnd::AddRow(const MacroSuspect& suspect) {
  Row row;
  row.actorId = suspect.actorId;
  row.close = MakeBitmapButton(*this, kRowCloseId, 15, -100, BasicInterfacePath("que_close_on.bmp"),
                               BasicInterfacePath("que_close_off.bmp"), BasicInterfacePath("que_close_off.bmp"));
  row.close->m_dataValue = suspect.actorId;
  row.close->SetShow(false);
  row.name = new UITextButton();
  const std::string shown = ShortenText(suspect.name, kNameWidth, 0, 13, false);
  row.name->SetText(shown.c_str(), kNameColour, 0, 13, false, false);
  row.name->SetToolTip(suspect.name.c_str());
  row.name->m_id = suspect.actorId;
  row.name->Move(36, -100);
  row.name->SetShow(false);
  AddChild(row.name);
  m_rows.push_back(row);
}

void UIMacroReporterWnd::RemoveRow(size_t index) {
  Row& row = m_rows[index];
  for (UIWindow* control : {static_cast<UIWindow*>(row.close), static_cast<UIWindow*>(row.name)}) {
    control->SetShow(false);
    m_doomed.push_back(control);
  }
  m_rows.erase(m_rows.begin() + static_cast<ptrdiff_t>(index));
}

void UIMacroReporterWnd::UpdateScroll() {
  const int n = static_cast<int>(m_rows.size());
  if (n < 1 || !m_scrollBar) return;
  const int overflow = n - kRowsShown;
  m_scrolling = overflow > 0;
  if (m_scrolling) {
    m_scrollBar->SetRange(overflow, kRowsShown, n);
    m_firstRow = std::clamp(m_firstRow, 0, overflow);
  } else {
    m_firstRow = 0;
    m_scrollBar->SetRange(0, kRowsShown, n);
  }
  m_scrollBar->SetPos(m_firstRow);
  m_scrollBar->Invalidate();
  Invalidate();
}

bool UIMacroReporterWnd::ScrollBy(int rows) {
  const int overflow = std::max<int>(0, static_cast<int>(m_rows.size()) - kRowsShown);
  const int first = std::clamp(m_firstRow + rows, 0, overflow);
  if (first == m_firstRow) return false;
  m_firstRow = first;
  return true;
}

void UIMacroReporterWnd::SendAreaQuery(int cellX, int cellY, int range) {
  std::vector<uint8_t> packet;
  plat::ByteWriter w(packet);
  w.U16(kPacketMacroAreaQuery);
  w.U16(static_cast<uint16_t>(cellX));
  w.U16(static_cast<uint16_t>(cellY));
  w.U8(static_cast<uint8_t>(range));
  SendWindowPacket(packet);
}

void UIMacroReporterWnd::RangeEntered() {
  if (!m_rangeEdit) return;
  const std::string text = m_rangeEdit->GetText();
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') m_range = std::min(text[0] - '0', kMaxRange);
  m_rangeEdit->SetText(std::to_string(m_range).c_str());
  Invalidate();
}

void UIMacroReporterWnd::SelectMode(int mode) {
  m_mode = mode;
  for (int i = 0; i < 2; ++i)
    if (m_modeButtons[i]) m_modeButtons[i]->SendMsg(this, kMsgSetRadioState, i == mode ? 1 : 0, 0, 0, 0);
  if (m_rangeEdit) m_rangeEdit->m_disabled = mode == 1 ? 0 : 1;
  Invalidate();
}

void UIMacroReporterWnd::Report() {
  std::vector<int32_t> ids;
  for (const MacroSuspect& s : m_suspects)
    if (std::find(ids.begin(), ids.end(), s.actorId) == ids.end()) ids.push_back(s.actorId);
  if (ids.empty()) return;
  const std::string ask = FormatTableText(GetMsgStr(2876), {std::to_string(ids.size())});
  if (ShowWindowsMessageBox(ask.c_str(), kMessageBoxCaption, true, 280, 120) != kMsgBoxOk) return;
  for (const int32_t id : ids) SendWindowPacket(ReportPacket(id));
  m_suspects.clear();
  while (!m_rows.empty()) RemoveRow(m_rows.size() - 1);
  m_firstRow = 0;
  Invalidate();
}

void UIMacroReporterWnd::ShowUserInfo(int32_t actorId) {
  const auto suspect =
      std::find_if(m_suspects.begin(), m_suspects.end(), [&](const MacroSuspect& s) { return s.actorId == actorId; });
  if (suspect == m_suspects.end()) return;
  const auto row = std::find_if(m_rows.begin(), m_rows.end(), [&](const Row& r) { return r.actorId == actorId; });
  const int index = static_cast<int>(row - m_rows.begin());
  UIWindowMgr& mgr = WindowMgr();
  if (mgr.DeleteWindow(kWndMacroUserInfo)) return;  // a second click closes it
  auto* info = dynamic_cast<UIMacroUserInfoWnd*>(mgr.MakeWindow(kWndMacroUserInfo));
  if (!info) return;
  info->Move(m_x + 15, m_y + 78 + kRowStep * index);
  info->SetUserInfo(*suspect);
}

intptr_t UIMacroReporterWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgEnter:
      if (sender == m_rangeEdit) {
        RangeEntered();
        return 0;
      }
      break;
    case kMsgLayoutRecord:
      Restore(dynamic_cast<SMacroReporterWndInfo*>(reinterpret_cast<UILayoutRecord*>(a)));
      return 0;
    case kMsgScrollV:
      if (ScrollBy(static_cast<int>(a))) UpdateScroll();
      return 0;
    case kMsgPageUp:
    case kMsgPageDown:
      if (ScrollBy(message == kMsgPageUp ? -kScrollPage : kScrollPage)) UpdateScroll();
      return 0;
    case kMsgTextButtonClick:
      ShowUserInfo(static_cast<int32_t>(a));
      return 0;
    case kMsgButtonClick:
      switch (a) {
        case kCloseButtonId:
          WindowMgr().DeleteWindow(kWndMacroReporter);
          return 0;
        case kRowCloseId: {
          const int32_t id = static_cast<int32_t>(b);
          std::erase_if(m_suspects, [id](const MacroSuspect& s) { return s.actorId == id; });
          const auto row = std::find_if(m_rows.begin(), m_rows.end(), [id](const Row& r) { return r.actorId == id; });
          if (row != m_rows.end()) RemoveRow(static_cast<size_t>(row - m_rows.begin()));
          UpdateScroll();
          Invalidate();
          return 0;
        }
        case kCheckBoxId:
          m_picking = b != 0;
          m_alphaTarget = m_picking ? kDragAlpha : 255;
          return 0;
        case kRadioBtnId:
          SelectMode(static_cast<int>(b));
          return 0;
        case kOkId:
          Report();
          return 0;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- The suspect's information ------------------------------------------------

UIMacroUserInfoWnd::UIMacroUserInfoWnd() { m_id = kWndMacroUserInfo; }
UIMacroUserInfoWnd::~UIMacroUserInfoWnd() = default;

void UIMacroUserInfoWnd::OnCreate(int width, int height) {
  MakeCloseButton(*this, "", width);
  (void)height;
}

void UIMacroUserInfoWnd::OnDraw() {
  ClearDC(0xFAFAFA);
  TextOut(5, 5, m_name, 0, 0, 12, 0x000000, true);
  TextOut(5, 20, m_jobName, 0, 0, 12, 0x000000, false);
}

void UIMacroUserInfoWnd::SetUserInfo(const MacroSuspect& suspect) {
  m_name = suspect.name;
  m_jobName = SessionNameTables().GetJobClassName(suspect.job);
  Invalidate();
}

intptr_t UIMacroUserInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick && a == kCloseButtonId) {
    WindowMgr().DeleteWindow(kWndMacroUserInfo);
    return 0;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void RegisterMacroReporterWindows(UIWindowMgr& mgr) {
  UIWindowClass reporter;
  reporter.construct = [] { return std::make_unique<UIMacroReporterWnd>(); };
  reporter.width = UIMacroReporterWnd::kWidth;
  reporter.height = UIMacroReporterWnd::kHeight;
  reporter.layout = mgr.AddLayoutRecord(std::make_unique<SMacroReporterWndInfo>());
  // The suspects and settings wait in the record for the next opening.
  reporter.onClose = [](UIWindowMgr&, UIWindow& w) { w.StoreInfo(); };
  mgr.RegisterWindowClass(kWndMacroReporter, std::move(reporter));

  UIWindowClass info;
  info.construct = [] { return std::make_unique<UIMacroUserInfoWnd>(); };
  info.width = UIMacroUserInfoWnd::kWidth;
  info.height = UIMacroUserInfoWnd::kHeight;
  mgr.RegisterWindowClass(kWndMacroUserInfo, std::move(info));
}
