#include "effect/storm_kick_effect.h"

#include <algorithm>

#include "effect/particle_list.h"
#include "platform/rand.h"
#include "resource/trunc_to_int.h"

namespace {

// Ring slots: the layer (0 or 1) as a float, the height base and step.
constexpr int kHeightBaseSlot = 3, kHeightStepSlot = 4, kLayerSlot = 5;
// Cloud slots: elevation, twist and ribbon width.
constexpr int kElevationSlot = 1, kTwistSlot = 2, kWidthSlot = 3;
constexpr int kNeverFades = 465;

void SetCorner(D3DTLVERTEX& corner, float x, float y, float z) {
  corner.sx = x;
  corner.sy = y;
  corner.sz = z;
}

// The square ring i: its four horizontal corners at its radius and height,
// turned by 45 degrees per ring and its start angle. The spin comes from
// m_local, so the corners are built once.
void BuildRingCorners(CParticle& p) {
  const int i = p.m_intParam[2];
  float r = p.m_speed;
  for (int k = 1; k <= i; ++k) r -= (2.2f - 0.2f * static_cast<float>(k)) * p.m_size;
  const float y = static_cast<float>(i) * p.ParamFloat(kHeightStepSlot) - p.ParamFloat(kHeightBaseSlot) - 1.0f;
  const int a0 = 45 * i + TruncToInt(p.m_angle);
  const int turns[4] = {270, 180, 0, 90};
  for (int c = 0; c < 4; ++c) {
    const int a = (a0 + turns[c]) % 360;
    SetCorner(p.m_corners[c], GetCosDeg(a) * r, y, GetSinDeg(a) * r);
  }
}

int Layer(const CParticle& p) { return TruncToInt(p.ParamFloat(kLayerSlot)); }

void SetRingColor(CParticle& p, int effectId) {
  switch (effectId) {
    case 435:
      p.SetColor(50, 50, 255);
      break;
    case 459:
      p.SetColor(164, 136, 55);
      break;
    case 460:
      p.SetColor(255, 255, 255);
      break;
    case 461:
      p.SetColor(130, 130, 255);
      break;
    case 464:
      if (Layer(p) == 0)
        p.SetColor(255, 255, 255);
      else
        p.SetColor(255, 55, 55);
      break;
    case 465:
      p.SetColor(155, 255, 155);
      break;
    default:
      break;
  }
}

}  // namespace

void CStormKickEffect::Init() {
  switch (m_effectId) {
    case 435:
    case 459:
    case 460:
    case 461:
    case 465:
      CreateRing(0);
      CreateCloud(0);
      CreateCloud(1);
      break;
    case 464:
      CreateRing(0);
      CreateRing(1);
      CreateCloud(0);
      CreateCloud(1);
      break;
    default:
      return;
  }
  m_lastFrame = m_effectId == kNeverFades ? 1000 : 100;
}

void CStormKickEffect::CreateRing(int layer) {
  m_ringParticles.reserve(m_ringParticles.size() + kRings);
  for (int i = 0; i < kRings; ++i) {
    CParticle* p = AcquireBandSegment(m_pos, "effect\\storm2.tga", m_effectId, i, 0);
    if (!p) continue;
    p->m_speed = 40.0f;
    p->m_size = 2.0f;
    p->SetParamFloat(kHeightBaseSlot, 50.0f);
    p->SetParamFloat(kHeightStepSlot, 5.0f);
    p->SetParamFloat(kLayerSlot, static_cast<float>(layer));
    p->m_alpha = 0;
    p->m_angle = static_cast<float>(plat::Rand() % 360);
    SetRingColor(*p, m_effectId);
    m_ringParticles.push_back(p);
    BuildRingCorners(*p);
  }
}

