#include "windows/quest/quest_wnd.h"

#include <algorithm>
#include <vector>

#include "platform/clock.h"
#include "platform/registry.h"
#include "session/quest_records.h"
#include "session/session_lookups.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/controls/tab_control.h"
#include "ui/controls/text_viewer.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/quest/quest_display_wnd.h"
#include "windows/quest/quest_info_wnd.h"
#include "windows/quest/quest_list_wnd.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kMsgFirstCaption = 2184;  // 2184..2190: the tab captions
constexpr int kMsgTrackerLabel = 2019;
constexpr int kMsgGuideLabel = 2490;
constexpr int kMsgGuideTexts[] = {2482, 2483, 2484, 2485, 2486, 2487};
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0;
constexpr uint32_t kNoTabFill = 0xFFFFFFFF;
constexpr uint32_t kGuideBackground = 0xFFE6DCDC;
constexpr int kInfoX = 213;
constexpr int kPageWidth = 192, kPageHeight = 370;
constexpr int kInfoWidth = 383, kInfoHeight = 370;
constexpr int kGuideWidth = 574, kGuideHeight = 367;
constexpr int kQuestPacketId = 0x02B6;
// The bounce of the guide page's shortcut: up to 10 pixels and back.
constexpr int kBounce[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
constexpr uint32_t kBounceStepMs = 100;

int ReadInt(const plat::RegKey& key, const std::string& name, int fallback) {
  uint32_t v = 0;
  return key.GetDword(name, v) ? static_cast<int>(v) : fallback;
}

}  // namespace

// --- Saved place -----------------------------------------------------------------

SQuestWndInfo::SQuestWndInfo() : UILayoutRecord("QUESTWNDINFO", WindowLayoutRecord{0, 120, 280, 200}) {}

void SQuestWndInfo::SetDefault() {
  Reset();
  fullHeight = 200;
  mode = 0;
  spare = 0;
}

void SQuestWndInfo::Load(const plat::RegKey& key) {
  UILayoutRecord::Load(key);
  fullHeight = ReadInt(key, m_name + ".FULLH", fullHeight);
  mode = ReadInt(key, m_name + ".MODE", mode);
}

bool SQuestWndInfo::Save(plat::RegKey& key) const {
  bool ok = UILayoutRecord::Save(key);
  ok = key.SetDword(m_name + ".FULLH", static_cast<uint32_t>(fullHeight)) && ok;
  ok = key.SetDword(m_name + ".MODE", static_cast<uint32_t>(mode)) && ok;
  return ok;
}

bool SQuestWndInfo::IsValid(int sw, int sh) const {
  return rect.x >= 0 && rect.y >= 0 && rect.x <= sw - rect.w && rect.y <= sh - rect.h && mode >= 0 && mode <= 2;
}

void SQuestWndInfo::Validate(int sw, int sh) {
  if (!IsValid(sw, sh)) SetDefault();
}

void SendQuestActiveToggle(int32_t questId, uint8_t activeFlag) {
  std::vector<uint8_t> packet(7);
  packet[0] = static_cast<uint8_t>(kQuestPacketId & 0xFF);
  packet[1] = static_cast<uint8_t>(kQuestPacketId >> 8);
  for (int i = 0; i < 4; ++i)
    packet[2 + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(questId) >> (8 * i));
  packet[6] = activeFlag != 1 ? 1 : 0;
  SendWindowPacket(packet);
}

std::string QuestIconPath(const char* resName) {
  std::string path;
  SessionLookups().GetItemImageName(resName, path);
  return path;
}

// --- Guide page -----------------------------------------------------------------

UIQuestFildMain::UIQuestFildMain() = default;
UIQuestFildMain::~UIQuestFildMain() = default;

void UIQuestFildMain::Build(int width, int height) {
  Create(width, height);
  for (int id : kMsgGuideTexts) m_guide += GetMsgStr(id);
  const std::string shortcut = UiPath("questitem\\shortcut_1.bmp");
  m_shortcut = MakeBitmapButton(*this, kShortcutId, kShortcutX, kShortcutY, shortcut, shortcut, shortcut);
  m_label = new UIStaticText();
  m_label->Create(120, 15);
  m_label->SetFont(0, 12, false);
  m_label->SetText(GetMsgStr(kMsgGuideLabel), 1);
  m_label->Move(450, 340);
  AddChild(m_label);
  m_viewer = new UITextViewer();
  m_viewer->Create(47, 190, 295, 150, 0);
  m_viewer->SetBackColor(kGuideBackground);
  AddChild(m_viewer);
  m_viewer->SendMsg(this, kMsgAppendText, reinterpret_cast<intptr_t>(m_guide.data()), 50);
  m_bounceTick = plat::GetTickMs();
}

