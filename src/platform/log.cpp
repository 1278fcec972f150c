#include "platform/log.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "platform/codepage.h"
#include "platform/host_file.h"

namespace plat {

namespace {

constexpr int kUnset = -1;
std::atomic<int> g_level{kUnset};

struct LogFile {
  std::mutex lock;
  HostFile file;
};
LogFile& File() {
  static LogFile file;
  return file;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::kError:
      return "error";
    case LogLevel::kWarning:
      return "warning";
    case LogLevel::kInfo:
      return "info";
    case LogLevel::kDebug:
      return "debug";
  }
  return "info";
}

}  // namespace

bool ParseLogLevel(std::string_view text, LogLevel* level) {
  for (LogLevel candidate : {LogLevel::kError, LogLevel::kWarning, LogLevel::kInfo, LogLevel::kDebug}) {
    if (text == LevelName(candidate)) {
      *level = candidate;
      return true;
    }
  }
  return false;
}

LogLevel GetLogLevel() {
  int level = g_level.load(std::memory_order_relaxed);
  if (level == kUnset) {
    LogLevel parsed = LogLevel::kInfo;
    const char* text = std::getenv("TOLV_LOG_LEVEL");
    // Written straight to standard error: the level is not settled yet, so
    // this line cannot go through the log itself.
    if (text && !ParseLogLevel(text, &parsed))
      std::fprintf(stderr, "log: TOLV_LOG_LEVEL \"%s\" is not error, warning, info or debug; using info\n", text);
    level = static_cast<int>(parsed);
    int expected = kUnset;
    if (!g_level.compare_exchange_strong(expected, level)) level = expected;
  }
  return static_cast<LogLevel>(level);
}

void SetLogLevel(LogLevel level) { g_level.store(static_cast<int>(level)); }

bool SetLogFile(const std::string& path) {
  LogFile& log = File();
  std::lock_guard guard(log.lock);
  log.file.Close();
  if (path.empty()) return true;
  // Made or appended as every file the program writes: never through a link.
  return log.file.OpenHost(path.c_str(), HostFile::Mode::Append);
}

void WriteLogLine(LogLevel level, std::string_view channel, std::string_view text) {
  // Text of the game's own (file names above all) is in the service code
  // page: the log holds it as UTF-8, as it holds everything else, so that a
  // terminal or an editor shows it. Text that is UTF-8 already stays.
  constexpr int kUtf8 = 65001;
  std::string readable = ToUtf8(text, kUtf8);
  if (readable != text) readable = ToUtf8(text, GetServiceCodePage());
  std::string line;
  line.reserve(channel.size() + readable.size() + 3);
  line.append(channel).append(": ").append(readable).push_back('\n');
  LogFile& log = File();
  std::lock_guard guard(log.lock);
  // The log's own final write to standard error (every line of the program
  // ends here). One write per line: lines of several threads never interleave.
  std::fwrite(line.data(), 1, line.size(), stderr);
  if (!log.file.IsOpen()) return;
  char stamp[32] = "";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  const std::string stamped = std::string(stamp) + " [" + LevelName(level) + "] " + line;
  log.file.Write(stamped.data(), stamped.size());
}

void WriteLog(LogLevel level, const char* channel, const char* format, ...) {
  char text[2048];
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (length < 0) return;
  // A line end the format carried is the log's own business.
  std::string_view view(text, std::min(static_cast<size_t>(length), sizeof text - 1));
  while (!view.empty() && view.back() == '\n') view.remove_suffix(1);
  WriteLogLine(level, channel ? channel : "", view);
}

}  // namespace plat
