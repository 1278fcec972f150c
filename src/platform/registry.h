#pragma once
// A file-backed stand-in for the Windows registry, stored as JSON under
// $XDG_CONFIG_HOME/tolvaren/ (or ~/.config/tolvaren/). Two roots: the
// local-machine and the current-user hive. Values are typed: 32-bit integers,
// text (stored as UTF-8, handed to the game in the service code page) and
// binary (stored as hex). Opening a key that does not exist fails. Every change
// is saved atomically (temporary file, then rename), at once or at the end of
// a RegBatch. Thread-safe.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class RegRoot { LocalMachine, CurrentUser };

class RegKey {
 public:
  // Opens an existing key ("Software\\Meridox Soft\\Tolvaren"); nullopt if missing.
  // Key and value names compare without regard to ASCII letter case.
  static std::optional<RegKey> Open(RegRoot root, std::string_view path);
  // Opens the key, creating it and its parents when missing; nullopt on failure.
  static std::optional<RegKey> Create(RegRoot root, std::string_view path);
  // Deletes a key without subkeys (as on Windows); false when it has some.
  static bool DeleteKey(RegRoot root, std::string_view path);
  // Getters fail for a missing value or one of another type. Setters save at
  // once and fail (leaving the store unchanged) when the key was deleted or
  // the save failed; setting a value to what it holds saves nothing.
  bool GetDword(std::string_view name, uint32_t& out) const;
  bool GetString(std::string_view name, std::string& out) const;
  bool GetBinary(std::string_view name, std::vector<uint8_t>& out) const;
  bool SetDword(std::string_view name, uint32_t value);
  bool SetString(std::string_view name, std::string_view value);
  bool SetBinary(std::string_view name, const void* data, size_t size);
  bool DeleteValue(std::string_view name);

  RegRoot Root() const { return m_root; }
  const std::string& Path() const { return m_path; }

 private:
  RegKey(RegRoot root, std::string path) : m_root(root), m_path(std::move(path)) {}
  RegRoot m_root;
  std::string m_path;
};

// Holds back the saves of the changes made while it lives and saves each
// changed hive once when the last open batch ends (a layout save sets
// hundreds of values, and every save waits for the disk). Setters succeed at
// once while a batch is open; when the final save fails the hive goes back to
// what it held before the batch's first change, so memory and file agree.
// Process-wide: changes from any thread wait for the batch's save.
class RegBatch {
 public:
  RegBatch();
  ~RegBatch();  // Commit, unless it ran
  RegBatch(const RegBatch&) = delete;
  RegBatch& operator=(const RegBatch&) = delete;
  // Ends this batch: when it is the last one open, saves now. False when a
  // save failed (its changes undone).
  bool Commit();

 private:
  bool m_open = true;
};

// Folder holding the store (created on first save). Tests point
// XDG_CONFIG_HOME at a temporary folder and call ReloadRegistry().
std::string RegistryFolder();
// Drops the in-memory copy so the next access reads the files again.
void ReloadRegistry();
// Test hook: saves stop after writing and flushing the temporary file, as if
// the program died before the rename; the change then reports failure.
void SetRegistryStopBeforeRenameForTests(bool stop);

}  // namespace plat
