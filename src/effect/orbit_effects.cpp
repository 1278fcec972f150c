#include "effect/orbit_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "effect/effect_env.h"
#include "effect/effect_memory_mgr.h"
#include "effect/particle_list.h"
#include "effect/sprite_particle.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr float kPi = 3.141592f;
constexpr int kPhaseSlot = 3, kBobSlot = 4;
constexpr float kCoinStep = 0.015f;
constexpr float kCoinRadius = 7.0f;
constexpr const char* kLight = "effect\\rl_richs_coin_b\\light.bmp";

// Radians of whole degrees, less the 10 every orbit starts behind.
float StartPhase(int degrees) { return static_cast<float>(degrees) / 180.0f * kPi - 10.0f; }

CParticle* OrbitQuad(const C3dVector& at, const char* texture, int degrees) {
  CParticle* p = AcquireParticle(at.x, at.y, at.z, 5);
  if (!p) return nullptr;
  p->SetTexture(texture);
  p->SetParamFloat(kPhaseSlot, StartPhase(degrees));
  p->SetParamFloat(kBobSlot, 0);
  return p;
}

// One step of a coin or light: 0.015 radians on, on the circle 10 units up.
float CoinStep(CParticle& p, const C3dVector& centre) {
  const float a = p.ParamFloat(kPhaseSlot) + kCoinStep;
  p.SetParamFloat(kPhaseSlot, a);
  p.m_pos = C3dVector(centre.x + std::sin(a) * kCoinRadius, centre.y - 10.0f, centre.z + std::cos(a) * kCoinRadius);
  return a;
}

struct SpriteFiles {
  const char* spr;
  const char* act;
};
// "이팩트\su_spritemable\su_spritemable_<colour>" and "이팩트\su_tunaparty\su_tunaparty" (code page 949).
#define TOLV_FX "\xC0\xCC\xC6\xD1\xC6\xAE\\"
constexpr SpriteFiles kMarbles[] = {
    {TOLV_FX "su_spritemable\\su_spritemable_green.spr", TOLV_FX "su_spritemable\\su_spritemable_green.act"},
    {TOLV_FX "su_spritemable\\su_spritemable_red.spr", TOLV_FX "su_spritemable\\su_spritemable_red.act"},
    {TOLV_FX "su_spritemable\\su_spritemable_blue.spr", TOLV_FX "su_spritemable\\su_spritemable_blue.act"},
};
constexpr SpriteFiles kTuna = {TOLV_FX "su_tunaparty\\su_tunaparty.spr", TOLV_FX "su_tunaparty\\su_tunaparty.act"};
#undef TOLV_FX

CSpriteParticle* OrbitSprite(const C3dVector& at, int32_t flags, const SpriteFiles& files, int effectId, int index) {
  CSpriteParticle* s = AcquireSpriteParticle(at.x, at.y, at.z, flags);
  if (!s) return nullptr;
  s->m_intParam[0] = effectId;
  s->m_intParam[1] = 1;
  s->m_intParam[2] = index;
  s->m_intParam[3] = 0;
  s->SetSprite(files.spr);
  s->SetAct(files.act);
  s->m_playMode = CSpriteParticle::kPlayFrozen;
  return s;
}

}  // namespace

// ---------------------------------------------------------------- coins

void CRichsCoinEffect::Init() {
  const int count = m_coinCount;
  const int coins = std::min(count, kMaxCoins);
  for (int i = 0; i < coins; ++i) {
    CParticle* p = OrbitQuad(m_pos, "effect\\rl_richs_coin_b\\rcoin1.bmp", i * (360 / coins));
    if (!p) continue;
    CParticle::MakeUnitCorners(p->m_corners);
    m_coins.push_back(p);
  }
  for (int i = 0; i < count - kMaxCoins; ++i) {
    CParticle* p = OrbitQuad(m_pos, kLight, 72 * i);
    if (!p) continue;
    p->m_local.MakeScale(1.5f, 1.5f, 1);
    p->m_alpha = 70;
    CParticle::MakeUnitCorners(p->m_corners);
    m_lights.push_back(p);
  }
}

