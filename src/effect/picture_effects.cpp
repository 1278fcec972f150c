#include "effect/picture_effects.h"

#include <cmath>
#include <cstdio>

#include "effect/effect_env.h"
#include "effect/effect_memory_mgr.h"
#include "effect/ez2str_particle.h"
#include "effect/particle_list.h"
#include "platform/rand.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr float kPi = 3.141592f;
constexpr int kPawSets = 2, kPawPicturesPerSet = 10;
// "su_nyanggrass\su_nyanggrass.str" and "RL_fallen_angel\Penne.str".
constexpr const char* kGrassStr = "su_nyanggrass\\su_nyanggrass.str";
constexpr const char* kAngelStr = "RL_fallen_angel\\Penne.str";
constexpr int kGrassSpacing = 5;
// The bobbing pictures' slots: height and extra width.
constexpr int kHeightSlot = 3, kWidthSlot = 4;

void PawLook(CParticle& p, const CEvilsPawEffect& paw) {
  p.SetColor(255, 255, 255);
  p.m_alpha = 255;
  p.m_size = static_cast<float>(paw.m_pawSize);
  p.m_offset = paw.m_pawOffset;
}

}  // namespace

// ---------------------------------------------------------------- paw

void CEvilsPawEffect::Init() {
  if (CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5)) {
    PawLook(*p, *this);
    p->m_srcBlend = 5;
    p->m_destBlend = 6;
    CParticle::MakeUnitCorners(p->m_corners);
    m_particles.push_back(p);
  }
  char name[48];
  for (int i = 1; i <= kPawSets; ++i) {
    for (int j = 1; j <= kPawPicturesPerSet; ++j) {
      std::snprintf(name, sizeof name, "effect\\%d-%d.tga", i, j);
      m_frameNames.emplace_back(name);
    }
  }
}

void CEvilsPawEffect::ApplyToolValues() {
  m_frameIndex = 0;
  m_holdCount = m_frameHold;
  for (CParticle* p : m_particles) PawLook(*p, *this);
}

void CEvilsPawEffect::Update() {
  const float tilt = CameraLatitude() / 180.0f * kPi;
  for (CParticle* p : m_particles) {
    p->SetTexture(m_frameNames[static_cast<size_t>(m_frameIndex)].c_str());
    // Upside down and tilted with the camera: with the particle's own turn
    // to the camera's heading it faces the camera.
    p->m_local.MakeScale(p->m_size, p->m_size, 1);
    p->m_local.AppendRotationZ(kPi);
    p->m_local.AppendRotationX(tilt);
    p->m_pos = m_pos + m_pawOffset;
    ++p->m_age;
  }
  if (--m_holdCount < 0) {
    if (++m_frameIndex >= static_cast<int32_t>(m_frameNames.size())) m_frameIndex = 0;
    m_holdCount = m_frameHold;
  }
}

void CEvilsPawEffect::Render() {
  for (CParticle* p : m_particles) p->Render(false, 0, 1, 0, 1, 0, true);
}

void CEvilsPawEffect::ReleaseParticles() { ReleaseParticleList(m_particles); }

// ---------------------------------------------------------------- grass field

void CNyanggrassEffect::Init() {
  switch (m_param) {
    case 1:
    case 2:
      m_gridSize = 5;
      break;
    case 3:
    case 4:
      m_gridSize = 7;
      break;
    case 5:
      m_gridSize = 9;
      break;
    default:
      m_gridSize = 0;
      break;
  }
  const int n = m_gridSize;
  const int half = n / 2 * kGrassSpacing;
  m_particles.reserve(static_cast<size_t>(n * n));
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      CEZ2STRParticle* p = AcquireEZ2STRParticle(m_pos.x, m_pos.y, m_pos.z, 1);
      if (!p) continue;
      p->m_intParam[0] = m_effectId;
      p->m_intParam[1] = 1;
      p->m_intParam[2] = 0;
      p->m_intParam[3] = 0;
      p->m_loop = true;
      p->m_pos = C3dVector(m_pos.x + static_cast<float>(kGrassSpacing * c - half), m_pos.y,
                           m_pos.z + static_cast<float>(kGrassSpacing * r - half));
      CParticle::MakeUnitCorners(p->m_corners);
      p->Load(kGrassStr);
      m_particles.push_back(p);
    }
  }
}

