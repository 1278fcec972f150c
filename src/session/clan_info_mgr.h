#pragma once
// The clan the player belongs to and its relations. Its fields come with the session's clan group.
// One instance per process, made by the start-up chain of managers and
// deleted by its teardown. Main thread only.

class CClanInfoMgr {
 public:
  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CClanInfoMgr* GetInstance();

  ~CClanInfoMgr();
  CClanInfoMgr(const CClanInfoMgr&) = delete;
  CClanInfoMgr& operator=(const CClanInfoMgr&) = delete;

 private:
  CClanInfoMgr();
};
