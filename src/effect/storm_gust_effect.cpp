#include "effect/storm_gust_effect.h"

#include <algorithm>

#include "effect/particle_list.h"
#include "effect/tolv_effect.h"
#include "platform/rand.h"
#include "resource/trunc_to_int.h"

namespace {

// Volcano slots: elevation (whole degrees) and twist.
constexpr int kElevationSlot = 1, kTwistSlot = 2, kWidthSlot = 3;

bool IsVolcanoId(int id) {
  return std::find(std::begin(CVolcanoEffect::kEffectIds), std::end(CVolcanoEffect::kEffectIds), id) !=
         std::end(CVolcanoEffect::kEffectIds);
}

const char* StrandTexture(int id) {
  switch (id) {
    case 223:
    case 238:
    case 934:
      return "effect\\ring_white.tga";
    case 225:
    case 936:
      return "effect\\ring_red.tga";
    case 236:
    case 886:
      return "effect\\ring_blue.tga";
    case 237:
      return "effect\\magic_green.tga";
    case 261:
    case 263:
    case 937:
      return "effect\\ring_yellow.tga";
    case 773:
      return "effect\\ring_purple.tga";
    case 938:
      return "effect\\ring_brown.tga";
    default:
      return nullptr;
  }
}

// Alpha gained per step over the first 11 steps, and lost per step after.
struct Fade {
  int rise, fall;
};
Fade StrandFade(int id) {
  switch (id) {
    case 223:
      return {20, 8};
    case 263:
    case 773:
      return {10, 2};
    case 886:
    case 934:
    case 936:
    case 937:
    case 938:
      return {20, 5};
    default:
      return {20, 2};
  }
}

}  // namespace

void CStormGustEffect::Init() {
  if (CTolvEffect::LighterEffects()) return;
  m_particles.reserve(kFlakes);
  for (int i = 0; i < kFlakes; ++i) {
    CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 1);
    if (!p) continue;
    p->m_intParam[0] = m_effectId;
    p->m_intParam[1] = 1;
    p->m_intParam[2] = i;
    p->m_intParam[3] = 0;
    p->SetTexture("effect\\ice.tga");
    p->m_alpha = 250;
    const int s = 3 + plat::Rand() % 25;
    const int a = plat::Rand() % 360;
    p->m_offset = C3dVector(GetSinDeg(a) * static_cast<float>(s), 20.0f, -GetCosDeg(a) * static_cast<float>(s));
    p->m_speed = 1.5f;
    p->m_size = static_cast<float>(400 + plat::Rand() % 100) / 100.0f;
    p->m_orient.MakeRotationX(1.745329f);
    p->m_orient.AppendRotationY(DegToRad(plat::Rand() % 360));
    m_particles.push_back(p);
  }
}

void CStormGustEffect::Update() {
  for (CParticle* p : m_particles) {
    p->m_pos = m_pos;
    // The flake flies on its first three updates only.
    if (p->m_age == 3) p->m_speed = 0;
    p->m_offset += p->m_orient.TransformPoint(C3dVector(0, 0, p->m_speed));
    p->m_local.MakeScale(p->m_size, p->m_size, 1);
    p->m_local.AppendTranslation(p->m_offset);
    p->m_alpha = std::clamp(p->m_alpha, 0, 254);
    ++p->m_age;
  }
}

void CStormGustEffect::Render() {
  for (CParticle* p : m_particles) p->Render(false, 0, 1, 0, 1, 0, true);
}

void CStormGustEffect::ReleaseParticles() { ReleaseParticleList(m_particles); }

void CVolcanoEffect::Init() {
  if (IsVolcanoId(m_effectId)) CreateStrands();
}

void CVolcanoEffect::CreateStrands() {
  m_particles.reserve(kStrands * kSegments);
  const char* texture = StrandTexture(m_effectId);
  for (int k = 0; k < kStrands; ++k) {
    for (int i = 0; i < kSegments; ++i) {
      CParticle* p = AcquireBandSegment(m_pos, texture, m_effectId, i, k);
      if (!p) continue;
      p->m_alpha = 1;
      p->m_angle = static_cast<float>(90 * k);
      p->SetParamFloat(kTwistSlot, 360.0f);
      p->m_size = static_cast<float>(k + 1);
      p->SetParamFloat(kWidthSlot, 0);
      p->m_speed = m_effectId == 223 ? 15.0f : 25.0f;
      p->SetParamInt(kElevationSlot, m_effectId == 223 ? 70 : 80);
      if (m_effectId == 886) p->SetColor(0, 0, 255);
      m_particles.push_back(p);
    }
  }
}

void CVolcanoEffect::Update() {
  for (CParticle* p : m_particles) {
    p->m_pos = m_pos;
    UpdateStrandParticle(*p);
    ++p->m_age;
  }
}

void CVolcanoEffect::UpdateStrandParticle(CParticle& p) {
  const bool slow = m_effectId == 261;
  p.m_size += slow ? 0.1f : 0.3f;
  p.SetParamInt(kElevationSlot, std::max(p.ParamInt(kElevationSlot) - 1, slow ? 30 : 40));
  p.m_angle = static_cast<float>(TruncToInt(p.m_angle) + (slow ? 3 : 5));
  const Fade fade = StrandFade(m_effectId);
  p.m_alpha = p.m_age <= 10 ? p.m_alpha + fade.rise : std::max(0, p.m_alpha - fade.fall);
  // A bulge along the strand: none at its foot, largest half-way.
  const int i = p.m_intParam[2];
  const float bulge = GetSinDeg(9 * i) * p.m_speed;
  const BandEdge edge =
      RingBandEdge(i, TruncToInt(p.ParamFloat(kTwistSlot)), p.m_angle, p.m_size, p.ParamInt(kElevationSlot), 0, bulge);
  ChainBandSegment(p, i, edge, m_prevEdge);
}

void CVolcanoEffect::Render() {
  for (CParticle* p : m_particles) {
    if (p->m_intParam[2] <= 0) continue;
    p->m_destBlend = 6;
    RenderBandSegment(*p, p->m_intParam[2]);
  }
}

void CVolcanoEffect::ReleaseParticles() { ReleaseParticleList(m_particles); }

bool CVolcanoEffect::IsAlive() {
  return std::any_of(m_particles.begin(), m_particles.end(), [](const CParticle* p) { return p->m_alpha >= 1; });
}
