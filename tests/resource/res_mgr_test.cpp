#include "resource/res_mgr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/clock.h"
#include "res_test_util.h"
#include "resource/act_res.h"
#include "resource/bitmap_res.h"
#include "resource/file_mgr.h"
#include "resource/pal_res.h"
#include "resource/res_types.h"
#include "resource/rma_res.h"
#include "resource/spr_res.h"
#include "support/temp_dir.h"
#include "tools/act_writer.h"
#include "tools/picture_writer.h"
#include "tools/spr_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

std::string Str(const Bytes& b) { return std::string(b.begin(), b.end()); }

Bytes SmallSprite() {
  tools::SprFile f;
  f.paletteFrames = {{4, 2, Bytes{0, 1, 2, 0, 0, 0, 3, 0}}};
  return tools::WriteSpr(f);
}

// A resource that never loads: it first asks for the sprite named in
// g_nestedSprite (the way an action asks for its sprite), then fails with a
// box of its own.
std::string g_nestedSprite;
class NestingRes : public CRes {
 public:
  std::unique_ptr<CRes> Clone() const override { return std::make_unique<NestingRes>(); }
  bool Load(const std::string& fullName) override {
    CResMgr::GetInstance()->GetRes(g_nestedSprite.c_str());
    ResErrorBox("cannot load " + fullName);
    return false;
  }
};

class ResMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CFileMgr::CreateInstance());
    ASSERT_TRUE(CResMgr::CreateInstance());
    EXPECT_FALSE(CResMgr::CreateInstance());
    mgr = CResMgr::GetInstance();
    RegisterResourceTypes(*mgr);
    mgr->SetChatLineSink([this](const std::string& line, uint32_t colour) {
      EXPECT_EQ(colour, 0x0000FFu);
      lines.push_back(line);
    });
    Write("sprite/a.spr", Str(SmallSprite()));
  }
  void TearDown() override {
    CResMgr::DestroyInstance();
    CFileMgr::DestroyInstance();
  }
  void Write(const std::string& path, const std::string& bytes) {
    testsupport::WriteHostFile(dir.File("data/" + path), bytes);
  }

  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd{dir.Path()};
  plat::ScopedManualClock clock;
  restest::ErrorBoxLog boxes;
  restest::FakeTextureHost host;
  CResMgr* mgr = nullptr;
  Lines lines;
};

TEST_F(ResMgrTest, RegistersTypesInTheirFixedOrder) {
  EXPECT_EQ(mgr->GetTypeCount(), 17);
  EXPECT_EQ(mgr->GetTypeIndex("act"), 0);
  EXPECT_EQ(mgr->GetTypeIndex("jpg"), 5);
  EXPECT_EQ(mgr->GetTypeIndex("spr"), 14);
  EXPECT_EQ(mgr->GetTypeIndex("rsw"), 16);
  EXPECT_EQ(mgr->GetTypeIndex("SPR"), -1);
  EXPECT_EQ(mgr->GetTypeIndex(""), -1);
  EXPECT_EQ(CResMgr::MakeFullName("sprite\\a.spr", "sprite\\"), "sprite\\a.spr");
  EXPECT_EQ(CResMgr::MakeFullName("a.spr", "sprite\\"), "sprite\\a.spr");
}

TEST_F(ResMgrTest, SharesOneObjectPerFullName) {
  CRes* a = mgr->GetRes("Sprite\\A.SPR");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(mgr->GetRes("sprite\\a.spr"), a);
  EXPECT_EQ(mgr->GetResByString("a.spr"), a);
  EXPECT_EQ(a->GetName(), "sprite\\a.spr");
  EXPECT_EQ(a->GetTypeIndex(), 14);
  EXPECT_NE(dynamic_cast<CSprRes*>(a), nullptr);
  EXPECT_EQ(mgr->GetCachedCount(), 1u);
  EXPECT_TRUE(lines.empty());
}

