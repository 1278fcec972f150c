#include "app/n_message_mgr.h"

#include <memory>
#include <new>

#include "app/n_object.h"
#include "app/n_sync_object.h"

NMessageMgr* NMessageMgr::s_instance = nullptr;

bool NMessageMgr::CreateInstance() {
  if (s_instance) return false;
  std::unique_ptr<NMessageMgr> mgr(new (std::nothrow) NMessageMgr());
  if (!mgr || !mgr->m_bReady) return false;
  s_instance = mgr.release();
  return true;
}

void NMessageMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

NMessageMgr::~NMessageMgr() = default;

void NMessageMgr::Register(int objectId, NInter* receiver) {
  NSyncObject sync(m_lock);
  m_receivers[objectId] = receiver;
}

void NMessageMgr::Unregister(int objectId, NInter* receiver) {
  NSyncObject sync(m_lock);
  auto it = m_receivers.find(objectId);
  if (it != m_receivers.end() && it->second == receiver) m_receivers.erase(it);
}

bool NMessageMgr::Post(int objectId, int a, int b, int c) {
  NSyncObject sync(m_lock);
  auto it = m_receivers.find(objectId);
  if (it == m_receivers.end() || !it->second) return false;
  it->second->PostMsg(a, b, c);
  return true;
}
