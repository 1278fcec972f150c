// The game mode's screen overlays on the test map (a 640 x 480 screen): the
// time glyphs, the aimed skill's level at the cursor, the rank numbers, the
// time attack, the dragged icon and the illustration window's places. The
// sprite draws are noted through the mode's drawing host.
#include "mode/screen_overlays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_draw_host.h"
#include "game_mode_fixture.h"
#include "resource/file_mgr.h"
#include "session/character_numbers.h"
#include "session/session_status.h"
#include "tools/picture_writer.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/social/illust_wnd.h"
#include "windows/social/picture_window_ids.h"
#include "windows/windows_install.h"
#include "world/game_actor.h"
#include "world/mode_balloons.h"
#include "world/mode_drag.h"
#include "world/mode_picking.h"

namespace {

constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kMouseX = 100, kMouseY = 50;

struct Draw {
  int x, y, action, motion;
  float scale;
  uint32_t argb;
  bool operator==(const Draw&) const = default;
};

class ScreenOverlays : public GameModeFixture {
 protected:
  void SetUp() override {
    GameModeFixture::SetUp();
    // The glyph sprites under their game names ("이팩트\...").
    for (const char* name : {"숫자", "RankFont", "TimeFont", "TimeAttack"})
      WriteOneFrameSprite(std::string("이팩트/") + name, 12, 4.0f);
    WriteOneFrameSprite("dragged", 1, 4.0f);
    WriteMap();
    Enter();
    m_saved = GetModeDrawHost();
    GetModeDrawHost().drawActSprite = [this](int x, int y, const CActRes*, const CSprRes*, int action, int motion,
                                             float scale, int, uint32_t argb) {
      m_draws.push_back({x, y, action, motion, scale, argb});
    };
    GetModeDrawHost().getMouse = [](int* x, int* y, int* button) { *x = kMouseX, *y = kMouseY, *button = 0; };
  }
  void TearDown() override {
    GetModeDrawHost() = m_saved;
    GameModeFixture::TearDown();
  }
  CGameActor& Player() { return *m_mode->m_world->GetPlayer<CGameActor>(); }