TEST_F(ResMgrTest, LoadsEachRegisteredClassFromTheDataFolder) {
  Write("texture/p.bmp", Str(tools::WriteBmp24(2, 2, std::vector<uint32_t>(4, 0x102030))));
  Write("texture/p.tga", Str(tools::WriteTga(2, 2, std::vector<uint32_t>(4, 0x80102030), 32, true)));
  Write("texture/p.jpg", Str(tools::WriteJpeg(8, 8, std::vector<uint32_t>(64, 0x808080), 90)));
  Write("palette/p.pal", std::string(1024, '\x10'));
  Write("model/p.rma", "#rsxname m.rsx\n#action 1 2 3 4\n");
  tools::ActFile act;
  act.actions = {{tools::ActMotion{}}};
  Write("sprite/p.act", Str(tools::WriteAct(act)));
  EXPECT_EQ(dynamic_cast<CBitmapRes*>(mgr->GetRes("p.bmp"))->GetWidth(), 2);
  EXPECT_TRUE(dynamic_cast<CBitmapRes*>(mgr->GetRes("p.tga"))->HasAlpha());
  EXPECT_EQ(dynamic_cast<CBitmapRes*>(mgr->GetRes("p.jpg"))->GetHeight(), 8);
  EXPECT_EQ(dynamic_cast<CPaletteRes*>(mgr->GetRes("p.pal"))->GetRawPalette()[0], 0x10);
  EXPECT_EQ(dynamic_cast<CRmaRes*>(mgr->GetRes("p.rma"))->GetActions().size(), 2u);
  EXPECT_EQ(dynamic_cast<CActRes*>(mgr->GetRes("p.act"))->GetActionCount(), 1);
  EXPECT_TRUE(lines.empty());
}

TEST_F(ResMgrTest, ReportsAFailedLoadOncePerName) {
  EXPECT_EQ(mgr->GetRes("a.xyz"), nullptr);
  EXPECT_EQ(mgr->GetRes("noextension"), nullptr);
  EXPECT_EQ(mgr->GetRes(nullptr), nullptr);
  EXPECT_EQ(mgr->GetRes("x.rsm"), nullptr);  // registered, its loader is not handed in
  EXPECT_TRUE(lines.empty());

  EXPECT_EQ(mgr->GetRes("Missing.spr"), nullptr);
  EXPECT_EQ(lines, (Lines{"Resource File Loading fail", "Missing.spr", "sprite\\missing.spr"}));
  EXPECT_EQ(boxes.Texts(), Lines{"Spr :: Cannot find File : sprite\\missing.spr"});
  // Asked for again (every frame, say), it is looked for again but says nothing.
  EXPECT_EQ(mgr->GetRes("missing.spr"), nullptr);
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_EQ(boxes.Texts().size(), 1u);

  // A file that does not decode fails the load the same way.
  Write("sprite/bad.spr", "SP\x01\x02\x05");
  EXPECT_EQ(mgr->GetRes("bad.spr"), nullptr);
  EXPECT_EQ(lines.size(), 6u);
  const size_t badBoxes = boxes.Texts().size();
  EXPECT_GT(badBoxes, 1u);
  EXPECT_EQ(mgr->GetRes("bad.spr"), nullptr);
  EXPECT_EQ(boxes.Texts().size(), badBoxes);
  EXPECT_EQ(mgr->GetCachedCount(), 0u);

  // Once the file is there, it loads.
  Write("sprite/missing.spr", Str(SmallSprite()));
  EXPECT_NE(mgr->GetRes("missing.spr"), nullptr);
}

TEST_F(ResMgrTest, AFailedLoadKeepsQuietOnlyAboutItself) {
  mgr->RegisterType("nst", "nest\\", std::make_unique<NestingRes>());
  g_nestedSprite = "one.spr";
  EXPECT_EQ(mgr->GetRes("a.nst"), nullptr);
  EXPECT_EQ(boxes.Texts(), (Lines{"Spr :: Cannot find File : sprite\\one.spr", "cannot load nest\\a.nst"}));
  EXPECT_EQ(mgr->GetRes("a.nst"), nullptr);
  EXPECT_EQ(boxes.Texts().size(), 2u);
  // A new name asked for inside the quiet reload still has its say, once.
  g_nestedSprite = "two.spr";
  EXPECT_EQ(mgr->GetRes("a.nst"), nullptr);
  EXPECT_EQ(mgr->GetRes("a.nst"), nullptr);
  EXPECT_EQ(boxes.Texts().size(), 3u);
  EXPECT_EQ(boxes.Texts().back(), "Spr :: Cannot find File : sprite\\two.spr");
}

TEST_F(ResMgrTest, AHalfLoadedSpriteReleasesItsTextures) {
  tools::SprFile f;
  f.version = 0x0201;
  f.trueColourFrames = {{2, 2, std::vector<uint32_t>(4, 0)}, {2, 2, std::vector<uint32_t>(4, 0)}};
  Bytes bytes = tools::WriteSpr(f);
  bytes.erase(bytes.begin() + 8 + 2 * (4 + 16) - 3, bytes.end() - 1024);  // cut the second frame
  Write("sprite/half.spr", Str(bytes));
  EXPECT_EQ(mgr->GetRes("half.spr"), nullptr);
  EXPECT_GE(host.made, 1);
  EXPECT_EQ(host.live, 0);
}

