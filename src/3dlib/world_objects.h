#pragma once
// The root of everything that lives on a map: players, NPCs, monsters, items
// on the ground, ground skills, effect objects, the ground cursor. The object
// classes themselves (render objects, actors, items, skill units) belong to
// the world-object library above the engine and derive from CGameObject; the
// engine only uses the operations declared here. The world owns every object
// in its list and deletes it through the virtual destructor. Main thread only.

#include <cstdint>

#include "3dmath/math3d.h"

class C3dMatrix;
class CWorld;

// The process-wide source of 64-bit object ids: a counter that starts at 0 and
// is raised by one (a full 64-bit increment) for every id handed out, so the
// first object of the process gets 1 and no id ever repeats, across map
// changes too. Tests may make generators of their own.
class CGameObjectIDGenerator {
 public:
  explicit CGameObjectIDGenerator(uint64_t last = 0) : m_lastId(last) {}
  uint64_t GetNextId() { return ++m_lastId; }
  uint64_t GetLastId() const { return m_lastId; }

  // The generator every CGameObject constructor takes its id from.
  static CGameObjectIDGenerator& Process();

 private:
  uint64_t m_lastId;
};

class CGameObject {
 public:
  // Takes the next id of the process-wide generator.
  CGameObject();
  virtual ~CGameObject();
  CGameObject(const CGameObject&) = delete;
  CGameObject& operator=(const CGameObject&) = delete;

  // One logic tick; false asks the world to delete the object.
  virtual bool OnProcess() { return true; }
  // An actor message (sender may be null). Records passed by pointer belong to
  // the caller and live only during the call.
  virtual int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) { return 0; }
  virtual void Render(const C3dMatrix& view) {}
  // Asks the memory system for the fields the next OnProcess or Render reads.
  // The world calls it on each object while the one before it works, so
  // that a pass over many objects scattered on the heap overlaps their cache
  // misses instead of waiting on each in turn. A hint only: nothing by
  // default, and no effect on behaviour.
  virtual void PrefetchHot() const {}
  // The sprite direction 0..7 of a facing angle (degrees), relative to the
  // camera; the root has no camera and answers 0.
  virtual int GetDirection(float angle) { return 0; }

  // What the world asks of every object.
  // The 32-bit server id the world's typed lists are searched by (actors,
  // ground items and skill units); 0 for objects the server does not name.
  virtual uint32_t GetServerId() const { return 0; }
  // A skill unit still in use cannot be deleted yet; its removal is retried.
  virtual bool IsBusy() const { return false; }
  // The world position (the camera follows the player's).
  virtual C3dVector GetPos() const { return {}; }

  // The object id messages are addressed by (CWorld::SendMsgToObject).
  uint64_t GetObjectId() const { return m_id; }

  uint64_t m_id;

 protected:
  // A class whose server id changes while the object is in a world's actor
  // list calls this after the change, so that the world's id index follows.
  void ServerIdChanged();

 private:
  friend class CWorld;
  // The world whose actor list holds the object (set and cleared by it); an
  // object deleted while listed leaves the list first.
  CWorld* m_actorListOwner = nullptr;
};
