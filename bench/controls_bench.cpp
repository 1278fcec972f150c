// A focused single-line edit control redraws every frame: one synchronisation
// with the global text input, a few text measurements and the drawing. This
// measures one window-manager frame with a focused 255-byte field, idle and
// while the caret walks right (the scroll search), with a text measurer that
// caches widths per text as the game's font layer does.

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

#include "app/globals.h"
#include "frame_stats.h"
#include "platform/codepage.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/language.h"
#include "ui/text_engine.h"
#include "ui/window_mgr.h"

namespace {

// 6 px per single-byte and 12 per double-byte character, remembered per text.
class CachedMeasurer : public UITextEngine {
 public:
  void Measure(std::string_view text, const UIFontSpec& font, int* width, int* height) override {
    auto [it, added] = m_cache.try_emplace(std::string(text), 0);
    if (added) {
      int w = 0;
      for (size_t pos = 0; pos < text.size();) {
        const size_t next = plat::NextCharPos(949, text, pos);
        w += next - pos > 1 ? 12 : 6;
        pos = next;
      }
      it->second = w;
    }
    *width = it->second;
    *height = text.empty() ? 0 : font.height;
  }
  void Draw(UISurface&, int, int, std::string_view, const UIFontSpec&, uint32_t) override {}

 private:
  std::unordered_map<std::string, int> m_cache;
};

struct Bench {
  Bench() {
    plat::SetServiceCodePage(949);
    language.SetCodePage(949);
    g_currentLanguage = &language;
    SetUITextEngine(&measurer);
    UIWindowMgr::CreateInstance();
    mgr = UIWindowMgr::GetInstance();
    auto* host = new UIWindow();
    host->Create(400, 60);
    mgr->AddWindow(host);
    edit = new UIEditCtrl();
    edit->Create(200, 16);
    host->AddChild(edit);
    std::string text;
    while (text.size() + 3 <= 255) text += "a\xB0\xA1";  // ASCII and Hangul
    edit->SetText(text.c_str());
    mgr->SetFocus(edit);
  }
  ~Bench() {
    UIWindowMgr::DestroyInstance();
    SetUITextEngine(nullptr);
    g_currentLanguage = nullptr;
  }
  void Frame() {
    mgr->OnProcess(UIMouseInput{});
    mgr->Render();
  }
  CachedMeasurer measurer;
  CLanguage language;
  UIWindowMgr* mgr = nullptr;
  UIEditCtrl* edit = nullptr;
};

void BM_FocusedFieldIdleFrame(benchmark::State& state) {
  Bench bench;
  bench.language.SetSelection(255, 255);
  benchsupport::RunFrames(state, [&] { bench.Frame(); });
}
BENCHMARK(BM_FocusedFieldIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_FocusedFieldCaretWalkingRight(benchmark::State& state) {
  Bench bench;
  int caret = 0;
  benchsupport::RunFrames(state, [&] {
    caret = caret >= 255 ? 0 : caret + 3;
    bench.language.SetSelection(caret, caret);
    bench.Frame();
  });
}
BENCHMARK(BM_FocusedFieldCaretWalkingRight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
