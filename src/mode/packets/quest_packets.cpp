#include "mode/packets/quest_packets.h"

#include <algorithm>
#include <string>
#include <vector>

#include "mode/game_mode.h"
#include "mode/packets/packet_util.h"
#include "mode/quest_balloon.h"
#include "platform/byte_reader.h"
#include "session/achievement_records.h"
#include "session/item_table.h"
#include "session/quest_records.h"
#include "session/session_records.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"

namespace {

using plat::LoadLeI16;
using plat::LoadLeI32;
using plat::LoadLeU32;

constexpr int kChatKindQuest = 18;
constexpr int kMsgQuestAdded = 1374;
constexpr int kMsgHuntProgress = 1610;
constexpr int kMsgQuestRemoved = 1611;
constexpr size_t kNameBytes = 24;
constexpr size_t kQuestHead = 15;  // a quest of the lists before its objectives
constexpr size_t kAchievementRecord = 50;

// The number the quest lines show for a quest: its display entry's first
// value, 0 for a quest the table lacks.
std::string QuestDisplayNumber(int32_t questId) {
  const char* number = GetQuestIdDisplay(questId).m_title;
  return number && *number ? number : "0";
}

void QuestLine(const std::string& text) { ShowChatLine(text, kChatYellow, kChatKindQuest); }

// A packet's objective name (its field read up to its terminator).
void CopyName(CQuestRecord& record, int i, const uint8_t* field) {
  record.SetName(i, plat::FixedTextView(field, kNameBytes));
}

// Where an objective's fields lie in each packet form. The condition forms
// begin with hunt id, condition, monster id and the level range; the others
// with the monster id alone. Required counts come only in the lists.
struct ObjectiveLayout {
  bool conditions;
  size_t count;
  int required;  // -1: not in this form
  size_t name;
  size_t size;
};
constexpr ObjectiveLayout kList32{false, 4, 6, 8, 32};
constexpr ObjectiveLayout kList44{true, 16, 18, 20, 44};
constexpr ObjectiveLayout kAdded30{false, 4, -1, 6, 30};
constexpr ObjectiveLayout kAdded42{true, 16, -1, 18, 42};

void ReadObjective(CQuestRecord& record, int i, const uint8_t* o, const ObjectiveLayout& form) {
  const auto j = static_cast<size_t>(i);
  if (form.conditions) {
    record.huntIds[j] = LoadLeI32(o);
    record.conditions[j] = LoadLeU32(o + 4);
    record.monsterIds[j] = LoadLeI32(o + 8);
    record.minLevels[j] = LoadLeI16(o + 12);
    record.maxLevels[j] = LoadLeI16(o + 14);
  } else {
    record.monsterIds[j] = LoadLeI32(o);
  }
  record.counts[j] = LoadLeI16(o + form.count);
  if (form.required >= 0) record.requiredCounts[j] = LoadLeI16(o + form.required);
  CopyName(record, i, o + form.name);
}

// The objectives a packet gives (its signed count, none when negative), and
// how many of them a record keeps.
int GivenObjectives(const uint8_t* at) { return std::max<int>(LoadLeI16(at), 0); }
uint8_t KeptObjectives(int given) { return static_cast<uint8_t>(std::min(given, CQuestRecord::kMaxObjectives)); }

}  // namespace

std::span<const PacketRoute<CQuestPackets>> CQuestPackets::Routes() {
  using C = CQuestPackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {0x02B1, &C::OnQuestListShort},  {0x097A, &C::OnQuestList32},          {0x09F8, &C::OnQuestList44},
      {0x02B3, &C::OnQuestAdded30},    {0x09F9, &C::OnQuestAdded42},         {0x02B4, &C::OnQuestRemoved},
      {0x08FE, &C::OnHuntCounts},      {0x02B5, &C::OnHuntNoticesByMonster}, {0x09FA, &C::OnHuntNoticesByHunt},
      {0x0A23, &C::OnAchievementList}, {0x0A26, &C::OnAchievementDone},      {0x02B7, &C::OnQuestActive},
      {0x02B2, &C::OnQuestMissions}};
  return kRoutes;
}

void CQuestPackets::OnQuestListShort(const uint8_t* packet, size_t length) {
  const int count = ListRecordCount(packet, length, 8, 5);
  if (count < 0) return;
  CSessionQuestData& quests = SessionQuestData();
  quests.quests.clear();
  for (int i = 0; i < count; ++i) {
    const uint8_t* entry = packet + 8 + 5 * i;
    CQuestRecord record;
    record.questId = LoadLeI32(entry);
    record.active = entry[4];
    quests.SetQuestState(record);
  }
  CSessionQuestData::RefreshQuestWindows();
}

