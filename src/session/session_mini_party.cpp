// The mini-party window entries and their file. The file keeps, across runs,
// which party members had a window of their own and where; every line names
// the character that wrote it, so another character reading the file gets
// nothing from it.

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/globals.h"
#include "platform/codepage.h"
#include "platform/host_file.h"
#include "session/session_files.h"
#include "session/session_groups.h"
#include "session/session_social.h"
#include "session/session_status.h"

namespace {

const char kMiniPartyFile[] = "savedata\\MiniPartyInfo.lua";
constexpr size_t kMaxRecordName = 23;  // bytes of a record's name field that count

// The decimal number at text (leading blanks, a sign), saturated to 32 bits;
// 0 when there is none.
int32_t ReadNumber(const char* text) {
  const long long value = std::strtoll(text, nullptr, 10);
  return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// The name contains the wanted text starting at a character boundary of the
// service code page (a trail byte never starts a match).
bool ContainsName(std::string_view name, std::string_view wanted) {
  if (wanted.empty()) return true;
  for (size_t pos = 0; pos < name.size(); pos = plat::NextCharPos(g_codePage, name, pos)) {
    if (name.substr(pos, wanted.size()) == wanted) return true;
  }
  return false;
}

// The file is kept under the name of the character of the whole session.
const char* CharacterName(CSessionSocial& social) { return SameSession<CSessionStatus>(social).GetCharacterName(); }

}  // namespace

void CSessionSocial::SaveMiniPartyInfo() {
  std::string text;
  char number[48];
  for (const CMiniPartyEntry& entry : m_miniPartyInfo) {
    text += '{';
    text += CharacterName(*this);
    std::snprintf(number, sizeof number, ",%d,%d,%d}\n", entry.used, entry.key, entry.value);
    text += number;
  }
  plat::HostFile file;
  if (!file.Open(kMiniPartyFile, plat::HostFile::Mode::Write)) return;
  file.Write(text.data(), text.size());
}

void CSessionSocial::LoadMiniPartyInfo() {
  std::string text;
  if (!ReadSessionFile(kMiniPartyFile, false, text)) return;
  const char* const charName = CharacterName(*this);
  const std::string_view current(charName, strnlen(charName, CSessionStatus::kCharNameSize));
  const char* const base = text.c_str();  // zero-terminated: number reads stop there

  bool inRecord = false;
  bool matched = false;
  int commas = 0;
  int32_t key = 0;
  int32_t value = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{') {
      const size_t comma = text.find(',', i + 1);
      // A record without its name's comma cannot be read; nor can anything after it.
      if (comma == std::string::npos) break;
      const std::string_view name(base + i + 1, std::min(comma - i - 1, kMaxRecordName));
      // The stored "used" value is not kept: every entry read back is in use.
      inRecord = true;
      matched = ContainsName(name, current);
      commas = 0;
      key = value = 0;
      i = comma;
    } else if (c == ',' && inRecord) {
      ++commas;
      if (matched && commas == 1) key = ReadNumber(base + i + 1);
      if (matched && commas == 2) value = ReadNumber(base + i + 1);
    } else if (c == '}' && inRecord) {
      if (matched) m_miniPartyInfo.push_back({1, key, value});
      inRecord = false;
    }
  }
}

void CSessionSocial::AddMiniPartyEntry(int key, int value) { m_miniPartyInfo.push_back({1, key, value}); }

void CSessionSocial::SetMiniPartyEntryValue(int key, int value) {
  for (CMiniPartyEntry& entry : m_miniPartyInfo) {
    if (entry.key == key) entry.value = value;
  }
}

void CSessionSocial::RemoveMiniPartyEntry(int key) {
  m_miniPartyInfo.remove_if([key](const CMiniPartyEntry& entry) { return entry.key == key; });
}
