#pragma once
// CFileMgr: finds a file in the open resource archives (newest first) or in
// the data folder on disk and returns it whole in one buffer. The archive list
// is filled at start-up and read-only afterwards, so any thread may load files
// once start-up is over; each archive serialises its own reads.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CHPak;
class CMemMapFile;

class CFileMgr {
 public:
  // Refuses a second instance. DestroyInstance deletes every archive; buffers
  // already handed out stay valid (FreeBuffer needs no instance).
  static bool CreateInstance();
  static void DestroyInstance();
  static CFileMgr* GetInstance();

  // Opens the archive at a game path and puts it in front of the list; the
  // archive stays in the list (empty) even when it does not open.
  bool AddPak(std::string_view fileName);
  // Search order: diskOnly: the data folder alone; with the read-folder option:
  // the folder, then the archives; otherwise the archives, then the folder.
  // The buffer holds *outSize bytes followed by at least 8 zero bytes; give it
  // back with FreeBuffer. Null when the file is found nowhere.
  uint8_t* LoadFile(std::string_view name, uint32_t* outSize, bool diskOnly);
  uint8_t* LoadFromPaks(std::string_view name, uint32_t* outSize);
  // An empty file, a folder, or a file of 4 GiB or more yields null.
  uint8_t* LoadFromFolder(std::string_view name, uint32_t* outSize);
  // Unless diskOnly, true when an archive holds the name; otherwise (or when
  // none does) true when a file or folder matches the path, wildcards allowed.
  bool IsExist(std::string_view name, bool diskOnly);
  static void FreeBuffer(void* buffer);
  void Clear();

  // The "readfolder" option of the client information: the data folder wins
  // over the archives. Set once at start-up.
  void SetReadFolder(bool readFolder);
  bool GetReadFolder() const { return m_readFolder; }

  // Counts the changes of where files are looked for: an instance made or
  // destroyed, an archive added, the archives cleared, the read-folder
  // option set. A name found nowhere may be found after a change.
  static uint64_t GetSearchChanges();
  // Counts a change of the folders' files made by the program itself (a
  // writer that puts a picture in place), so remembered misses are looked for
  // again.
  static void NoteFilesChanged();

 private:
  CFileMgr();
  ~CFileMgr();

  struct Pak;
  std::vector<std::unique_ptr<Pak>> m_paks;  // newest first
  bool m_readFolder = false;
};
