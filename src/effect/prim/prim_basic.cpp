// The ids without a family of their own: 20 (a falling white streak) and the
// drawing of 35 (the flash cluster).

#include "3dlib/renderer.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_routines.h"
#include "platform/gfx_types.h"

namespace prim {

bool Step20(CEffectPrim& p) {
  p.m_pos.y += 5.0f;
  return true;
}

// A thin, faintly transparent white line one pixel wide from the primitive's
// position 10 units up, on the list that draws each triangle with its own
// blend factors.
void Render20(CEffectPrim& p, const C3dMatrix& view) {
  if (!g_renderer) return;
  constexpr uint32_t kFlags = kRpBlended | kRpPreset;
  RPTriangle& t = p.TriangleRecords()[0];
  D3DTLVERTEX foot{}, head{};
  g_renderer->ProjectVertex(p.m_pos, view, &foot);
  g_renderer->ProjectVertex(p.m_pos - C3dVector(0.0f, 10.0f, 0.0f), view, &head);
  t.verts[0] = foot;
  t.verts[0].color = 0x9CFFFFFFu;
  t.verts[1] = foot;
  t.verts[1].sx += 1.0f;
  t.verts[1].color = 0x9BFFFFFFu;
  t.verts[2] = head;
  t.verts[2].color = 0x9BFFFFFFu;
  for (D3DTLVERTEX& v : t.verts) {
    v.rhw = 0.999999f;
    v.specular = 0xFF000000u;
    v.tu = 0.0f;
    v.tv = 0.0f;
  }
  t.texture = nullptr;
  t.srcAlphaMode = plat::d3d::kBlendSrcAlpha;
  t.destAlphaMode = plat::d3d::kBlendInvSrcAlpha;
  g_renderer->AddTriangleRP(&t, kFlags);
}

void Render35(CEffectPrim& p, const C3dMatrix& view) { p.RenderFlashCluster(view, 1.0f, 100, 100, 255); }

}  // namespace prim
