// The effect manager and its registry: which ids are pooled, launching with
// its refusals and reuse, the order of the step, and deletion only after the
// frame that drew an ended effect.

#include <typeindex>

#include "effect/animated_emitter_effect.h"
#include "effect/bind_trap_effect.h"
#include "effect/cell_range_effect.h"
#include "effect/client_effect_router.h"
#include "effect/cloud_effects.h"
#include "effect/common_floor_effect.h"
#include "effect/effect_registry.h"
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
#include "effect_fixture.h"
#include "world/effect_router.h"

namespace {

using efftest::EffectFixture;
using efftest::ProbeEffect;

class EffectMgr : public EffectFixture {
 protected:
  // A probe filed under an owner, as a launch files it.
  ProbeEffect* File(int owner, int id) {
    auto effect = std::make_unique<ProbeEffect>(id, &m_log);
    effect->SetOwner(owner);
    return static_cast<ProbeEffect*>(Mgr().AddEffect(owner, std::move(effect)));
  }
  std::vector<std::string> m_log;
};

TEST_F(EffectMgr, HeadGearIdsFollowTheLuaTable) {
  struct Case {
    const char* lua;
    int count;
  };
  const Case cases[] = {
      {"hatEffectTable = { 'a', 'b', 'c' }", 3},
      {"hatEffectTable = {}", 0},
      {"GetTableSizeForC = nil", 0},                                        // the call fails: no head-gear ids
      {"function GetTableSizeForC() return 2147483647 end", 60000 - 1195},  // no further than launchable ids
  };
  CEffectMgr::DestroyInstance();  // each case makes its own after its Lua data
  for (const Case& c : cases) {
    RunLua(c.lua);
    ASSERT_TRUE(CEffectMgr::CreateInstance()) << c.lua;
    const CEffectMgr& mgr = *CEffectMgr::GetInstance();
    EXPECT_FALSE(mgr.IsRegistered(1195)) << c.lua;
    if (c.count > 0) {
      EXPECT_TRUE(mgr.IsRegistered(1196)) << c.lua;
      EXPECT_TRUE(mgr.IsRegistered(1195 + c.count)) << c.lua;
    }
    EXPECT_FALSE(mgr.IsRegistered(1196 + c.count)) << c.lua;
    // The fixed ids are there whatever the table says.
    for (int id : {974, 204, 141, 1161, 1162, 1163, 1142}) EXPECT_TRUE(mgr.IsRegistered(id)) << c.lua << " " << id;
    for (int id : {0, -1, 43, 1185, 60001}) EXPECT_FALSE(mgr.IsRegistered(id)) << c.lua << " " << id;
    CEffectMgr::DestroyInstance();
    RunLua("function GetTableSizeForC(name) return #_G[name] end");
  }
}

// Every fixed id with the kind it makes, kind by kind in registration order.
struct KindIds {
  std::type_index kind;
  std::vector<int> ids;
};
template <class T>
KindIds Kind(std::vector<int> ids) {
  return {typeid(T), std::move(ids)};
}
const std::vector<KindIds>& FixedTable() {
  static const std::vector<KindIds> table = {
      Kind<CLevel99Effect>({200}),
      Kind<CLevel99Orb1Effect>({976}),
      Kind<CLevel99Orb2Effect>({977}),
      Kind<CSmokeEffect>({44}),
      Kind<CEmitterEffect>({974}),
      Kind<CLevel150Effect>({978, 1022}),
      Kind<CLevel150SubEffect>({979, 1023}),
      Kind<CMapChainEffect>({1024}),
      Kind<CMagicFloorEffect>({1025}),
      Kind<CEZ2STREffect>({204,  205,  206,  207,  208,  209,  210,  211,  996,  997,  998,  999,  1008,
                           1009, 1010, 1001, 1011, 992,  995,  994,  993,  1012, 1034, 1079, 1087, 1035,
                           1036, 1062, 1064, 1063, 1066, 1067, 1068, 1074, 1061, 1075, 1076, 1077, 1078,
                           1083, 1084, 1085, 1086, 1089, 1090, 1091, 1092, 1094, 1095, 1098, 1101, 1102,
                           1103, 1105, 1107, 1108, 1109, 1116, 1162, 1163, 1161, 1119, 1121, 1123, 1124,
                           1126, 1127, 1129, 141,  1133, 1134, 1136, 1137, 1138, 1139, 1141, 1142}),
      Kind<CThrowItemEffect>({298, 299, 308, 539, 980, 541, 600, 613, 614, 615, 616, 914, 983, 981, 982, 989}),
      Kind<CRotateItemEffect>({984}),
      Kind<CRotateLineEffect>({986, 1000}),
      Kind<CEnergyOrbEffect>({228, 737, 738, 735, 736, 1005}),
      Kind<CSpriteEffect>({990, 1130, 1147, 1151, 1152, 1153, 1154, 1155, 1156, 1157, 1158, 1159, 1160, 1184}),
      Kind<CSquareRangeEffect>({991}),
      Kind<CScatterEffect>({1002}),
      Kind<CCellRangeEffect>({1007}),
      Kind<CCherryBlossomEffect>({1013}),
      Kind<CStormKickEffect>({435}),
      Kind<CEvilsPawEffect>({1039}),
      Kind<CCommonFloorEffect>({1056}),
      Kind<CFriggSongEffect>({1059}),
      Kind<CBindTrapEffect>({1069, 1070, 1071}),
      Kind<CAnimatedEmitterEffect>({1073}),
      Kind<CCloudKillEffect>({1080}),
      Kind<CRectUpEffect>({1088}),
      Kind<CSpriteMableEffect>({1096}),
      Kind<CTunaPartyEffect>({1097}),
      Kind<CMeteorEffect>({1099, 1111, 1106, 1112}),
      Kind<CStemSpearEffect>({1100}),
      Kind<CPowderingEffect>({1104}),
      Kind<CRootTwistEffect>({1110}),
      Kind<CHealEffect>({312, 313, 320, 325, 253, 1113, 1143, 1144}),
      Kind<CWarningPlaneEffect>({1114}),
      Kind<CNyanggrassEffect>({1125}),
      Kind<CSvgSpiritEffect>({1128}),
      Kind<CFallenAngelEffect>({1140}),
      Kind<CRichsCoinEffect>({1135}),
      Kind<CCloud>({1146}),
  };
  return table;
}

TEST_F(EffectMgr, EveryFixedIdMakesItsKindAndNothingElseIsRegistered) {
  ASSERT_TRUE(Mgr().IsReady());
  size_t fixed = 0;
  for (const KindIds& k : FixedTable()) {
    for (int id : k.ids) {
      SCOPED_TRACE(id);
      ++fixed;
      ASSERT_TRUE(Mgr().IsRegistered(id));
      const std::unique_ptr<CEffect> made = Mgr().CreateEffect(id);
      ASSERT_NE(made, nullptr);
      const CEffect& effect = *made;
      EXPECT_EQ(std::type_index(typeid(effect)), k.kind);
    }
  }
  EXPECT_EQ(fixed, 164u);
  EXPECT_EQ(FixedTable().size(), 40u);
  // The fixture's hat table has two entries: 1196 and 1197, .str kinds.
  for (int id : {1196, 1197}) {
    ASSERT_TRUE(Mgr().IsRegistered(id));
    const std::unique_ptr<CEffect> made = Mgr().CreateEffect(id);
    const CEffect& effect = *made;
    EXPECT_EQ(std::type_index(typeid(effect)), std::type_index(typeid(CEZ2STREffect)));
  }
  for (int id : {0, 1195, 1198, 43, 1185, 330, 279, 293}) EXPECT_FALSE(Mgr().IsRegistered(id)) << id;
  // Nothing beyond the table and the range.
  int registered = 0;
  for (int id = -10; id <= 60001; ++id) registered += Mgr().IsRegistered(id) ? 1 : 0;
  EXPECT_EQ(registered, 164 + 2);
}

// Stands in for a kind that took an id first.
class TakenEffect : public CEffect {
 public:
  TakenEffect() : CEffect(-1) {}
};

TEST_F(EffectMgr, ADuplicateStopsTheRegistrationWhereItsIdComesInTheOrder) {
  struct Case {
    int taken;   // already registered before RegisterAll
    int before;  // registered ahead of it
    int after;   // left out behind it
  };
  const Case cases[] = {
      {200, -1, 976},      // the very first: nothing else
      {1161, 1163, 1196},  // the head-gear range comes right after 1161
      {1197, 1161, 1119},  // inside the range
      {1059, 1056, 1069}, {1111, 1099, 1106}, {1128, 1125, 1140}, {1146, 1135, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taken);
    EffectRegistry registry;
    ASSERT_TRUE(Register(registry, c.taken, std::make_unique<CEffectAllocator<TakenEffect>>()));
    EXPECT_FALSE(RegisterAll(registry));
    if (c.before != -1) {
      EXPECT_TRUE(registry.contains(c.before));
    }
    if (c.after != -1) {
      EXPECT_FALSE(registry.contains(c.after));
    }
  }
  // The full table into an empty registry: every id once.
  EffectRegistry full;
  EXPECT_TRUE(RegisterAll(full));
  EXPECT_EQ(full.size(), 164u + 2);
  EXPECT_FALSE(RegisterAll(full));  // all present: stops at the first
}

TEST_F(EffectMgr, OneInstanceAtATime) {
  CEffectMgr::DestroyInstance();  // the fixture's
  ASSERT_TRUE(CEffectMgr::CreateInstance());
  CEffectMgr* first = CEffectMgr::GetInstance();
  EXPECT_FALSE(CEffectMgr::CreateInstance());
  EXPECT_EQ(CEffectMgr::GetInstance(), first);
  EXPECT_TRUE(first->IsReady());
  CEffectMgr::DestroyInstance();
  CEffectMgr::DestroyInstance();
  EXPECT_EQ(CEffectMgr::GetInstance(), nullptr);
}

TEST_F(EffectMgr, LaunchRefusals) {
  EXPECT_EQ(Mgr().LaunchEffect(7, -1, 0, 0, 0, 0, -1, false), nullptr);
  EXPECT_EQ(Mgr().LaunchEffect(7, 60001, 0, 0, 0, 0, -1, false), nullptr);
  EXPECT_EQ(Mgr().LaunchEffect(7, 300, 0, 0, 0, 0, -1, false), nullptr);  // not pooled
  EXPECT_EQ(Mgr().GetRunningCount(), 0u);
  EXPECT_FALSE(Mgr().CanLaunch(7, 60001));

  // The level-150 auras are refused on an owner that shows the level-99 one;
  // not the other way round.
  File(7, 200);
  File(8, 978);
  EXPECT_FALSE(Mgr().CanLaunch(7, 978));
  EXPECT_FALSE(Mgr().CanLaunch(7, 979));
  EXPECT_TRUE(Mgr().CanLaunch(8, 200));
  EXPECT_TRUE(Mgr().CanLaunch(9, 978));
}

TEST_F(EffectMgr, ASecondLaunchOnTheOwnerReusesOnlyLoopingEffectsOrOnRequest) {
  WriteStr("fruit.str", efftest::ShortAnimation(50));
  WriteStr("cloudh.str", efftest::ShortAnimation(50));
  AddActor(7, 0, 0);
  CEffect* first = Mgr().LaunchEffect(7, 210, 1, 2, 3, 0, 4, false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_param, 4);
  EXPECT_EQ(first->m_effectId, 210);
  EXPECT_FLOAT_EQ(first->m_pos.y, 2);
  CEffect* second = Mgr().LaunchEffect(7, 210, 9, 9, 9, 0, -1, false);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->m_param, -1);
  // reuse: the running one, unchanged.
  EXPECT_EQ(Mgr().LaunchEffect(7, 210, 5, 5, 5, 0, 8, true), first);
  EXPECT_FLOAT_EQ(first->m_pos.x, 1);
  EXPECT_EQ(first->m_param, 4);
  // A looping effect (a hat) is never launched twice on one owner.
  CEffect* hat = Mgr().LaunchEffect(7, 1012, 0, 0, 0, 0, -1, false);
  ASSERT_NE(hat, nullptr);
  EXPECT_TRUE(hat->IsLooping());
  EXPECT_EQ(Mgr().LaunchEffect(7, 1012, 0, 0, 0, 0, -1, false), hat);
  // Ownerless effects are never reused.
  CEffect* map1 = Mgr().LaunchEffect(0, 1012, 0, 0, 0, 0, -1, true);
  EXPECT_NE(Mgr().LaunchEffect(0, 1012, 0, 0, 0, 0, -1, true), map1);
  // FindEffect gives the oldest.
  EXPECT_EQ(Mgr().FindEffect(7, 210), first);
  EXPECT_TRUE(Mgr().HasEffect(0, 1012));
  EXPECT_FALSE(Mgr().HasEffect(8, 210));
  EXPECT_EQ(Mgr().GetRunningCount(), 5u);
}