void CRichsCoinEffect::Update() {
  const float longitude = CameraLongitude();
  char name[48];
  for (CParticle* p : m_coins) {
    const float a = CoinStep(*p, m_pos);
    // The angle the camera sees the coin from picks one of five pictures
    // over each half turn.
    float g = a / kPi * 180.0f - longitude;
    if (g > 360) g = static_cast<float>(TruncToInt(g) % 360);
    while (g < 0) g += 360;
    std::snprintf(name, sizeof name, "effect\\rl_richs_coin_b\\rcoin%d.bmp", TruncToInt(g / 36) % 5 + 1);
    p->SetTexture(name);
    ++p->m_age;
  }
  for (CParticle* p : m_lights) {
    CoinStep(*p, m_pos);
    ++p->m_age;
  }
}

void CRichsCoinEffect::Render() {
  for (CParticle* p : m_coins) p->Render(false, 0, 1, 0, 1, 0, true);
  for (CParticle* p : m_lights) p->Render(false, 0, 1, 0, 1, 0, true);
}

void CRichsCoinEffect::ReleaseParticles() {
  ReleaseParticleList(m_coins);
  ReleaseParticleList(m_lights);
}

// ---------------------------------------------------------------- sprite orbiters

void CSpriteOrbitEffect::Render() {
  for (CSpriteParticle* s : m_particles) s->Render();
}

void CSpriteOrbitEffect::ReleaseParticles() {
  for (CSpriteParticle* s : m_particles) ReleaseParticle(s);
  m_particles.clear();
}

int CSpriteMableEffect::MotionFor(int viewAngle) {
  const int motion = (viewAngle - 75) / 30;
  return motion < 0 ? motion + 12 : motion;
}

void CSpriteMableEffect::Init() {
  for (int i = 0; i < 3; ++i) {
    CSpriteParticle* s = OrbitSprite(m_pos, 1, kMarbles[i], m_effectId, i);
    if (!s) continue;
    s->m_size = 0.3f;
    s->m_alpha = 200;
    s->SetParamFloat(kPhaseSlot, static_cast<float>(i) * 2.0943947f);
    s->SetParamFloat(kBobSlot, 0);
    m_particles.push_back(s);
  }
}

void CSpriteMableEffect::Update() {
  const float longitude = CameraLongitude();
  for (CSpriteParticle* s : m_particles) {
    const float phase = s->ParamFloat(kPhaseSlot) + 0.02f;
    const float bob = s->ParamFloat(kBobSlot) + 0.05f;
    s->SetParamFloat(kPhaseSlot, phase);
    s->SetParamFloat(kBobSlot, bob);
    s->m_pos = C3dVector(m_pos.x + std::sin(phase) * 6.0f, m_pos.y + std::sin(bob) * 3.0f - 6.0f,
                         m_pos.z + std::cos(phase) * 6.0f);
    int v = TruncToInt(static_cast<float>(TruncToInt(phase / kPi * 180.0f) % 360) - longitude);
    if (v < 0) v += 360;
    s->m_motion = MotionFor(v);
    ++s->m_age;
  }
}

int CTunaPartyEffect::MotionFor(float viewAngle) {
  const int motion = TruncToInt((viewAngle - 157.5f) / 45.0f);
  return motion < 0 ? motion + 8 : motion;
}

void CTunaPartyEffect::Init() {
  CSpriteParticle* s = OrbitSprite(m_pos, 257, kTuna, m_effectId, 1);
  if (!s) return;
  s->SetParamFloat(kPhaseSlot, 0);
  m_particles.push_back(s);
}

void CTunaPartyEffect::Update() {
  const float longitude = CameraLongitude();
  for (CSpriteParticle* s : m_particles) {
    const float phase = s->ParamFloat(kPhaseSlot) + 0.05f;
    s->SetParamFloat(kPhaseSlot, phase);
    s->m_pos = C3dVector(m_pos.x + std::sin(phase) * 10.0f, m_pos.y - 10.0f, m_pos.z + std::cos(phase) * 10.0f);
    float v = phase / kPi * 180.0f;
    if (v > 360) v -= static_cast<float>(TruncToInt(v / 360)) * 360;
    v -= longitude;
    if (v < 0) v += 360;
    s->m_motion = MotionFor(v);
    ++s->m_age;
  }
}
