#include "net/replay_mgr.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "net/packet_length_table.h"
#include "net/replay_file_list.h"
#include "net/replay_host.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "platform/host_file.h"
#include "platform/message_box.h"
#include "platform/paths.h"

int g_replayPlaying = 0;

namespace {

CReplayMgr* g_replayMgr = nullptr;

constexpr uint16_t kChatIds[] = {0x8D, 0x8E, 0x97, 0x109, 0x17F, 0x2DC};
constexpr int kChatOption = 6;
// The kept-packet slots active from the start, in the order they are recorded.
constexpr uint16_t kKeptIds[] = {0x99B, 0x1D6};
// Snapshot chunks of a new recording, in writing order.
constexpr int kSnapshotOrder[] = {23, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 21, 17, 14, 15, 16, 22, 19, 18, 20};

// Stands in until the modes set their host: no snapshots, plain boxes.
class NullReplayHost final : public IReplayHost {
 public:
  std::vector<uint8_t> GetSnapshotChunk(int) override { return {}; }
  std::vector<std::vector<uint8_t>> GetRebuiltPackets() override { return {}; }
  std::string GetMsgText(int id) override { return "Replay message " + std::to_string(id); }
  void ShowMessageBox(const std::string& text) override { plat::ShowMessageBox("Replay", text); }
  void ShowChatLine(const std::string&, uint32_t) override {}
};

NullReplayHost g_nullHost;

struct SpeedRow {
  float speed;
  int index;
  float actionFactor;
  float timeFactor;
};
constexpr SpeedRow kSpeedRows[] = {
    {0.25f, 1, 1.4f, 4.0f}, {0.5f, 2, 1.2f, 2.0f},   {1.0f, 3, 1.0f, 1.0f},     {2.0f, 4, 0.8f, 0.5f},
    {4.0f, 5, 0.6f, 0.25f}, {8.0f, 6, 0.4f, 0.125f}, {16.0f, 7, 0.2f, 0.0625f},
};

const SpeedRow* FindSpeed(float speed) {
  for (const SpeedRow& row : kSpeedRows)
    if (row.speed == speed) return &row;
  return nullptr;
}

}  // namespace

CReplayMgr::CReplayMgr() {
  for (uint16_t id : kKeptIds) m_keptPackets[id].active = 1;
  m_info.options.fill(1);
  m_lastTickTime = plat::GetTickMs();
  m_host = &g_nullHost;
}

CReplayMgr::~CReplayMgr() { CloseFile(); }

bool CReplayMgr::CreateInstance() {
  if (g_replayMgr) return false;
  g_replayMgr = new (std::nothrow) CReplayMgr();
  return g_replayMgr != nullptr;
}

void CReplayMgr::DestroyInstance() {
  delete g_replayMgr;
  g_replayMgr = nullptr;
  g_replayPlaying = 0;
}

CReplayMgr* CReplayMgr::GetInstance() { return g_replayMgr; }

void CReplayMgr::SetHost(IReplayHost* host) { m_host = host ? host : &g_nullHost; }

bool CReplayMgr::HasHost() const { return m_host != &g_nullHost; }

bool CReplayMgr::SetState(int state) {
  if (state == 4) {
    m_state = kIdle;
    return true;
  }
  if (state == 5) {
    m_state = kStopped;
    return true;
  }
  m_state = (state >= 1 && state <= 8) ? state : kIdle;
  if (state >= 6 && state <= 8)
    g_replayPlaying = 1;
  else if (state >= 1 && state <= 3)
    g_replayPlaying = 0;
  return true;
}

void CReplayMgr::Reset() {
  // A recording still open keeps its final header rather than being cut off.
  CloseFile();
  ClearHeaderFields();
  m_recordCount = 0;
  m_fileMode = kNoFile;
  m_fileOffset = 0;
}

void CReplayMgr::ClearHeaderFields() {
  const auto options = m_info.options;
  m_info = replay::SReplayInfo{};
  m_info.options = options;
  m_dateWord = 0;
  m_timeWord = 0;
  m_magic = replay::kMagic;
  m_info.magicCopy = replay::kMagic;
}

