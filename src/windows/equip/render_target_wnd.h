#pragma once
// UIRenderTargetWnd (window 293): a window drawn from render primitives into
// a texture of its own: a demonstration character made by the paper-doll
// renderer on an opaque black ground, with a pooled effect (1090) that plays
// on it and hands its primitives to the window instead of the renderer. It is
// redrawn every frame. The window manager makes it at (0, 0), a quarter of
// the screen wide and high, and refuses a second one while it is open.

#include <memory>
#include <vector>

#include "ui/frame_wnd.h"

class CCharacterRender;
class CEffect;
struct RPFace;

class UIRenderTargetWnd : public UIFrameWnd {
 public:
  static constexpr int kDemoEffectId = 1090;

  UIRenderTargetWnd();
  ~UIRenderTargetWnd() override;

  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;

  // A primitive of the window's effect, drawn after the character at the
  // next draw (and then forgotten).
  void AddExtraQuad(RPFace* face);
  CCharacterRender* GetCharacterRender() const { return m_renderer.get(); }
  size_t GetEffectCount() const { return m_effects.size(); }

 private:
  std::unique_ptr<CCharacterRender> m_renderer;
  std::vector<CEffect*> m_effects;    // launched by the window; ended with it
  std::vector<RPFace*> m_extraQuads;  // handed in since the last draw
};

// The render sink of the window's effect: appends the primitive to window
// 293's extra quads while it is open, else drops it.
void AddQuadToRenderTargetWnd(RPFace* face);
