#pragma once
// CReplayFileList knows the replay files of the "Replay" folder, which one the
// player chose for playback and which name a new recording gets, and opens
// files for the recorder and player. It also keeps the login mode's server
// list while the replay selection is open. Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CReplayMgr;

struct SReplayFileEntry {
  int32_t number = 0;    // the four digits of a default name, else 0
  std::string fileName;  // as listed, without the folder
};

class CReplayFileList {
 public:
  static constexpr size_t kNameBufferSize = 260;  // with the terminator
  static constexpr int kMaxDefaultNumber = 9999;
  static constexpr int kMaxSavedServers = 100;

  CReplayFileList() = default;
  CReplayFileList(const CReplayFileList&) = delete;
  CReplayFileList& operator=(const CReplayFileList&) = delete;

  static bool CreateInstance();
  static void DestroyInstance();
  static CReplayFileList* GetInstance();

  bool SetReplayMgr(CReplayMgr* recorder);
  bool Scan();
  int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
  const SReplayFileEntry& GetEntry(int index) const { return m_entries[static_cast<size_t>(index)]; }
  // Null when index is not an entry.
  const char* GetEntryName(int index) const;
  bool Select(int index);
  int GetSelected() const { return m_chosen; }
  // Null when the typed-name flag is clear.
  const char* SetTypedName(std::string_view text);
  bool NameExists() const;
  // 1 the name buffer holds the recording's path; -2 the typed name is refused
  // (it exists while overwriting is refused, or it cannot be a file name);
  // 0 no default number is free.
  int MakeRecordName();
  // mode 32: the chosen entry for playback; any other: a new recording.
  // 1 opened, 0 failed, -2 refused name.
  int OpenFile(int mode);
  void Clear();

  void SetTypedNameFlag(bool on) { m_typedName = on; }
  void SetRefuseExisting(bool on) { m_refuseExisting = on; }
  bool GetTypedNameFlag() const { return m_typedName; }
  bool GetRefuseExisting() const { return m_refuseExisting; }
  const std::string& GetNameBuffer() const { return m_nameBuffer; }

  // The login mode's server list, kept as the bytes of its entries. A count
  // outside 0..100 saves nothing.
  void SaveServerList(int count, const void* entries, size_t entrySize);
  // Copies the saved entries back (at most capacity) and returns their count;
  // 0 when entrySize differs from the size saved.
  int RestoreServerList(void* entries, size_t entrySize, int capacity) const;

  // A typed name that can only make a plain file name inside the folder.
  static bool IsValidTypedName(std::string_view name);

 private:
  int m_chosen = -1;
  std::vector<SReplayFileEntry> m_entries;
  CReplayMgr* m_recorder = nullptr;
  std::string m_nameBuffer;
  bool m_typedName = true;
  bool m_refuseExisting = true;
  int m_savedServerCount = 0;
  size_t m_savedServerEntrySize = 0;
  std::vector<uint8_t> m_savedServers;
};
