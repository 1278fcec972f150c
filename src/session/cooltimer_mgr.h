#pragma once
// The item cool-down timers of the player. Its timers come with the session's item group.
// One instance per process, made by the start-up chain of managers and
// deleted by its teardown. Main thread only.

class CCooltimerMgr {
 public:
  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CCooltimerMgr* GetInstance();

  ~CCooltimerMgr();
  CCooltimerMgr(const CCooltimerMgr&) = delete;
  CCooltimerMgr& operator=(const CCooltimerMgr&) = delete;

 private:
  CCooltimerMgr();
};
