#pragma once
// The item descriptions of "System/iteminfo_true.lub": per item id the names,
// resource names and description lines before and after identification, the
// card slot count, the view number and one extra flag. The item tables copy
// it when the text item tables are missing; the storage windows read the
// flag. One instance per process, owned by the session (created and loaded
// at the start of LoadStartupData, destroyed with the session). Main thread
// only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CItemTableEntry;
struct lua_State;

class CItemInfoMgr {
 public:
  class lcData {
   public:
    virtual ~lcData() = default;
    std::string m_unidentifiedName;
    std::string m_unidentifiedResName;
    std::vector<std::string> m_unidentifiedDesc;
    std::string m_identifiedName;
    std::string m_identifiedResName;
    std::vector<std::string> m_identifiedDesc;
    int32_t m_slotCount = 0;
    int32_t m_viewId = 0;
    int32_t m_bExtraFlag = 0;
  };

  // False when an instance already exists (that one stays). While an
  // instance exists the item tables export it when they have no text table.
  static bool CreateInstance();
  static void DestroyInstance();
  static CItemInfoMgr* GetInstance();
  // Runs the script; false (after a box captioned "CItemInfoMgr") when it
  // cannot be run or its "main" refuses. Records added before stay.
  bool Load();

  // The record of the id, made empty when missing.
  lcData& GetRecord(int32_t id);
  void SetItemNumbers(int32_t id, int32_t slotCount, int32_t viewId, int32_t extraFlag);
  void SetUnidentifiedNames(int32_t id, std::string name, std::string resName);
  void SetIdentifiedNames(int32_t id, std::string name, std::string resName);
  void AddUnidentifiedDescLine(int32_t id, const std::string& line);
  void AddIdentifiedDescLine(int32_t id, const std::string& line);
  // The extra flag (0 or 1); an unknown id gets an empty record and 0.
  int GetExtraValue(int32_t id);
  // Points the item table's entries at this manager's texts (not the flag).
  // The manager must outlive the table's readers and stay unchanged.
  void ExportToItemTable(std::map<int, CItemTableEntry>& table);

  static int Lua_AddItem(lua_State* L);
  static int Lua_AddItemUnidentifiedDesc(lua_State* L);
  static int Lua_AddItemIdentifiedDesc(lua_State* L);

  virtual ~CItemInfoMgr();
  CItemInfoMgr(const CItemInfoMgr&) = delete;
  CItemInfoMgr& operator=(const CItemInfoMgr&) = delete;

  bool m_bOk = false;
  std::map<int32_t, lcData> m_items;

 private:
  CItemInfoMgr();
};
