#include "effect/effect_registry.h"

#include <algorithm>

#include "app/lua_bridge.h"
#include "effect/animated_emitter_effect.h"
#include "effect/bind_trap_effect.h"
#include "effect/cell_range_effect.h"
#include "effect/cloud_effects.h"
#include "effect/common_floor_effect.h"
#include "effect/effect_env.h"
#include "effect/emitter_effect.h"
#include "effect/energy_orb_effect.h"
#include "effect/ez2str_effect.h"
#include "effect/heal_effect.h"
#include "effect/homing_effects.h"
#include "effect/level150_effect.h"
#include "effect/level150_sub_effect.h"
#include "effect/level99_effect.h"
#include "effect/magic_floor_effect.h"
#include "effect/map_chain_effect.h"
#include "effect/orbit_effects.h"
#include "effect/picture_effects.h"
#include "effect/rising_orb_effect.h"
#include "effect/rotate_item_effect.h"
#include "effect/rotate_line_effect.h"
#include "effect/smoke_effect.h"
#include "effect/sprite_effect.h"
#include "effect/square_range_effect.h"
#include "effect/storm_kick_effect.h"
#include "effect/strike_effects.h"
#include "effect/throw_item_effect.h"
#include "effect/wall_strip_effects.h"
#include "effect/warning_plane_effect.h"

namespace {

// The .str animation ids before and after the head-gear range.
constexpr int kStrIdsBefore[] = {204,  205,  206,  207,  208,  209,  210,  211,  996,  997,  998,  999,  1008,
                                 1009, 1010, 1001, 1011, 992,  995,  994,  993,  1012, 1034, 1079, 1087, 1035,
                                 1036, 1062, 1064, 1063, 1066, 1067, 1068, 1074, 1061, 1075, 1076, 1077, 1078,
                                 1083, 1084, 1085, 1086, 1089, 1090, 1091, 1092, 1094, 1095, 1098, 1101, 1102,
                                 1103, 1105, 1107, 1108, 1109, 1116, 1162, 1163, 1161};
constexpr int kStrIdsAfter[] = {1119, 1121, 1123, 1124, 1126, 1127, 1129, 141,
                                1133, 1134, 1136, 1137, 1138, 1139, 1141, 1142};

// Registration order within these kinds differs from their classes' lists.
constexpr int kEnergyOrbIds[] = {228, 737, 738, 735, 736, 1005};
constexpr int kHealIds[] = {312, 313, 320, 325, 253, 1113, 1143, 1144};

// A kind of one id, as a list.
template <int Id>
constexpr int Ids[] = {Id};

template <class T, class IdList>
bool RegisterKind(EffectRegistry& registry, const IdList& ids) {
  for (int id : ids)
    if (!Register(registry, id, std::make_unique<CEffectAllocator<T>>())) return false;
  return true;
}

// The head-gear ids end where launchable ids end; a larger table size from
// the data would only fill the registry with ids nothing can launch.
constexpr int kMaxHeadGear = 60000 - CEZ2STREffect::kHatIdBase;

int HeadGearCount() {
  int count = 0;
  if (!CallLuaFunction(EffectLua(), "GetTableSizeForC", "s>d", "hatEffectTable", &count)) return 0;
  return std::clamp(count, 0, kMaxHeadGear);
}

// The head-gear ids 1196 .. 1195 + N play .str animations named by the Lua
// hat table.
bool RegisterHeadGear(EffectRegistry& registry) {
  const int headGear = HeadGearCount();
  for (int i = 1; i <= headGear; ++i) {
    if (!Register(registry, CEZ2STREffect::kHatIdBase + i, std::make_unique<CEffectAllocator<CEZ2STREffect>>()))
      return false;
  }
  return true;
}

}  // namespace

bool Register(EffectRegistry& registry, int effectId, std::unique_ptr<CAllocator> allocator) {
  return registry.emplace(effectId, std::move(allocator)).second;
}

