// Player characters: the sprite file names of every layer (exact code page
// 949 bytes), what each appearance operation reloads, the layer order drawn
// on the recording device per facing, the two-weapon class, the appear
// messages, and the fallbacks for numbers and files that do not exist.

#include "world/pc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "character_fixture.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/gfx_types.h"
#include "resource/act_res.h"
#include "resource/file_mgr.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "session/session_ids.h"
#include "session/session_name_tables.h"
#include "session/sprite_path_builder.h"
#include "session/status_icons.h"
#include "tools/map_writers.h"
#include "world/actor_copies.h"
#include "world/actor_msgs.h"
#include "world/ui_resource_mgr.h"

namespace {

class PcFixture : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    // The names the Lua tables would give.
    SessionNameTables().WeaponNames()[2] = "_W";
    SessionNameTables().WeaponNames()[28] = "_Pair";
    SessionNameTables().AccessoryNames()[10] = "_A";
    SessionNameTables().AccessoryNames()[11] = "_B";
    SessionNameTables().AccessoryNames()[12] = "_C";
    CResMgr::GetInstance()->SetChatLineSink([this](const std::string& line, uint32_t) { m_reports.push_back(line); });
  }

  // A knight (job 7), male, head 2, with every layer on disk; the widths
  // tell the layers apart on the screen.
  void WriteKnight(bool withWeapon = true) {
    WritePair(Cp("인간족\\몸통\\남\\기사_남"), 10);
    WritePair(Cp("인간족\\머리통\\남\\1_남"), 12, true);
    WritePair(Cp("악세사리\\남\\남_A"), 14);
    WritePair(Cp("악세사리\\남\\남_B"), 16);
    WritePair(Cp("악세사리\\남\\남_C"), 18);
    if (withWeapon) {
      WritePair(Cp("인간족\\기사\\기사_남_W"), 20);
      WritePair(Cp("인간족\\기사\\기사_남_W_검광"), 22);
    }
    WritePair(Cp("방패\\기사\\기사_남_2105_방패"), 24);
  }
  CPc* Knight(int weapon = 2) {
    auto* pc = Add(new CPc);
    pc->SetGid(150000);
    pc->SetAppearance(7, 1, 2, weapon, 10, 11, 12, 2105, 0, 0);
    return pc;
  }
  // The layers drawn, in device order, told apart by their widths, with the
  // depth (rhw) of each one's top edge.
  std::vector<std::pair<int, float>> DrawnLayers(CPc* pc) {
    pc->Render(m_matrix);
    std::vector<std::pair<int, float>> layers;
    // Quads of one texture are drawn in one batch: four vertices each.
    for (const Drawn& d : Flush())
      for (size_t v = 0; v + 3 < d.vertices.size(); v += 4) {
        const float w = std::fabs(d.vertices[v + 1].sx - d.vertices[v].sx) - 1.0f;
        layers.push_back({static_cast<int>(std::lround(w / Scale())), d.vertices[v].rhw});
      }
    return layers;
  }
  std::vector<int> DrawnWidths(CPc* pc) {
    std::vector<int> widths;
    for (const auto& [w, rhw] : DrawnLayers(pc)) widths.push_back(w);
    return widths;
  }

  std::vector<std::string> m_reports;
};

// --- File names.

