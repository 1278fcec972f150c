#pragma once
// The entry-queue records the scripts add ("AddEntryQueue") for the entry-queue window.
// One instance per process, made by the start-up chain of managers and
// deleted by its teardown. Main thread only.
#include <vector>

#include "app/lua_bridge_host.h"
class CEntryQueueMgr {
 public:
  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CEntryQueueMgr* GetInstance();
  void Add(const EntryQueueRecord& record) { m_records.push_back(record); }
  const std::vector<EntryQueueRecord>& GetRecords() const { return m_records; }
  ~CEntryQueueMgr();
  CEntryQueueMgr(const CEntryQueueMgr&) = delete;
  CEntryQueueMgr& operator=(const CEntryQueueMgr&) = delete;

 private:
  CEntryQueueMgr();
  std::vector<EntryQueueRecord> m_records;
};
