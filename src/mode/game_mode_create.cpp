// The game mode makes the world's short-lived objects for the packet
// handlers and the actors: the actor class of a server class id, invisible
// effect carriers, effects aimed at a target, the sprites over actors, the
// ground cursor and the signs that follow an actor. Objects are appended to the world's object list,
// which owns them from then on; the signs are owned by the window manager.

#include "3dlib/world.h"
#include "app/client_info.h"
#include "mode/game_mode.h"
#include "session/session_ids.h"
#include "session/session_name_tables.h"
#include "session/session_status.h"
#include "ui/controls/actor_titles.h"
#include "ui/ui_ids.h"
#include "ui/window_mgr.h"
#include "world/actor_msgs.h"
#include "world/corpse.h"
#include "world/dummy_effect_launcher.h"
#include "world/effect_router.h"
#include "world/game_actor.h"
#include "world/granny_actor.h"
#include "world/mouse_pointer.h"
#include "world/msg_effect.h"
#include "world/overlay_maker.h"

namespace {

NpcActorMakers g_npcMakers;

constexpr int kEffectWithFollower = 539;  // also launches 980
constexpr int kFollowerEffect = 980;
constexpr int kMsgEffectTarget = 14;
constexpr int kMsgEffectParam = 44;

// A sign over an actor is not shown for hidden actors, unless the player is
// an administrator.
bool SignAllowed(const CGameActor* actor) {
  if (!actor || IsAdminAID(static_cast<uint32_t>(actor->m_gid))) return false;
  if (IsAdminAID(static_cast<uint32_t>(SessionStatus().m_accountId))) return true;
  const auto options = static_cast<int32_t>(actor->m_options);
  return !CSessionIds::IsBodyStateBit2(options) && !CSessionIds::IsBodyStateBit1(options) &&
         !CSessionIds::IsBodyStateBit6(options);
}

}  // namespace

void SetNpcActorMakers(const NpcActorMakers& makers) { g_npcMakers = makers; }
const NpcActorMakers& GetNpcActorMakers() { return g_npcMakers; }

CGameActor* CGameMode::CreateNpcActor(int classId) {
  if (CSessionIds::IsPcJob(static_cast<uint32_t>(classId)))
    return g_npcMakers.characterNpc ? g_npcMakers.characterNpc() : nullptr;
  const std::string name = SessionNameTables().GetJobClassName(classId);
  if (name.find(".gr2") != std::string::npos)
    return g_npcMakers.modelActor ? g_npcMakers.modelActor(name) : nullptr;
  return g_npcMakers.npc ? g_npcMakers.npc() : nullptr;
}

uint64_t CGameMode::LaunchEffectAt(const C3dVector& pos, int effectId, int lifetime, float parameter) {
  if (!m_world) return 0;
  auto* launcher = new CDummyEffectLauncher;
  // In the list before its effect, so that the world ends the carrier first
  // and the carrier can still tell its effect.
  m_world->AddGameObject(launcher);
  launcher->SendMsg(nullptr, kActorMsgSetPos, reinterpret_cast<intptr_t>(&pos), effectId, lifetime,
                    static_cast<intptr_t>(parameter));
  return launcher->GetObjectId();
}

bool CGameMode::LaunchEffectToTarget(int effectId, CAbleToMakeEffect* source, CAbleToMakeEffect* target,
                                     int parameter) {
  if (!source || !target) return false;
  IEffectRouter* router = GetEffectRouter();
  if (router && router->IsRegistered(effectId)) {
    const C3dVector at = source->GetPos();
    const auto owner = static_cast<int>(source->GetServerId());
    const auto aimed = static_cast<int>(target->GetServerId());
    CEffect* effect = router->LaunchPooled(owner, effectId, at.x, at.y, at.z, aimed, -1, 0);
    if (!effect) return false;
    if (parameter != -1) router->SetEffectParam(effect, parameter);
    if (effectId == kEffectWithFollower) router->LaunchPooled(owner, kFollowerEffect, at.x, at.y, at.z, aimed, -1, 0);
    return true;
  }
  CTolvEffect* effect = source->LaunchEffect(effectId, 0, 0, 0, 0);
  CGameObject* object = effect && router ? router->AsGameObject(effect) : nullptr;
  if (!object) return false;
  const C3dVector aim = target->GetPos();
  object->SendMsg(source, kMsgEffectTarget, reinterpret_cast<intptr_t>(&aim), 0, 0, 0);
  if (parameter != -1) object->SendMsg(source, kMsgEffectParam, parameter, 0, 0, 0);
  return true;
}

CRenderObject* CGameMode::CreateCorpse(const C3dVector& pos, const std::string& actName, const std::string& sprName,
                                       int baseAction, int motion, float angle, int job) {
  if (!m_world) return nullptr;
  auto* corpse = new CCorpse;
  // The body keeps the dead actor's class: a champion's corpse keeps its size.
  if (job > 0) corpse->m_job = job;
  corpse->m_pos = pos;
  corpse->SetAct(actName.c_str());
  corpse->SetSpr(sprName.c_str());
  corpse->m_baseAction = corpse->m_curAction = baseAction;
  corpse->m_curMotion = motion;
  corpse->m_angle = angle;
  m_world->AddGameObject(corpse);
  return corpse;
}

void CGameMode::CreateGrannyCorpse(const C3dVector& pos, float yaw, const std::string& modelName) {
  if (!m_world) return;
  auto* corpse = new CGrannyCorpse3d(modelName.c_str());
  corpse->m_pos = pos;
  corpse->m_modelYaw = yaw;
  m_world->AddGameObject(corpse);
}

void CGameMode::CreateCursorObject() {
  if (!m_world) return;
  m_mousePointer = new CMousePointer;
  m_world->AddGameObject(m_mousePointer);
}

void CGameMode::CreateEmblemWnd(CGameActor* actor, int guildId, int emblemVersion) {
  if (guildId == 0 || !actor || actor->m_emblemWnd || !SignAllowed(actor)) return;
  auto* sign = new UIEmblemWnd;
  sign->SendMsg(nullptr, kMsgSignSetUp, actor->m_gid, guildId, emblemVersion, 0);
  WindowMgr().AddWindow(sign);
  actor->m_emblemWnd = sign;
}

void CGameMode::CreateWordDisplayWnd(CGameActor* actor) {
  if (!actor || actor->m_wordWnd || !SignAllowed(actor)) return;
  auto* sign = new UIWordDisplayWnd;
  sign->SendMsg(nullptr, kMsgSignSetUp, actor->m_gid, 0, 0, 0);
  WindowMgr().AddWindow(sign);
  actor->m_wordWnd = sign;
}

void CGameMode::RefreshAuras(bool playerOnly) {
  if (CGameActor* player = Player()) {
    player->RemoveAuraEffects();
    player->UpdateAura();
  }
  if (playerOnly || !m_world) return;
  for (CGameObject* object : m_world->Actors()) {
    auto* actor = static_cast<CGameActor*>(object);
    if (actor->m_auraState == 0) continue;
    actor->RemoveAuraEffects();
    actor->UpdateAura();
  }
}

CGameObject* CGameMode::CreateOverlay(int kind, const C3dVector& pos, int actorId, int show) {
  return MakeOverlay(m_world, kind, pos, actorId, show);
}

CGameObject* CGameMode::CreateEmotion(const C3dVector& pos, int emotion, int actorId) {
  return MakeEmotion(m_world, pos, emotion, actorId);
}