bool CReplayMgr::SetInfo(uint32_t dateWord, uint32_t timeWord, const char* characterName, const char* mapName,
                         int32_t mapNumber, int32_t cellX, int32_t cellY, int32_t direction, int32_t serviceType,
                         int32_t serverType, int32_t sex) {
  if (!characterName || !mapName) return false;
  m_dateWord = dateWord;
  m_timeWord = timeWord;
  // Fixed fields: texts are cut to leave their terminator.
  m_info.characterName.fill(0);
  m_info.mapName.fill(0);
  std::strncpy(m_info.characterName.data(), characterName, m_info.characterName.size() - 1);
  std::strncpy(m_info.mapName.data(), mapName, m_info.mapName.size() - 1);
  m_info.mapNumber = mapNumber;
  m_info.cellX = cellX;
  m_info.cellY = cellY;
  m_info.direction = direction;
  m_info.serviceType = serviceType;
  m_info.serverType = serverType;
  m_info.sex = sex;
  m_magic = replay::kMagic;
  m_info.magicCopy = replay::kMagic;
  return true;
}

bool CReplayMgr::SetOptions(const uint8_t* bytes, int n) {
  m_info.options.fill(0);
  if (bytes && n > 0)
    std::memcpy(m_info.options.data(), bytes, std::min<size_t>(static_cast<size_t>(n), replay::kOptionCount));
  return true;
}

bool CReplayMgr::OpenFile(std::string_view path, int mode) {
  if (path.empty() || (mode != kWrite && mode != kRead)) return false;
  if (m_file && m_file->IsOpen()) CloseFile();
  if (!m_file) m_file = std::make_unique<plat::HostFile>();
  m_path = std::string(path);
  if (mode == kWrite) {
    if (!m_file->Open(path, plat::HostFile::Mode::Write)) return false;
    // Entries of an earlier file must not reach this one's table.
    m_chunkTable = {};
    m_fileMode = kWrite;
    m_fileOffset = replay::kChunkDataOffset;
    m_recordCount = 0;
    m_lastRecordTime = 0;
    return true;
  }
  if (m_file->Open(path, plat::HostFile::Mode::Read)) {
    m_fileMode = kRead;
    if (ReadHeader()) return true;
  }
  m_file->Close();
  m_fileMode = kNoFile;
  ClearHeaderFields();
  m_chunkTable = {};
  return false;
}

void CReplayMgr::CloseFile() {
  if (!m_file || !m_file->IsOpen()) return;
  if (m_fileMode == kWrite) WriteHeader(kHeaderClose);
  m_file->Close();
  m_fileMode = kNoFile;
}

bool CReplayMgr::WriteAt(uint32_t offset, const void* bytes, size_t size) {
  if (!m_file || !m_file->IsOpen() || m_fileMode != kWrite) return false;
  return m_file->Seek(offset, 0) && m_file->Write(bytes, size);
}

bool CReplayMgr::ReadAt(uint64_t offset, void* bytes, size_t size) {
  if (!m_file || !m_file->IsOpen() || m_fileMode != kRead) return false;
  if (offset > m_fileSize || size > m_fileSize - offset) return false;
  return m_file->Seek(static_cast<int64_t>(offset), 0) && m_file->Read(bytes, size) == static_cast<int64_t>(size);
}

// --- Recording ---

int CReplayMgr::StartRecording(const SReplayRecordInfo& info, CReplayFileList& files) {
  Reset();
  const plat::LocalTime now = plat::GetLocalTime();
  SetInfo(replay::MakeDateWord(now.year, now.month, now.day), replay::MakeTimeWord(now.hour, now.minute, now.second),
          info.characterName.c_str(), info.mapName.c_str(), info.mapNumber, info.cellX, info.cellY, info.direction,
          info.serviceType, info.serverType, info.sex);
  files.SetReplayMgr(this);
  const int result = files.OpenFile(kWrite);
  if (result == -2) {
    SetState(kIdle);
    m_host->ShowMessageBox(m_host->GetMsgText(1989));
    return result;
  }
  if (result != 1) {
    SetState(kIdle);
    return 0;
  }
  m_host->ShowChatLine(m_host->GetMsgText(1990), kChatColour);
  SetState(kRecording);
  for (int number : kSnapshotOrder) {
    const std::vector<uint8_t> chunk = m_host->GetSnapshotChunk(number);
    if (!chunk.empty()) WriteChunkVector(number, chunk, kAppendChunk);
  }
  WriteHeader(kHeaderStart);
  RegisterPacketChunk();
  WriteKeptPackets();
  StartClock();
  return 1;
}

