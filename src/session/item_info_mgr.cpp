#include "session/item_info_mgr.h"

#include <new>

#include "session/item_table.h"
#include "session/lua_table_mgr.h"

namespace {
CItemInfoMgr* s_instance = nullptr;
}  // namespace

CItemInfoMgr::CItemInfoMgr() { m_bOk = true; }
CItemInfoMgr::~CItemInfoMgr() = default;

bool CItemInfoMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new (std::nothrow) CItemInfoMgr();
  if (!s_instance) return false;
  if (!s_instance->m_bOk) {
    DestroyInstance();
    return false;
  }
  SetItemInfoExportHook([] {
    if (s_instance) s_instance->ExportToItemTable(g_itemTable);
  });
  return true;
}

void CItemInfoMgr::DestroyInstance() {
  if (s_instance) SetItemInfoExportHook(nullptr);
  delete s_instance;
  s_instance = nullptr;
}

CItemInfoMgr* CItemInfoMgr::GetInstance() { return s_instance; }

bool CItemInfoMgr::Load() {
  return RunLuaTableScript({"System/iteminfo_true.lub"},
                           {{"AddItem", &CItemInfoMgr::Lua_AddItem},
                            {"AddItemUnidentifiedDesc", &CItemInfoMgr::Lua_AddItemUnidentifiedDesc},
                            {"AddItemIdentifiedDesc", &CItemInfoMgr::Lua_AddItemIdentifiedDesc}},
                           "CItemInfoMgr", LuaTableWording::ErrorFound);
}

CItemInfoMgr::lcData& CItemInfoMgr::GetRecord(int32_t id) { return m_items[id]; }

void CItemInfoMgr::SetItemNumbers(int32_t id, int32_t slotCount, int32_t viewId, int32_t extraFlag) {
  lcData& record = GetRecord(id);
  record.m_slotCount = slotCount;
  record.m_viewId = viewId;
  record.m_bExtraFlag = extraFlag;
}

void CItemInfoMgr::SetUnidentifiedNames(int32_t id, std::string name, std::string resName) {
  lcData& record = GetRecord(id);
  record.m_unidentifiedName = std::move(name);
  record.m_unidentifiedResName = std::move(resName);
}

void CItemInfoMgr::SetIdentifiedNames(int32_t id, std::string name, std::string resName) {
  lcData& record = GetRecord(id);
  record.m_identifiedName = std::move(name);
  record.m_identifiedResName = std::move(resName);
}

void CItemInfoMgr::AddUnidentifiedDescLine(int32_t id, const std::string& line) {
  GetRecord(id).m_unidentifiedDesc.push_back(line);
}

void CItemInfoMgr::AddIdentifiedDescLine(int32_t id, const std::string& line) {
  GetRecord(id).m_identifiedDesc.push_back(line);
}

int CItemInfoMgr::GetExtraValue(int32_t id) { return GetRecord(id).m_bExtraFlag; }

void CItemInfoMgr::ExportToItemTable(std::map<int, CItemTableEntry>& table) {
  for (const auto& [id, record] : m_items) {
    // The process-wide table keeps an index beside the map.
    CItemTableEntry& entry = &table == &g_itemTable ? GetOrAddItemTableEntry(id) : table[id];
    entry.m_identifiedName = record.m_identifiedName.c_str();
    entry.m_identifiedResName = record.m_identifiedResName.c_str();
    for (const std::string& line : record.m_identifiedDesc) entry.m_identifiedDesc.push_back(line.c_str());
    entry.m_unidentifiedName = record.m_unidentifiedName.c_str();
    entry.m_unidentifiedResName = record.m_unidentifiedResName.c_str();
    for (const std::string& line : record.m_unidentifiedDesc) entry.m_unidentifiedDesc.push_back(line.c_str());
    entry.m_slotCount = record.m_slotCount;
    entry.m_viewId = record.m_viewId;
  }
}

int CItemInfoMgr::Lua_AddItem(lua_State* L) {
  const LuaTableArgs args(L, 8);
  const int id = args.IsNumber(1) ? args.ToInt(1) : 0;
  if (!args.IsBoolean(8)) return LuaTableReply(L, false, "8th argment is must number");
  if (!args.IsNumber(7)) return LuaTableReply(L, false, FormatToString("7th argment is must number [itemID:%d]", id));
  if (!args.IsNumber(6)) return LuaTableReply(L, false, FormatToString("6th argment is must number [itemID:%d]", id));
  if (!args.IsString(5)) return LuaTableReply(L, false, FormatToString("5th argment is must string [itemID:%d]", id));
  if (!args.IsString(4)) return LuaTableReply(L, false, FormatToString("4th argment is must string [itemID:%d]", id));
  if (!args.IsString(3)) return LuaTableReply(L, false, FormatToString("3th argment is must string [itemID:%d]", id));
  if (!args.IsString(2)) return LuaTableReply(L, false, FormatToString("2nd argment is must string [itemID:%d]", id));
  if (!args.IsNumber(1)) return LuaTableReply(L, false, FormatToString("1st argment is must number [itemID:%d]", id));
  if (CItemInfoMgr* mgr = GetInstance()) {
    mgr->SetItemNumbers(id, args.ToInt(6), args.ToInt(7), args.ToBoolean(8) ? 1 : 0);
    mgr->SetUnidentifiedNames(id, args.ToString(2), args.ToString(3));
    mgr->SetIdentifiedNames(id, args.ToString(4), args.ToString(5));
  }
  return LuaTableGood(L);
}

namespace {

int AddDescLine(lua_State* L, void (CItemInfoMgr::*add)(int32_t, const std::string&)) {
  const LuaTableArgs args(L, 2);
  if (!args.IsString(2)) return LuaTableReply(L, false, "2nd argment is must string");
  if (!args.IsNumber(1)) return LuaTableReply(L, false, "1st argment is must number");
  if (CItemInfoMgr* mgr = CItemInfoMgr::GetInstance()) (mgr->*add)(args.ToInt(1), args.ToString(2));
  return LuaTableGood(L);
}

}  // namespace

int CItemInfoMgr::Lua_AddItemUnidentifiedDesc(lua_State* L) {
  return AddDescLine(L, &CItemInfoMgr::AddUnidentifiedDescLine);
}

int CItemInfoMgr::Lua_AddItemIdentifiedDesc(lua_State* L) {
  return AddDescLine(L, &CItemInfoMgr::AddIdentifiedDescLine);
}
