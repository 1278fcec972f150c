// Chat lines routed to the tabs: five docked tabs and five detached tab
// windows, every history full, take 1,000 lines of mixed kinds (speakers,
// party and guild lines, long lines that wrap, lines for every tab). One
// iteration is the 1,000 lines through the chat window's message 37, each
// box recording, wrapping and marking itself for redraw; the drawing itself
// is the frame's. Beside it a plain loop hands every line straight to the
// boxes it reached, recorded and added as one row of a width measured
// beforehand: no routing, colour codes, splitting, measuring or wrapping.
// The target is a ratio of the two medians of CPU time, taken in the same
// run, so that it carries between machines.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "3dlib/gdi_text.h"
#include "frame_stats.h"
#include "platform/codepage.h"
#include "recording_scene.h"
#include "session/session_instance.h"
#include "session/session_option_switches.h"
#include "support/temp_dir.h"
#include "tools/hud_data_writer.h"
#include "ui/controls/chat_his_box.h"
#include "ui/render_adapters.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/chat/chat_tabs.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/chat/sub_chat_wnds.h"
#include "windows/windows_install.h"

namespace {

constexpr int kTabsEach = 5;
constexpr int kLines = 1000;
// The plain loop already does most of the work (each box records the line
// and adds a row; a full history drops its older half and is wrapped again):
// routing, splitting, measuring and wrapping add about a quarter to it (1.27
// to 1.30 times the plain loop in runs on a loaded machine whose absolute
// times went from 4.2 to 7.0 ms). A path that grows by a sixth misses.
constexpr double kTargetOverPlain = 1.5;

struct Line {
  std::string text;
  uint32_t colour;
  int kind;
};

std::vector<Line> MixedLines() {
  std::vector<Line> lines;
  for (int i = 0; i < kLines; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 6) {
      case 0:
        lines.push_back({"Walker : hello there number " + n, 0xFFFFFF, 1});
        break;
      case 1:
        lines.push_back({"Party member : ready " + n, 0xFFC8C8, 3});
        break;
      case 2:
        lines.push_back({"Guild : " + std::string(150, 'g') + n, 0xB4FFB4, 4});
        break;
      case 3:
        lines.push_back({"You got " + n + " zeny", 0x00FFFF, 14});
        break;
      case 4:
        lines.push_back({"^FF0000Notice^FFFFFF for everybody " + n, 0xFFFFFF, 22});
        break;
      default:
        lines.push_back({"A warning " + n, 0x0000FF, 0});
        break;
    }
  }
  return lines;
}

struct Routing {
  Routing() {
    plat::SetServiceCodePage(949);
    CreateSession();
    UIWindowMgr::CreateInstance();
    mgr = UIWindowMgr::GetInstance();
    mgr->SetScreenSize(1024, 768);
    adapters.Install(mgr);
    RegisterGameWindows(*mgr);
    SessionOptions().m_bCanSetChatMode = 0;
    SubChatTabLists& tabs = GetChatTabs();
    const int kinds[kTabsEach][3] = {{0, 1, 3}, {1, 4, 14}, {3, 4, 0}, {14, 1, 3}, {4, 0, 14}};
    for (int i = 0; i < kTabsEach; ++i) {
      SubChatTab tab;
      tab.name = "Tab" + std::to_string(i);
      for (const int kind : kinds[i]) tab.options[static_cast<size_t>(kind)] = true;
      tabs.attached.emplace(i, tab);
      tab.name = "Out" + std::to_string(i);
      tab.x = 20 + 40 * i;
      tab.y = 20 + 30 * i;
      tab.width = 312;
      tab.height = 138;
      tabs.detached.emplace(i, tab);
    }
    chat = dynamic_cast<UINewChatWnd*>(mgr->MakeWindow(kWndChat));
    for (int i = 0; i < 3; ++i) Deliver();  // every history full
    FindTakers();
  }
  ~Routing() {
    adapters.Uninstall();  // it reaches the manager
    UIWindowMgr::DestroyInstance();
    CFontCache::Clear();
    GetChatTabs() = SubChatTabLists{};
  }
  void Deliver() {
    for (const Line& line : lines) Send(line);
  }
  void Send(const Line& line) {
    chat->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>(line.text.c_str()), line.colour, line.kind, 0);
  }
  // The plain loop: each line recorded in the boxes it reached and added to
  // them as one row.
  void DeliverPlain() {
    for (size_t i = 0; i < lines.size(); ++i) {
      const Line& line = lines[i];
      for (UIChatHisBox* box : takers[i]) {
        box->AddHistoryLine(line.text, line.colour, "");
        box->AddPlainRow(line.text, widths[i], line.colour, "");
      }
    }
  }
  // The boxes each line reaches, found by sending it alone (every line's
  // text is its own), and its width in the chat font.
  void FindTakers() {
    std::vector<UIChatHisBox*> boxes;
    if (chat) boxes = chat->m_boxes;
    for (const auto& [index, window] : mgr->GetSubChatWnds())
      if (auto* sub = dynamic_cast<UISubChatHisWnd*>(window)) boxes.push_back(sub->m_box);
    for (const Line& line : lines) {
      Send(line);
      std::vector<UIChatHisBox*>& reached = takers.emplace_back();
      for (UIChatHisBox* box : boxes)
        if (!box->m_historyTexts.empty() && box->m_historyTexts.back() == line.text) reached.push_back(box);
      widths.push_back(UIWindow::GetTextWidth(line.text, 0, 0, 12, false));
    }
  }
  bool Ready() const {
    if (!chat || chat->m_boxes.size() != kTabsEach || mgr->GetSubChatWnds().size() != kTabsEach) return false;
    for (const auto& [index, window] : mgr->GetSubChatWnds()) {
      if (dynamic_cast<UISubChatHisWnd*>(window)->m_box->m_historyTexts.size() < 120) return false;
    }
    return true;
  }

  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd{dir.Path()};
  std::string dataError = [this] {
    std::string error;
    tools::WriteHudDefaultData(dir.File("data"), &error);
    return error;
  }();
  benchsupport::RecordingScene scene{0, 0, true};
  UIRenderAdapters adapters;
  UIWindowMgr* mgr = nullptr;
  UINewChatWnd* chat = nullptr;
  std::vector<Line> lines = MixedLines();
  std::vector<std::vector<UIChatHisBox*>> takers;  // by line
  std::vector<int> widths;                         // by line
};

void BM_ThousandChatLinesToTenTabs(benchmark::State& state) {
  Routing bench;
  if (!bench.dataError.empty() || !bench.Ready()) {
    state.SkipWithError("the tabs or their histories are not set up");
    return;
  }
  size_t reached = 0;
  for (const auto& boxes : bench.takers) reached += boxes.size();
  if (reached < kLines) return state.SkipWithError("the lines reach too few boxes for the plain loop");
  const double ratio = benchsupport::RunBesidePlainLoop(
      state, [&] { bench.Deliver(); }, [&] { bench.DeliverPlain(); });
  state.counters["lines_into_boxes"] = static_cast<double>(reached);
  benchsupport::FailAboveTarget(state, "the median CPU time of 1,000 lines over the plain loop's", ratio,
                                kTargetOverPlain, "x");
}
BENCHMARK(BM_ThousandChatLinesToTenTabs)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::IterationsOr(300));

}  // namespace

BENCHMARK_MAIN();
