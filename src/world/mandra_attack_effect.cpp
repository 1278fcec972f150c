#include "world/mandra_attack_effect.h"

#include <string>

#include "platform/clock.h"
#include "resource/act_res.h"

namespace {

constexpr float kFrameMs = 24.0f;
constexpr int kHydraClass = 1068;
constexpr float kHydraMotionDelay = 2.0f;

#define MONSTER_FOLDER "\xB8\xF3\xBD\xBA\xC5\xCD\\"  // the monster sprite folder (CP949)

struct AttackSprite {
  int firstClass, lastClass;
  const char* name;
};
constexpr AttackSprite kSprites[] = {
    {1068, 1068, MONSTER_FOLDER "hydra_atk"},           {1704, 1704, MONSTER_FOLDER "tha_odium_ef"},
    {1709, 1709, MONSTER_FOLDER "tha_odium_ef"},        {1781, 1781, MONSTER_FOLDER "drosera_bullet"},
    {1884, 1884, MONSTER_FOLDER "MAVKA_BULLET"},        {1886, 1886, MONSTER_FOLDER "MAVKA_BULLET"},
    {1957, 1961, MONSTER_FOLDER "ENTWEIHEN_BULLET"},    {1988, 1988, MONSTER_FOLDER "NEPENTHES_BULLET"},
    {3732, 3732, MONSTER_FOLDER "JP_ABYSS_BOSS_1_atk"}, {3791, 3791, MONSTER_FOLDER "jp_2017evt_atk"},
};
constexpr const char* kDefault = MONSTER_FOLDER "mandragora_atk";

void LoadPair(CRenderObject& object, const char* name) {
  const std::string base(name);
  object.SetSpr((base + ".spr").c_str());
  object.SetAct((base + ".act").c_str());
}

}  // namespace

CMandraAttackEffect::CMandraAttackEffect() { LoadPair(*this, kDefault); }
CMandraAttackEffect::~CMandraAttackEffect() = default;

const char* CMandraAttackEffect::SpriteName(int classId) {
  for (const AttackSprite& s : kSprites)
    if (classId >= s.firstClass && classId <= s.lastClass) return s.name;
  return kDefault;
}

int CMandraAttackEffect::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  if (msg != kMsgPlaceAtTarget) return CRenderObject::SendMsg(sender, msg, p1, p2, p3, p4);
  const int classId = static_cast<int>(p3);
  LoadPair(*this, SpriteName(classId));
  GetTargetPosition(static_cast<int>(p1), &m_pos.x, &m_pos.y, &m_pos.z);
  m_isVisible = true;
  m_actionStartTime = plat::GetTickMs();
  m_motionDelay = classId == kHydraClass ? kHydraMotionDelay : (GetAct() ? GetAct()->GetDelay(0) : 4.0f);
  if (const auto* delay = reinterpret_cast<const float*>(p2)) m_delay = *delay;
  return 0;
}

bool CMandraAttackEffect::OnProcess() {
  const float elapsed = static_cast<float>(plat::GetTickMs() - m_actionStartTime) / kFrameMs;
  if (elapsed < m_delay) {
    m_isVisible = false;
    return true;
  }
  m_isVisible = true;
  if (m_motionFinished) return false;
  const int count = GetAct() ? GetAct()->GetMotionCount(m_curAction) : 1;
  const float delay = m_motionDelay > 0.0f ? m_motionDelay : 1.0f;
  const float t = (elapsed - m_delay) / delay;
  m_curMotion = static_cast<int>(t) % count;
  if (t / static_cast<float>(count) >= 1.0f) {
    m_curMotion = count - 1;
    m_motionFinished = true;
  }
  return true;
}
