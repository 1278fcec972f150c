#pragma once
// The entry-queue table: one EntryQueueInfo row per queue id, loaded from
// "Data\Table\EntryQueue.bex" or from the first sheet of
// "Data\Table\EntryQueue.xls" (as g_bUseBex says), and written back into the
// spreadsheet. One process-wide instance; main thread only.

#include <cstdint>
#include <map>
#include <memory>

#include "tables/entry_queue_info.h"

// True: the table loads from the .bex file; false: from the .xls file.
extern bool g_bUseBex;

class CTableMng {
 public:
  static constexpr const char* kBexPath = "Data\\Table\\EntryQueue.bex";
  static constexpr const char* kXlsPath = "Data\\Table\\EntryQueue.xls";
  // Bytes of one row in the .bex file.
  static constexpr uint32_t kBexRecordSize = 1845;

  // Replaces any existing instance (and its rows) with a new one and loads
  // the table; true whatever the load gives.
  static bool CreateInstance();
  static void DestroyInstance();
  static CTableMng* GetInstance();
  static bool Reload();
  static EntryQueueInfo* FindEntry(uint32_t id);
  // Takes ownership when it answers true.
  static bool AddEntry(uint32_t id, std::unique_ptr<EntryQueueInfo>& row);
  static bool SaveTable();

  virtual ~CTableMng();
  CTableMng(const CTableMng&) = delete;
  CTableMng& operator=(const CTableMng&) = delete;

  bool Init() { return true; }
  EntryQueueInfo* Find(uint32_t id);
  // False when the id is present; the caller then keeps the row.
  bool Add(uint32_t id, std::unique_ptr<EntryQueueInfo>& row);
  void Clear();
  bool LoadFromBex();
  bool LoadFromXls();
  bool SaveToXls();
  size_t Size() const { return m_entries.size(); }

 private:
  CTableMng() = default;
  std::map<uint32_t, std::unique_ptr<EntryQueueInfo>> m_entries;
};