void CStormKickEffect::CreateCloud(int layer) {
  m_cloudParticles.reserve(m_cloudParticles.size() + kStrands * kSegments);
  for (int k = 0; k < kStrands; ++k) {
    for (int i = 0; i < kSegments; ++i) {
      CParticle* p = AcquireBandSegment(m_pos, "effect\\cloud11.tga", m_effectId, i, k);
      if (!p) continue;
      p->m_alpha = 0;
      p->SetParamFloat(kTwistSlot, 30.0f);
      p->m_angle = static_cast<float>(90 * k);
      p->SetParamInt(kElevationSlot, 80 + plat::Rand() % 21);
      p->SetParamFloat(kWidthSlot, 1.0f);
      const auto kf = static_cast<float>(k);
      p->m_speed = layer == 0 ? 48.0f - 5.0f * kf : 28.0f - 5.0f * kf;
      p->m_size = layer == 0 ? 14.0f - 2.0f * kf : 6.0f - kf;
      m_cloudParticles.push_back(p);
    }
  }
}

void CStormKickEffect::Update() {
  for (CParticle* p : m_ringParticles) {
    p->m_pos = m_pos;
    UpdateRingParticle(*p);
    ++p->m_age;
  }
  for (CParticle* p : m_cloudParticles) {
    p->m_pos = m_pos;
    UpdateCloudParticle(*p);
    ++p->m_age;
  }
}

void CStormKickEffect::UpdateRingParticle(CParticle& p) {
  if (p.m_age > 60 && m_effectId != kNeverFades) p.m_alpha = std::max(p.m_alpha - 1, 0);
  if (p.m_age <= 40) ++p.m_alpha;
  // The angle runs negative; the remainder keeps the dividend's sign.
  const int angle = TruncToInt(p.m_angle - static_cast<float>(3 + plat::Rand() % 3)) % 360;
  p.m_angle = static_cast<float>(angle);
  p.m_local.MakeRotationY(DegToRad(angle));
}

void CStormKickEffect::UpdateCloudParticle(CParticle& p) {
  p.m_angle = static_cast<float>((TruncToInt(p.m_angle) + 5) % 360);
  p.SetParamFloat(kTwistSlot, std::min(p.ParamFloat(kTwistSlot) + 3.0f, 180.0f));
  if (p.m_age > 50) p.m_alpha = std::max(p.m_alpha - 1, 0);
  if (p.m_age < 12) ++p.m_alpha;
  if (p.m_age > 12) p.m_size += 0.1f;
  const BandEdge edge = RingBandEdge(p.m_intParam[2], TruncToInt(p.ParamFloat(kTwistSlot)), p.m_angle, p.m_size,
                                     p.ParamInt(kElevationSlot), -p.m_speed, p.ParamFloat(kWidthSlot));
  ChainBandSegment(p, p.m_intParam[2], edge, m_prevEdge);
}

void CStormKickEffect::RenderRingParticle(CParticle& p) {
  const bool twoLayers = m_effectId == 464;
  if (twoLayers && Layer(p) == 0) {
    p.m_destBlend = 6;
    const int32_t alpha = p.m_alpha;
    p.m_alpha = alpha / 3;
    p.Render(false, 0, 1, 0, 1, 0, true);
    p.m_alpha = alpha;
    return;
  }
  const bool plain = m_effectId == 459 || m_effectId == 460 || m_effectId == 461 || m_effectId == kNeverFades;
  p.m_destBlend = plain ? 6 : 2;
  p.Render(false, 0, 1, 0, 1, 0, true);
}

void CStormKickEffect::Render() {
  for (CParticle* p : m_ringParticles) RenderRingParticle(*p);
  for (CParticle* p : m_cloudParticles) RenderBandSegment(*p, p->m_intParam[2]);
}

void CStormKickEffect::ReleaseParticles() {
  ReleaseParticleList(m_ringParticles);
  ReleaseParticleList(m_cloudParticles);
}

void CStormKickEffect::InitSoundCues() {
  switch (m_effectId) {
    // "effect\T_회오리차기.wav" (code page 949).
    case 435:
      AddSoundCue(0, "effect\\T_\xC8\xB8\xBF\xC0\xB8\xAE\xC2\xF7\xB1\xE2.wav", 5, 0);
      break;
    case 460:
      AddSoundCue(0, "ice_titan_attack.wav", 5, 0);
      break;
    case 464:
      AddSoundCue(0, "effect\\REVERBERATION.wav", 0, 0);
      break;
    default:
      break;
  }
}