void CNyanggrassEffect::Update() {
  for (CEZ2STRParticle* p : m_particles) {
    p->Advance(0, 0, 0);
    ++p->m_age;
  }
}

void CNyanggrassEffect::Render() {
  const C3dMatrix view = EffectViewMatrix();
  for (CEZ2STRParticle* p : m_particles) p->Render(view);
}

void CNyanggrassEffect::ReleaseParticles() {
  for (CEZ2STRParticle* p : m_particles) ReleaseParticle(p);
  m_particles.clear();
}

// ---------------------------------------------------------------- fallen angel

void CFallenAngelEffect::Init() {
  if (m_particle) {
    m_particle->Restart();
  } else {
    m_particle = AcquireEZ2STRParticle(m_pos.x, m_pos.y, m_pos.z, 0);
    if (m_particle) m_particle->Load(kAngelStr);
  }
  if (!m_particle) return;
  CParticle::MakeUnitCorners(m_particle->m_corners);
  m_destination = m_pos;
}

void CFallenAngelEffect::Update() {
  if (!m_particle) return;
  const float dx = m_destination.x - m_pos.x, dz = m_destination.z - m_pos.z;
  const float len = std::sqrt(dx * dx + dz * dz);
  if (len != 0) {
    m_particle->m_pos.x += dx / len * kDrift;
    m_particle->m_pos.z += dz / len * kDrift;
  }
  m_particle->Advance(0, -80, 0);
  ++m_particle->m_age;
}

void CFallenAngelEffect::Render() {
  if (m_particle) m_particle->Render(EffectViewMatrix());
}

void CFallenAngelEffect::ReleaseParticles() {
  if (m_particle) ReleaseParticle(m_particle);
  m_particle = nullptr;
}

bool CFallenAngelEffect::IsAlive() {
  if (!m_particle) return false;
  return m_particle->m_lifetime == 0 || m_particle->m_lifetime * 60.0f > static_cast<float>(m_particle->m_age);
}

void CFallenAngelEffect::SetPlacement(float x, float y, float z, float zoomBeyondNearest) {
  const C3dVector at(x, y + 10.0f + zoomBeyondNearest * 0.0625f, z);
  m_pos = at;
  if (m_particle) m_particle->m_pos = at;
}

// ---------------------------------------------------------------- bobbing pictures

void CBobbingPicture::Init() {
  m_particle = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
  m_phase = plat::Rand() % 359;
  if (!m_particle) return;
  CParticle& p = *m_particle;
  p.m_intParam[0] = m_effectId;
  p.m_intParam[1] = 1;
  p.m_intParam[2] = 0;
  p.m_intParam[3] = 0;
  p.SetTexture(m_look.texture);
  p.m_alpha = m_look.alpha;
  p.SetColor(m_look.grey, m_look.grey, m_look.grey);
  p.m_angle = 0;
  p.SetParamFloat(1, 0);
  p.SetParamFloat(kWidthSlot, 0);
  p.SetParamFloat(kHeightSlot, static_cast<float>(-(plat::Rand() % 5) - 5));
}

void CBobbingPicture::Update() {
  if (++m_phase >= 361) m_phase = 0;
  if (!m_particle) return;
  CParticle& p = *m_particle;
  p.m_pos = m_pos;
  const float c = GetCosDeg(m_phase);
  p.SetParamFloat(kHeightSlot, p.ParamFloat(kHeightSlot) - c * m_look.rise);
  p.SetParamFloat(kWidthSlot, p.ParamFloat(kWidthSlot) + c * m_look.breathe);
  p.m_local.MakeScale(p.ParamFloat(kWidthSlot) + m_look.width, m_look.height, 1);
  p.m_local.AppendRotationX(kPi);
  p.m_local.AppendTranslation(C3dVector(0, p.ParamFloat(kHeightSlot), 0));
  ++p.m_age;
}

void CBobbingPicture::Render() {
  if (m_particle) m_particle->Render(false, 0, 1, 0, 1, 0, true);
}

void CBobbingPicture::ReleaseParticles() {
  if (m_particle) ReleaseParticle(m_particle);
  m_particle = nullptr;
}
