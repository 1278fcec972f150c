#include "ui/controls/gauge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_host.h"
#include "controls_harness.h"
#include "support/temp_dir.h"
#include "tools/picture_writer.h"
#include "ui/controls/bar_graph.h"
#include "ui/ui_surface.h"

namespace ctest {
namespace {

using GaugeTest = ControlsTest;

uint32_t Px(const UIWindow* w, int x, int y) { return w->m_surface->GetPixel(x, y); }
// What a GDI-order fill leaves in the surface.
uint32_t Stored(uint32_t gdi) { return GdiToArgb(gdi); }

template <class T>
T* MakeGauge(ControlsTest& t, UIWindowMgr* mgr, int w, int h) {
  auto* gauge = new T();
  gauge->Create(w, h);
  gauge->Move(10, 10);
  mgr->AddWindow(gauge);
  return gauge;
}

// The filled length along row y: pixels from x = 1 with the colour.
int FilledRun(const UIWindow* w, int y, uint32_t gdi) {
  int n = 0;
  while (1 + n < w->m_w && Px(w, 1 + n, y) == Stored(gdi)) ++n;
  return n;
}

TEST_F(GaugeTest, PcGageOneBarFillsByIntegerPercent) {
  struct Case {
    int hp, maxHp;
    int run;  // filled pixels from x = 1
    uint32_t colour;
  };
  const UIGage defaults;
  const Case cases[] = {
      {24, 100, 12, defaults.m_lowColour},  // 60 x 24 / 100 - 2
      {25, 100, 13, defaults.m_hpColour},
      {100, 100, 58, defaults.m_hpColour},
      {0, 100, 0, 0},
      {1, 300, 0, 0},                                     // p = 0 by integer division
      {5, 0, 0, 0},                                       // no maximum
      {2000000000, 2000000000, 58, defaults.m_hpColour},  // no overflow in the product
  };
  auto* gauge = MakeGauge<UIPcGage>(*this, mgr, 60, 5);
  for (const Case& c : cases) {
    gauge->SetHp(c.hp, c.maxHp);
    Frame(400, 400);
    EXPECT_EQ(Px(gauge, 0, 0), Stored(gauge->m_frameColour)) << c.hp;
    if (c.run == 0) {
      EXPECT_EQ(FilledRun(gauge, 2, gauge->m_emptyColour), 58) << c.hp;
    } else {
      EXPECT_EQ(FilledRun(gauge, 2, c.colour), c.run) << c.hp;
      EXPECT_EQ(Px(gauge, 1 + c.run, 2), Stored(c.run == 58 ? gauge->m_frameColour : gauge->m_emptyColour)) << c.hp;
    }
  }
}

TEST_F(GaugeTest, PcGageTwoBarsAndMonsterThreshold) {
  auto* gauge = MakeGauge<UIPcGage>(*this, mgr, 60, 9);
  gauge->SetTwoBars(1);
  gauge->SetHp(50, 100);
  gauge->SetSp(10, 100);
  Frame(400, 400);
  EXPECT_EQ(FilledRun(gauge, 1, gauge->m_hpColour), 28);
  EXPECT_EQ(FilledRun(gauge, 3, gauge->m_hpColour), 28);  // b = 3: rows 1..3
  EXPECT_EQ(Px(gauge, 1, 4), Stored(gauge->m_frameColour));
  EXPECT_EQ(FilledRun(gauge, 5, gauge->m_spColour), 4);  // from H / 2 + 1 = 5
  gauge->SetSp(10, 0);                                   // either maximum 0: only the empty bars
  Frame(400, 400);
  EXPECT_EQ(FilledRun(gauge, 1, gauge->m_emptyColour), 58);

  auto* monster = MakeGauge<UIMonsterGage>(*this, mgr, 60, 5);
  EXPECT_FALSE(monster->AcceptsMouse());
  monster->m_lowThreshold = 50;
  monster->SetHp(49, 100);
  Frame(400, 400);
  EXPECT_EQ(Px(monster, 0, 0), Stored(0x9C1810));
  EXPECT_EQ(FilledRun(monster, 2, 0x00FFFF), 28);  // 58 x 0.49 = 28.4
  monster->SetHp(50, 100);
  Frame(400, 400);
  EXPECT_EQ(FilledRun(monster, 2, 0xE700FF), 29);
}

TEST_F(GaugeTest, PlayerGageReadsThroughPointersWithCappedRatios) {
  int hp = 120, maxHp = 100, sp = 5, maxSp = 0, third = 10, maxThird = 100;
  auto* gauge = MakeGauge<UIPlayerGage>(*this, mgr, 60, 9);
  EXPECT_TRUE(gauge->IsStatusWnd());
  gauge->SetHpSource(&hp, &maxHp);
  Frame(400, 400);  // no SP source: nothing drawn at all
  EXPECT_EQ(Px(gauge, 0, 0), kColorKey);
  gauge->SetSpSource(&sp, &maxSp);
  gauge->Invalidate();
  Frame(400, 400);
  EXPECT_EQ(FilledRun(gauge, 1, gauge->m_hpColour), 58);  // above the maximum: full
  EXPECT_EQ(FilledRun(gauge, 5, gauge->m_spColour), 58);  // maximum 0 counts as 1, 5 > 1: full

  // Mode 8: three bars 3 pixels high at y = 1, 5 and 9 of a 60 x 13 gauge.
  gauge->m_mode = 8;
  gauge->Resize(60, 13);
  Frame(400, 400);  // no third source yet: nothing
  EXPECT_EQ(Px(gauge, 0, 0), kColorKey);
  gauge->SetThirdSource(&third, &maxThird);
  hp = 50;
  gauge->Invalidate();
  Frame(400, 400);
  for (const int y : {1, 2, 3}) EXPECT_EQ(FilledRun(gauge, y, gauge->m_hpColour), 28) << y;
  EXPECT_EQ(Px(gauge, 1, 4), Stored(gauge->m_frameColour));
  for (const int y : {5, 6, 7}) EXPECT_EQ(FilledRun(gauge, y, gauge->m_spColour), 58) << y;
  for (const int y : {9, 10, 11}) EXPECT_EQ(FilledRun(gauge, y, gauge->m_thirdLowColour), 4) << y;

  // Mode 7: the third pair alone over the whole height.
  gauge->m_mode = 7;
  third = 50;
  gauge->Resize(60, 5);
  Frame(400, 400);
  for (const int y : {1, 2, 3}) EXPECT_EQ(FilledRun(gauge, y, gauge->m_thirdColour), 28) << y;
}

TEST_F(GaugeTest, RechargeGageShowsTheElapsedShare) {
  auto* gauge = MakeGauge<UIRechargeGage>(*this, mgr, 50, 6);
  gauge->SetValue(500, 1000);
  Frame(400, 400);
  EXPECT_EQ(FilledRun(gauge, 2, gauge->m_hpColour), 23);
  gauge->SetValue(5, 0);
  Frame(400, 400);
  EXPECT_EQ(FilledRun(gauge, 2, gauge->m_emptyColour), 48);
}

TEST_F(GaugeTest, BarGraphLaysItsPiecesByPercent) {
  WriteUiBitmap("basic_interface/gze_bg.bmp", 108, 8, 0xFF101010);
  WriteUiBitmap("basic_interface/gzered_left.bmp", 4, 8, 0xFF200000);
  WriteUiBitmap("basic_interface/gzered_mid.bmp", 1, 8, 0xFF300000);
  WriteUiBitmap("basic_interface/gzered_right.bmp", 4, 8, 0xFF400000);
  WriteUiBitmap("basic_interface/gzeblue_mid.bmp", 1, 8, 0xFF000030);
  auto* bar = MakeGauge<UIBarGraph>(*this, mgr, 108, 8);
  bar->SetPercent(10);
  Frame(400, 400);
  EXPECT_EQ(Px(bar, 3, 3), 0xFF200000u);
  for (int x = 4; x < 14; ++x) EXPECT_EQ(Px(bar, x, 3), 0xFF300000u) << x;
  for (int x = 14; x < 18; ++x) EXPECT_EQ(Px(bar, x, 3), 0xFF400000u) << x;
  EXPECT_EQ(Px(bar, 18, 3), 0xFF101010u);
  bar->SetPercent(50);  // blue; n = 50
  Frame(400, 400);
  EXPECT_EQ(Px(bar, 53, 3), 0xFF000030u);
  EXPECT_EQ(Px(bar, 54, 3), 0xFF101010u);  // no blue right piece written
  bar->SetPercent(1e30f);                  // absurd values neither hang nor overflow
  Frame(400, 400);
  bar->SetPercent(0);
  Frame(400, 400);
  EXPECT_EQ(Px(bar, 4, 3), 0xFF101010u);
}

TEST_F(GaugeTest, BarGraph2PrintsTheTruncatedPercent) {
  auto* bar = MakeGauge<UIBarGraph2>(*this, mgr, 102, 20);
  bar->SetPercent(37.9f);
  Frame(400, 400);
  EXPECT_EQ(Px(bar, 0, 0), Stored(0xFFFF00));
  EXPECT_EQ(Px(bar, 100, 1), Stored(142 | 142 << 8 | 142 << 16));
  const uint32_t fill = Stored(42 | 75 << 8 | 143 << 16);
  EXPECT_EQ(Px(bar, 37, 18), fill);  // 100 x 0.379 = 37 pixels from x = 1
  EXPECT_NE(Px(bar, 38, 18), fill);
  ASSERT_FALSE(engine.log.empty());
  EXPECT_EQ(engine.log.back().text, " 37%");
  EXPECT_EQ(engine.log.back().x, 31);
  EXPECT_EQ(engine.log.back().y, 3);
  EXPECT_EQ(engine.log.back().font.face, 1);
  EXPECT_EQ(engine.log.back().font.height, 16);
  EXPECT_EQ(engine.log.back().colour, 0xFFFFu);

  bar->m_vertical = 1;
  bar->SetPercent(25);
  Frame(400, 400);
  EXPECT_EQ(Px(bar, 5, 14), Stored(142 | 142 << 8 | 142 << 16));
  EXPECT_EQ(Px(bar, 5, 15), fill);  // 5 pixels from the bottom
  EXPECT_EQ(Px(bar, 0, 19), fill);
}

// A 32 x 8 colour chip with its own colour in every pixel.
void WriteChip(ControlsTest& t, const testsupport::TempDir& dir) {
  std::vector<uint32_t> pixels(32 * 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 32; ++x) pixels[y * 32 + x] = 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 16) << 8 | 7;
  const std::vector<uint8_t> bytes = tools::WriteBmp24(32, 8, pixels);
  testsupport::WriteHostFile(
      dir.File("data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4"
               "\xEC\x8A\xA4/colorchip.bmp"),
      std::string(bytes.begin(), bytes.end()));
}
// The chip pixel (x, y) as the controls use it: red | green << 8 | blue << 16.
uint32_t Chip(int x, int y) { return uint32_t(x * 4) | uint32_t(y * 16) << 8 | 7u << 16; }

struct Tips {
  std::vector<std::string> texts;
  std::vector<std::pair<int, int>> points;
};

ModeHost TipHost(Tips& tips) {
  ModeHost host;
  host.showBalloon = [&tips](UITransBalloonText* b, const std::string& text, int x, int y, uint32_t, int) {
    tips.texts.push_back(text);
    tips.points.emplace_back(x, y);
    return b;
  };
  return host;
}

TEST_F(GaugeTest, BarGraph4UsesChipColoursAndSkipsBadValues) {
  WriteChip(*this, dir);
  Tips tips;
  SetModeHost(TipHost(tips));
  int current = 5678, maximum = 10000;
  auto* bar = MakeGauge<UIBarGraph4>(*this, mgr, 52, 6);
  bar->m_keepColour = 0;
  Frame(400, 400);  // null pointers: nothing
  EXPECT_EQ(Px(bar, 0, 0), kColorKey);
  bar->SetValueSource(&current, &maximum);
  bar->Invalidate();
  for (int i = 0; i < 3; ++i) Frame(15, 12);
  EXPECT_EQ(Px(bar, 0, 0), Stored(Chip(26, 2)));
  EXPECT_EQ(FilledRun(bar, 2, Chip(2, 6)), 28);  // 50 x 0.5678
  EXPECT_EQ(Px(bar, 29, 2), Stored(Chip(30, 2)));
  ASSERT_FALSE(tips.texts.empty());
  EXPECT_EQ(tips.texts.back(), "56.7 %");
  EXPECT_EQ(tips.points.back(), std::make_pair(10, -6));

  current = 1000;  // 10 percent: pure red unless the colour is kept
  bar->Invalidate();
  Frame(400, 400);
  EXPECT_EQ(FilledRun(bar, 2, 0x0000FF), 5);
  bar->m_keepColour = 1;
  bar->Invalidate();
  Frame(400, 400);
  EXPECT_EQ(FilledRun(bar, 2, Chip(2, 6)), 5);

  current = 10001;  // above the maximum: the old picture stays, no tooltip
  bar->m_keepColour = 0;
  bar->Invalidate();
  tips.texts.clear();
  for (int i = 0; i < 3; ++i) Frame(16, 12);
  EXPECT_EQ(FilledRun(bar, 2, Chip(2, 6)), 5);
  EXPECT_TRUE(tips.texts.empty());
  SetModeHost(ModeHost{});
}

TEST_F(GaugeTest, Int64BarGraphDividesInSixtyFourBits) {
  WriteChip(*this, dir);
  Tips tips;
  SetModeHost(TipHost(tips));
  auto* bar = MakeGauge<UIINT64BarGraph>(*this, mgr, 102, 6);
  // current 3 x 2^32, maximum 4 x 2^32: 75 percent; the low halves alone would say 0 / 0.
  bar->SetValue(0, 3, 0, 4);
  EXPECT_EQ(bar->m_current, int64_t{3} << 32);
  bar->Invalidate();
  for (int i = 0; i < 3; ++i) Frame(15, 12);
  EXPECT_EQ(FilledRun(bar, 2, Chip(2, 6)), 75);
  ASSERT_FALSE(tips.texts.empty());
  EXPECT_EQ(tips.texts.back(), "75.0 %");
  bar->SetValue(1, 4, 0, 4);  // above: skipped
  bar->m_keepColour = 1;
  bar->Invalidate();
  Frame(400, 400);
  EXPECT_EQ(FilledRun(bar, 2, Chip(2, 6)), 75);
  SetModeHost(ModeHost{});
}

TEST_F(GaugeTest, PlayerHpBarWritesCurrentOverMaximum) {
  WriteUiBitmap("basic_interface/gze_bg1.bmp", 90, 8, 0xFF101010);
  WriteUiBitmap("basic_interface/gzeblue_left.bmp", 4, 8, 0xFF000040);
  int current = 0, maximum = 350;
  auto* bar = MakeGauge<UIBarGraphPlayerSp>(*this, mgr, 90, 8);
  bar->SetValueSource(&current, &maximum);
  bar->Invalidate();
  Frame(400, 400);
  EXPECT_EQ(Px(bar, 0, 0), 0xFF101010u);  // current 0: background only
  EXPECT_TRUE(engine.log.empty());
  current = 200;
  bar->Invalidate();
  Frame(400, 400);
  EXPECT_EQ(Px(bar, 0, 0), 0xFF000040u);
  ASSERT_FALSE(engine.log.empty());
  EXPECT_EQ(engine.log.back().text, "200  /  350");
  EXPECT_EQ(engine.log.back().x, (90 - 66) / 2);
  EXPECT_EQ(engine.log.back().y, -2);
  EXPECT_EQ(engine.log.back().font.height, 13);
}

}  // namespace
}  // namespace ctest