void CQuestPackets::ReadQuestList(const uint8_t* packet, size_t length, bool newer) {
  const std::span<const uint8_t> body = VariableBody({packet, length}, 8);
  if (body.empty()) return;
  const ObjectiveLayout& form = newer ? kList44 : kList32;
  const size_t objectiveSize = form.size;
  const int count = LoadLeI32(packet + 4);
  CSessionQuestData& quests = SessionQuestData();
  size_t at = 8;
  for (int q = 0; q < count; ++q) {
    if (body.size() - at < kQuestHead) break;
    const uint8_t* p = body.data() + at;
    const int given = GivenObjectives(p + 13);
    // Only whole quests are read: one whose objectives run past the packet ends the list.
    if ((body.size() - at - kQuestHead) / objectiveSize < static_cast<size_t>(given)) break;
    CQuestRecord record;
    record.questId = LoadLeI32(p);
    record.active = p[4];
    record.SetTimeLimit(LoadLeI32(p + 9));
    record.objectiveCount = KeptObjectives(given);
    for (int i = 0; i < record.objectiveCount; ++i)
      ReadObjective(record, i, p + kQuestHead + objectiveSize * static_cast<size_t>(i), form);
    quests.SetQuestState(record);
    at += kQuestHead + objectiveSize * static_cast<size_t>(given);
  }
  CSessionQuestData::RefreshQuestWindows();
}

void CQuestPackets::OnQuestList32(const uint8_t* packet, size_t length) { ReadQuestList(packet, length, false); }
void CQuestPackets::OnQuestList44(const uint8_t* packet, size_t length) { ReadQuestList(packet, length, true); }

void CQuestPackets::QuestAdded(const uint8_t* packet, size_t length, bool newer) {
  const ObjectiveLayout& form = newer ? kAdded42 : kAdded30;
  if (length < 17 + 3 * form.size) return;
  CSessionQuestData& quests = SessionQuestData();
  const int32_t questId = LoadLeI32(packet + 2);
  if (quests.FindQuest(questId)) return;
  CQuestRecord record;
  record.questId = questId;
  record.active = packet[6];
  record.SetTimeLimit(LoadLeI32(packet + 11));
  record.objectiveCount = KeptObjectives(GivenObjectives(packet + 15));
  for (int i = 0; i < record.objectiveCount; ++i)
    ReadObjective(record, i, packet + 17 + form.size * static_cast<size_t>(i), form);
  quests.SetQuestState(record);
  CSessionQuestData::RefreshQuestWindows();
  MakeWnd(kWndNotifyQuest);
  QuestLine(GetMsgStr(kMsgQuestAdded));
}

void CQuestPackets::OnQuestAdded30(const uint8_t* packet, size_t length) { QuestAdded(packet, length, false); }
void CQuestPackets::OnQuestAdded42(const uint8_t* packet, size_t length) { QuestAdded(packet, length, true); }

void CQuestPackets::OnQuestRemoved(const uint8_t* packet, size_t length) {
  if (length < 6) return;
  const int32_t questId = LoadLeI32(packet + 2);
  if (SessionQuestData().EraseQuest(questId))
    QuestLine(FormatTableText(GetMsgStr(kMsgQuestRemoved), {QuestDisplayNumber(questId)}));
  CSessionQuestData::RefreshQuestWindows();
}

void CQuestPackets::OnQuestActive(const uint8_t* packet, size_t length) {
  if (length < 7) return;
  CQuestRecord* quest = SessionQuestData().FindQuest(LoadLeI32(packet + 2));
  if (!quest) return;
  quest->active = packet[6];
  if (UIWindow* tracker = GetWnd(kWndQuestDisplay)) tracker->Invalidate();
  if (UIWindow* window = GetWnd(kWndQuest)) {
    window->SendMsg(nullptr, kMsgQuestPageRefresh, 0, 0, 0, 0);
    window->SendMsg(nullptr, kMsgQuestPageRefresh, 1, 0, 0, 0);
  }
}

// Records of 104 bytes: quest id, start time (not read), end time, mission
// count and three missions in the form of the added-quest packet. Only quests
// already listed take them; a count above three keeps three (the record has
// no room for more).
void CQuestPackets::OnQuestMissions(const uint8_t* packet, size_t length) {
  constexpr size_t kFirst = 8, kRecord = 104, kMissions = 14;
  const std::span<const uint8_t> body = VariableBody({packet, length}, kFirst);
  if (body.empty()) return;
  for (size_t at = kFirst; at + kRecord <= body.size(); at += kRecord) {
    const uint8_t* p = body.data() + at;
    CQuestRecord* quest = SessionQuestData().FindQuest(LoadLeI32(p));
    if (!quest) continue;
    quest->SetTimeLimit(LoadLeI32(p + 8));
    quest->objectiveCount = KeptObjectives(p[12]);
    for (int i = 0; i < quest->objectiveCount; ++i)
      ReadObjective(*quest, i, p + kMissions + kAdded30.size * static_cast<size_t>(i), kAdded30);
  }
  CSessionQuestData::RefreshQuestWindows();
}

