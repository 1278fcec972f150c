#include "platform/toolkit_thread.h"

#include <glib.h>
#include <pthread.h>

#include <utility>

namespace plat {
namespace {

// The task source is ready only when its ready time says so: Wake sets it to
// "now", its dispatch sets it back to "never" before running the tasks, so a
// task posted while they run gets a dispatch of its own.
gboolean DispatchTasks(GSource* source, GSourceFunc callback, gpointer data) {
  g_source_set_ready_time(source, -1);
  return callback ? callback(data) : G_SOURCE_CONTINUE;
}

GSourceFuncs g_taskSourceFuncs = {nullptr, nullptr, DispatchTasks, nullptr, nullptr, nullptr};

}  // namespace

struct ToolkitThread::GLibParts {
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  GSource* taskSource = nullptr;
};

ToolkitThread::ToolkitThread(Steps steps) : m_steps(std::move(steps)), m_glib(std::make_unique<GLibParts>()) {
  m_thread = std::thread([this] { Run(); });
}

ToolkitThread::~ToolkitThread() {
  Stop();
  g_main_loop_unref(m_glib->loop);
}

ToolkitThread::Phase ToolkitThread::GetPhase() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_phase;
}

ToolkitThread::Phase ToolkitThread::WaitForSetUp() const {
  std::unique_lock<std::mutex> hold(m_lock);
  m_phaseSet.wait(hold, [this] { return m_phase != Phase::kStarting; });
  return m_phase;
}

void ToolkitThread::Post(std::function<void()> task) {
  std::lock_guard<std::mutex> hold(m_lock);
  if (m_closed) return;
  m_tasks.push_back(std::move(task));
  if (m_phase != Phase::kStarting) WakeLocked();
}

void ToolkitThread::Stop(std::function<void()> lastTask) {
  if (m_stopped) return;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_tasks.push_back([this, lastTask = std::move(lastTask)] {
      if (lastTask) lastTask();
      g_main_loop_quit(m_glib->loop);
    });
    m_closed = true;
    if (m_phase != Phase::kStarting) WakeLocked();
  }
  m_thread.join();
  m_stopped = true;
}

void ToolkitThread::Run() {
  pthread_setname_np(pthread_self(), kThreadName);
  // Held from here to the end: a thread that does not own the default
  // context cannot dispatch it, so the toolkit's sources (and the tasks) run
  // here alone, also before the loop starts.
  GMainContext* context = g_main_context_default();
  g_main_context_acquire(context);
  GSource* taskSource = g_source_new(&g_taskSourceFuncs, sizeof(GSource));
  g_source_set_callback(
      taskSource,
      [](gpointer data) -> gboolean {
        static_cast<ToolkitThread*>(data)->RunTasks();
        return G_SOURCE_CONTINUE;
      },
      this, nullptr);
  g_source_set_ready_time(taskSource, -1);
  g_source_attach(taskSource, context);

  // The toolkit may dispatch the context while it sets up: the task source
  // is not ready until the phase is set.
  const bool up = m_steps.setUp();
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_glib->taskSource = taskSource;
    m_phase = up ? Phase::kUp : Phase::kDown;
    if (!m_tasks.empty()) WakeLocked();
  }
  m_phaseSet.notify_all();
  if (m_steps.beforeLoop) m_steps.beforeLoop();
  g_main_loop_run(m_glib->loop);

  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_glib->taskSource = nullptr;
  }
  g_source_destroy(taskSource);
  g_source_unref(taskSource);
  if (m_steps.tearDown) m_steps.tearDown();
  g_main_context_release(context);
}

void ToolkitThread::WakeLocked() {
  // Safe from any thread: it wakes the context's owner.
  if (m_glib->taskSource) g_source_set_ready_time(m_glib->taskSource, 0);
}

void ToolkitThread::RunTasks() {
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard<std::mutex> hold(m_lock);
      if (m_tasks.empty()) return;
      task = std::move(m_tasks.front());
      m_tasks.pop_front();
    }
    task();
  }
}

}  // namespace plat
