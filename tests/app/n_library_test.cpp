#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/n_async_work.h"
#include "app/n_async_work_mgr.h"
#include "app/n_file_log.h"
#include "app/n_ip_addr.h"
#include "app/n_message_mgr.h"
#include "app/n_message_queue.h"
#include "app/n_object.h"
#include "app/n_recycle_object_pool_mgr.h"
#include "app/n_thread.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

// --- Threads ---

class LoopThread : public NThread {
 public:
  LoopThread() : NThread("LoopThread") {}
  ~LoopThread() override { Stop(); }
  std::atomic<bool> stopAsked{false};
  std::atomic<bool> bodyEnded{false};
  std::atomic<int> rounds{0};

 protected:
  void Run() override {
    while (!stopAsked) {
      WaitWhileSuspended();
      ++rounds;
      std::this_thread::sleep_for(1ms);
    }
    std::this_thread::sleep_for(100ms);  // winds down after being asked
    bodyEnded = true;
  }
  void OnStop() override { stopAsked = true; }
};

TEST(NThread, StartSuspendResumeAndStopThatJoins) {
  LoopThread t;
  EXPECT_EQ(t.GetState(), NThread::kIdle);
  EXPECT_FALSE(t.Suspend());
  ASSERT_TRUE(t.Start());
  EXPECT_FALSE(t.Start());
  EXPECT_EQ(t.GetState(), NThread::kRunning);
  EXPECT_FALSE(t.Resume());
  EXPECT_TRUE(t.Suspend());
  EXPECT_EQ(t.GetState(), NThread::kSuspended);
  std::this_thread::sleep_for(20ms);
  const int paused = t.rounds;
  std::this_thread::sleep_for(30ms);
  EXPECT_LE(t.rounds, paused + 1);  // at most the round in flight
  EXPECT_TRUE(t.Resume());
  t.Stop();  // from running: hook, then join
  EXPECT_TRUE(t.bodyEnded);
  EXPECT_EQ(t.GetState(), NThread::kIdle);
  // Stopping a suspended thread resumes it first.
  LoopThread u;
  ASSERT_TRUE(u.Start());
  ASSERT_TRUE(u.Suspend());
  u.Stop();
  EXPECT_TRUE(u.bodyEnded);
}

TEST(NObject, IdsAreDistinctAndIncreasing) {
  NObject a;
  NObject b;
  EXPECT_GE(a.GetObjectID(), 1);
  EXPECT_EQ(b.GetObjectID(), a.GetObjectID() + 1);
}

// --- Messages ---

struct Receiver : NInter {
  std::vector<std::vector<int>> got;
  void PostMsg(int a, int b, int c) override { got.push_back({a, b, c}); }
};

TEST(NMessageMgr, PostsToRegisteredReceiversOnly) {
  ASSERT_TRUE(NMessageMgr::CreateInstance());
  EXPECT_FALSE(NMessageMgr::CreateInstance());
  NMessageMgr& mgr = *NMessageMgr::GetInstance();
  Receiver r1, r2;
  mgr.Register(5, &r1);
  EXPECT_TRUE(mgr.Post(5, 1, 2, 3));
  EXPECT_FALSE(mgr.Post(6, 1, 2, 3));
  mgr.Register(5, &r2);    // replaces
  mgr.Unregister(5, &r1);  // names another receiver: kept
  EXPECT_TRUE(mgr.Post(5, 4, 5, 6));
  mgr.Unregister(5, &r2);
  EXPECT_FALSE(mgr.Post(5, 7, 8, 9));
  EXPECT_EQ(r1.got, (std::vector<std::vector<int>>{{1, 2, 3}}));
  EXPECT_EQ(r2.got, (std::vector<std::vector<int>>{{4, 5, 6}}));
  NMessageMgr::DestroyInstance();
}

