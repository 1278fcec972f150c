#include "resource/act_res.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "res_test_util.h"
#include "resource/spr_res.h"
#include "tools/act_writer.h"
#include "tools/spr_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

tools::ActLayer Layer(int32_t x, int32_t y, int32_t index, float scaleX = 1.0f, float scaleY = 1.0f) {
  tools::ActLayer l;
  l.x = x, l.y = y, l.sprIndex = index, l.scaleX = scaleX, l.scaleY = scaleY;
  l.width = 7, l.height = 4;
  return l;
}

tools::ActFile Sample(uint16_t version) {
  tools::ActFile file;
  file.version = version;
  tools::ActMotion m;
  for (int i = 0; i < 8; ++i) m.range[i] = i - 3;
  m.layers = {Layer(10, 20, 0), Layer(10, 20, -1)};
  m.layers[0].flags = 1;
  m.layers[0].rgba[0] = 9;
  m.layers[0].angle = 45;
  m.layers[0].kind = 0;
  m.event = 0;
  m.attaches = {{1, 2, 3}};
  tools::ActMotion m2 = m;
  m2.layers.push_back(Layer(0, 0, 0));
  file.actions = {{m, m2}, {}, {m}};
  file.events = {"atk", "0123456789012345678901234567890123456789"};
  file.delays = {2.5f, 3.0f, 6.0f};
  return file;
}

CActRes::SpriteSource NoSprite() {
  return [] { return static_cast<const CSprRes*>(nullptr); };
}

TEST(ActRes, OldVersionTakesLayerDefaults) {
  tools::ActFile file;
  file.version = 0x0101;
  tools::ActMotion m;
  m.layers = {Layer(3, 4, 2)};
  m.layers[0].flags = 1;
  file.actions = {{m}};
  CActRes act;
  ASSERT_TRUE(act.LoadFromBytes(tools::WriteAct(file), "sprite\\x.act", NoSprite()));
  const CSprClip* clip = act.GetMotion(0, 0)->GetClip(0);
  EXPECT_EQ(clip->x, 3);
  EXPECT_EQ(clip->y, 4);
  EXPECT_EQ(clip->sprIndex, 2);
  EXPECT_EQ(clip->flags, 1u);
  EXPECT_EQ(clip->zoomx, 1.0f);
  EXPECT_EQ(clip->zoomy, 1.0f);
  EXPECT_EQ(clip->angle, 0);
  EXPECT_EQ(clip->a, 255);
  EXPECT_EQ(clip->clipType, 0);
  EXPECT_EQ(act.GetDelay(0), 4.0f);
  EXPECT_EQ(act.GetMotion(0, 0)->eventId, -1);
  EXPECT_EQ(act.GetFileName(), "x.act");
}

TEST(ActRes, LoadsEveryLayerLayout) {
  for (uint16_t version : {0x0100, 0x0200, 0x0201, 0x0202, 0x0203, 0x0204, 0x0205}) {
    CActRes act;
    ASSERT_TRUE(act.LoadFromBytes(tools::WriteAct(Sample(version)), "a.act", NoSprite())) << version;
    ASSERT_EQ(act.GetActionCount(), 3);
    EXPECT_EQ(act.GetMotionCount(0), 2);
    EXPECT_EQ(act.GetMotionCount(1), 1);  // no motions still counts one
    EXPECT_EQ(act.GetMaxClipsPerMotion(), 3);
    const CMotion* m = act.GetMotion(0, 0);
    EXPECT_EQ(m->range1[0], -3);
    EXPECT_EQ(m->range2[3], 4);
    EXPECT_EQ(m->numClips, 2);
    const CSprClip* clip = m->GetClip(0);
    EXPECT_EQ(clip->flags, 1u);
    EXPECT_EQ(clip->r, version >= 0x0200 ? 9 : 255);
    EXPECT_EQ(clip->angle, version >= 0x0200 ? 45 : 0);
    // Only 0x0205 knows the frame size without a sprite.
    EXPECT_EQ(clip->x, version == 0x0205 ? 6 : 10);
    EXPECT_EQ(clip->y, version == 0x0205 ? 18 : 20);
    EXPECT_EQ(m->GetClip(1)->x, 10);  // an empty layer keeps its position
    EXPECT_EQ(m->eventId, version >= 0x0201 ? 0 : -1);
    EXPECT_EQ(m->attachCnt, version >= 0x0203 ? 1 : 0);
    if (version >= 0x0203) {
      EXPECT_EQ(m->attachInfo[0].attr, 3);
    }
    EXPECT_EQ(act.GetEventCount(), version >= 0x0201 ? 2 : 0);
    if (version >= 0x0201) {
      EXPECT_EQ(act.GetEventName(0), "atk");
      EXPECT_EQ(act.GetEventName(1), "012345678901234567890123456789012345678");
    }
    EXPECT_EQ(act.GetDelay(2), version >= 0x0202 ? 6.0f : 4.0f);
  }
}

