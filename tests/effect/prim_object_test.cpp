// The primitive object: its life in the world's list (lifetime count, run
// rules of passes without a logic step, the owner-gone message, unknown ids),
// the shared alpha, frame and trail steps, the render entry's visibility rules
// and the id table.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "effect/prim/prim_table.h"
#include "prim_fixture.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"
#include "tools/act_writer.h"
#include "world/able_to_make_effect.h"
#include "world/pc.h"

namespace {

using PrimObject = PrimFixture;

TEST_F(PrimObject, LifetimeHundredRunsTheStepHundredAndOneTimes) {
  auto prim = Make(142);  // counts its active rings every step
  prim->m_rings[0].active = 1;
  EXPECT_EQ(prim->m_lifetime, 100);
  int alive = 0;
  while (prim->OnProcess() && alive < 1000) ++alive;
  EXPECT_EQ(alive, 100);
  EXPECT_EQ(prim->m_rings[0].frame, 101);  // m_frame 0 .. 100

  // In the world's list it is deleted at the 101st pass and tells its effect.
  CEffectPrim* listed = Launch(142);
  int passes = 0;
  while (Alive(listed) && passes < 1000) {
    m_world.Process();
    ++passes;
  }
  EXPECT_EQ(passes, 101);
  ASSERT_EQ(m_effect.m_messages.size(), 1u);
  EXPECT_EQ(m_effect.m_messages[0].first, static_cast<CGameObject*>(listed));
  EXPECT_EQ(m_effect.m_messages[0].second, CEffectPrim::kMsgPrimGone);
}

TEST_F(PrimObject, OwnerGoneEndsThePrimitiveAtItsNextStep) {
  CEffectPrim* prim = Launch(142);
  prim->m_rings[0].active = 1;
  m_world.Process();
  EXPECT_EQ(prim->m_rings[0].frame, 1);
  prim->SendMsg(nullptr, CAbleToMakeEffect::kMsgOwnerGone, 0, 0, 0, 0);
  prim->SendMsg(nullptr, 23, 0, 0, 0, 0);  // other messages are ignored
  EXPECT_EQ(prim->m_ownerEffect, nullptr);
  EXPECT_TRUE(Alive(prim));
  m_world.Process();
  EXPECT_FALSE(Alive(prim));
  EXPECT_TRUE(m_effect.m_messages.empty());  // the gone effect is not told
}

// An id without a step routine is reported once per primitive, at its first
// step, not at every step; the primitive does nothing but age.
TEST_F(PrimObject, IdsWithoutAStepRoutineAreReportedOnceEachAndOnlyAge) {
  CEffectPrim* noRoutine = Launch(83);
  CEffectPrim* beyond = Launch(200);
  CEffectPrim* quiet = Launch(17);  // only ages, never reported
  for (CEffectPrim* p : {noRoutine, beyond, quiet}) p->m_lifetime = 60;
  m_world.Process();
  EXPECT_EQ(ErrorTexts(),
            (std::vector<std::string>{"Illegal Effect PrimitiveId 83", "Illegal Effect PrimitiveId 200"}));
  for (int i = 0; i < 59; ++i) m_world.Process();
  EXPECT_EQ(noRoutine->m_frame, 60);
  EXPECT_EQ(quiet->m_frame, 60);
  m_world.Process();
  EXPECT_FALSE(Alive(noRoutine));
  EXPECT_FALSE(Alive(beyond));
  EXPECT_FALSE(Alive(quiet));
  // A second primitive of the same id is reported again.
  Launch(83)->m_lifetime = 5;
  for (int i = 0; i < 6; ++i) m_world.Process();
  EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{"Illegal Effect PrimitiveId 83", "Illegal Effect PrimitiveId 200",
                                                    "Illegal Effect PrimitiveId 83"}));
}

