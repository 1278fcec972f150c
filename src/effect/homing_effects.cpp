#include "effect/homing_effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "effect/effect_env.h"
#include "effect/particle_list.h"
#include "effect/sprite_particle.h"
#include "resource/trunc_to_int.h"

namespace {

// The exact value: a rounded one would put a course straight along an axis
// a hair off it, and its truncated heading a whole degree off (359 for 0).
constexpr float kPi = std::numbers::pi_v<float>;
// The sprites fly 10 units above the owner's position (negative y is up).
constexpr float kFlightHeight = 10.0f;
constexpr int kFadeFromFrame = 10;
constexpr int kFadeStep = 40;
constexpr int kHeadingSlot = 2;

// "이팩트\sv_stemspear\sv_stemspear" and "몬스터\svg_spirit" (code page 949).
constexpr const char kSpearSpr[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\sv_stemspear\\sv_stemspear.spr";
constexpr const char kSpearAct[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\sv_stemspear\\sv_stemspear.act";
constexpr const char kSpiritSpr[] = "\xB8\xF3\xBD\xBA\xC5\xCD\\svg_spirit.spr";
constexpr const char kSpiritAct[] = "\xB8\xF3\xBD\xBA\xC5\xCD\\svg_spirit.act";

}  // namespace

int CHomingSpriteEffect::HeadingFor(float dx, float dz) {
  float a = std::atan2(dx, -dz) / kPi * 180.0f;
  if (a < 0) a += 360.0f;
  float h = 180.0f - a;
  if (h < 0) h += 360.0f;
  return std::clamp(TruncToInt(h), 0, 359);
}

CSpriteParticle* CHomingSpriteEffect::Launch(const char* spr, const char* act, int index, int delay) {
  CSpriteParticle* s = AcquireSpriteParticle(m_pos.x, m_pos.y, m_pos.z, 257);
  if (!s) return nullptr;
  TagParticle(*s, m_effectId, index);
  s->SetSprite(spr);
  s->SetAct(act);
  s->m_auxVec = C3dVector();
  m_lastFrame = kFlightTicks;
  const float dx = m_targetPos.x - m_pos.x;
  const float dz = m_targetPos.z - m_pos.z;
  s->SetParamInt(kHeadingSlot, HeadingFor(dx, dz));
  // The flight speed, also the sprite's ticks per motion.
  s->m_frameDelay = std::sqrt(dx * dx + dz * dz) / static_cast<float>(m_lastFrame);
  s->m_age = -delay;
  m_particles.push_back(s);
  return s;
}

void CHomingSpriteEffect::Update() {
  const float longitude = CameraLongitude();
  for (CSpriteParticle* s : m_particles) {
    if (s->m_age >= 0) FlightStep(*s, longitude);
    ++s->m_age;
  }
}

void CHomingSpriteEffect::FlightStep(CSpriteParticle& s, float longitude) {
  // A vanished target leaves its last known place to fly to.
  SetTarget(m_targetId);
  s.m_angle = static_cast<float>(s.ParamInt(kHeadingSlot)) - longitude;
  const C3dVector d(m_targetPos.x - m_pos.x, m_targetPos.y - m_pos.y, m_targetPos.z - m_pos.z);
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (len != 0) {
    const float k = s.m_frameDelay / len;
    s.m_auxVec += C3dVector(d.x * k, d.y * k, d.z * k);
  }
  s.m_pos = C3dVector(m_pos.x + s.m_auxVec.x, m_pos.y - kFlightHeight, m_pos.z + s.m_auxVec.z);
  if (m_frame >= kFadeFromFrame) s.m_alpha = std::max(0, s.m_alpha - kFadeStep);
}

void CHomingSpriteEffect::Render() {
  for (CSpriteParticle* s : m_particles)
    if (s->m_age > 0 && s->m_age < m_lastFrame) s->Render();
}

void CHomingSpriteEffect::ReleaseParticles() {
  for (CSpriteParticle* s : m_particles) ReleaseParticle(s);
  m_particles.clear();
}

bool CHomingSpriteEffect::IsAlive() {
  return std::any_of(m_particles.begin(), m_particles.end(),
                     [this](const CSpriteParticle* s) { return s->m_age < m_lastFrame; });
}

void CStemSpearEffect::Init() {
  m_particles.reserve(kSpears);
  // The spears leave a quarter of the flight apart.
  for (int i = 0; i < kSpears; ++i) Launch(kSpearSpr, kSpearAct, i, kFlightTicks / 4 * i);
}

void CSvgSpiritEffect::Init() {
  ReleaseParticles();
  Launch(kSpiritSpr, kSpiritAct, 0, 0);
}
