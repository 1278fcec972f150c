// The map decorations every frame: 200 of them on one map (100 pictures and
// 100 sign boards with their coloured line, two to a cell over a square of
// 10 x 10 cells), placed from the Lua table as the map is entered. One frame
// turns the camera a little (so every window moves), steps the world (each
// decoration keeps its window centred over its projected point), queues the
// objects (each projects its point), then runs the window manager's process
// and render (the windows put on the screen through the renderer on the
// recording device) and clears the renderer's lists. The target is 0.3 ms of
// CPU per frame for placing and drawing them.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "app/lua_bridge.h"
#include "frame_stats.h"
#include "recording_scene.h"
#include "support/temp_dir.h"
#include "tools/picture_writer.h"
#include "tools/sign_board_data_writer.h"
#include "window_bench.h"
#include "world/sign_board_mgr.h"
#include "world/sign_board_objects.h"

namespace {

constexpr int kCells = 64;
constexpr int kSide = 10;  // cells a side of the square the decorations stand on
constexpr int kDecorations = 2 * kSide * kSide;

// "유저인터페이스\" in the data folder's texture tree and as the game names it.
const std::string kUiHostFolder =
    "data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/";
const std::string kUiGameFolder = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";

// The two readers the program calls, and the table: the defaults row, then a
// picture and a board on each cell of the square.
std::string SignBoardScript() {
  return std::string(tools::SignBoardReaders()) + R"(
local ui = ")" +
         kUiGameFolder + "\\" + R"("
SignBoardList = { {"", 0, 0, 0, 0, ui .. "pic.bmp", "Welcome", "#102030"} }
for i = 0, )" +
         std::to_string(kSide * kSide - 1) +
         R"( do
  local x = 27 + i % 10
  local y = 27 + math.floor(i / 10)
  SignBoardList[#SignBoardList + 1] = {"meadow", x, y, 3, 1, ui .. "pic.bmp"}
  SignBoardList[#SignBoardList + 1] = {"meadow", x, y, 3, 3, ui .. "icon.bmp", "Board " .. i, "#FF8000"}
end
)";
}

void WriteBitmap(const testsupport::TempDir& dir, const std::string& path, int w, int h, uint32_t argb) {
  const std::vector<uint8_t> bytes = tools::WriteBmp24(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb));
  testsupport::WriteHostFile(dir.File(kUiHostFolder + path), std::string(bytes.begin(), bytes.end()));
}

struct Decorations {
  Decorations() {
    WriteBitmap(window.dir, "signboard/bg_signboard.bmp", 150, 30, 0xFFE0D0B0);
    WriteBitmap(window.dir, "pic.bmp", 40, 24, 0xFF2080C0);
    WriteBitmap(window.dir, "icon.bmp", 12, 12, 0xFFC04020);
    std::snprintf(window.scene.m_mode.m_mapName, sizeof window.scene.m_mode.m_mapName, "%s", "meadow.rsw");
    made = CSignBoardMgr::CreateInstance();
    lua.Create();
    const std::string script = SignBoardScript();
    if (!lua.RunBuffer({reinterpret_cast<const uint8_t*>(script.data()), script.size()}, "bench", true)) return;
    CSignBoardMgr& boards = *CSignBoardMgr::GetInstance();
    boards.LoadSignBoardList(&lua);
    boards.PlaceSignBoards();
    Frame();
  }
  ~Decorations() {
    window.mgr->DeleteAllWindows();
    window.scene.m_world.ClearObjects();
    if (made) CSignBoardMgr::DestroyInstance();
    lua.Close();
  }
  Decorations(const Decorations&) = delete;
  Decorations& operator=(const Decorations&) = delete;

  void Frame() {
    CView& view = window.scene.m_view;
    view.m_curLongitude = view.m_destLongitude = static_cast<float>(++turn % 20) - 10.0f;
    view.BuildViewMatrix();
    benchsupport::StepAndQueueFrame(window.scene);
    window.Frame(1000, 10);
  }
  // Decorations whose window stands on the screen.
  int OnScreen() const {
    int n = 0;
    for (CGameObject* o : window.scene.m_world.m_gameObjects) {
      const auto* d = dynamic_cast<C3DCooRendering*>(o);
      const UIWindow* w = d ? d->GetWindow() : nullptr;
      if (w && w->m_x + w->m_w > 0 && w->m_x < 1024 && w->m_y + w->m_h > 0 && w->m_y < 768) ++n;
    }
    return n;
  }

  benchsupport::WindowBench window{kCells};
  CLuaBridge lua;
  bool made = false;
  int turn = 0;
};

void BM_TwoHundredSignBoardsAndPicturesOnOneMap(benchmark::State& state) {
  Decorations bench;
  if (!bench.window.dataError.empty() ||
      bench.window.scene.m_world.m_gameObjects.size() != static_cast<size_t>(kDecorations)) {
    state.SkipWithError("the decorations were not all placed");
    return;
  }
  benchsupport::RunFrames(state, [&] { bench.Frame(); });
  state.counters["on_screen"] = bench.OnScreen();
}
BENCHMARK(BM_TwoHundredSignBoardsAndPicturesOnOneMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
