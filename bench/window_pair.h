#pragma once
// A window against a built window of the same size on the recording device.
// Each iteration opens the window through the window manager, fills it as
// its packets would, draws one frame of the windows (the mouse over none)
// and closes it; then does the same with the pair: the NPC's say dialog,
// a built window whose class lays itself out at any size (its text viewer
// fills it), made at the window's own size and given a page of NPC text and
// its next button. Cost grows with the area (the window's surface is
// cleared, drawn and uploaded whole), so the pair has exactly the window's.
// Both are timed in turn, so a busy machine weighs on both alike; the
// benchmark reports each one's median (window_ms, pair_ms, and their CPU
// times), the ratio of the medians (ratio, cpu_ratio: the target is at most
// 1.2), both sizes and the machine's load.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "frame_stats.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "window_bench.h"
#include "windows/npc/say_dialog_wnd.h"

namespace benchsupport {

// Fills a window just made (window messages as its packets send them).
using WindowFill = std::function<void(UIWindow&)>;

// Makes, fills, draws and closes window id; false when it does not open.
inline bool OpenDrawClose(WindowBench& bench, int id, const WindowFill& fill) {
  UIWindow* window = bench.mgr->MakeWindow(id);
  if (!window) return false;
  if (fill) fill(*window);
  bench.Frame(1020, 764);
  bench.mgr->DeleteWindow(id);
  return true;
}

// The say dialog registered at width x height, and the page it is given: as
// many lines of NPC talk as its viewer shows, then the next button.
inline void RegisterSayDialogAt(UIWindowMgr& mgr, int width, int height) {
  UIWindowClass say;
  say.construct = [] { return std::make_unique<UISayDialogWnd>(); };
  say.width = width;
  say.height = height;
  say.x = 200;
  say.y = 100;
  mgr.RegisterWindowClass(kWndSayDialog, std::move(say));
}
inline void FillSayDialog(UIWindow& say) {
  static const std::string kLine = "[Guide] Good day, traveller. The meadow is quiet today.";
  const int lines = std::max(1, (say.m_h - 40) / 16);
  for (int i = 0; i < lines; ++i)
    say.SendMsg(nullptr, kMsgSayDialogText, reinterpret_cast<intptr_t>(kLine.c_str()), 1000, 0);
  say.SendMsg(nullptr, kMsgSayNextButton);
}

// The pair run: window id (filled by fill) against the say dialog of its
// size, the size the window has once filled (a window sized by its lines
// sizes itself then).
inline void RunWindowPair(benchmark::State& state, WindowBench& bench, int id, const WindowFill& fill = {}) {
  UIWindowMgr& mgr = *bench.mgr;
  UIWindow* probe = bench.dataError.empty() ? mgr.MakeWindow(id) : nullptr;
  if (!probe) {
    state.SkipWithError("the window did not open");
    return;
  }
  if (fill) fill(*probe);
  const int width = probe->m_w, height = probe->m_h;
  mgr.DeleteWindow(id);
  RegisterSayDialogAt(mgr, width, height);
  const WindowFill sayFill = FillSayDialog;
  UIWindow* pair = mgr.MakeWindow(kWndSayDialog);
  if (!pair || pair->m_w != width || pair->m_h != height) {
    state.SkipWithError("the say dialog was not made at the window's size");
    return;
  }
  mgr.DeleteWindow(kWndSayDialog);
  // The first opening of each loads the pictures both keep in the cache.
  OpenDrawClose(bench, id, fill);
  OpenDrawClose(bench, kWndSayDialog, sayFill);

  FrameTimes windowFrames, pairFrames;
  for (auto _ : state) {
    windowFrames.Time([&] { OpenDrawClose(bench, id, fill); });
    pairFrames.Time([&] { OpenDrawClose(bench, kWndSayDialog, sayFill); });
  }
  windowFrames.Report(state);
  pairFrames.Report(state, "pair_");
  state.counters["window_ms"] = windowFrames.MedianMs();
  state.counters["pair_ms"] = pairFrames.MedianMs();
  state.counters["ratio"] = windowFrames.MedianMs() / std::max(pairFrames.MedianMs(), 1e-9);
  state.counters["cpu_ratio"] = windowFrames.MedianCpuMs() / std::max(pairFrames.MedianCpuMs(), 1e-9);
  state.counters["width"] = width;
  state.counters["height"] = height;
}

}  // namespace benchsupport
