#pragma once
// The base of every resource class, the scoped lock of the resource code, and
// the error box loaders show their failures in.
//
// A resource is made by CResMgr::GetRes from its type's prototype (Clone),
// filled by Load, cached under its full name and shared. The manager owns it;
// holders that keep it beyond the current frame call Lock and later Unlock.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/message_box.h"

// Enters the critical section when made and leaves it when destroyed. The
// sections are re-entrant: loaders ask the manager for further resources while
// the outer request still holds its lock.
class CSyncObject {
 public:
  explicit CSyncObject(std::recursive_mutex& section) : m_section(section) { m_section.lock(); }
  virtual ~CSyncObject() { m_section.unlock(); }
  CSyncObject(const CSyncObject&) = delete;
  CSyncObject& operator=(const CSyncObject&) = delete;

 private:
  std::recursive_mutex& m_section;
};

class CRes {
 public:
  CRes();
  virtual ~CRes();
  CRes(const CRes&) = delete;
  CRes& operator=(const CRes&) = delete;

  // No resource class reads from a caller's buffer through this slot.
  virtual bool LoadFromBuffer(const char* name, const uint8_t* data, size_t size);
  // A new, empty object of the same class. Called on the registered prototype.
  virtual std::unique_ptr<CRes> Clone() const = 0;
  // Reads the file of that full name (type folder included) and fills the
  // object. False on any failure, including data that does not decode: the
  // manager then deletes the object and reports the name.
  virtual bool Load(const std::string& fullName) = 0;
  // Releases what Load filled. The destructor of each class releases the same,
  // so deleting a half-loaded object leaks nothing.
  virtual void Reset() {}
  // Shows "ResourceError : Can't find file %s\n" in the error box.
  virtual void ReportMissingFile(const std::string& name);

  // The lock count and the last-use time are atomic: the model-loader thread
  // touches them on cache hits while the main thread locks and unlocks.
  int Lock();
  int Unlock();
  int GetLockCount() const { return m_lockCount.load(std::memory_order_relaxed); }
  uint32_t GetLastUseTime() const { return m_lastUseTime.load(std::memory_order_relaxed); }
  void Touch(uint32_t now) { m_lastUseTime.store(now, std::memory_order_relaxed); }

  // The lowercase full name, and its type index in the manager's registry.
  const std::string& GetName() const { return m_name; }
  int GetTypeIndex() const { return m_typeIndex; }
  void SetName(std::string_view fullName, int typeIndex);

 private:
  std::atomic<int32_t> m_lockCount{0};
  std::atomic<uint32_t> m_lastUseTime{0};
  int32_t m_typeIndex = -1;
  std::string m_name;
};

// The error box of the resource code (titled "Error"). Start-up routes it to
// the program's shared error box; until then, and in tests that set their own
// handler, it goes to the handler given here. Thread-safe.
using ResErrorBoxHandler = void (*)(const plat::BoxText& text);
void ResErrorBox(const plat::BoxText& text);
// Replaces the handler; nullptr restores the default (the platform message box).
void SetResErrorBoxHandler(ResErrorBoxHandler handler);
// The handler set now (nullptr: the default), so a temporary one can chain.
ResErrorBoxHandler GetResErrorBoxHandler();

// While one lives on this thread, ResErrorBox shows nothing when quiet is
// true (and everything when false, for a nested load inside a quiet one): a
// resource that failed has said why once, and asking for it again at every
// frame must not say it again.
class ResErrorBoxQuiet {
 public:
  explicit ResErrorBoxQuiet(bool quiet);
  ~ResErrorBoxQuiet();
  ResErrorBoxQuiet(const ResErrorBoxQuiet&) = delete;
  ResErrorBoxQuiet& operator=(const ResErrorBoxQuiet&) = delete;

 private:
  bool m_previous;
};