void CQuestPackets::OnHuntCounts(const uint8_t* packet, size_t length) {
  const int count = ListRecordCount(packet, length, 4, 12);
  if (count < 0) return;
  for (int n = 0; n < count; ++n) {
    const uint8_t* entry = packet + 4 + 12 * n;
    const int32_t questId = LoadLeI32(entry);
    const int32_t monsterId = LoadLeI32(entry + 4);
    for (CQuestRecord& quest : SessionQuestData().quests) {
      if (quest.questId != questId) continue;
      for (size_t j = 0; j < quest.objectiveCount; ++j) {
        if (quest.monsterIds[j] != monsterId) continue;
        quest.requiredCounts[j] = LoadLeI16(entry + 8);
        quest.counts[j] = LoadLeI16(entry + 10);
      }
    }
  }
  CSessionQuestData::RefreshQuestWindows();
}

void CQuestPackets::HuntNotices(const uint8_t* packet, size_t length, bool byHunt) {
  const int count = ListRecordCount(packet, length, 6, 12);
  if (count < 0) return;
  std::vector<std::string> progress;
  for (int n = 0; n < count; ++n) {
    const uint8_t* entry = packet + 6 + 12 * n;
    const int32_t questId = LoadLeI32(entry);
    const int32_t key = LoadLeI32(entry + 4);
    for (CQuestRecord& quest : SessionQuestData().quests) {
      if (quest.questId != questId) continue;
      // Slots past the quest's objectives hold no key of their own.
      for (int i = 0; i < quest.objectiveCount; ++i) {
        const auto j = static_cast<size_t>(i);
        if ((byHunt ? quest.huntIds[j] : quest.monsterIds[j]) != key) continue;
        quest.requiredCounts[j] = LoadLeI16(entry + 8);
        quest.counts[j] = LoadLeI16(entry + 10);
        const std::string name = byHunt ? QuestObjectiveName(quest, i) : quest.Name(i);
        if (byHunt) {
          progress.push_back(CQuestBalloon::MakeQuestProgressText(quest, i));
        } else {
          m_mode.QuestBalloon().ShowQuestProgress(quest, i);
        }
        QuestLine(FormatTableText(GetMsgStr(kMsgHuntProgress),
                                  {QuestDisplayNumber(questId), name, std::to_string(quest.counts[j]),
                                   std::to_string(quest.requiredCounts[j])}));
      }
    }
  }
  if (!progress.empty()) m_mode.QuestBalloon().ShowQuestProgressList(progress);
  CSessionQuestData::RefreshQuestWindows();
}

void CQuestPackets::OnHuntNoticesByMonster(const uint8_t* packet, size_t length) { HuntNotices(packet, length, false); }
void CQuestPackets::OnHuntNoticesByHunt(const uint8_t* packet, size_t length) { HuntNotices(packet, length, true); }

void CQuestPackets::OnAchievementList(const uint8_t* packet, size_t length) {
  const std::span<const uint8_t> body = VariableBody({packet, length}, 22);
  if (body.empty()) return;
  CSessionQuestData& data = SessionQuestData();
  data.achievementTotal = LoadLeI32(packet + 8);
  data.achievementSecond = LoadLeI16(packet + 12);
  data.achievementGauge = LoadLeI32(packet + 14);
  data.achievementGaugeMax = LoadLeI32(packet + 18);
  // Only the records that came whole are read, whatever the count says.
  const size_t held = (body.size() - 22) / kAchievementRecord;
  const size_t count = std::min<size_t>(LoadLeU32(packet + 4), held);
  for (size_t n = 0; n < count; ++n) {
    const uint8_t* p = packet + 22 + kAchievementRecord * n;
    CAchievementPacketRecord record;
    record.m_id = LoadLeI32(p);
    record.m_completed = p[4];
    for (int k = 0; k < 10; ++k) record.m_progress[k] = LoadLeI32(p + 5 + 4 * k);
    record.m_completedAt = LoadLeI32(p + 45);
    record.m_rewardFlag = p[49];
    SessionRecords().UpdateAchievementData(record);
    if (record.m_rewardFlag == 1) SessionRecords().AddCompletedAchievement(record.m_id);
  }
  if (UIWindow* window = GetWnd(kWndAchievement)) window->SendMsg(nullptr, kMsgRefresh);
}

void CQuestPackets::OnAchievementDone(const uint8_t* packet, size_t length) {
  if (length < 7 || packet[2] != 0) return;
  if (UIWindow* window = GetWnd(kWndAchievement)) window->SendMsg(nullptr, kMsgRefresh);
  const int mapped = SessionRecords().AddCompletedAchievement(LoadLeI32(packet + 3));
  if (mapped != -1) SessionQuestData().MarkAchievementNew(mapped);
}
