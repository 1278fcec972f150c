// The footprint trail of a walking player character: one footprint effect
// per stride at the character's feet, left and right in turn, turned the way
// the character went since the stride before.
#include "3dmath/math3d.h"
#include "world/game_mode_state.h"
#include "world/pc.h"
#include "world/world_spawn.h"

namespace {

constexpr int kFootprintLifetime = 333;
// The footprint pictures are drawn turned by this much from the walk's heading.
constexpr int kFootprintTurn = 135;

// The heading of a ground direction in whole degrees, from the cosine table:
// the first angle of 0..180 whose cosine is at most the direction's, on the
// far side for a negative z.
int WalkHeading(float dx, float dz) {
  const float length = FloatSqrt(dx * dx + dz * dz);
  const float c = dx / length;
  for (int i = 0; i <= 180; ++i)
    if (GetCosDeg(i) <= c) return dz / length < 0 ? 360 - i : i;
  return 180;
}

}  // namespace

void CPc::UpdateFootprintTrail(int kind) {
  if (g_dueStepCount <= 0) return;
  const int stride = kind == 1 ? 12 : 7;
  ++m_footprintStep;
  if (m_footprintStep > 2 * stride) m_footprintStep = 1;
  if (m_footprintStep < 0) m_footprintStep = 0;
  if (m_footprintStep == 0) m_footprintPos = m_pos;
  if (m_footprintStep != stride && m_footprintStep != 2 * stride) return;
  const float dx = m_pos.x - m_footprintPos.x, dz = m_pos.z - m_footprintPos.z;
  m_footprintPos = m_pos;
  if (dx == 0 && dz == 0) return;
  // A position that is no number gives no direction either.
  if (!(dx * dx + dz * dz > 0)) return;
  int angle = WalkHeading(dx, dz) + kFootprintTurn;
  if (angle >= 360) angle -= 360;
  const bool first = m_footprintStep == stride;
  int effectId = 0;
  if (kind == 1) {
    effectId = first ? 326 : 327;
  } else {
    if (m_effectTick <= 7) return;
    effectId = first ? 447 : 448;
  }
  if (CWorld* world = RunningWorld())
    LaunchEffectAt(*world, m_footprintPos, effectId, kFootprintLifetime, static_cast<float>(angle));
}
