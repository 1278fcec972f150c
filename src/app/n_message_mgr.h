#pragma once
// NMessageMgr: the post office of the utility library: receivers register
// under their object id, and any thread posts to an id. Posting calls the
// receiver under the manager's lock, so a receiver that unregisters (from its
// destructor, on another thread) waits for a post in progress.

#include <map>
#include <mutex>

class NInter;

class NMessageMgr {
 public:
  static bool CreateInstance();
  static NMessageMgr* GetInstance() { return s_instance; }
  static void DestroyInstance();

  virtual ~NMessageMgr();
  NMessageMgr(const NMessageMgr&) = delete;
  NMessageMgr& operator=(const NMessageMgr&) = delete;

  void Register(int objectId, NInter* receiver);
  // Removes the entry only while it still names this receiver.
  void Unregister(int objectId, NInter* receiver);
  // False for an id nobody registered.
  bool Post(int objectId, int a, int b, int c);

 private:
  NMessageMgr() = default;

  static NMessageMgr* s_instance;

  bool m_bReady = true;
  std::recursive_mutex m_lock;
  std::map<int, NInter*> m_receivers;
};
