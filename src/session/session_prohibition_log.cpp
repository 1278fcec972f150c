// The log of chat prohibitions this client gave. The file is read once at
// start-up and only ever appended to; lifting a prohibition takes the record
// out of the session's list alone, so it comes back at the next start.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "resource/file.h"
#include "session/login_records.h"
#include "session/session_groups.h"
#include "session/session_ops_host.h"
#include "session/session_prohibitions.h"
#include "session/session_world.h"

namespace {

// The program's own words, in UTF-8 (see plat::BoxText).
const char kCaption[] = "메시지";
const char kNoRecord[] = "채팅 로그 삭제 실패 : 채팅 금지를 준 기록이 없습니다.";
const char kTooShort[] = "채팅 로그 삭제 안함 : 마이너스 된 시간이 기존의 채팅 금지 시간보다 짧습니다.";
const char kRemoved[] = "채팅 로그 삭제 성공";

void ShowLogMessage(const char* literal) {
  const plat::BoxText caption = plat::BoxText::Program(kCaption), text = plat::BoxText::Program(literal);
  if (const auto box = GetSessionOpsHost().messageBox) {
    box(text.InServiceCodePage().c_str(), caption.InServiceCodePage().c_str(), 280, 120);
  } else {
    plat::ShowMessageBox(caption, text);
  }
}

// A name of length bytes (its zero included) into a 32-byte field. A longer
// name keeps its first 31 bytes and all its bytes are consumed, so the
// entries after it still read; a length past the end of the file ends the
// read.
bool ReadName(plat::ByteReader& r, char (&out)[32]) {
  uint32_t length = 0;
  if (!r.Read(length)) return false;
  const size_t kept = std::min<size_t>(length, sizeof(out) - 1);
  if (!r.ReadBytes(out, kept) || !r.Skip(length - kept)) return false;
  out[kept] = '\0';
  return true;
}

void PutName(plat::ByteWriter& w, const char (&name)[32]) {
  const size_t length = strnlen(name, sizeof(name) - 1) + 1;
  w.U32(uint32_t(length));
  w.Bytes(name, length - 1);
  w.U8(0);
}

void CopyName(char (&out)[32], const std::string& text) {
  const size_t n = std::min(text.size(), sizeof(out) - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace

std::string CSessionProhibitions::ProhibitionLogPath() {
  // The folder the program runs in, but beside "data" when started inside it.
  std::string folder = plat::GetCurrentFolder();
  if (folder.size() > 256) folder.resize(256);
  const size_t data = folder.find("\\data");
  if (data != std::string::npos) folder.resize(data);
  return folder + "\\ProhibitionLog.gd";
}

void CSessionProhibitions::LoadProhibitionLog() {
  CFile file;
  if (!file.Open(ProhibitionLogPath(), 0, false, true)) return;
  const uint32_t size = file.GetLength();
  plat::ByteReader r(size ? file.GetPtrAndSkip(size) : nullptr, size);
  uint32_t count = 0;
  if (!r.Read(count)) return;
  // A damaged or short file keeps the entries read before the damage.
  for (uint32_t i = 0; i < count; ++i) {
    CProhibitionRecord record;
    uint32_t words[5];
    if (!ReadName(r, record.targetName) || !ReadName(r, record.serverName)) return;
    for (uint32_t& word : words) {
      if (!r.Read(word)) return;
    }
    record.targetId = int32_t(words[0]);
    record.foundId = int32_t(words[1]);
    record.minutes = int32_t(words[2]);
    record.date = words[3];
    record.time = words[4];
    m_prohibitionLog.push_back(record);
  }
}

void CSessionProhibitions::UpdateProhibitionLog(int targetId, int minutes) {
  const CSession& session = WholeSessionOf(*this);
  const CSessionWorld& world = GroupOf<CSessionWorld>(session);
  int32_t foundId = 0;
  if (!world.LookupActor(targetId, &foundId)) return;

  CProhibitionRecord record;
  record.targetId = targetId;
  record.foundId = foundId;
  record.minutes = minutes;
  CopyName(record.targetName, world.ActorName(targetId));
  CopyName(record.serverName, LoginOf(session).serverName);
  const plat::LocalTime now = plat::GetLocalTime();
  record.date = uint32_t(now.year) << 16 | uint32_t(now.month & 0xFF) << 8 | uint32_t(now.day & 0xFF);
  record.time = uint32_t(now.hour & 0xFF) << 16 | uint32_t(now.minute & 0xFF) << 8 | uint32_t(now.second & 0xFF);
  m_prohibitionLog.push_back(record);

  const std::string path = ProhibitionLogPath();
  plat::ByteWriter w;
  {
    CFile old;
    plat::ByteReader r;
    if (old.Open(path, 0, false, true)) {
      const uint32_t size = old.GetLength();
      r = plat::ByteReader(size ? old.GetPtrAndSkip(size) : nullptr, size);
    }
    uint32_t oldCount = 0;
    const bool hadCount = r.Read(oldCount);
    w.U32(oldCount + 1);
    if (hadCount) w.Bytes(r.Rest());
  }
  PutName(w, record.targetName);
  PutName(w, record.serverName);
  w.I32(record.targetId);
  w.I32(record.foundId);
  w.I32(record.minutes);
  w.U32(record.date);
  w.U32(record.time);

  CFile out;
  if (!out.Open(path, 0x1001, false, true)) return;  // CFile showed the path
  out.Write(w.Data().data(), uint32_t(w.Size()));
  out.Close();
}

void CSessionProhibitions::DeleteProhibitionEntry(int targetId, unsigned minutes) {
  for (size_t i = m_prohibitionLog.size(); i-- > 0;) {
    if (m_prohibitionLog[i].targetId != targetId) continue;
    if (uint32_t(m_prohibitionLog[i].minutes) > minutes) {
      ShowLogMessage(kTooShort);
      return;
    }
    m_prohibitionLog.erase(m_prohibitionLog.begin() + ptrdiff_t(i));
    ShowLogMessage(kRemoved);
    return;
  }
  ShowLogMessage(kNoRecord);
}

int CSessionProhibitions::ScanProhibitionEntries(int targetId) {
  const CSession& session = WholeSessionOf(*this);
  const CSessionWorld& world = GroupOf<CSessionWorld>(session);
  int32_t foundId = 0;
  if (!world.LookupActor(targetId, &foundId)) return -1;
  m_prohibitionTarget = foundId;
  int count = 0;
  for (const CProhibitionRecord& record : m_prohibitionLog) {
    const size_t n = strnlen(record.serverName, sizeof(record.serverName));
    if (foundId == record.foundId && std::string_view(record.serverName, n) == LoginOf(session).serverName) ++count;
  }
  return count;
}
