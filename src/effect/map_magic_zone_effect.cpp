#include "effect/map_magic_zone_effect.h"

#include <iterator>

#include "effect/effect_env.h"
#include "effect/particle.h"
#include "effect/particle_list.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr float kQuarterTurn = 1.570796f;
constexpr float kCornerToHalfSide = 0.70710678f;  // a square's half side per unit of corner distance
constexpr float kCircleCorner = 27.0f;
// The glints' corners swing between 36.8 and 46 units from the centre.
constexpr float kGlintCorner = 41.4f, kGlintSwing = 4.6f;
constexpr int kGlintPhaseStep = 3;
constexpr int kWallArc = 315, kWallTilt = 90, kWallAlpha = 50;
constexpr float kWallHeight = 10.0f;
constexpr int kBlendOver = 6;
// Particle slot of a square: 1 for a glint.
constexpr int kGlint = 1;

struct Square {
  const char* texture;
  int alpha;
  int angle;
  bool glint;
};
constexpr Square kSquares[] = {{"effect\\mjin2.tga", 200, 0, false},
                               {"effect\\mjin.tga", 50, 45, false},
                               {"effect\\pikapika2.bmp", 25, 0, true},
                               {"effect\\pikapika2.bmp", 25, 23, true}};

}  // namespace

void CMapMagicZoneEffect::Init() {
  m_squares.reserve(std::size(kSquares));
  for (int n = 0; n < static_cast<int>(std::size(kSquares)); ++n) {
    const Square& s = kSquares[n];
    CParticle* p = AcquireBandSegment(m_pos, s.texture, m_effectId, n, 0);
    if (!p) continue;
    p->m_alpha = s.alpha;
    p->m_angle = static_cast<float>(s.angle);
    p->m_size = (s.glint ? kGlintCorner : kCircleCorner) * kCornerToHalfSide;
    p->m_speed = s.glint ? 0.0f : 1.0f;  // the circle pictures turn
    p->SetParamInt(kGlint, s.glint ? 1 : 0);
    p->m_destBlend = kBlendOver;
    m_squares.push_back(p);
  }
  m_wallSegments.reserve(kWalls * kSegments);
  for (int k = 0; k < kWalls; ++k) {
    for (int i = 0; i < kSegments; ++i) {
      CParticle* p = AcquireBandSegment(m_pos, "effect\\ring_blue.tga", m_effectId, i, k);
      if (!p) continue;
      p->m_alpha = kWallAlpha;
      p->m_angle = 0;
      p->m_size = 12.9f + 0.2f * static_cast<float>(k);
      p->m_speed = static_cast<float>(3 + k);
      p->m_destBlend = kBlendOver;
      m_wallSegments.push_back(p);
    }
  }
}

void CMapMagicZoneEffect::Update() {
  const float longitude = CameraLongitude();
  for (CParticle* p : m_squares) {
    p->m_pos = m_pos;
    float size = p->m_size;
    if (p->ParamInt(kGlint) != 0) {
      // The glint's phase is its age: 3 degrees a tick.
      const int phase = (p->m_age * kGlintPhaseStep) % 360;
      size = (kGlintCorner + kGlintSwing * GetSinDeg(phase)) * kCornerToHalfSide;
      p->m_size = size;
    } else {
      p->m_angle = static_cast<float>(TruncToInt(p->m_angle + p->m_speed) % 360);
    }
    p->m_local.MakeScale(size, size, 1);
    p->m_local.AppendRotationZ(p->m_angle * kPi3d / 180.0f);
    p->m_local.AppendRotationX(kQuarterTurn);
    p->m_local.AppendRotationY(-longitude * kPi3d / 180.0f);
    ++p->m_age;
  }
  for (CParticle* p : m_wallSegments) {
    p->m_pos = m_pos;
    p->m_angle = static_cast<float>(TruncToInt(p->m_angle + p->m_speed) % 360);
    KeepWorldOrientation(*p, longitude);
    const int i = p->m_intParam[2];
    ChainBandSegment(*p, i, RingBandEdge(i, kWallArc, p->m_angle, p->m_size, kWallTilt, 0, kWallHeight), m_prev);
    ++p->m_age;
  }
}

void CMapMagicZoneEffect::Render() {
  for (CParticle* p : m_squares) p->Render(false, 0, 1, 0, 1, 0, true);
  for (CParticle* p : m_wallSegments) RenderBandSegment(*p, p->m_intParam[2]);
}

void CMapMagicZoneEffect::ReleaseParticles() {
  ReleaseParticleList(m_squares);
  ReleaseParticleList(m_wallSegments);
}
