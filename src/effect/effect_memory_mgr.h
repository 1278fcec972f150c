#pragma once
// The memory pools the pooled effects are cut from. The pools come with the effect subsystem.
// One instance per process, made by the start-up chain of managers and
// deleted by its teardown. Main thread only.

class CEffectMemoryMgr {
 public:
  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CEffectMemoryMgr* GetInstance();

  ~CEffectMemoryMgr();
  CEffectMemoryMgr(const CEffectMemoryMgr&) = delete;
  CEffectMemoryMgr& operator=(const CEffectMemoryMgr&) = delete;

 private:
  CEffectMemoryMgr();
};
