#include "world/able_to_make_effect.h"

#include <algorithm>
#include <cmath>

#include "3dlib/world.h"
#include "app/lua_bridge.h"
#include "session/session_scripts.h"
#include "world/effect_router.h"
#include "world/game_mode_state.h"

namespace {

std::array<int, 8> g_launchHistory = {-1, -1, -1, -1, -1, -1, -1, -1};
// The longer table the crash report prints (plain words: read by the fault handler).
std::array<uint16_t, 32> g_crashLaunchHistory{};

void Tell(IEffectRouter* router, CTolvEffect* effect, CGameObject* sender, int msg, intptr_t p1 = 0, intptr_t p2 = 0) {
  if (!router || !effect) return;
  if (CGameObject* object = router->AsGameObject(effect)) object->SendMsg(sender, msg, p1, p2, 0, 0);
}

bool ForceRender(int effectId) {
  bool force = false;
  if (SessionScripts().m_luaBridge &&
      !CallLuaFunction(SessionScripts().m_luaBridge, "IsForceRenderEffect", "d>b", effectId, &force))
    return false;
  return force;
}

}  // namespace

CAbleToMakeEffect::CAbleToMakeEffect() = default;

CAbleToMakeEffect::~CAbleToMakeEffect() {
  IEffectRouter* router = GetEffectRouter();
  for (CTolvEffect* effect : m_effects) Tell(router, effect, this, kMsgOwnerGone);
  m_effects.clear();
  m_heldEffectA = m_heldEffectB = nullptr;
}

const std::array<int, 8>& CAbleToMakeEffect::GetLaunchHistory() { return g_launchHistory; }

const uint16_t* CAbleToMakeEffect::GetCrashLaunchHistory() { return g_crashLaunchHistory.data(); }

CTolvEffect* CAbleToMakeEffect::LaunchEffect(int effectId, float ox, float oy, float oz, float angle) {
  if (effectId == kMarkEffectId)
    m_hasEffect127 = 1;
  else if (effectId < 0 || effectId > kMaxEffectId)
    return nullptr;
  std::copy_backward(g_launchHistory.begin(), g_launchHistory.end() - 1, g_launchHistory.end());
  g_launchHistory[0] = effectId;
  std::copy_backward(g_crashLaunchHistory.begin(), g_crashLaunchHistory.end() - 1, g_crashLaunchHistory.end());
  g_crashLaunchHistory[0] = static_cast<uint16_t>(effectId);

  IEffectRouter* router = GetEffectRouter();
  CGameModeState* state = GetGameModeState();
  CWorld* world = state ? state->m_world : nullptr;
  // Refused before anything is made, so that nothing is left unowned.
  if (!router || !world || (effectId == kPlayerOnlyEffectId && m_isPlayerKind == 0)) return nullptr;
  const bool force = ForceRender(effectId);
  const int a = std::isfinite(angle) && std::fabs(angle) < 2.0e9f ? static_cast<int>(angle) : 0;
  const float c = GetCosDeg(a), s = GetSinDeg(a);
  const C3dVector offset(ox * c - oz * s, oy, oz * c + ox * s);
  CTolvEffect* effect = router->CreateObjectEffect(this, effectId, offset, force);
  if (!effect) return nullptr;
  world->AddGameObject(router->AsGameObject(effect));
  m_effects.push_back(effect);
  return effect;
}

bool CAbleToMakeEffect::HasEffect(int effectId) { return FindEffect(effectId) != nullptr; }

CTolvEffect* CAbleToMakeEffect::FindEffect(int effectId) {
  DropNullEffects();
  IEffectRouter* router = GetEffectRouter();
  if (!router) return nullptr;
  for (CTolvEffect* effect : m_effects)
    if (router->GetEffectId(effect) == effectId) return effect;
  return nullptr;
}

bool CAbleToMakeEffect::IsEffectInList(const CTolvEffect* effect) const {
  return effect && std::find(m_effects.begin(), m_effects.end(), effect) != m_effects.end();
}

