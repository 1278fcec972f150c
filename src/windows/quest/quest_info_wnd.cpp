#include "windows/quest/quest_info_wnd.h"

#include <algorithm>
#include <cstdio>

#include "app/mode.h"
#include "session/quest_mgr.h"
#include "session/quest_records.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_viewer.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "windows/status/frame_helpers.h"
#include "windows/status/monster_display_wnd.h"
#include "windows/windows_host.h"

namespace {

constexpr int kCursorHand = 2;
constexpr int kDescLineWidth = 40;
constexpr uint32_t kDescBackground = 0xFFE6DCDC;
constexpr uint32_t kBottomBackground = 0xFFF0E6E6;
constexpr int kNpcWidth = 75, kNpcHeight = 145;

// The time lines are formatted into 100 bytes: at most 99 characters survive.
constexpr size_t kTimeLineBytes = 100;

void AddViewerText(UITextViewer& viewer, std::string text) {
  viewer.SendMsg(nullptr, kMsgAppendText, reinterpret_cast<intptr_t>(text.data()), kDescLineWidth);
}

UIStaticText* MakeLabel(UIWindow& parent, int x, int y) {
  auto* label = new UIStaticText();
  label->Create(320, 20);
  label->SetFont(0, 12, false);
  label->Move(x, y);
  label->m_show = false;
  parent.AddChild(label);
  return label;
}

}  // namespace

// --- NPC portrait ----------------------------------------------------------------

UIQuestInfoNpcWnd::UIQuestInfoNpcWnd() = default;
UIQuestInfoNpcWnd::~UIQuestInfoNpcWnd() = default;

void UIQuestInfoNpcWnd::Build(int width, int height) {
  Create(width, height);
  m_name = new UIStaticText();
  m_name->Create(90, 15);
  AddChild(m_name);
}

void UIQuestInfoNpcWnd::SetNpc(const std::string& name, const std::string& sprite) {
  if (sprite == m_sprite) return;
  m_name->Resize(90, 15);
  m_sprite = sprite;
  m_name->SetTextEllipsis(name.c_str());
  m_show = true;
  Invalidate();
}

void UIQuestInfoNpcWnd::SetTarget(const std::string& map, int x, int y) {
  m_map = map;
  m_targetX = x;
  m_targetY = y;
}

void UIQuestInfoNpcWnd::OnDraw() {
  ClearDC(0x00FFFFFF);
  UIMonsterDisplayWnd::DrawNpcPicture(*this, m_sprite, true,
                                      [this] { m_name->Move(std::max(0, (m_w - m_name->m_w) / 2), m_h - 18); });
}

void UIQuestInfoNpcWnd::OnMouseShape(int x, int y) {
  if (CMode* mode = GetCurrentUIMode()) mode->SetCursor(kCursorHand);
}

void UIQuestInfoNpcWnd::OnLBtnUp(int x, int y) {
  if (m_map.empty()) return;
  const UIWindowsHost& host = GetUIWindowsHost();
  if (!host.startNavigation) return;  // the navigation is not installed
  UINaviRequest request;
  request.target = m_map;
  request.kind = kNaviKind;
  request.value1 = kNaviFlags;
  request.value2 = 0;  // not silent
  request.x = m_targetX;
  request.y = m_targetY;
  request.tag = kNaviObjectId;
  host.startNavigation(request);
}

// --- The panel -------------------------------------------------------------------

UIQuestInfoWnd::UIQuestInfoWnd() = default;
UIQuestInfoWnd::~UIQuestInfoWnd() = default;

void UIQuestInfoWnd::Build(int width, int height) {
  Create(width, height);
  m_descViewer = new UITextViewer();
  m_descViewer->Create(87, 40, 270, 180, 1);
  m_descViewer->SetBackColor(kDescBackground);
  AddChild(m_descViewer);
  m_bottomViewer = new UITextViewer();
  m_bottomViewer->Create(15, 270, 270, 60, 1);
  m_bottomViewer->SetBackColor(kBottomBackground);
  AddChild(m_bottomViewer);
  m_title = MakeLabel(*this, 90, 15);
  m_time = MakeLabel(*this, 15, 350);
  m_npc1 = new UIQuestInfoNpcWnd();
  m_npc1->Build(kNpcWidth, kNpcHeight);
  m_npc1->Move(2, 70);
  m_npc1->m_show = false;
  AddChild(m_npc1);
  m_npc2 = new UIQuestInfoNpcWnd();
  m_npc2->Build(kNpcWidth, kNpcHeight);
  m_npc2->Move(width - 90, height - 145);
  m_npc2->m_show = false;
  AddChild(m_npc2);
}

