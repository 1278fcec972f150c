#include "effect/rotate_bg_effect.h"

#include <algorithm>

#include "effect/particle.h"
#include "effect/particle_list.h"
#include "platform/rand.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr float kQuarterTurn = 1.570796f;
constexpr float kTopHeight = 30, kHeightStep = 5, kTopWidth = 40;
// The columns fade in until this frame and out after the second.
constexpr int kFadeInFrames = 40, kFadeOutAfter = 60;
// Particle slot of a quad: its height above the position.
constexpr int kHeight = 1;

}  // namespace

void CRotateBgEffect::Init() {
  CRotateLineEffect::Init();
  m_columnQuads.reserve(kColumns * kQuadsPerColumn);
  for (int column = 0; column < kColumns; ++column) {
    const int start = plat::Rand() % 360;
    const int spin = 3 + plat::Rand() % 3;
    float width = kTopWidth;
    for (int i = 0; i < kQuadsPerColumn; ++i) {
      if (i > 0) width -= (2.2f - 0.2f * static_cast<float>(i)) * 2.0f;
      CParticle* p = AcquireBandSegment(m_pos, "effect\\storm2.tga", m_effectId, i, column);
      if (!p) continue;
      p->SetColor(50, 50, 255);
      p->m_alpha = 0;
      p->m_angle = static_cast<float>((start + 45 * i) % 360);
      p->m_speed = static_cast<float>(spin);
      p->m_size = width / 2;
      p->SetParamFloat(kHeight, kTopHeight - kHeightStep * static_cast<float>(i));
      m_columnQuads.push_back(p);
    }
  }
}

void CRotateBgEffect::Update() {
  CRotateLineEffect::Update();
  if (m_frame < kFadeInFrames)
    ++m_columnAlpha;
  else if (m_frame > kFadeOutAfter)
    m_columnAlpha = std::max(m_columnAlpha - 1, 0);
  for (CParticle* p : m_columnQuads) {
    p->m_pos = C3dVector(m_pos.x, m_pos.y - p->ParamFloat(kHeight), m_pos.z);
    p->m_angle = static_cast<float>(TruncToInt(p->m_angle + p->m_speed) % 360);
    p->m_alpha = m_columnAlpha;
    p->m_local.MakeScale(p->m_size, p->m_size, 1);
    p->m_local.AppendRotationZ(p->m_angle * kPi3d / 180.0f);
    p->m_local.AppendRotationX(kQuarterTurn);
    ++p->m_age;
  }
}

void CRotateBgEffect::Render() {
  CRotateLineEffect::Render();
  for (CParticle* p : m_columnQuads) p->Render(false, 0, 1, 0, 1, 0, true);
}

void CRotateBgEffect::ReleaseParticles() {
  CRotateLineEffect::ReleaseParticles();
  ReleaseParticleList(m_columnQuads);
}
