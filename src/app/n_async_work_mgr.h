#pragma once
// The worker pool: n threads that take works from one request queue and put
// them, done, on one response queue; the owner runs the completions on its
// own thread with ProcessResponses.

#include <memory>
#include <vector>

#include "app/n_message_queue.h"
#include "app/n_object.h"
#include "app/n_thread.h"

class NAsyncWork;
class NAsyncWorkRequestQueue;
class NAsyncWorkResponseQueue;

class NAsyncWorkThread : public NObject, public NInter, public NThread {
 public:
  // Posted by the stop hook; ends the worker loop.
  static constexpr int kStopCode = 0x50000;

  // Registers its message queue with NMessageMgr (when there is one) under
  // its object id.
  NAsyncWorkThread(NAsyncWorkRequestQueue& requests, NAsyncWorkResponseQueue& responses);
  ~NAsyncWorkThread() override;

  bool IsReady() const { return m_bReady; }
  void PostMsg(int a, int b, int c) override { m_messages.Post(a, b, c); }

 protected:
  void Run() override;
  void OnStop() override { m_messages.Post(kStopCode, 0, 0); }

 private:
  NMessageQueue m_messages;
  NAsyncWorkRequestQueue& m_requests;
  NAsyncWorkResponseQueue& m_responses;
  bool m_bReady = true;
};

class NAsyncWorkMgr {
 public:
  explicit NAsyncWorkMgr(int threadCount);
  virtual ~NAsyncWorkMgr();
  NAsyncWorkMgr(const NAsyncWorkMgr&) = delete;
  NAsyncWorkMgr& operator=(const NAsyncWorkMgr&) = delete;

  bool IsReady() const { return m_bReady; }
  // Starts the threads, stopping at the first that fails.
  bool StartThreads();
  void StopThreads();
  // Queues a work; the caller keeps it alive until its Complete has run.
  void PostRequest(NAsyncWork* work);
  // Runs Complete for up to count finished works on the calling thread;
  // returns how many ran.
  virtual int ProcessResponses(int count);

 private:
  bool m_bReady = false;
  std::unique_ptr<NAsyncWorkRequestQueue> m_requests;
  std::unique_ptr<NAsyncWorkResponseQueue> m_responses;
  std::vector<std::unique_ptr<NAsyncWorkThread>> m_threads;
};
