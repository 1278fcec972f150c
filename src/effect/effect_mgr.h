#pragma once
// The pooled effect manager: the single owner of every pooled effect. It
// makes an effect of the right kind for an effect id through its registry,
// files it under the server id of the object that owns it (0 for ownerless
// effects such as the map's), advances every effect once per logic step,
// draws them once per drawn frame and deletes the ended ones only after the
// frame in which they ended was drawn, so nothing queued for drawing is freed
// before it is drawn. It also keeps the effects of four ids in launch order
// for the map's effect-tool data. An id it has not registered is not a pooled
// effect: callers then use the object effects.
//
// One instance per process, made by the start-up chain of managers and
// deleted by its teardown. Main thread only; nothing is locked.

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "effect/effect_registry.h"

class CEffect;
class CGameActor;

class CEffectMgr {
 public:
  static constexpr int kMaxEffectId = 60000;
  // The level-99 aura, and the level-150 ones refused while it is shown.
  static constexpr int kLevel99Aura = 200;
  static constexpr int kLevel150Aura = 978, kLevel150AuraSub = 979;

  // False when an instance already exists (that one stays) or the
  // registration failed.
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  // Null outside the game's start-up and shutdown; for code where its
  // absence is legal (see EffectMgr()).
  static CEffectMgr* GetInstance();

  ~CEffectMgr();
  CEffectMgr(const CEffectMgr&) = delete;
  CEffectMgr& operator=(const CEffectMgr&) = delete;

  // --- Launching and stopping.
  // A new effect of the id filed under the owner; null for an id outside
  // 0..60000, for 978 and 979 on an owner showing 200, for an id not
  // registered and when memory runs out. When the owner (not 0) already runs
  // the id and that effect loops, or reuse is set, that effect is returned
  // unchanged. param -1 keeps the effect's own.
  CEffect* LaunchEffect(int ownerId, int effectId, float x, float y, float z, int targetId, int param, bool reuse);
  // The actor's auras removed, then with show effect 200 on it in a lightning
  // texture and blue; nothing for a null actor or a non-zero skip.
  void LaunchLevel99Effect(CGameActor* actor, bool show, int skip);
  // Ends the owner's oldest effect of the id.
  void StopEffect(int ownerId, int effectId);
  // Ends a running effect (null or an effect that has already ended: nothing).
  void RemoveEffect(CEffect* effect);
  // Ends every effect of the owner; its entry stays.
  void ReleaseOwner(int ownerId);
  // Ends everything and deletes it at once, with the effects already ended.
  void Clear();
  // Ends the ownerless effects and forgets the tool lists.
  void ClearMapEffects();

  // --- Lookups.
  // The owner's oldest running effect of the id, or null.
  CEffect* FindEffect(int ownerId, int effectId) const;
  bool HasEffect(int ownerId, int effectId) const { return FindEffect(ownerId, effectId) != nullptr; }
  bool IsRegistered(int effectId) const { return m_registry.contains(effectId); }
  // A new, unfiled effect of the id (its constructor's defaults); null for
  // an unregistered id or when memory runs out.
  std::unique_ptr<CEffect> CreateEffect(int effectId);
  // Files the effect at the end of the owner's list (and of its id's tool
  // list for the ids 974, 1025, 1039, 1073); returns it.
  CEffect* AddEffect(int ownerId, std::unique_ptr<CEffect> effect);
  // The index-th effect of the id launched since the last Clear that still
  // exists, or null.
  CEffect* GetToolEffect(int effectId, unsigned index) const;
  // The first two refusals of LaunchEffect as a test.
  bool CanLaunch(int ownerId, int effectId) const;

  // --- Per frame.
  // One logic step: owners in ascending id order, each owner's effects in
  // launch order; ended effects move to the pending list first, the others
  // tick.
  void ProcessAll();
  // Draws every running effect, after the world's objects.
  void RenderAll();
  // Deletes the ended effects, after the frame was drawn.
  void DeletePending();

  // The map's effect-tool data, right after the map's effects were launched
  // (effect_tool_data.cpp).
  void LoadEffectToolData();

  bool IsReady() const { return m_bReady; }
  size_t GetPendingCount() const { return m_pendingRemoval.size(); }
  // Running effects of every owner.
  size_t GetRunningCount() const;

 private:
  using EffectList = std::list<std::unique_ptr<CEffect>>;

  CEffectMgr();
  static bool HasToolList(int effectId);
  void ForgetToolEffect(const CEffect* effect);

  bool m_bReady = false;
  EffectRegistry m_registry;
  std::map<int, EffectList> m_ownerEffects;            // an entry stays, maybe empty, until Clear
  EffectList m_pendingRemoval;                         // ended, in the order they ended
  std::map<int, std::vector<CEffect*>> m_toolEffects;  // not owned
};

// The live effect manager. Reaching it before start-up made it or after
// shutdown is a programmer's mistake, stopped by an assertion.
CEffectMgr& EffectMgr();
