#include "net/packet_length_table.h"

#include <cstdio>
#include <cstdlib>

#include "net/packet_length_rows.h"
#include "platform/log.h"

namespace {

constexpr int kMaxPacketId = 0xFFFF;

[[noreturn]] void MalformedRows(std::string_view token) {
  TOLV_LOG(kError, "packet length table", "malformed entry \"%.*s\"", static_cast<int>(token.size()), token.data());
  std::abort();
}

bool ParseNumber(std::string_view& text, int base, int* out) {
  int value = 0;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else
      break;
    value = value * base + digit;
    if (value > kMaxPacketId) return false;  // every id and length fits in 16 bits
  }
  if (i == 0) return false;
  text.remove_prefix(i);
  *out = value;
  return true;
}

// Built before main; nothing uses it during static initialisation.
const CPacketLengthTable g_packetLengthTable;

}  // namespace

CPacketLengthTable::CPacketLengthTable() : CPacketLengthTable(std::string_view(kPacketLengthRows)) {}

CPacketLengthTable::CPacketLengthTable(std::string_view rows) { Parse(rows); }

const CPacketLengthTable& CPacketLengthTable::GetInstance() { return g_packetLengthTable; }

void CPacketLengthTable::Parse(std::string_view text) {
  auto isSpace = [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; };
  while (!text.empty()) {
    if (isSpace(text.front())) {
      text.remove_prefix(1);
      continue;
    }
    size_t end = 0;
    while (end < text.size() && !isSpace(text[end])) ++end;
    std::string_view token = text.substr(0, end);
    text.remove_prefix(end);

    std::string_view rest = token;
    int first = 0, last = 0, length = 0;
    if (!ParseNumber(rest, 16, &first)) MalformedRows(token);
    last = first;
    if (!rest.empty() && rest.front() == '-') {
      rest.remove_prefix(1);
      if (!ParseNumber(rest, 16, &last) || last < first) MalformedRows(token);
    }
    if (rest.empty() || rest.front() != ':') MalformedRows(token);
    rest.remove_prefix(1);
    if (!ParseNumber(rest, 10, &length)) MalformedRows(token);
    bool variable = false;
    int replay = 0;
    if (!rest.empty() && rest.front() == '+') {
      variable = true;
      rest.remove_prefix(1);
    }
    if (!rest.empty() && rest.front() == 'R') {
      replay = 1;
      rest.remove_prefix(1);
    }
    bool handled = false;
    if (!rest.empty() && rest.front() == 'H') {
      handled = true;
      rest.remove_prefix(1);
    }
    if (!rest.empty()) MalformedRows(token);
    for (int id = first; id <= last; ++id) Insert(id, variable ? -1 : length, length, replay, handled);
  }
}

void CPacketLengthTable::Insert(int id, int length, int minLength, int replayFlag, bool handled) {
  if (id < 0 || id > kMaxPacketId) return;
  if (static_cast<size_t>(id) >= m_rows.size()) m_rows.resize(static_cast<size_t>(id) + 1);
  Row& row = m_rows[static_cast<size_t>(id)];
  if (row.present) return;
  row = Row{length, minLength, replayFlag, handled, true};
  ++m_rowCount;
}

PacketLengthInfo CPacketLengthTable::Lookup(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= m_rows.size()) return {-1, 4};
  const Row& row = m_rows[static_cast<size_t>(id)];
  if (!row.present) return {-1, 4};
  if (row.length == -1) return {0, row.minLength};
  if (row.length < 0) return {-1, 4};
  return {1, row.length};
}

int CPacketLengthTable::GetReplayFlag(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= m_rows.size()) return 0;
  const Row& row = m_rows[static_cast<size_t>(id)];
  return row.present ? row.replayFlag : 0;
}

bool CPacketLengthTable::IsHandled(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= m_rows.size()) return false;
  const Row& row = m_rows[static_cast<size_t>(id)];
  return row.present && row.handled;
}
