#include "effect/smoke_effect.h"

#include <algorithm>

#include "effect/particle_list.h"
#include "effect/sprite_particle.h"
#include "platform/rand.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr float kPi = 3.141592f;
// "이팩트\굴뚝연기.spr/.act" and "이팩트\sakura01.spr/.act" (code page 949).
constexpr const char kSmokeSpr[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB1\xBC\xB6\xD2\xBF\xAC\xB1\xE2.spr";
constexpr const char kSmokeAct[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB1\xBC\xB6\xD2\xBF\xAC\xB1\xE2.act";
constexpr const char kPetalSpr[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\sakura01.spr";
constexpr const char kPetalAct[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\sakura01.act";
constexpr int32_t kPuffCycle = 50;
constexpr int32_t kPuffFadeAfter = 34;
constexpr int kDriftSlot = 1;

CSpriteParticle& Sprite(CParticle& p) { return static_cast<CSpriteParticle&>(p); }

void SetIds(CParticle& p, int effectId, int index) {
  p.m_intParam[0] = effectId;
  p.m_intParam[1] = 1;
  p.m_intParam[2] = index;
  p.m_intParam[3] = 0;
}

void RestartPuff(CSpriteParticle& s) {
  // The puff keeps its sprite from one cycle to the next: looking it up by
  // name again every cycle would cost a lookup (and its strings) per puff.
  if (!s.m_spr) s.SetSprite(kSmokeSpr);
  if (!s.m_act) s.SetAct(kSmokeAct);
  s.m_size = 1.5f;
  s.m_aux0 = 0.75f;
  s.m_age = 0;
  s.m_frameDelay = static_cast<float>(3 + plat::Rand() % 3) / 10.0f;
  s.m_auxVec = C3dVector();
  s.m_renderFlags = 1;
  s.m_alpha = 255;
  s.m_orient.MakeRotationX(static_cast<float>(75 + plat::Rand() % 30) / 180.0f * kPi);
  s.m_orient.AppendRotationY(static_cast<float>(plat::Rand() % 360) / 180.0f * kPi);
}

}  // namespace

void CSmokeEffect::Init() {
  m_puffs.reserve(kPuffs);
  for (int i = 0; i < kPuffs; ++i) {
    CSpriteParticle* s = AcquireSpriteParticle(m_pos.x, m_pos.y, m_pos.z, 1);
    if (!s) continue;
    SetIds(*s, m_effectId, i);
    // Still until the first restart: the orientation a reused particle kept
    // must not carry it anywhere.
    s->m_orient.MakeIdentity();
    m_puffs.push_back(s);
  }
}

void CSmokeEffect::Update() {
  for (CParticle* p : m_puffs) {
    p->m_pos = m_pos;
    PuffStep(*p);
    ++p->m_age;
  }
}

void CSmokeEffect::PuffStep(CParticle& p) {
  CSpriteParticle& s = Sprite(p);
  if (s.m_age >= kPuffCycle) {
    RestartPuff(s);
    m_visiblePuffs = TruncToInt(RandomRange(1.0f, static_cast<float>(m_puffs.size())));
  } else {
    const C3dVector rise = s.m_orient.TransformPoint(C3dVector(0, 0, s.m_frameDelay));
    s.m_auxVec += rise;
    s.m_angle += s.m_aux0;
    if (s.m_age > kPuffFadeAfter) s.m_alpha = std::max(s.m_alpha - 15, 0);
  }
  s.m_local.MakeTranslation(s.m_auxVec.x, s.m_auxVec.y - 9.0f, s.m_auxVec.z);
}

void CSmokeEffect::Render() {
  for (CParticle* p : m_puffs)
    if (p->m_intParam[2] < m_visiblePuffs) Sprite(*p).Render();
}

void CSmokeEffect::ReleaseParticles() { ReleaseParticleList(m_puffs); }

void CScatterEffect::Init() {
  m_petals.reserve(kPetals);
  for (int i = 0; i < kPetals; ++i) {
    CSpriteParticle* s = AcquireSpriteParticle(m_pos.x, m_pos.y, m_pos.z, 1);
    if (!s) continue;
    SetIds(*s, m_effectId, i);
    SetUpPetal(*s);
    m_petals.push_back(s);
  }
}

void CScatterEffect::SetUpPetal(CParticle& p) {
  if (m_effectId != kEffectId) return;
  CSpriteParticle& s = Sprite(p);
  m_lastFrame = 300;
  s.SetSprite(kPetalSpr);
  s.SetAct(kPetalAct);
  s.m_size = static_cast<float>(22 + plat::Rand() % 6) / 70.0f;
  s.m_frameDelay = static_cast<float>(2 + plat::Rand() % 3) * 0.15f;
  s.m_angle = static_cast<float>(plat::Rand() % 360);
  s.SetParamInt(kDriftSlot, plat::Rand() % 360);
  s.m_auxVec = C3dVector();
  s.m_alpha = 250;
  s.m_destBlend = 6;
}

void CScatterEffect::Update() {
  for (CParticle* p : m_petals) {
    CSpriteParticle& s = Sprite(*p);
    s.m_pos = m_pos;
    s.m_alpha = std::max(s.m_alpha - 3, 0);
    const int drift = s.ParamInt(kDriftSlot);
    s.m_auxVec += C3dVector(GetCosDeg(drift) * 0.2f, s.m_frameDelay, GetSinDeg(drift) * 0.2f);
    s.m_local.MakeTranslation(s.m_auxVec.x, s.m_auxVec.y - 40.0f, s.m_auxVec.z);
    ++s.m_age;
  }
}

void CScatterEffect::Render() {
  for (CParticle* p : m_petals) Sprite(*p).Render();
}

void CScatterEffect::ReleaseParticles() { ReleaseParticleList(m_petals); }
