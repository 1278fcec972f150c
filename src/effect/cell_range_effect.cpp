#include "effect/cell_range_effect.h"

#include <algorithm>

#include "3dlib/world.h"
#include "effect/effect_env.h"
#include "effect/effect_memory_mgr.h"
#include "effect/particle.h"
#include "effect/particle_list.h"
#include "resource/gat_res.h"
#include "world/skill_unit.h"

namespace {

constexpr float kPi = 3.141592f;
constexpr float kHover = 1.2f;

}  // namespace

void CCellRangeEffect::Init() {
  CGameActor* owner = FindOwner(m_ownerId);
  if (!owner) return;
  // Only a ground skill unit has a range; another owner gets its own cell.
  const auto* unit = dynamic_cast<const CSkill*>(owner);
  const int r = std::min(unit ? unit->m_level : 0, kMaxRange);
  if (r < 0) return;
  m_cellParticles.reserve(static_cast<size_t>((2 * r + 1) * (2 * r + 1)));
  for (int row = -r; row <= r; ++row) {
    for (int column = -r; column <= r; ++column) {
      CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, -1);
      if (!p) continue;
      p->m_intParam[0] = m_effectId;
      p->m_intParam[1] = 1;
      p->m_intParam[2] = column;
      p->m_intParam[3] = row;
      p->m_alpha = 255;
      p->SetColor(255, 255, 255);
      // Looked up once here rather than for every cell at every drawing.
      p->SetTexture(m_effectId == kEffectId ? "effect\\makibishi.bmp" : "effect\\torch_violet08.bmp");
      p->m_size = 8;
      CParticle::MakeUnitCorners(p->m_corners);
      m_cellParticles.push_back(p);
    }
  }
}

void CCellRangeEffect::Update() {
  const CWorld* world = EffectWorld();
  const C3dAttr* attr = world ? world->m_attr : nullptr;
  const float latitude = CameraLatitude() * kPi / 180.0f;
  for (CParticle* p : m_cellParticles) {
    const float x = m_pos.x + static_cast<float>(p->m_intParam[2]) * m_cellSize;
    const float z = m_pos.z + static_cast<float>(p->m_intParam[3]) * m_cellSize;
    const float ground = attr ? attr->GetHeight(x, z) : 0.0f;
    p->m_pos = C3dVector(x, ground - kHover, z);
    p->m_local.MakeScale(p->m_size, p->m_size, 1);
    p->m_local.AppendRotationX(latitude);
    p->m_local.AppendRotationX(kPi);
    ++p->m_age;
  }
}

void CCellRangeEffect::Render() {
  for (CParticle* p : m_cellParticles) {
    if (m_effectId == kEffectId) {
      p->m_size = 2.5f;
      p->m_destBlend = 6;
    }
    p->Render(false, 0, 1, 0, 1, 0, true);
  }
}

void CCellRangeEffect::ReleaseParticles() { ReleaseParticleList(m_cellParticles); }
