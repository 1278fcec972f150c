#include "windows/equip/render_target_wnd.h"

#include "3dlib/renderer.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/character_render.h"
#include "world/effect_router.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// The demonstration look.
void SetDemoLook(CCharacterRender& r) {
  r.m_target = C3dVector(0, 0, 0);
  r.m_job = 4073;
  r.m_sex = 1;
  r.m_head = 1;
  r.m_bodyPalette = 0;
  r.m_headPalette = 0;
  r.m_action = 4;
  r.m_frame = 0;
  r.m_accessoryBottom = 1267;
  r.m_accessoryTop = 495;
  r.m_accessoryMid = 873;
  r.m_robe = 17;
}

}  // namespace

UIRenderTargetWnd::UIRenderTargetWnd() : UIFrameWnd(1) {}

UIRenderTargetWnd::~UIRenderTargetWnd() {
  if (IEffectRouter* router = GetEffectRouter()) {
    for (CEffect* effect : m_effects) router->RemovePooled(effect);
  }
}

void UIRenderTargetWnd::OnCreate(int width, int height) {
  m_renderer = std::make_unique<CCharacterRender>(width, height);
  SetDemoLook(*m_renderer);
  IEffectRouter* router = GetEffectRouter();
  const C3dVector& at = m_renderer->m_target;
  CEffect* effect = router ? router->LaunchPooled(0, kDemoEffectId, at.x, at.y, at.z, 0, -1, 0) : nullptr;
  if (!effect) return;
  // An effect that would draw into the scene instead of this window is not kept.
  if (router->SetPooledRenderSink(effect, &AddQuadToRenderTargetWnd))
    m_effects.push_back(effect);
  else
    router->RemovePooled(effect);
}

void UIRenderTargetWnd::OnProcess() {
  // Primitives of a frame that was not drawn belong to a pool that has been
  // rewound since.
  m_extraQuads.clear();
  Invalidate();
}

void UIRenderTargetWnd::OnDraw() {
  SetColorQuad(m_w, m_h, kBlack);
  if (m_renderer) {
    std::vector<RPQuadFace*> quads;
    m_renderer->Render(&quads);
    for (RPQuadFace* quad : quads) AddRP(quad);
  }
  for (RPFace* face : m_extraQuads) AddRP(face);
  m_extraQuads.clear();
}

void UIRenderTargetWnd::AddExtraQuad(RPFace* face) {
  if (face) m_extraQuads.push_back(face);
}

void AddQuadToRenderTargetWnd(RPFace* face) {
  if (auto* wnd = dynamic_cast<UIRenderTargetWnd*>(GetWnd(kWndRenderTarget))) wnd->AddExtraQuad(face);
}