TEST_F(ResMgrTest, RefusesFullNamesLongerThanAKeyHolds) {
  // 244 + "sprite\" (7) = 251 fits; one more does not, and two such names
  // that differ only past the key's length must not meet in the cache.
  const std::string fits = std::string(240, 'f') + ".spr";
  Write("sprite/" + fits, Str(SmallSprite()));
  EXPECT_NE(mgr->GetRes(fits.c_str()), nullptr);
  const std::string longA = std::string(250, 'l') + "a.spr", longB = std::string(250, 'l') + "b.spr";
  Write("sprite/" + longA, Str(SmallSprite()));
  EXPECT_EQ(mgr->GetRes(longA.c_str()), nullptr);
  EXPECT_EQ(mgr->GetRes(longB.c_str()), nullptr);
  EXPECT_FALSE(mgr->IsExist(longA.c_str()));
  EXPECT_EQ(mgr->GetCachedCount(), 1u);
  EXPECT_EQ(lines.size(), 6u);
}

TEST_F(ResMgrTest, ResolvesAliases) {
  Write("ResNameTable.txt",
        "a_old.spr#a.spr#\r\n"
        "a_old.spr#other.spr#\n"
        "1@gef.gat#1@gef_new.gat#\n"
        "town01.gat#town01_new.gat#\n"
        "broken.spr#half\n"
        "a.spr#tail#\n"
        "Upper.spr#a.spr#\n");
  mgr->LoadResNameTable();
  EXPECT_EQ(mgr->GetRes("A_OLD.spr"), mgr->GetRes("a.spr"));  // the earliest pair wins
  EXPECT_EQ(mgr->GetRealName("town01.gat"), "town01_new.gat");
  EXPECT_EQ(mgr->GetRealMapName("town01"), "town01_new");
  EXPECT_EQ(mgr->GetRealMapName("prontera"), "prontera");
  EXPECT_EQ(mgr->GetRealName("abc1@gef.gat"), "1@gef_new.gat");
  EXPECT_EQ(mgr->GetRealName("abc2@gef.gat"), "abc2@gef.gat");
  EXPECT_EQ(mgr->GetRealName("c1@gef.gat"), "c1@gef.gat");  // '@' before index 4
  // The line missing its last '#' pairs its name with the next line's first token.
  EXPECT_EQ(mgr->GetRealName("broken.spr"), "a.spr");
  EXPECT_EQ(mgr->GetRealName("a.spr"), "a.spr");
  // Requests are lowered first, so an upper-case entry never matches.
  EXPECT_EQ(mgr->GetRes("upper.spr"), nullptr);
  // The existence test does not apply aliases.
  EXPECT_FALSE(mgr->IsExist("a_old.spr"));
  EXPECT_TRUE(mgr->IsExist("A.SPR"));
  EXPECT_FALSE(mgr->IsExist("a.xyz"));
  // A missing table empties the aliases.
  std::filesystem::remove(dir.File("data/ResNameTable.txt"));
  mgr->LoadResNameTable();
  EXPECT_EQ(mgr->GetRealName("town01.gat"), "town01.gat");
}

// A name asked for at every draw that is found nowhere (an item without an
// icon) is searched for once: a file put in its place is not seen until the
// places files are looked for, or the aliases, change. GetRes keeps looking.
TEST_F(ResMgrTest, ARememberedMissIsNotSearchedForAgainUntilTheFoldersChange) {
  const std::string bmp = Str(tools::WriteBmp24(2, 2, std::vector<uint32_t>(4, 0x102030)));
  EXPECT_EQ(mgr->GetResRemembered("icon.bmp"), nullptr);
  Write("texture/icon.bmp", bmp);
  EXPECT_EQ(mgr->GetResRemembered("icon.bmp"), nullptr);
  EXPECT_EQ(mgr->GetResRemembered("icon.bmp"), nullptr);
  CFileMgr::GetInstance()->SetReadFolder(false);
  CRes* icon = mgr->GetResRemembered("icon.bmp");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(mgr->GetResRemembered("icon.bmp"), icon);

  // An archive added: the places changed.
  EXPECT_EQ(mgr->GetResRemembered("late.bmp"), nullptr);
  Write("texture/late.bmp", bmp);
  EXPECT_EQ(mgr->GetResRemembered("late.bmp"), nullptr);
  EXPECT_NE(mgr->GetRes("late.bmp"), nullptr);  // a plain look-up searches again
  CFileMgr::GetInstance()->AddPak("none.hpf");
  EXPECT_NE(mgr->GetResRemembered("late.bmp"), nullptr);

  // A new alias table may name a file for a name that had none.
  EXPECT_EQ(mgr->GetResRemembered("renamed.bmp"), nullptr);
  Write("ResNameTable.txt", "renamed.bmp#icon.bmp#\n");
  mgr->LoadResNameTable();
  EXPECT_EQ(mgr->GetResRemembered("renamed.bmp"), icon);
}

