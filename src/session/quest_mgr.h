#pragma once
// The player's quest list and quest texts. Its tables come with the session's quest group.
// One instance per process, made by the start-up chain of managers and
// deleted by its teardown. Main thread only.

class CQuestMgr {
 public:
  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CQuestMgr* GetInstance();

  ~CQuestMgr();
  CQuestMgr(const CQuestMgr&) = delete;
  CQuestMgr& operator=(const CQuestMgr&) = delete;

 private:
  CQuestMgr();
};