TEST(NMessageQueue, FirstInFirstOutAndEmptyPop) {
  NMessageQueue q;
  EXPECT_FALSE(q.Pop().ok);
  q.Post(1, 2, 3);
  q.Post(4, 5, 6);
  EXPECT_EQ(q.GetSemaphore().GetCount(), 2);
  NMessage m = q.Pop();
  EXPECT_TRUE(m.ok);
  EXPECT_EQ(m.a, 1);
  EXPECT_EQ(q.Pop().c, 6);
  const NMessage empty = q.Pop();
  EXPECT_FALSE(empty.ok);
  EXPECT_EQ(empty.a + empty.b + empty.c, 0);
}

// --- Worker pool ---

// A work that records its start and end and can be held until released.
struct Gate {
  std::mutex lock;
  std::condition_variable signal;
  bool open = false;
  void Open() {
    {
      std::lock_guard<std::mutex> l(lock);
      open = true;
    }
    signal.notify_all();
  }
  void Wait() {
    std::unique_lock<std::mutex> l(lock);
    signal.wait_for(l, 5s, [this] { return open; });
  }
};

struct Journal {
  std::mutex lock;
  std::vector<std::string> events;
  void Add(const std::string& e) {
    std::lock_guard<std::mutex> l(lock);
    events.push_back(e);
  }
  std::vector<std::string> Get() {
    std::lock_guard<std::mutex> l(lock);
    return events;
  }
  bool Has(const std::string& e) {
    std::lock_guard<std::mutex> l(lock);
    return std::find(events.begin(), events.end(), e) != events.end();
  }
};

class TestWork : public NAsyncWork {
 public:
  TestWork(std::string name, int k1, int k2, Journal& journal, Gate* gate = nullptr, int extraRuns = 0)
      : NAsyncWork("TestWork"), m_name(std::move(name)), m_journal(journal), m_gate(gate), m_extraRuns(extraRuns) {
    SetKey(k1, k2);
  }
  bool Execute() override {
    m_journal.Add("start " + m_name);
    if (m_gate) m_gate->Wait();
    m_journal.Add("end " + m_name);
    return m_extraRuns-- > 0;
  }
  void Complete() override { m_journal.Add("complete " + m_name); }

 private:
  std::string m_name;
  Journal& m_journal;
  Gate* m_gate;
  int m_extraRuns;
};

bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

TEST(NAsyncWorkMgr, SameKeyWorksWaitForEachOtherOthersPass) {
  Journal journal;
  Gate gate;
  TestWork first("a1", 1, 1, journal, &gate);
  TestWork second("a2", 1, 1, journal);
  TestWork other("b", 2, 2, journal);
  NAsyncWorkMgr mgr(2);
  ASSERT_TRUE(mgr.IsReady());
  ASSERT_TRUE(mgr.StartThreads());
  mgr.PostRequest(&first);
  mgr.PostRequest(&second);
  mgr.PostRequest(&other);
  ASSERT_TRUE(WaitFor([&] { return journal.Has("end b"); }));
  EXPECT_FALSE(journal.Has("start a2"));  // its key is busy with a1
  gate.Open();
  ASSERT_TRUE(WaitFor([&] { return journal.Has("end a2"); }));
  const auto events = journal.Get();
  const auto at = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) - events.begin(); };
  EXPECT_LT(at("end a1"), at("start a2"));
  int completed = 0;
  ASSERT_TRUE(WaitFor([&] { return (completed += mgr.ProcessResponses(10)) == 3; }));
  EXPECT_EQ(mgr.ProcessResponses(10), 0);
  mgr.StopThreads();
}