void UIQuestInfoWnd::OnDraw() {
  const std::string background =
      m_hasQuest ? BasicInterfacePath("questInfoBackGround.bmp") : UiPath("questitem\\questInfoBackGround_NO.bmp");
  DrawUiBitmap(*this, 0, 0, background, false);
}

intptr_t UIQuestInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgReread) {
    ShowQuest(m_questId, true);
    Invalidate();
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a, b, c, d);
}

std::string UIQuestInfoWnd::TimeLimitText(int32_t milliseconds) {
  if (milliseconds <= 0) return {};
  const int seconds = milliseconds / 1000;
  char line[kTimeLineBytes] = {};
  std::snprintf(line, sizeof line, "%s[%02d:%02d:%02d] ", GetMsgStr(kMsgTimeLimit), seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return line;
}

std::string UIQuestInfoWnd::TimeStampText(const CQuestRecord& record) {
  if (record.questId == 0 || record.year <= 1970) return {};
  char line[kTimeLineBytes] = {};
  std::snprintf(line, sizeof line, "%s[%02d/%02d/%02d %02d:%02d]", GetMsgStr(kMsgTimeStamp), record.year, record.month,
                record.day, record.hour, record.minute);
  return line;
}

void UIQuestInfoWnd::ShowQuest(int questId, bool force) {
  if (questId == m_questId && !force) return;
  if (!g_questMgr) return;
  const auto [found, desc] = g_questMgr->GetQuestDesc(questId);
  if (!found) return;
  const CQuestRecord record = FindQuestRecord(questId);

  std::string description = desc.m_summary;
  std::string targets;
  for (size_t i = 0; i < desc.m_targets.size() && !desc.m_targets[i].empty(); ++i) {
    targets += desc.m_targets[i];
    if (record.questId != 0)
      targets += "(" + std::to_string(record.counts[i]) + "/" + std::to_string(record.requiredCounts[i]) + ")";
    targets += " \n";
  }
  if (!targets.empty()) description += std::string(" \n[") + GetMsgStr(kMsgTargets) + "] \n" + targets;
  if (!desc.m_infoText2.empty()) description += std::string(" \n[") + GetMsgStr(kMsgExtra) + "] \n" + desc.m_infoText2;
  const std::string time = TimeLimitText(desc.m_timeLimit) + TimeStampText(record);
  m_questId = questId;

  m_descViewer->ResetContent();
  m_bottomViewer->ResetContent();
  m_npc1->m_show = false;
  m_npc2->m_show = false;
  m_time->m_show = false;

  m_title->SetText(("QUEST : " + desc.m_title).c_str(), 1);
  m_title->m_show = true;

  m_description = std::move(description);
  AddViewerText(*m_descViewer, m_description);
  if (!desc.m_infoText1.empty()) {
    AddViewerText(*m_bottomViewer, std::string("[") + GetMsgStr(kMsgBottom) + "] \n" + desc.m_infoText1);
  }

  if (!desc.m_npc1Name.empty()) {
    m_npc1->SetNpc(desc.m_npc1Name, desc.m_npc1Sprite);
    m_npc1->SetTarget(desc.m_npc1Map, desc.m_npc1X, desc.m_npc1Y);
    m_npc1->m_show = true;
  }
  if (!desc.m_npc2Name.empty()) {
    m_npc2->SetNpc(desc.m_npc2Name, desc.m_npc2Sprite);
    m_npc2->SetTarget(desc.m_npc2Map, desc.m_npc2X, desc.m_npc2Y);
    m_npc2->m_show = true;
  }

  m_time->SetText(time.c_str(), 0);
  m_time->SetTextColor(255, 0, 0);
  m_time->m_show = true;

  m_hasQuest = true;
  Invalidate();
}
