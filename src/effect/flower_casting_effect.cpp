#include "effect/flower_casting_effect.h"

#include <algorithm>

#include "effect/effect_env.h"
#include "effect/effect_memory_mgr.h"
#include "effect/particle.h"
#include "effect/particle_list.h"

namespace {

constexpr int kSegments = 21;
// Particle slots of a petal segment.
constexpr int kTilt = 1, kArc = 2, kRise = 3, kBaseSpeed = 4;

struct Petal {
  float radius;
  int tilt;
  float speed;
  float start;
};
constexpr Petal kSets[2][4] = {
    {{4.5f, 85, 27, 0}, {5.0f, 80, 28, 90}, {5.5f, 70, 29, 180}, {5.0f, 75, 30, 270}},
    {{5.5f, 50, 30, 90}, {6.0f, 55, 29, 180}, {6.5f, 65, 28, 270}, {6.0f, 60, 27, 0}},
};

// "effect\" and the comforting-spell chime in code page 949.
constexpr const char* kChime = "effect\\T_\xBE\xC8\xB6\xF4\xC7\xD1\xB8\xB6\xB9\xFD.wav";

}  // namespace

void CFlowerCastingEffect::Init() {
  m_lastFrame = kLastFrame;
  const C3dVector listener = GetPlayerPosition();
  PlayEffectWave(kChime, m_pos.x - listener.x, 0, m_pos.z - listener.z);
  m_particles.reserve(2 * 4 * kSegments);
  AddBandSet(0);
  AddBandSet(1);
}

void CFlowerCastingEffect::AddBandSet(int set) {
  for (int band = 0; band < 4; ++band) {
    const Petal& petal = kSets[set][band];
    for (int a = 0; a < kSegments; ++a) {
      CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
      if (!p) continue;
      p->SetTexture("effect\\ring_blue.tga");
      p->m_intParam[0] = m_effectId;
      p->m_intParam[1] = 1;
      p->m_intParam[2] = a;
      p->m_intParam[3] = band;
      p->SetParamInt(kArc, 315);
      p->SetParamInt(kTilt, petal.tilt);
      p->SetParamFloat(kRise, 0);
      p->SetParamFloat(kBaseSpeed, petal.speed);
      p->m_alpha = 0;
      p->SetColor(100, 100, 255);
      p->m_size = petal.radius;
      p->m_angle = petal.start;
      CParticle::MakeUnitCorners(p->m_corners);
      m_particles.push_back(p);
    }
  }
}

void CFlowerCastingEffect::Update() {
  for (CParticle* p : m_particles) {
    p->m_pos = m_pos;
    const int age = p->m_age;
    if (age >= 1) {
      p->m_speed = 2.5f * GetSinDeg(age % 90) + p->ParamFloat(kBaseSpeed);
      if (age < 20)
        p->m_alpha = std::min(p->m_alpha + 5, 180);
      else if (age > 110)
        p->m_alpha = std::max(p->m_alpha - 1, 0);
      const int a = p->m_intParam[2];
      float h = GetSinDeg(9 * a) * p->m_speed;
      if (age <= 90) h *= GetSinDeg(age);
      const BandEdge edge =
          RingBandEdge(a, p->ParamInt(kArc), p->m_angle, p->m_size, p->ParamInt(kTilt), 0, std::max(h, 0.0f));
      ChainBandSegment(*p, a, edge, m_prevEdge);
    }
    ++p->m_age;
  }
}

void CFlowerCastingEffect::Render() {
  for (CParticle* p : m_particles) RenderBandSegment(*p, p->m_intParam[2]);
}

void CFlowerCastingEffect::ReleaseParticles() { ReleaseParticleList(m_particles); }
