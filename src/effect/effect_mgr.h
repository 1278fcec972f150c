#pragma once
// The pooled effect manager: the effects launched on actors and places. Its effect pool and launch operations come with
// the effect subsystem. One instance per process, made by the start-up chain of managers and deleted by its teardown.
// Main thread only.

class CEffectMgr {
 public:
  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CEffectMgr* GetInstance();

  ~CEffectMgr();
  CEffectMgr(const CEffectMgr&) = delete;
  CEffectMgr& operator=(const CEffectMgr&) = delete;

 private:
  CEffectMgr();
};
