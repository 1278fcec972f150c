#pragma once
// Shared by the schedule tests: a game mode whose single frame runs the test's
// steps (so that CModeMgr::GetGameMode finds it), the message texts of the
// notices, and a log of chat lines and game-mode requests.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/mode.h"
#include "app/mode_host.h"
#include "app/mode_mgr.h"
#include "app/schedule.h"
#include "app/schedule_host.h"
#include "app/time_scheduler.h"
#include "platform/clock.h"

namespace testsupport {

struct ChatLine {
  std::string text;
  uint32_t colour;
};

struct ScheduleLog {
  std::vector<ChatLine> chat;
  std::vector<std::pair<int, intptr_t>> requests;  // game-mode SendMsg (message, p1)
};

class StepsGameMode : public CMode {
 public:
  StepsGameMode(std::function<void()> steps, ScheduleLog& log) : m_steps(std::move(steps)), m_log(log) {}
  int Run() override {
    m_steps();
    return 0;
  }
  int SendMsg(int message, intptr_t p1, intptr_t, intptr_t, intptr_t) override {
    m_log.requests.emplace_back(message, p1);
    return 0;
  }

 private:
  std::function<void()> m_steps;
  ScheduleLog& m_log;
};

// Manual clock, a fresh scheduler and id counter, hosts that log.
class ScheduleFixture {
 public:
  ScheduleFixture() {
    CSchedulerIDAlocator::Reset();
    CTimeScheduler::CreateInstance();
    m_clock->SetSeconds(kStart);
    ModeHost modeHost;
    modeHost.sendWindowMgrMsg = [this](int message, intptr_t a, intptr_t b, intptr_t) -> intptr_t {
      if (message == 1) log.chat.push_back({reinterpret_cast<const char*>(a), static_cast<uint32_t>(b)});
      return 0;
    };
    SetModeHost(std::move(modeHost));
    ScheduleHost host;
    host.getMsgStr = [](int id) -> std::string {
      switch (id) {
        case 2348:
          return "date %04d-%02d-%02d %02d:%02d:%02d";
        case 2349:
          return "%d h %d min";
        default:
          return "msg " + std::to_string(id);
      }
    };
    host.isWindowOpen = [this](int id) { return id == openWindow; };
    host.getFeedingState = [this] { return feeding; };
    SetScheduleHost(std::move(host));
  }
  ~ScheduleFixture() {
    g_modeMgr.SetModeFactory(nullptr);
    SetScheduleHost({});
    SetModeHost({});
    CTimeScheduler::DestroyInstance();
  }

  // Runs steps inside a running game mode.
  void InGameMode(std::function<void()> steps) {
    g_modeMgr.SetModeFactory([this, steps](int type) -> std::unique_ptr<CMode> {
      if (type != kGameModeType || m_ranGameMode) return nullptr;
      m_ranGameMode = true;
      return std::make_unique<StepsGameMode>(steps, log);
    });
    m_ranGameMode = false;
    g_modeMgr.Run(kGameModeType, "test.rsw");
    g_modeMgr.SetModeFactory(nullptr);
  }

  CTimeScheduler& Scheduler() { return *CTimeScheduler::GetInstance(); }
  int32_t Now() { return plat::GetTimeSeconds(); }
  void SetNow(int32_t t) { m_clock->SetSeconds(t); }
  // One scheduler run per second up to `seconds` later.
  void RunEachSecond(int seconds, const std::function<void()>& afterRun = {}) {
    for (int i = 0; i < seconds; ++i) {
      m_clock->SetSeconds(Now() + 1);
      Scheduler().Run();
      if (afterRun) afterRun();
    }
  }

  static constexpr int32_t kStart = 1700000000;
  ScheduleLog log;
  int openWindow = -1;
  FeedingState feeding;

 private:
  plat::ScopedManualClock m_clock;
  bool m_ranGameMode = false;
};

}  // namespace testsupport