void CReplayMgr::StopRecording(bool announce) {
  if (m_state != kRecording) return;
  SetState(kIdle);
  StopClock();
  CloseFile();
  if (announce)
    m_host->ShowChatLine(plat::GetCurrentFolder() + "\\" + m_path + " " + m_host->GetMsgText(1991), kChatColour);
}

bool CReplayMgr::FilterPacket(uint16_t id) const {
  if (id == replay::kEventPacketId) return true;
  if (CPacketLengthTable::GetInstance().GetReplayFlag(id) != 1) return false;
  if (std::find(std::begin(kChatIds), std::end(kChatIds), id) != std::end(kChatIds))
    return m_info.options[kChatOption] != 0;
  return true;
}

bool CReplayMgr::RecordPacket(uint16_t length, const void* bytes, char stamp, int32_t extraMs) {
  if (length < 2 || !bytes || m_fileMode != kWrite) return false;
  const auto* src = static_cast<const uint8_t*>(bytes);
  if (!FilterPacket(plat::LoadLeU16(src))) return false;
  // Offsets in the file are 32-bit: a record that would reach past them ends
  // the recording, which is closed with its final header while it still reads.
  if (uint64_t{m_fileOffset} + replay::kRecordHeadSize + length > m_offsetLimit) {
    if (m_state == kRecording) {
      SetState(kIdle);
      StopClock();
    }
    CloseFile();
    return false;
  }
  uint32_t frame = 0;
  uint32_t time = 0;
  if (stamp == '*' || stamp == '+') {
    frame = m_frameCount - m_startFrame;
    time = plat::GetTickMs() - m_startTime;
    if (stamp == '+') time += static_cast<uint32_t>(extraMs);
  }
  std::vector<uint8_t> record;
  plat::ByteWriter w(record);
  w.U32(frame);
  w.U32(time);
  w.U16(length);
  w.Bytes(src, length);
  replay::Scramble(std::span(record).subspan(replay::kRecordHeadSize), m_dateWord, m_timeWord);
  WriteAt(m_fileOffset, record.data(), record.size());  // a short write only makes the file shorter
  ++m_recordCount;
  m_fileOffset += replay::kRecordHeadSize + length;
  if (static_cast<int32_t>(time - m_lastRecordTime) > 0) m_lastRecordTime = time;
  return true;
}

bool CReplayMgr::RecordBytes(const std::vector<uint8_t>& bytes, char stamp, int32_t extraMs) {
  if (bytes.empty() || bytes.size() > 0xFFFF) return false;
  return RecordPacket(static_cast<uint16_t>(bytes.size()), bytes.data(), stamp, extraMs);
}

void CReplayMgr::KeepLastPacket(int16_t id, uint16_t length, const void* bytes) {
  if (length == 0 || !bytes || id < 0 || id >= kKeptPacketSlots) return;
  SReplayKeptPacket& slot = m_keptPackets[static_cast<size_t>(id)];
  if (!slot.active) return;
  const auto* p = static_cast<const uint8_t*>(bytes);
  slot.bytes.assign(p, p + length);
}

void CReplayMgr::WriteKeptPackets() {
  for (uint16_t id : kKeptIds) {
    const SReplayKeptPacket& slot = m_keptPackets[id];
    if (!slot.bytes.empty()) RecordBytes(slot.bytes, ')', 0);
  }
  for (const std::vector<uint8_t>& packet : m_host->GetRebuiltPackets()) RecordBytes(packet, ')', 0);
}