TEST(ActRes, AccessorsOutOfRangeGiveSharedDefaults) {
  CActRes act;
  ASSERT_TRUE(act.LoadFromBytes(tools::WriteAct(Sample(0x0205)), "a.act", NoSprite()));
  EXPECT_EQ(act.GetMotion(0, 99), act.GetMotion(0, 0));
  EXPECT_EQ(act.GetMotion(0, -1), act.GetMotion(0, 0));
  EXPECT_TRUE(act.GetMotion(1, 0)->sprClips.empty());
  EXPECT_TRUE(act.GetMotion(1000, 0)->sprClips.empty());
  EXPECT_TRUE(act.GetAction(-5).empty());
  EXPECT_EQ(act.GetDelay(1000), 4.0f);
  EXPECT_EQ(act.GetEventName(2), "");
  EXPECT_EQ(act.GetMotionCount(-1), 1);
  const CSprClip* def = act.GetMotion(0, 0)->GetClip(7);
  EXPECT_EQ(def->sprIndex, -1);
  EXPECT_EQ(def->zoomx, 1.0f);
  EXPECT_EQ(def->g, 255);
}

TEST(ActRes, ConvertsLayerOriginsByScaleAndFrameSize) {
  struct Case {
    float scaleX, scaleY;
    int32_t x, y;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {1.0f, 1.0f, 6, 18},    {2.0f, 1.0f, 1, 18},  // truncate((10 - 8) / 2)
      {0.0f, 1.0f, 10, 18},                         // scale 0 keeps the stored x
      {nan, nan, 10, 20},                           // NaN keeps both
      {1e-30f, 1.0f, 10, 18},                       // a result beyond 32 bits keeps it too
      {-1.0f, 1.0f, -14, 18},                       // (10 + 4) / -1
  };
  for (const Case& c : cases) {
    tools::ActFile file;
    file.version = 0x0205;
    tools::ActMotion m;
    m.layers = {Layer(10, 20, 0, c.scaleX, c.scaleY)};
    file.actions = {{m}};
    CActRes act;
    ASSERT_TRUE(act.LoadFromBytes(tools::WriteAct(file), "a.act", NoSprite()));
    EXPECT_EQ(act.GetMotion(0, 0)->GetClip(0)->x, c.x) << c.scaleX;
    EXPECT_EQ(act.GetMotion(0, 0)->GetClip(0)->y, c.y) << c.scaleX;
  }
}

