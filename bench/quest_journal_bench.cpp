// The quest journal and the quest tracker open while the hunting counts come
// in: 50 active quests of three hunting targets each, the journal (its active
// page, 50 rows, and the information panel on the first quest) and the
// tracker open. One frame is one hunt-count packet (0x08FE) dispatched by the
// game mode's packet table, then the window manager's process and render
// with FreeType text on the recording device. The target is 0.3 ms of CPU.

#include <benchmark/benchmark.h>

#include <span>
#include <string>
#include <vector>

#include "3dlib/gdi_text.h"
#include "3dlib/renderer.h"
#include "app/lua_bridge.h"
#include "frame_stats.h"
#include "mode/game_mode.h"
#include "net/packet_writer.h"
#include "platform/codepage.h"
#include "recording_scene.h"
#include "session/quest_mgr.h"
#include "session/quest_records.h"
#include "session/session_scripts.h"
#include "support/temp_dir.h"
#include "tools/hud_data_writer.h"
#include "ui/render_adapters.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/quest/quest_display_wnd.h"
#include "windows/quest/quest_list_wnd.h"
#include "windows/quest/quest_wnd.h"
#include "windows/windows_install.h"

namespace {

constexpr int kQuests = 50;
constexpr int kTargets = 3;
constexpr int32_t kFirstQuest = 7000;
constexpr const char kScript[] =
    "function query_quest_desc(id)\n"
    "  if id < 7000 or id >= 7050 then return nil end\n"
    "  return 'Guide', 'meadow', 'guide', 150, 180, '', '', '', 0, 0, 'Reward', 'Hurry',\n"
    "         'Quest number ' .. id, 'Hunt the monsters of the field', 'Jelly', 'Hopper', 'Grub', 3600000\n"
    "end\n"
    "function query_quest_tab_episode(tab, episode) return nil end\n";

struct Journal {
  Journal() {
    plat::SetServiceCodePage(949);
    std::string error;
    tools::WriteHudDefaultData(dir.File("data"), &error);
    testsupport::WriteHostFile(dir.File("data/LuaFiles514/lua files/quest/QuestLuaFileList.lua"),
                               "QuestLuaFileList = {}");
    UIWindowMgr::CreateInstance();
    mgr = UIWindowMgr::GetInstance();
    mgr->SetScreenSize(1024, 768);
    adapters.Install(mgr);
    RegisterGameWindows(*mgr);
    CSessionScripts& scripts = SessionScripts();
    scripts.m_luaBridge = new CLuaBridge();
    scripts.m_luaBridge->Create();
    scripts.m_luaBridge->RunBuffer(std::span(reinterpret_cast<const uint8_t*>(kScript), sizeof kScript - 1), "bench",
                                   true);
    CQuestMgr::CreateInstance();

    for (int q = 0; q < kQuests; ++q) {
      CQuestRecord quest;
      quest.questId = kFirstQuest + q;
      quest.active = 1;
      quest.objectiveCount = kTargets;
      for (int t = 0; t < kTargets; ++t) {
        quest.monsterIds[static_cast<size_t>(t)] = 1002 + t;
        quest.requiredCounts[static_cast<size_t>(t)] = 100;
        quest.SetName(t, t == 0 ? "Jelly" : t == 1 ? "Hopper" : "Grub");
      }
      SessionQuestData().quests.push_back(quest);
    }
    SetQuestTrackerShown(true);
    journal = dynamic_cast<UINewQuestWnd*>(mgr->MakeWindow(kWndQuest));
    if (journal) journal->ShowQuest(kFirstQuest);
    Frame();
  }
  ~Journal() {
    adapters.Uninstall();
    UIWindowMgr::DestroyInstance();
    CQuestMgr::DestroyInstance();
    CFontCache::Clear();
  }
  // One count of one target of one quest, the next one each frame.
  std::vector<uint8_t> HuntCount() {
    const int q = step % kQuests, t = step / kQuests % kTargets;
    ++step;
    PacketWriter w = PacketWriter::Variable(0x08FE);
    w.I32(kFirstQuest + q).I32(1002 + t).U16(100).U16(static_cast<uint32_t>(step % 100));
    return w.Finish();
  }
  void Frame() {
    const std::vector<uint8_t> packet = HuntCount();
    mode.DispatchPacket(packet.data(), packet.size());
    UIMouseInput mouse;
    mouse.x = mouse.y = 5;
    mgr->OnProcess(mouse);
    mgr->Render();
    scene.m_renderer->ClearRenderLists();
  }

  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd{dir.Path()};
  benchsupport::RecordingScene scene{0, 0, true};
  UIRenderAdapters adapters;
  UIWindowMgr* mgr = nullptr;
  CGameMode mode;
  UINewQuestWnd* journal = nullptr;
  int step = 0;
};

void BM_QuestJournalAndTrackerWithHuntCounts(benchmark::State& state) {
  Journal bench;
  if (!bench.journal || bench.journal->Page(kQuestPageActive)->Rows().size() != kQuests ||
      !bench.mgr->GetWindow(kWndQuestDisplay) || !bench.mgr->GetWindow(kWndQuestDisplay)->m_show) {
    state.SkipWithError("the journal or the tracker is not showing the quests");
    return;
  }
  benchsupport::RunFrames(state, [&] { bench.Frame(); });
}
BENCHMARK(BM_QuestJournalAndTrackerWithHuntCounts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