bool RegisterAll(EffectRegistry& registry) {
  // The kinds in the order of their first registration; the head-gear range
  // comes in right after id 1161.
  return RegisterKind<CLevel99Effect>(registry, Ids<CLevel99Effect::kEffectId>) &&
         RegisterKind<CLevel99Orb1Effect>(registry, Ids<CLevel99Orb1Effect::kEffectId>) &&
         RegisterKind<CLevel99Orb2Effect>(registry, Ids<CLevel99Orb2Effect::kEffectId>) &&
         RegisterKind<CSmokeEffect>(registry, Ids<CSmokeEffect::kEffectId>) &&
         RegisterKind<CEmitterEffect>(registry, Ids<CEmitterEffect::kEffectId>) &&
         RegisterKind<CLevel150Effect>(registry, CLevel150Effect::kEffectIds) &&
         RegisterKind<CLevel150SubEffect>(registry, CLevel150SubEffect::kEffectIds) &&
         RegisterKind<CMapChainEffect>(registry, Ids<CMapChainEffect::kEffectId>) &&
         RegisterKind<CMagicFloorEffect>(registry, Ids<CMagicFloorEffect::kEffectId>) &&
         RegisterKind<CEZ2STREffect>(registry, kStrIdsBefore) && RegisterHeadGear(registry) &&
         RegisterKind<CEZ2STREffect>(registry, kStrIdsAfter) &&
         RegisterKind<CThrowItemEffect>(registry, CThrowItemEffect::kEffectIds) &&
         RegisterKind<CRotateItemEffect>(registry, Ids<CRotateItemEffect::kEffectId>) &&
         RegisterKind<CRotateLineEffect>(registry, CRotateLineEffect::kEffectIds) &&
         RegisterKind<CEnergyOrbEffect>(registry, kEnergyOrbIds) &&
         RegisterKind<CSpriteEffect>(registry, CSpriteEffect::kEffectIds) &&
         RegisterKind<CSquareRangeEffect>(registry, Ids<CSquareRangeEffect::kEffectId>) &&
         RegisterKind<CScatterEffect>(registry, Ids<CScatterEffect::kEffectId>) &&
         RegisterKind<CCellRangeEffect>(registry, Ids<CCellRangeEffect::kEffectId>) &&
         RegisterKind<CCherryBlossomEffect>(registry, Ids<CCherryBlossomEffect::kEffectId>) &&
         RegisterKind<CStormKickEffect>(registry, Ids<CStormKickEffect::kEffectId>) &&
         RegisterKind<CEvilsPawEffect>(registry, Ids<CEvilsPawEffect::kEffectId>) &&
         RegisterKind<CCommonFloorEffect>(registry, Ids<CCommonFloorEffect::kEffectId>) &&
         RegisterKind<CFriggSongEffect>(registry, Ids<CFriggSongEffect::kEffectId>) &&
         RegisterKind<CBindTrapEffect>(registry, CBindTrapEffect::kEffectIds) &&
         RegisterKind<CAnimatedEmitterEffect>(registry, Ids<CAnimatedEmitterEffect::kEffectId>) &&
         RegisterKind<CCloudKillEffect>(registry, Ids<CCloudKillEffect::kEffectId>) &&
         RegisterKind<CRectUpEffect>(registry, Ids<CRectUpEffect::kEffectId>) &&
         RegisterKind<CSpriteMableEffect>(registry, Ids<CSpriteMableEffect::kEffectId>) &&
         RegisterKind<CTunaPartyEffect>(registry, Ids<CTunaPartyEffect::kEffectId>) &&
         RegisterKind<CMeteorEffect>(registry, CMeteorEffect::kEffectIds) &&
         RegisterKind<CStemSpearEffect>(registry, Ids<CStemSpearEffect::kEffectId>) &&
         RegisterKind<CPowderingEffect>(registry, Ids<CPowderingEffect::kEffectId>) &&
         RegisterKind<CRootTwistEffect>(registry, Ids<CRootTwistEffect::kEffectId>) &&
         RegisterKind<CHealEffect>(registry, kHealIds) &&
         RegisterKind<CWarningPlaneEffect>(registry, Ids<CWarningPlaneEffect::kEffectId>) &&
         RegisterKind<CNyanggrassEffect>(registry, Ids<CNyanggrassEffect::kEffectId>) &&
         RegisterKind<CSvgSpiritEffect>(registry, Ids<CSvgSpiritEffect::kEffectId>) &&
         RegisterKind<CFallenAngelEffect>(registry, Ids<CFallenAngelEffect::kEffectId>) &&
         RegisterKind<CRichsCoinEffect>(registry, Ids<CRichsCoinEffect::kEffectId>) &&
         RegisterKind<CCloud>(registry, Ids<CCloud::kEffectId>);
}