TEST(ActRes, TakesFrameSizesFromTheSpriteForMiddleVersions) {
  restest::FakeTextureHost host;
  tools::SprFile sprFile;
  sprFile.paletteFrames = {{7, 4, Bytes(28, 1)}};
  sprFile.trueColourFrames = {{9, 9, std::vector<uint32_t>(81, 0)}};
  CSprRes::SetHalving(true, false);
  CSprRes spr;
  ASSERT_TRUE(spr.LoadFromBytes(tools::WriteSpr(sprFile), "a.spr"));
  CSprRes::SetHalving(false, false);
  // Halved to 3 wide: doubled back to 6 for the origin.
  tools::ActFile file;
  file.version = 0x0204;
  tools::ActMotion m;
  m.layers = {Layer(10, 20, 0), Layer(10, 20, 0), Layer(10, 20, 5)};
  m.layers[1].kind = 1;
  file.actions = {{m}};
  int asked = 0;
  CActRes act;
  ASSERT_TRUE(act.LoadFromBytes(tools::WriteAct(file), "a.act", [&] {
    ++asked;
    return &spr;
  }));
  EXPECT_EQ(asked, 1);
  const CMotion* motion = act.GetMotion(0, 0);
  EXPECT_EQ(motion->GetClip(0)->x, 7);   // 10 - 3
  EXPECT_EQ(motion->GetClip(0)->y, 18);  // 20 - 2
  EXPECT_EQ(motion->GetClip(1)->x, 6);   // true-colour frame 9 (4 halved, 8 doubled back): 10 - 4
  EXPECT_EQ(motion->GetClip(2)->x, 10);  // no such frame: as stored
}

TEST(ActRes, RefusesBadHeaders) {
  restest::ErrorBoxLog boxes;
  Bytes bytes = tools::WriteAct(Sample(0x0205));
  bytes[1] = 'X';
  CActRes act;
  EXPECT_FALSE(act.LoadFromBytes(bytes, "b.act", NoSprite()));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Illegal file format", "b.act"}));
  bytes[1] = 'C';
  bytes[2] = 0x06, bytes[3] = 0x02;
  EXPECT_FALSE(act.LoadFromBytes(bytes, "b.act", NoSprite()));
  EXPECT_EQ(boxes.Texts().back(), "Unsupported Version. Content may be corrupted");
}

TEST(ActRes, RefusesTooManyLayersAndBadCounts) {
  tools::ActFile file;
  file.version = 0x0101;
  tools::ActMotion m;
  m.layers.assign(1001, Layer(0, 0, -1));
  file.actions = {{m}};
  CActRes act;
  EXPECT_FALSE(act.LoadFromBytes(tools::WriteAct(file), "l.act", NoSprite()));
  m.layers.resize(1000);
  file.actions = {{m}};
  EXPECT_TRUE(act.LoadFromBytes(tools::WriteAct(file), "l.act", NoSprite()));

  // Patch counts to negative or huge values: motion count at 16, layer count at 52.
  const Bytes good = tools::WriteAct(Sample(0x0205));
  for (size_t at : {16u, 52u}) {
    for (uint32_t v : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u}) {
      Bytes b = good;
      for (int k = 0; k < 4; ++k) b[at + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (8 * k));
      EXPECT_FALSE(act.LoadFromBytes(b, "c.act", NoSprite())) << at << " " << v;
      EXPECT_EQ(act.GetActionCount(), 0);
    }
  }
}

TEST(ActRes, TruncatedAndScrambledFilesNeverCrash) {
  std::mt19937 rng(5);
  for (uint16_t version : {0x0101, 0x0200, 0x0203, 0x0204, 0x0205}) {
    const Bytes whole = tools::WriteAct(Sample(version));
    for (size_t size = 0; size < whole.size(); ++size) {
      CActRes act;
      EXPECT_FALSE(
          act.LoadFromBytes(Bytes(whole.begin(), whole.begin() + static_cast<long>(size)), "t.act", NoSprite()))
          << version << " " << size;
    }
    for (int round = 0; round < 300; ++round) {
      Bytes noisy = whole;
      for (int k = 0; k < 3; ++k) noisy[4 + rng() % (noisy.size() - 4)] = static_cast<uint8_t>(rng());
      CActRes act;
      act.LoadFromBytes(noisy, "n.act", NoSprite());
    }
  }
}

}  // namespace
