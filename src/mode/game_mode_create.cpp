// The game mode makes the actor class of a server class id, the ground
// cursor and the signs that follow an actor; the world makes its other
// objects itself (world/world_spawn.h). Objects are appended to the world's
// object list, which owns them from then on; the signs are owned by the
// window manager.

#include "3dlib/world.h"
#include "app/client_info.h"
#include "mode/game_mode.h"
#include "session/session_ids.h"
#include "session/session_name_tables.h"
#include "session/session_status.h"
#include "ui/controls/actor_titles.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "world/actor_msgs.h"
#include "world/game_actor.h"
#include "world/mouse_pointer.h"
#include "world/msg_effect.h"

namespace {

NpcActorMakers g_npcMakers;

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
  if (name.find(".gr2") != std::string::npos) return g_npcMakers.modelActor ? g_npcMakers.modelActor(name) : nullptr;
  return g_npcMakers.npc ? g_npcMakers.npc() : nullptr;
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
  AddWnd(sign);
  actor->m_emblemWnd = sign;
}

void CGameMode::CreateWordDisplayWnd(CGameActor* actor) {
  if (!actor || actor->m_wordWnd || !SignAllowed(actor)) return;
  auto* sign = new UIWordDisplayWnd;
  sign->SendMsg(nullptr, kMsgSignSetUp, actor->m_gid, 0, 0, 0);
  AddWnd(sign);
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
