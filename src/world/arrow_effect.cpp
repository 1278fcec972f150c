#include "world/arrow_effect.h"

#include <string>

#include "platform/clock.h"
#include "resource/act_res.h"
#include "world/game_mode_state.h"

namespace {

constexpr float kFrameMs = 24.0f;
// The arrow flies a little under the points it is given.
constexpr float kDrop = 10.0f;
// Ticks of flight on the first motion before the motions advance.
constexpr int kStillTicks = 8;

#define MONSTER_FOLDER "\xB8\xF3\xBD\xBA\xC5\xCD\\"  // the monster sprite folder (CP949)

struct Bullet {
  int firstClass, lastClass;
  const char* name;
};
constexpr Bullet kBullets[] = {
    {1410, 1410, MONSTER_FOLDER "PEACH_TREE_BULLET"},
    {1550, 1550, MONSTER_FOLDER "PEACH_TREE_BULLET"},
    {1412, 1412, MONSTER_FOLDER "GINSENG_BULLET"},
    {1531, 1531, MONSTER_FOLDER "GINSENG_BULLET"},
    {1495, 1495, MONSTER_FOLDER "STONE_SHOOTER_BULLET"},
    {1498, 1498, MONSTER_FOLDER "WOOTAN_SHOOTER_BULLET"},
    {1500, 1500, MONSTER_FOLDER "PARASITE_BULLET"},
    {1555, 1555, MONSTER_FOLDER "PARASITE_BULLET"},
    {1664, 1664, MONSTER_FOLDER "CANON_BULLET"},
    {1665, 1665, MONSTER_FOLDER "CANON_BULLET_1"},
    {1666, 1666, MONSTER_FOLDER "CANON_BULLET_2"},
    {1667, 1667, MONSTER_FOLDER "CANON_BULLET_3"},
    {1688, 1688, MONSTER_FOLDER "LADY_TANEE_BULLET"},
    {2021, 2021, MONSTER_FOLDER "LADY_TANEE_BULLET"},
    {1865, 1865, MONSTER_FOLDER "RAGGED_ZOMBIE_BULLET"},
    {2364, 2364, MONSTER_FOLDER "PETAL_BULLET"},
    {2475, 2475, MONSTER_FOLDER "MG_CORRUPTION_ROOT_BULLET"},
    {3882, 3882, MONSTER_FOLDER "e_nyailo_ammo"},
    {4217, 4221, MONSTER_FOLDER "su_soulattack"},
};
constexpr const char* kArrow = MONSTER_FOLDER "skel_archer_arrow";

void LoadPair(CRenderObject& object, const char* name) {
  const std::string base(name);
  object.SetSpr((base + ".spr").c_str());
  object.SetAct((base + ".act").c_str());
}

float ElapsedFrames(uint32_t since) { return static_cast<float>(plat::GetTickMs() - since) / kFrameMs; }

}  // namespace

CArrowEffect::CArrowEffect() { m_startPos = m_pos; }
CArrowEffect::~CArrowEffect() = default;

const char* CArrowEffect::BulletName(int classId) {
  for (const Bullet& b : kBullets)
    if (classId >= b.firstClass && classId <= b.lastClass) return b.name;
  return kArrow;
}

int CArrowEffect::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  if (msg != kMsgShootAtActor && msg != kMsgShootAtPoint) return CRenderObject::SendMsg(sender, msg, p1, p2, p3, p4);
  LoadPair(*this, msg == kMsgShootAtActor ? BulletName(static_cast<int>(p4)) : kArrow);
  m_speedFactor = 1.0f;
  if (const auto* start = reinterpret_cast<const C3dVector*>(p1)) m_pos = *start;
  m_pos.y -= kDrop;
  m_startPos = m_pos;
  m_isVisible = false;
  if (msg == kMsgShootAtActor) {
    m_targetId = static_cast<int>(p2);
    GetTargetPosition(m_targetId, &m_aimPos.x, &m_aimPos.y, &m_aimPos.z);
  } else {
    m_targetId = 0;
    if (const auto* aim = reinterpret_cast<const C3dVector*>(p2)) m_aimPos = *aim;
    // A point is shifted by the drop here and once more when the flight
    // starts; a target actor's position only then.
    m_aimPos.y -= kDrop;
  }
  m_actionStartTime = plat::GetTickMs();
  if (const auto* delay = reinterpret_cast<const float*>(p3)) m_delay = *delay;
  return 0;
}

bool CArrowEffect::OnProcess() {
  const float elapsed = ElapsedFrames(m_actionStartTime);
  if (elapsed < m_delay) return true;
  if (!m_isVisible) {
    m_isVisible = true;
    // The target is asked for where it stands now; gone, the arrow keeps the
    // point it was given.
    C3dVector aim = m_aimPos;
    C3dVector now;
    if (m_targetId != 0 && GetTargetPosition(m_targetId, &now.x, &now.y, &now.z)) aim = now;
    aim.y -= kDrop;
    m_velocity = C3dVector((aim.x - m_pos.x) * 0.125f, (aim.y - m_pos.y) * 0.125f, (aim.z - m_pos.z) * 0.125f);
    const float d = GetDistance3(aim.x, aim.y, aim.z);
    if (d < kFullSpeedDistance) {
      // Short shots keep 5 units a frame; a zero distance lands at once.
      m_speedFactor = d > 0.0f ? kFullSpeedDistance / d : kFlightFrames * 2;
      m_velocity = C3dVector(m_velocity.x * m_speedFactor, m_velocity.y * m_speedFactor, m_velocity.z * m_speedFactor);
    }
    SetDirectionTo(aim.x, aim.z);
  }
  const float t = elapsed - m_delay;
  m_curAction = m_baseAction;
  if (++m_flightTicks > kStillTicks) {
    const int last = GetAct() ? GetAct()->GetMotionCount(m_curAction) - 1 : 0;
    if (m_curMotion < last) ++m_curMotion;
  }
  const CGameModeState* state = GetGameModeState();
  const float camera = state ? state->GetCameraAngle() : 0.0f;
  int rotation = -static_cast<int>(camera + m_angle) % 360;
  if (rotation < 0) rotation += 360;
  m_rotation = rotation;
  m_pos = C3dVector(m_startPos.x + m_velocity.x * t, m_startPos.y + m_velocity.y * t, m_startPos.z + m_velocity.z * t);
  return t <= kFlightFrames / m_speedFactor;
}
