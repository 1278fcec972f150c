#pragma once
// The town table ("System/Towninfo.lub") the map window marks towns with.
// One instance per process, made by the start-up chain of managers and
// deleted by its teardown. Main thread only.

class CTownInfoMgr {
 public:
  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CTownInfoMgr* GetInstance();
  // Loads the table; false when it cannot be read.
  bool Load();
  ~CTownInfoMgr();
  CTownInfoMgr(const CTownInfoMgr&) = delete;
  CTownInfoMgr& operator=(const CTownInfoMgr&) = delete;

 private:
  CTownInfoMgr();
};
