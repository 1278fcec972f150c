#include "world/effect_router.h"

namespace {
IEffectRouter* g_router = nullptr;
}

void SetEffectRouter(IEffectRouter* router) { g_router = router; }
IEffectRouter* GetEffectRouter() { return g_router; }