void UIQuestFildMain::OnProcess() {
  const uint32_t now = plat::GetTickMs();
  if (static_cast<int32_t>(now - m_bounceTick) <= static_cast<int32_t>(kBounceStepMs)) return;
  m_bounceTick = now;
  if (m_shortcut) m_shortcut->Move(kShortcutX, kShortcutY - kBounce[m_bounceIndex]);
  m_bounceIndex = (m_bounceIndex + 1) % std::size(kBounce);
  Invalidate();
}

void UIQuestFildMain::OnDraw() { DrawUiBitmap(*this, 0, 0, UiPath("questitem\\main_sample_title.bmp"), false); }

intptr_t UIQuestFildMain::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick && a == kShortcutId) {
    if (m_parent) m_parent->SendMsg(this, kMsgTabChanged, 2);
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a, b, c, d);
}

// --- The journal ---------------------------------------------------------------

UINewQuestWnd::UINewQuestWnd() {
  m_id = kWndQuest;
  for (int t = 0; t < kTabs; ++t) m_captions[static_cast<size_t>(t)] = GetMsgStr(kMsgFirstCaption + t);
}

UINewQuestWnd::~UINewQuestWnd() = default;

const char* UINewQuestWnd::PageName(int tab) {
  static const char* const kNames[kListPages] = {"unknown",     "unknown",   "tab_recommend",
                                                 "tab_episode", "tab_local", "tab_event"};
  return tab >= 0 && tab < kListPages ? kNames[tab] : "";
}

UIQuestListWnd* UINewQuestWnd::Page(int tab) const {
  return tab >= 0 && tab < kListPages ? m_pages[static_cast<size_t>(tab)] : nullptr;
}

void UINewQuestWnd::OnCreate(int width, int height) {
  m_tabs = new UITabControl();
  m_tabs->Create(0, 17, 10, true, false, false, 0, 0, 0, 0, 0, 0);
  m_tabs->Move(0, 6);
  AddChild(m_tabs);

  m_scrollBar = new UIScrollBar();
  m_scrollBar->Create(width - 15, 17, 1, height - 46);
  m_scrollBar->Move(width - 15, 17);
  AddChild(m_scrollBar);

  MakeBaseButton(*this)->Move(22, 5);
  m_close = MakeCloseButton(*this, "Alt+U", width);
  m_closeBottom = MakeBitmapButton(*this, kCloseId, width - 61, height - 24, UiPath("btn_close.bmp"),
                                   UiPath("btn_close_a.bmp"), UiPath("btn_close_b.bmp"));
  m_restoredHeight = height;
  m_rows = (height - 40) / 40;

  for (const std::string& caption : m_captions) m_tabs->AddTab(caption.c_str());
  m_tabs->m_curTab = 0;
  const int tabWidth = m_tabs->m_w;

  for (int tab : {2, 3, 4, 5, 0, 1}) {
    auto* page = new UIQuestListWnd(PageName(tab));
    page->Build(kPageWidth, kPageHeight, tab);
    page->Move(tabWidth + 3, kTopMargin);
    page->m_show = false;
    m_pages[static_cast<size_t>(tab)] = page;
    AddChild(page);
    page->Refresh();
  }
  m_info = new UIQuestInfoWnd();
  m_info->Build(kInfoWidth, kInfoHeight);
  m_info->Move(kInfoX, kTopMargin);
  m_info->m_show = false;
  AddChild(m_info);

  m_guide = new UIQuestFildMain();
  AddChild(m_guide);
  m_guide->Build(kGuideWidth, kGuideHeight);
  m_guide->Move(tabWidth + 4, 22);
  m_guide->m_show = false;

  m_tracker = new UICheckBox();
  m_tracker->SetBitmapsAutoSize(BasicInterfacePath("grp_leader.bmp").c_str(),
                                BasicInterfacePath("grp_stun.bmp").c_str());
  m_tracker->Resize(100, 20);
  m_tracker->Move(40, height - 28);
  m_tracker->m_id = kTrackerId;
  m_tracker->SetCheckNoNotify(SessionQuestData().trackerShown ? 1 : 0);
  AddChild(m_tracker);
  m_trackerLabel = new UIStaticText();
  m_trackerLabel->Create(90, 15);
  m_trackerLabel->SetText(GetMsgStr(kMsgTrackerLabel), 0);
  m_trackerLabel->Move(57, height - 24);
  AddChild(m_trackerLabel);

  if (SessionQuestData().trackerShown)
    MakeWnd(kWndQuestDisplay);
  else
    DeleteWnd(kWndQuestDisplay);
}

