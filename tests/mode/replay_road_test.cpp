// A game recorded through the scripted servers (login, enter, an actor
// standing before the recording, one appearing, walking, talking, another
// leaving) plays back through the login mode's replay start at every speed:
// at the same play times the same actors stand on the same cells and the
// same packets (the chat line among them) have been played.

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "3dlib/world.h"
#include "app/globals.h"
#include "app/mode_mgr.h"
#include "login_fixture.h"
#include "mode/game_mode.h"
#include "mode/game_replay_host.h"
#include "mode/login_mode.h"
#include "mode/mode_hosts.h"
#include "net/replay_file_list.h"
#include "net/replay_mgr.h"
#include "net/tolv_connection.h"
#include "session/quest_records.h"
#include "session/session.h"
#include "session/session_clock.h"
#include "session/session_current_map.h"
#include "session/session_instance.h"
#include "support/login_road.h"
#include "ui/frame_wnd.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/feature_windows_install.h"
#include "world/game_actor.h"

namespace logintest {
namespace {

using testsupport::Pkt;
using testsupport::VarPkt;

constexpr int32_t kGuide = 3000041, kPasser = 3000042;
constexpr uint32_t kFrameMs = 17;

// A newest stand entry at (x, y) facing 2 with a name.
testsupport::Bytes StandEntry(int32_t id, int x, int y, const char* name) {
  return VarPkt(0x09ff)
      .U8(0)
      .I32(id)
      .I32(0)
      .U16(150)
      .Zeros(2 + 2 + 4)
      .U16(0)
      .Zeros(2 + 4 + 2 + 2 * 6 + 4 + 2 * 2 + 4)
      .U8(0)
      .U8(1)
      .U8(static_cast<uint8_t>(x >> 2))
      .U8(static_cast<uint8_t>((x & 3) << 6 | y >> 4))
      .U8(static_cast<uint8_t>((y & 15) << 4 | 2))
      .Zeros(2 + 1 + 2 + 2 + 4 + 4 + 1 + 2)
      .Text(name)
      .Finish();
}

// What a check sees: the actors' cells, and how many packet records have
// gone by (recorded while recording, played while playing).
struct Seen {
  std::map<int32_t, std::pair<int, int>> cells;
  uint32_t records = 0;
  bool operator==(const Seen&) const = default;
};

Seen Look(CGameMode& mode) {
  Seen seen;
  for (CGameObject* o : mode.GetWorld()->Actors()) {
    auto* actor = dynamic_cast<CGameActor*>(o);
    if (!actor || actor->m_gid <= 0) continue;
    int x = 0, y = 0;
    mode.WorldToCell(actor->m_pos.x, actor->m_pos.z, &x, &y);
    seen.cells[actor->m_gid] = {x, y};
  }
  seen.records = CReplayMgr::GetInstance()->GetRecordCount();
  return seen;
}

// Play times (ms after the recording's start) checked: away from the moments
// the packets arrive, while nobody walks.
constexpr uint32_t kCheckTimes[] = {100, 450, 2100, 3400};

class ReplayRoad : public LoginFixture {
 protected:
  void SetUp() override {
    LoginFixture::SetUp();
    ASSERT_TRUE(CReplayMgr::CreateInstance());
    ASSERT_TRUE(CReplayFileList::CreateInstance());
    InstallReplayHost();
  }
  void TearDown() override {
    g_modeMgr.SetModeFactory(nullptr);
    CReplayFileList::DestroyInstance();
    CReplayMgr::DestroyInstance();
    LoginFixture::TearDown();
  }
  void Run(testsupport::LoginRoadDriver& road, int startState) {
    RegisterLoginWindows(*UIWindowMgr::GetInstance());
    RegisterFeatureWindows(*UIWindowMgr::GetInstance());
    g_loginStartState = startState;
    g_modeMgr.SetModeFactory(MakeMode);
    g_modeMgr.Run(kLoginModeType, "login.rsw");
  }
};

TEST_F(ReplayRoad, ARecordedGamePlaysBackAtEverySpeedWithTheSameActorsCellsAndPackets) {
  testsupport::LoginRoadDriver road;
  CReplayMgr* replay = CReplayMgr::GetInstance();
  uint8_t options[30] = {};
  options[6] = 1;  // chat lines are recorded
  replay->SetOptions(options, sizeof options);

  // --- Recording.
  std::map<uint32_t, Seen> recorded;
  uint32_t recordStart = 0;
  bool recording = false;
  auto& map = road.Servers().map;
  road.SetGameFrames(260, [&](int frame) {
    m_clock->Advance(kFrameMs);
    CGameMode* mode = g_modeMgr.GetGameMode<CGameMode>();
    if (!mode || !mode->GetWorld()) return;
    if (recording) {
      const uint32_t t = m_clock->TickMs() - recordStart;
      for (uint32_t check : kCheckTimes)
        if (t >= check && !recorded.count(check)) recorded[check] = Look(*mode);
    }
    switch (frame) {
      case 0:
        map.Push(StandEntry(kGuide, 102, 100, "Guide"));
        // The map's number, told before the recording: the file's header keeps it.
        map.Push(Pkt(0x099b).U16(37).U32(0).Finish());
        // Three quests known before the recording: only the snapshot carries them.
        map.Push(VarPkt(0x02b1).U32(3).I32(401).U8(1).I32(402).U8(0).I32(403).U8(1).Finish());
        break;
      case 10:
        std::filesystem::create_directories("Replay");  // the program folder's, made at start-up
        ASSERT_EQ(mode->SendMsg(273), 1);
        recordStart = m_clock->TickMs();
        recording = true;
        break;
      case 20:
        map.Push(StandEntry(kPasser, 104, 100, "Passer"));
        break;
      case 40:
        // From (104, 100) to (108, 100), starting at the server's now.
        map.Push(Pkt(0x0086)
                     .I32(kPasser)
                     .U8(104 >> 2)
                     .U8((104 & 3) << 6 | 100 >> 4)
                     .U8((100 & 15) << 4 | 108 >> 6)
                     .U8((108 & 63) << 2 | 100 >> 8)
                     .U8(100)
                     .U8(0x88)
                     .U32(SessionClock().GetServerTick())
                     .Finish());
        break;
      case 70:
        map.Push(VarPkt(0x008d).I32(kPasser).Text("Passer : hello").Finish());
        break;
      case 150:
        map.Push(Pkt(0x0080).I32(kGuide).U8(0).Finish());
        break;
      case 258:
        mode->SendMsg(274);
        break;
      default:
        break;
    }
  });
  road.Install();
  Run(road, kLoginStart);
  road.Uninstall();
  ASSERT_FALSE(road.TimedOut());
  ASSERT_EQ(recorded.size(), std::size(kCheckTimes));
  // The recording saw what the checks are about.
  EXPECT_EQ(recorded[100].cells.count(kGuide), 1u);
  EXPECT_EQ(recorded[100].cells.count(kPasser), 0u);
  EXPECT_EQ(recorded[450].cells.at(kPasser), std::make_pair(104, 100));
  EXPECT_EQ(recorded[2100].cells.at(kPasser), std::make_pair(108, 100));
  EXPECT_EQ(recorded[3400].cells.count(kGuide), 0u);
  EXPECT_GT(recorded[2100].records, recorded[450].records);  // the walk and the chat line
  EXPECT_EQ(replay->GetState(), CReplayMgr::kIdle);

  // --- Playback at each speed, through the login mode's replay start.
  for (int speedSteps : {-2, -1, 0, 1, 2}) {
    SCOPED_TRACE("speed steps " + std::to_string(speedSteps));
    std::map<uint32_t, Seen> played;
    float speed = 1.0f;
    int frame = 0;
    road.SetGameFrames(road.GameFrames() + 1200, [&](int) {
      m_clock->Advance(kFrameMs);
      CGameMode* mode = g_modeMgr.GetGameMode<CGameMode>();
      if (!mode || !mode->GetWorld()) return;
      if (frame++ == 0) {
        EXPECT_EQ(g_replayPlaying, 1);
        EXPECT_EQ(SessionCurrentMap().m_mapId, 37);
        // The guide stood there before the recording: the snapshot brings it.
        EXPECT_NE(mode->GetWorld()->GetGameActor(kGuide), nullptr);
        // So are the quests, restored before the map was entered.
        std::vector<std::pair<int32_t, int>> quests;
        for (const CQuestRecord& q : SessionQuestData().quests) quests.emplace_back(q.questId, q.active);
        EXPECT_EQ(quests, (std::vector<std::pair<int32_t, int>>{{401, 1}, {402, 0}, {403, 1}}));
        for (int i = 0; i < speedSteps; ++i) mode->SendMsg(279);
        for (int i = 0; i > speedSteps; --i) mode->SendMsg(278);
        speed = replay->GetSpeed();
        mode->SendMsg(275);
        return;
      }
      const uint32_t t = static_cast<uint32_t>(replay->GetPlayClock());
      for (uint32_t check : kCheckTimes)
        if (t >= check && !played.count(check)) played[check] = Look(*mode);
      if (played.size() == std::size(kCheckTimes)) g_modeMgr.Quit();
    });
    if (SessionLive()) {
      // Whatever the session holds now is replaced by the recorded list.
      CQuestRecord stale;
      stale.questId = 999;
      SessionQuestData().quests = {stale};
      SessionCurrentMap().m_mapId = 0;
    }
    road.Install();
    CReplayFileList::GetInstance()->Scan();
    ASSERT_EQ(CReplayFileList::GetInstance()->GetEntryCount(), 1);
    CReplayFileList::GetInstance()->Select(0);
    CReplayFileList::GetInstance()->SetReplayMgr(replay);
    Run(road, kLoginReplayOpen);
    road.Uninstall();
    EXPECT_EQ(speed, std::vector<float>({0.25f, 0.5f, 1.0f, 2.0f, 4.0f})[speedSteps + 2]);
    ASSERT_EQ(played.size(), std::size(kCheckTimes)) << "play clock " << replay->GetPlayClock();
    for (uint32_t check : kCheckTimes) {
      SCOPED_TRACE("at " + std::to_string(check) + " ms");
      EXPECT_EQ(played[check].cells, recorded[check].cells);
      EXPECT_EQ(played[check].records, recorded[check].records);
    }
    replay->CloseFile();
    replay->SetState(CReplayMgr::kIdle);
  }
}

// The windows open when a recording starts, and the display mode, come back
// when the playback enters the map.
TEST_F(ReplayRoad, WindowsOpenWhenTheRecordingStartsAndTheDisplayModeComeBack) {
  testsupport::LoginRoadDriver road;
  CReplayMgr* replay = CReplayMgr::GetInstance();
  UIWindowMgr& mgr = *UIWindowMgr::GetInstance();
  constexpr int kNoted = 90;
  UIWindowClass cls;
  cls.construct = [] { return std::make_unique<UIFrameWnd>(); };
  cls.width = cls.height = 20;
  mgr.RegisterWindowClass(kNoted, std::move(cls));
  UIWindowClass shortcut;
  shortcut.construct = [] { return std::make_unique<UIFrameWnd>(); };
  shortcut.width = shortcut.height = 20;
  mgr.RegisterWindowClass(kWndShortcut, std::move(shortcut));
  UIWindowClass basic;
  basic.construct = [] { return std::make_unique<UIFrameWnd>(); };
  basic.width = basic.height = 20;
  mgr.RegisterWindowClass(kWndBasicInfo, std::move(basic));
  // Recorded without the shortcut bar's option and without the basic
  // information window's: both stay hidden in the playback, though the
  // recording had them on show.
  std::array<uint8_t, replay::kOptionCount> options{};
  options.fill(1);
  options[7] = 0;
  options[0] = 0;
  replay->SetOptions(options.data(), static_cast<int>(options.size()));
  road.SetGameFrames(30, [&](int frame) {
    m_clock->Advance(kFrameMs);
    CGameMode* mode = g_modeMgr.GetGameMode<CGameMode>();
    if (!mode || !mode->GetWorld()) return;
    if (frame == 5) {
      mgr.MakeWindow(kNoted);
      mgr.MakeWindow(kWndShortcut);
      mgr.MakeWindow(kWndBasicInfo);
      mgr.SetDisplayMode(2);
      std::filesystem::create_directories("Replay");
      ASSERT_EQ(mode->SendMsg(273), 1);
    }
    if (frame == 20) mode->SendMsg(274);
  });
  road.Install();
  Run(road, kLoginStart);
  road.Uninstall();
  ASSERT_FALSE(road.TimedOut());
  mgr.DeleteAllWindows();
  mgr.SetDisplayMode(0);

  bool open = false;
  int shortcutShown = -1, basicShown = -1;
  int displayMode = -1;
  road.SetGameFrames(road.GameFrames() + 50, [&](int) {
    m_clock->Advance(kFrameMs);
    CGameMode* mode = g_modeMgr.GetGameMode<CGameMode>();
    if (!mode || !mode->GetWorld()) return;
    open = mgr.GetWindow(kNoted) != nullptr;
    if (const UIWindow* bar = mgr.GetWindow(kWndShortcut)) shortcutShown = bar->m_show ? 1 : 0;
    if (const UIWindow* basicInfo = mgr.GetWindow(kWndBasicInfo)) basicShown = basicInfo->m_show ? 1 : 0;
    displayMode = mgr.GetDisplayMode();
    g_modeMgr.Quit();
  });
  road.Install();
  CReplayFileList::GetInstance()->Scan();
  ASSERT_EQ(CReplayFileList::GetInstance()->GetEntryCount(), 1);
  CReplayFileList::GetInstance()->Select(0);
  CReplayFileList::GetInstance()->SetReplayMgr(replay);
  Run(road, kLoginReplayOpen);
  road.Uninstall();
  EXPECT_TRUE(open);
  EXPECT_EQ(shortcutShown, 0);
  EXPECT_EQ(basicShown, 0);
  EXPECT_EQ(displayMode, 2);
  replay->CloseFile();
  replay->SetState(CReplayMgr::kIdle);
}

}  // namespace
}  // namespace logintest
