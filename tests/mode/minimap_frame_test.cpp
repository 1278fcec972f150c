// The minimap overlay of a frame on the test map (40 x 40 cells, the whole
// map shown): the map picture, member marks at their cells, the server's red
// dots for 120 draws, blinking marks that go after their life, quest marks
// with edge arrows, and marks on cells outside the map left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "game_mode_fixture.h"
#include "mode/map_screen_values.h"
#include "mode/minimap_overlay.h"
#include "resource/gat_res.h"
#include "session/session_records.h"
#include "session/town_info_mgr.h"
#include "ui/controls/bitmap_button.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "ui/window_mgr_state.h"
#include "windows/status/minimap_zoom_wnd.h"
#include "windows/windows_install.h"
#include "world/mode_marks.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr float kLeft = kScreenWidth - 144.0f;

class MinimapFrame : public GameModeFixture {
 protected:
  void SetUp() override {
    GameModeFixture::SetUp();
    WriteMap();
    Enter();
    ASSERT_NE(m_mode->m_world->m_attr, nullptr);
    ASSERT_EQ(m_mode->m_world->m_attr->m_width, 40);
    ASSERT_EQ(m_mode->m_world->m_attr->m_height, 40);
  }
  std::vector<OverlayQuad> Build(uint32_t now = 0) {
    std::vector<OverlayQuad> quads;
    BuildMinimapOverlay(*m_mode, kScreenWidth, now ? now : m_clock->TickMs(), quads);
    return quads;
  }
  void TearDown() override {
    GetMinimapZoomState() = MinimapZoomState{};
    WindowMgrState().Reset();
    CTownInfoMgr::DestroyInstance();
    GameModeFixture::TearDown();
  }
  // The shapes centred on the screen point of a cell (3.2 pixels a cell).
  static int CountAt(const std::vector<OverlayQuad>& quads, int cellX, int cellY) {
    return static_cast<int>(FindAt(quads, cellX, cellY).size());
  }
  static std::vector<OverlayQuad> FindAt(const std::vector<OverlayQuad>& quads, int cellX, int cellY) {
    const float x = kLeft + cellX * 3.2f, y = 16 + 128 - cellY * 3.2f;
    std::vector<OverlayQuad> found;
    std::copy_if(quads.begin(), quads.end(), std::back_inserter(found), [&](const OverlayQuad& q) {
      return std::abs((q.left + q.right) / 2 - x) < 0.01f && std::abs((q.top + q.bottom) / 2 - y) < 0.01f;
    });
    return found;
  }
  static bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  }
};

TEST_F(MinimapFrame, MapPictureAndMemberMarksAtTheirCells) {
  m_mode->Marks().m_minimapMarksA[7] = {10, 10, 0xFF00FF00u};
  m_mode->Marks().m_minimapMarksB[8] = {30, 5, 0xFF0000FFu};
  m_mode->Marks().m_minimapMarksB[7] = {1, 1, 0xFF0000FFu};   // also a party member: drawn once, as such
  m_mode->Marks().m_minimapMarksA[9] = {-1, 5, 0xFF00FF00u};  // outside the map
  m_mode->Marks().m_minimapMarksA[10] = {45, 5, 0xFF00FF00u};
  m_mode->Marks().m_minimapMarksB[12] = {20, 30, 0xFF0000FFu};  // past the party's last id
  const std::vector<OverlayQuad> quads = Build();
  ASSERT_FALSE(quads.empty());
  EXPECT_STREQ(quads[0].texture, m_mode->m_minimapName);
  EXPECT_FLOAT_EQ(quads[0].left, kLeft);
  EXPECT_FLOAT_EQ(quads[0].right, kLeft + 128);
  EXPECT_FLOAT_EQ(quads[0].u1 - quads[0].u0, 1.0f);  // zoom 1: the whole map
  EXPECT_EQ(CountAt(quads, 10, 10), 2);              // a square and its rim
  EXPECT_EQ(CountAt(quads, 30, 5), 2);               // a triangle and its rim
  EXPECT_EQ(CountAt(quads, 1, 1), 0);
  EXPECT_EQ(CountAt(quads, 20, 30), 2);
  const auto outside = std::count_if(
      quads.begin(), quads.end(), [](const OverlayQuad& q) { return q.right > kLeft + 128 + 4 || q.left < kLeft - 4; });
  EXPECT_EQ(outside, 0);
}

TEST_F(MinimapFrame, TheEnlargedMinimapsZoomNarrowsThePictureAroundThePlayer) {
  struct Case {
    float zoom, span;
  };
  // Held to 1..4; not a number shows the whole map.
  const Case cases[] = {{2.0f, 0.5f}, {4.0f, 0.25f}, {9.0f, 0.25f}, {0.5f, 1.0f}, {std::nanf(""), 1.0f}};
  for (const Case& c : cases) {
    WindowMgrState().SetMinimapZoom(c.zoom);
    const std::vector<OverlayQuad> quads = Build();
    ASSERT_FALSE(quads.empty());
    EXPECT_FLOAT_EQ(quads[0].u1 - quads[0].u0, c.span) << c.zoom;
    EXPECT_FLOAT_EQ(quads[0].v1 - quads[0].v0, c.span) << c.zoom;
  }
  WindowMgrState().Reset();
}

