#include "tables/sprite_data_info_mgr.h"

#include <new>

namespace {

// The single instance; null before CreateInstance and after DestroyInstance.
CSpriteDataInfoMgr* g_spriteDataInfoMgr = nullptr;

// The element at index, or the type's zero for a missing key or an index
// outside the vector (negative included).
template <typename Table>
typename Table::mapped_type::value_type Lookup(const Table& table, std::string_view key, int index) {
  auto it = table.find(key);
  if (it == table.end() || index < 0 || static_cast<size_t>(index) >= it->second.size()) return {};
  return it->second[static_cast<size_t>(index)];
}

template <typename Table, typename Row>
void Insert(Table& table, std::span<const Row> rows) {
  for (const Row& row : rows) {
    table.emplace(std::string(row.key), typename Table::mapped_type(row.values.begin(), row.values.end()));
  }
}

}  // namespace

bool CSpriteDataInfoMgr::CreateInstance() {
  if (g_spriteDataInfoMgr) return false;
  CSpriteDataInfoMgr* mgr = new (std::nothrow) CSpriteDataInfoMgr();
  if (!mgr) return false;
  if (!mgr->m_bReady) {
    delete mgr;
    return false;
  }
  g_spriteDataInfoMgr = mgr;
  return true;
}

void CSpriteDataInfoMgr::DestroyInstance() {
  delete g_spriteDataInfoMgr;
  g_spriteDataInfoMgr = nullptr;
}

CSpriteDataInfoMgr* CSpriteDataInfoMgr::GetInstance() { return g_spriteDataInfoMgr; }

CSpriteDataInfoMgr::CSpriteDataInfoMgr() { m_bReady = true; }

// Members go in reverse order: the real table first, then the integer table.
CSpriteDataInfoMgr::~CSpriteDataInfoMgr() = default;

bool CSpriteDataInfoMgr::Init() {
  try {
    InitIntTable();
    InitFloatTable();
  } catch (const std::bad_alloc&) {
    // Half a table would make some sprites use it and others not; with none,
    // every sprite keeps its action file's own values.
    m_intTable.clear();
    m_floatTable.clear();
    return false;
  }
  return true;
}

void CSpriteDataInfoMgr::InitIntTable() { InsertRows(m_intTable, tables::SpriteIntRows()); }

void CSpriteDataInfoMgr::InitFloatTable() { InsertRows(m_floatTable, tables::SpriteFloatRows()); }

void CSpriteDataInfoMgr::InsertRows(IntTable& table, std::span<const tables::SpriteIntRow> rows) {
  Insert(table, rows);
}

void CSpriteDataInfoMgr::InsertRows(FloatTable& table, std::span<const tables::SpriteFloatRow> rows) {
  Insert(table, rows);
}

int CSpriteDataInfoMgr::GetInt(std::string_view key, int index) const { return Lookup(m_intTable, key, index); }

float CSpriteDataInfoMgr::GetFloat(std::string_view key, int index) const { return Lookup(m_floatTable, key, index); }

bool CSpriteDataInfoMgr::IsIntDataDifferent(std::string_view key, int index, int value) const {
  auto it = m_intTable.find(key);
  if (it == m_intTable.end() || index < 0 || static_cast<size_t>(index) >= it->second.size()) return false;
  return it->second[static_cast<size_t>(index)] != value;
}
