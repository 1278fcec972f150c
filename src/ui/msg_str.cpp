#include "ui/msg_str.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>
#include <vector>

#include "app/text_table.h"

namespace {

// Lives from LoadMsgStringTable to the next load or ClearMsgStringTable.
struct MsgTable {
  TableBufferList buffers;
  std::vector<const char*> texts;       // points into buffers
  std::map<int, std::string> prefixed;  // built on demand; cleared with the table or the prefix
};
MsgTable g_msgTable;

// Per process: "NO MSG : %d" texts, one node per id asked for, never moved.
std::map<int, std::string> g_noMsgTexts;

bool g_msgPrefixOn = false;
std::string g_msgPrefix;

const char* NoMsgText(int id) {
  auto it = g_noMsgTexts.find(id);
  if (it == g_noMsgTexts.end()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "NO MSG : %d", id);
    it = g_noMsgTexts.emplace(id, buf).first;
  }
  return it->second.c_str();
}

}  // namespace

bool LoadMsgStringTable() {
  ClearMsgStringTable();
  if (!ReadHashTable(g_msgTable.buffers, g_msgTable.texts, "msgStringTable.txt", 0)) {
    ClearMsgStringTable();
    return false;
  }
  if (g_msgTable.texts.size() > static_cast<size_t>(kMsgStringCount)) g_msgTable.texts.resize(kMsgStringCount);
  return true;
}

void LoadMsgStringTableFromBuffer(const void* data, size_t size) {
  ClearMsgStringTable();
  ReadHashTableFromBuffer(g_msgTable.buffers, g_msgTable.texts, data, size, 0);
  if (g_msgTable.texts.size() > static_cast<size_t>(kMsgStringCount)) g_msgTable.texts.resize(kMsgStringCount);
}

void ClearMsgStringTable() {
  g_msgTable.prefixed.clear();
  g_msgTable.texts.clear();
  FreeTableBuffers(g_msgTable.buffers);
}

const char* GetRawMsgStr(int id) {
  if (id < 0 || static_cast<size_t>(id) >= g_msgTable.texts.size() || !g_msgTable.texts[id]) return NoMsgText(id);
  return g_msgTable.texts[id];
}

const char* GetMsgStr(int id) {
  const char* raw = GetRawMsgStr(id);
  if (!g_msgPrefixOn || g_msgPrefix.empty() || raw[0] == '/' || std::string_view(raw).starts_with("NO MSG")) return raw;
  auto it = g_msgTable.prefixed.find(id);
  if (it == g_msgTable.prefixed.end()) it = g_msgTable.prefixed.emplace(id, g_msgPrefix + raw).first;
  return it->second.c_str();
}

void SetMsgStrPrefixOption(bool on) { g_msgPrefixOn = on; }
bool GetMsgStrPrefixOption() { return g_msgPrefixOn; }

void SetMsgStrPrefix(const std::string& prefix) {
  if (prefix == g_msgPrefix) return;
  g_msgPrefix = prefix;
  g_msgTable.prefixed.clear();
}

std::string ExpandMsgTags(const std::string& text) {
  static constexpr std::string_view kOpen = "<MSG>";
  static constexpr std::string_view kClose = "</MSG>";
  std::string out;
  size_t pos = 0;
  for (;;) {
    const size_t open = text.find(kOpen, pos);
    if (open == std::string::npos) break;
    const size_t close = text.find(kClose, open + kOpen.size());
    if (close == std::string::npos) break;
    out.append(text, pos, open - pos);
    const std::string idText = text.substr(open + kOpen.size(), close - open - kOpen.size());
    const long long id = std::strtoll(idText.c_str(), nullptr, 10);
    out += GetMsgStr(id >= 0 && id <= INT32_MAX ? static_cast<int>(id) : -1);
    pos = close + kClose.size();
  }
  out.append(text, pos, std::string::npos);
  return out;
}

char* UnscrambleText(char* text) { return text; }
