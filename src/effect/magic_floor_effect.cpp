#include "effect/magic_floor_effect.h"

#include <algorithm>

#include "effect/effect_memory_mgr.h"
#include "effect/particle.h"
#include "effect/particle_list.h"
#include "platform/rand.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr float kPi = 3.141592f;
constexpr float kQuarterTurn = 1.570796f;
constexpr int kSegments = 21;
// Particle slots of a cloud segment.
constexpr int kTilt = 1, kArc = 2, kLip = 3;
constexpr const char* kLayerTextures[] = {"effect\\hero_011.tga", "effect\\hero_001.tga", "effect\\hero_021.tga",
                                          "effect\\hero_002.tga", "effect\\hero_031.tga", "effect\\hero_003.tga"};
// Degrees a tick of layers 0..5.
constexpr int kLayerSpin[] = {1, 1, 2, 2, -1, -1};

}  // namespace

void CMagicFloorEffect::Init() {
  for (int layer = 0; layer < 6; ++layer) {
    CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
    if (!p) continue;
    p->SetTexture(kLayerTextures[layer]);
    p->m_intParam[0] = m_effectId;
    p->m_intParam[1] = 1;
    p->m_intParam[2] = layer;
    p->m_intParam[3] = 0;
    p->m_alpha = 255;
    p->m_angle = 0;
    p->m_size = 30;
    CParticle::MakeUnitCorners(p->m_corners);
    m_layerParticles.push_back(p);
  }
  m_cloudParticles.reserve(2 * 4 * kSegments);
  for (int set = 0; set < 2; ++set) {
    for (int k = 0; k < 4; ++k) {
      const auto start = static_cast<float>(plat::Rand() % 360);
      for (int i = 0; i < kSegments; ++i) {
        CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
        if (!p) continue;
        p->SetTexture("effect\\cloud11.tga");
        p->m_intParam[0] = m_effectId;
        p->m_intParam[1] = 1;
        p->m_intParam[2] = i;
        p->m_intParam[3] = k;
        p->m_alpha = 200;
        p->SetParamInt(kArc, 30);
        p->m_angle = start;
        p->SetParamInt(kTilt, 80 + plat::Rand() % 21);
        p->SetParamFloat(kLip, 1.0f);
        p->SetColor(255, 100, 100);
        p->m_speed = static_cast<float>((set == 0 ? 48 : 28) - 5 * k);
        p->m_size = set == 0 ? 11.0f : 22.0f;
        CParticle::MakeUnitCorners(p->m_corners);
        m_cloudParticles.push_back(p);
      }
    }
  }
}

void CMagicFloorEffect::Update() {
  for (CParticle* p : m_layerParticles) {
    p->m_pos = m_pos;
    const int layer = std::clamp(p->m_intParam[2], 0, 5);
    int angle = TruncToInt(p->m_angle + static_cast<float>(kLayerSpin[layer]));
    if (angle >= 360)
      angle -= 360;
    else if (angle < 0)
      angle += 360;
    p->m_angle = static_cast<float>(angle);
    p->m_local.MakeScale(p->m_size, p->m_size, 1);
    p->m_local.AppendRotationZ(static_cast<float>(angle) * kPi / 180.0f);
    p->m_local.AppendRotationX(kQuarterTurn);
    ++p->m_age;
  }
  for (CParticle* p : m_cloudParticles) {
    p->m_pos = m_pos;
    const int g = p->m_age;
    p->m_angle = static_cast<float>(TruncToInt(p->m_angle + 5) % 360);
    const int arc = std::min(p->ParamInt(kArc) + 3, 180);
    p->SetParamInt(kArc, arc);
    const int phase = g % 300;
    if (phase == 0)
      p->m_alpha = 51;
    else if (phase <= 11)
      p->m_alpha += 1;
    else if (phase > 100)
      p->m_alpha = std::max(p->m_alpha - 1, 0);
    const int i = p->m_intParam[2];
    const BandEdge edge =
        RingBandEdge(i, arc, p->m_angle, p->m_size, p->ParamInt(kTilt), -p->m_speed, p->ParamFloat(kLip));
    ChainBandSegment(*p, i, edge, m_prev);
    ++p->m_age;
  }
}

void CMagicFloorEffect::Render() {
  for (CParticle* p : m_layerParticles) p->Render(false, 0, 1, 0, 1, 0, true);
  for (CParticle* p : m_cloudParticles) RenderBandSegment(*p, p->m_intParam[2]);
}

void CMagicFloorEffect::ReleaseParticles() {
  for (auto* list : {&m_layerParticles, &m_cloudParticles}) ReleaseParticleList(*list);
}

void CMagicFloorEffect::ApplyToolValues() {
  for (CParticle* p : m_layerParticles) {
    p->m_renderFlags = 5;
    p->m_pos = m_pos;
    p->m_size = m_toolProp42;
    p->m_angle = static_cast<float>(m_toolProp17);
    p->m_alpha = m_toolProp19;
    p->m_srcBlend = 5;
    p->m_destBlend = 7;
    CParticle::MakeUnitCorners(p->m_corners);
    p->m_age = 0;
  }
}