// A pass without a due logic step: only 0 in its countdown mode and 16 in
// its every-pass mode run; the owner-following ids still take the owner's
// position; nothing else changes or ages.
TEST_F(PrimObject, PassWithoutALogicStep) {
  struct Case {
    int id;
    uint8_t mode;
    bool runs;
    bool follows;
  };
  const Case cases[] = {
      {0, 'b', true, false}, {0, 'z', true, false},   {0, 'a', false, false},   {0, 0xE0, false, false},
      {16, 'c', true, true}, {16, 'b', false, false}, {142, 'c', false, false}, {161, 1, false, true},
      {139, 1, false, true}, {23, 1, false, true},    {5, 1, false, false},
  };
  g_dueStepCount = 0;
  m_effect.m_screen = C3dVector(1, 2, 0);  // where a running screen icon (0) puts itself
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    m_effect.m_pos = C3dVector(1, 2, 3);
    CEffectPrim* prim = Launch(c.id);
    prim->m_rings[0].active = c.mode;
    m_effect.m_pos = C3dVector(7, 8, 9);
    EXPECT_TRUE(prim->OnProcess());
    EXPECT_EQ(prim->m_frame, c.runs ? 1 : 0);
    EXPECT_EQ(prim->m_rings[1].frame, 0);  // 161 counts its rings only when it runs
    EXPECT_FLOAT_EQ(prim->m_pos.x, c.follows ? 7.0f : 1.0f);
  }
  g_dueStepCount = 2;
  CEffectPrim* prim = Launch(161);
  EXPECT_TRUE(prim->OnProcess());
  EXPECT_EQ(prim->m_frame, 1);
  EXPECT_EQ(prim->m_rings[1].frame, 1);
}

TEST_F(PrimObject, OnlyTheCountingIdsEndOnAFalseStep) {
  m_effect.m_target = C3dVector(0, 0, 2);  // within 3 of the owner's position
  CEffectPrim* homing = Launch(167);
  homing->m_flags = CEffectPrim::kFlagEndAtTarget;
  // 168 ends its act animation (no act: one frame) but its result does not count.
  CEffectPrim* sprite = Launch(168);
  sprite->m_loopFrames = false;
  m_world.Process();
  EXPECT_FALSE(Alive(homing));
  EXPECT_TRUE(Alive(sprite));
  EXPECT_EQ(sprite->m_frame, 1);
}

TEST_F(PrimObject, InitStartsAtTheOwnerAndAddsTheLaunchOffsets) {
  m_effect.m_pos = C3dVector(10, -5, 3);
  auto prim = std::make_unique<CEffectPrim>();
  prim->m_offset = C3dVector(1, 1, 1);
  prim->m_mode = 7;
  prim->Init(&m_effect, 167, 2, 3, 4);
  EXPECT_EQ(prim->m_primId, 167);
  EXPECT_EQ(prim->m_mode, 0);
  EXPECT_FLOAT_EQ(prim->m_offset.y, 4.0f);
  EXPECT_FLOAT_EQ(prim->m_basePos.x, 10.0f);
  EXPECT_FLOAT_EQ(prim->m_pos.y, -5.0f);
  // The constructor's records: no fog, defined blend factors, cleared rings.
  EXPECT_EQ(prim->m_triangles[511].verts[2].specular, 0xFF000000u);
  EXPECT_EQ(prim->m_triangles[0].destAlphaMode, plat::d3d::kBlendInvSrcAlpha);
  EXPECT_EQ(prim->m_rings[3].active, 0);
  EXPECT_EQ(prim->m_argb, 0xFFFFFFFFu);
}

// --- The alpha step ----------------------------------------------------------

TEST_F(PrimObject, AlphaStep) {
  auto prim = Make(142);
  prim->m_red = 0x112;  // low bytes are packed
  prim->m_green = 0x34;
  prim->m_blue = 0x56;
  prim->m_alpha = 100;
  prim->m_alphaSpeed = 10;
  prim->StepAlpha();
  EXPECT_FLOAT_EQ(prim->m_alpha, 110);
  EXPECT_EQ(prim->m_argb, 0x6E123456u);
  prim->m_alphaSpeed = 500;
  prim->StepAlpha();
  EXPECT_FLOAT_EQ(prim->m_alpha, 254);  // the ceiling
  prim->m_alphaMin = 20;
  prim->m_alphaSpeed = -500;
  prim->StepAlpha();
  EXPECT_FLOAT_EQ(prim->m_alpha, 20);  // the floor
}

