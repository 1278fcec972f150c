#pragma once
// Pools of reusable work objects, one per type name, and NAsyncWorkPtr, the
// handle that borrows an object from its pool and gives it back when it goes.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class NAsyncWork;

class NRecycleObjectPoolMgr {
 public:
  using Factory = std::function<std::unique_ptr<NAsyncWork>()>;

  NRecycleObjectPoolMgr();
  virtual ~NRecycleObjectPoolMgr();
  NRecycleObjectPoolMgr(const NRecycleObjectPoolMgr&) = delete;
  NRecycleObjectPoolMgr& operator=(const NRecycleObjectPoolMgr&) = delete;

  bool IsReady() const { return m_bReady; }
  // Makes the pool of a type name; objects are made by factory when the pool
  // has none to reuse. The factory's objects must carry that type name.
  void AddPool(const std::string& typeName, Factory factory);
  // An object of that pool (reused or new), or null for a name without a pool.
  NAsyncWork* Get(const std::string& typeName);
  // Back to the pool named by the object's own type name; an object of no
  // known pool is deleted.
  void Put(NAsyncWork* object);
  size_t GetFreeCount(const std::string& typeName);

 private:
  struct Pool {
    Factory factory;
    std::vector<std::unique_ptr<NAsyncWork>> free;
  };
  bool m_bReady = true;
  std::recursive_mutex m_lock;
  std::map<std::string, Pool> m_pools;
};

class NAsyncWorkPtr {
 public:
  NAsyncWorkPtr(NRecycleObjectPoolMgr* pools, const std::string& typeName);
  // Takes the object over and leaves the source empty.
  NAsyncWorkPtr(NAsyncWorkPtr&& other) noexcept;
  NAsyncWorkPtr& operator=(NAsyncWorkPtr&& other) noexcept;
  NAsyncWorkPtr(const NAsyncWorkPtr&) = delete;
  NAsyncWorkPtr& operator=(const NAsyncWorkPtr&) = delete;
  virtual ~NAsyncWorkPtr();

  NAsyncWork* Get() const { return m_work; }
  NAsyncWork* operator->() const { return m_work; }
  explicit operator bool() const { return m_work != nullptr; }

 private:
  void GiveBack();

  NRecycleObjectPoolMgr* m_pools = nullptr;
  NAsyncWork* m_work = nullptr;
};