TEST_F(EffectMgr, ForceRenderComesFromLua) {
  WriteStr("ach_complete/ppring3.str", efftest::ShortAnimation(5));
  WriteStr("fruit.str", efftest::ShortAnimation(5));
  EXPECT_TRUE(Mgr().LaunchEffect(0, 1094, 0, 0, 0, 0, -1, false)->IsForceRender());
  EXPECT_FALSE(Mgr().LaunchEffect(0, 210, 0, 0, 0, 0, -1, false)->IsForceRender());
  RunLua("IsForceRenderEffect = nil");  // a failed call: not forced (its box is shown once)
  EXPECT_FALSE(Mgr().LaunchEffect(0, 1094, 0, 0, 0, 0, -1, false)->IsForceRender());
}

TEST_F(EffectMgr, OwnersStepInAscendingIdOrderEachInLaunchOrder) {
  AddActor(9, 0, 0);
  AddActor(4, 0, 0);
  File(9, 1);
  File(0, 2);
  File(4, 3);
  File(9, 4);
  File(4, 5);
  Step();
  EXPECT_EQ(m_log, (std::vector<std::string>{"tick 0:2", "tick 4:3", "tick 4:5", "tick 9:1", "tick 9:4"}));
}

TEST_F(EffectMgr, AnEndedEffectIsDeletedOnlyAfterTheFrameThatWouldHaveDrawnIt) {
  ProbeEffect* ending = File(0, 1);
  ProbeEffect* staying = File(0, 2);
  Step();
  ending->alive = false;
  Step();  // it ends here: not ticked, moved to the pending list
  EXPECT_EQ(ending->updates, 1);
  EXPECT_EQ(staying->updates, 2);
  EXPECT_EQ(Mgr().GetPendingCount(), 1u);
  EXPECT_FALSE(Mgr().HasEffect(0, 1));
  Draw();
  EXPECT_EQ(ending->renders, 0);
  EXPECT_EQ(staying->renders, 1);
  EXPECT_EQ(m_log.back(), "tick 0:2");  // not released yet
  Flush();                              // the renderer's clearing deletes it
  EXPECT_EQ(m_log.back(), "release 1");
  EXPECT_EQ(Mgr().GetPendingCount(), 0u);
  EXPECT_EQ(Mgr().GetRunningCount(), 1u);
}

