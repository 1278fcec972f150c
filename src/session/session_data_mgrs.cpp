// The session's side of the data managers that live beside it.
#include "session/map_property_mgr.h"
#include "session/session.h"

namespace {

int CurrentMapProperty(int mapId, int propertyId) {
  const CMapPropertyMgr* mgr = CMapPropertyMgr::GetInstance();
  return mgr ? mgr->GetProperty(mapId, propertyId) : 0;
}

}  // namespace

int CSession::GetMapProperty7() const { return CurrentMapProperty(m_mapId, 7); }
int CSession::GetMapProperty8() const { return CurrentMapProperty(m_mapId, 8); }
int CSession::GetMapProperty9() const { return CurrentMapProperty(m_mapId, 9); }
int CSession::GetMapProperty15() const { return CurrentMapProperty(m_mapId, 15); }
int CSession::GetMapProperty16() const { return CurrentMapProperty(m_mapId, 16); }
int CSession::GetMapProperty17() const { return CurrentMapProperty(m_mapId, 17); }
int CSession::GetMapProperty18() const { return CurrentMapProperty(m_mapId, 18); }
int CSession::IsMapPropertyA() const { return CurrentMapProperty(m_mapId, 19); }
