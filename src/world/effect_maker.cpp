#include "world/effect_maker.h"

#include <cstdlib>

#include "3dlib/world.h"
#include "resource/rsw_res.h"
#include "world/effect_router.h"
#include "world/mode_services.h"

namespace {

// The flame sources flicker: a random period around their delay.
constexpr int kFlameEffect = 45;

// rand() % n, 0 for a modulus of 0 or less.
int RandomBelow(int n) { return n > 0 ? std::rand() % n : 0; }

}  // namespace

CEffectMaker::CEffectMaker() = default;
CEffectMaker::~CEffectMaker() = default;

int CEffectMaker::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  if (msg != kMsgSetSource) return CAbleToMakeEffect::SendMsg(sender, msg, p1, p2, p3, p4);
  const auto* source = reinterpret_cast<const RswEffectSource*>(p1);
  if (!source) return 0;
  m_effectId = source->effectId;
  const float delay = source->emitSpeed;
  if (m_effectId == kFlameEffect) {
    const int r = RandomBelow(static_cast<int>(delay / 10));
    m_period = static_cast<int>(static_cast<float>(r) + delay - delay / 20);
    m_counter = RandomBelow(static_cast<int>(delay + 1));
  } else {
    m_period = static_cast<int>(delay);
    // A short delay may start the count below 0: the first burst then waits
    // longer than one period.
    m_counter = static_cast<int>(delay - static_cast<float>(RandomBelow(24)));
  }
  m_pos = source->position;
  for (int i = 0; i < 4; ++i) m_params[i] = source->param[i];
  return 0;
}

bool CEffectMaker::OnProcess() {
  const CWorld* world = RunningWorld();
  const CGameObject* player = world ? world->m_player : nullptr;
  if (player && m_counter >= m_period) {
    const C3dVector at = player->GetPos();
    if (GetDistance(at.x, at.z) < kNearDistance) {
      m_counter = 0;
      IEffectRouter* router = GetEffectRouter();
      CTolvEffect* effect = LaunchEffect(m_effectId);
      if (CGameObject* object = effect && router ? router->AsGameObject(effect) : nullptr)
        object->SendMsg(this, kMsgEffectSourceParams, reinterpret_cast<intptr_t>(m_params), 0, 0, 0);
    }
  }
  ++m_counter;
  return true;
}