TEST_F(EffectMgr, StoppingRemovingAndClearing) {
  AddActor(7, 0, 0);
  ProbeEffect* a = File(7, 1);
  File(7, 1);
  File(7, 2);
  ProbeEffect* loose = File(0, 3);
  Mgr().StopEffect(7, 1);  // the oldest
  EXPECT_EQ(Mgr().GetPendingCount(), 1u);
  EXPECT_TRUE(Mgr().HasEffect(7, 1));
  EXPECT_NE(Mgr().FindEffect(7, 1), a);
  Mgr().StopEffect(7, 5);  // none: nothing
  Mgr().StopEffect(8, 1);
  EXPECT_EQ(Mgr().GetPendingCount(), 1u);
  // An effect already ended is not ended twice.
  Mgr().RemoveEffect(a);
  Mgr().RemoveEffect(nullptr);
  EXPECT_EQ(Mgr().GetPendingCount(), 1u);
  Mgr().ReleaseOwner(7);
  EXPECT_EQ(Mgr().GetPendingCount(), 3u);
  EXPECT_EQ(Mgr().GetRunningCount(), 1u);
  // The program's router ends an effect without an owner by itself.
  CClientEffectRouter().RemovePooled(loose);
  EXPECT_EQ(Mgr().GetPendingCount(), 4u);
  EXPECT_EQ(Mgr().GetRunningCount(), 0u);
  Mgr().Clear();
  EXPECT_EQ(Mgr().GetPendingCount(), 0u);
  EXPECT_EQ(Mgr().GetRunningCount(), 0u);
  EXPECT_EQ(std::count_if(m_log.begin(), m_log.end(), [](const std::string& s) { return s.rfind("release", 0) == 0; }),
            4);
}

