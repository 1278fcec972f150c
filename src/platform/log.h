#pragma once
// The program's one log call: TOLV_LOG(level, channel, format, ...) writes
// "channel: text" as one line to standard error and, once the program has
// named one (SetLogFile), appends it with its time and level to the log
// file. Lines above the level set by TOLV_LOG_LEVEL ("error", "warning",
// "info" or "debug"; default "info") are dropped before they are formatted.
// Text that is not UTF-8 is taken to be in the service code page (a path of
// the game's data) and written converted to UTF-8.
// Formats are literals checked like printf's; a text from outside goes in
// as an argument, never as the format. Any thread.

#include <string>
#include <string_view>

namespace plat {

enum class LogLevel { kError, kWarning, kInfo, kDebug };

// The level lines are written up to: TOLV_LOG_LEVEL at the first use, until
// SetLogLevel changes it.
LogLevel GetLogLevel();
void SetLogLevel(LogLevel level);
// The level a TOLV_LOG_LEVEL value names; false (level untouched) for any
// other text.
bool ParseLogLevel(std::string_view text, LogLevel* level);
inline bool IsLogged(LogLevel level) { return static_cast<int>(level) <= static_cast<int>(GetLogLevel()); }

// Appends every later line to the file (a host path; made when missing).
// False when it cannot be opened: lines then go to standard error only. An
// empty path closes the file.
bool SetLogFile(const std::string& path);

// One line, whatever the level; the text without its line end.
void WriteLogLine(LogLevel level, std::string_view channel, std::string_view text);
// printf-formatted; a text longer than the line buffer is cut, not dropped.
void WriteLog(LogLevel level, const char* channel, const char* format, ...) __attribute__((format(printf, 3, 4)));

}  // namespace plat

#define TOLV_LOG(level, channel, ...)                                                                               \
  do {                                                                                                              \
    if (::plat::IsLogged(::plat::LogLevel::level)) ::plat::WriteLog(::plat::LogLevel::level, channel, __VA_ARGS__); \
  } while (0)
