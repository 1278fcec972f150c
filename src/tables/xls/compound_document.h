#pragma once
// A compound document (structured storage, 512-byte sectors): a header, an
// allocation table, a small-sector table inside a container stream, and a
// directory of storages and streams, used like a small file system by path.
//
// Files from outside are untrusted. Opening checks the header's sizes and
// counts against the file, every chain is checked for numbers past the table,
// free or table sectors and cycles, and the directory for links that point
// past the entries or reach an entry twice; such files fail to open, and a
// stream whose chain breaks later answers ResultCorrupt. Every document this
// class writes stays compact: sectors that are no longer used are cut out of
// the file and the numbers above them are lowered.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/xls/sector_file.h"

constexpr uint32_t FreeSector = 0xFFFFFFFF;
constexpr uint32_t EndOfChain = 0xFFFFFFFE;
constexpr uint32_t TableSector = 0xFFFFFFFD;
// Streams below this many bytes live in small sectors.
constexpr uint32_t kSmallStreamLimit = 4096;

struct StorageHeader {
  StorageHeader();
  void Read(const uint8_t* block);  // 512 bytes
  void Write(uint8_t* block) const;
  void UpdateSizes();

  uint8_t signature[8];
  uint8_t classId[16];
  uint16_t minorVersion;
  uint16_t majorVersion;
  uint16_t byteOrder;
  int16_t sectorShift;
  uint32_t smallSectorShift;
  uint32_t reserved1;
  uint32_t reserved2;
  uint32_t tableSectorCount;
  uint32_t firstDirectorySector;
  uint32_t transactionSignature;
  uint32_t smallStreamCutoff;
  uint32_t firstSmallTableSector;
  uint32_t smallTableSectorCount;
  uint32_t firstExtensionSector;
  uint32_t extensionSectorCount;
  uint32_t tableSectorSlots[109];
  // Derived, not stored.
  uint32_t sectorSize;
  uint32_t smallSectorSize;
};

struct DirectoryEntry {
  enum Type : uint8_t { TypeEmpty = 0, TypeStorage = 1, TypeStream = 2, TypeRoot = 5 };
  enum Colour : uint8_t { Red = 0, Black = 1 };
  static constexpr uint32_t NoEntry = 0xFFFFFFFF;

  void Read(const uint8_t* slot);   // 128 bytes
  void Write(uint8_t* slot) const;  // bytes 0 to 123
  // Characters up to the first zero (at most 32).
  std::u16string Name() const;

  char16_t name[32] = {};
  uint16_t nameSize = 0;
  uint8_t type = TypeStorage;
  uint8_t colour = Black;
  uint32_t leftSibling = NoEntry;
  uint32_t rightSibling = NoEntry;
  uint32_t child = NoEntry;
  uint32_t classId[4] = {};
  uint32_t stateBits = 0;
  uint32_t creationTime[2] = {};
  uint32_t modificationTime[2] = {};
  uint32_t startSector = EndOfChain;
  uint32_t size = 0;
};

struct DirectoryNode {
  DirectoryNode* parent = nullptr;
  DirectoryEntry* entry = nullptr;
  uint32_t index = 0;
  std::vector<std::unique_ptr<DirectoryNode>> children;
};

bool EntryNameNotAfter(const std::u16string& a, const std::u16string& b);

class CompoundDocument {
 public:
  enum Result {
    ResultOk = 1,
    ResultPathNotFound = -2,
    ResultNotEmpty = -3,
    ResultEntryNotFound = -4,
    ResultNameTooLong = -5,
    ResultNameExists = -6,
    // A stream whose sector chain is broken (a file from outside).
    ResultCorrupt = -7,
    // An empty last name (a path that is empty or ends in a backslash).
    ResultBadName = -8,
    // WriteFile could not write every block of the file.
    ResultWriteFailed = -9,
  };

  CompoundDocument();
  ~CompoundDocument();
  CompoundDocument(const CompoundDocument&) = delete;
  CompoundDocument& operator=(const CompoundDocument&) = delete;

  // Narrow names are game paths in the service code page.
  bool Create(std::string_view fileName);
  bool Create(std::u16string_view fileName);
  bool Open(std::string_view fileName, int mode = SectorFile::kRead | SectorFile::kWrite);
  bool Open(std::u16string_view fileName, int mode = SectorFile::kRead | SectorFile::kWrite);
  bool Close();
  bool IsOpen() const { return file.IsOpen(); }

