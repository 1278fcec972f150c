#pragma once
// CReplayMgr records the packets the client receives into a replay file, with
// a snapshot of the client's state when the recording began, and later plays
// the file back in place of the server connection, at a chosen speed. It
// also holds the state other parts consult during playback. Main thread only.
//
// Windows, modes and the session stay above this library: snapshots and
// message texts come through the IReplayHost set by the modes.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/replay_file.h"

namespace plat {
class HostFile;
}  // namespace plat
class IReplayHost;
class CReplayFileList;

// 1 while a replay is loaded for playback (states 6..8), else 0.
extern int g_replayPlaying;

struct SReplayKeptPacket {
  uint8_t active = 0;
  std::vector<uint8_t> bytes;  // the latest copy received
};

// What a recording starts from (the game mode gathers it from the session).
struct SReplayRecordInfo {
  std::string characterName;
  std::string mapName;
  int32_t mapNumber = 0;
  int32_t cellX = 0;
  int32_t cellY = 0;
  int32_t direction = 0;
  int32_t serviceType = 0;
  int32_t serverType = 0;
  int32_t sex = 0;
};

class CReplayMgr {
 public:
  enum State { kIdle = 1, kRecording = 2, kRecordSuspended = 3, kStopped = 6, kPlaying = 7, kPlaySuspended = 8 };
  enum FileMode { kNoFile = -1, kWrite = 31, kRead = 32 };
  enum ChunkMode { kAppendChunk = 14, kRewriteChunk = 15 };
  enum HeaderKind { kHeaderStart = 11, kHeaderPeriodic = 12, kHeaderClose = 13 };
  static constexpr int kKeptPacketSlots = 2804;
  static constexpr int kRewriteInterval = 1200;  // frames between periodic rewrites
  static constexpr uint32_t kChatColour = 0x62B0FF;

  CReplayMgr();
  ~CReplayMgr();
  CReplayMgr(const CReplayMgr&) = delete;
  CReplayMgr& operator=(const CReplayMgr&) = delete;

  static bool CreateInstance();
  static void DestroyInstance();  // closes an open file as CloseFile does
  static CReplayMgr* GetInstance();

  // Not owned; null restores the built-in one that writes no snapshots.
  void SetHost(IReplayHost* host);
  bool HasHost() const;  // one other than the built-in one

  bool SetState(int state);
  int GetState() const { return m_state; }
  void Reset();
  bool SetInfo(uint32_t dateWord, uint32_t timeWord, const char* characterName, const char* mapName, int32_t mapNumber,
               int32_t cellX, int32_t cellY, int32_t direction, int32_t serviceType, int32_t serverType, int32_t sex);
  bool SetOptions(const uint8_t* bytes, int n);

  // mode 31: create or truncate for recording; mode 32: open for playback and
  // read the header (on refusal the header fields and the chunk table are
  // cleared). Any other mode fails.
  bool OpenFile(std::string_view path, int mode);
  void CloseFile();

  // The request-273 and request-274 sequences. StartRecording returns the file
  // list's result: 1 recording, 0 failed, -2 name refused (box 1989 shown).
  int StartRecording(const SReplayRecordInfo& info, CReplayFileList& files);
  // With announce, the saved file's place goes to the chat (text 1991).
  void StopRecording(bool announce);

  // stamp '*': frame and time since the clock started; '+': the same with
  // extraMs added; anything else: unstamped (due as soon as it is reached).
  bool RecordPacket(uint16_t length, const void* bytes, char stamp, int32_t extraMs);
  bool RecordBytes(const std::vector<uint8_t>& bytes, char stamp, int32_t extraMs);
  void KeepLastPacket(int16_t id, uint16_t length, const void* bytes);
  bool FilterPacket(uint16_t id) const;
  void WriteKeptPackets();

  // The next due record, as a fresh heap block of exactly its length (what
  // *packet held before is released; see CConnection::TakePacket). Records
  // that cannot be a packet of their id are skipped; a record that runs past
  // the recorded stream ends playback of the stream.
  bool TakePacket(std::vector<uint8_t>* packet);

