#include "platform/toolkit_thread.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Phase = plat::ToolkitThread::Phase;

// Every task, whenever it is posted (while the toolkit sets up, between its
// set-up and its loop, or as the last), runs on the toolkit's thread, in the
// order posted, the tear-down after them; nothing runs once it has stopped.
// Whether the set-up found the toolkit up or not.
TEST(ToolkitThread, TasksRunOnItsThreadInOrderFromItsSetUpToItsStop) {
  for (const bool up : {true, false}) {
    SCOPED_TRACE(up ? "up" : "down");
    std::mutex lock;
    std::condition_variable changed;
    bool setUpMayEnd = false, loopMayStart = false;
    std::thread::id toolkit;
    std::vector<std::pair<int, std::thread::id>> ran;  // the toolkit thread's until it is joined
    const auto step = [&](int number) { ran.emplace_back(number, std::this_thread::get_id()); };
    const auto waitFor = [&](const bool& flag) {
      std::unique_lock<std::mutex> hold(lock);
      changed.wait(hold, [&] { return flag; });
    };
    const auto allow = [&](bool& flag) {
      {
        std::lock_guard<std::mutex> hold(lock);
        flag = true;
      }
      changed.notify_all();
    };

    plat::ToolkitThread thread({[&] {
                                  toolkit = std::this_thread::get_id();
                                  waitFor(setUpMayEnd);
                                  return up;
                                },
                                // Held until the tasks below are posted: with
                                // the set-up done, none may run on the
                                // thread that posts it.
                                [&] { waitFor(loopMayStart); }, [&] { step(5); }});
    thread.Post([&] { step(1); });
    EXPECT_EQ(thread.GetPhase(), Phase::kStarting);
    allow(setUpMayEnd);
    EXPECT_EQ(thread.WaitForSetUp(), up ? Phase::kUp : Phase::kDown);
    thread.Post([&] { step(2); });
    thread.Post([&] { step(3); });
    allow(loopMayStart);
    thread.Stop([&] { step(4); });
    thread.Post([&] { step(6); });
    thread.Stop([&] { step(7); });
    EXPECT_TRUE(thread.IsStopped());

    ASSERT_NE(toolkit, std::this_thread::get_id());
    const std::vector<std::pair<int, std::thread::id>> expected = {
        {1, toolkit}, {2, toolkit}, {3, toolkit}, {4, toolkit}, {5, toolkit}};
    EXPECT_EQ(ran, expected);
  }
}

}  // namespace
