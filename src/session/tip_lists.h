#pragma once
// The hint lists: the guild tips of the guild window and the tip of the day.
// Each reads its file the first time it is asked and keeps the tips for the
// run; a failed load is not retried. Tip files are text in the service code
// page: a line feed ends a line, '#' ends a line and closes a tip, lines
// after the last '#' are dropped. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

using CTip = std::vector<std::string>;  // the lines of one tip

// Set by the login mode when the second language of service type 19 was
// chosen; selects its tip-of-the-day file.
extern int g_altLanguageSelected;

// Splits a tip file image into tips.
std::vector<CTip> ParseTipFile(const std::string& text);

class CGuildTipList {
 public:
  virtual ~CGuildTipList() = default;
  // A copy of every tip; loads on the first call.
  std::vector<CTip> GetAll();
  // Sets the loaded flag, then reads; false when the file is missing.
  bool Load();

  uint8_t m_loaded = 0;
  std::vector<CTip> m_tips;
};

class CTipOfTheDay {
 public:
  virtual ~CTipOfTheDay() = default;
  // The n-th tip, the first for n out of range, an empty tip when there is
  // none; loads on the first call.
  CTip GetTip(int n);
  // The number of tips; loads on the first call.
  int GetCount();
  bool Load();

  uint8_t m_loaded = 0;
  std::vector<CTip> m_tips;
};

extern CGuildTipList g_guildTipList;
extern CTipOfTheDay g_tipOfTheDay;
