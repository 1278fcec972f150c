#pragma once
// The map server's quest and achievement packets: the quest lists (the short
// list replaces the session's quests, the lists with objectives add and
// update), a quest added or removed, the hunting counts (quietly, or with a
// chat line and the progress balloon for each objective), and the
// achievement list and a finished achievement. They keep the session's quest
// records in step and refresh the quest windows and the achievement window.
// Main thread only.
//
// Each handler takes the whole packet (id first) and its length in bytes; a
// packet shorter than its fixed part changes nothing, and list records are
// read only while they lie wholly within the packet, whatever count it
// promises.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameMode;
struct CQuestRecord;

class CQuestPackets : public CPacketFamily {
 public:
  explicit CQuestPackets(CGameMode& mode) : m_mode(mode) {}
  static std::span<const PacketRoute<CQuestPackets>> Routes();

 private:
  void OnQuestListShort(const uint8_t* packet, size_t length);
  void OnQuestList32(const uint8_t* packet, size_t length);
  void OnQuestList44(const uint8_t* packet, size_t length);
  void OnQuestAdded30(const uint8_t* packet, size_t length);
  void OnQuestAdded42(const uint8_t* packet, size_t length);
  void OnQuestRemoved(const uint8_t* packet, size_t length);
  void OnHuntCounts(const uint8_t* packet, size_t length);
  void OnHuntNoticesByMonster(const uint8_t* packet, size_t length);
  void OnHuntNoticesByHunt(const uint8_t* packet, size_t length);
  void OnAchievementList(const uint8_t* packet, size_t length);
  void OnAchievementDone(const uint8_t* packet, size_t length);
  // The active flag of one quest, and the time limits and missions of the
  // listed quests.
  void OnQuestActive(const uint8_t* packet, size_t length);
  void OnQuestMissions(const uint8_t* packet, size_t length);

  void ReadQuestList(const uint8_t* packet, size_t length, bool newer);
  void QuestAdded(const uint8_t* packet, size_t length, bool newer);
  void HuntNotices(const uint8_t* packet, size_t length, bool byHunt);

  CGameMode& m_mode;
};
