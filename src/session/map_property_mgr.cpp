#include "session/map_property_mgr.h"

#include <new>

namespace {
CMapPropertyMgr* s_instance = nullptr;
}  // namespace

CMapPropertyMgr::CMapPropertyMgr() { m_bOk = true; }
CMapPropertyMgr::~CMapPropertyMgr() = default;

bool CMapPropertyMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new (std::nothrow) CMapPropertyMgr();
  if (!s_instance) return false;
  if (!s_instance->m_bOk) {
    DestroyInstance();
    return false;
  }
  return true;
}

void CMapPropertyMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CMapPropertyMgr* CMapPropertyMgr::GetInstance() { return s_instance; }

void CMapPropertyMgr::SetProperty(int mapId, int propertyId, int value) { m_maps[mapId].m_values[propertyId] = value; }

int CMapPropertyMgr::GetProperty(int mapId, int propertyId) const {
  auto map = m_maps.find(mapId);
  if (map == m_maps.end()) return 0;
  auto value = map->second.m_values.find(propertyId);
  return value == map->second.m_values.end() ? 0 : value->second;
}

void CMapPropertyMgr::Clear() { m_maps.clear(); }
