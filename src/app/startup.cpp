#include "app/startup.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "app/globals.h"
#include "app/json_info_mgr.h"
#include "app/mode.h"
#include "app/mode_host.h"
#include "app/mode_mgr.h"
#include "app/time_scheduler.h"
#include "platform/clock.h"
#include "platform/message_box.h"

namespace {

// Until the login and game modes exist the program runs this mode: the loop
// every mode follows, with a frame that does nothing and a quit after a few
// seconds, so that the whole life of the process can be run and watched.
class CIdleMode final : public CMode {
 public:
  static constexpr uint32_t kRunMs = 3000;

  explicit CIdleMode(int* frames) : m_frames(frames), m_startTick(plat::GetTickMs()) {}

  int Run() override {
    while (m_loopCond && !g_quitFlag) {
      ApplyPendingSubMode();
      OnUpdate();
      plat::SleepMs(1);
    }
    return 0;
  }

  void OnUpdate() override {
    ++m_subModeCnt;
    ++*m_frames;
    if (plat::TimeReached(plat::GetTickMs(), m_startTick + kRunMs)) SendMsg(kModeMsgQuit);
  }

 private:
  int* m_frames;
  uint32_t m_startTick;
};

}  // namespace

int TolvMain(const std::string& cmdLine) {
  if (!CTimeScheduler::CreateInstance()) {
    plat::ShowMessageBox("ERROR", "CTimeScheduler::CreateInstance()", plat::MsgButtons::Ok, plat::MsgIcon::Error);
    return 1;
  }
  // A quit saves the per-user configuration; the service object itself is
  // made and destroyed with the session.
  ModeHost host = GetModeHost();
  host.saveUserConfig = [] {
    if (JsonInfoMgr* mgr = JsonInfoMgr::GetInstance()) mgr->SaveUserConfig();
  };
  SetModeHost(std::move(host));

  int frames = 0;
  g_modeMgr.SetModeFactory([&frames](int modeType) -> std::unique_ptr<CMode> {
    if (modeType != kLoginModeType) return nullptr;
    return std::make_unique<CIdleMode>(&frames);
  });
  g_modeMgr.Run(kLoginModeType, "login.rsw");
  g_modeMgr.SetModeFactory(nullptr);
  CTimeScheduler::DestroyInstance();
  std::printf("tolvaren: ran the mode loop for %d frames, exiting\n", frames);
  return 0;
}
