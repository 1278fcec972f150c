#include "3dlib/world_objects.h"

#include "3dlib/world.h"

CGameObjectIDGenerator& CGameObjectIDGenerator::Process() {
  static CGameObjectIDGenerator generator;
  return generator;
}

CGameObject::CGameObject() : m_id(CGameObjectIDGenerator::Process().GetNextId()) {}

CGameObject::~CGameObject() {
  if (m_actorListOwner) m_actorListOwner->UnlinkActor(this);
}

void CGameObject::ServerIdChanged() {
  if (m_actorListOwner) m_actorListOwner->RefileActor(this);
}
