#include "windows/queue/entry_queue_wnds.h"

#include <memory>
#include <string>

#include "platform/assert.h"
#include "platform/clock.h"
#include "session/guild_data.h"
#include "session/session_current_map.h"
#include "session/session_social.h"
#include "ui/chat_line.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_viewer.h"
#include "ui/msg_str.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/entry_queue_mgr.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr size_t kLineLimit = 259;
constexpr int kViewerLineWidth = 38;
constexpr int kMapPropertyNoQueue = 1;
constexpr int kNoQueueStatusIcon = 668;
constexpr uint32_t kEnterLineColour = 0x64FFFF;
constexpr WindowLayoutRecord kQueueWndReset{350, 150, 280, 360};

CEntryQueueMgr& QueueMgr() {
  CEntryQueueMgr* mgr = CEntryQueueMgr::GetInstance();
  TOLV_ASSERT(mgr);
  return *mgr;
}

std::string Num(int32_t n) { return std::to_string(n); }
std::string Line(int msgId, std::initializer_list<std::string> args) {
  return CutTextToBytes(FormatTableText(GetMsgStr(msgId), args), kLineLimit);
}

// "유저인터페이스\battle_field\" + name.
std::string BattleFieldPath(const std::string& name) { return UiPath("battle_field\\" + name); }

// A button of the three bitmap states of base (".bmp", "_a.bmp", "_b.bmp").
UIBitmapButton* StateButton(UIWindow& wnd, int id, int x, int y, const std::string& base) {
  return MakeBitmapButton(wnd, id, x, y, base + ".bmp", base + "_a.bmp", base + "_b.bmp");
}

// A button placed by its own height from the window's bottom.
UIBitmapButton* BottomButton(UIWindow& wnd, int id, int x, const std::string& base) {
  UIBitmapButton* button = StateButton(wnd, id, x, wnd.m_h - 24, base);
  return button;
}

UITextViewer* MakeViewer(UIWindow& wnd, int x, int y, int w, int h) {
  auto* viewer = new UITextViewer();
  viewer->Create(x, y, w, h, 0);
  viewer->SetTextColor(GetColorChip(2, 2) | 0xFF000000u);
  wnd.AddChild(viewer);
  return viewer;
}

void AddLine(UITextViewer& viewer, const std::string& text) {
  viewer.SendMsg(nullptr, kMsgAppendText, reinterpret_cast<intptr_t>(text.empty() ? " " : text.c_str()),
                 kViewerLineWidth);
}

void QueueBox(int msgId) { ShowWindowsMessageBox(GetMsgStr(msgId), kMessageBoxCaption, false, 280, 120); }

// The tests every apply kind starts with.
bool CanApplyHere() {
  if (SessionCurrentMap().IsMapPropertyA() == kMapPropertyNoQueue) {
    QueueBox(2155);
    return false;
  }
  const auto hasIcon = GetUIWindowsHost().hasStatusIcon;
  if (hasIcon && hasIcon(kNoQueueStatusIcon)) {
    QueueBox(2156);
    return false;
  }
  return true;
}

// The stand-by and request windows stand at one design point of a 640 x 480 screen.
void PlaceQueueNotice(int sw, int sh, int* x, int* y) {
  *x = (sw - 640) / 2 + 185;
  *y = (sh - 480) / 2 + 180;
}

}  // namespace

// --- The list ------------------------------------------------------------------

void UIEntryQueueListBox::AddItemValue(const std::string& text, int32_t value) {
  if (m_values.try_emplace(text, value).second) AddItem(text);
}

int32_t UIEntryQueueListBox::GetItemValue(int index) const {
  if (index < 0 || index >= GetItemCount()) return -1;
  const auto it = m_values.find(m_items[static_cast<size_t>(index)]);
  return it == m_values.end() ? -1 : it->second;
}

void UIEntryQueueListBox::OnLBtnUp(int x, int y) {
  UIListBox::OnLBtnUp(x, y);
  if (m_parent && m_curSel >= 0 && m_curSel < GetItemCount())
    m_parent->SendMsg(this, kMsgEntryQueueLine, m_id, m_curSel);
}

// --- The queue window (157) ------------------------------------------------------

UIEntryQueueWnd::UIEntryQueueWnd() { m_id = kWndEntryQueue; }
UIEntryQueueWnd::~UIEntryQueueWnd() = default;

