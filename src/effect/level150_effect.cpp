#include "effect/level150_effect.h"

#include <cstdio>

#include "effect/effect_env.h"
#include "effect/effect_memory_mgr.h"
#include "effect/particle.h"
#include "effect/particle_list.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr float kPi = 3.141592f;
constexpr float kQuarterTurn = 1.570796f;
constexpr int kBlueAura = 978, kYellowAura = 1022;
constexpr int kRingKind = 4, kFlatKind = 1;
constexpr int kRings = 4, kSegments = 22;
// Particle slots: a bubble segment's tilt (later its swell phase) and arc, a
// disc's pulse phase and size base.
constexpr int kPhase = 1, kArc = 2, kDiscBase = 4;
constexpr float kBubbleY = 5.0f;

// The bubble picture of frame n (1 to 27).
void BubbleName(char (&name)[32], int frame) { std::snprintf(name, sizeof name, "effect\\W_bubble%02d.tga", frame); }

}  // namespace

void CLevel150Effect::Init() {
  m_bubbleParticles.reserve(2 * kRings * kSegments);
  AddBubbleRings(45);
  AddBubbleRings(25);
  AddDiscs(2);
  AddDiscs(3);
}

void CLevel150Effect::AddBubbleRings(int startAlpha) {
  for (int k = 0; k < kRings; ++k) {
    const auto start = static_cast<float>((180 + 90 * k) % 360);
    const auto h = static_cast<float>(30 - k);
    for (int i = 0; i < kSegments; ++i) {
      CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
      if (!p) continue;
      char name[32];
      BubbleName(name, i + 1);
      p->SetTexture(name);
      p->m_intParam[0] = m_effectId;
      p->m_intParam[1] = kRingKind;
      p->m_intParam[2] = i;
      p->m_intParam[3] = k;
      p->m_alpha = startAlpha + 135 - 45 * k;
      if (m_effectId == kBlueAura) p->SetColor(100, 100, 255);
      if (m_effectId == kYellowAura) p->SetColor(255, 255, 100);
      p->m_angle = start;
      p->SetParamInt(kArc, 360);
      p->m_speed = h;
      p->m_size = 3.5f;
      p->SetParamInt(kPhase, 80);
      p->m_age = 0;
      CParticle::MakeUnitCorners(p->m_corners);
      const float c = h * (1 + 0.15f * GetSinDeg(9 * i));
      ChainBandSegment(*p, i, RingBandEdge(i, 360, start, 3.5f, 80, kBubbleY, c), m_prev);
      m_bubbleParticles.push_back(p);
    }
  }
}

void CLevel150Effect::AddDiscs(int variant) {
  for (int j = 0; j < 2; ++j) {
    CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
    if (!p) continue;
    p->m_intParam[0] = m_effectId;
    p->m_intParam[1] = kFlatKind;
    p->m_intParam[2] = j;
    p->m_intParam[3] = 0;
    p->SetParamInt(kPhase, 180 * j);
    p->m_alpha = 200;
    p->m_age = 0;
    p->SetTexture(variant == 3 ? "effect\\cir0002.tga" : "effect\\emp shock.tga");
    p->SetParamFloat(kDiscBase, variant == 3 ? 18.0f : 11.0f);
    CParticle::MakeUnitCorners(p->m_corners);
    m_discParticles.push_back(p);
    TintAura(*p, m_effectId, kBlueAura, kYellowAura, variant == 3 ? 35 : 105);
  }
}

void CLevel150Effect::Update() {
  ForEachParticle(m_bubbleParticles, [&](CParticle* p) {
    p->m_pos = m_pos;
    int phase = p->ParamInt(kPhase) - 1;
    int alpha = p->m_alpha;
    if (phase < 10) {
      phase = 10;
      alpha = 0;
    }
    float size = p->m_size + 0.07f;
    if (size >= 3.5f) {
      alpha -= 3;
      if (alpha <= 0) {
        size = 2.87f;
        alpha = 0;
        phase = 74;
      }
    } else {
      alpha += 10;
    }
    p->m_alpha = alpha;
    p->SetParamInt(kPhase, phase);
    p->m_size = size;
    const float h = p->m_speed;
    const float profile = h + 0.15f * h * GetSinDeg(9 * p->m_intParam[2]);
    p->m_local.MakeScale(size * 0.5f, GetSinDeg(phase) * h / profile, size * 0.5f);
    ++p->m_age;
  });
  const int longitude = TruncToInt(CameraLongitude());
  ForEachParticle(m_discParticles, [&](CParticle* p) {
    p->m_pos = m_pos;
    int phase = p->ParamInt(kPhase) + 3;
    if (phase >= 360) phase -= 360;
    p->SetParamInt(kPhase, phase);
    const float base = p->ParamFloat(kDiscBase);
    const float s = base * 0.1f * GetSinDeg(phase) + 1 + base * 0.8f;
    p->m_local.MakeScale(s, s, 1);
    p->m_local.AppendRotationX(kQuarterTurn);
    const float turn = static_cast<float>(23 * p->m_intParam[2] - longitude) * kPi / 180.0f - 2.7925262f;
    p->m_local.AppendRotationY(turn);
    ++p->m_age;
  });
}

void CLevel150Effect::Render() {
  // The picture is looked up by name every frame (the cache may have let an
  // unused one go), once per frame shown: every segment shows the same one.
  int shownFrame = 0;
  CTexture* shown = nullptr;
  ForEachParticle(m_bubbleParticles, [&](CParticle* p) {
    const int i = p->m_intParam[2];
    if (i <= 0) return;
    const int frame = p->m_age % kBubbleFrames + 1;
    if (frame != shownFrame) {
      char name[32];
      BubbleName(name, frame);
      p->SetTexture(name);
      shownFrame = frame;
      shown = p->m_texture;
    }
    p->m_texture = shown;
    RenderBandSegment(*p, i, 1);
  });
  ForEachParticle(m_discParticles, [](CParticle* p) { p->Render(false, 0, 1, 0, 1, 0, true); });
}

void CLevel150Effect::ReleaseParticles() {
  ReleaseParticleList(m_bubbleParticles);
  ReleaseParticleList(m_discParticles);
}

void CLevel150Effect::SetParticleColor(int r, int g, int b) {
  SetParticleListColor(m_bubbleParticles, r, g, b);
  SetParticleListColor(m_discParticles, r, g, b);
}

void CLevel150Effect::SetDestBlend(int blend) {
  SetParticleListDestBlend(m_bubbleParticles, blend);
  SetParticleListDestBlend(m_discParticles, blend);
}

void TintAura(CParticle& p, int effectId, int blueId, int yellowId, int level) {
  const auto v = static_cast<int16_t>(level);
  if (effectId == blueId) p.SetColor(v, v, 255);
  if (effectId == yellowId) p.SetColor(255, 255, v);
}
