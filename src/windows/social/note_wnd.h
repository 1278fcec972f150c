#pragma once
// Three small windows: the note (a white panel with a scrolling, wrapped
// text and a close button, made directly by its owner), the warp destination
// list (308) the server fills, and the transformation menu (291), a
// borderless list of entries over a translucent backdrop whose highlight
// follows the mouse. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class UIListBox;
class UIStaticText_LF;

class UINoteWnd_Scroll : public UIScrollWnd {
 public:
  static constexpr int kScrollBarWidth = 13;
  static constexpr int kLineHeight = 12;

  // Replaces the content with a wrapped text (it grows to the text's lines).
  void SetText(const std::string& text);
  void OnDraw() override;
  // Presses and releases go to the note in its coordinates.
  void OnLBtnDown(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnWheel(int delta) override;

  UIStaticText_LF* m_text = nullptr;  // child; null until the text is set
};

class UINoteWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 358;
  static constexpr int kHeight = 275;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void SetText(const std::string& text);

  UINoteWnd_Scroll* m_scroll = nullptr;  // child
};

class UIShowWarpWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 120;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  UIListBox* m_list = nullptr;  // child
};

struct STransMenuItem {
  static constexpr size_t kMaxText = 23;
  char text[24] = {};
  int value = 0;
  bool enabled = false;
};

class UITransMenuWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 30;
  static constexpr int kHeight = 40;

  struct Backdrop {
    int x = 0, y = 0, w = 0, h = 0;
    int flag = 0;
    uint32_t colour = 0x66000000;
    int extra = 0;
  };

  UITransMenuWnd() { m_items.reserve(8); }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnMouseMove(int x, int y) override;
  void OnLBtnDown(int x, int y) override;
  void Move(int x, int y) override;
  void Resize(int width, int height) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // Appends an entry and fits the window to the entries; a text longer than
  // 23 bytes is refused (nothing changes).
  void AddItem(const char* text, int value, bool enabled);
  void ClearItems() { m_items.clear(); }
  // The translucent rectangle the window manager lays under the menu.
  bool GetBackdropRect(UIRect* rect) override;

  std::vector<STransMenuItem> m_items;
  Backdrop m_backdrop;
  int m_lineHeight = 12;
  int m_margin = 5;
  int m_hover = -1;

 private:
  int RowHeight() const;
};
