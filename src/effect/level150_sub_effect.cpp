#include "effect/level150_sub_effect.h"

#include "effect/effect_env.h"
#include "effect/effect_memory_mgr.h"
#include "effect/level150_effect.h"
#include "effect/particle.h"
#include "effect/particle_list.h"
#include "platform/rand.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr float kPi = 3.141592f;
constexpr int kBlueSub = 979, kYellowSub = 1023;
constexpr int kFlatKind = 1;
// Particle slots of a plane.
constexpr int kPlaneSize = 3, kLift = 4;

}  // namespace

void CLevel150SubEffect::Init() {
  constexpr int kWaveLevels[] = {105, 5, 55, 155};
  m_sparkParticles.reserve(8);
  for (int w = 0; w < 4; ++w) {
    for (int j = 0; j < 2; ++j) {
      CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
      if (!p) continue;
      p->SetTexture("effect\\emp shock.tga");
      p->m_angle = static_cast<float>(plat::Rand() % 360);
      p->m_alpha = 200;
      p->SetParamFloat(kPlaneSize, 10);
      p->SetParamFloat(kLift, 10);
      p->m_intParam[0] = m_effectId;
      p->m_intParam[1] = kFlatKind;
      p->m_intParam[2] = j;
      p->m_intParam[3] = w;
      p->m_age = -20 * w;  // each wave waits 20 ticks longer
      CParticle::MakeUnitCorners(p->m_corners);
      m_sparkParticles.push_back(p);
      TintAura(*p, m_effectId, kBlueSub, kYellowSub, kWaveLevels[w]);
    }
  }
}

void CLevel150SubEffect::Update() {
  const int longitude = TruncToInt(CameraLongitude());
  for (CParticle* p : m_sparkParticles) {
    p->m_pos = m_pos;
    // A waiting plane keeps its last matrix (the identity after Init).
    if (p->m_age > 0) {
      auto size = static_cast<float>(static_cast<double>(p->ParamFloat(kPlaneSize)) * 1.02);
      if (size > 20) {
        p->m_alpha -= 3;
        if (p->m_alpha <= 0) {
          p->m_angle = static_cast<float>(plat::Rand() % 360);
          p->m_alpha = 200;
          size = 10;
        }
      }
      p->SetParamFloat(kPlaneSize, size);
      p->m_local.MakeScale(size * 0.5f, size * 0.5f, 1);
      p->m_local.AppendRotationY(static_cast<float>(TruncToInt(p->m_angle) - longitude) * kPi / 180.0f);
      p->m_local.AppendTranslation(C3dVector(0, -p->ParamFloat(kLift), 0));
    }
    ++p->m_age;
  }
}

void CLevel150SubEffect::Render() {
  for (CParticle* p : m_sparkParticles) p->Render(false, 0, 1, 0, 1, 0, true);
}

void CLevel150SubEffect::ReleaseParticles() { ReleaseParticleList(m_sparkParticles); }

void CLevel150SubEffect::SetParticleColor(int r, int g, int b) { SetParticleListColor(m_sparkParticles, r, g, b); }

void CLevel150SubEffect::SetDestBlend(int blend) { SetParticleListDestBlend(m_sparkParticles, blend); }
