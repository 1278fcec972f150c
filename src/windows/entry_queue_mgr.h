#pragma once
// CEntryQueueMgr: the battle-field entry queue. It holds the queue table the
// scripts fill ("AddEntryQueue", called back by "ReadEntryQueueList" when the
// manager is made), the player's queue state (the current entry, the
// in-queue flag and the two names the server last sent), builds the four
// queue requests and handles the eight queue packets, opening the queue
// windows (157, 209, 210), printing chat lines, showing boxes and playing
// the queue sounds. It also writes and reads the replay snapshot chunk of
// that state. One instance per process, made by the start-up chain of
// managers and deleted by its teardown. Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/lua_bridge_host.h"

// One queue of the table, as the scripts give it.
struct EntryQueueEntry {
  int32_t id = 0;
  std::string queueName;    // sent in every request and matched against the names in packets
  std::string displayName;  // the list line, chat lines and confirmations
  int32_t sizeA = 0;        // the largest party or guild that may apply
  int32_t sizeB = 0;
  std::array<uint8_t, 4> unused{};
  uint8_t limitKind = 0;  // the format of the fourth information line
  int32_t limitValue1 = 0;
  int32_t limitValue2 = 0;
  std::string detailText1, detailText2, detailText3;
  std::string summaryText;
  std::string imageName;  // under the interface folder's "battle_field\"

  static EntryQueueEntry FromRecord(const EntryQueueRecord& record);
};

// The queue packets and requests.
inline constexpr uint16_t kPacketQueueApply = 0x08D7;
inline constexpr uint16_t kPacketQueueApplyResult = 0x08D8;
inline constexpr uint16_t kPacketQueueStatus = 0x08D9;
inline constexpr uint16_t kPacketQueueCancel = 0x08DA;
inline constexpr uint16_t kPacketQueueCancelResult = 0x08DB;
inline constexpr uint16_t kPacketQueueIgnored = 0x08DC;
inline constexpr uint16_t kPacketQueueNotice = 0x08DE;
inline constexpr uint16_t kPacketQueueEnterReady = 0x08DF;
inline constexpr uint16_t kPacketQueueEnterReply = 0x08E0;
inline constexpr uint16_t kPacketQueueEnterResult = 0x08E1;
inline constexpr uint16_t kPacketQueueRequest = 0x090A;
inline constexpr uint16_t kPacketQueueReset = 0x090E;

// Apply kinds and enter answers.
inline constexpr int kQueueApplyAlone = 1;
inline constexpr int kQueueApplyParty = 2;
inline constexpr int kQueueApplyGuild = 4;
inline constexpr int kQueueEnterYes = 1;
inline constexpr int kQueueEnterNo = 2;

class CEntryQueueMgr {
 public:
  static constexpr size_t kNameBytes = 24;

  // False when an instance already exists (that one stays). The new instance
  // asks the scripts for the queue table ("ReadEntryQueueList").
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CEntryQueueMgr* GetInstance();
  // The packet hook of the game mode: the queue packet goes to its handler
  // by id; a packet shorter than its id's length changes nothing.
  static void HandlePacket(const uint8_t* packet, size_t length);
  // Plays the queue's sounds (tests listen); null plays them through the
  // sound manager.
  using WavePlayer = void (*)(const char* name);
  static void SetWavePlayer(WavePlayer player);

  // "AddEntryQueue": false, keeping the first record, when the id is taken.
  bool AddEntryQueue(const EntryQueueRecord& record);
  // The table in ascending id order.
  const std::map<int32_t, EntryQueueEntry>& GetTable() const { return m_table; }
  const EntryQueueEntry* Find(int32_t id) const;
  // The first record in id order whose queue name is name (case-sensitive).
  const EntryQueueEntry* FindByQueueName(std::string_view name) const;

  // Requests; those that name the current entry send nothing without one.
  void SendApplyRequest(int kind, std::string_view name);
  void SendCancelRequest();
  void SendEnterReply(int answer);
  void SendQueueRequest();
  // The battle buttons: the queue request while queued, else the queue window
  // opens (or closes).
  void OnBattleButton();

  void OnApplyResult(const uint8_t* packet, size_t length);
  void OnQueueStatus(const uint8_t* packet, size_t length);
  void OnCancelResult(const uint8_t* packet, size_t length);
  void OnResultNotice(const uint8_t* packet, size_t length);
  void OnEnterReady(const uint8_t* packet, size_t length);
  void OnEnterResult(const uint8_t* packet, size_t length);
  // No current entry, not queued (0x090E and the login mode's start).
  void Reset();

  // Each keeps at most the 24 bytes of a name field.
  void SetLastQueueName(std::string_view name);
  void SetEnterName(std::string_view name);

  // The replay snapshot chunk of the queue state (begin 6500, end 6501).
  std::vector<uint8_t> GetEntryQueueSnapshot() const;
  // Takes it back; the offset after the end record, or -1 for an empty
  // chunk or one without its begin record.
  int ApplyEntryQueueSnapshot(std::span<const uint8_t> bytes);

  std::string m_szLastQueueName;                 // at most 24 bytes
  std::string m_szEnterName;                     // at most 24 bytes
  const EntryQueueEntry* m_pCurEntry = nullptr;  // a record of the table, or none
  uint8_t m_bInQueue = 0;

  ~CEntryQueueMgr();
  CEntryQueueMgr(const CEntryQueueMgr&) = delete;
  CEntryQueueMgr& operator=(const CEntryQueueMgr&) = delete;

 private:
  CEntryQueueMgr();
  // "[" + the current entry's display name + "]" + message text, in colour.
  void QueueChatLine(int msgId, uint32_t colour) const;

  std::map<int32_t, EntryQueueEntry> m_table;
};
