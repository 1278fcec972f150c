#include "mode/quest_balloon.h"

#include <algorithm>
#include <string>
#include <vector>

#include "mode/game_mode.h"
#include "mode/map_screen_values.h"
#include "mode/packets/map_packet_helpers.h"
#include "mode/player_statuses.h"
#include "platform/clock.h"
#include "session/quest_mgr.h"
#include "session/quest_records.h"
#include "ui/balloon_text.h"
#include "ui/msg_str.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "world/game_mode_state.h"
#include "world/mode_balloons.h"
#include "world/mode_marks.h"

namespace {

constexpr int kMsgHuntDone = 2030;
constexpr int kQuestBalloonWidth = 72;
constexpr uint32_t kQuestTextColour = 0x00FFFF;  // GDI order: yellow
// The frame step removes the balloon 20 s after its time; it is set 15 s
// back, so the balloon stays 5 s.
constexpr uint32_t kBalloonBackdate = 15000;

bool IsTopWindow(const UIWindowMgr& mgr, const UIWindow* window) {
  if (!window) return false;
  for (const auto& w : mgr.GetTopWindows())
    if (w.get() == window) return true;
  return false;
}

}  // namespace

std::string QuestObjectiveName(const CQuestRecord& record, int i) {
  if (i < 0 || i >= CQuestRecord::kMaxObjectives) return std::string();
  const auto at = static_cast<size_t>(i);
  if (record.monsterIds[at] != 0) return record.Name(i);
  return CQuestMgr::MakeConditionText(record.conditions[at], record.minLevels[at], record.maxLevels[at]);
}

std::string CQuestBalloon::MakeQuestProgressText(const CQuestRecord& record, int i) {
  if (i < 0 || i >= CQuestRecord::kMaxObjectives) return std::string();
  const auto at = static_cast<size_t>(i);
  const std::string name = QuestObjectiveName(record, i);
  // The name is put in as it stands: no part of it is read as a format.
  if (record.counts[at] == record.requiredCounts[at]) return name + " [ " + GetMsgStr(kMsgHuntDone) + " ]";
  return name + " [ " + std::to_string(record.counts[at]) + " / " + std::to_string(record.requiredCounts[at]) + " ]";
}

UITransBalloonText* CQuestBalloon::NoticeBalloon(bool empty) {
  UIWindowMgr& mgr = WindowMgr();
  UITransBalloonText* balloon = m_mode.Balloons().m_noticeWnd;
  if (!IsTopWindow(mgr, balloon)) {
    balloon = new UITransBalloonText();
    balloon->Create(8, 8);
    mgr.AddWindow(balloon);
    m_mode.Balloons().m_noticeWnd = balloon;
  } else if (empty) {
    balloon->SetText(" ", kQuestBalloonWidth);
  }
  m_mode.Balloons().m_noticeTime = plat::GetTickMs() - kBalloonBackdate;
  return balloon;
}

void CQuestBalloon::OnFrame() {
  mappk::ExpireTopBalloon(m_mode.Balloons().m_noticeWnd, m_mode.Balloons().m_noticeTime);
}

void CQuestBalloon::Place(UITransBalloonText* balloon) {
  // The balloon is shared with other notices: quest lines are always yellow
  // without an outline.
  balloon->SetTextColor(kQuestTextColour);
  balloon->m_secondColour = 0;
  const UIWindowMgr& mgr = WindowMgr();
  const int w = mgr.GetScreenWidth(), h = mgr.GetScreenHeight();
  balloon->Move((w - 640) / 2 - balloon->m_w / 2 + 320, (h - 480) / 2 + 100);
}

void CQuestBalloon::ShowQuestProgress(const CQuestRecord& record, int i) {
  UITransBalloonText* balloon = NoticeBalloon(false);
  if (!balloon) return;
  balloon->SetText(MakeQuestProgressText(record, i), kQuestBalloonWidth);
  Place(balloon);
}

UIWindow* CQuestBalloon::ShowQuestProgressList(const std::vector<std::string>& lines) {
  UITransBalloonText* balloon = NoticeBalloon(true);
  if (!balloon) return nullptr;
  for (size_t n = 0; n < lines.size(); ++n) {
    if (n == 0)
      balloon->SetText(lines[0], kQuestBalloonWidth);
    else
      balloon->AddLine(lines[n], 0);  // in the text colour
  }
  Place(balloon);
  return balloon;
}

void CGameMode::RestoreQuestMarks(UIWindow* minimap) {
  if (!minimap) minimap = GetWnd(kWndMinimap);
  if (!minimap) return;
  for (const auto& [id, m] : Marks().m_questMarks)
    if (m.icon != 0) minimap->SendMsg(nullptr, kMsgMinimapQuestIcon, m.kind, m.icon, m.x, m.y);
}

bool IsStatusIn990To993(unsigned id) { return id - 990u < 4u; }
bool IsStatusIn994To997(unsigned id) { return id - 994u < 4u; }