  int ChangeDirectory(std::u16string_view path);
  int ChangeDirectory(std::string_view path);
  int CurrentPath(std::u16string& path);
  int CurrentPath(std::string& path);
  int ListDirectory(std::vector<std::u16string>& names);
  int ListDirectory(std::vector<std::u16string>& names, std::u16string_view path);
  int MakeDirectory(std::u16string_view path);
  int MakeDirectory(std::string_view path);
  int MakeFile(std::u16string_view path);
  int MakeFile(std::string_view path);
  int RemoveDirectory(std::u16string_view path);
  int RemoveDirectory(std::string_view path);
  int RemoveFile(std::u16string_view path);
  int RemoveFile(std::string_view path);
  int DeleteTree(std::u16string_view path);
  int DeleteTree(std::string_view path);
  int FileSize(std::u16string_view path, uint32_t& size);
  int FileSize(std::string_view path, uint32_t& size);
  int ReadFile(std::u16string_view path, std::vector<uint8_t>& data);
  int ReadFile(std::string_view path, std::vector<uint8_t>& data);
  int WriteFile(std::u16string_view path, const uint8_t* data, uint32_t size);
  int WriteFile(std::string_view path, const uint8_t* data, uint32_t size);
  int WriteFile(std::u16string_view path, const std::vector<uint8_t>& data, uint32_t size);
  int WriteFile(std::string_view path, const std::vector<uint8_t>& data, uint32_t size);
  DirectoryNode* FindNodeByIndex(uint32_t index);

  // Header, tables and chains. Public so that tests can look at the layout.
  bool LoadHeader();
  void LoadTables();
  bool SaveHeader();
  void SaveTables();
  // False (and an empty list) when the chain leaves the table, meets a free
  // or table sector, or comes back to a sector it already passed.
  bool GetChain(uint32_t start, std::vector<uint32_t>& chain, bool big);
  // The chain's sectors, whole, into data; false on a broken chain or a small
  // sector outside the container.
  bool ReadChain(uint32_t start, std::vector<uint8_t>& data, bool big);
  uint32_t WriteChain(const uint8_t* data, uint32_t size, uint32_t start, bool big);
  uint32_t AllocateSector(bool big);
  void GrowTable(bool big);
  void RemoveSectors(std::vector<uint32_t> sectors, bool big);
  void RenumberAfterRemoval(const std::vector<uint32_t>& removed);
  void RenumberAfterInsertion(const std::vector<uint32_t>& inserted);
  uint32_t SetTableEntry(uint32_t index, uint32_t value, bool big);

  SectorFile file;
  StorageHeader header;
  std::vector<uint8_t> sectorBuffer;
  std::vector<uint32_t> allocationTable;
  std::vector<uint32_t> smallAllocationTable;
  std::vector<std::unique_ptr<DirectoryEntry>> entries;
  std::unique_ptr<DirectoryNode> root;
  DirectoryNode* currentDirectory = nullptr;
  std::vector<DirectoryNode*> savedDirectories;

 private:
  bool HeaderFitsFile() const;
  bool LoadDirectory();
  void SaveDirectory();
  void Commit();
  bool BuildTree(DirectoryNode* parent, uint32_t index);
  void RelinkChildren(DirectoryNode* node);
  void RenumberEntriesAfterInsertion(DirectoryNode* node, uint32_t index);
  void RenumberEntriesAfterRemoval(DirectoryNode* node, uint32_t index);
  DirectoryNode* FindChild(DirectoryNode* node, std::u16string_view name);
  DirectoryNode* FindEntry(std::u16string_view path);
  int CreateEntry(std::u16string_view path, std::unique_ptr<DirectoryEntry> entry);
  void RemoveEntry(DirectoryNode* node);
  uint64_t ChainBytes(uint32_t start, bool big);
  bool ReadContainer(std::vector<uint8_t>& container);
  void AdjustLiveSectors(const std::vector<uint32_t>& sorted, bool inserted, bool big);

  // Sector numbers held in locals of a running chain operation, big or small;
  // the renumbering passes keep them in step with the file.
  struct LiveSectorRef {
    uint32_t* value;
    bool big;
  };
  std::vector<LiveSectorRef> m_liveSectors;
  friend struct LiveSector;
};