TEST_F(EffectMgr, ToolListsHoldTheFourIdsInLaunchOrderWhileTheyExist) {
  CEffect* first = Mgr().LaunchEffect(0, 974, 0, 0, 0, 0, -1, false);
  CEffect* second = Mgr().LaunchEffect(0, 974, 0, 0, 0, 0, -1, false);
  File(0, 1025);
  File(0, 1024);  // no list for it
  EXPECT_EQ(Mgr().GetToolEffect(974, 0), first);
  EXPECT_EQ(Mgr().GetToolEffect(974, 1), second);
  EXPECT_EQ(Mgr().GetToolEffect(974, 2), nullptr);
  EXPECT_NE(Mgr().GetToolEffect(1025, 0), nullptr);
  EXPECT_EQ(Mgr().GetToolEffect(1024, 0), nullptr);
  Mgr().RemoveEffect(first);
  Mgr().DeletePending();
  EXPECT_EQ(Mgr().GetToolEffect(974, 0), second);  // the deleted one is forgotten
  Mgr().Clear();
  EXPECT_EQ(Mgr().GetToolEffect(974, 0), nullptr);
  CEffect* third = Mgr().LaunchEffect(0, 974, 0, 0, 0, 0, -1, false);
  EXPECT_EQ(Mgr().GetToolEffect(974, 0), third);
}

