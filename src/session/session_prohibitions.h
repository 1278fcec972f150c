#pragma once
// CSessionProhibitions: the chat prohibitions this client gave, in a list
// and in "ProhibitionLog.gd" in the program's folder. The file only grows:
// a lifted prohibition leaves the list, not the file. Part of the session
// (CSession derives from it); reached through SessionProhibitions().

#include <cstdint>
#include <string>
#include <vector>

#include "session/prohibition_record.h"

class CSessionProhibitions {
 public:
  static std::string ProhibitionLogPath();
  // Appends the file's records to the list; a missing or short file adds
  // what it holds whole and nothing more.
  void LoadProhibitionLog();
  // Records a prohibition of the actor in view (nothing when it is not) in
  // the list and at the end of the file.
  void UpdateProhibitionLog(int targetId, int minutes);
  void DeleteProhibitionEntry(int targetId, unsigned minutes);
  int ScanProhibitionEntries(int targetId);  // -1 when the target is not in view

  // The list, in the order given, and the actor of the last count query.
  std::vector<CProhibitionRecord>& ProhibitionLog() { return m_prohibitionLog; }
  int32_t ProhibitionTarget() const { return m_prohibitionTarget; }

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionProhibitions() = default;
  ~CSessionProhibitions() = default;

 private:
  std::vector<CProhibitionRecord> m_prohibitionLog;
  int32_t m_prohibitionTarget = 0;
};

// The live session's prohibition log; asserts that the session is live.
CSessionProhibitions& SessionProhibitions();
