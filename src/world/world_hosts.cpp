#include "world/world_hosts.h"

#include "3dlib/ground15.h"
#include "3dlib/model_env.h"
#include "3dlib/world.h"
#include "platform/saved_hosts.h"
#include "session/champion_monster_mgr.h"
#include "session/session_hooks.h"
#include "session/session_records.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "session/session_world_host.h"
#include "ui/controls/actor_titles.h"
#include "world/actor_placed_hook.h"
#include "world/effect_router.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"
#include "world/sign_board_mgr.h"
#include "world/ui_resource_mgr.h"
#include "world/weather.h"

namespace {

// What InstallWorldHosts changed in the shared hosts, for ClearWorldHosts.
SavedHosts g_saved;

CWorld* World() {
  CGameModeState* state = GetGameModeState();
  return state ? state->m_world : nullptr;
}

}  // namespace

void InstallWorldHosts() {
  // The session's sprite names come from the path builder while it exists.
  SetSpritePathBuilderSource([]() -> ISpritePathBuilder* { return CUIResourceMgr::GetInstance(); });

  CChampionEffectHost champion;
  champion.launchPooled = [](int ownerId, int effectId, float x, float y, float z) {
    IEffectRouter* router = GetEffectRouter();
    return router && router->IsRegistered(effectId) && router->LaunchPooled(ownerId, effectId, x, y, z, 0, -1, 0);
  };
  // The manager hands actors only.
  champion.launchOnActor = [](CGameObject& actor, int effectId, float x, float y, float z) {
    static_cast<CGameActor&>(actor).LaunchEffect(effectId, x, y, z, 0);
  };
  g_saved.Replace(CChampionMonsterMgr::GetEffectHost, CChampionMonsterMgr::SetEffectHost, champion);

  g_saved.Edit(GetUIActorTitleHost, SetUIActorTitleHost, [](auto& edit) {
    edit(&UIActorTitleHost::findActor, [](int actorId, bool usePlayer, int* x, int* y, float* zoom) {
      const CWorld* world = World();
      if (!world) return false;
      const CGameActor* actor = usePlayer && actorId == SessionStatus().m_accountId
                                    ? world->GetPlayer<CGameActor>()
                                    : world->GetGameActor(static_cast<uint32_t>(actorId));
      if (!actor) return false;
      *x = actor->m_screenX;
      *y = actor->m_screenY;
      *zoom = actor->m_perspScale;
      return true;
    });
    edit(&UIActorTitleHost::getEmblemFileName, [](int guildId, int version) {
      std::string name;
      SessionSocial().GetEmblemFileName(name, guildId, version);
      return name;
    });
    edit(&UIActorTitleHost::getMapFlagA, [] {
      const CWorld* world = World();
      return world && world->m_guildWarFlag != 0;
    });
    edit(&UIActorTitleHost::getMapFlagB, [] {
      const CWorld* world = World();
      return world && world->m_battlegroundFlag != 0;
    });
    // The owner of the shop last asked for from the shop search window.
    edit(&UIActorTitleHost::searchedShopOwnerId,
         [] { return static_cast<int>(SessionRecords().StoreSearchSelection()[2]); });
  });

  // The map decorations: made with the session, read at the end of its
  // start-up tables and placed by the game mode at every map entry.
  g_saved.Edit(GetSessionHooks, SetSessionHooks, [](auto& edit) {
    edit(&CSessionHooks::signBoardMgr, {CSignBoardMgr::CreateInstance, CSignBoardMgr::DestroyInstance});
    edit(&CSessionHooks::loadSignBoardList, [](CSession&) {
      if (CSignBoardMgr* mgr = CSignBoardMgr::GetInstance()) mgr->Initialize();
    });
  });

  SessionWorldHost session;
  session.currentWorld = World;
  session.findActor = [](int id) -> CGameActor* {
    const CWorld* world = World();
    return world ? world->GetGameActor(static_cast<uint32_t>(id)) : nullptr;
  };
  session.displayJob = [](const CGameActor* actor) { return actor->GetDisplayJob(); };
  session.objectKind = [](const CGameActor* actor) { return static_cast<int>(actor->m_objectType); };
  session.actorLevel = [](const CGameActor* actor) { return static_cast<int>(actor->m_level); };
  session.playerGuildId = [](int* guildId) {
    const CWorld* world = World();
    const CGameActor* player = world ? world->GetPlayer<CGameActor>() : nullptr;
    if (!player) return false;
    *guildId = player->GetGuildId();
    return true;
  };
  g_saved.Replace(GetSessionWorldHost, SetSessionWorldHost, session);

  // The placed models of the map take the ground's colour under them as it
  // lights them (the model-loader thread too: the world it reads is made
  // before that thread starts and outlives it), and the lens flare takes
  // the weather's sun.
  g_modelEnv.groundColorAt = [](const C3dVector& p, int* r, int* g, int* b) {
    const CWorld* world = World();
    if (world && world->m_ground) {
      world->m_ground->GetColorAt(p.x, p.y, p.z, r, g, b);
    } else {
      *r = *g = *b = 255;
    }
  };
  g_modelEnv.sunOffset = [] { return g_weather.GetSunOffset(); };
}

void ClearWorldHosts() {
  g_modelEnv.groundColorAt = nullptr;
  g_modelEnv.sunOffset = nullptr;
  g_saved.Restore();
  SetSpritePathBuilderSource(nullptr);
}

void LoadWeatherTable(const std::vector<std::pair<std::string, std::string>>& rows) {
  g_weather.m_entries.clear();
  for (const auto& [map, name] : rows) g_weather.AddEntry({map, name});
}

void ListWorldHosts(HostList& out) {
  out.push_back({"EffectRouter", GetEffectRouter() != nullptr});
  out.push_back({"ActorPlacedHook", HasActorPlacedHook()});
}