void UINewQuestWnd::StoreInfo() {
  if (!m_saved) return;
  m_saved->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
  m_saved->fullHeight = m_restoredHeight;
  m_saved->mode = m_displayMode;
}

void UINewQuestWnd::TakeLayout(SQuestWndInfo* record) {
  m_saved = record;
  if (!record) return;
  if (!record->IsValid(UIScreenWidth(), UIScreenHeight())) record->SetDefault();
  m_displayMode = record->mode;
  if (m_tracker) {
    m_tracker->SetCheckNoNotify(SessionQuestData().trackerShown ? 1 : 0);
    m_tracker->Invalidate();
  }
  Invalidate();
  ResetSheet();
  Move(record->rect.x, record->rect.y);
}

void UINewQuestWnd::ShowQuest(int questId) {
  if (m_info) m_info->ShowQuest(questId, false);
}

intptr_t UINewQuestWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kCloseId) {
        DeleteWnd(kWndQuest);
        return 0;
      }
      if (a == kTrackerId) {
        SetQuestTrackerShown(m_tracker && m_tracker->GetCheck() != 0);
        return 0;
      }
      break;
    case kMsgScrollV:
    case kMsgPageUp:
    case kMsgPageDown:
      // Nothing here ever needs scrolling.
      if (m_scrollBar) m_scrollBar->SetPos(0);
      return 0;
    case kMsgTabChanged:
      m_curTab = std::clamp(static_cast<int>(a), 0, kTabs - 1);
      Invalidate();
      // Only the sheet: the panel keeps its quest, its texts and where the
      // player scrolled them to while the tabs change.
      ResetSheet();
      return 0;
    case kMsgReread:
      // The session's re-read after the quest list changed: the sheet, and
      // the panel shows its quest again with the new counts.
      ResetSheet();
      if (m_info) m_info->SendMsg(this, kMsgReread);
      return 0;
    case kMsgLayoutRecord:
      TakeLayout(reinterpret_cast<SQuestWndInfo*>(a));
      return 0;
    case kMsgQuestPageRefresh:
      if (UIQuestListWnd* page = Page(static_cast<int>(a))) page->Refresh();  // redrawn when rebuilt
      return 0;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UINewQuestWnd::ResetSheet() {
  Invalidate();
  if (m_scrollBar) {
    m_scrollBar->SetRange(0, m_rows, 0);
    m_scrollBar->SetPos(0);
  }
}

void UINewQuestWnd::OnProcess() {
  if (m_guide && m_guide->m_show) m_guide->OnProcess();
}

void UINewQuestWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UINewQuestWnd::OnDraw() {
  ClearDC(0xFFFF00FF);
  DrawTabbedSheet(*this, m_tabs ? m_tabs->m_w : 0, kTopMargin, kBottomMargin);

  if (m_tabs) {
    std::fill(m_tabs->m_tabFills.begin(), m_tabs->m_tabFills.end(), kNoTabFill);
    if (m_curTab < static_cast<int>(m_tabs->m_tabFills.size()))
      m_tabs->m_tabFills[static_cast<size_t>(m_curTab)] = kCurrentTabFill;
    m_tabs->Invalidate();
  }

  for (UIQuestListWnd* page : m_pages)
    if (page) page->m_show = false;
  const bool guide = m_curTab == kGuideTab;
  if (m_info) m_info->m_show = !guide;
  if (m_guide) m_guide->m_show = guide;
  if (UIQuestListWnd* page = Page(m_curTab)) page->m_show = true;

  const std::string& caption = m_captions[static_cast<size_t>(m_curTab)];
  TextOut(41, 6, caption, 0, 0, 12, kWhite, false);
  TextOut(40, 5, caption, 0, 0, 12, kBlack, false);
}
