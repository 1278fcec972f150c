#include "session/map_property_mgr.h"

namespace {
CMapPropertyMgr* s_instance = nullptr;
}  // namespace

CMapPropertyMgr::CMapPropertyMgr() = default;
CMapPropertyMgr::~CMapPropertyMgr() = default;

bool CMapPropertyMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new CMapPropertyMgr();
  return true;
}

void CMapPropertyMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CMapPropertyMgr* CMapPropertyMgr::GetInstance() { return s_instance; }

int CMapPropertyMgr::GetProperty(int mapId, int propertyId) const {
  auto it = m_values.find({mapId, propertyId});
  return it == m_values.end() ? 0 : it->second;
}
