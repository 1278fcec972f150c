#pragma once
// NObject: a process-wide object id, first id 1. NInter: something that takes
// posted messages of three ints (a message receiver of NMessageMgr).

#include <atomic>

class NObject {
 public:
  NObject();
  virtual ~NObject();
  NObject(const NObject&) = delete;
  NObject& operator=(const NObject&) = delete;

  int GetObjectID() const { return m_objectId; }

 private:
  static std::atomic<int> s_lastId;
  int m_objectId;
};

class NInter {
 public:
  virtual ~NInter() = default;
  // Takes a message; may be called from any thread.
  virtual void PostMsg(int a, int b, int c) = 0;
};