TEST_F(PrimObject, AlphaBounceSwingsUntilTheFinalFade) {
  auto prim = Make(142);
  prim->m_lifetime = 60;
  prim->m_flags = CEffectPrim::kFlagAlphaBounce;
  prim->m_alpha = 0;
  prim->m_alphaMax = 40;
  prim->m_alphaSpeed = 20;
  prim->m_fadeOutFrame = 50;
  std::vector<float> seen;
  for (prim->m_frame = 0; prim->m_frame <= 60; ++prim->m_frame) {
    prim->StepAlpha();
    seen.push_back(prim->m_alpha);
    EXPECT_GE(prim->m_alpha, 0.0f);
    EXPECT_LE(prim->m_alpha, 40.0f);
  }
  EXPECT_EQ(std::vector<float>(seen.begin(), seen.begin() + 5), (std::vector<float>{20, 40, 20, 0, 20}));
  EXPECT_EQ(prim->m_flags & CEffectPrim::kFlagAlphaBounce, 0u);
  EXPECT_FLOAT_EQ(seen.back(), 0.0f);  // the fade from step 50 reached 0
}

TEST_F(PrimObject, AlphaKeyLists) {
  auto prim = Make(142);
  prim->m_alphaKeysOn = 1;
  prim->m_keyFrames = {2, 4};
  prim->m_keyValues = {100, 30};
  prim->m_keyValues2 = {200, 50};
  prim->m_keyCursor = 9;  // out of range: starts at 0
  std::vector<float> alpha, max;
  for (prim->m_frame = 0; prim->m_frame < 6; ++prim->m_frame) {
    prim->StepAlpha();
    alpha.push_back(prim->m_alpha);
    max.push_back(prim->m_alphaMax);
  }
  EXPECT_EQ(alpha, (std::vector<float>{254, 254, 100, 100, 30, 30}));
  EXPECT_EQ(max, (std::vector<float>{254, 254, 200, 200, 50, 50}));

  auto speed = Make(142);
  speed->m_alphaSpeedKeysOn = 1;
  speed->m_keyFrames = {1};
  speed->m_keyValues = {-4};
  for (speed->m_frame = 0; speed->m_frame < 3; ++speed->m_frame) speed->StepAlpha();
  EXPECT_FLOAT_EQ(speed->m_alpha, 246);
  // A list switched on without keys changes nothing.
  auto empty = Make(142);
  empty->m_alphaKeysOn = 1;
  empty->StepAlpha();
  EXPECT_FLOAT_EQ(empty->m_alpha, 254);
}

TEST_F(PrimObject, APrimitiveOutlivingItsEffectFadesOutWithIt) {
  m_effect.m_lifetime = 40;
  m_effect.m_frame = 20;
  auto prim = Make(142);
  prim->m_lifetime = 100;
  prim->m_flags = CEffectPrim::kFlagAlphaBounce;
  prim->m_alpha = 200;
  prim->m_alphaMax = 254;
  for (int i = 0; i < 20; ++i) {
    prim->m_frame = i;
    m_effect.m_frame = 20 + i;
    prim->StepAlpha();
    if (i == 0) {
      EXPECT_EQ(prim->m_ownerFadeStarted, 1);
      EXPECT_EQ(prim->m_flags, 0u);
      EXPECT_FLOAT_EQ(prim->m_alphaSpeed, -10.0f);
    }
  }
  EXPECT_NEAR(prim->m_alpha, 0.0f, 0.01f);  // at the effect's last step
  // An effect that ends no sooner than the primitive starts no fade.
  auto later = Make(142);
  m_effect.m_frame = 0;
  m_effect.m_lifetime = 100;
  later->StepAlpha();
  EXPECT_EQ(later->m_ownerFadeStarted, 0);
}

// --- Frame advances and the trail --------------------------------------------