void UIEntryQueueWnd::OnCreate(int width, int height) {
  MakeBaseButton(*this);
  MakeCloseButton(*this, "", width);
  m_list = new UIEntryQueueListBox();
  m_list->Create(10, 40, 130, 270, 0);
  m_list->m_bgRed = m_list->m_bgGreen = m_list->m_bgBlue = 240;
  AddChild(m_list);
  for (const auto& [id, entry] : QueueMgr().GetTable()) m_list->AddItemValue(entry.displayName, id);
  for (int i = 0; i < 7; ++i) {
    const char* text = GetMsgStr(2139 + i);
    m_labels[i] = new UIStaticText();
    m_labels[i]->Create(GetStringWidth(text, 0), 25);
    m_labels[i]->Move(157, 165 + 20 * i);
    m_labels[i]->SetText(text, 0);
    AddChild(m_labels[i]);
    m_values[i] = new UIStaticText();
    m_values[i]->Create(1, 25);
    m_values[i]->Move(m_labels[i]->m_x + m_labels[i]->m_w + 5, m_labels[i]->m_y);
    AddChild(m_values[i]);
  }
  static constexpr struct {
    Control id;
    int x;
    const char* bitmap;
  } kButtons[] = {
      {kApplyAlone, 8, "apply_individual"}, {kApplyParty, 101, "apply_party"}, {kApplyGuild, 194, "apply_guild"}};
  for (const auto& b : kButtons) m_buttons[b.id] = BottomButton(*this, b.id, b.x, BattleFieldPath(b.bitmap));
  m_buttons[kHelp] = BottomButton(*this, kHelp, width - 62, BattleFieldPath("btn_help"));
  const auto& table = QueueMgr().GetTable();
  if (!table.empty()) ShowEntryInfo(table.begin()->second);
}

void UIEntryQueueWnd::ShowEntryInfo(const EntryQueueEntry& entry) {
  QueueMgr().m_pCurEntry = &entry;
  std::string limit;
  switch (entry.limitKind) {
    case 1:
      limit = Line(2151, {Num(entry.limitValue1)});
      break;
    case 2:
      limit = Line(2152, {Num(entry.limitValue1)});
      break;
    case 3:
      limit = Line(2153, {Num(entry.limitValue1), Num(entry.limitValue2)});
      break;
    default:
      limit = Line(2154, {});
      break;
  }
  const std::string texts[7] = {
      entry.displayName, entry.summaryText, Line(2150, {Num(entry.sizeA), Num(entry.sizeB)}), limit, entry.detailText1,
      entry.detailText2, entry.detailText3};
  for (int i = 0; i < 7; ++i) {
    UIStaticText& value = *m_values[i];
    value.Resize(std::max(1, GetStringWidth(texts[i], 0)), 25);
    value.Move(m_labels[i]->m_x + m_labels[i]->m_w + 5, m_labels[i]->m_y);
    value.SetText(texts[i].c_str(), 0);
    value.Invalidate();
  }
  Invalidate();
}

void UIEntryQueueWnd::OnDraw() {
  DrawTitleBar(*this, true, GetMsgStr(1539), m_w);
  DrawBodyBackground(*this, 17, m_w, "");
  DrawButtonBar(*this, 2, m_w, 1);
  if (const EntryQueueEntry* entry = QueueMgr().m_pCurEntry)
    DrawUiBitmap(*this, 157, 25, BattleFieldPath(entry->imageName), false);
  TextOutWithShadow(10, 23, GetMsgStr(2149), 0, 0x000000, 0xC0C0C0, 0, 12, false);
}

bool UIEntryQueueWnd::ConfirmApply(const char* text) {
  const EntryQueueEntry* entry = QueueMgr().m_pCurEntry;
  if (!entry) return false;
  const std::string question = CutTextToBytes(entry->displayName + " " + text, kLineLimit);
  return ShowWindowsMessageBox(question.c_str(), kMessageBoxCaption, true, 280, 120) == kMsgBoxOk;
}

bool UIEntryQueueWnd::CanApplyIndividual() { return CanApplyHere(); }

bool UIEntryQueueWnd::CanApplyParty() {
  if (!CanApplyHere()) return false;
  CSessionSocial& social = SessionSocial();
  if (social.GetPartyMemberCount() == 0) {
    QueueBox(2157);
    return false;
  }
  if (!social.IsPartyLeader()) {
    QueueBox(2158);
    return false;
  }
  const EntryQueueEntry* entry = QueueMgr().m_pCurEntry;
  if (!entry) return false;
  if (social.CountPresentPartyMembers() > entry->sizeA) {
    QueueBox(2159);
    return false;
  }
  return true;
}

bool UIEntryQueueWnd::CanApplyGuild() {
  if (!CanApplyHere()) return false;
  if (g_guildData.m_guildId < 1) {
    QueueBox(2160);
    return false;
  }
  if (!g_guildData.m_isMaster) {
    QueueBox(2161);
    return false;
  }
  const EntryQueueEntry* entry = QueueMgr().m_pCurEntry;
  if (!entry) return false;
  if (g_guildData.m_onlineCount > entry->sizeA) {
    QueueBox(2162);
    return false;
  }
  return true;
}

