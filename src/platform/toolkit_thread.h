#pragma once
// The thread a GUI toolkit of GLib (GTK, WebKit) runs on: it sets the toolkit
// up, then runs a main loop on the process's default main context, which it
// holds from its start to its end, so that no other thread ever dispatches
// the toolkit's sources. Other threads hand it work as tasks; a task never
// runs on the thread that posts it. The web view module's (web_view_gtk.cpp);
// one at a time in a process (the default context has one owner).

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace plat {

class ToolkitThread {
 public:
  // The thread's name, as the system lists it.
  static constexpr char kThreadName[] = "tolv-toolkit";

  enum class Phase { kStarting, kUp, kDown };

  struct Steps {
    // First, on the new thread: sets the toolkit up; whether it is.
    std::function<bool()> setUp;
    // Then, once the phase says how the set-up went and before the loop runs
    // (may be empty; tests widen that moment with it).
    std::function<void()> beforeLoop;
    // Last, on the thread, after the loop has quit (may be empty).
    std::function<void()> tearDown;
  };

  // Starts the thread.
  explicit ToolkitThread(Steps steps);
  // Stops it when Stop has not (without a last task).
  ~ToolkitThread();
  ToolkitThread(const ToolkitThread&) = delete;
  ToolkitThread& operator=(const ToolkitThread&) = delete;

  // kStarting until the set-up has returned; then kUp or kDown. Any thread.
  Phase GetPhase() const;
  // Waits until the set-up has returned; the phase then.
  Phase WaitForSetUp() const;

  // Runs the task on the thread, once the set-up has returned (up or not),
  // after the tasks posted before it; never on the caller's thread. Nothing
  // runs once Stop was called. Any thread.
  void Post(std::function<void()> task);

  // Runs the last task after the ones posted before it, quits the loop and
  // joins the thread; then the tear-down has run. Later calls do nothing.
  // The thread that made this object.
  void Stop(std::function<void()> lastTask = {});
  bool IsStopped() const { return m_stopped; }

 private:
  void Run();
  // Has the thread run the tasks waiting: marks the task source ready.
  // Under m_lock.
  void WakeLocked();
  void RunTasks();

  // The loop, and the source that runs the tasks (attached to the default
  // context while the thread runs; under m_lock): GLib's, in the source
  // file, so that this header needs no GLib.
  struct GLibParts;

  Steps m_steps;
  std::unique_ptr<GLibParts> m_glib;
  mutable std::mutex m_lock;
  mutable std::condition_variable m_phaseSet;
  std::deque<std::function<void()>> m_tasks;  // under m_lock
  Phase m_phase = Phase::kStarting;           // under m_lock
  bool m_closed = false;                      // under m_lock: Stop posted its last task
  bool m_stopped = false;                     // the maker's thread
  std::thread m_thread;
};

}  // namespace plat
