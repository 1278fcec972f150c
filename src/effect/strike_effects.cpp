#include "effect/strike_effects.h"

#include "effect/effect_env.h"
#include "effect/particle_list.h"
#include "effect/sprite_particle.h"
#include "platform/rand.h"

namespace {

// "이팩트\" (code page 949).
#define FX "\xC0\xCC\xC6\xD1\xC6\xAE\\"
constexpr const char kCarrotSpr[] = FX "su_lunaticcarrotbeat\\su_lunaticcarrotbeat.spr";
constexpr const char kCarrotAct[] = FX "su_lunaticcarrotbeat\\su_lunaticcarrotbeat.act";
constexpr const char kMeteorSpr[] = FX "su_cn_meteor\\su_cn_meteor.spr";
constexpr const char kMeteorAct[] = FX "su_cn_meteor\\su_cn_meteor.act";
constexpr const char kRootSpr[] = FX "su_sv_roottwist\\su_sv_roottwist.spr";
constexpr const char kRootAct[] = FX "su_sv_roottwist\\su_sv_roottwist.act";
#undef FX

constexpr int32_t kKeepColours = 0x200;
constexpr float kDepthBias = 0.00015f;

// A sprite of the pair at the effect position, its layers keeping their own
// colours; null when the pool has none.
CSpriteParticle* StrikeSprite(const CEffect& e, int index, const char* spr, const char* act, float frameDelay) {
  CSpriteParticle* s = AcquireSpriteParticle(e.m_pos.x, e.m_pos.y, e.m_pos.z, 257);
  if (!s) return nullptr;
  TagParticle(*s, e.m_effectId, index);
  s->SetSprite(spr);
  s->SetAct(act);
  s->m_flags |= kKeepColours;
  s->m_frameDelay = frameDelay;
  s->m_depthBias = kDepthBias;
  return s;
}

void ReleaseSprites(std::vector<CSpriteParticle*>& list) {
  for (CSpriteParticle* s : list) ReleaseParticle(s);
  list.clear();
}

}  // namespace

// ---------------------------------------------------------------- meteor and carrot shower

int CMeteorEffect::GroupSizeFor(int param) { return GroupSizeForParam(param, 1); }

void CMeteorEffect::Init() {
  if (m_effectId == 1099 || m_effectId == 1111) {
    AddCarrotShower();
  } else if (m_effectId == 1106 || m_effectId == 1112) {
    AddMeteor();
  }
}

void CMeteorEffect::AddCarrotShower() {
  m_groupSize = GroupSizeFor(m_param);
  const int n = m_groupSize;
  const int s = 5 * n;
  m_particles.reserve(static_cast<size_t>(2 * n));
  for (int i = 0; i < 2 * n; ++i) {
    CSpriteParticle* p = StrikeSprite(*this, i, kCarrotSpr, kCarrotAct, 4.0f);
    if (!p) continue;
    const int x = plat::Rand() % s - s / 2;
    const int z = plat::Rand() % s - s / 2;
    p->m_auxVec = C3dVector(static_cast<float>(x), 0, static_cast<float>(z));
    p->m_age = (-105 / (2 * n)) * i;
    p->m_playMode = CSpriteParticle::kPlayOnce;
    if (m_effectId == 1099) p->m_alpha = 100;
    m_particles.push_back(p);
  }
  m_shakeFrame = kShakeAge;
}

void CMeteorEffect::AddMeteor() {
  if (CSpriteParticle* p = StrikeSprite(*this, 0, kMeteorSpr, kMeteorAct, 4.0f)) {
    p->m_auxVec = C3dVector();
    p->m_playMode = CSpriteParticle::kPlayOnce;
    if (m_effectId == 1106) p->m_alpha = 100;
    m_particles.push_back(p);
  }
  m_shakeFrame = kShakeAge;
}

void CMeteorEffect::Update() {
  for (CSpriteParticle* p : m_particles) {
    if (p->m_age >= 0) {
      p->m_pos = m_pos + p->m_auxVec;
      if (p->m_age == m_shakeFrame) SendViewShake();
    }
    ++p->m_age;
  }
}

void CMeteorEffect::Render() {
  for (CSpriteParticle* p : m_particles)
    if (p->m_age >= 0) p->Render();
}

void CMeteorEffect::ReleaseParticles() { ReleaseSprites(m_particles); }

bool CMeteorEffect::IsAlive() {
  for (const CSpriteParticle* p : m_particles)
    if (ParticleLives(*p)) return true;
  return false;
}

// ---------------------------------------------------------------- root twist

void CRootTwistEffect::Init() {
  if (CSpriteParticle* p = StrikeSprite(*this, 0, kRootSpr, kRootAct, 8.0f)) m_particles.push_back(p);
}

void CRootTwistEffect::InitSoundCues() {
  if (m_effectId == kEffectId) AddSoundCue(0, "effect\\su_roottwist.wav", 0, 0);
}

void CRootTwistEffect::Update() {
  for (CSpriteParticle* p : m_particles) {
    // Three units below the owner's position (world y grows downward).
    p->m_pos = m_pos + C3dVector(0, 3, 0);
    ++p->m_age;
  }
}

void CRootTwistEffect::Render() {
  for (CSpriteParticle* p : m_particles) p->Render();
}

void CRootTwistEffect::ReleaseParticles() { ReleaseSprites(m_particles); }
