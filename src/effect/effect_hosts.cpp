#include "effect/effect_hosts.h"

#include "3dlib/engine_host.h"
#include "app/lua_bridge_host.h"
#include "effect/client_effect_router.h"
#include "effect/effect_mgr.h"
#include "effect/effect_tool_data.h"
#include "effect/tolv_effect.h"
#include "world/effect_router.h"

namespace {

CClientEffectRouter g_router;

void DeletePendingEffects() {
  EffectMgr().DeletePending();
}

}  // namespace

void InstallEffectHosts() {
  SetEffectRouter(&g_router);
  g_3dHost.deletePendingEffects = DeletePendingEffects;
  LuaBridgeHost lua = GetLuaBridgeHost();
  lua.setEffectInfo = SetEffectToolInfo;
  SetLuaBridgeHost(lua);
}

void ClearEffectHosts() {
  if (GetEffectRouter() == &g_router) {
    // Without the router the owners cannot reach their effects any more.
    CTolvEffect::ForgetAllOwners();
    SetEffectRouter(nullptr);
  }
  g_3dHost.deletePendingEffects = nullptr;
  LuaBridgeHost lua = GetLuaBridgeHost();
  lua.setEffectInfo = nullptr;
  SetLuaBridgeHost(lua);
}
