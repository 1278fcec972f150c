#include "effect/warning_plane_effect.h"

#include "effect/ground_decal.h"
#include "effect/particle.h"
#include "platform/clock.h"

namespace {

constexpr const char* kTexture = "warning_plane.tga";
constexpr int kAlphaStep = 2;
constexpr int kAlphaTop = 250;
constexpr int kAlphaBottom = 50;

}  // namespace

void CWarningPlaneEffect::AddPlane(float x, float y, float z) {
  CParticle* p = AcquireDecal(m_pos, kTexture, m_effectId, 0);
  if (!p) return;
  p->m_size = kPlaneSize;
  p->m_alpha = kStartAlpha;
  p->SetColor(255, 0, 0);
  p->m_pos = C3dVector(x, y, z);
  m_planes.push_back(p);
}

void CWarningPlaneEffect::Update() {
  for (CParticle* p : m_planes) {
    if (m_endTime != 0) {
      p->m_local = FlatWorldAlignedMatrix(p->m_size);
      // The direction is shared and tested square by square, so the squares
      // after the one that reached a bound already step the other way.
      int a = p->m_alpha;
      if (m_bAlphaRising == 1) {
        a += kAlphaStep;
        if (a >= kAlphaTop) m_bAlphaRising = 0;
      } else {
        a -= kAlphaStep;
        if (a <= kAlphaBottom) m_bAlphaRising = 1;
      }
      p->m_alpha = a;
    }
    ++p->m_age;
  }
}

void CWarningPlaneEffect::Render() {
  if (m_endTime != 0) RenderDecals(m_planes);
}

void CWarningPlaneEffect::ReleaseParticles() { ReleaseDecals(m_planes); }

bool CWarningPlaneEffect::IsAlive() {
  if (m_endTime != 0 && m_endTime < plat::GetTickMs()) return false;
  return HasOwner();
}
