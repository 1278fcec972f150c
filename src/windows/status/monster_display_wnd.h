#pragma once
// UIMonsterDisplayWnd (window 201): the still picture of one sprite (the first
// motion of its first action) in a small framed window with a close button.
// The quest window opens it for a monster name clicked in a quest text and
// sends it the sprite's name (message 62); the picture is "npc\<name>.spr"
// with "npc\<name>.act", palette and true-colour layers alike. Main thread
// only.

#include <cstdint>
#include <functional>
#include <string>

#include "ui/frame_wnd.h"

class UIMonsterDisplayWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 100;
  static constexpr int kHeight = 150;
  static constexpr int kBoxWidth = 75;  // the picture box from the top-left corner
  static constexpr int kBoxHeight = 125;

  UIMonsterDisplayWnd();
  ~UIMonsterDisplayWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // A name that would lead the file names out of the "npc" folder (a path
  // separator or "..") shows nothing.
  static bool IsSafeSpriteName(const std::string& name);
  // Draws the still picture of "npc\<name>" into the kBoxWidth x kBoxHeight
  // box at the window's top-left corner; false, drawing nothing, when the
  // name is unsafe or either file is missing. With layerColours each layer
  // is drawn in its own colour; beforeLayer runs before each layer is drawn.
  static bool DrawNpcPicture(UIWindow& wnd, const std::string& name, bool layerColours = false,
                             const std::function<void()>& beforeLayer = {});

  std::string m_sprName;
};
