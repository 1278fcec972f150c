#include "world/dummy_effect_launcher.h"

#include "platform/clock.h"
#include "world/actor_msgs.h"
#include "world/effect_router.h"

namespace {
constexpr float kFrameMs = 24.0f;
}  // namespace

CDummyEffectLauncher::CDummyEffectLauncher() = default;
CDummyEffectLauncher::~CDummyEffectLauncher() = default;

bool CDummyEffectLauncher::OnProcess() {
  const float frames = static_cast<float>(plat::GetTickMs() - m_actionStartTime) / kFrameMs;
  return frames <= static_cast<float>(m_lifetime);
}

int CDummyEffectLauncher::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  if (msg != kActorMsgSetPos) return CAbleToMakeEffect::SendMsg(sender, msg, p1, p2, p3, p4);
  if (const auto* pos = reinterpret_cast<const C3dVector*>(p1)) m_pos = *pos;
  m_isVisible = false;
  m_actionStartTime = plat::GetTickMs();
  const int effectId = static_cast<int>(p2);
  IEffectRouter* router = GetEffectRouter();
  // The pooled manager answers only the ids it has registered.
  if (router && router->IsRegistered(effectId) &&
      router->LaunchPooled(0, effectId, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0))
    return 0;
  CTolvEffect* effect = LaunchEffect(effectId);
  m_lifetime = p3 != 0 ? static_cast<int>(p3) : kDefaultLifetime;
  if (p3 == kParamLifetime && effect && router) {
    const C3dVector param(static_cast<float>(p4), 0.0f, 0.0f);
    if (CGameObject* object = router->AsGameObject(effect))
      object->SendMsg(this, kActorMsgSetPos, reinterpret_cast<intptr_t>(&param), 0, 0, 0);
  }
  return 0;
}
