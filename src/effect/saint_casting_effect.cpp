#include "effect/saint_casting_effect.h"

#include "effect/effect_env.h"
#include "effect/particle.h"
#include "effect/particle_list.h"

namespace {

constexpr int kArc = 360, kTilt = 0;
constexpr float kBandWidth = 1.5f, kGrowth = 0.07f;
constexpr int kPulseAlphaStep = 10;
// Particle slots of a segment: the ring's radius at the start of a pulse and
// its pass.
constexpr int kBaseRadius = 1, kPass = 2;

const char* const kSpellBegin = "effect\\EF_BeginSpell.wav";

// The look of one casting circle. An id without a look of its own draws
// plain white circles without a sound for 60 frames.
struct CastingLook {
  int id;
  const char* texture;
  int16_t r, g, b;  // -1: untinted
  int destBlend;
  int lastFrame;
  bool sound;
};
constexpr CastingLook kLooks[] = {
    {12, "effect\\ring_yellow.tga", 255, 255, 170, 2, 56, true},
    {58, "effect\\ring_white.tga", -1, -1, -1, 2, 56, true},
    {342, "effect\\ring_red.tga", 255, 89, 182, 2, 1000, true},
    {367, "effect\\ring_white.tga", -1, -1, -1, 2, 60, false},
    {441, "effect\\ring_blue.tga", 100, 100, 255, 2, 60, true},
    {454, "effect\\ring_black.tga", 50, 50, 50, 6, 60, true},
    {564, "effect\\ring_red.tga", 255, 89, 182, 2, 60, true},
    {826, "effect\\ring_black.tga", 50, 50, 50, 6, 60, false},
    {911, "effect\\ring_white.tga", 100, 255, 100, 2, 60, true},
};
constexpr CastingLook kPlainLook = {0, "effect\\ring_white.tga", -1, -1, -1, 2, 60, false};

const CastingLook& LookFor(int id) {
  for (const CastingLook& look : kLooks)
    if (look.id == id) return look;
  return kPlainLook;
}

}  // namespace

void CSaintCastingEffect::Init() {
  const CastingLook& look = LookFor(m_effectId);
  m_lastFrame = look.lastFrame;
  if (look.sound) {
    const C3dVector listener = GetPlayerPosition();
    PlayEffectWave(kSpellBegin, m_pos.x - listener.x, 0, m_pos.z - listener.z);
  }
  m_segments.reserve(kPasses * kRings * kSegments);
  for (int pass = 0; pass < kPasses; ++pass) {
    for (int k = 0; k < kRings; ++k) {
      for (int i = 0; i < kSegments; ++i) {
        CParticle* p = AcquireBandSegment(m_pos, look.texture, m_effectId, i, k);
        if (!p) continue;
        p->SetColor(look.r, look.g, look.b);
        p->m_destBlend = look.destBlend;
        p->m_alpha = 0;
        p->m_angle = static_cast<float>(90 * k);
        p->SetParamFloat(kBaseRadius, 3.0f + 2.0f * static_cast<float>(k));
        p->SetParamInt(kPass, pass);
        p->m_size = p->ParamFloat(kBaseRadius);
        m_segments.push_back(p);
      }
    }
  }
}

void CSaintCastingEffect::Update() {
  for (CParticle* p : m_segments) {
    p->m_pos = m_pos;
    // The second pass runs half a pulse behind the first.
    const int pulse = (p->m_age + p->ParamInt(kPass) * kPulseTicks / 2) % kPulseTicks;
    p->m_size = p->ParamFloat(kBaseRadius) + kGrowth * static_cast<float>(pulse);
    const int half = kPulseTicks / 2;
    p->m_alpha = kPulseAlphaStep * (pulse < half ? pulse : kPulseTicks - pulse);
    const int i = p->m_intParam[2];
    ChainBandSegment(*p, i, RingBandEdge(i, kArc, p->m_angle, p->m_size, kTilt, 0, kBandWidth), m_prev);
    ++p->m_age;
  }
}

void CSaintCastingEffect::Render() {
  for (CParticle* p : m_segments) RenderBandSegment(*p, p->m_intParam[2]);
}

void CSaintCastingEffect::ReleaseParticles() { ReleaseParticleList(m_segments); }
