#pragma once
// The controls' test bench: the real window manager with the framework's
// fakes, code page 949, a manual clock, a resource manager over a temporary
// data folder for interface bitmaps, and a parent window that logs every
// message its controls send. Frames are driven with synthetic mouse, keys,
// characters and compositions.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "support/temp_dir.h"
#include "support/ui_fakes.h"
#include "ui/language.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"

namespace ctest {

struct Msg {
  UIWindow* sender;
  int message;
  intptr_t a, b, c, d;
  bool operator==(const Msg&) const = default;
};

// A top-level window that records its messages and runs its children's
// per-frame work (as the game's windows do).
class Host : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
  void OnProcess() override;
  std::vector<Msg> msgs;
  std::vector<std::string> log;  // shared ordering log ("msg 6", "record", ...)
  // Called on message 0 (Enter) before it is logged: reads the sender's text.
  std::vector<std::string> enterTexts;
};

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds a host window of the id at (x, y), w x h.
  Host* MakeHost(int id, int x, int y, int w, int h);
  // Adds a control to the parent at (x, y) (created w x h first).
  template <class T>
  T* Add(UIWindow* parent, int x, int y, int w, int h, T* control) {
    control->Create(w, h);
    control->Move(x, y);
    parent->AddChild(control);
    return control;
  }
  // One frame: mouse at (x, y) with the given edges, then drawing.
  void Frame(int x, int y, bool lDown = false, bool lUp = false, bool rDown = false, bool rUp = false, int wheel = 0);
  void Click(int x, int y);
  void Key(int vk);
  void Chars(const std::string& bytes);
  void Backspace();
  // Ctrl+V with the clipboard holding utf8.
  void Paste(const std::string& utf8);
  void Compose(const std::string& utf8);
  void Commit(const std::string& utf8);
  // A bitmap of the interface folder (name after "유저인터페이스\", CP949),
  // one colour, written into the data folder.
  void WriteUiBitmap(const std::string& name, int w, int h, uint32_t argb);
  std::string Global() const { return language.GetInputText(); }
  std::pair<int, int> Selection() const;
  static std::string Cp(const char* utf8);  // UTF-8 to CP949

  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd{dir.Path()};
  plat::ScopedManualClock clock{1000000};
  testsupport::FakeTextEngine engine;
  testsupport::FakeMode mode;
  testsupport::FakeReplaySink replay;
  CLanguage language;
  UIWindowMgr* mgr = nullptr;
  int mouseX = 0, mouseY = 0;
  int savedCodePage = 0;
};

}  // namespace ctest
