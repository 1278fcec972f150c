#include "windows/quest/quest_detail_wnd.h"

#include <algorithm>
#include <cstdio>

#include "session/item_table.h"
#include "session/quest_records.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_viewer.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/quest/quest_wnd.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr uint32_t kViewerBackground = 0xFFFAFAFA;
constexpr uint32_t kLabelBackground = 0xFFF2F2F2;
constexpr uint32_t kGrey = 0x969696, kBlack = 0;
constexpr int kTextLineBytes = 50;

UITextViewer* MakeViewer(UIWindow& parent, int x, int y, int w, int h) {
  auto* viewer = new UITextViewer();
  viewer->Create(x, y, w, h, 0);
  viewer->SetBackColor(kViewerBackground);
  viewer->Invalidate();
  parent.AddChild(viewer);
  return viewer;
}

void ShowText(UITextViewer& viewer, const char* text) {
  viewer.ResetContent();
  std::string copy = text ? text : "";
  viewer.SendMsg(nullptr, kMsgAppendText, reinterpret_cast<intptr_t>(copy.data()), kTextLineBytes);
}

}  // namespace

UIQuestDetailWnd::UIQuestDetailWnd() { m_id = kWndQuestDetail; }
UIQuestDetailWnd::~UIQuestDetailWnd() = default;

void UIQuestDetailWnd::OnCreate(int width, int height) {
  m_description = MakeViewer(*this, 21, 131, 307, 122);
  m_summary = MakeViewer(*this, 21, 281, 307, 42);
  UIBitmapButton* close =
      MakeBitmapButton(*this, kCloseId, width - 16, 3, BasicInterfacePath("que_close_off.bmp"),
                       BasicInterfacePath("que_close_on.bmp"), BasicInterfacePath("que_close_on.bmp"));
  close->SetToolTip("ESC");
  MakeBitmapButton(*this, kHuntListId, 164, 340, BasicInterfacePath("que_btn_a.bmp"),
                   BasicInterfacePath("que_btn_b.bmp"), BasicInterfacePath("que_btn_c.bmp"));
  m_names = {" "};
  m_chosen = 0;
  m_huntLabel = new UIStaticText();
  m_huntLabel->Create(100, 14);
  m_huntLabel->Move(40, 343);
  m_huntLabel->m_bgColour = kLabelBackground;
  m_huntLabel->SetText(m_names.front().c_str(), 0);
  m_huntLabel->Invalidate();
  AddChild(m_huntLabel);
}

std::string UIQuestDetailWnd::EndText() const {
  if (m_hour <= 0 && m_minute <= 0) return {};
  char text[64] = {};
  std::snprintf(text, sizeof text, "%d/%d %2d:%2d", m_month, m_day, m_hour, m_minute);
  return text;
}

void UIQuestDetailWnd::CopyCounts(bool withNames) {
  const CQuestRecord* quest = SessionQuestData().FindQuest(m_questId);
  if (!quest) return;
  m_year = quest->year;
  m_month = quest->month;
  m_day = quest->day;
  m_hour = quest->hour;
  m_minute = quest->minute;
  m_huntCount = std::min<int>(quest->objectiveCount, CQuestRecord::kMaxObjectives);
  for (size_t i = 0; i < static_cast<size_t>(m_huntCount); ++i) {
    m_monsterIds[i] = quest->monsterIds[i];
    m_counts[i] = quest->counts[i];
    if (withNames) m_names.push_back(quest->Name(static_cast<int>(i)));
  }
  if (!withNames) return;
  if (m_huntCount == 0) m_huntLabel->SetText("", 0);
  if (!m_names.empty()) m_huntLabel->SetText(m_names.front().c_str(), 0);
}

void UIQuestDetailWnd::ShowQuest(int questId) {
  m_questId = questId;
  const CQuestDisplayEntry& entry = GetQuestIdDisplay(questId);
  ShowText(*m_description, entry.m_description);
  ShowText(*m_summary, entry.m_summary);
  m_names.clear();
  CopyCounts(true);
  if (m_chosen >= static_cast<int>(m_names.size())) m_chosen = 0;
  Invalidate();
}

void UIQuestDetailWnd::OpenHuntList() {
  if (GetWnd(kWndComboDrop)) DeleteWnd(kWndComboDrop);
  UIWindow* drop = MakeWnd(kWndComboDrop);
  if (!drop) return;
  for (const std::string& name : m_names) drop->SendMsg(this, kMsgComboAdd, reinterpret_cast<intptr_t>(name.c_str()));
  drop->SendMsg(this, kMsgListSelect, 0);
  const int lines = static_cast<int>(std::min<size_t>(m_names.size(), kDropMaxHeight / kDropLine));
  drop->Resize(kDropWidth, std::min(kDropLine * lines, kDropMaxHeight));
  drop->SendMsg(this, kMsgComboNotifyWnd, kWndQuestDetail);
  int x = 20, y = 340;
  LocalToScreen(&x, &y);
  drop->Move(x + 1, y);
}

intptr_t UIQuestDetailWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgShowQuest:
      ShowQuest(static_cast<int>(a));
      return 0;
    case kMsgReread:
      CopyCounts(false);
      Invalidate();
      return 0;
    case kMsgComboChoice:
      if (a >= 0 && static_cast<size_t>(a) < m_names.size()) {
        m_huntLabel->SetText(m_names[static_cast<size_t>(a)].c_str(), 0);
        m_chosen = static_cast<int>(a);
      }
      Invalidate();
      return 0;
    case kMsgButtonClick:
      if (a == kCloseId) {
        DeleteWnd(kWndQuestDetail);
        return 0;
      }
      if (a == kHuntListId) {
        OpenHuntList();
        return 0;
      }
      break;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UIQuestDetailWnd::OnDraw() {
  DrawUiBitmap(*this, 0, 0, BasicInterfacePath("quest_window.bmp"), false);
  const CQuestDisplayEntry& entry = GetQuestIdDisplay(m_questId);
  if (entry.m_picture2) DrawUiBitmap(*this, 20, 20, QuestIconPath(entry.m_picture2), true);
  const std::string title = entry.m_title ? entry.m_title : "";
  TextOut(121, 61, title, 0, 0, 12, kGrey, false);
  TextOut(120, 60, title, 0, 0, 12, kBlack, false);
  if (m_huntCount > 0 && m_chosen >= 0 && m_chosen < m_huntCount) {
    const std::string count = std::to_string(m_counts[static_cast<size_t>(m_chosen)]);
    TextOut(231, 345, count, 0, 0, 12, kGrey, false);
    TextOut(230, 344, count, 0, 0, 12, kBlack, false);
  }
  const std::string end = EndText();
  if (!end.empty()) {
    TextOut(265, 345, end, 0, 0, 12, kGrey, false);
    TextOut(264, 344, end, 0, 0, 12, kBlack, false);
  }
}
