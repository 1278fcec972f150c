#pragma once
// The game mode's side of replays: the recording start and stop (requests 273
// and 274), play and pause (275, 276), the speed given to every actor (278,
// 279), and the game mode's own snapshot chunks, written when a recording
// starts and read back when a playback enters its first map: the actors
// present as appear packets, the cool-downs, the name records and the guild
// with its emblems, the ground items and skill units, the NPC dialog flag.
// Readers return the offset where they stopped, -1 for an empty chunk or one
// without its begin record. The game mode owns one for the map. Main thread
// only.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CGameActor;
class CGameMode;

class CReplaySnapshots {
 public:
  explicit CReplaySnapshots(CGameMode& mode) : m_mode(mode) {}

  // Requests 273 and 274 (1 when a recording stopped), 275 and 276 (true
  // resumes), 278 and 279.
  int StartRecording();
  int StopRecording();
  bool SetPaused(bool resume);
  void ApplySpeed();
  // Every chunk of the replay being played back, the session's and the
  // mode's, then on to the first packet record.
  void ReadAll();

  std::vector<uint8_t>& WriteGuildSnapshot(std::vector<uint8_t>& out) const;
  std::vector<uint8_t>& WriteCooltimeSnapshot(std::vector<uint8_t>& out) const;
  std::vector<uint8_t>& WriteActorPacketSnapshot(std::vector<uint8_t>& out) const;
  std::vector<uint8_t>& WriteGroundItemSnapshot(std::vector<uint8_t>& out) const;
  std::vector<uint8_t>& WriteSkillUnitSnapshot(std::vector<uint8_t>& out) const;
  std::vector<uint8_t>& WritePlayerFlagSnapshot(std::vector<uint8_t>& out) const;
  int RestoreGuildSnapshot(const std::vector<uint8_t>& bytes);
  int RestoreCooltimeSnapshot(const std::vector<uint8_t>& bytes);
  int RestoreActorPacketSnapshot(const std::vector<uint8_t>& bytes);
  int RestoreGroundItemSnapshot(const std::vector<uint8_t>& bytes);
  int RestoreSkillUnitSnapshot(const std::vector<uint8_t>& bytes);
  int RestorePlayerFlagSnapshot(const std::vector<uint8_t>& bytes);

  // The name records as a snapshot (a count, then id and four texts each);
  // the count written, 0 (nothing written) when there are none.
  int WriteCharInfoSnapshot(std::vector<uint8_t>& out) const;
  // The cached emblem of a guild as a snapshot record (a 32-bit name length,
  // the name, the file's bytes) in out; false for a guild id below 1, a name
  // already in written (each is written once) or a file that does not open.
  bool WriteEmblemRecord(std::vector<uint8_t>& out, std::vector<std::string>& written, int guildId, int version) const;
  // Writes the emblem of such a record into the cache unless a file of that
  // name is there already; false for a damaged record or an unsafe name.
  static bool RestoreEmblemRecord(std::span<const uint8_t> record);
  // The appear packet (0x09FD walking, 0x09FF standing) that makes the actor
  // again as it is now, its name from the actor-name map at the end.
  std::vector<uint8_t> MakeActorPacket(uint16_t packetId, CGameActor* actor) const;

 private:
  // The player's actor of the world, or null.
  CGameActor* Player() const;

  CGameMode& m_mode;
};