TEST_F(MinimapFrame, RedDotsLastTheirDrawsAndBlinkMarksTheirLife) {
  g_mapScreenValues.minimapDots[5] = {120, 25, 8};
  for (int draw = 1; draw <= 120; ++draw) {
    const std::vector<OverlayQuad> quads = Build();
    ASSERT_EQ(CountAt(quads, 25, 8), 2) << draw;
  }
  EXPECT_TRUE(g_mapScreenValues.minimapDots.empty());
  EXPECT_EQ(CountAt(Build(), 25, 8), 0);

  const uint32_t start = m_clock->TickMs();
  m_mode->Marks().m_blinkMarks[1] = {12, 12, 0, 0xFFFF0000u, start};
  m_mode->Marks().m_blinkMarks[2] = {14, 14, 1, 0xFFFF0000u, start};  // permanent
  EXPECT_EQ(CountAt(Build(start + 200), 12, 12), 2);                  // the cross's two bars
  EXPECT_EQ(CountAt(Build(start + 700), 12, 12), 0);                  // the dark half of the second
  EXPECT_EQ(CountAt(Build(start + 14200), 12, 12), 2);
  Build(start + 15001);
  EXPECT_EQ(m_mode->Marks().m_blinkMarks.count(1), 0u);
  EXPECT_EQ(CountAt(Build(start + 20200), 14, 14), 2);
}

TEST_F(MinimapFrame, ClampedMarksShowTheEdgeArrow) {
  const MinimapView zoomed = GetMinimapView(20, 20, 40, 40, 4.0f);
  const struct {
    int x, y, kind;
    const char* iconEnd;
  } kCases[] = {
      {0, 20, 0, "quest_arrow1.bmp"},  {0, 39, 0, "quest_arrow1.bmp"},  // the top-left corner: the horizontal edge wins
      {39, 20, 0, "quest_arrow2.bmp"}, {20, 39, 0, "quest_arrow3.bmp"},
      {20, 0, 0, "quest_arrow4.bmp"},  {0, 20, 5, "boss.bmp"},  // the boss icon keeps its own picture
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.iconEnd);
    std::vector<OverlayQuad> quads;
    DrawMinimapMark(MinimapMarkArgs{zoomed, c.x, c.y, 4, "boss.bmp", c.kind, 0xFFFFFFFFu, true, 0}, 40, 40,
                    kScreenWidth, quads);
    ASSERT_EQ(quads.size(), 1u);
    const std::string icon = quads[0].texture;
    ASSERT_GE(icon.size(), std::string(c.iconEnd).size());
    EXPECT_EQ(icon.substr(icon.size() - std::string(c.iconEnd).size()), c.iconEnd);
  }
}

TEST_F(MinimapFrame, TheBossTheStoreSearchAndTheZoomOfTheOptions) {
  m_mode->Marks().m_bBossMark = 1;
  m_mode->Marks().m_bossCellX = 30, m_mode->Marks().m_bossCellY = 30;
  SessionRecords().StoreSearchSelection()[0] = 10;
  SessionRecords().StoreSearchSelection()[1] = 20;
  std::vector<OverlayQuad> quads = Build();
  std::vector<OverlayQuad> boss = FindAt(quads, 30, 30);
  ASSERT_EQ(boss.size(), 1u);
  EXPECT_TRUE(EndsWith(boss[0].texture, "bossmonster.bmp"));
  EXPECT_FLOAT_EQ(boss[0].right - boss[0].left, 12.0f);
  std::vector<OverlayQuad> search = FindAt(quads, 10, 20);
  ASSERT_EQ(search.size(), 1u);
  EXPECT_TRUE(EndsWith(search[0].texture, "search_store.bmp"));

  // No store search chosen; zoomed twice: half the map around the player.
  SessionRecords().StoreSearchSelection().fill(-1);
  m_mode->Marks().m_bBossMark = 0;
  WindowMgrState().SetMinimapZoom(2.0f);
  quads = Build();
  EXPECT_FLOAT_EQ(quads[0].u1 - quads[0].u0, 0.5f);
  EXPECT_FLOAT_EQ(quads[0].v1 - quads[0].v0, 0.5f);
  for (const OverlayQuad& q : quads) {
    EXPECT_FALSE(EndsWith(q.texture, "bossmonster.bmp"));
    EXPECT_FALSE(EndsWith(q.texture, "search_store.bmp"));
  }
}

TEST_F(MinimapFrame, TownMarksMoveTheEnlargedMinimapsButtonsUpToTheFirstEndType) {
  ASSERT_TRUE(CTownInfoMgr::CreateInstance());
  CTownInfoMgr& towns = *CTownInfoMgr::GetInstance();
  towns.AddTownInfo("testmap", "Tool shop", 10, 10, 1);
  towns.AddTownInfo("testmap", "Inn", 20, 30, 2);
  towns.AddTownInfo("testmap", "Warp", 5, 5, 8);  // ends the marks
  towns.AddTownInfo("testmap", "Guide", 30, 5, 3);
  RegisterGameWindows(WindowMgr());
  auto* zoom = dynamic_cast<UIMinimapZoomWnd*>(MakeWnd(kWndMinimapZoom));
  ASSERT_NE(zoom, nullptr);
  ASSERT_EQ(zoom->m_markers.size(), 4u);
  const std::vector<OverlayQuad> quads = Build();
  EXPECT_EQ(CountAt(quads, 10, 10), 0);  // the window's button stands there instead
  const auto placed = [&](int index, int cellX, int cellY) {
    const UIWindow* button = zoom->m_markers.at(index);
    const float x = kLeft + cellX * 3.2f, y = 16 + 128 - cellY * 3.2f;
    return zoom->m_x + button->m_x == static_cast<int>(x - 6) && zoom->m_y + button->m_y == static_cast<int>(y - 6);
  };
  EXPECT_TRUE(placed(0, 10, 10));
  EXPECT_TRUE(placed(1, 20, 30));
  EXPECT_FALSE(placed(2, 5, 5));
  EXPECT_FALSE(placed(3, 30, 5));
}

}  // namespace