TEST_F(PcFixture, SpritePathsAreTheExactCodePageBytes) {
  CSessionNameTables& s = SessionNameTables();
  int head = 40;
  struct Case {
    std::string got, want;
  };
  const Case cases[] = {
      {s.GetBodySprName(4001, 1, 0), Cp("인간족\\몸통\\남\\초보자_남.spr")},
      {s.GetBodySprName(4001, 1, 3), Cp("인간족\\몸통\\남\\costume_3\\초보자_남_3.spr")},
      {s.GetBodyActName(7, 1, 0), Cp("인간족\\몸통\\남\\기사_남.act")},
      {s.GetBodyActName(4218, 0, 0), Cp("도람족\\몸통\\여\\summoner_여.act")},
      {s.GetBodyNameByIndex(1, 4218, 22, 1, 0), Cp("도람족\\몸통\\남\\결혼_남.spr")},
      {s.GetHeadSprName(0, 1, &head), Cp("인간족\\머리통\\남\\13_남.spr")},
      {s.GetImfName(7, 1, 0), Cp("기사_남.imf")},
      {s.GetImfName(4001, 0, 0), Cp("초보자_여.imf")},
      {s.GetBodyPaletteName(4005, 1, 0, 0), Cp("몸\\성직자_남_1.pal")},
      {s.GetBodyPaletteName(0, 0, 3, 2), Cp("몸\\costume_2\\초보자_여_3_2.pal")},
      {s.GetHeadPaletteName(0, 1, 1, 3), Cp("머리\\머리1_남_3.pal")},
      {s.GetHeadPaletteName(9, 4218, 0, 2), Cp("도람족\\머리\\머리6_여_2.pal")},
      {s.GetWeaponLayerActName(7, 1, 2, -1), Cp("인간족\\기사\\기사_남_W.act")},
      {s.GetWeaponGlowSprName(7, 1, 2, -1, 0), Cp("인간족\\기사\\기사_남_W_검광.spr")},
      {s.GetWeaponGlowSprName(7, 0, 2, -1, 1), Cp("인간족\\기사\\기사_여_W_발광.spr")},
      // The reduced and the plain form of a second-race job name one folder.
      {s.GetWeaponLayerActName(268, 0, 2, -1), Cp("도람족\\summoner\\summoner_여_W.act")},
      {s.GetWeaponLayerActName(4218, 0, 2, -1), Cp("도람족\\summoner\\summoner_여_W.act")},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << plat::ToUtf8(c.want, 949);
  EXPECT_EQ(head, 13);  // clamped in place
  head = 0;
  EXPECT_EQ(s.GetHeadActName(4218, 0, &head), Cp("도람족\\머리통\\여\\6_여.act"));
  EXPECT_EQ(head, 6);
  head = 2;
  EXPECT_EQ(s.GetHeadActName(0, 0, &head), Cp("인간족\\머리통\\여\\4_여.act"));  // the female table
  // Headgear: none, the one named by the head style, and a named one.
  EXPECT_EQ(s.GetAccessoryActName(7, 1, &head, 0), "");
  head = 2;
  EXPECT_EQ(s.GetAccessoryActName(7, 1, &head, 185), Cp("악세사리\\남\\남_미르헤나1.act"));
  EXPECT_EQ(s.GetAccessoryActName(7, 0, &head, 185), Cp("악세사리\\여\\여_미르헤나4.act"));
  EXPECT_EQ(s.GetAccessorySprName(7, 1, &head, 10), Cp("악세사리\\남\\남_A.spr"));
  // Palette 0 for job 4010 stays 0 (its own name depends on the service).
  EXPECT_EQ(s.GetBodyPaletteName(4010, 1, 0, 0), Cp("몸\\") + s.BodyPaletteNames()[60] + Cp("_남_0.pal"));
}

TEST_F(PcFixture, NumbersOutsideEveryTableGiveFillRowsOrEmptyParts) {
  CSessionNameTables& s = SessionNameTables();
  int head = -7;
  // Jobs beyond the tables read the fill row; monster jobs draw a novice head.
  EXPECT_EQ(s.GetBodyActName(99999, 1, 0), Cp("인간족\\몸통\\남\\초보자_남.act"));
  EXPECT_EQ(s.GetBodyActName(-5, 1, 0), Cp("인간족\\몸통\\남\\초보자_남.act"));
  EXPECT_EQ(s.GetHeadActName(1500, 1, &head), Cp("인간족\\머리통\\남\\13_남.act"));
  // A sex other than 0 and 1 has no name; the head counts it as male.
  head = 2;
  EXPECT_EQ(s.GetHeadActName(0, 9, &head), Cp("인간족\\머리통\\\\1_.act"));
  EXPECT_EQ(s.GetHeadPaletteName(2, 0, 9, 1), Cp("머리\\머리__1.pal"));
  // Headgear, weapon classes and glow kinds beyond their tables.
  EXPECT_EQ(s.GetAccessoryActName(7, 1, &head, 5000), Cp("악세사리\\남\\남.act"));
  EXPECT_EQ(s.GetAccessoryActName(7, 1, &head, -3), Cp("악세사리\\남\\남.act"));
  EXPECT_EQ(s.GetWeaponLayerActName(7, 1, 500, -1), Cp("인간족\\기사\\기사_남.act"));
  EXPECT_EQ(s.GetWeaponGlowActName(7, 1, -1, -1, 9), Cp("인간족\\기사\\기사_남.act"));
  // Shields exist only as files: none on disk gives no name.
  EXPECT_EQ(s.GetShieldActName(7, 1, 2105), "");
  EXPECT_EQ(s.GetShieldActName(7, 1, 0), "");
  WritePair(Cp("방패\\기사\\기사_남_2105_방패"), 4);
  EXPECT_EQ(s.GetShieldActName(7, 1, 2105), Cp("방패\\기사\\기사_남_2105_방패.act"));
  // A robe without a Lua name has no file.
  EXPECT_EQ(s.GetRobeActName(7, 1, 5, false), "");
  EXPECT_EQ(s.GetRobeActName(7, 1, 0, false), "");
  // Without the builder every name is empty.
  SetSpritePathBuilderSource(nullptr);
  EXPECT_EQ(s.GetBodyActName(7, 1, 0), "");
}

// --- Appearance.

TEST_F(PcFixture, AppearanceLoadsEveryLayerAndTheBaseFollowsTheBody) {
  WriteKnight();
  CPc* pc = Knight();
  const CPc::LayerNames acts = pc->GetLayerActNames();
  EXPECT_EQ(acts[CPc::kLayerBody], Cp("인간족\\몸통\\남\\기사_남.act"));
  EXPECT_EQ(acts[CPc::kLayerHead], Cp("인간족\\머리통\\남\\1_남.act"));
  EXPECT_EQ(acts[CPc::kLayerAccBottom], Cp("악세사리\\남\\남_A.act"));
  EXPECT_EQ(acts[CPc::kLayerWeapon], Cp("인간족\\기사\\기사_남_W.act"));
  EXPECT_EQ(acts[CPc::kLayerGlow], Cp("인간족\\기사\\기사_남_W_검광.act"));
  EXPECT_EQ(acts[CPc::kLayerShield], Cp("방패\\기사\\기사_남_2105_방패.act"));
  for (int i = 0; i < CPc::kLayerCount; ++i) {
    ASSERT_NE(pc->GetLayerAct(i), nullptr) << i;
    ASSERT_NE(pc->GetLayerSpr(i), nullptr) << i;
    EXPECT_EQ(pc->GetLayerAct(i)->GetLockCount() >= 1, true);
  }
  EXPECT_EQ(pc->GetAct(), pc->GetLayerAct(CPc::kLayerBody));
  EXPECT_EQ(pc->m_imfName, Cp("기사_남.imf"));
  EXPECT_EQ(pc->GetLayerAct(8), nullptr);
  EXPECT_EQ(pc->GetLayerAct(-1), nullptr);
  // A class the job cannot hold empties the weapon and its glow.
  pc->SetWeaponView(11);
  EXPECT_EQ(pc->GetLayerAct(CPc::kLayerWeapon), nullptr);
  EXPECT_EQ(pc->GetLayerActNames()[CPc::kLayerGlow], "");
}

TEST_F(PcFixture, OnlyTheChangedLayersReload) {
  WriteKnight();
  WritePair(Cp("방패\\기사\\기사_남_2106_방패"), 26);
  CPc* pc = Knight();
  std::vector<CActRes*> before;
  for (int i = 0; i < CPc::kLayerCount; ++i) before.push_back(pc->GetLayerAct(i));
  const int bodyLocks = before[0]->GetLockCount();
  pc->SetShield(2106);
  for (int i = 0; i < CPc::kLayerShield; ++i) EXPECT_EQ(pc->GetLayerAct(i), before[static_cast<size_t>(i)]) << i;
  EXPECT_NE(pc->GetLayerAct(CPc::kLayerShield), before[CPc::kLayerShield]);
  EXPECT_EQ(before[CPc::kLayerShield]->GetLockCount(), 0);  // the old shield is given back
  // The whole look again with the same values keeps every resource and lock.
  pc->SetAppearance(7, 1, 2, 2, 10, 11, 12, 2106, 0, 0);
  EXPECT_EQ(before[0]->GetLockCount(), bodyLocks);
  for (int i = 0; i < CPc::kLayerShield; ++i) EXPECT_EQ(pc->GetLayerAct(i), before[static_cast<size_t>(i)]) << i;
  // A job change reloads the body alone.
  WritePair(Cp("인간족\\몸통\\남\\검사_남"), 10);
  pc->SetJob(1);
  EXPECT_NE(pc->GetLayerAct(CPc::kLayerBody), before[0]);
  EXPECT_EQ(pc->GetLayerAct(CPc::kLayerHead), before[1]);
  EXPECT_EQ(before[0]->GetLockCount(), 0);
}

TEST_F(PcFixture, AMissingFileLeavesItsLayerEmptyAndIsReportedOnce) {
  WriteKnight();
  ASSERT_TRUE(plat::DeleteFile(Cp("data\\sprite\\악세사리\\남\\남_B.act")));
  CPc* pc = Knight();
  EXPECT_EQ(pc->GetLayerAct(CPc::kLayerAccTop), nullptr);
  EXPECT_NE(pc->GetLayerSpr(CPc::kLayerAccTop), nullptr);
  const auto reportsOf = [this](const std::string& name) {
    return std::count_if(m_reports.begin(), m_reports.end(),
                         [&](const std::string& l) { return l.find(name) != std::string::npos; });
  };
  CResMgr::GetInstance()->DeliverQueuedReports();
  const auto reported = reportsOf(Cp("남_B.act"));
  EXPECT_GE(reported, 1);
  for (int i = 0; i < 3; ++i) pc->SetAppearance(7, 1, 2, 2, 10, 11, 12, 2105, 0, 0);
  pc->SendMsg(nullptr, 105, 0, 0, 0, 0);
  CResMgr::GetInstance()->DeliverQueuedReports();
  EXPECT_EQ(reportsOf(Cp("남_B.act")), reported);
  // Drawn without that layer: the others all show.
  pc->m_baseAction = pc->m_curAction = 32;
  const std::vector<int> widths = DrawnWidths(pc);
  EXPECT_EQ(std::count(widths.begin(), widths.end(), 16), 0);
  EXPECT_EQ(widths.size(), 7u);
}

// A look's file found nowhere is searched for once: characters that take the
// look later (every arrival of a class the data lacks) do not search the
// disk for it again, until the places files are looked for change; the next
// look change then finds it. So for a layer, the layer order and the
// object's own figure.
TEST_F(PcFixture, AFileFoundNowhereIsSearchedForAgainOnlyAfterTheFoldersChange) {
  struct Look {
    const char* what;
    bool (*found)(const CPc&);
  };
  const Look looks[] = {
      {"layer", [](const CPc& pc) { return pc.GetLayerAct(CPc::kLayerAccTop) != nullptr; }},
      // Held out of sight: loaded when the manager has it.
      {"layer order",
       [](const CPc&) {
         CResMgr* mgr = CResMgr::GetInstance();
         return mgr->FindCached(mgr->GetTypeIndex("imf"), Cp("imf\\기사_남.imf")) != nullptr;
       }},
      {"own figure", [](const CPc& pc) { return pc.GetSpr() != nullptr; }},
  };
  const auto knight = [this] {
    CPc* pc = Knight();
    pc->SetSpr("late.spr");
    return pc;
  };
  WriteKnight();
  ASSERT_TRUE(plat::DeleteFile(Cp("data\\sprite\\악세사리\\남\\남_B.act")));
  const CPc* first = knight();
  for (const Look& look : looks) EXPECT_FALSE(look.found(*first)) << look.what;

  WriteActByName(Cp("악세사리\\남\\남_B"), MakeAct(104, 2, 4.0f));
  WriteImf(Cp("기사_남.imf"), 1, 0);
  WriteSpr("late.spr", MakeSpr(4, 4));
  const CPc* remembered = knight();
  for (const Look& look : looks) EXPECT_FALSE(look.found(*remembered)) << look.what;

  CFileMgr::NoteFilesChanged();
  const CPc* after = knight();
  for (const Look& look : looks) EXPECT_TRUE(look.found(*after)) << look.what;
}

TEST_F(PcFixture, TwoWeaponsGiveThePairsClass) {
  EXPECT_EQ(CSessionIds::GetDualWieldWeaponType(0, 1100), 2);
  EXPECT_EQ(CPc::GetDualWeaponClass(1100, 1200), 28);
  EXPECT_EQ(CPc::GetDualWeaponClass(1200, 1100), 28);
  EXPECT_EQ(CPc::GetDualWeaponClass(1300, 1200), 6);
  EXPECT_EQ(CPc::GetDualWeaponClass(1200, 1300), 29);
  EXPECT_EQ(CPc::GetDualWeaponClass(1150, 0), 0);
  EXPECT_EQ(CPc::GetDualWeaponClass(0, 0), 0);
}

TEST_F(PcFixture, SexOfTheDancingJobsAndTheWeddingLook) {
  auto* pc = Add(new CPc);
  pc->SetAppearance(19, 0, 2, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(pc->m_sex, 1);
  EXPECT_EQ(pc->GetLayerActNames()[CPc::kLayerBody], Cp("인간족\\몸통\\남\\바드_남.act"));
  pc->SetAppearance(20, 1, 2, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(pc->m_sex, 0);
  // The wedding look (option bit 12) replaces the body whatever the job and
  // keeps the weapon and shield of the item records unloaded.
  WriteKnight();
  pc->m_options = 1u << 12;
  pc->SetAppearanceEx(7, 1, 2, 1201, 0, 0, 0, 0, 0, static_cast<int>(pc->m_options));
  EXPECT_EQ(pc->GetLayerActNames()[CPc::kLayerBody], Cp("인간족\\몸통\\남\\결혼_남.act"));
  EXPECT_EQ(pc->GetLayerActNames()[CPc::kLayerWeapon], "");
  EXPECT_EQ(pc->GetDisplayJob(), 22);
}

TEST_F(PcFixture, CostumeAndPalettesNameTheirFiles) {
  auto* pc = Add(new CPc);
  pc->SetAppearance(4005, 1, 2, 0, 0, 0, 0, 0, 3, 0);
  EXPECT_EQ(pc->m_usePalName, 1);  // palette 0 of a high first job is 1
  EXPECT_EQ(pc->m_palName, Cp("몸\\성직자_남_1.pal"));
  EXPECT_EQ(pc->m_headPalName, Cp("머리\\머리1_남_3.pal"));
  pc->SetCostume(2, true);
  EXPECT_EQ(pc->GetLayerActNames()[CPc::kLayerBody], Cp("인간족\\몸통\\남\\costume_2\\성직자_남_2.act"));
  EXPECT_EQ(pc->m_palName, Cp("몸\\costume_2\\성직자_남_1_2.pal"));
  pc->SetRobe(7, false);
  EXPECT_EQ(pc->m_robe, 7);
  pc->SetRobe(9, true);
  EXPECT_EQ(pc->m_robe, 7);
}

// --- Drawing.

TEST_F(PcFixture, LayerOrderFollowsTheFacing) {
  WriteKnight(false);
  WriteImf(Cp("기사_남.imf"), 1, 0);
  m_view.m_curDistance = 400;  // far: no depth biases between these layers
  CPc* pc = Knight(0);
  pc->m_baseAction = 32;
  // The renderer draws the opaque-edged layers (body, head, shield) before
  // the blended headgear, each group far to near. Facing the camera: body,
  // head, the shield last of its group; the middle, upper, lower headgear.
  pc->m_curAction = 32;
  EXPECT_EQ(DrawnWidths(pc), (std::vector<int>{10, 12, 24, 18, 16, 14}));
  // Facing away (direction 4): the shield first of all.
  pc->m_curAction = 36;
  EXPECT_EQ(DrawnWidths(pc), (std::vector<int>{24, 10, 12, 18, 16, 14}));
  // A standing pose shows no shield.
  pc->m_baseAction = pc->m_curAction = 0;
  EXPECT_EQ(DrawnWidths(pc), (std::vector<int>{10, 12, 18, 16, 14}));
}

TEST_F(PcFixture, AHeadBeforeTheBodyTradesTheBodyWithTheMiddleHeadgear) {
  WriteKnight(false);
  WriteImf(Cp("기사_남.imf"), 0, 1);
  m_view.m_curDistance = 400;
  CPc* pc = Knight(0);
  pc->m_baseAction = pc->m_curAction = 0;
  // Queued head, middle headgear, body, upper, lower: one depth step each.
  const auto layers = DrawnLayers(pc);
  std::vector<int> widths;
  for (const auto& [w, rhw] : layers) widths.push_back(w);
  ASSERT_EQ(widths, (std::vector<int>{12, 10, 18, 16, 14}));
  EXPECT_LT(layers[0].second, layers[2].second);  // head behind the middle headgear
  EXPECT_LT(layers[2].second, layers[1].second);  // which lies behind the body
  EXPECT_LT(layers[1].second, layers[3].second);  // which lies behind the upper headgear
  // Without a layer-order file the body comes first, then the head.
  auto* other = Add(new CPc);
  WritePair(Cp("인간족\\몸통\\여\\기사_여"), 10);
  WritePair(Cp("인간족\\머리통\\여\\4_여"), 12, true);
  other->SetAppearance(7, 0, 2, 0, 0, 0, 0, 0, 0, 0);
  other->m_baseAction = other->m_curAction = 0;
  pc->m_isVisible = false;
  EXPECT_EQ(DrawnWidths(other), (std::vector<int>{10, 12}));
}

TEST_F(PcFixture, HeadSitsOnTheBodysAttachPoint) {
  WriteKnight(false);
  // The body's attach point lies 20 above the head's.
  auto withAttach = [](tools::ActFile act, int y) {
    for (auto& action : act.actions)
      for (auto& motion : action) motion.attaches.push_back(tools::ActAttach{0, y, 0});
    return act;
  };
  tools::ActFile body = MakeAct(104, 2, 4.0f), head = MakeAct(104, 2, 4.0f);
  for (auto* a : {&body, &head})
    for (auto& action : a->actions)
      for (auto& motion : action) motion.layers[0].y = -8;
  for (auto& action : head.actions)
    for (auto& motion : action) motion.layers.insert(motion.layers.begin(), tools::ActLayer{});
  WriteAct(plat::ToUtf8(Cp("인간족/몸통/남/기사_남.act"), 949), withAttach(body, -20));
  WriteAct(plat::ToUtf8(Cp("인간족/머리통/남/1_남.act"), 949), withAttach(head, 0));
  CPc* pc = Knight(0);
  pc->m_baseAction = pc->m_curAction = 0;
  pc->Render(m_matrix);
  std::vector<D3DTLVERTEX> v;
  for (const Drawn& d : Flush()) v.insert(v.end(), d.vertices.begin(), d.vertices.end());
  ASSERT_GE(v.size(), 8u);
  EXPECT_NEAR(v[4].sy - v[0].sy, -20 * Scale(), 1e-3);
}

TEST_F(PcFixture, TheCharactersOwnEffectPassHaloesFadesAndTintsItsLayers) {
  WriteKnight();
  CPc* pc = Knight();  // standing: body, head and three headgear
  const auto drawn = [&] {
    pc->Render(m_matrix);
    std::vector<D3DTLVERTEX> v;
    for (const Drawn& d : Flush()) v.insert(v.end(), d.vertices.begin(), d.vertices.end());
    return v;
  };
  const auto top = [](const std::vector<D3DTLVERTEX>& v) {
    float y = v.empty() ? 0.0f : v[0].sy;
    for (const auto& vertex : v) y = std::min(y, vertex.sy);
    return y;
  };
  const std::vector<D3DTLVERTEX> plain = drawn();
  ASSERT_EQ(plain.size(), 4u * 5);
  const float u = m_mode.GetViewUnit();
  // The pulse: two halos around each of the five, its angle one step further
  // for each of them.
  pc->m_fxBits = kFxPulse;
  pc->m_pulseIndex = 0;
  EXPECT_EQ(drawn().size(), 4u * 15);
  EXPECT_EQ(pc->m_pulseIndex, 5);
  // Rising out at frame 5: every layer white at alpha 155, 100 units higher.
  pc->m_fxBits = 0x10000;
  pc->m_fxFrame = 5;
  std::vector<D3DTLVERTEX> v = drawn();
  ASSERT_EQ(v.size(), plain.size());
  for (const auto& vertex : v) EXPECT_EQ(vertex.color, 0x9BFFFFFFu);
  EXPECT_NEAR(top(v), top(plain) - 100 * u, 1e-3);
  // Descending in at step 20: 100 units high, alpha 170.
  pc->m_fxBits = 0x20000;
  pc->m_flashStep = 20;
  v = drawn();
  for (const auto& vertex : v) EXPECT_EQ(vertex.color, 0xAAFFFFFFu);
  EXPECT_NEAR(top(v), top(plain) - 100 * u, 1e-3);
  // The dark tint: the body goes grey and additive, every layer 60 units lower.
  pc->m_fxBits = 0x100000;
  v = drawn();
  EXPECT_NEAR(top(v), top(plain) + 60 * u, 1e-3);
  EXPECT_EQ(std::count_if(v.begin(), v.end(), [](const D3DTLVERTEX& x) { return x.color == 0x1E373737u; }), 4);
}

// Headgear with twice the head's frames shows frame 2 x the drawn one, also
// where display job 4046 borrows frame 0 of a standing action for its head
// and headgear (actions 88 and above); a frame the borrowed action lacks
// leaves frame 0.
TEST_F(PcFixture, HeadgearRunsAtItsFrameRateOverABorrowedAction) {
  WriteKnight(false);
  // Head and lower headgear: three and six frames standing (headgear frame
  // k 30 + 2k wide), five each from action 88 (headgear 44 wide).
  const auto makeAct = [](int standing, bool head) {
    tools::ActFile act;
    for (int a = 0; a < 104; ++a) {
      const int motions = a < 8 ? standing : 5;
      std::vector<tools::ActMotion> list(static_cast<size_t>(motions));
      for (int m = 0; m < motions; ++m) {
        tools::ActLayer layer;
        layer.y = -8;
        layer.sprIndex = head ? 0 : a < 8 ? m : 7;
        if (head) list[static_cast<size_t>(m)].layers.push_back(tools::ActLayer{});  // clip 0 empty
        list[static_cast<size_t>(m)].layers.push_back(layer);
      }
      act.actions.push_back(list);
      act.delays.push_back(4.0f);
    }
    return act;
  };
  WriteActByName(Cp("인간족\\머리통\\남\\1_남"), makeAct(3, true));
  WriteActByName(Cp("악세사리\\남\\남_A"), makeAct(6, false));
  tools::SprFile frames = MakeSpr(30, 8);
  for (int k = 1; k < 8; ++k)
    frames.paletteFrames.push_back(MakeSpr(static_cast<uint16_t>(30 + 2 * k), 8).paletteFrames[0]);
  WriteSpr(HostName(Cp("악세사리\\남\\남_A")) + ".spr", frames);
  CPc* pc = Knight(0);
  pc->m_baseJob = 4046;                       // male
  pc->m_actionStartTime = plat::GetTickMs();  // the headgear's own loop at its first step
  struct Case {
    int action, motion, width;
  } cases[] = {
      {0, 1, 34},   // standing: frame 2
      {96, 1, 34},  // action 0 borrowed: frame 2 of it
      {88, 3, 30},  // action 6 borrowed: frame 6 does not exist, frame 0 stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    pc->m_baseAction = c.action - c.action % 8;
    pc->m_curAction = c.action;
    pc->m_curMotion = c.motion;
    std::vector<int> headgear;
    for (int w : DrawnWidths(pc))
      if (w >= 30) headgear.push_back(w);
    EXPECT_EQ(headgear, std::vector<int>{c.width});
  }
}

// The glow copies are one and two hundredths larger than their layer, for
// small bodies too.
TEST_F(PcFixture, GlowCopiesAreAHundredthAndTwoLargerThanTheLayer) {
  WriteKnight();
  CPc* pc = Knight();  // standing: body, head and three headgear, 10 to 18 wide
  pc->m_fxBits = kFxSpread;
  struct Case {
    int job;
    float bodyScale;
  } cases[] = {{7, 1.0f}, {4023, 0.75f}, {4030, 0.82f}, {4110, 0.82f}, {4220, 0.8f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    pc->m_baseJob = c.job;
    pc->Render(m_matrix);
    // Each quad's width over its layer's: 1, 1.01 or 1.02, five of each.
    std::map<long, int> ratios;
    for (const Drawn& d : Flush())
      for (size_t v = 0; v + 3 < d.vertices.size(); v += 4) {
        const float w = (std::fabs(d.vertices[v + 1].sx - d.vertices[v].sx) - 1.0f) / (Scale() * c.bodyScale);
        const float layer = 2.0f * std::round(w / 2.0f);
        ++ratios[std::lround(100.0f * w / layer)];
      }
    EXPECT_EQ(ratios, (std::map<long, int>{{100, 5}, {101, 5}, {102, 5}}));
  }
}

// While the player's status 184 runs, a hidden character (not both visible
// and body-visible) shows as a black figure of its layers, without its layer
// effects; one hidden by option bit 6 stays unseen.
TEST_F(PcFixture, TheRevealStatusShowsHiddenCharactersAsBlackFigures) {
  WriteKnight();
  CPc* pc = Knight();  // standing: body, head and three headgear
  const auto saved = g_statusIconList;
  struct Case {
    bool status, visible, bodyVisible, bit6;
    size_t quads;    // the pulse gives each layer two halos when drawn as usual
    uint32_t color;  // of every vertex drawn
  } cases[] = {
      {true, false, true, false, 5, 0xFF000000u},  {true, true, false, false, 5, 0xFF000000u},
      {true, false, false, false, 5, 0xFF000000u}, {true, false, true, true, 0, 0},
      {false, false, true, false, 0, 0},           {true, true, true, false, 15, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status << c.visible << c.bodyVisible << c.bit6);
    g_statusIconList.clear();
    if (c.status) g_statusIconList.push_back(StatusIconRecord{184, 999999, 0, 0, 0});
    pc->m_isVisible = c.visible;
    pc->m_isBodyVisible = c.bodyVisible;
    pc->m_options = c.bit6 ? 0x40u : 0u;
    pc->m_argb = 0xFFFFFFFFu;
    pc->m_fxBits = kFxPulse;
    pc->Render(m_matrix);
    std::vector<D3DTLVERTEX> v;
    for (const Drawn& d : Flush()) v.insert(v.end(), d.vertices.begin(), d.vertices.end());
    EXPECT_EQ(v.size(), 4 * c.quads);
    if (c.color != 0) {
      for (const auto& vertex : v) EXPECT_EQ(vertex.color, c.color);
    }
  }
  g_statusIconList = saved;
}

// The copies of a character (after-images and hallucinations) draw their
// weapon additively; the character itself does not.
TEST_F(PcFixture, CopiesDrawTheWeaponAdditively) {
  WriteKnight();
  CPc* pc = Knight();
  pc->m_baseAction = pc->m_curAction = 32;
  const auto weaponBlends = [&](CPc* who) {
    who->Render(m_matrix);
    std::vector<uint32_t> blends;
    for (const Drawn& d : Flush())
      for (size_t v = 0; v + 3 < d.vertices.size(); v += 4) {
        const float w = std::fabs(d.vertices[v + 1].sx - d.vertices[v].sx) - 1.0f;
        if (std::lround(w / Scale()) == 20) blends.push_back(d.destBlend);
      }
    return blends;
  };
  EXPECT_EQ(weaponBlends(pc), (std::vector<uint32_t>{plat::d3d::kBlendInvSrcAlpha}));
  pc->m_isVisible = false;
  CPc* copies[] = {Add(new CBlurPC(*pc)), Add(new CHalluPC(*pc)), Add(new CHalluPC2(*pc))};
  for (CPc* copy : copies) {
    EXPECT_EQ(weaponBlends(copy), (std::vector<uint32_t>{plat::d3d::kBlendOne}));
    copy->m_isVisible = false;
  }
}

// --- Messages.

TEST_F(PcFixture, ADanceWaitsWhileTheCharacterSitsOrHoldsItsPose) {
  WriteKnight();
  CPc* pc = Knight();
  pc->SendMsg(nullptr, kActorMsgStatusVisual, 933, 1, 0, 0);
  ASSERT_EQ(pc->m_state, 48);
  pc->SetState(7, true);
  EXPECT_EQ(pc->m_state, 48);
  pc->SendMsg(nullptr, kActorMsgStatusVisual, 933, 0, 0, 0);
  ASSERT_EQ(pc->m_state, CGameActor::kStateStand);
  pc->SetState(CGameActor::kStateRest, true);
  pc->SetState(7, true);
  EXPECT_EQ(pc->m_state, CGameActor::kStateRest);
  pc->SetState(CGameActor::kStateStand, true);
  pc->SetState(7, true);
  EXPECT_EQ(pc->m_state, 7);
}

TEST_F(PcFixture, AppearMessagesSetIdentityPlaceAndLook) {
  WriteKnight();
  auto* pc = Add(new CPc);
  int32_t rec[31] = {};
  rec[0] = 150001;  // server id
  rec[1] = 7;       // job
  rec[2] = 1;       // sex
  rec[3] = 4;
  rec[4] = 5;  // cell
  rec[5] = 0;  // direction
  rec[6] = 150;
  rec[9] = 2;   // head
  rec[10] = 2;  // weapon class
  rec[11] = 10;
  rec[17] = 2105;  // shield
  rec[18] = 11;
  rec[19] = 12;
  rec[22] = 1;  // head turn
  pc->SendMsg(nullptr, 4, reinterpret_cast<intptr_t>(rec), 1, 0, 0);
  EXPECT_EQ(pc->m_gid, 150001);
  EXPECT_FLOAT_EQ(pc->m_pos.x, Centre(4, 5).x);
  EXPECT_FLOAT_EQ(pc->m_angle, 180.0f);
  EXPECT_EQ(pc->m_headFacing, 1);
  EXPECT_EQ(pc->m_argb, 0xFFFFFFFFu);  // mode 1 leaves a character opaque
  EXPECT_EQ(pc->GetLayerActNames()[CPc::kLayerShield], Cp("방패\\기사\\기사_남_2105_방패.act"));
  EXPECT_EQ(pc->m_state, CGameActor::kStateStand);
  // Code 77 does nothing; a head turn while walking changes nothing.
  EXPECT_EQ(pc->SendMsg(nullptr, 77, 0, 0, 0, 0), 0);
  pc->m_state = CGameActor::kStateWalk;
  pc->m_curMotion = 0;
  pc->SendMsg(nullptr, 100, 2, 0, 0, 0);
  EXPECT_EQ(pc->m_curMotion, 0);
  // Reload with a weapon word of 0 goes the item way and empties both layers.
  pc->m_weapon = 0;
  pc->SendMsg(nullptr, 105, 0, 0, 0, 0);
  EXPECT_EQ(pc->GetLayerAct(CPc::kLayerWeapon), nullptr);
  EXPECT_EQ(pc->GetLayerAct(CPc::kLayerGlow), nullptr);
  EXPECT_NE(pc->GetLayerAct(CPc::kLayerBody), nullptr);
  // Code 114 keeps the rank value and the rank.
  pc->SendMsg(nullptr, 114, 3, 4, 0, 0);
  EXPECT_EQ(pc->m_rankValue, 3);
  EXPECT_EQ(pc->m_rank, 4);
  // A record pointer of null is ignored.
  EXPECT_EQ(pc->SendMsg(nullptr, 3, 0, 0, 0, 0), 0);
}

TEST_F(PcFixture, AnAppearingCharacterShowsTheLooksOfItsOptionState) {
  WriteKnight();
  auto* pc = Add(new CPc);
  int32_t rec[31] = {};
  rec[0] = 150003;
  rec[1] = 7;
  rec[2] = 1;
  rec[9] = 2;
  rec[13] = 2;    // body state: frozen
  rec[15] = 0x2;  // option bits: hidden
  pc->SendMsg(nullptr, 4, reinterpret_cast<intptr_t>(rec), 0, 0, 0);
  EXPECT_EQ(pc->m_bodyState, 2);
  EXPECT_EQ(pc->m_options, 0x2u);
  EXPECT_NE(pc->m_overlays[CGameActor::kSlotIce], nullptr);
  EXPECT_TRUE(pc->m_colorLocked);
  EXPECT_EQ(pc->m_argb, 0xFF0080FFu);
  EXPECT_FALSE(pc->m_isBodyVisible);
  EXPECT_FALSE(pc->m_hasShadow);  // another player's, hidden
  // A moving record leaving both: the ice breaks and the character shows again.
  int32_t moving[31] = {};
  moving[0] = 150003;
  moving[1] = 7;
  moving[2] = 1;
  moving[11] = 2;
  pc->SendMsg(nullptr, 5, reinterpret_cast<intptr_t>(moving), 0, 0, 0);
  EXPECT_EQ(pc->m_overlays[CGameActor::kSlotIce], nullptr);
  EXPECT_FALSE(pc->m_colorLocked);
  EXPECT_EQ(pc->m_argb, 0xFFFFFFFFu);
  EXPECT_TRUE(pc->m_isBodyVisible);
}

TEST_F(PcFixture, AppearByItemsTakesCostumeRobeAndTheLeftHandShield) {
  WriteKnight();
  auto* pc = Add(new CPc);
  int32_t rec[31] = {};
  rec[0] = 150002;
  rec[1] = 12;  // assassin: two weapons
  rec[2] = 1;
  rec[9] = 2;
  rec[10] = static_cast<int32_t>((1200u << 16) | 1100u);  // right 1100, left 1200
  rec[27] = 5;                                            // robe
  rec[28] = 77;                                           // kept
  rec[29] = 0;                                            // costume
  pc->SendMsg(nullptr, 121, reinterpret_cast<intptr_t>(rec), 0, 0, 0);
  EXPECT_EQ(pc->m_robe, 5);
  EXPECT_EQ(pc->m_recordExtra, 77);
  EXPECT_EQ(pc->m_shield, 0);  // the left hand holds no shield
  // Both weapon views are 0 in an empty item table: the pair is never drawn
  // as one weapon, and the view-less right hand draws none.
  EXPECT_EQ(pc->GetLayerActNames()[CPc::kLayerWeapon], "");
}

}  // namespace
