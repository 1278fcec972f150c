#pragma once
// A session test folder: a temporary working folder with a "data" folder
// read through a fresh file manager, an empty registry store and an empty
// message-box log.

#include <memory>
#include <string>

#include "support/temp_dir.h"

class SessionFolder {
 public:
  SessionFolder();
  ~SessionFolder();
  // Writes a file below the working folder (relative host path, '/').
  void Write(const std::string& relative, const std::string& bytes) const;
  void WriteData(const std::string& relative, const std::string& bytes) const { Write("data/" + relative, bytes); }
  const std::string& Path() const { return m_dir.Path(); }

 private:
  testsupport::TempDir m_dir;
  std::unique_ptr<testsupport::ScopedWorkingFolder> m_cwd;
  std::string m_oldConfigHome;
};

// Makes g_session with a Lua state that has run the given source (a test
// failure when it does not run).
void MakeSessionWithLua(const char* source);