bool CReplayMgr::WriteChunk(int number, int length, const void* bytes, int mode) {
  if (number < 1 || number >= replay::kChunkEntryCount || length <= 0 || !bytes) return false;
  if (m_fileMode != kWrite || (mode != kAppendChunk && mode != kRewriteChunk)) return false;
  replay::SReplayChunkEntry& entry = m_chunkTable[static_cast<size_t>(number)];
  if (mode == kAppendChunk) {
    if (uint64_t{m_fileOffset} + static_cast<uint64_t>(length) > m_offsetLimit) return false;
    entry = {static_cast<uint16_t>(number), static_cast<uint32_t>(length), m_fileOffset};
    m_fileOffset += static_cast<uint32_t>(length);
  } else if (entry.offset == 0 || entry.length != static_cast<uint32_t>(length)) {
    // A rewrite must fit the place the chunk was given.
    return false;
  }
  std::vector<uint8_t> copy(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + entry.length);
  replay::Scramble(copy, m_dateWord, m_timeWord);
  return WriteAt(entry.offset, copy.data(), copy.size());
}

bool CReplayMgr::WriteChunkVector(int number, const std::vector<uint8_t>& bytes, int mode) {
  if (bytes.empty() || bytes.size() > 0x7FFFFFFF) return false;
  return WriteChunk(number, static_cast<int>(bytes.size()), bytes.data(), mode);
}

int CReplayMgr::WriteHeader(int kind) {
  if (m_fileMode != kWrite) return 0;
  m_info.recordCount = m_recordCount;
  m_info.endOffset = m_fileOffset;
  m_magic = replay::kMagic;
  m_info.magicCopy = replay::kMagic;
  const auto writeTable = [this] {
    const auto table = replay::BuildChunkTable(m_chunkTable);
    return WriteAt(replay::kChunkTableOffset, table.data(), table.size());
  };
  switch (kind) {
    case kHeaderStart: {
      m_chunkTable[24] = {replay::kEndMarkNumber, 0, 0};
      if (!WriteChunkVector(replay::kInfoChunk, replay::BuildInfoChunk(m_info), kAppendChunk)) return 0;
      const auto text = replay::BuildTextHeader();
      const auto block = replay::BuildHeaderBlock(m_magic, m_dateWord, m_timeWord);
      WriteAt(0, text.data(), text.size());
      WriteAt(replay::kHeaderBlockOffset, block.data(), block.size());
      // The table goes out now too, so that a recording cut off before its
      // first periodic rewrite still opens (with no records).
      writeTable();
      return 1;
    }
    case kHeaderPeriodic: {
      if (++m_rewriteCounter < kRewriteInterval) return 1;
      m_magic = replay::kRewriteMark;
      m_info.magicCopy = replay::kRewriteMark;
      if (!WriteChunkVector(replay::kInfoChunk, replay::BuildInfoChunk(m_info), kRewriteChunk)) return 0;
      writeTable();
      // What a crash would leave must be on the disk.
      m_file->Flush();
      m_rewriteCounter = 0;
      return 1;
    }
    case kHeaderClose:
      if (!WriteChunkVector(replay::kInfoChunk, replay::BuildInfoChunk(m_info), kRewriteChunk)) return 0;
      writeTable();
      return 1;
    default:
      return 0;
  }
}

bool CReplayMgr::RegisterPacketChunk() {
  if (m_recordCount == 0) m_chunkTable[replay::kPacketChunk] = {replay::kPacketChunk, 0, m_fileOffset};
  return true;
}

// --- Playback ---

bool CReplayMgr::ReadHeader() {
  const int64_t size = m_file->Size();
  if (size < 0) return false;
  m_fileSize = static_cast<uint64_t>(size);
  uint8_t block[replay::kHeaderBlockSize];
  if (!ReadAt(replay::kHeaderBlockOffset, block, sizeof block)) return false;
  const uint32_t magic = plat::LoadLeU32(block);
  if (magic != replay::kMagic && magic != replay::kRewriteMark) return false;
  m_magic = magic;
  m_dateWord = plat::LoadLeU32(block + 4);
  m_timeWord = plat::LoadLeU32(block + 8);

  // A table cut short by the end of the file gives the entries it holds.
  std::array<uint8_t, replay::kChunkTableSize> table{};
  const uint64_t tableBytes = std::min<uint64_t>(
      replay::kChunkTableSize, m_fileSize - std::min<uint64_t>(m_fileSize, replay::kChunkTableOffset));
  if (tableBytes && !ReadAt(replay::kChunkTableOffset, table.data(), static_cast<size_t>(tableBytes))) return false;
  m_chunkTable = replay::ParseChunkTable(std::span(table.data(), static_cast<size_t>(tableBytes)));

  replay::SReplayInfo info = m_info;
  if (!replay::ParseInfoChunk(ReadChunk(replay::kInfoChunk), info)) return false;
  m_info = info;

  // Records lie between chunk 1's offset and the end offset; a damaged end
  // offset falls back on the size of the file.
  const uint64_t endOffset = m_info.endOffset;
  m_recordsEnd = (endOffset != 0 && endOffset <= m_fileSize) ? endOffset : m_fileSize;
  if (m_info.magicCopy != m_magic) m_info.totalTime = RecomputeTotalTime();
  SeekToPackets();
  return true;
}

