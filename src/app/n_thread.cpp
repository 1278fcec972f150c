#include "app/n_thread.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "platform/host_info.h"
#include "platform/log.h"

NThread::NThread(std::string name) : m_name(std::move(name)) {}

NThread::~NThread() {
  // Derived classes have stopped the thread already; this only catches a
  // body that finished on its own and was never joined.
  if (m_thread.joinable()) m_thread.join();
}

bool NThread::Start() {
  if (m_thread.joinable() || m_state != kIdle) return false;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bodyDone = false;
  }
  m_state = kRunning;
  try {
    m_thread = std::thread([this] { Body(); });
  } catch (const std::system_error&) {
    m_state = kIdle;
    return false;
  }
  return true;
}

void NThread::Body() {
  plat::SetCurrentThreadName(m_name);
  Run();
  m_state = kFinished;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bodyDone = true;
  }
  m_signal.notify_all();
}

void NThread::Stop() {
  if (!m_thread.joinable()) {
    m_state = kIdle;
    return;
  }
  if (m_state == kSuspended) Resume();
  if (m_state == kRunning) OnStop();
  {
    std::unique_lock<std::mutex> lock(m_lock);
    if (!m_signal.wait_for(lock, std::chrono::milliseconds(kStopWaitMs), [this] { return m_bodyDone; })) {
      TOLV_LOG(kWarning, "NThread", "\"%s\" did not end within %d ms; waiting for it", m_name.c_str(), kStopWaitMs);
    }
  }
  m_thread.join();
  m_state = kIdle;
}

bool NThread::Suspend() {
  int expected = kRunning;
  return m_state.compare_exchange_strong(expected, kSuspended);
}

bool NThread::Resume() {
  int expected = kSuspended;
  if (!m_state.compare_exchange_strong(expected, kRunning)) return false;
  {
    std::lock_guard<std::mutex> lock(m_lock);  // pairs with the waiter's check
  }
  m_signal.notify_all();
  return true;
}

void NThread::WaitWhileSuspended() {
  std::unique_lock<std::mutex> lock(m_lock);
  m_signal.wait(lock, [this] { return m_state != kSuspended; });
}
