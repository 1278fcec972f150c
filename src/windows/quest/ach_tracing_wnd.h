#pragma once
// UIAchTracingWnd (window 271): the on-screen list of the achievements the
// player tracks (at most three, kept by the session). It has no background:
// per record a title button ("● [title]") that folds or unfolds the record's
// lines, and an arrow button that opens the achievement book on it. Open
// records are drawn first, completed ones below, each group in tracking
// order. It reads the session's list at every redraw and keeps no copy.
// SAchTracingWndInfo keeps its place between runs. Main thread only.

#include <array>

#include "ui/frame_wnd.h"
#include "ui/window_layout.h"

class UITextButton;

// The saved place: only x and y ("ACHTRACINGWNDINFO.X", ".Y"). A place is
// kept when 0 < x <= screen width - 300 and 0 < y <= screen height - 150;
// otherwise it falls back to (screen width - 350, (screen height - 150) / 2).
class SAchTracingWndInfo : public UILayoutRecord {
 public:
  static constexpr const char* kName = "ACHTRACINGWNDINFO";
  SAchTracingWndInfo();
  void Load(const plat::RegKey& key) override;
  bool Save(plat::RegKey& key) const override;
  void Validate(int sw, int sh) override;
  static void DefaultPlace(int sw, int sh, int* x, int* y);
};

class UIAchTracingWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 300, kHeight = 150;
  static constexpr int kTitleButton = 455, kArrowButton = 456;
  static constexpr int kMaxTracked = 3;

  UIAchTracingWnd();
  ~UIAchTracingWnd() override;
  bool IsHudWindow() override { return true; }
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // 34 the saved place; 98 from a title (fold) or arrow (open the book) button.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  UITextButton* TitleButton(int k) const { return m_titles[static_cast<size_t>(k)]; }
  UITextButton* ArrowButton(int k) const { return m_arrows[static_cast<size_t>(k)]; }

 private:
  std::array<UITextButton*, kMaxTracked> m_titles{};  // children, owned by the window
  std::array<UITextButton*, kMaxTracked> m_arrows{};
  SAchTracingWndInfo* m_info = nullptr;
};