TEST_F(EffectMgr, TheLevel99AuraFirstRemovesTheActorsAuras) {
  efftest::TestActor* actor = AddActor(7, 0, 0);
  Mgr().LaunchLevel99Effect(actor, true, 1);  // skipped
  EXPECT_TRUE(actor->received.empty());
  Mgr().LaunchLevel99Effect(nullptr, true, 0);
  Mgr().LaunchLevel99Effect(actor, true, 0);
  ASSERT_FALSE(actor->received.empty());
  EXPECT_EQ(actor->received.front(), (std::pair<int, int>{CAbleToMakeEffect::kMsgRemoveEffect, 200}));
}

TEST_F(EffectMgr, TheRouterReachesTheManager) {
  IEffectRouter* router = GetEffectRouter();
  ASSERT_NE(router, nullptr);
  EXPECT_TRUE(router->IsRegistered(974));
  WriteStr("fruit.str", efftest::ShortAnimation(50));
  AddActor(7, 0, 0);
  CEffect* effect = router->LaunchPooled(7, 210, 0, 0, 0, 0, 3, 0);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->m_param, 3);
  EXPECT_EQ(router->LaunchPooled(7, 210, 0, 0, 0, 0, -1, 1), effect);  // the flag reuses
  EXPECT_TRUE(router->HasPooled(7, 210));
  router->StopPooled(7, 210);
  EXPECT_FALSE(router->HasPooled(7, 210));
  router->SetEffectParam(effect, 5);
  EXPECT_EQ(effect->m_count, 5);
  router->SetEffectParam(effect, -1);
  EXPECT_EQ(effect->m_count, 5);
  // The game mode's step, the view's drawing and the map's clearing.
  ProbeEffect* probe = File(0, 1);
  router->ProcessPooled();
  router->RenderPooled();
  EXPECT_EQ(probe->updates, 1);
  EXPECT_EQ(probe->renders, 1);
  router->ClearPooled();
  EXPECT_EQ(Mgr().GetRunningCount(), 0u);
  EXPECT_EQ(Mgr().GetPendingCount(), 0u);
  // No object effects in this build: the world falls back to none.
  EXPECT_EQ(router->CreateObjectEffect(nullptr, 300, C3dVector(), false), nullptr);
}

}  // namespace