int UIEntryQueueWnd::GetSelectedLine() const { return m_list ? m_list->m_curSel : 0; }

void UIEntryQueueWnd::StoreInfo() {
  if (!m_info) return;
  m_info->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

intptr_t UIEntryQueueWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      switch (a) {
        case kApplyAlone:
          if (CanApplyIndividual() && ConfirmApply(GetMsgStr(2146)))
            QueueMgr().SendApplyRequest(kQueueApplyAlone, QueueMgr().m_pCurEntry->queueName);
          break;
        case kApplyParty:
          if (CanApplyParty() && ConfirmApply(GetMsgStr(2147)))
            QueueMgr().SendApplyRequest(kQueueApplyParty, QueueMgr().m_pCurEntry->queueName);
          break;
        case kApplyGuild:
          if (CanApplyGuild() && ConfirmApply(GetMsgStr(2148)))
            QueueMgr().SendApplyRequest(kQueueApplyGuild, QueueMgr().m_pCurEntry->queueName);
          break;
        case kHelp:
          ToggleWindow(kWndEntryQueueHelp);
          break;
        case kCloseButtonId:
          RecordReplayEvent(static_cast<int>(a), 0, static_cast<int>(b), 0);
          WindowMgr().DeleteWindow(kWndEntryQueue);
          break;
        default:
          break;
      }
      return 0;
    case kMsgLayoutRecord: {
      m_info = reinterpret_cast<UILayoutRecord*>(a);
      if (!m_info) return 0;
      const UIWindowMgr& mgr = WindowMgr();
      if (!m_info->rect.IsValid(mgr.GetScreenWidth(), mgr.GetScreenHeight())) m_info->rect = kQueueWndReset;
      Move(m_info->rect.x, m_info->rect.y);
      return 0;
    }
    case kMsgEntryQueueLine: {
      if (!m_list) return 0;
      m_list->SendMsg(this, kMsgListSelect, b);
      if (const EntryQueueEntry* entry = QueueMgr().Find(m_list->GetItemValue(static_cast<int>(b))))
        ShowEntryInfo(*entry);
      return 0;
    }
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- The stand-by window (209) ------------------------------------------------------

UIEntryQueueStandByWnd::UIEntryQueueStandByWnd() { m_id = kWndEntryQueueStandBy; }
UIEntryQueueStandByWnd::~UIEntryQueueStandByWnd() = default;

void UIEntryQueueStandByWnd::OnCreate(int width, int height) {
  MakeBaseButton(*this);
  m_viewer = MakeViewer(*this, 10, 22, 260, 65);
  StateButton(*this, kCancelWaiting, 159, 96, UiPath("cancel_waiting"));
  StateButton(*this, kClose, 234, 96, UiPath("btn_close"));
}

void UIEntryQueueStandByWnd::OnDraw() {
  DrawTitleBar(*this, true, GetMsgStr(2135), m_w);
  DrawBodyBackground(*this, 17, m_w, "");
}

void UIEntryQueueStandByWnd::SetQueueStatus(const std::string& name, int32_t number1, int32_t number2) {
  m_queueName = name;
  m_number1 = number1;
  m_number2 = number2;
  m_lines = {Line(2136, {name}), Line(2137, {Num(number1)}), Line(2138, {Num(number2)})};
  if (!m_viewer) return;
  m_viewer->ResetContent();
  for (const std::string& line : m_lines) AddLine(*m_viewer, line);
}

intptr_t UIEntryQueueStandByWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                         intptr_t d) {
  if (message != kMsgButtonClick) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  RecordReplayEvent(static_cast<int>(a), 0, static_cast<int>(b), 0);
  if (a == kCancelWaiting) QueueMgr().SendCancelRequest();
  if (a == kClose) WindowMgr().DeleteWindow(kWndEntryQueueStandBy);
  return 0;
}

// --- The enter request window (210) ---------------------------------------------------

UIEntryQueueRequestWnd::UIEntryQueueRequestWnd() { m_id = kWndEntryQueueRequest; }
UIEntryQueueRequestWnd::~UIEntryQueueRequestWnd() = default;

void UIEntryQueueRequestWnd::OnCreate(int width, int height) {
  MakeBaseButton(*this);
  MakeCloseButton(*this, "", width);
  m_viewer = MakeViewer(*this, 10, 22, 280, 305);
  StateButton(*this, kOk, 209, 226, UiPath("btn_ok"));
  StateButton(*this, kCancel, 254, 226, UiPath("btn_cancel"));
  m_countdown = new UIStaticText();
  m_countdown->Create(150, 20);
  m_countdown->Move(10, height - 20);
  AddChild(m_countdown);
  const EntryQueueEntry* entry = QueueMgr().m_pCurEntry;
  AddLine(*m_viewer, entry ? Line(2126, {entry->displayName}) : std::string());
  AddLine(*m_viewer, GetMsgStr(2127));
  AddLine(*m_viewer, std::string());
  for (int id = 2128; id <= 2131; ++id) AddLine(*m_viewer, GetMsgStr(id));
}

