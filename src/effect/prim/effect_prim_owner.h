#pragma once
// What an effect primitive reads of the object effect that launched it. The
// object effect (CTolvEffect) implements it; a primitive keeps a plain pointer
// to it until the effect tells it that it is going (message 24), so every call
// here is made only while the effect is alive. Main thread only.

#include "3dmath/math3d.h"

class CGameObject;
class CRenderObject;

// The effect's colour overrides for every quad its primitives draw: red,
// green, blue and a destination blend factor; -1 means "no override".
struct PrimColorOverride {
  int red = -1;
  int green = -1;
  int blue = -1;
  int destBlend = -1;
};

class IEffectPrimOwner {
 public:
  virtual ~IEffectPrimOwner() = default;

  // The effect as a game object: a primitive that goes sends it message 25
  // (CEffectPrim::kMsgPrimGone) with itself as sender.
  virtual CGameObject* GetPrimOwnerObject() = 0;
  // Its world position (or its screen anchor for the screen-space kinds).
  virtual C3dVector GetEffectPos() const = 0;
  // Its owner's position on the screen in pixels (x, y), as the effect last
  // projected it: the base of the screen-space kinds.
  virtual C3dVector GetEffectScreenPos() const = 0;
  // Its current action index.
  virtual int GetEffectAction() const = 0;
  // The target point its parameter message stored (x and z are used).
  virtual C3dVector GetEffectTargetPos() const = 0;
  // A primitive that reports where it is writes the target point.
  virtual void SetEffectTargetPos(const C3dVector& pos) = 0;
  // A primitive that stopped on the ground sets the effect's step counter
  // to 1 (the effect's handler reacts to it).
  virtual void SetEffectStepCounter(int value) = 0;
  // Its step counter and lifetime in steps (alive while frame < lifetime).
  virtual int GetEffectFrame() const = 0;
  virtual int GetEffectLifetime() const = 0;
  virtual PrimColorOverride GetColorOverride() const = 0;
  // Its primitives are drawn even while the effects option is off.
  virtual bool IsForceRender() const = 0;
  // The object that launched the effect (an actor, a ground skill), null when
  // there is none.
  virtual const CRenderObject* GetEffectOwner() const = 0;
};
