#include "support/ui_fakes.h"

#include <algorithm>
#include <cstdio>

#include "platform/codepage.h"
#include "ui/ui_surface.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"

namespace testsupport {
namespace {
FakeMode* g_fakeMode = nullptr;
CMode* CurrentFakeMode() { return g_fakeMode; }
}  // namespace

FakeTextEngine::FakeTextEngine() { SetUITextEngine(this); }
FakeTextEngine::~FakeTextEngine() { SetUITextEngine(nullptr); }

void FakeTextEngine::Measure(std::string_view text, const UIFontSpec& font, int* width, int* height) {
  const int codePage = plat::GetServiceCodePage();
  int w = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t next = plat::NextCharPos(codePage, text, pos);
    w += next - pos > 1 ? 12 : 6;
    pos = next;
  }
  *width = w;
  *height = text.empty() ? 0 : font.height;
}

void FakeTextEngine::Draw(UISurface& surface, int x, int y, std::string_view text, const UIFontSpec& font,
                          uint32_t colour) {
  log.push_back(DrawCall{x, y, std::string(text), font, colour, surface.GetWidth()});
}

// Only the current-mode member is the fake's: the window manager may own the
// other one.
FakeMode::FakeMode() {
  g_fakeMode = this;
  UIWindowHost host = GetUIWindowHost();
  host.getCurrentMode = &CurrentFakeMode;
  SetUIWindowHost(host);
}

FakeMode::~FakeMode() {
  g_fakeMode = nullptr;
  UIWindowHost host = GetUIWindowHost();
  host.getCurrentMode = nullptr;
  SetUIWindowHost(host);
}

int FakeMode::SendMsg(int message, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  messages.push_back(Msg{message, p1, p2});
  return 0;
}

UIWindow* FakeImeWindowHost::MakeWindow(int windowId) {
  log.push_back("make " + std::to_string(windowId));
  std::unique_ptr<UIWindow>& slot = windowId == kWndCandidate ? m_candidate : m_keyStroke;
  if (!slot) {
    if (windowId == kWndCandidate) {
      slot = std::make_unique<UICandidateWnd>();
    } else {
      slot = std::make_unique<UIKeyStrokeWnd>(m_language);
    }
    slot->Create(120, 40);
  }
  return slot.get();
}

bool FakeImeWindowHost::DeleteWindow(int windowId) {
  log.push_back("delete " + std::to_string(windowId));
  std::unique_ptr<UIWindow>& slot = windowId == kWndCandidate ? m_candidate : m_keyStroke;
  const bool wasOpen = slot != nullptr;
  slot.reset();
  return wasOpen;
}

UIWindow* FakeImeWindowHost::Find(int windowId) const {
  return (windowId == kWndCandidate ? m_candidate : m_keyStroke).get();
}

void FakeCompositor::DrawWallpaper(const UISurface& wallpaper, int x, int y, bool changed) {
  log.push_back("wallpaper " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(changed));
}

void FakeCompositor::DrawBackdrop(const UIRect& rect, uint32_t argb) {
  char colour[16];
  std::snprintf(colour, sizeof(colour), "%08X", argb);
  log.push_back("backdrop " + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                std::to_string(rect.right) + "," + std::to_string(rect.bottom) + " " + colour);
}

void FakeCompositor::UploadWindow(const UIWindow& window) { log.push_back("upload " + Name(window)); }

void FakeCompositor::PutWindow(const UIWindow& window, int x, int y, int alpha) {
  log.push_back("put " + Name(window) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                std::to_string(alpha));
}

void FakeCompositor::ForgetWindow(const UIWindow& window) { log.push_back("forget " + Name(window)); }

void FakeCompositor::DrawCursor(int type, int frame, int x, int y) {
  log.push_back("cursor " + std::to_string(type) + " " + std::to_string(frame) + " " + std::to_string(x) + "," +
                std::to_string(y));
}

std::string FakeCompositor::Name(const UIWindow& window) const { return std::to_string(window.m_id); }

int FakeCompositor::Count(std::string_view prefix) const {
  return static_cast<int>(
      std::count_if(log.begin(), log.end(), [prefix](const std::string& line) { return line.starts_with(prefix); }));
}

FakeReplaySink::FakeReplaySink() { SetUIReplaySink(this); }
FakeReplaySink::~FakeReplaySink() { SetUIReplaySink(nullptr); }

}  // namespace testsupport
