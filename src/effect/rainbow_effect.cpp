#include "effect/rainbow_effect.h"

#include <algorithm>

#include "effect/effect_env.h"
#include "effect/particle.h"
#include "effect/particle_list.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr int kLastFrame = 300;
constexpr float kHalfWidth = 50, kHalfHeight = 100;
constexpr int kArc = 180, kStep = kArc / 20;
constexpr int kMaxAlpha = 250, kBrightUntil = 180, kDimUntil = 360;
constexpr int16_t kColours[CRainbowEffect::kBands][3] = {{255, 0, 0}, {255, 126, 0},  {255, 255, 0}, {0, 255, 0},
                                                         {0, 0, 255}, {115, 50, 200}, {255, 0, 255}};
// Particle slots of a segment: the band's outer and inner scale.
constexpr int kOuter = 1, kInner = 2;

C3dVector ArcPoint(int d, float scale) {
  return C3dVector(kHalfWidth * scale * GetCosDeg(d), -kHalfHeight * scale * GetSinDeg(d), 0);
}

}  // namespace

void CRainbowEffect::Init() {
  m_lastFrame = kLastFrame;
  m_launchLongitude = CameraLongitude();
  m_segments.reserve(kBands * kSegments);
  for (int k = 0; k < kBands; ++k) {
    for (int i = 0; i < kSegments; ++i) {
      CParticle* p = AcquireBandSegment(m_pos, "effect\\alpha_center.tga", m_effectId, i, k);
      if (!p) continue;
      p->SetColor(kColours[k][0], kColours[k][1], kColours[k][2]);
      p->m_alpha = 0;
      p->m_angle = 0;
      p->SetParamFloat(kOuter, 1.0f - 0.05f * static_cast<float>(k));
      p->SetParamFloat(kInner, 1.0f - 0.05f * static_cast<float>(k + 1));
      m_segments.push_back(p);
    }
  }
}

void CRainbowEffect::Update() {
  const float longitude = CameraLongitude();
  for (CParticle* p : m_segments) {
    p->m_pos = m_pos;
    if (p->m_age < kBrightUntil)
      p->m_alpha = std::min(p->m_alpha + 1, kMaxAlpha);
    else if (p->m_age < kDimUntil)
      p->m_alpha = std::max(p->m_alpha - 1, 0);
    p->m_angle = static_cast<float>(TruncToInt(p->m_angle + 1) % 360);
    // Drawing turns the corners by the current longitude: this turn brings
    // them back to the plane chosen at launch.
    p->m_local.MakeRotationY((m_launchLongitude - longitude) * kPi3d / 180.0f);
    // The arc runs along the quad's y: the previous edge on its +y side, so
    // the texture's v follows the arc.
    const int i = p->m_intParam[2];
    const int d = TruncToInt(static_cast<float>(i * kStep) + p->m_angle) % 360;
    const C3dVector outer = ArcPoint(d, p->ParamFloat(kOuter)), inner = ArcPoint(d, p->ParamFloat(kInner));
    auto set = [](D3DTLVERTEX& corner, const C3dVector& v) {
      corner.sx = v.x;
      corner.sy = v.y;
      corner.sz = v.z;
    };
    set(p->m_corners[2], outer);
    set(p->m_corners[3], inner);
    if (i > 0) {
      set(p->m_corners[0], m_prev.rim);
      set(p->m_corners[1], m_prev.base);
    }
    m_prev.rim = outer;
    m_prev.base = inner;
    ++p->m_age;
  }
}

void CRainbowEffect::Render() {
  for (CParticle* p : m_segments) {
    const int i = p->m_intParam[2];
    if (i <= 0) continue;
    p->Render(false, static_cast<float>(i - 1) / 21.0f, static_cast<float>(i) / 21.0f, 0, 1, 0, true);
  }
}

void CRainbowEffect::ReleaseParticles() { ReleaseParticleList(m_segments); }
