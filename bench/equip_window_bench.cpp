// The equipment windows drawn every frame: the player's own window (10) and
// another character's (139) open side by side, each wearing three headgears
// and a garment, so each picture is composed from six layers (garment, body,
// head and three headgears, ordered by the layer-priority script) on every
// draw; every worn item has its icon. One frame invalidates both windows, runs the window manager's
// process (a hit test under the mouse) and render (both redraws, their
// surfaces put on the screen through the renderer on the recording device),
// then clears the renderer's lists. The target is 0.3 ms of CPU for both.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "app/lua_bridge.h"
#include "frame_stats.h"
#include "platform/codepage.h"
#include "recording_scene.h"
#include "session/item_data.h"
#include "session/item_table.h"
#include "session/login_records.h"
#include "session/session_equipment.h"
#include "session/session_name_tables.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "session/sprite_path_builder.h"
#include "support/temp_dir.h"
#include "tools/act_writer.h"
#include "tools/picture_writer.h"
#include "tools/spr_writer.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "window_bench.h"
#include "windows/equip/equip_wnd.h"
#include "world/ui_resource_mgr.h"

namespace {

constexpr int kJob = 7, kSex = 1, kHair = 2;
constexpr int kTop = 10, kMid = 11, kBottom = 12, kGarment = 17;
constexpr int kFeetX = UIEquipWnd::kWidth / 2 + 1;
constexpr int kWornItems = 4, kFirstItemId = 2241;
constexpr const char* kIconNames[kWornItems] = {"hat_top", "hat_mid", "hat_low", "cape"};
constexpr const char* kIconFolder =  // "유저인터페이스/item/" on the host
    "data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/item/";
const char kScripts[] =
    "function ReqRobSprName(r) return 'cape' end\n"
    "function GetLayerPriority(d, layer, view) return view end\n";

CItemData Worn(int index, int location, int view) {
  CItemData item;
  item.m_index = index;
  item.m_itemId = std::to_string(kFirstItemId + index - 41);
  item.m_type = 4;
  item.m_location = location;
  item.m_wearLocation = location;
  item.m_identified = 1;
  item.m_count = 1;
  item.m_listWord = view;
  return item;
}

// The resource manager and the sprite names outlive the windows.
struct SpriteNames {
  SpriteNames() {
    CUIResourceMgr::CreateInstance();
    SetSpritePathBuilderSource([]() -> ISpritePathBuilder* { return CUIResourceMgr::GetInstance(); });
    SessionNameTables().LoadSpriteNameTables();
    SessionNameTables().AccessoryNames()[kTop] = "_A";
    SessionNameTables().AccessoryNames()[kMid] = "_B";
    SessionNameTables().AccessoryNames()[kBottom] = "_C";
  }
  ~SpriteNames() {
    SetSpritePathBuilderSource(nullptr);
    CUIResourceMgr::DestroyInstance();
  }
  SpriteNames(const SpriteNames&) = delete;
  SpriteNames& operator=(const SpriteNames&) = delete;
};

struct Windows {
  Windows() {
    CSessionScripts& scripts = SessionScripts();
    scripts.m_luaBridge = new CLuaBridge();
    scripts.m_luaBridge->Create();
    scripts.m_luaBridge->RunBuffer(std::span(reinterpret_cast<const uint8_t*>(kScripts), sizeof kScripts - 1), "bench",
                                   true);
    CSessionStatus& status = SessionStatus();
    status.m_job = kJob;
    status.SetSex(kSex);
    status.m_hairStyle = kHair;
    CViewedLook& look = SessionCharacterData().viewedLook;
    look.job = kJob, look.sex = kSex, look.head = kHair, look.name = "Other";

    CSessionNameTables& s = SessionNameTables();
    int head = kHair;
    WriteLayer(s.GetBodyActName(kJob, kSex, 0), s.GetBodySprName(kJob, kSex, 0), 24, 60, -12, -60, false);
    WriteLayer(s.GetHeadActName(kJob, kSex, &head), s.GetHeadSprName(kJob, kSex, &head), 22, 22, -11, -75, true);
    for (const int view : {kTop, kMid, kBottom})
      WriteLayer(s.GetAccessoryActName(kJob, kSex, &head, view), s.GetAccessorySprName(kJob, kSex, &head, view), 24, 14,
                 -12, -80 + 6 * (view - kTop), false);
    WriteLayer(s.GetRobeActName(kJob, kSex, kGarment, false), s.GetRobeSprName(kJob, kSex, kGarment, false), 34, 40,
               -17, -55, false);

    for (int i = 0; i < kWornItems; ++i) {
      GetOrAddItemTableEntry(kFirstItemId + i).m_identifiedResName = kIconNames[i];
      const std::vector<uint8_t> bytes =
          tools::WriteBmp24(24, 24, std::vector<uint32_t>(24 * 24, 0xFF805030 + static_cast<uint32_t>(i) * 0x102010));
      testsupport::WriteHostFile(window.dir.File(std::string(kIconFolder) + kIconNames[i] + ".bmp"),
                                 std::string(bytes.begin(), bytes.end()));
    }
    CSessionEquipment& eq = SessionEquipment();
    const CItemData items[] = {Worn(41, 0x100, kTop), Worn(42, 0x200, kMid), Worn(43, 0x1, kBottom),
                               Worn(44, 0x4, kGarment)};
    for (const CItemData& item : items) {
      eq.SetEquipSlots(item);
      eq.SetViewedEquipSlots(item);
    }
    own = dynamic_cast<UIEquipWnd*>(mgr->MakeWindow(kWndEquip));
    viewed = dynamic_cast<UIEquipWnd*>(mgr->MakeWindow(kWndViewEquip));
    if (own) own->Move(100, 100);
    if (viewed) viewed->Move(500, 100);
    Frame();
  }

