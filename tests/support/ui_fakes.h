#pragma once
// Fakes for the window framework's tests: a text engine with fixed metrics
// and a draw log, a mode that records its messages, and a window host for the
// input-method windows that records what it made and deleted.

#include <memory>
#include <string>
#include <vector>

#include "app/mode.h"
#include "ui/ime_windows.h"
#include "ui/replay_hooks.h"
#include "ui/text_engine.h"
#include "ui/ui_compositor.h"

namespace testsupport {

// 6 px per single-byte character, 12 px per double-byte character (service
// code page); the height is the font height. Installs itself while alive.
class FakeTextEngine : public UITextEngine {
 public:
  struct DrawCall {
    int x, y;
    std::string text;
    UIFontSpec font;
    uint32_t colour;
    int surfaceWidth;  // the text is cut at the edge of the surface it lands on
  };
  FakeTextEngine();
  ~FakeTextEngine() override;
  void Measure(std::string_view text, const UIFontSpec& font, int* width, int* height) override;
  void Draw(UISurface& surface, int x, int y, std::string_view text, const UIFontSpec& font, uint32_t colour) override;
  std::vector<DrawCall> log;
};

// Records SendMsg; its cursor calls show in GetCursorType. Installed as the
// window base's current mode while alive.
class FakeMode : public CMode {
 public:
  struct Msg {
    int message;
    intptr_t a, b;
  };
  FakeMode();
  ~FakeMode() override;
  int SendMsg(int message, intptr_t p1 = 0, intptr_t p2 = 0, intptr_t p3 = 0, intptr_t p4 = 0) override;
  std::vector<Msg> messages;
};

class FakeImeWindowHost : public UIImeWindowHost {
 public:
  explicit FakeImeWindowHost(const CLanguage* language) : m_language(language) {}
  UIWindow* MakeWindow(int windowId) override;
  bool DeleteWindow(int windowId) override;
  UIWindow* Find(int windowId) const;
  std::vector<std::string> log;  // "make 51", "delete 85", ...

 private:
  const CLanguage* m_language;
  std::unique_ptr<UIWindow> m_candidate;
  std::unique_ptr<UIWindow> m_keyStroke;
};

// Logs every composition call as text: "wallpaper x,y changed",
// "backdrop l,t,r,b argb", "upload <name>", "put <name> x,y alpha",
// "forget <name>", "cursor type frame x,y". A window's name is its control id
// unless names has one for it.
class FakeCompositor : public UIScreenCompositor {
 public:
  void DrawWallpaper(const UISurface& wallpaper, int x, int y, bool changed) override;
  void DrawBackdrop(const UIRect& rect, uint32_t argb) override;
  void UploadWindow(const UIWindow& window) override;
  void PutWindow(const UIWindow& window, int x, int y, int alpha) override;
  void ForgetWindow(const UIWindow& window) override;
  void DrawCursor(int type, int frame, int x, int y) override;
  std::string Name(const UIWindow& window) const;
  int Count(std::string_view prefix) const;
  std::vector<std::string> log;
};

// A replay that is recording and/or playing as the test says; recorded
// pseudo-packets are kept. Installed as the window code's sink while alive.
class FakeReplaySink : public UIReplaySink {
 public:
  FakeReplaySink();
  ~FakeReplaySink() override;
  bool IsRecording() override { return recording; }
  bool IsPlaying() override { return playing; }
  uint8_t GetOption(int n) override { return n >= 0 && n < 10 ? options[n] : 0; }
  bool Record(const std::vector<uint8_t>& bytes) override {
    records.push_back(bytes);
    return true;
  }
  bool recording = false;
  bool playing = false;
  uint8_t options[10] = {};
  std::vector<std::vector<uint8_t>> records;
};

}  // namespace testsupport