void CAbleToMakeEffect::Detach(std::list<CTolvEffect*>::iterator it) {
  CTolvEffect* effect = *it;
  m_effects.erase(it);
  Tell(GetEffectRouter(), effect, this, kMsgOwnerGone);
}

void CAbleToMakeEffect::RemoveFirstEffect(int effectId) {
  DropNullEffects();
  IEffectRouter* router = GetEffectRouter();
  if (!router) return;
  auto it = std::find_if(m_effects.begin(), m_effects.end(),
                         [&](CTolvEffect* e) { return router->GetEffectId(e) == effectId; });
  if (it != m_effects.end()) Detach(it);
}

int CAbleToMakeEffect::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  IEffectRouter* router = GetEffectRouter();
  switch (msg) {
    case kMsgEffectEnded: {
      CTolvEffect* effect = router && sender ? router->AsObjectEffect(sender) : nullptr;
      if (!effect) break;
      auto it = std::find(m_effects.begin(), m_effects.end(), effect);
      if (it == m_effects.end()) break;
      m_effects.erase(it);
      if (m_heldEffectA == effect) m_heldEffectA = nullptr;
      if (m_heldEffectB == effect) m_heldEffectB = nullptr;
      break;
    }
    case kMsgOwnerGone: {
      std::list<CTolvEffect*> effects;
      effects.swap(m_effects);
      for (CTolvEffect* effect : effects) Tell(router, effect, this, kMsgOwnerGone);
      break;
    }
    case kMsgReleaseHeldA:
    case kMsgReleaseHeldB: {
      CTolvEffect*& held = msg == kMsgReleaseHeldA ? m_heldEffectA : m_heldEffectB;
      if (held) {
        auto it = std::find(m_effects.begin(), m_effects.end(), held);
        if (it != m_effects.end()) Detach(it);
      }
      held = nullptr;
      break;
    }
    case kMsgHoldA: {
      const int effectId = static_cast<int>(p1);
      if (!m_heldEffectA) {
        m_heldEffectA = LaunchEffect(effectId);
        if (!m_heldEffectA) break;
      } else if (effectId > 0) {
        // Every attached effect of the id goes (bounded: a pooled id removes none here).
        for (size_t n = m_effects.size(); n > 0 && HasEffect(effectId); --n)
          SendMsg(this, kMsgRemoveEffect, effectId, 0, 0, 0);
        m_heldEffectA = LaunchEffect(effectId);
      }
      Tell(router, m_heldEffectA, this, kMsgEffectParam, p2);
      break;
    }
    case kMsgHoldB:
      if (!m_heldEffectB) m_heldEffectB = LaunchEffect(static_cast<int>(p1));
      Tell(router, m_heldEffectB, this, kMsgEffectParam, p2);
      break;
    case kMsgRemoveEffect: {
      const int effectId = static_cast<int>(p1);
      if (router && sender && router->IsRegistered(effectId)) {
        router->StopPooled(static_cast<int>(sender->GetServerId()), effectId);
        break;
      }
      RemoveFirstEffect(effectId);
      break;
    }
    case kMsgQueryEffect: {
      auto* id = reinterpret_cast<int*>(p1);
      if (!id) break;
      bool present;
      if (router && sender && router->IsRegistered(*id))
        present = router->HasPooled(static_cast<int>(sender->GetServerId()), *id);
      else
        present = HasEffect(*id);
      if (present) *id = -1;
      break;
    }
    case kMsgForward143: {
      if (!router) break;
      DropNullEffects();
      const std::list<CTolvEffect*> effects = m_effects;  // a told effect may end and leave the list
      for (CTolvEffect* effect : effects)
        if (router->GetEffectId(effect) == static_cast<int>(p1)) Tell(router, effect, this, kMsgForward143, p1, p2);
      break;
    }
    default:
      return CRenderObject::SendMsg(sender, msg, p1, p2, p3, p4);
  }
  return 0;
}
