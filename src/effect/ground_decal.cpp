#include "effect/ground_decal.h"

#include "effect/effect_env.h"
#include "effect/effect_memory_mgr.h"
#include "effect/particle.h"

namespace {

constexpr int kDecalFlags = 5;

}  // namespace

CParticle* AcquireDecal(const C3dVector& pos, const char* texture, int effectId, int layer) {
  CParticle* p = AcquireParticle(pos.x, pos.y, pos.z, kDecalFlags);
  if (!p) return nullptr;
  p->SetTexture(texture);
  p->m_intParam[0] = effectId;
  p->m_intParam[2] = layer;
  p->m_intParam[3] = 0;
  p->m_intParam[1] = 1;
  CParticle::MakeUnitCorners(p->m_corners);
  return p;
}

C3dMatrix FlatWorldAlignedMatrix(float size) {
  C3dMatrix scale;
  scale.MakeScale(size, size, 1);
  C3dMatrix turn;
  turn.MakeRotationX(kDecalQuarterTurn);
  turn.AppendRotationY(CameraLongitude() / -180.0f * kDecalPi);
  C3dMatrix out;
  out.SetProduct(scale, turn);
  return out;
}

void RenderDecals(const std::vector<CParticle*>& decals) {
  for (CParticle* p : decals) p->Render(false, 0, 1, 0, 1, 0, true);
}

void ReleaseDecals(std::vector<CParticle*>& decals) {
  for (CParticle* p : decals) ReleaseParticle(p);
  decals.clear();
}