TEST_F(PrimObject, TextureAndActFrames) {
  struct Case {
    bool loop;
    uint32_t flags;
    std::vector<int> frames;
    std::vector<bool> results;
  };
  // Three frames, a new frame every second step, steps 0..7.
  const Case cases[] = {
      {true, 0, {1, 1, 2, 2, 0, 0, 1, 1}, {true, true, true, true, true, true, true, true}},
      {false, 0, {1, 1, 2, 2, 3, 3, 4, 4}, {true, true, true, true, false, true, false, true}},
  };
  for (const Case& c : cases) {
    auto prim = Make(142);
    prim->m_textureCount = 3;
    prim->m_frameDelay = 2;
    prim->m_loopFrames = c.loop;
    prim->m_flags = c.flags;
    std::vector<int> frames;
    std::vector<bool> results;
    for (prim->m_frame = 0; prim->m_frame < 8; ++prim->m_frame) {
      results.push_back(prim->StepTextureFrame());
      frames.push_back(prim->m_curMotion);
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(results, c.results);
  }
  // The act animation holds its last motion with flag 0x800 (no act: one motion).
  auto hold = Make(142);
  hold->m_loopFrames = false;
  hold->m_flags = CEffectPrim::kFlagHoldLastFrame;
  EXPECT_TRUE(hold->StepActFrame());
  EXPECT_EQ(hold->m_curMotion, 0);
  hold->m_flags = 0;
  EXPECT_FALSE(hold->StepActFrame());
  // A frame delay of 0 advances only on step 0 (no division by zero).
  auto zero = Make(142);
  zero->m_frameDelay = 0;
  zero->m_frame = 5;
  EXPECT_TRUE(zero->StepTextureFrame());
  EXPECT_EQ(zero->m_curMotion, 0);
}

TEST_F(PrimObject, TrailFadesAndShrinksBehindTheHead) {
  auto prim = Make(142);
  prim->m_partCount = 4;
  prim->m_alpha = 200;
  prim->m_size = 2;
  prim->m_red = 10;
  prim->InitParts();
  for (int step = 0; step < 3; ++step) {
    prim->m_pos = C3dVector(static_cast<float>(step + 1), 0, 0);
    prim->ShiftParts();
  }
  // Parts hold the last positions, newest first.
  EXPECT_FLOAT_EQ(prim->m_parts[0].pos.x, 3);
  EXPECT_FLOAT_EQ(prim->m_parts[1].pos.x, 2);
  EXPECT_FLOAT_EQ(prim->m_parts[2].pos.x, 1);
  EXPECT_FLOAT_EQ(prim->m_parts[3].pos.x, 0);  // InitParts' copy
  EXPECT_FLOAT_EQ(prim->m_parts[3].alpha, 50);
  EXPECT_EQ(prim->m_parts[3].argb, 0x320AFFFFu);
  EXPECT_FLOAT_EQ(prim->m_parts[3].size, 1.25f);
  EXPECT_FLOAT_EQ(prim->m_parts[0].size, 2);
  EXPECT_EQ(prim->m_parts[3].red, 10);  // left as InitParts set it
  // A single part is only rewritten; a count above 50 stays within the records.
  prim->m_partCount = 1;
  prim->m_pos.x = 9;
  prim->ShiftParts();
  EXPECT_FLOAT_EQ(prim->m_parts[0].pos.x, 9);
  EXPECT_FLOAT_EQ(prim->m_parts[1].pos.x, 2);
  prim->m_partCount = 1000;
  prim->InitParts();
  prim->ShiftParts();
  EXPECT_FLOAT_EQ(prim->m_parts[49].pos.x, 9);
}

TEST_F(PrimObject, DirectionOfAGroundVector) {
  struct Case {
    float dx, dz;
    int angle;
  };
  const Case cases[] = {{1, 0, 0},   {0, 1, 90}, {0, -1, 270}, {-1, 0, 180},
                        {0, 0, 180}, {1, 1, 45}, {3, -3, 315}, {-2, 2, 135}};
  for (const Case& c : cases) EXPECT_EQ(GetDirectionDeg(c.dx, c.dz), c.angle) << c.dx << ", " << c.dz;
  // Round the circle and at several lengths the direction is the first whole
  // degree from 0 whose table cosine reaches the vector's, mirrored below the
  // x axis.
  for (int tenth = 0; tenth < 3600; tenth += 7) {
    for (float length : {0.01f, 1.0f, 250.0f}) {
      const float a = static_cast<float>(tenth) / 10.0f * 3.14159265f / 180.0f;
      const float dx = length * std::cos(a), dz = length * std::sin(a);
      const float l = std::sqrt(dx * dx + dz * dz);
      int want = 180;
      for (int i = 0; i <= 180; ++i) {
        if (GetCosDeg(i) <= dx / l + 1e-6f) {
          want = dz / l >= 0.0f ? i : 360 - i;
          break;
        }
      }
      EXPECT_EQ(GetDirectionDeg(dx, dz), want) << tenth << ", " << length;
    }
  }
}

TEST_F(PrimObject, OwnerColorTakesTheLowBytesOfTheSetOverrides) {
  auto prim = Make(35);
  m_effect.m_override = {0x1FF, -1, 7, -1};
  int r = 1, g = 2, b = 3;
  prim->GetOwnerColor(&r, &g, &b);
  EXPECT_EQ(r, 0xFF);
  EXPECT_EQ(g, 2);
  EXPECT_EQ(b, 7);
}

// --- The render entry and the id table --------------------------------------

TEST_F(PrimObject, RenderEntryVisibility) {
  SessionStatus().m_accountId = 500;
  CRenderObject other, own;
  other.m_isPlayerKind = own.m_isPlayerKind = 1;
  other.m_isBodyVisible = own.m_isBodyVisible = false;
  other.SetGid(77);
  own.SetGid(500);
  struct Case {
    const char* what;
    const CRenderObject* owner;
    bool visible;
    int effects;
    bool force;
    bool ownerGone;
    int id;
    bool drawn;
  };
  const Case cases[] = {
      {"plain", nullptr, true, 1, false, false, 20, true},
      {"not visible", nullptr, false, 1, false, false, 20, false},
      {"another player's hidden character", &other, true, 1, false, false, 20, false},
      {"the player's own hidden character", &own, true, 1, false, false, 20, true},
      {"effects off", nullptr, true, 0, false, false, 20, false},
      {"effects off, forced", nullptr, true, 0, true, false, 20, true},
      {"effects off, owner gone", nullptr, true, 0, true, true, 20, false},
      {"owner gone", nullptr, true, 1, false, true, 20, true},
      {"id beyond the table", nullptr, true, 1, false, false, 172, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto prim = Make(c.id);
    prim->m_isVisible = c.visible;
    m_effect.m_owner = c.owner;
    m_effect.m_force = c.force;
    SessionOptions().m_isEffectOn = c.effects;
    if (c.ownerGone) prim->m_ownerEffect = nullptr;
    prim->Render(m_matrix);
    EXPECT_EQ(Flush().size(), c.drawn ? 1u : 0u);
    m_effect.m_owner = nullptr;
  }
  // A hidden character that is not a player character keeps its effects.
  CRenderObject monster;
  monster.m_isBodyVisible = false;
  m_effect.m_owner = &monster;
  SessionOptions().m_isEffectOn = 1;
  auto prim = Make(20);  // drawn records must outlive the frame
  prim->Render(m_matrix);
  EXPECT_EQ(Flush().size(), 1u);
  // Another player's character as the appear packets make it is a player
  // character from its construction: hidden, its effects are not drawn.
  CPc pc;
  pc.SetGid(77);
  pc.m_isBodyVisible = false;
  m_effect.m_owner = &pc;
  prim->Render(m_matrix);
  EXPECT_TRUE(Flush().empty());
  pc.m_isBodyVisible = true;
  prim->Render(m_matrix);
  EXPECT_EQ(Flush().size(), 1u);
  m_effect.m_owner = nullptr;
}

TEST_F(PrimObject, EveryIdHasOneRenderRoutine) {
  std::set<int> routines;
  for (int id = 0; id < CEffectPrim::kIdCount; ++id) {
    const PrimIdEntry* e = GetPrimIdEntry(id);
    ASSERT_NE(e, nullptr);
    ASSERT_LT(e->renderRoutine, kPrimRenderRoutineCount);
    routines.insert(e->renderRoutine);
  }
  EXPECT_EQ(routines.size(), 112u);
  EXPECT_EQ(GetPrimIdEntry(-1), nullptr);
  EXPECT_EQ(GetPrimIdEntry(172), nullptr);
  auto routine = [](int id) { return GetPrimIdEntry(id)->renderRoutine; };
  // Ids that share a routine, and ids that draw nothing.
  const std::vector<std::vector<int>> shared = {{0, 1},
                                                {5, 6, 7, 8, 21, 40, 46, 51, 84, 85, 124},
                                                {9, 117},
                                                {10, 11},
                                                {23, 24, 25, 30, 31, 41, 50, 57, 60, 63, 65, 107, 108, 113, 118, 139},
                                                {26, 28, 39, 67, 88, 161},
                                                {29, 80},
                                                {33, 42, 45, 47, 49, 53, 58, 59, 87, 97, 116, 123, 127},
                                                {36, 110, 169},
                                                {68, 147},
                                                {77, 91},
                                                {82, 95, 128, 140},
                                                {86, 92},
                                                {111, 115},
                                                {119, 122, 125},
                                                {155, 170},
                                                {17, 18, 83}};
  std::set<int> inGroups;
  for (const auto& group : shared) {
    for (int id : group) {
      EXPECT_EQ(routine(id), routine(group[0])) << id;
      inGroups.insert(id);
    }
  }
  EXPECT_EQ(routine(17), kPrimRenderNothing);
  EXPECT_EQ(GetPrimRenderRoutine(kPrimRenderNothing), nullptr);
  // Every other id has a routine of its own.
  std::multiset<int> used;
  for (int id = 0; id < CEffectPrim::kIdCount; ++id) used.insert(routine(id));
  for (int id = 0; id < CEffectPrim::kIdCount; ++id) {
    if (inGroups.count(id) == 0) {
      EXPECT_EQ(used.count(routine(id)), 1u) << id;
    }
  }
  // The flags of the process entry.
  EXPECT_TRUE(GetPrimIdEntry(83)->noRoutine);
  EXPECT_FALSE(GetPrimIdEntry(17)->noRoutine);
  EXPECT_EQ(GetPrimIdEntry(17)->step, nullptr);
  // Every family is in: each other id steps, and every routine but the
  // empty one draws.
  for (int id = 0; id < CEffectPrim::kIdCount; ++id)
    EXPECT_EQ(GetPrimIdEntry(id)->step != nullptr, id != 17 && id != 83) << id;
  for (int index = 0; index < kPrimRenderRoutineCount; ++index)
    EXPECT_EQ(GetPrimRenderRoutine(index) != nullptr, index != kPrimRenderNothing) << index;
  EXPECT_TRUE(GetPrimIdEntry(167)->resultCounts);
  EXPECT_FALSE(GetPrimIdEntry(168)->resultCounts);
  EXPECT_TRUE(GetPrimIdEntry(171)->followsOwner);
  EXPECT_FALSE(GetPrimIdEntry(170)->followsOwner);
}

TEST_F(PrimObject, IdsThatDrawNothing) {
  for (int id : {17, 18, 83}) {
    auto prim = Make(id);
    prim->Render(m_matrix);
  }
  EXPECT_TRUE(Flush().empty());
}

// Primitive 20: 5 units down a step, drawn as a one-pixel white streak 10 units high.
TEST_F(PrimObject, FallingStreak) {
  m_effect.m_pos = C3dVector(40, -20, 0);
  CEffectPrim* prim = Launch(20);
  for (int i = 0; i < 4; ++i) m_world.Process();
  EXPECT_FLOAT_EQ(prim->m_pos.y, 0.0f);
  prim->Render(m_matrix);
  const auto draws = Flush();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].srcBlend, plat::d3d::kBlendSrcAlpha);
  EXPECT_EQ(draws[0].textures[0], nullptr);
  const auto v = Vertices(draws[0]);
  ASSERT_EQ(v.size(), 3u);
  struct Row {
    float x, y;
    uint32_t colour;
  };
  const Row rows[] = {{322, 240, 0x9CFFFFFF}, {323, 240, 0x9BFFFFFF}, {322, 239.5f, 0x9BFFFFFF}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(v[i].sx, rows[i].x, 1e-3);
    EXPECT_NEAR(v[i].sy, rows[i].y, 1e-3);
    EXPECT_EQ(v[i].color, rows[i].colour);
    EXPECT_FLOAT_EQ(v[i].rhw, 0.999999f);
  }
}

}  // namespace