TEST_F(ResMgrTest, UnloadsByLockAgeAndType) {
  struct Case {
    const char* operation;
    bool lockedSurvives;
  };
  const Case cases[] = {{"unused", true}, {"type", true}, {"unlocked", true}, {"all", false}, {"one", false}};
  for (const Case& c : cases) {
    CRes* locked = mgr->GetRes("a.spr");
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->Lock(), 1);
    clock->Advance(20000);
    const std::string op = c.operation;
    if (op == "unused") mgr->UnloadUnused();
    if (op == "type") mgr->UnloadType("spr");
    if (op == "unlocked") mgr->UnloadAllUnlocked();
    if (op == "all") mgr->UnloadAll();
    if (op == "one") mgr->Unload(locked);
    EXPECT_EQ(mgr->GetCachedCount(), c.lockedSurvives ? 1u : 0u) << op;
    if (c.lockedSurvives) {
      EXPECT_EQ(locked->Unlock(), 0);
      mgr->UnloadAll();
    }
  }
  mgr->GetRes("a.spr");
  mgr->UnloadType("xyz");
  mgr->UnloadType("bmp");
  EXPECT_EQ(mgr->GetCachedCount(), 1u);
}

TEST_F(ResMgrTest, UnloadsAfterTheDelayAcrossTheClockWrap) {
  // The manual clock starts 65536 ms before the 32-bit wrap.
  CRes* res = mgr->GetRes("a.spr");
  clock->Advance(60000);
  EXPECT_EQ(mgr->GetRes("a.spr"), res);  // a hit renews the last use
  clock->Advance(15000);
  mgr->UnloadUnused();
  EXPECT_EQ(mgr->GetCachedCount(), 1u);
  clock->Advance(1);
  mgr->UnloadUnused();
  EXPECT_EQ(mgr->GetCachedCount(), 0u);
  // Unlock counts as use too.
  res = mgr->GetRes("a.spr");
  res->Lock();
  clock->Advance(30000);
  res->Unlock();
  clock->Advance(15000);
  mgr->UnloadUnused();
  EXPECT_EQ(mgr->GetCachedCount(), 1u);
}

TEST_F(ResMgrTest, ReportsFromOtherThreadsWaitForTheMainThread) {
  std::thread([&] { EXPECT_EQ(mgr->GetRes("far.spr"), nullptr); }).join();
  EXPECT_TRUE(lines.empty());
  mgr->DeliverQueuedReports();
  EXPECT_EQ(lines, (Lines{"Resource File Loading fail", "far.spr", "sprite\\far.spr"}));
  mgr->DeliverQueuedReports();
  EXPECT_EQ(lines.size(), 3u);
}

TEST_F(ResMgrTest, ANestedFailedLoadIsReportedByTheNextFrame) {
  // A 0x0204 action asks for its sprite, which is missing.
  tools::ActFile act;
  act.version = 0x0204;
  tools::ActMotion m;
  tools::ActLayer layer;
  layer.x = 10;
  layer.sprIndex = 0;
  m.layers = {layer};
  act.actions = {{m}};
  Write("sprite/lone.act", Str(tools::WriteAct(act)));
  auto* res = dynamic_cast<CActRes*>(mgr->GetRes("lone.act"));
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->GetMotion(0, 0)->GetClip(0)->x, 10);
  EXPECT_TRUE(lines.empty());
  mgr->DeliverQueuedReports();
  EXPECT_EQ(lines, (Lines{"Resource File Loading fail", "sprite\\lone.spr", "sprite\\lone.spr"}));

  // With the sprite present the origin is converted through the nested request.
  Write("sprite/two.act", Str(tools::WriteAct(act)));
  Write("sprite/two.spr", Str(SmallSprite()));
  res = dynamic_cast<CActRes*>(mgr->GetRes("two.act"));
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->GetMotion(0, 0)->GetClip(0)->x, 8);
  EXPECT_NE(mgr->FindCached(14, "sprite\\two.spr"), nullptr);
}

TEST_F(ResMgrTest, TwoThreadsShareOneLoadAndTouchCountsSafely) {
  std::atomic<CRes*> seen[2] = {nullptr, nullptr};
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        CRes* r = mgr->GetRes("a.spr");
        r->Lock();
        r->Unlock();
        seen[t] = r;
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(seen[0].load(), seen[1].load());
  EXPECT_EQ(seen[0].load()->GetLockCount(), 0);
}

}  // namespace
