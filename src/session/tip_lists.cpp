#include "session/tip_lists.h"

#include <optional>

#include "app/globals.h"
#include "platform/host_file.h"
#include "resource/file.h"
#include "ui/language.h"

int g_altLanguageSelected = 0;
CGuildTipList g_guildTipList;
CTipOfTheDay g_tipOfTheDay;

namespace {

// A file opened by name in text mode: line ends read as single line feeds.
std::optional<std::string> ReadByName(const char* name) {
  plat::HostFile file;
  if (!file.Open(name, plat::HostFile::Mode::Read)) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (;;) {
    const int64_t got = file.Read(buffer, sizeof buffer);
    if (got <= 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  std::string lines;
  lines.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lines += text[i];
  }
  return lines;
}

// A file of the data folder or the archives, under the active language's
// path; read as it is (carriage returns stay).
std::optional<std::string> ReadThroughFile(const char* name) {
  const std::string path = g_currentLanguage ? g_currentLanguage->GetLocalizedPath(name) : std::string(name);
  if (!CFile::IsExist(path, false)) return std::nullopt;
  CFile file;
  if (!file.Open(path, 0, true, false)) return std::nullopt;
  const uint32_t length = file.GetLength();
  const uint8_t* bytes = length ? file.GetPtrAndSkip(length) : nullptr;
  if (length && !bytes) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(bytes), length);
}

}  // namespace

std::vector<CTip> ParseTipFile(const std::string& text) {
  std::vector<CTip> tips;
  CTip current;
  std::string line;
  for (char c : text) {
    if (c == '\n' || c == '#') {
      current.push_back(line);
      line.clear();
      if (c == '#') {
        tips.push_back(std::move(current));
        current.clear();
      }
    } else {
      line += c;
    }
  }
  return tips;
}

std::vector<CTip> CGuildTipList::GetAll() {
  if (!m_loaded) Load();
  return m_tips;
}

bool CGuildTipList::Load() {
  m_loaded = 1;
  const std::optional<std::string> text =
      g_serviceType == 0 ? ReadByName("GuildTip.txt") : ReadThroughFile("GuildTip.txt");
  if (!text) return false;
  m_tips = ParseTipFile(*text);
  return true;
}

CTip CTipOfTheDay::GetTip(int n) {
  if (!m_loaded) Load();
  if (m_tips.empty()) return {};
  if (n < 0 || static_cast<size_t>(n) >= m_tips.size()) return m_tips.front();
  return m_tips[static_cast<size_t>(n)];
}

int CTipOfTheDay::GetCount() {
  if (!m_loaded) Load();
  return static_cast<int>(m_tips.size());
}

bool CTipOfTheDay::Load() {
  m_loaded = 1;
  std::optional<std::string> text;
  if (g_serviceType == 0) {
    text = ReadByName("tipOfTheday.txt");
  } else if (g_serviceType == 19) {
    text = ReadByName(g_altLanguageSelected ? "tipoftheday.txt" : "tipOfTheday_Eng.txt");
  } else {
    text = ReadThroughFile("tipofday.txt");
  }
  if (!text) return false;
  m_tips = ParseTipFile(*text);
  return true;
}
