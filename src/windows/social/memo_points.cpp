#include "windows/social/memo_points.h"

#include <cstdlib>

#include "platform/host_file.h"
#include "platform/paths.h"

namespace {

// More than 39 lines of 1,023 characters are never looked at.
constexpr size_t kReadLimit = (kMemoLineChars + 1) * kMaxMemoLines;

bool IsSeparator(char c) { return c == '\t' || c == ' ' || c == ',' || c == '\r' || c == '\n'; }

bool IsForbiddenInName(unsigned char c) {
  switch (c) {
    case '\\':
    case '/':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
      return true;
    default:
      return c < 0x20 || c == 0x7F;
  }
}

// One memo line: no tabs or line breaks inside the text, so that it stays
// one line with the text as its last field.
std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  return line;
}

std::string FormatLine(int x, int y, std::string_view text) {
  return std::to_string(x) + "\t" + std::to_string(y) + "\t" + OneLine(text) + "\r\n";
}

}  // namespace

std::string MemoMapFileName(std::string_view mapName) {
  const size_t dot = mapName.rfind('.');
  const size_t cut = mapName.find_last_of("\\/");
  if (dot != std::string_view::npos && (cut == std::string_view::npos || dot > cut)) mapName = mapName.substr(0, dot);
  std::string name(mapName);
  for (char& c : name)
    if (IsForbiddenInName(static_cast<unsigned char>(c))) c = '_';
  return name;
}

std::string MemoFilePath(std::string_view programFolder, std::string_view mapName) {
  const std::string name = MemoMapFileName(mapName);
  if (name.empty()) return {};
  return std::string(programFolder) + "\\Memo\\$$" + name + ".txt";
}

std::vector<SMemoPoint> ParseMemoPoints(std::string_view text, int width, int height) {
  std::vector<SMemoPoint> points;
  std::vector<std::string> pending;  // a short line's token waits for the next line's
  size_t at = 0;
  for (int line = 0; line < kMaxMemoLines && at < text.size() && points.size() < kMaxMemoPoints; ++line) {
    // A line as a fixed-size line read takes it: up to its line feed, at most 1,023 characters.
    size_t end = at;
    while (end < text.size() && end - at < kMemoLineChars && text[end] != '\n') ++end;
    if (end < text.size() && text[end] == '\n' && end - at < kMemoLineChars) ++end;
    const std::string_view piece = text.substr(at, end - at);
    at = end;
    for (size_t i = 0; i < piece.size();) {
      while (i < piece.size() && IsSeparator(piece[i])) ++i;
      const size_t start = i;
      while (i < piece.size() && !IsSeparator(piece[i])) ++i;
      if (i > start) pending.emplace_back(piece.substr(start, i - start));
    }
    if (pending.size() < 2) continue;
    const int x = std::atoi(pending[0].c_str());
    const int y = std::atoi(pending[1].c_str());
    if (x <= 0 || x > width || y <= 0 || y > height) break;
    SMemoPoint point{x, y, {}};
    for (size_t i = 2; i < pending.size() && point.text.size() <= kMemoTextChars; ++i) point.text += " " + pending[i];
    points.push_back(std::move(point));
    pending.clear();
  }
  return points;
}

std::vector<SMemoPoint> ReadMemoPoints(const std::string& path, int width, int height) {
  if (path.empty() || !plat::IsRegularFile(path)) return {};
  plat::HostFile file;
  if (!file.Open(path, plat::HostFile::Mode::Read)) return {};
  std::string text(kReadLimit, '\0');
  const int64_t got = file.Read(text.data(), text.size());
  if (got <= 0) return {};
  text.resize(static_cast<size_t>(got));
  return ParseMemoPoints(text, width, height);
}

int WriteMemoPoints(const std::string& path, const std::vector<SMemoPoint>& points) {
  if (path.empty()) return -1;
  std::string text;
  int lines = 0;
  for (const SMemoPoint& p : points) {
    if (p.x <= 0 || p.y <= 0) continue;
    text += FormatLine(p.x, p.y, p.text);
    ++lines;
  }
  plat::HostFile file;
  if (!file.Open(path, plat::HostFile::Mode::Write)) return -1;
  return file.Write(text.data(), text.size()) ? lines : -1;
}

bool AppendMemoPoint(const std::string& path, int x, int y, std::string_view text) {
  if (path.empty()) return false;
  plat::HostFile file;
  if (!file.Open(path, plat::HostFile::Mode::Append)) return false;
  const std::string line = FormatLine(x, y, text);
  return file.Write(line.data(), line.size());
}
