// The shortcut bar drawn every frame: four rows of nine slots, 27 skills and
// nine items (with their counts), every skill cooling down, so each slot
// draws its picture, its level or count and a moving sweep. One frame is the
// window manager's process (the bar's hit test under the mouse) and render
// (the bar's whole redraw with FreeType text, its surface put on the screen
// through the renderer on the recording device), then the sweeps handed to
// the renderer and the frame's lists cleared. The target is 0.3 ms of CPU.

#include <benchmark/benchmark.h>

#include <span>
#include <string>
#include <vector>

#include "3dlib/gdi_text.h"
#include "3dlib/renderer.h"
#include "app/lua_bridge.h"
#include "frame_stats.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "recording_scene.h"
#include "session/cooltimer_mgr.h"
#include "session/item_data.h"
#include "session/item_table.h"
#include "session/session_inventory.h"
#include "session/session_scripts.h"
#include "session/session_shortcuts.h"
#include "session/session_skills.h"
#include "session/shortcut_records.h"
#include "session/skill_data.h"
#include "support/temp_dir.h"
#include "tools/hud_data_writer.h"
#include "tools/picture_writer.h"
#include "ui/render_adapters.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "walkers.h"
#include "window_bench.h"
#include "windows/chat/shortcut_wnd.h"
#include "windows/windows_install.h"

namespace {

using benchsupport::WriteWalkerSprite;

constexpr int kSkills = 27;
constexpr int kItems = 9;
constexpr const char* kIconFolder =  // "유저인터페이스/item/" on the host
    "data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/item/";
// What the bar asks the skill scripts: the picture's name, the level rule,
// and for the tooltip of the slot under the mouse the skill's name, its SP
// and the slot's key.
const char kSkillNames[] =
    "function GetSkillIdName(id) return 'SK_' .. id end\n"
    "function IsLevelUseSkill(id) return false end\n"
    "function GetSkillName(id) return 'Skill ' .. id end\n"
    "function GetLevelUseSpAmount(id, level) return 5 * level end\n"
    "function GetHotKey(tab, index) return 0, 0, '', '' end\n";

void WriteIcon(const testsupport::TempDir& dir, const std::string& name, uint32_t argb) {
  const std::vector<uint8_t> bytes = tools::WriteBmp24(24, 24, std::vector<uint32_t>(24 * 24, argb));
  testsupport::WriteHostFile(dir.File(kIconFolder + name + ".bmp"), std::string(bytes.begin(), bytes.end()));
}

// The cool-down timers outlive the window manager (and the bar in it).
struct CooltimerLife {
  CooltimerLife() { CCooltimerMgr::CreateInstance(); }
  ~CooltimerLife() { CCooltimerMgr::DestroyInstance(); }
};

struct Bar {
  Bar() {
    WriteWalkerSprite(dir, "cursors");  // the mouse cursor over the slots
    CSessionScripts& scripts = SessionScripts();
    scripts.m_luaBridge = new CLuaBridge();
    scripts.m_luaBridge->Create();
    scripts.m_luaBridge->RunBuffer(std::span(reinterpret_cast<const uint8_t*>(kSkillNames), sizeof kSkillNames - 1),
                                   "bench", true);
    const uint32_t now = plat::GetTickMs();
    for (int i = 0; i < kSkills; ++i) {
      const int id = 100 + i;
      CSkillData skill(id);
      skill.m_level = 10;
      SessionSkills().SkillList().push_back(skill);
      WriteIcon(dir, "SK_" + std::to_string(id), 0xFF204080 + static_cast<uint32_t>(i));
      // Long cool-downs: the sweeps run through the whole measurement.
      SessionSkills().SkillCooldowns().push_back(CSkillCooldown(id, now, 600000u));
    }
    for (int i = 0; i < kItems; ++i) {
      const int id = 501 + i;
      GetOrAddItemTableEntry(id).m_identifiedResName = kItemResNames[i];
      WriteIcon(dir, kItemResNames[i], 0xFFC08040 + static_cast<uint32_t>(i));
      CItemData item;
      item.SetItemId(id);
      item.m_index = 2 + i;
      item.m_count = 10 + 37 * i;
      item.m_type = 0;
      item.m_identified = 1;
      SessionInventory().AddInventoryItem(item, false);
    }
    // Rows of three skills and one item, the rest skills.
    for (int entry = 0, skill = 0, item = 0; entry < UIShortCutWnd::kSlotCount; ++entry) {
      const bool isItem = entry % 4 == 3 && item < kItems;
      SessionShortcuts().ShortcutSlots()[static_cast<size_t>(entry)] =
          isItem ? CShortcutSlot{0, static_cast<uint32_t>(501 + item++), 0}
                 : CShortcutSlot{1, static_cast<uint32_t>(100 + skill++), 10};
    }
    bar = dynamic_cast<UIShortCutWnd*>(mgr->MakeWindow(kWndShortcut));
    for (int i = 0; i < 3; ++i) bar->SendMsg(nullptr, kMsgButtonClick, UIShortCutWnd::kPlusButton);
    bar->Move(300, 600);
    Frame();  // the sweeps are made by the first draw
  }
  void Frame() {
    UIMouseInput mouse;
    mouse.x = 300 + UIShortCutWnd::SlotX(4) + 5;  // over a slot of the second row
    mouse.y = 600 + 33 + 10;
    mgr->OnProcess(mouse);
    mgr->Render();
    CCooltimerMgr::GetInstance()->SubmitOverlays2();
    scene.m_renderer->ClearRenderLists();
  }
  size_t Sweeps() const {
    size_t n = 0;
    for (const CSkillCooldown& c : SessionSkills().SkillCooldowns()) n += c.overlays.size();
    return n;
  }

  static constexpr const char* kItemResNames[kItems] = {"potion_a", "potion_b", "potion_c", "arrow_a", "arrow_b",
                                                        "gem_a",    "gem_b",    "herb_a",   "herb_b"};
  CooltimerLife timers;
  benchsupport::WindowBench window;
  testsupport::TempDir& dir = window.dir;
  UIWindowMgr* mgr = window.mgr;
  benchsupport::RecordingScene& scene = window.scene;
  UIShortCutWnd* bar = nullptr;
};

void BM_FullShortcutBarWithCooldownsDrawn(benchmark::State& state) {
  Bar bench;
  if (!bench.window.dataError.empty() || !bench.bar || bench.bar->m_rows != 4 || bench.Sweeps() != kSkills) {
    state.SkipWithError("the bar is not full, or not every skill cools down");
    return;
  }
  benchsupport::RunFrames(state, [&] { bench.Frame(); });
  state.counters["sweeps"] = static_cast<double>(bench.Sweeps());
}
BENCHMARK(BM_FullShortcutBarWithCooldownsDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