void UIEntryQueueRequestWnd::OnProcess() {
  const uint32_t now = plat::GetTickMs();
  m_lastDiff = now - m_lastTick;
  if (m_lastDiff > m_interval) {
    m_elapsed += 1000;
    m_lastTick = now;
    Invalidate();
  }
}

int UIEntryQueueRequestWnd::RemainingSeconds() const { return kSeconds - static_cast<int>((m_elapsed / 1000) % 60); }

void UIEntryQueueRequestWnd::OnDraw() {
  DrawTitleBar(*this, true, GetMsgStr(2133), m_w);
  DrawBodyBackground(*this, 17, m_w, "");
  const int remaining = RemainingSeconds();
  if (remaining <= 0) {
    // The time is up: the call is declined, which closes this window.
    SendMsg(this, kMsgButtonClick, kCancel);
    return;
  }
  if (m_countdown) m_countdown->SetText(Line(2134, {Num(remaining)}).c_str(), 0);
}

intptr_t UIEntryQueueRequestWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                         intptr_t d) {
  if (message != kMsgButtonClick) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  RecordReplayEvent(static_cast<int>(a), 0, static_cast<int>(b), 0);
  if (a != kOk && a != kCancel) return 0;
  UIWindowMgr& mgr = WindowMgr();
  QueueMgr().SendEnterReply(a == kOk ? kQueueEnterYes : kQueueEnterNo);
  mgr.DeleteWindow(kWndEntryQueueStandBy);
  mgr.DeleteWindow(kWndEntryQueueRequest);
  if (a == kOk) ShowChatLine(GetMsgStr(2132), kEnterLineColour);
  return 0;
}

// --- The help window (211) --------------------------------------------------------------

UIEntryQueueHelpWnd::UIEntryQueueHelpWnd() { m_id = kWndEntryQueueHelp; }
UIEntryQueueHelpWnd::~UIEntryQueueHelpWnd() = default;

void UIEntryQueueHelpWnd::OnCreate(int width, int height) {
  Resize(kWidth, kHeight);
  m_viewer = MakeViewer(*this, 10, 22, 270, 225);
  for (int id = 2116; id <= 2124; ++id) AddLine(*m_viewer, GetMsgStr(id));
  StateButton(*this, 0, 234, 256, UiPath("btn_close"));
}

void UIEntryQueueHelpWnd::OnDraw() {
  DrawTitleBar(*this, true, GetMsgStr(2125), m_w);
  DrawBodyBackground(*this, 17, m_w, "");
}

intptr_t UIEntryQueueHelpWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick && a == 0) {
    WindowMgr().DeleteWindow(kWndEntryQueueHelp);
    return 0;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- Registration -------------------------------------------------------------------------

void RegisterEntryQueueWindows(UIWindowMgr& mgr) {
  UIWindowClass queue;
  queue.construct = [] { return std::make_unique<UIEntryQueueWnd>(); };
  queue.width = UIEntryQueueWnd::kWidth;
  queue.height = UIEntryQueueWnd::kHeight;
  queue.x = kQueueWndReset.x;
  queue.y = kQueueWndReset.y;
  queue.layout = mgr.AddLayoutRecord(std::make_unique<UILayoutRecord>("ENTRYQUEUEWNDINFO", kQueueWndReset));
  mgr.RegisterWindowClass(kWndEntryQueue, std::move(queue));

  UIWindowClass standBy;
  standBy.construct = [] { return std::make_unique<UIEntryQueueStandByWnd>(); };
  standBy.width = UIEntryQueueStandByWnd::kWidth;
  standBy.height = UIEntryQueueStandByWnd::kHeight;
  standBy.place = PlaceQueueNotice;
  mgr.RegisterWindowClass(kWndEntryQueueStandBy, std::move(standBy));

  UIWindowClass request;
  request.construct = [] { return std::make_unique<UIEntryQueueRequestWnd>(); };
  request.width = UIEntryQueueRequestWnd::kWidth;
  request.height = UIEntryQueueRequestWnd::kHeight;
  request.place = PlaceQueueNotice;
  mgr.RegisterWindowClass(kWndEntryQueueRequest, std::move(request));

  UIWindowClass help;
  help.construct = [] { return std::make_unique<UIEntryQueueHelpWnd>(); };
  help.width = 100;
  help.height = 100;
  mgr.RegisterWindowClass(kWndEntryQueueHelp, std::move(help));
}
