#include "effect/effect_hosts.h"

#include "3dlib/engine_host.h"
#include "app/lua_bridge_host.h"
#include "effect/client_effect_router.h"
#include "effect/effect_mgr.h"
#include "effect/effect_tool_data.h"
#include "effect/picture_effects.h"
#include "effect/tolv_effect.h"
#include "platform/saved_hosts.h"
#include "session/session_options.h"
#include "world/actor_placed_hook.h"
#include "world/effect_router.h"
#include "world/mode_services.h"

namespace {

// What InstallEffectHosts changed in the shared hosts, for ClearEffectHosts.
SavedHosts g_saved;

CClientEffectRouter g_router;

void DeletePendingEffects() { EffectMgr().DeletePending(); }

// The actor's running fallen-angel animation shows at the cell it dashes to,
// raised by how far the camera is zoomed out beyond its nearest.
void PlaceFallenAngel(int actorId, float x, float y, float z) {
  CEffectMgr* mgr = CEffectMgr::GetInstance();
  if (!mgr) return;
  auto* angel = dynamic_cast<CFallenAngelEffect*>(mgr->FindEffect(actorId, CFallenAngelEffect::kEffectId));
  if (angel) angel->SetPlacement(x, y, z, GetGameCameraDistance() - g_viewDistanceMin);
}

}  // namespace

void InstallEffectHosts() {
  SetEffectRouter(&g_router);
  SetActorPlacedHook(PlaceFallenAngel);
  g_saved.Edit(g_3dHost, [](auto& edit) { edit(&C3dEngineHost::deletePendingEffects, DeletePendingEffects); });
  g_saved.Edit(GetLuaBridgeHost, SetLuaBridgeHost,
               [](auto& edit) { edit(&LuaBridgeHost::setEffectInfo, SetEffectToolInfo); });
}

void ClearEffectHosts() {
  if (GetEffectRouter() == &g_router) {
    // Without the router the owners cannot reach their effects any more.
    CTolvEffect::ForgetAllOwners();
    SetEffectRouter(nullptr);
  }
  g_saved.Restore();
  SetActorPlacedHook(nullptr);
}
