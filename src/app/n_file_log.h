#pragma once
// NFileLog: a dated log in a folder under the working folder. Files are named
// "<folder>\<base>(YYYYMMDD).txt" for part 0 and "<base>(YYYYMMDD)-NNNN.txt"
// for parts 1 to 9999; a part that passes 3 MiB is followed by the next one,
// and a new day starts again at part 0. Files older than 180 days are deleted
// when the log is made. Any thread may write.

#include <cstdint>
#include <mutex>
#include <string>

class NFileLog {
 public:
  static constexpr int64_t kPartLimit = 3145728;  // 3 MiB
  static constexpr int kMaxParts = 10000;
  static constexpr int kKeepDays = 180;
  static constexpr int kMaxPurgeDays = 365;

  NFileLog(const std::string& folder, const std::string& baseName, bool enabled);
  virtual ~NFileLog();
  NFileLog(const NFileLog&) = delete;
  NFileLog& operator=(const NFileLog&) = delete;

  bool IsReady() const { return m_bReady; }
  bool IsEnabled() const { return m_bEnabled; }
  void SetEnabled(bool enabled) { m_bEnabled = enabled; }

  // Appends "<file>(<line>)" padded to 30, the local date and time with
  // milliseconds, and the formatted text (cut to 2047 characters).
  void Write(const char* sourceFile, int line, const char* format, ...) __attribute__((format(printf, 4, 5)));
  void WriteIfEnabled(const char* sourceFile, int line, const char* format, ...) __attribute__((format(printf, 4, 5)));
  // Appends text as it is.
  void WriteText(const std::string& text);
  // Deletes the files of this log dated more than days ago (days at most 365).
  void PurgeOld(int days);

  // The game path of a part of a day (tests and tools).
  std::string PartPath(int year, int month, int day, int part) const;
  int GetPart() const { return m_part; }

 private:
  void WriteLine(const char* sourceFile, int line, const char* text);
  void FindPart();
  void AppendLocked(const std::string& text);

  bool m_bReady = false;
  bool m_bEnabled;
  std::recursive_mutex m_lock;
  std::string m_folder;    // at most 1023 characters
  std::string m_baseName;  // at most 1023 characters
  int m_year = 0;
  int m_month = 0;
  int m_day = 0;
  int m_part = 0;
  int64_t m_partBytes = 0;
};