  ModeDrawHost m_saved;
  std::vector<Draw> m_draws;
};

TEST(TimeGlyphs, TwoDigitsAUnitFromTheFirstNonZeroOne) {
  const struct {
    int64_t seconds;
    std::vector<int> glyphs;
  } kCases[] = {
      {0, {0, 0}},
      {-5, {0, 0}},  // a time in the past reads 0
      {59, {5, 9}},
      {61, {0, 1, 10, 0, 1}},
      {3600, {0, 1, 10, 0, 0, 10, 0, 0}},
      {90061, {0, 1, 10, 0, 1, 10, 0, 1, 10, 0, 1}},
      {123 * 86400, {1, 2, 3, 10, 0, 0, 10, 0, 0, 10, 0, 0}},
  };
  for (const auto& c : kCases) EXPECT_EQ(CScreenOverlays::TimeGlyphs(c.seconds), c.glyphs) << c.seconds;
}

TEST_F(ScreenOverlays, TheAimedLevelStandsRightOfTheCursorHeldTo9999) {
  m_mode->Picking().m_targetMode = 1;
  m_mode->Picking().m_targetLevel = 123;
  m_mode->ScreenOverlays().DrawTargetLevel();
  const int x0 = kMouseX + 24 + 32;
  EXPECT_EQ(m_draws, (std::vector<Draw>{{x0, kMouseY, 0, 3, 2.0f, 0xFAFFFFFFu},
                                        {x0 - 16, kMouseY, 0, 2, 2.0f, 0xFAFFFFFFu},
                                        {x0 - 32, kMouseY, 0, 1, 2.0f, 0xFAFFFFFFu}}));
  m_draws.clear();
  m_mode->Picking().m_targetLevel = 123456;  // split again: the level changed
  m_mode->ScreenOverlays().DrawTargetLevel();
  ASSERT_EQ(m_draws.size(), 4u);
  for (const Draw& d : m_draws) EXPECT_EQ(d.motion, 9);
  m_draws.clear();
  m_mode->Picking().m_targetMode = 0;
  m_mode->ScreenOverlays().DrawTargetLevel();
  EXPECT_TRUE(m_draws.empty());
}

TEST_F(ScreenOverlays, RankNumbersAndTheTimeAttack) {
  Player().m_rankValue = 250;
  Player().m_rank = 3;
  m_mode->ScreenOverlays().DrawRankNumbers();
  const int x0 = kScreenW - 80 + 25 * 3;
  EXPECT_EQ(m_draws, (std::vector<Draw>{{x0, kScreenH - 30, 0, 0, 1.0f, 0xFAFFFFFFu},
                                        {x0 - 25, kScreenH - 30, 5, 0, 1.0f, 0xFAFFFFFFu},
                                        {x0 - 50, kScreenH - 30, 2, 0, 1.0f, 0xFAFFFFFFu},
                                        {kScreenW - 80, kScreenH - 40, 10, 0, 1.0f, 0xFAFFFFFFu},
                                        {kScreenW - 105, kScreenH - 50, 3, 0, 1.0f, 0xFAFFFFFFu}}));
  m_draws.clear();
  m_mode->ScreenOverlays().DrawTimeAttack();  // rank 3: no time attack
  EXPECT_TRUE(m_draws.empty());

  // Rank 1 for 61 seconds: "01:01" centred at y 40, 40 pixels a glyph.
  Player().m_rank = 1;
  SessionStatus().Numbers().rankOneTime = m_clock->TickMs() - 61000;
  m_mode->ScreenOverlays().DrawTimeAttack();
  ASSERT_EQ(m_draws.size(), 5u);
  const int first = kScreenW / 2 - 100 + 20;
  for (size_t i = 0; i < m_draws.size(); ++i) {
    EXPECT_EQ(m_draws[i].x, first + 40 * static_cast<int>(i));
    EXPECT_EQ(m_draws[i].y, 40);
  }
  EXPECT_EQ(m_draws[2].motion, 10);
  // Within its first three seconds the animation plays at y 120 too.
  m_draws.clear();
  SessionStatus().Numbers().rankOneTime = m_clock->TickMs();
  m_mode->ScreenOverlays().DrawTimeAttack();
  ASSERT_EQ(m_draws.size(), 3u);
  EXPECT_EQ(m_draws.back(), (Draw{kScreenW / 2, 120, 0, 0, 1.0f, 0xFAFFFFFFu}));
}

TEST_F(ScreenOverlays, AKindThreeCountdownCountsDownThirtyFramesASecondToZero) {
  int64_t frames = 90 * 30 + 29;
  m_mode->ScreenOverlays().AdvanceCountdown(&frames);  // starts the count
  m_clock->Advance(1000);
  m_mode->ScreenOverlays().AdvanceCountdown(&frames);
  EXPECT_EQ(frames, 89 * 30 + 29);
  m_mode->ScreenOverlays().DrawTimeDigits(frames, 3);
  ASSERT_EQ(m_draws.size(), 5u);  // "01:29"
  EXPECT_EQ(m_draws[3].motion, 2);
  EXPECT_EQ(m_draws[4].motion, 9);
  m_clock->Advance(200000);
  m_mode->ScreenOverlays().AdvanceCountdown(&frames);
  EXPECT_EQ(frames, 0);
}

TEST_F(ScreenOverlays, TheDraggedIconFollowsTheMouseAndADragWithoutPictureEnds) {
  m_mode->Drag().m_drag.sourceKind = 1;
  m_mode->Drag().m_drag.spriteName = "dragged";
  m_mode->ScreenOverlays().DrawDragIcon();
  EXPECT_EQ(m_draws, (std::vector<Draw>{{kMouseX, kMouseY, 0, 0, 1.0f, 0xFAFFFFFFu}}));
  m_draws.clear();
  m_mode->Drag().m_drag.sourceKind = 29;  // carried without an icon
  m_mode->ScreenOverlays().DrawDragIcon();
  EXPECT_TRUE(m_draws.empty());
  m_mode->Drag().m_drag.sourceKind = 1;
  m_mode->Drag().m_drag.spriteName.clear();
  m_mode->ScreenOverlays().DrawDragIcon();
  EXPECT_TRUE(m_draws.empty());
  EXPECT_EQ(m_mode->Drag().m_drag.sourceKind, 0);
}

TEST_F(ScreenOverlays, TheIllustrationStandsAtItsPlaceAndIsMovedOnlyWhenItChanges) {
  UIWindowMgr& mgr = WindowMgr();
  RegisterGameWindows(mgr);
  m_mode->Balloons().m_cutinName = "npc.bmp";
  const struct {
    int pos;
    bool bottom;
    int centreX;
  } kCases[] = {{0, true, 200}, {1, true, kScreenW / 2}, {2, true, kScreenW - 200}, {5, false, 160}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pos);
    m_mode->Balloons().m_cutinPos = c.pos;
    m_mode->ScreenOverlays().UpdateIllustration();
    UIWindow* window = mgr.GetWindow(kWndIllust);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_x + window->m_w / 2, c.centreX);
    EXPECT_EQ(window->m_y, c.bottom ? kScreenH - window->m_h : 0);
  }
  // Neither the place nor the picture changed: the window is left alone.
  UIWindow* window = mgr.GetWindow(kWndIllust);
  window->Move(1, 1);
  m_mode->ScreenOverlays().UpdateIllustration();
  EXPECT_EQ(window->m_x, 1);
  m_mode->Balloons().m_cutinName = "other.bmp";
  m_mode->ScreenOverlays().UpdateIllustration();
  EXPECT_EQ(window->m_x + window->m_w / 2, 160);
  // Position -1 closes it.
  m_mode->Balloons().m_cutinPos = -1;
  m_mode->ScreenOverlays().UpdateIllustration();
  mgr.OnProcess({});
  EXPECT_EQ(mgr.GetWindow(kWndIllust), nullptr);
}

TEST_F(ScreenOverlays, TheIllustrationKindGivesItsChromeAndAnUnknownKindNoPicture) {
  UIWindowMgr& mgr = WindowMgr();
  RegisterGameWindows(mgr);
  const std::vector<uint8_t> bmp = tools::WriteBmp24(60, 80, std::vector<uint32_t>(60 * 80, 0xFF102030));
  testsupport::WriteHostFile(
      m_dir.File("data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/"
                 "Illust/npc.bmp"),
      std::string(bmp.begin(), bmp.end()));
  CFileMgr::NoteFilesChanged();
  m_mode->Balloons().m_cutinName = "npc.bmp";
  const struct {
    int pos, titleBar, closable;
    bool picture;
  } kCases[] = {{5, 0, 0, false}, {1, 0, 0, true}, {3, 1, 1, true}, {4, 0, 1, true}, {0, 0, 0, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pos);
    m_mode->Balloons().m_cutinPos = c.pos;
    m_mode->ScreenOverlays().UpdateIllustration();
    auto* window = dynamic_cast<UIIllustWnd*>(mgr.GetWindow(kWndIllust));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_titleBar, c.titleBar);
    EXPECT_EQ(window->m_closable, c.closable);
    EXPECT_EQ(!window->m_picturePath.empty(), c.picture);
  }
}

}  // namespace
