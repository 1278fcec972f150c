#include "effect/emitter_effect.h"

#include <algorithm>

#include "3dlib/tex_mgr.h"
#include "effect/effect_env.h"
#include "effect/effect_memory_mgr.h"
#include "effect/particle.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr float kDegToRad = kPi3d / 180.0f;
constexpr float kTicksPerSecond = 60.0f;
// New particles start this far above the emitter (y grows downward).
constexpr float kBirthLift = 10.0f;

}  // namespace

CEmitterEffect::CEmitterEffect() : CEffect(kEffectId) {}

CEmitterEffect::~CEmitterEffect() = default;

void CEmitterEffect::Init() {
  m_particles.reserve(static_cast<size_t>(std::max(m_initialCount, 0)));
  for (int i = 0; i < m_initialCount; ++i) {
    CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, -1);
    if (!p) continue;
    p->m_speed = m_speedFactor;
    ResetParticle(p);
    m_active.Add(p);
    m_particles.push_back(p);
  }
}

bool CEmitterEffect::Cull() {
  const bool near = IsNear();
  if (near) {
    m_bCulled = false;
    m_bOutOfRange = false;
  } else {
    m_bOutOfRange = true;
  }
  if (m_bOutOfRange && m_active.GetActiveCount() == 0) m_bCulled = true;
  return near;
}

void CEmitterEffect::Update() {
  if (!m_bOutOfRange) Spawn();
  for (CParticle* p : m_particles) UpdateParticle(p);
}

void CEmitterEffect::Render() {
  for (CParticle* p : m_particles) {
    if (p) p->Render(false, 0, 1, 0, 1, 0, m_keepDepth);
  }
}

void CEmitterEffect::ReleaseParticles() {
  for (CParticle* p : m_particles) ReleaseParticle(p);
  m_particles.clear();
  m_active.Clear();
}

void CEmitterEffect::ApplyToolValues() {
  for (CParticle* p : m_particles) ResetParticle(p);
}

void CEmitterEffect::SetInitialCount(int n) {
  n = std::clamp(n, 0, kMaxParticles);
  if (n == m_initialCount) return;
  m_initialCount = n;
  ReleaseParticles();
  Init();
}

void CEmitterEffect::SetSpeedFactor(float s) {
  if (s == m_speedFactor) return;
  m_speedFactor = s;
  for (CParticle* p : m_particles) p->m_speed = s;
}

CTexture* CEmitterEffect::Texture() {
  if (!m_texture || m_textureOf != m_textureName) {
    CTexMgr* textures = CTexMgr::Instance();
    m_texture = textures ? textures->GetTexture(m_textureName.c_str(), false, false) : nullptr;
    m_textureOf = m_textureName;
  }
  return m_texture;
}

void CEmitterEffect::Spawn() {
  const int rate = TruncToInt(RandomRange(m_rateRange[0], m_rateRange[1]));
  const float n = m_stepSeconds * static_cast<float>(rate);
  int count = TruncToInt(n);
  m_emitCarry += n - static_cast<float>(count);
  if (m_emitCarry > 1) {
    const int whole = TruncToInt(m_emitCarry);
    count += whole;
    m_emitCarry -= static_cast<float>(whole);
  }
  // Once every particle is alive the rest of the births are dropped.
  for (int i = 0; i < count; ++i) {
    CParticle* p = m_active.ActivateNext();
    if (!p) break;
    ResetParticle(p);
  }
}

void CEmitterEffect::ResetParticle(CParticle* p) {
  p->m_pos = m_pos;
  p->m_texture = Texture();
  p->m_lifetime = RandomRange(m_lifeRange[0], m_lifeRange[1]);
  p->m_size = RandomRange(m_sizeRange[0], m_sizeRange[1]);
  p->m_velocity.x = RandomRange(m_velocityMin.x, m_velocityMax.x);
  p->m_velocity.y = RandomRange(m_velocityMin.y, m_velocityMax.y);
  p->m_velocity.z = RandomRange(m_velocityMin.z, m_velocityMax.z);
  const C3dVector& s = m_spawnSpread;
  p->m_offset.x = RandomRange(-s.x, s.x);
  p->m_offset.y = RandomRange(-s.y, s.y) - kBirthLift;
  p->m_offset.z = RandomRange(-s.z, s.z);
  p->m_alpha = 0;
  p->m_age = 0;
  if (m_emitSrcBlend != -1) p->m_srcBlend = m_emitSrcBlend;
  if (m_emitDestBlend != -1) p->m_destBlend = m_emitDestBlend;
}

void CEmitterEffect::UpdateParticle(CParticle* p) {
  p->m_pos = m_pos;
  if (m_active.IsActive(p)) {
    if (p->m_lifetime == 0 || p->m_lifetime * kTicksPerSecond > static_cast<float>(p->m_age))
      StepParticle(p);
    else
      m_active.Deactivate(p);
  }
  ++p->m_age;
}

void CEmitterEffect::StepParticle(CParticle* p) {
  p->SetColor(static_cast<int16_t>(m_color[0]), static_cast<int16_t>(m_color[1]), static_cast<int16_t>(m_color[2]));
  const float fade = m_stepSeconds * 255.0f;
  if (p->m_lifetime * kTicksPerSecond - static_cast<float>(p->m_age) < kTicksPerSecond)
    p->m_alpha = std::max(0, TruncToInt(static_cast<float>(p->m_alpha) - fade));
  else
    p->m_alpha = std::min(255, TruncToInt(static_cast<float>(p->m_alpha) + fade));
  p->m_local.MakeScale(p->m_size, p->m_size, 1.0f);
  p->m_local.AppendRotationX(CameraLatitude() * kDegToRad);
  p->m_offset.x += m_stepSeconds * (p->m_speed * p->m_velocity.x);
  p->m_offset.y += m_stepSeconds * (p->m_speed * p->m_velocity.y);
  p->m_offset.z += m_stepSeconds * (p->m_speed * p->m_velocity.z);
  p->m_pos = m_pos + p->m_offset;
  p->m_velocity += m_acceleration * m_stepSeconds;
}