TEST(NAsyncWorkMgr, WorkThatRunsAgainGoesBeforeLaterWorksOfItsKey) {
  Journal journal;
  Gate gate;
  TestWork blocker("blocker", 9, 9, journal, &gate);
  TestWork again("again", 1, 1, journal, nullptr, 2);
  TestWork later("later", 1, 1, journal);
  NAsyncWorkMgr mgr(1);
  ASSERT_TRUE(mgr.StartThreads());
  // All three are queued before the single worker gets past the blocker.
  mgr.PostRequest(&blocker);
  mgr.PostRequest(&again);
  mgr.PostRequest(&later);
  ASSERT_TRUE(WaitFor([&] { return journal.Has("start blocker"); }));
  gate.Open();
  ASSERT_TRUE(WaitFor([&] { return journal.Has("end later"); }));
  std::vector<std::string> starts;
  for (const auto& e : journal.Get()) {
    if (e.rfind("start ", 0) == 0) starts.push_back(e.substr(6));
  }
  EXPECT_EQ(starts, (std::vector<std::string>{"blocker", "again", "again", "again", "later"}));
  mgr.StopThreads();
}

TEST(NAsyncWorkMgr, StopsIdleWorkersAndCompletesOnTheCallersThread) {
  Journal journal;
  NAsyncWorkMgr mgr(3);
  ASSERT_TRUE(mgr.StartThreads());
  TestWork w("w", 1, 2, journal);
  mgr.PostRequest(&w);
  ASSERT_TRUE(WaitFor([&] { return journal.Has("end w"); }));
  EXPECT_FALSE(journal.Has("complete w"));
  ASSERT_TRUE(WaitFor([&] { return mgr.ProcessResponses(1) == 1; }));
  EXPECT_TRUE(journal.Has("complete w"));
  mgr.StopThreads();  // the destructor would too
}

// --- Pools ---

TEST(NRecycleObjectPoolMgr, HandlesBorrowAndGiveBack) {
  Journal journal;
  NRecycleObjectPoolMgr pools;
  int made = 0;
  pools.AddPool("TestWork", [&] {
    ++made;
    return std::make_unique<TestWork>("p", 0, 0, journal);
  });
  EXPECT_FALSE(NAsyncWorkPtr(&pools, "Unknown"));
  NAsyncWork* first = nullptr;
  {
    NAsyncWorkPtr a(&pools, "TestWork");
    ASSERT_TRUE(a);
    first = a.Get();
    NAsyncWorkPtr b(std::move(a));
    EXPECT_FALSE(a);  // NOLINT(bugprone-use-after-move): the source is empty by contract
    EXPECT_EQ(b.Get(), first);
    EXPECT_EQ(pools.GetFreeCount("TestWork"), 0u);
  }
  EXPECT_EQ(pools.GetFreeCount("TestWork"), 1u);  // given back once, not twice
  NAsyncWorkPtr again(&pools, "TestWork");
  EXPECT_EQ(again.Get(), first);
  EXPECT_EQ(made, 1);
}

// --- File log ---

class FileLog : public ::testing::Test {
 protected:
  FileLog() : m_folder(m_temp.Path()) {
    const plat::LocalTime t = plat::ToLocalTime(m_clock->TimeSeconds());
    m_clock->SetSeconds(plat::FromLocalTime(t.year, t.month, t.day, 23, 59, 0, -1));
  }
  std::string Host(const std::string& gamePath) { return plat::MapPath(gamePath); }

  testsupport::TempDir m_temp;
  testsupport::ScopedWorkingFolder m_folder;
  plat::ScopedManualClock m_clock;
};

TEST_F(FileLog, LineLayout) {
  NFileLog log("Log", "trace", true);
  ASSERT_TRUE(log.IsReady());
  log.Write("src/app/some_file.cpp", 42, "value %d", 7);
  const plat::LocalTime t = plat::ToLocalTime(plat::GetTimeSeconds());
  char expected[128];
  std::snprintf(expected, sizeof expected, "%-30s [%02d-%02d-%02d 23:59:00.%03d] value 7\n", "some_file.cpp(42)",
                t.year, t.month, t.day, static_cast<int>(plat::GetTickMs() % 1000));
  EXPECT_EQ(testsupport::ReadHostFile(Host(log.PartPath(t.year, t.month, t.day, 0))), expected);
  log.SetEnabled(false);
  log.WriteIfEnabled("x.cpp", 1, "hidden");
  EXPECT_EQ(testsupport::ReadHostFile(Host(log.PartPath(t.year, t.month, t.day, 0))), expected);
}

