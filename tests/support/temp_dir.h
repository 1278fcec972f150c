#pragma once
// A temporary folder for one test, removed with everything in it at the end.
// ScopedWorkingFolder also makes it the working folder (game paths are
// relative to it) and restores the previous one afterwards.

#include <string>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return m_path; }
  // Host path of a file inside the folder.
  std::string File(const std::string& relative) const { return m_path + "/" + relative; }

 private:
  std::string m_path;
};

class ScopedWorkingFolder {
 public:
  explicit ScopedWorkingFolder(const std::string& folder);
  ~ScopedWorkingFolder();
  ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
  ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

 private:
  std::string m_previous;
};

// Reads or writes a whole host file (test set-up and checks).
std::string ReadHostFile(const std::string& path);
void WriteHostFile(const std::string& path, const std::string& bytes);

}  // namespace testsupport
