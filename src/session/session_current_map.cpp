// The current map's id and name and what follows from them: its property
// flags, its display name and its world-file name.

#include "session/session_current_map.h"

#include "session/map_property_mgr.h"
#include "session/session_groups.h"
#include "session/session_map_tables.h"

namespace {

int CurrentMapProperty(int mapId, int propertyId) {
  const CMapPropertyMgr* mgr = CMapPropertyMgr::GetInstance();
  return mgr ? mgr->GetProperty(mapId, propertyId) : 0;
}

}  // namespace

int CSessionCurrentMap::GetMapProperty7() const { return CurrentMapProperty(m_mapId, 7); }
int CSessionCurrentMap::GetMapProperty8() const { return CurrentMapProperty(m_mapId, 8); }
int CSessionCurrentMap::GetMapProperty9() const { return CurrentMapProperty(m_mapId, 9); }
int CSessionCurrentMap::GetMapProperty15() const { return CurrentMapProperty(m_mapId, 15); }
int CSessionCurrentMap::GetMapProperty16() const { return CurrentMapProperty(m_mapId, 16); }
int CSessionCurrentMap::GetMapProperty17() const { return CurrentMapProperty(m_mapId, 17); }
int CSessionCurrentMap::GetMapProperty18() const { return CurrentMapProperty(m_mapId, 18); }
int CSessionCurrentMap::IsMapPropertyA() const { return CurrentMapProperty(m_mapId, 19); }

const char* CSessionCurrentMap::MakeRswName(const char* mapName) {
  m_rswName = mapName ? mapName : "";
  if (m_rswName.size() > 4) m_rswName.replace(m_rswName.size() - 3, 3, "rsw");
  return m_rswName.c_str();
}

const char* CSessionCurrentMap::GetCurrentMapDisplayName() const {
  const std::string rsw = std::string(m_mapName) + ".rsw";
  return SameSession<CSessionMapTables>(*this).GetMapDisplayName(rsw.c_str());
}
