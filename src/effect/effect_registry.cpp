#include "effect/effect_registry.h"

#include <algorithm>

#include "app/lua_bridge.h"
#include "effect/bind_trap_effect.h"
#include "effect/cell_range_effect.h"
#include "effect/common_floor_effect.h"
#include "effect/effect_env.h"
#include "effect/emitter_effect.h"
#include "effect/energy_orb_effect.h"
#include "effect/ez2str_effect.h"
#include "effect/heal_effect.h"
#include "effect/level150_effect.h"
#include "effect/level150_sub_effect.h"
#include "effect/level99_effect.h"
#include "effect/magic_floor_effect.h"
#include "effect/map_chain_effect.h"
#include "effect/rising_orb_effect.h"
#include "effect/rotate_line_effect.h"
#include "effect/square_range_effect.h"
#include "effect/warning_plane_effect.h"
#include "effect/rotate_item_effect.h"
#include "effect/animated_emitter_effect.h"
#include "effect/picture_effects.h"
#include "effect/orbit_effects.h"
#include "effect/smoke_effect.h"
#include "effect/sprite_effect.h"
#include "effect/storm_kick_effect.h"
#include "effect/throw_item_effect.h"

namespace {

// The .str animation ids before and after the head-gear range.
constexpr int kStrIdsBefore[] = {204,  205,  206,  207,  208,  209,  210,  211,  996,  997,  998,  999,  1008,
                                 1009, 1010, 1001, 1011, 992,  995,  994,  993,  1012, 1034, 1079, 1087, 1035,
                                 1036, 1062, 1064, 1063, 1066, 1067, 1068, 1074, 1061, 1075, 1076, 1077, 1078,
                                 1083, 1084, 1085, 1086, 1089, 1090, 1091, 1092, 1094, 1095, 1098, 1101, 1102,
                                 1103, 1105, 1107, 1108, 1109, 1116, 1162, 1163, 1161};
constexpr int kStrIdsAfter[] = {1119, 1121, 1123, 1124, 1126, 1127, 1129, 141,
                                1133, 1134, 1136, 1137, 1138, 1139, 1141, 1142};

template <class T, class Ids>
bool RegisterKind(EffectRegistry& registry, const Ids& ids) {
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

}  // namespace

bool Register(EffectRegistry& registry, int effectId, std::unique_ptr<CAllocator> allocator) {
  return registry.emplace(effectId, std::move(allocator)).second;
}

bool RegisterAll(EffectRegistry& registry) {
  // The kinds of this build, in the order of first registration; the other
  // kinds' ids join as those kinds are built.
  constexpr int kEmitterIds[] = {CEmitterEffect::kEffectId};
  if (!RegisterKind<CEmitterEffect>(registry, kEmitterIds)) return false;
  if (!RegisterKind<CEZ2STREffect>(registry, kStrIdsBefore)) return false;
  const int headGear = HeadGearCount();
  for (int i = 1; i <= headGear; ++i) {
    if (!Register(registry, CEZ2STREffect::kHatIdBase + i, std::make_unique<CEffectAllocator<CEZ2STREffect>>()))
      return false;
  }
  if (!RegisterKind<CEZ2STREffect>(registry, kStrIdsAfter)) return false;
  constexpr int kCommonFloorIds[] = {CCommonFloorEffect::kEffectId};
  if (!RegisterKind<CCommonFloorEffect>(registry, kCommonFloorIds)) return false;
  if (!RegisterKind<CBindTrapEffect>(registry, CBindTrapEffect::kEffectIds)) return false;
  constexpr int kWarningPlaneIds[] = {CWarningPlaneEffect::kEffectId};
  if (!RegisterKind<CWarningPlaneEffect>(registry, kWarningPlaneIds)) return false;
  if (!RegisterKind<CEnergyOrbEffect>(registry, CEnergyOrbEffect::kEffectIds)) return false;
  if (!RegisterKind<CHealEffect>(registry, CHealEffect::kEffectIds)) return false;
  constexpr int kLevel99Ids[] = {CLevel99Effect::kEffectId};
  if (!RegisterKind<CLevel99Effect>(registry, kLevel99Ids)) return false;
  if (!RegisterKind<CLevel150Effect>(registry, CLevel150Effect::kEffectIds)) return false;
  if (!RegisterKind<CLevel150SubEffect>(registry, CLevel150SubEffect::kEffectIds)) return false;
  constexpr int kOrb1Ids[] = {CLevel99Orb1Effect::kEffectId};
  if (!RegisterKind<CLevel99Orb1Effect>(registry, kOrb1Ids)) return false;
  constexpr int kOrb2Ids[] = {CLevel99Orb2Effect::kEffectId};
  if (!RegisterKind<CLevel99Orb2Effect>(registry, kOrb2Ids)) return false;
  constexpr int kCherryIds[] = {CCherryBlossomEffect::kEffectId};
  if (!RegisterKind<CCherryBlossomEffect>(registry, kCherryIds)) return false;
  constexpr int kSquareIds[] = {CSquareRangeEffect::kEffectId};
  if (!RegisterKind<CSquareRangeEffect>(registry, kSquareIds)) return false;
  constexpr int kCellIds[] = {CCellRangeEffect::kEffectId};
  if (!RegisterKind<CCellRangeEffect>(registry, kCellIds)) return false;
  constexpr int kMagicFloorIds[] = {CMagicFloorEffect::kEffectId};
  if (!RegisterKind<CMagicFloorEffect>(registry, kMagicFloorIds)) return false;
  constexpr int kMapChainIds[] = {CMapChainEffect::kEffectId};
  if (!RegisterKind<CMapChainEffect>(registry, kMapChainIds)) return false;
  if (!RegisterKind<CRotateLineEffect>(registry, CRotateLineEffect::kEffectIds)) return false;
  constexpr int kSmokeIds[] = {CSmokeEffect::kEffectId};
  if (!RegisterKind<CSmokeEffect>(registry, kSmokeIds)) return false;
  if (!RegisterKind<CThrowItemEffect>(registry, CThrowItemEffect::kEffectIds)) return false;
  constexpr int kRotateItemIds[] = {CRotateItemEffect::kEffectId};
  if (!RegisterKind<CRotateItemEffect>(registry, kRotateItemIds)) return false;
  if (!RegisterKind<CSpriteEffect>(registry, CSpriteEffect::kEffectIds)) return false;
  constexpr int kScatterIds[] = {CScatterEffect::kEffectId};
  if (!RegisterKind<CScatterEffect>(registry, kScatterIds)) return false;
  constexpr int kStormKickIds[] = {CStormKickEffect::kEffectId};
  if (!RegisterKind<CStormKickEffect>(registry, kStormKickIds)) return false;
  constexpr int kPawIds[] = {CEvilsPawEffect::kEffectId};
  if (!RegisterKind<CEvilsPawEffect>(registry, kPawIds)) return false;
  constexpr int kAnimatedEmitterIds[] = {CAnimatedEmitterEffect::kEffectId};
  if (!RegisterKind<CAnimatedEmitterEffect>(registry, kAnimatedEmitterIds)) return false;
  constexpr int kGrassIds[] = {CNyanggrassEffect::kEffectId};
  if (!RegisterKind<CNyanggrassEffect>(registry, kGrassIds)) return false;
  constexpr int kFallenAngelIds[] = {CFallenAngelEffect::kEffectId};
  if (!RegisterKind<CFallenAngelEffect>(registry, kFallenAngelIds)) return false;
  constexpr int kMableIds[] = {CSpriteMableEffect::kEffectId};
  if (!RegisterKind<CSpriteMableEffect>(registry, kMableIds)) return false;
  constexpr int kTunaIds[] = {CTunaPartyEffect::kEffectId};
  if (!RegisterKind<CTunaPartyEffect>(registry, kTunaIds)) return false;
  constexpr int kCoinIds[] = {CRichsCoinEffect::kEffectId};
  if (!RegisterKind<CRichsCoinEffect>(registry, kCoinIds)) return false;
  return true;
}
