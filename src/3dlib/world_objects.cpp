#include "3dlib/world_objects.h"

CGameObjectIDGenerator& CGameObjectIDGenerator::Process() {
  static CGameObjectIDGenerator generator;
  return generator;
}

CGameObject::CGameObject() : m_id(CGameObjectIDGenerator::Process().GetNextId()) {}

CGameObject::~CGameObject() = default;
