#include "app/n_file_log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "app/n_sync_object.h"
#include "platform/clock.h"
#include "platform/host_file.h"
#include "platform/paths.h"

namespace {

constexpr size_t kPathMax = 1023;
constexpr size_t kTextSize = 2048;

__attribute__((format(printf, 1, 0))) std::string FormatV(const char* format, va_list args) {
  char text[kTextSize];
  const int n = std::vsnprintf(text, sizeof text, format, args);
  if (n < 0) return {};
  return text;  // cut to 2047 by vsnprintf
}

// "name(line)" of the last path component of a source path.
std::string SourceName(const char* sourceFile) {
  std::string name = sourceFile ? sourceFile : "";
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  return name;
}

}  // namespace

NFileLog::NFileLog(const std::string& folder, const std::string& baseName, bool enabled)
    : m_bEnabled(enabled), m_folder(folder.substr(0, kPathMax)), m_baseName(baseName.substr(0, kPathMax)) {
  plat::CreateDirectory(m_folder);
  const plat::LocalTime now = plat::ToLocalTime(plat::GetTimeSeconds());
  m_year = now.year;
  m_month = now.month;
  m_day = now.day;
  PurgeOld(kKeepDays);
  FindPart();
}

NFileLog::~NFileLog() = default;

std::string NFileLog::PartPath(int year, int month, int day, int part) const {
  char name[64];
  if (part == 0) {
    std::snprintf(name, sizeof name, "(%04d%02d%02d).txt", year, month, day);
  } else {
    std::snprintf(name, sizeof name, "(%04d%02d%02d)-%04d.txt", year, month, day, part);
  }
  return m_folder + "\\" + m_baseName + name;
}

void NFileLog::FindPart() {
  // The last part of the day that exists; a full one is followed by the next.
  int last = 0;
  while (last + 1 < kMaxParts && plat::IsRegularFile(PartPath(m_year, m_month, m_day, last + 1))) ++last;
  const int64_t size = plat::GetFileSize(PartPath(m_year, m_month, m_day, last));
  if (size >= kPartLimit) {
    m_part = last + 1;
    m_partBytes = 0;
  } else {
    m_part = last;
    m_partBytes = size > 0 ? size : 0;
  }
  m_bReady = m_part < kMaxParts;
}

void NFileLog::Write(const char* sourceFile, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatV(format, args);
  va_end(args);
  WriteLine(sourceFile, line, text.c_str());
}

void NFileLog::WriteIfEnabled(const char* sourceFile, int line, const char* format, ...) {
  if (!m_bEnabled) return;
  va_list args;
  va_start(args, format);
  const std::string text = FormatV(format, args);
  va_end(args);
  WriteLine(sourceFile, line, text.c_str());
}

void NFileLog::WriteLine(const char* sourceFile, int line, const char* text) {
  char where[kTextSize];
  std::snprintf(where, sizeof where, "%s(%d)", SourceName(sourceFile).c_str(), line);
  const int32_t seconds = plat::GetTimeSeconds();
  const plat::LocalTime t = plat::ToLocalTime(seconds);
  // Milliseconds of the multimedia clock: the wall clock has whole seconds.
  const int ms = static_cast<int>(plat::GetTickMs() % 1000);
  std::vector<char> out(kTextSize * 3);
  const int n = std::snprintf(out.data(), out.size(), "%-30s [%02d-%02d-%02d %02d:%02d:%02d.%03d] %s\n", where, t.year,
                              t.month, t.day, t.hour, t.minute, t.second, ms, text);
  if (n <= 0) return;
  const std::string lineText(out.data(), static_cast<size_t>(n) < out.size() ? static_cast<size_t>(n) : out.size() - 1);

  NSyncObject sync(m_lock);
  if (t.year != m_year || t.month != m_month || t.day != m_day) {
    m_year = t.year;
    m_month = t.month;
    m_day = t.day;
    FindPart();
  }
  AppendLocked(lineText);
}

void NFileLog::WriteText(const std::string& text) {
  NSyncObject sync(m_lock);
  AppendLocked(text);
}

void NFileLog::AppendLocked(const std::string& text) {
  if (!m_bReady) return;
  plat::HostFile file;
  if (!file.Open(PartPath(m_year, m_month, m_day, m_part), plat::HostFile::Mode::Append)) {
    plat::CreateDirectory(m_folder);  // removed under us: the line is lost, the next one may land
    return;
  }
  if (!file.Write(text.data(), text.size())) return;
  m_partBytes += static_cast<int64_t>(text.size());
  if (m_partBytes > kPartLimit) {
    ++m_part;
    m_partBytes = 0;
    m_bReady = m_part < kMaxParts;
  }
}

void NFileLog::PurgeOld(int days) {
  if (days > kMaxPurgeDays) days = kMaxPurgeDays;
  if (days < 0) days = 0;
  const plat::LocalTime now = plat::ToLocalTime(plat::GetTimeSeconds());
  const plat::LocalTime then =
      plat::ToLocalTime(plat::FromLocalTime(now.year, now.month, now.day - days, 12, 0, 0, -1));
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "(%04d%02d%02d)", then.year, then.month, then.day);
  const std::string limit = m_baseName + stamp;

  NSyncObject sync(m_lock);
  std::vector<plat::DirEntry> entries;
  if (!plat::ListDirectory(m_folder + "\\*.*", entries)) return;
  for (const plat::DirEntry& e : entries) {
    if (e.isDirectory || e.name.compare(0, m_baseName.size(), m_baseName) != 0) continue;
    if (e.name < limit) plat::DeleteFile(m_folder + "\\" + e.name);
  }
}
