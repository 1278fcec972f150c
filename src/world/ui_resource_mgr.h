#pragma once
// The interface pictures the world objects draw over themselves (name plates, bars, marks). The picture table comes
// with the world-object subsystem. One instance per process, made by the start-up chain of managers and deleted by its
// teardown. Main thread only.

class CUIResourceMgr {
 public:
  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CUIResourceMgr* GetInstance();

  ~CUIResourceMgr();
  CUIResourceMgr(const CUIResourceMgr&) = delete;
  CUIResourceMgr& operator=(const CUIResourceMgr&) = delete;

 private:
  CUIResourceMgr();
};