  bool WriteChunk(int number, int length, const void* bytes, int mode);
  bool WriteChunkVector(int number, const std::vector<uint8_t>& bytes, int mode);
  // Empty for a chunk that is missing, empty, or does not lie inside the file.
  std::vector<uint8_t> ReadChunk(int number);
  int ReadChunk(int number, void* buffer);
  int WriteHeader(int kind);
  bool RegisterPacketChunk();

  void SeekToPackets();
  void ResetPlayCounters();
  void StartClock();
  void StopClock();
  // A playback resumed after a pause: the clock's start moves on by the pause.
  void AddPausedTime(uint32_t ms) { m_startTime += ms; }
  // When the clock started (the recording's or the playback's start).
  uint32_t GetStartTime() const { return m_startTime; }
  int AdvanceClock();
  // True while a loaded playback stands at its end (the clock reached the
  // total time): play then runs for one frame and stops there again, so the
  // state may read playing for that frame.
  bool IsAtEnd() const { return m_endReached && (m_state == kStopped || m_state == kPlaying); }

  void SpeedUp();
  void SpeedDown();
  void SetSpeed(float speed) { m_speed = speed; }
  float GetSpeed() const { return m_speed; }
  float GetActionSpeedFactor() const;
  float GetTimeFactor() const;
  int GetSpeedIndex() const;
  uint32_t GetTotalTime() const;
  bool IsServerTypeCompatible(int currentServerType) const;

  const replay::SReplayInfo& GetInfo() const { return m_info; }
  const replay::ChunkTable& GetChunkTable() const { return m_chunkTable; }
  int GetFileMode() const { return m_fileMode; }
  uint32_t GetFileOffset() const { return m_fileOffset; }
  uint32_t GetRecordCount() const { return m_recordCount; }
  int32_t GetPlayClock() const { return m_playClock; }
  uint32_t GetFrameCount() const { return m_frameCount; }
  const std::string& GetFilePath() const { return m_path; }
  // The highest file offset a recording may reach; offsets are 32-bit in the
  // file. Tests lower it to reach the limit without writing 4 GB.
  void SetOffsetLimit(uint64_t limit) { m_offsetLimit = limit; }

  int32_t m_recWndX = 0;
  int32_t m_recWndY = 0;

 private:
  bool ReadHeader();
  bool WriteAt(uint32_t offset, const void* bytes, size_t size);
  bool ReadAt(uint64_t offset, void* bytes, size_t size);
  bool IsPlayable(uint16_t id, uint16_t length, const uint8_t* body) const;
  uint32_t RecomputeTotalTime();
  void ClearHeaderFields();

  std::array<SReplayKeptPacket, kKeptPacketSlots> m_keptPackets;
  int m_state = kIdle;
  uint32_t m_startFrame = 0;
  uint32_t m_startTime = 0;
  uint32_t m_lastTickTime = 0;
  uint32_t m_frameCount = 0;
  int32_t m_playClock = 0;
  double m_playClockFraction = 0.0;  // ms of play time not yet added to the clock
  bool m_endReached = false;         // the clock stopped at the total time
  float m_speed = 1.0f;
  uint32_t m_magic = replay::kMagic;
  uint32_t m_dateWord = 0;
  uint32_t m_timeWord = 0;
  replay::SReplayInfo m_info;
  replay::ChunkTable m_chunkTable{};
  int m_fileMode = kNoFile;
  std::unique_ptr<plat::HostFile> m_file;
  std::string m_path;
  uint64_t m_fileSize = 0;    // playback: size when opened
  uint64_t m_recordsEnd = 0;  // playback: no record reaches past this
  uint32_t m_fileOffset = 0;
  uint32_t m_recordCount = 0;
  uint32_t m_lastRecordTime = 0;  // recording: latest time stamp written
  uint64_t m_offsetLimit = 0xFFFFFFFFu;
  int m_rewriteCounter = 0;
  IReplayHost* m_host = nullptr;
};
