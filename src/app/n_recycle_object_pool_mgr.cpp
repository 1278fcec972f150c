#include "app/n_recycle_object_pool_mgr.h"

#include <utility>

#include "app/n_async_work.h"
#include "app/n_sync_object.h"

NRecycleObjectPoolMgr::NRecycleObjectPoolMgr() = default;

NRecycleObjectPoolMgr::~NRecycleObjectPoolMgr() = default;

void NRecycleObjectPoolMgr::AddPool(const std::string& typeName, Factory factory) {
  NSyncObject sync(m_lock);
  m_pools[typeName].factory = std::move(factory);
}

NAsyncWork* NRecycleObjectPoolMgr::Get(const std::string& typeName) {
  NSyncObject sync(m_lock);
  auto it = m_pools.find(typeName);
  if (it == m_pools.end()) return nullptr;
  Pool& pool = it->second;
  if (!pool.free.empty()) {
    NAsyncWork* object = pool.free.back().release();
    pool.free.pop_back();
    return object;
  }
  return pool.factory ? pool.factory().release() : nullptr;
}

void NRecycleObjectPoolMgr::Put(NAsyncWork* object) {
  if (!object) return;
  std::unique_ptr<NAsyncWork> owned(object);
  NSyncObject sync(m_lock);
  auto it = m_pools.find(owned->GetTypeName());
  if (it == m_pools.end()) return;  // deleted by owned
  it->second.free.push_back(std::move(owned));
}

size_t NRecycleObjectPoolMgr::GetFreeCount(const std::string& typeName) {
  NSyncObject sync(m_lock);
  auto it = m_pools.find(typeName);
  return it == m_pools.end() ? 0 : it->second.free.size();
}

NAsyncWorkPtr::NAsyncWorkPtr(NRecycleObjectPoolMgr* pools, const std::string& typeName)
    : m_pools(pools), m_work(pools ? pools->Get(typeName) : nullptr) {}

NAsyncWorkPtr::NAsyncWorkPtr(NAsyncWorkPtr&& other) noexcept
    : m_pools(std::exchange(other.m_pools, nullptr)), m_work(std::exchange(other.m_work, nullptr)) {}

NAsyncWorkPtr& NAsyncWorkPtr::operator=(NAsyncWorkPtr&& other) noexcept {
  if (this != &other) {
    GiveBack();
    m_pools = std::exchange(other.m_pools, nullptr);
    m_work = std::exchange(other.m_work, nullptr);
  }
  return *this;
}

NAsyncWorkPtr::~NAsyncWorkPtr() { GiveBack(); }

void NAsyncWorkPtr::GiveBack() {
  if (m_work && m_pools) m_pools->Put(m_work);
  m_work = nullptr;
}
