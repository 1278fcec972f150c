#include "effect/cloud_effects.h"

#include <algorithm>
#include <cstdio>

#include "effect/effect_env.h"
#include "effect/particle_list.h"
#include "effect/sprite_particle.h"
#include "platform/rand.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr float kPi = 3.141592f;
float LatitudeRadians() { return CameraLatitude() / 180.0f * kPi; }

// "이팩트\particle2" and "이팩트\particle3" (code page 949).
constexpr const char kGrainSpr[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\particle2.spr";
constexpr const char kGrainAct[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\particle2.act";
constexpr const char kDustSpr[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\particle3.spr";
constexpr const char kDustAct[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\particle3.act";

// Puff slots: peak alpha and fade steps; every puff and grain keeps its
// phase in slot 24.
constexpr int kPeakSlot = 0, kStepsSlot = 2, kPhaseSlot = 24;
// Dust slots: alpha step and fade-out age.
constexpr int kAlphaStepSlot = 3, kFadeAgeSlot = 4;

void SetPhase(CParticle& p, int32_t phase) { p.SetParamInt(kPhaseSlot, phase); }

// The facing matrix of a flat puff of that size: scaled, then tipped to the
// camera's latitude (the particle adds the longitude).
void FaceCamera(CParticle& p, float size, float latitude) {
  p.m_local.MakeScale(size, size, 1);
  p.m_local.AppendRotationX(latitude);
}

// A place in a square of side s centred on the effect, shifted by one.
int SquarePlace(int s) { return plat::Rand() % s - s / 2 + 1; }

}  // namespace

// ---------------------------------------------------------------- powdering

int CPowderingEffect::GridSizeFor(int param) { return GroupSizeForParam(param, 0); }

int32_t CPowderingEffect::Phase(const CParticle& p) { return p.ParamInt(kPhaseSlot) & 0xFF; }

void CPowderingEffect::Init() {
  m_gridSize = GridSizeFor(m_param);
  const int count = m_gridSize * m_gridSize;
  const int s = 5 * m_gridSize;
  m_puffs.reserve(static_cast<size_t>(count));
  m_grains.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
    if (!p) continue;
    TagParticle(*p, m_effectId, i);
    p->SetTexture("smoke2.bmp");
    const int x = SquarePlace(s);
    const int z = SquarePlace(s);
    p->m_offset = C3dVector(static_cast<float>(x), 0, static_cast<float>(z));
    ResetPuff(*p);
    CParticle::MakeUnitCorners(p->m_corners);
    m_puffs.push_back(p);
  }
  for (int i = 0; i < count; ++i) {
    CSpriteParticle* g = AcquireSpriteParticle(m_pos.x, m_pos.y, m_pos.z, 1);
    if (!g) continue;
    TagParticle(*g, m_effectId, i);
    g->SetSprite(kGrainSpr);
    g->SetAct(kGrainAct);
    ResetGrain(*g);
    CParticle::MakeUnitCorners(g->m_corners);
    m_grains.push_back(g);
  }
}

void CPowderingEffect::InitSoundCues() {
  if (m_effectId == kEffectId) AddSoundCue(0, "effect\\su_cn_powdering.wav", 0, 0);
}

void CPowderingEffect::ResetPuff(CParticle& p) {
  const float growth = static_cast<float>(plat::Rand() % 50 + 1) * 0.1f + 6.0f;
  p.m_size = 0;
  const int steps = plat::Rand() % 21 + 30;
  p.m_alpha = 0;
  p.SetParamInt(kStepsSlot, steps);
  p.m_speed = growth / static_cast<float>(2 * steps);
  p.SetParamInt(kPeakSlot, plat::Rand() % 100 + 50);
  const int blue = 150 - plat::Rand() % 100;
  const int red = 115 - plat::Rand() % 50;
  p.SetColor(static_cast<int16_t>(red), 255, static_cast<int16_t>(blue));
  SetPhase(p, kFadingIn);
}

void CPowderingEffect::ResetGrain(CSpriteParticle& g) {
  const int s = 5 * m_gridSize;
  const int x = SquarePlace(s);
  const int y = -(plat::Rand() % 7 + 7);
  const int z = SquarePlace(s);
  g.m_auxVec = C3dVector(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  g.m_alpha = 0;
  g.m_size = 0.5f - static_cast<float>(plat::Rand() % 3 + 1) * 0.1f;
  SetPhase(g, kFadingIn);
}

void CPowderingEffect::PuffStep(CParticle& p, bool ownerHere, float latitude) {
  const int peak = p.ParamInt(kPeakSlot);
  const int steps = std::max(1, p.ParamInt(kStepsSlot));
  const int d = peak / steps;
  const float size = p.m_speed + p.m_size;
  if (Phase(p) == kFadingIn) {
    p.m_alpha += d;
    if (p.m_alpha >= peak) {
      p.m_alpha = peak;
      SetPhase(p, kFadingOut);
    }
  } else {
    p.m_alpha -= d;
    if (p.m_alpha < 0) {
      if (ownerHere) {
        ResetPuff(p);
        return;
      }
      SetPhase(p, kFinished);
      p.m_alpha = 0;
    }
  }
  p.m_size = size;
  FaceCamera(p, size, latitude);
  p.m_pos = m_pos + p.m_offset + C3dVector(0, -10, 0);
  ++p.m_age;
}

void CPowderingEffect::GrainStep(CSpriteParticle& g, bool ownerHere) {
  if (Phase(g) == kFadingIn) {
    g.m_alpha += plat::Rand() % 30;
    if (g.m_alpha > 254) {
      g.m_alpha = 254;
      SetPhase(g, kFadingOut);
    }
  } else {
    g.m_alpha -= plat::Rand() % 30;
    if (g.m_alpha < 0) {
      if (ownerHere) {
        ResetGrain(g);
        return;
      }
      SetPhase(g, kFinished);
      g.m_alpha = 0;
    }
  }
  g.m_auxVec.y += static_cast<float>(plat::Rand() % 10) * 0.01f;
  g.m_pos = m_pos + g.m_auxVec;
  ++g.m_age;
}

void CPowderingEffect::Update() {
  const bool ownerHere = HasOwner();
  const float latitude = LatitudeRadians();
  for (CParticle* p : m_puffs)
    if (Phase(*p) != kFinished) PuffStep(*p, ownerHere, latitude);
  for (CSpriteParticle* g : m_grains)
    if (Phase(*g) != kFinished) GrainStep(*g, ownerHere);
}

void CPowderingEffect::Render() {
  for (CParticle* p : m_puffs)
    if (Phase(*p) != kFinished) p->Render(false, 0, 1, 0, 1, 0, true);
  for (CSpriteParticle* g : m_grains)
    if (Phase(*g) != kFinished) g->Render();
}

bool CPowderingEffect::IsAlive() {
  const auto live = [](const CParticle* p) { return Phase(*p) != kFinished; };
  return std::any_of(m_puffs.begin(), m_puffs.end(), live) || std::any_of(m_grains.begin(), m_grains.end(), live);
}

void CPowderingEffect::ReleaseParticles() {
  ReleaseParticleList(m_puffs);
  for (CSpriteParticle* g : m_grains) ReleaseParticle(g);
  m_grains.clear();
}

// ---------------------------------------------------------------- dust burst

namespace {

// A dust puff at the effect position, pointing up, with its speed and life.
CSpriteParticle* DustPuff(const CEffect& e, int index, float speed, float lifeTicks, float braking) {
  CSpriteParticle* s = AcquireSpriteParticle(e.m_pos.x, e.m_pos.y, e.m_pos.z, 1);
  if (!s) return nullptr;
  TagParticle(*s, e.m_effectId, index);
  s->SetSprite(kDustSpr);
  s->SetAct(kDustAct);
  s->m_orient.MakeRotationX(kPi / 2);
  s->m_aux0 = 3.0f;
  s->SetParamFloat(kAlphaStepSlot, 25.4f);
  s->m_auxVec = C3dVector();
  s->m_frameDelay = speed;
  s->m_aux1 = speed / braking * -0.5f;
  s->m_lifetime = lifeTicks / 60.0f;
  return s;
}

}  // namespace

void CCloudKillEffect::AddRisingPuff() {
  const float speed = static_cast<float>(plat::Rand() % 20 + 20) / 80.0f;
  CSpriteParticle* s = DustPuff(*this, 0, speed, static_cast<float>(m_risingLife), 10.0f);
  if (!s) return;
  s->m_size = 0.8f;
  s->m_alpha = 70;
  s->SetParamFloat(kFadeAgeSlot, 8.0f);
  m_risingPuffs.push_back(s);
}

void CCloudKillEffect::AddCarpet() {
  int index = 0;
  for (int gz = -10; gz <= 10; gz += 4) {
    for (int gx = -10; gx <= 10; gx += 4, ++index) {
      const int q = plat::Rand() % 360;
      const float r = static_cast<float>(plat::Rand() % 6 + 2);
      const float speed = static_cast<float>(plat::Rand() % 30 + 30) / 100.0f;
      const float size = static_cast<float>(plat::Rand() % 50 + 40) / 170.0f;
      CSpriteParticle* s = DustPuff(*this, index, speed, static_cast<float>(m_groundLife), 40.0f);
      if (!s) continue;
      s->m_offset2 = C3dVector(static_cast<float>(gx) + r * GetSinDeg(q), 0, static_cast<float>(gz) + r * GetCosDeg(q));
      s->m_size = size;
      s->m_alpha = 0;
      s->SetParamFloat(kFadeAgeSlot, 32.0f);
      m_groundPuffs.push_back(s);
    }
  }
}

void CCloudKillEffect::StepPuffs(std::vector<CSpriteParticle*>& puffs, int life, bool carpet) {
  size_t kept = 0;
  for (CSpriteParticle* s : puffs) {
    if (!ParticleLives(*s)) {
      ReleaseParticle(s);
      continue;
    }
    const float speed = s->m_frameDelay + s->m_aux1;
    s->m_frameDelay = speed;
    // The third row of the orientation points up.
    s->m_auxVec += C3dVector(s->m_orient.m[6] * speed, s->m_orient.m[7] * speed, s->m_orient.m[8] * speed);
    s->m_pos = m_pos + s->m_auxVec;
    if (carpet) s->m_pos += s->m_offset2;
    s->m_angle += s->m_aux0;
    float step = s->ParamFloat(kAlphaStepSlot);
    if (TruncToInt(s->ParamFloat(kFadeAgeSlot)) == s->m_age) {
      // Whatever is left fades out over the rest of the life.
      const int left = std::max(1, life - s->m_age);
      step = -static_cast<float>(s->m_alpha / left);
    }
    s->m_alpha = std::clamp(TruncToInt(static_cast<float>(s->m_alpha) + step), 0, 254);
    s->SetParamFloat(kAlphaStepSlot, step);
    ++s->m_age;
    puffs[kept++] = s;
  }
  puffs.resize(kept);
}

void CCloudKillEffect::Update() {
  if (m_bSpawning && m_frame % 5 == 0) AddRisingPuff();
  StepPuffs(m_risingPuffs, m_risingLife, false);
  if (m_bSpawning && m_frame % 9 == 0) AddCarpet();
  StepPuffs(m_groundPuffs, m_groundLife, true);
  if (m_bSpawning && !HasOwner()) {
    m_bSpawning = false;
    m_lastFrame = m_frame + 50;
  }
}

void CCloudKillEffect::Render() {
  for (CSpriteParticle* s : m_risingPuffs) s->Render();
  for (CSpriteParticle* s : m_groundPuffs) s->Render();
}

void CCloudKillEffect::ReleaseParticles() {
  for (CSpriteParticle* s : m_risingPuffs) ReleaseParticle(s);
  for (CSpriteParticle* s : m_groundPuffs) ReleaseParticle(s);
  m_risingPuffs.clear();
  m_groundPuffs.clear();
}

// ---------------------------------------------------------------- cloud

void CCloud::SetTuning(const CloudTuning& t) {
  m_baseSize = t.baseSize;
  m_sizePulse = t.sizePulse;
  m_fadeInEnd = t.fadeInEnd;
  m_fadeOutStart = t.fadeOutStart;
  m_fadeInStep = t.fadeInStep;
  m_fadeOutStep = t.fadeOutStep;
  m_spreadBase = t.spreadBase;
  m_heightBase = t.heightBase;
  // A negative range would make the remainder's sign follow the draw.
  m_spreadRange = std::max(0, t.spreadRange);
  m_heightRange = std::max(0, t.heightRange);
}

void CCloud::Init() {
  m_particle = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
  if (!m_particle) return;
  TagParticle(*m_particle, m_effectId, 0);
  m_particle->m_srcBlend = 5;
  m_particle->m_destBlend = 6;
  ResetCloud();
}

void CCloud::ResetCloud() {
  CParticle& p = *m_particle;
  p.m_age = 0;
  p.m_alpha = 0;
  m_wobbleX = plat::Rand() % 360;
  m_wobbleXTarget = plat::Rand() % 360;
  m_wobbleZ = plat::Rand() % 360;
  m_alphaLevel = 0;
  m_wobbleZTarget = plat::Rand() % 360;
  m_sizePhase = plat::Rand() % 360;
  char name[32];
  std::snprintf(name, sizeof name, "effect\\cloud%d.tga", plat::Rand() % 4 + 1);
  p.SetTexture(name);
  p.SetColor(m_color[0], m_color[1], m_color[2]);
  const int dz = m_spreadRange > 0 ? plat::Rand() % m_spreadRange : 0;
  const int dy = m_heightRange > 0 ? plat::Rand() % m_heightRange : 0;
  const int dx = m_spreadRange > 0 ? plat::Rand() % m_spreadRange : 0;
  float x = static_cast<float>(dx) + m_spreadBase;
  const float y = static_cast<float>(dy) + m_heightBase;
  float z = static_cast<float>(dz) + m_spreadBase;
  if (plat::Rand() % 2 == 0) x = -x;
  if (plat::Rand() % 2 == 0) z = -z;
  p.m_offset = C3dVector(x, y, z);
}

namespace {

// One step of a sway angle toward its target; a new target once reached.
void Sway(int32_t& w, int32_t& t) {
  if (w < t) {
    w = std::min(w + 1, 359);
    if (t < w) t = plat::Rand() % w;
  } else {
    w = std::max(w - 1, 0);
    if (t >= w) t = 359 - (w > 0 ? plat::Rand() % w : 0);
  }
}

}  // namespace

void CCloud::CloudStep(float latitude) {
  CParticle& p = *m_particle;
  if (p.m_age < m_fadeInEnd) m_alphaLevel += m_fadeInStep;
  if (p.m_age > m_fadeOutStart) m_alphaLevel -= m_fadeOutStep;
  if (m_alphaLevel < 0) ResetCloud();
  p.m_alpha = TruncToInt(m_alphaLevel);
  Sway(m_wobbleX, m_wobbleXTarget);
  Sway(m_wobbleZ, m_wobbleZTarget);
  p.m_offset.x += GetSinDeg(m_wobbleX) * 0.05f;
  p.m_offset.z += GetSinDeg(m_wobbleZ) * 0.05f;
  // The cloud follows its owner across the ground but keeps its own height.
  p.m_pos = C3dVector(m_pos.x + p.m_offset.x, p.m_offset.y, m_pos.z + p.m_offset.z);
  m_sizePhase += 1;
  if (m_sizePhase >= 360) m_sizePhase -= 360;
  if (m_sizePhase < 0) m_sizePhase = 0;
  const float size = GetSinDeg(m_sizePhase) * m_baseSize * m_sizePulse + m_baseSize;
  p.m_size = size;
  FaceCamera(p, size, latitude);
}

void CCloud::Update() {
  if (!m_particle) return;
  m_particle->m_pos = m_pos;
  CloudStep(LatitudeRadians());
  ++m_particle->m_age;
}

void CCloud::Render() {
  if (m_particle) m_particle->Render(false, 0, 1, 0, 1, 0, true);
}

void CCloud::ReleaseParticles() {
  if (m_particle) ReleaseParticle(m_particle);
  m_particle = nullptr;
}