// A recording that was never closed has no total time: it is the latest time
// stamp among the records counted at the last periodic rewrite.
uint32_t CReplayMgr::RecomputeTotalTime() {
  uint32_t total = 0;
  uint64_t offset = m_chunkTable[replay::kPacketChunk].offset;
  if (offset == 0) return 0;
  for (uint32_t i = 0; i < m_info.recordCount; ++i) {
    uint8_t head[replay::kRecordHeadSize];
    if (offset + replay::kRecordHeadSize > m_recordsEnd || !ReadAt(offset, head, sizeof head)) break;
    const uint64_t next = offset + replay::kRecordHeadSize + plat::LoadLeU16(head + 8);
    if (next > m_recordsEnd) break;
    total = std::max(total, plat::LoadLeU32(head + 4));
    offset = next;
  }
  return total;
}

std::vector<uint8_t> CReplayMgr::ReadChunk(int number) {
  if (number < 1 || number >= replay::kChunkEntryCount || m_fileMode != kRead) return {};
  const replay::SReplayChunkEntry* entry = nullptr;
  if (m_chunkTable[static_cast<size_t>(number)].number == number) {
    entry = &m_chunkTable[static_cast<size_t>(number)];
  } else {
    for (const auto& e : m_chunkTable)
      if (e.number == number) entry = &e;
  }
  if (!entry || entry->offset == 0 || entry->length == 0) return {};
  // Entries that point outside the file read as empty rather than allocate.
  if (uint64_t{entry->offset} + entry->length > m_fileSize) return {};
  std::vector<uint8_t> bytes(entry->length);
  if (!ReadAt(entry->offset, bytes.data(), bytes.size())) return {};
  replay::Scramble(bytes, m_dateWord, m_timeWord);
  return bytes;
}

int CReplayMgr::ReadChunk(int number, void* buffer) {
  if (!buffer) return 0;
  const std::vector<uint8_t> bytes = ReadChunk(number);
  if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
  return static_cast<int>(bytes.size());
}

void CReplayMgr::SeekToPackets() {
  m_recordCount = 0;
  m_fileOffset = m_chunkTable[replay::kPacketChunk].offset;
}

bool CReplayMgr::IsPlayable(uint16_t id, uint16_t length, const uint8_t* body) const {
  if (id == replay::kEventPacketId) return length >= 6 && plat::LoadLeU16(body + 4) == length;
  const PacketLengthInfo row = CPacketLengthTable::GetInstance().Lookup(id);
  if (row.kind == 1) return length == row.value;
  if (row.kind == 0) return length >= row.value && length >= 4 && plat::LoadLeU16(body + 2) == length;
  return false;  // the recorder never writes an id the table does not know
}

bool CReplayMgr::TakePacket(std::vector<uint8_t>* packet) {
  // After the clock stopped at the end, records stamped with the total time
  // itself are still due.
  const bool atEnd = m_state == kStopped && m_endReached;
  if ((m_state != kPlaying && !atEnd) || m_fileMode != kRead || !packet) return false;
  while (m_recordCount < m_info.recordCount) {
    uint8_t head[replay::kRecordHeadSize];
    const uint64_t offset = m_fileOffset;
    if (offset == 0 || offset + replay::kRecordHeadSize > m_recordsEnd || !ReadAt(offset, head, sizeof head)) {
      m_recordCount = m_info.recordCount;  // the stream ends here
      return false;
    }
    if (static_cast<uint32_t>(m_playClock) < plat::LoadLeU32(head + 4)) return false;
    const uint16_t length = plat::LoadLeU16(head + 8);
    std::vector<uint8_t> bytes(length);
    if (offset + replay::kRecordHeadSize + length > m_recordsEnd ||
        !ReadAt(offset + replay::kRecordHeadSize, bytes.data(), length)) {
      m_recordCount = m_info.recordCount;
      return false;
    }
    replay::Scramble(std::span(bytes), m_dateWord, m_timeWord);
    m_fileOffset += replay::kRecordHeadSize + length;
    ++m_recordCount;
    if (length < 2) continue;
    if (!IsPlayable(plat::LoadLeU16(bytes.data()), length, bytes.data())) continue;
    *packet = std::move(bytes);
    return true;
  }
  return false;
}

