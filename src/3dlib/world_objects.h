#pragma once
// What the world asks of the objects of a map. The actor classes themselves
// belong to a higher subsystem; they derive from these and the world only
// uses the operations below. The world owns every CGameObject in its list and
// deletes it through the virtual destructor. Main thread only.

#include <cstdint>

class C3dMatrix;
struct C3dVector;

class CGameObject {
 public:
  virtual ~CGameObject() = default;
  // One logic step; false asks the world to delete the object.
  virtual bool OnProcess() { return true; }
  virtual void Render(const C3dMatrix& view) {}
  virtual int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) { return 0; }
  // The 64-bit object id messages are addressed by; 0 for none.
  virtual uint64_t GetObjectId() const { return 0; }
};

class CGameActor : public CGameObject {
 public:
  virtual uint32_t GetGid() const = 0;
  virtual C3dVector GetPos() const = 0;
};

class CPlayer : public CGameActor {};

class CItem : public CGameObject {
 public:
  virtual uint32_t GetItemId() const = 0;
};

class CSkill : public CGameObject {
 public:
  virtual uint32_t GetSkillId() const = 0;
  // A busy skill unit cannot be deleted yet; its removal is retried.
  virtual bool IsBusy() const { return false; }
};