  void Frame() {
    own->Invalidate();
    viewed->Invalidate();
    window.Frame(900, 700);  // the mouse over neither window
  }

  // Six layers stand in each picture: the colour of each shows at its place.
  bool AllLayersDrawn(const UIEquipWnd* wnd) const {
    if (!wnd || !wnd->m_surface) return false;
    const UISurface& s = *wnd->m_surface;
    const auto at = [&s](int dx, int dy) { return s.GetPixel(kFeetX + dx, UIEquipWnd::kFeetLine + dy) & 0xFFFFFF; };
    std::vector<uint32_t> seen = {at(0, -30), at(15, -30), at(0, -54), at(0, -78), at(0, -72), at(0, -66)};
    std::sort(seen.begin(), seen.end());
    return std::unique(seen.begin(), seen.end()) == seen.end() && wnd->BuildLayers().view[UIEquipWnd::kGear4] != 0;
  }

  // One palette frame of w x h in its own colour, the first layer of every
  // motion of 104 actions at (x, y) from the feet (the second clip for a
  // head, which follows the body).
  void WriteLayer(const std::string& actName, const std::string& sprName, int w, int h, int x, int y, bool asHead) {
    tools::ActFile act;
    for (int a = 0; a < 104; ++a) {
      tools::ActMotion motion;
      tools::ActLayer layer;
      layer.x = x;
      layer.y = y;
      layer.sprIndex = 0;
      if (asHead) motion.layers.push_back(tools::ActLayer{});
      motion.layers.push_back(layer);
      act.actions.push_back({motion, motion});
      act.delays.push_back(4.0f);
    }
    tools::SprFile spr;
    spr.paletteFrames.push_back(
        {static_cast<uint16_t>(w), static_cast<uint16_t>(h), std::vector<uint8_t>(static_cast<size_t>(w) * h, 1)});
    ++m_colour;
    spr.palette[4] = static_cast<uint8_t>(40 * m_colour);
    spr.palette[5] = static_cast<uint8_t>(255 - 30 * m_colour);
    spr.palette[6] = static_cast<uint8_t>(20 * m_colour);
    Write(actName, tools::WriteAct(act));
    Write(sprName, tools::WriteSpr(spr));
  }
  void Write(const std::string& cp949Name, const std::vector<uint8_t>& bytes) const {
    std::string host = plat::ToUtf8(cp949Name, 949);
    std::replace(host.begin(), host.end(), '\\', '/');
    if (host.rfind("sprite/", 0) == 0) host = host.substr(7);
    testsupport::WriteHostFile(window.dir.File("data/sprite/" + host), std::string(bytes.begin(), bytes.end()));
  }

  benchsupport::WindowBench window;
  SpriteNames names;
  UIWindowMgr* mgr = window.mgr;
  UIEquipWnd* own = nullptr;
  UIEquipWnd* viewed = nullptr;
  int m_colour = 0;
};

void BM_OwnAndViewedEquipmentWindowsWithSixLayersDrawn(benchmark::State& state) {
  Windows bench;
  if (!bench.window.dataError.empty() || !bench.own || !bench.viewed || !bench.AllLayersDrawn(bench.own) ||
      !bench.AllLayersDrawn(bench.viewed)) {
    state.SkipWithError("the windows did not open, or a picture lacks one of its six layers");
    return;
  }
  benchsupport::RunFrames(state, [&] { bench.Frame(); });
}
BENCHMARK(BM_OwnAndViewedEquipmentWindowsWithSixLayersDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
