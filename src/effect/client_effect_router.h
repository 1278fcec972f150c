#pragma once
// The effect router the program installs for the world objects: the pooled
// operations go to CEffectMgr, the object-effect half makes and reads
// CTolvEffect objects. Main thread only.

#include "world/effect_router.h"

class CClientEffectRouter : public IEffectRouter {
 public:
  // --- Object effects (none without an owner).
  CTolvEffect* CreateObjectEffect(CAbleToMakeEffect* owner, int effectId, const C3dVector& offset,
                                  bool forceRender) override;
  CGameObject* AsGameObject(CTolvEffect* effect) override;
  CTolvEffect* AsObjectEffect(CGameObject* object) override;
  int GetEffectId(const CTolvEffect* effect) override;
  int GetEffectFrame(const CTolvEffect* effect) override;
  int GetEffectLifetime(const CTolvEffect* effect) override;
  void SetEffectLifetime(CTolvEffect* effect, int frames) override;
  int GetTableLifetime(int effectId) override;

  // --- Pooled effects: the live effect manager's operations.
  void RenderPooled() override;
  void LoadPooledToolData() override;
  bool IsRegistered(int effectId) override;
  // The launch parameter and the reuse flag are the last two values.
  CEffect* LaunchPooled(int ownerId, int effectId, float x, float y, float z, int targetId, int param,
                        int reuse) override;
  void StopPooled(int ownerId, int effectId) override;
  bool HasPooled(int ownerId, int effectId) override;
  bool RestartPooled(int ownerId, int effectId) override;
  // A warning-area effect gets the square and the end time.
  void AddWarningPlane(CEffect* effect, float x, float y, float z, uint32_t endTime) override;
  void SetWarningEndTime(CEffect* effect, uint32_t endTime) override;
  // The orb count of an energy orb effect; other kinds ignore it.
  void SetOrbCount(CEffect* effect, int count) override;
  void SetEmitterSettings(CEffect* effect, const EmitterSettings& settings) override;
  // The count the game mode gives an effect aimed at a target (-1 keeps it).
  void SetEffectParam(CEffect* effect, int value) override;
  void LaunchLevel99(CGameActor* actor, bool show, int skip) override;
  void EndPooledIfFinished(int ownerId, int effectId) override;
  void ProcessPooled() override;
  void ClearPooled() override;
  // The effect's drawn layers go to the sink from now on (the kinds that
  // draw no layers ignore it).
  bool SetPooledRenderSink(CEffect* effect, RenderSink sink) override;
  // Ends the effect through the manager (an effect launched without an owner).
  void RemovePooled(CEffect* effect) override;
};
