#pragma once
// NThread: a named thread with a small state machine (0 idle, 1 running,
// 2 suspended, 3 finished). Suspension is cooperative: the body calls
// WaitWhileSuspended where it may pause, since a thread cannot be frozen from
// outside here. Stop asks the body to end (the stop hook) and always joins:
// a thread is never abandoned while it may still touch its object; a stop
// that takes longer than 3 seconds is logged.
//
// A derived class must call Stop in its own destructor: by the time the base
// destructor runs, the derived Run and OnStop are gone.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class NThread {
 public:
  enum State { kIdle = 0, kRunning = 1, kSuspended = 2, kFinished = 3 };
  static constexpr int kStopWaitMs = 3000;

  explicit NThread(std::string name);
  virtual ~NThread();
  NThread(const NThread&) = delete;
  NThread& operator=(const NThread&) = delete;

  // False when a thread exists already or the state is not idle.
  bool Start();
  void Stop();
  bool Suspend();  // running -> suspended
  bool Resume();   // suspended -> running

  int GetState() const { return m_state; }
  const std::string& GetName() const { return m_name; }

 protected:
  // The thread body.
  virtual void Run() = 0;
  // Tells the body to end; called by Stop on the stopping thread.
  virtual void OnStop() {}
  // Blocks the body while the thread is suspended.
  void WaitWhileSuspended();

 private:
  void Body();

  std::thread m_thread;
  std::atomic<int> m_state{kIdle};
  std::string m_name;
  std::mutex m_lock;
  std::condition_variable m_signal;  // suspension ended, or the body finished
  bool m_bodyDone = false;
};
