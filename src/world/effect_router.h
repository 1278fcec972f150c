#pragma once
// How world objects reach the two effect systems, which live in libraries
// above this one: the object effects (CTolvEffect, render objects that the
// world's object list owns) and the pooled effect manager (effects kept under
// their owner's server id). The effect libraries install their router at
// start-up; until one is installed (and in tests without a fake) no effect is
// made, every query answers "none" and launches give null. Main thread only.

#include <cstdint>
#include <string>

class CAbleToMakeEffect;
class CEffect;
class CGameActor;
class CGameObject;
class CTolvEffect;
struct RPFace;
struct C3dVector;

// Values a packet gives a pooled particle emitter in place of the emitter's
// own defaults (the smoke some effects start with). Vectors are x, y, z;
// ranges are low, high.
struct EmitterSettings {
  float velocityMin[3] = {};
  float velocityMax[3] = {};
  float acceleration[3] = {};  // per second
  float spawnSpread[3] = {};
  float sizeRange[2] = {};
  float lifeRange[2] = {};  // seconds
  float rateRange[2] = {};  // births per second
  int32_t colour[4] = {};   // red, green, blue, alpha
  int32_t srcBlend = 0, destBlend = 0;
  float speedFactor = 1.0f;
  int32_t initialCount = 0;
  std::string texture;
  int32_t lastFrame = 0;
};

class IEffectRouter {
 public:
  virtual ~IEffectRouter() = default;

  // --- Object effects.
  // A new object effect of the id, initialised with its owner, its offset
  // (already turned by the launch angle) and its force-render flag, not yet in
  // any list; null when it cannot be made. The caller appends it to the world.
  virtual CTolvEffect* CreateObjectEffect(CAbleToMakeEffect* owner, int effectId, const C3dVector& offset,
                                          bool forceRender) = 0;
  // The effect as a game object (for the world's list and for messages).
  virtual CGameObject* AsGameObject(CTolvEffect* effect) = 0;
  // The effect when a game object is one, else null.
  virtual CTolvEffect* AsObjectEffect(CGameObject* object) = 0;
  virtual int GetEffectId(const CTolvEffect* effect) = 0;
  // Its frame counter and lifetime in frames (alive while frame < lifetime).
  virtual int GetEffectFrame(const CTolvEffect* effect) = 0;
  virtual int GetEffectLifetime(const CTolvEffect* effect) = 0;
  virtual void SetEffectLifetime(CTolvEffect* effect, int frames) = 0;
  // The frame count of an object effect id from the effects' own table (0
  // for an id outside it).
  virtual int GetTableLifetime(int /*effectId*/) { return 0; }

  // --- Pooled effects (the manager's operations).
  // Draws every pooled effect (the view, after the world's objects).
  virtual void RenderPooled() {}
  // The map's effect-tool data (the world, right after it placed the map's effects).
  virtual void LoadPooledToolData() {}
  virtual bool IsRegistered(int effectId) = 0;
  // Eight 32-bit values: owner server id (0 none), effect id, position, target
  // server id (0 none), last-frame override (-1 the effect's own), flag.
  virtual CEffect* LaunchPooled(int ownerId, int effectId, float x, float y, float z, int targetId, int lastFrame,
                                int flag) = 0;
  virtual void StopPooled(int ownerId, int effectId) = 0;
  virtual bool HasPooled(int ownerId, int effectId) = 0;
  // The owner's oldest running effect of the id starts again from its first
  // frame; false when the owner runs none.
  virtual bool RestartPooled(int /*ownerId*/, int /*effectId*/) { return false; }
  // A warning-area effect gets one more marked ground point and its end time
  // (ms of the clock); an effect of another kind ignores it.
  virtual void AddWarningPlane(CEffect* /*effect*/, float /*x*/, float /*y*/, float /*z*/, uint32_t /*endTime*/) {}
  // The end time alone, for an area of no cells, which would otherwise
  // never end while its caster lives.
  virtual void SetWarningEndTime(CEffect* /*effect*/, uint32_t /*endTime*/) {}
  virtual void SetOrbCount(CEffect* effect, int count) = 0;
  // Gives a launched emitter the settings and starts its particles again
  // with them; an effect of another kind is left alone.
  virtual void SetEmitterSettings(CEffect* /*effect*/, const EmitterSettings& /*settings*/) {}
  // The effect's parameter field (an effect aimed at a target; -1 keeps it).
  virtual void SetEffectParam(CEffect* /*effect*/, int /*value*/) {}
  // The actor's auras removed, then, when show is set, the level-99 aura
  // started on it in its lightning look; nothing when skip is not 0.
  virtual void LaunchLevel99(CGameActor* /*actor*/, bool /*show*/, int /*skip*/) {}
  // The owner's pooled effect of that id, when it runs, is let end if it
  // has run its course.
  virtual void EndPooledIfFinished(int /*ownerId*/, int /*effectId*/) {}
  // One logic step of every pooled effect (the game mode's step).
  virtual void ProcessPooled() {}
  // Every pooled effect ends and is deleted (the world clearing its objects).
  virtual void ClearPooled() {}
  // Hands every render primitive of the pooled effect to the sink instead of
  // the renderer (a window that draws the effect into its own texture);
  // false when the effect cannot do that. The sink is a plain function, so it
  // outlives whoever set it.
  using RenderSink = void (*)(RPFace* face);
  virtual bool SetPooledRenderSink(CEffect* /*effect*/, RenderSink /*sink*/) { return false; }
  // Ends a pooled effect launched without an owner (null: nothing).
  virtual void RemovePooled(CEffect* /*effect*/) {}
};

// Installed once at start-up by the effect libraries; nullptr removes it.
void SetEffectRouter(IEffectRouter* router);
IEffectRouter* GetEffectRouter();
