#pragma once
// The mail data of the mail windows (the mailbox list and the open letter). Its mail operations come with the mail
// windows. One instance per process, made by the start-up chain of managers and deleted by its teardown. Main thread
// only.

class CMailDataMgr {
 public:
  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CMailDataMgr* GetInstance();

  ~CMailDataMgr();
  CMailDataMgr(const CMailDataMgr&) = delete;
  CMailDataMgr& operator=(const CMailDataMgr&) = delete;

 private:
  CMailDataMgr();
};
