#include "app/n_async_work_mgr.h"

#include "app/n_async_work.h"
#include "app/n_message_mgr.h"

NAsyncWorkThread::NAsyncWorkThread(NAsyncWorkRequestQueue& requests, NAsyncWorkResponseQueue& responses)
    : NThread("AsyncWorkThread"), m_requests(requests), m_responses(responses) {
  m_bReady = m_messages.IsReady();
  if (NMessageMgr* mgr = NMessageMgr::GetInstance()) mgr->Register(GetObjectID(), this);
}

NAsyncWorkThread::~NAsyncWorkThread() {
  Stop();
  if (NMessageMgr* mgr = NMessageMgr::GetInstance()) mgr->Unregister(GetObjectID(), this);
}

void NAsyncWorkThread::Run() {
  for (;;) {
    const int which = NSemaphore::WaitAny({&m_messages.GetSemaphore(), &m_requests.GetSemaphore()});
    if (which == 0) {
      const NMessage message = m_messages.Pop();
      if (message.ok && message.a == kStopCode) return;
      continue;
    }
    NAsyncWork* work = m_requests.Pop();
    if (!work) continue;
    if (work->Execute()) {
      m_requests.PushFront(work);
    } else {
      m_responses.Push(work);
    }
    m_requests.Done(work);
  }
}

NAsyncWorkMgr::NAsyncWorkMgr(int threadCount)
    : m_requests(std::make_unique<NAsyncWorkRequestQueue>()), m_responses(std::make_unique<NAsyncWorkResponseQueue>()) {
  bool ready = m_requests->IsReady() && m_responses->IsReady();
  for (int i = 0; i < threadCount; ++i) {
    m_threads.push_back(std::make_unique<NAsyncWorkThread>(*m_requests, *m_responses));
    ready = ready && m_threads.back()->IsReady();
  }
  m_bReady = ready;
}

NAsyncWorkMgr::~NAsyncWorkMgr() { StopThreads(); }

bool NAsyncWorkMgr::StartThreads() {
  for (auto& thread : m_threads) {
    if (!thread->Start()) return false;
  }
  return true;
}

void NAsyncWorkMgr::StopThreads() {
  for (auto& thread : m_threads) thread->Stop();
}

void NAsyncWorkMgr::PostRequest(NAsyncWork* work) { m_requests->Push(work); }

int NAsyncWorkMgr::ProcessResponses(int count) {
  int done = 0;
  while (done < count) {
    NAsyncWork* work = m_responses->Pop();
    if (!work) break;
    work->Complete();
    ++done;
  }
  return done;
}