// --- Clock ---

void CReplayMgr::ResetPlayCounters() {
  if (m_state == kRecordSuspended || m_state == kPlaySuspended) return;
  m_recordCount = 0;
  m_frameCount = 0;
  m_playClock = 0;
  m_playClockFraction = 0.0;
  m_endReached = false;
}

void CReplayMgr::StartClock() {
  if (m_state == kRecordSuspended || m_state == kPlaySuspended) return;
  m_startFrame = m_frameCount;
  m_startTime = plat::GetTickMs();
  m_lastTickTime = m_startTime;
}

void CReplayMgr::StopClock() {
  const uint32_t elapsed = plat::GetTickMs() - m_startTime;
  // Records stamped ahead ('+') still fall inside the recording.
  m_info.totalTime = static_cast<int32_t>(m_lastRecordTime - elapsed) > 0 ? m_lastRecordTime : elapsed;
}

int CReplayMgr::AdvanceClock() {
  if (!g_replayPlaying) {
    ++m_frameCount;
    return 1;
  }
  const uint32_t now = plat::GetTickMs();
  if (m_state != kStopped) {
    // The fraction is carried: at a quarter speed, frames of 1..3 ms would
    // otherwise never move the clock.
    const double advance = static_cast<double>(now - m_lastTickTime) * m_speed + m_playClockFraction;
    const double whole = std::floor(advance);
    m_playClockFraction = advance - whole;
    const uint64_t clock = uint64_t{static_cast<uint32_t>(m_playClock)} + static_cast<uint64_t>(whole);
    ++m_frameCount;
    if (clock >= m_info.totalTime) {
      m_playClock = static_cast<int32_t>(m_info.totalTime);
      m_playClockFraction = 0.0;
      m_endReached = true;
      SetState(kStopped);
      m_lastTickTime = now;
      return 0;
    }
    m_playClock = static_cast<int32_t>(static_cast<uint32_t>(clock));
  }
  m_lastTickTime = now;
  return 1;
}

// --- Speed ---

void CReplayMgr::SpeedUp() {
  if (m_speed == 0.25f)
    m_speed = 0.5f;
  else if (m_speed == 0.5f)
    m_speed = 1.0f;
  else if (m_speed == 1.0f)
    m_speed = 2.0f;
  else if (m_speed == 2.0f)
    m_speed = 4.0f;
}

void CReplayMgr::SpeedDown() {
  if (m_speed == 4.0f)
    m_speed = 2.0f;
  else if (m_speed == 2.0f)
    m_speed = 1.0f;
  else if (m_speed == 1.0f)
    m_speed = 0.5f;
  else if (m_speed == 0.5f)
    m_speed = 0.25f;
}

float CReplayMgr::GetActionSpeedFactor() const {
  const SpeedRow* row = FindSpeed(m_speed);
  return row ? row->actionFactor : 1.0f;
}

float CReplayMgr::GetTimeFactor() const {
  const SpeedRow* row = FindSpeed(m_speed);
  return row ? row->timeFactor : 1.0f;
}

int CReplayMgr::GetSpeedIndex() const {
  const SpeedRow* row = FindSpeed(m_speed);
  return row ? row->index : 0;
}

uint32_t CReplayMgr::GetTotalTime() const {
  const uint32_t s = m_info.totalTime / 1000;
  return ((s / 3600) & 0xFFFFu) | (((s / 60) % 60) << 16) | ((s % 60) << 24);
}

bool CReplayMgr::IsServerTypeCompatible(int currentServerType) const {
  if (currentServerType == 2) return m_info.serverType >= 0 && m_info.serverType <= 2;
  return m_info.serverType == currentServerType;
}