TEST_F(FileLog, RollsOverPast3MiBAndAtMidnight) {
  const plat::LocalTime today = plat::ToLocalTime(plat::GetTimeSeconds());
  {
    NFileLog log("Log", "trace", true);
    const std::string text(2000, 'x');
    while (log.GetPart() == 0) log.Write("a.cpp", 1, "%s", text.c_str());
    EXPECT_GT(plat::GetFileSize(log.PartPath(today.year, today.month, today.day, 0)), NFileLog::kPartLimit);
    log.Write("a.cpp", 2, "next part");
    EXPECT_NE(testsupport::ReadHostFile(Host(log.PartPath(today.year, today.month, today.day, 1))).find("next part"),
              std::string::npos);
  }
  // A new log of the same day goes on in the last part.
  {
    NFileLog log("Log", "trace", true);
    EXPECT_EQ(log.GetPart(), 1);
    m_clock->SetSeconds(plat::GetTimeSeconds() + 120);  // past midnight
    log.Write("a.cpp", 3, "new day");
    const plat::LocalTime tomorrow = plat::ToLocalTime(plat::GetTimeSeconds());
    EXPECT_EQ(log.GetPart(), 0);
    EXPECT_NE(
        testsupport::ReadHostFile(Host(log.PartPath(tomorrow.year, tomorrow.month, tomorrow.day, 0))).find("new day"),
        std::string::npos);
  }
}

TEST_F(FileLog, PurgesFilesOlderThanTheKeptDays) {
  plat::CreateDirectory("Log");
  const std::string old = "Log\\trace(20000101).txt";
  const std::string other = "Log\\other(20000101).txt";
  testsupport::WriteHostFile(Host(old), "old");
  testsupport::WriteHostFile(Host(other), "other");
  const plat::LocalTime t = plat::ToLocalTime(plat::GetTimeSeconds() - 10 * 86400);
  char recent[64];
  std::snprintf(recent, sizeof recent, "Log\\trace(%04d%02d%02d).txt", t.year, t.month, t.day);
  testsupport::WriteHostFile(Host(recent), "recent");
  NFileLog log("Log", "trace", true);
  EXPECT_FALSE(plat::FileExists(old));
  EXPECT_TRUE(plat::FileExists(other));
  EXPECT_TRUE(plat::FileExists(recent));
  log.PurgeOld(5);
  EXPECT_FALSE(plat::FileExists(recent));
}

// --- Addresses ---

TEST(NIPAddr, PrivateRangesIncludeBothEnds) {
  struct Case {
    const char* text;
    bool isPrivate;
  };
  const Case cases[] = {{"10.0.0.0", true},        {"10.255.255.255", true}, {"11.0.0.0", false},
                        {"172.15.255.255", false}, {"172.16.0.0", true},     {"172.31.255.255", true},
                        {"172.32.0.0", false},     {"192.168.0.0", true},    {"192.168.255.255", true},
                        {"192.169.0.0", false},    {"8.8.8.8", false}};
  for (const Case& c : cases) {
    const NIPAddr address{std::string(c.text)};
    EXPECT_EQ(NIPAddr::IsPrivate(address.GetAddress()), c.isPrivate) << c.text;
    EXPECT_STREQ(address.ToString(), c.text);
  }
  EXPECT_EQ(NIPAddr(std::string("not an address")).GetAddress(), 0u);
  EXPECT_STREQ(NIPAddr().ToString(), "0.0.0.0");
}

TEST(NIPAddr, LocalAddressMatchesItsKind) {
  for (int kind : {0, 1}) {
    const uint32_t address = NIPAddr::GetLocalAddress(kind);
    if (address != 0) {
      EXPECT_EQ(NIPAddr::IsPrivate(address), kind == 0);
    }
  }
}

}  // namespace
