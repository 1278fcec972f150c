// The roulette board: the manager's spin (pass lengths, slowing down, the
// final pass onto the landed cell), its prize lookups, and the window's
// buttons and requests.
#include <gtest/gtest.h>

#include <vector>

#include "3dlib/render_fixture.h"
#include "app/chat_colour.h"
#include "app/mode.h"
#include "session/item_table.h"
#include "session/session_option_switches.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/sprite_button.h"
#include "ui/msg_str.h"
#include "ui/render_adapters.h"
#include "ui/text_engine.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "windows/roulette/roullette_wnd.h"
#include "windows/roullette_mgr.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

class RoulletteTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    WithoutChatWindow();
    ASSERT_TRUE(CRoulletteMgr::CreateInstance());
  }
  void TearDown() override {
    mgr->DeleteAllWindows();
    CRoulletteMgr::DestroyInstance();
    WindowsTest::TearDown();
  }
  static CRoulletteMgr& R() { return *CRoulletteMgr::GetInstance(); }
  // The board column the square's centre stands in.
  static int Column() {
    int ox = 0, oy = 0;
    CRoulletteMgr::WindowOrigin(&ox, &oy);
    const float centre = (R().GetHighlight()[0].sx + R().GetHighlight()[1].sx) / 2;
    return (static_cast<int>(centre) - ox - 173) / 36;
  }
  // A spin on the stage landing on the cell, as the spin result starts it.
  static void Spin(int stage, int cell) {
    int ox = 0, oy = 0;
    CRoulletteMgr::WindowOrigin(&ox, &oy);
    R().SetCurrentStage(stage);
    R().SetStage(static_cast<uint16_t>(cell), false, false);
    R().StartSpin(461, CRoulletteMgr::StageCentreY(stage), ox, oy);
  }
  // One frame after the step interval: at most one step.
  void Tick() {
    clock->Advance(R().GetStepInterval());
    R().RenderSpin();
  }
};

TEST_F(RoulletteTest, APassRunsFromColumnEightToTheStagesFirstCell) {
  for (const int stage : {6, 3, 0}) {
    Spin(stage, 0);
    EXPECT_EQ(Column(), 8) << stage;
    std::vector<int> columns;
    while (R().GetPassCount() == 0) {
      Tick();
      columns.push_back(Column());
    }
    // 8 - stage steps, then the pass ends back on column 8.
    ASSERT_EQ(columns.size(), static_cast<size_t>(8 - stage + 1)) << stage;
    EXPECT_EQ(columns[columns.size() - 2], stage);
    EXPECT_EQ(columns.back(), 8);
    EXPECT_EQ(R().GetStepInterval(), 46u);
  }
}

TEST_F(RoulletteTest, PassesSlowDownAndTheFinalPassStopsOnTheLandedCell) {
  struct Case {
    int stage, cell;
  };
  for (const Case c : {Case{0, 0}, Case{4, 0}, Case{6, 0}, Case{2, 6}, Case{3, 2}}) {
    Spin(c.stage, c.cell);
    std::vector<uint32_t> intervals{R().GetStepInterval()};
    while (R().GetPassCount() < CRoulletteMgr::kPasses) {
      Tick();
      if (intervals.back() != R().GetStepInterval()) intervals.push_back(R().GetStepInterval());
    }
    EXPECT_EQ(intervals, (std::vector<uint32_t>{35, 46, 61, 81, 108, 144, 192, 257}));
    int finalSteps = 0;
    while (R().IsSpinning()) {
      const int before = R().GetStepCount();
      Tick();
      finalSteps += R().GetStepCount() - before;
      ASSERT_LT(finalSteps, 20);
    }
    EXPECT_EQ(finalSteps, 8 - c.stage - c.cell) << c.stage << "," << c.cell;
    EXPECT_TRUE(R().IsLanded());
    EXPECT_EQ(Column(), c.stage + c.cell);
  }
}

TEST_F(RoulletteTest, StepsFollowTheClockNotTheFrames) {
  Spin(0, 0);
  clock->Advance(34);
  R().RenderSpin();
  R().RenderSpin();
  EXPECT_EQ(R().GetStepCount(), 0);
  clock->Advance(200);  // a long frame still makes one step
  R().RenderSpin();
  EXPECT_EQ(R().GetStepCount(), 1);
}

TEST_F(RoulletteTest, PrizeLookupsKeepOldValuesOnAMiss) {
  R().AddPrize({1, 2, 501, 3});
  R().AddPrize({1, 2, 502, 4});
  R().AddPrize({0, 5, 503, 1});
  EXPECT_EQ(R().GetPrizes().begin()->first.stage, 0);  // stage, then cell
  R().SetResultItem(502);
  EXPECT_EQ(R().GetResultItem().GetIdNumber(), 502);
  EXPECT_EQ(R().GetResultItem().m_count, 4);
  EXPECT_EQ(R().GetResultItem().m_identified, 1);
  R().SetResultItem(999);  // not on the board
  EXPECT_EQ(R().GetResultItem().GetIdNumber(), 502);
  EXPECT_EQ(R().GetResultId(), 999);
  R().SetResultItem(0xFFFF);
  EXPECT_EQ(R().GetResultItem().GetIdNumber(), 0);
  EXPECT_EQ(R().GetResultId(), 999);

  R().SetCurrentStage(1);
  R().SetStage(2, true, false);
  EXPECT_EQ(R().GetStagePrize().GetIdNumber(), 502);  // the last of the place
  R().SetStage(7, true, false);
  EXPECT_EQ(R().GetStagePrize().GetIdNumber(), 502);
  R().SetCurrentStage(-3);
  EXPECT_EQ(R().GetStage(), 0);
}

TEST_F(RoulletteTest, TheSquareSitsLowerOnlyAtEightHundredBySixHundredAndClearZeroesIt) {
  const auto bottomAt = [this](int w, int h) {
    mgr->SetScreenSize(w, h);
    R().SetHighlight(200, 100, 0, 0);
    return R().GetHighlight()[0].sy;
  };
  const float small = bottomAt(800, 601);
  EXPECT_EQ(small, 100 + 17 + 18);
  EXPECT_EQ(bottomAt(800, 600), small + 6);
  EXPECT_EQ(bottomAt(1024, 768), small);
  EXPECT_EQ(R().GetHighlight()[0].color, 0x44FFFFFFu);
  R().Clear();
  for (const D3DTLVERTEX& v : R().GetHighlight()) {
    EXPECT_EQ(v.sx, 0.0f);
    EXPECT_EQ(v.color, 0u);
  }
}

// The highlight square lies on the board: on the recording device it is
// drawn right after the roulette window and under a window opened over the
// board, here a prize's item information opened by a right click.
TEST_F(RoulletteTest, TheSquareLiesOnTheBoardUnderTheWindowsAboveIt) {
  RecordingRenderer renderer(800, 600);
  UIRenderAdapters adapters;
  adapters.Install(mgr);
  SetUITextEngine(&engine);
  R().AddPrize({0, 0, 501, 3});
  auto* wnd = Make<UIRoulletteWnd>(kWndRoulette);
  ASSERT_NE(wnd, nullptr);
  Spin(0, 0);
  int x = 180, y = 350;  // the prize of stage 0, cell 0
  wnd->LocalToScreen(&x, &y);
  Frame(x, y);
  Frame(x, y, false, false, true);
  UIWindow* info = mgr->GetWindow(kWndItemInfo);
  ASSERT_NE(info, nullptr);
  Frame(0, 0);
  FlushRecordedDraws(renderer.m_renderer, renderer.m_device);  // the frames so far

  mgr->Render();
  const std::vector<RecordedDraw> draws = FlushRecordedDraws(renderer.m_renderer, renderer.m_device);
  const auto firstAt = [&](const UIWindow* window) {
    for (size_t i = 0; i < draws.size(); ++i)
      if (!draws[i].vertices.empty() && draws[i].vertices[0].sx == static_cast<float>(window->m_x) &&
          draws[i].vertices[0].sy == static_cast<float>(window->m_y))
        return static_cast<int>(i);
    return -1;
  };
  int square = -1;
  for (size_t i = 0; i < draws.size(); ++i)
    if (draws[i].vertices.size() == 6 && draws[i].vertices[0].color == 0x44FFFFFFu) square = static_cast<int>(i);
  const int board = firstAt(wnd), above = firstAt(info);
  ASSERT_GE(board, 0);
  ASSERT_GE(above, 0);
  ASSERT_GE(square, 0);
  EXPECT_LT(board, square);
  EXPECT_LT(square, above);
}

TEST_F(RoulletteTest, StartAndTakeButtonsFollowTheBalancesTheStageAndTheLanding) {
  auto* wnd = Make<UIRoulletteWnd>(kWndRoulette);
  ASSERT_NE(wnd, nullptr);
  const auto shown = [wnd](UIWindow* button) { return button->m_x == (button == wnd->m_startButton ? 339 : 203); };
  struct Case {
    int stage;
    int32_t b1, b2, b3;
    bool landed;
    bool start, take;
  };
  const Case cases[] = {
      {0, 9, 9, 0, false, false, false},     // every balance under its threshold
      {0, -5, -5, -1, false, false, false},  // negative balances count as nothing
      {0, 10, 0, 0, false, true, false},    {0, 0, 10, 0, false, true, false},
      {0, 0, 0, 1, false, true, false},     {6, 99, 99, 9, false, false, false},  // never on the top stage
      {6, 0, 0, 0, true, false, true},      {2, 0, 0, 0, true, true, true},
  };
  for (const Case& c : cases) {
    wnd->m_startButton->Move(-100, -100);
    R().SetBalances(c.b1, c.b2, c.b3);
    R().SetCurrentStage(c.stage);
    R().SetStage(0, c.landed, false);
    wnd->PlaceButtons();
    EXPECT_EQ(shown(wnd->m_startButton), c.start) << c.stage << " " << c.b1 << " " << c.landed;
    EXPECT_EQ(shown(wnd->m_takePrizeButton), c.take) << c.stage << " " << c.landed;
  }
}

TEST_F(RoulletteTest, RequestsAndClosing) {
  auto* wnd = Make<UIRoulletteWnd>(kWndRoulette);
  wnd->SendMsg(nullptr, kMsgButtonClick, UIRoulletteWnd::kTakePrizeButtonId);  // nothing landed
  wnd->SendMsg(nullptr, kMsgButtonClick, UIRoulletteWnd::kStartButtonId);
  wnd->SendMsg(nullptr, kMsgButtonClick, UIRoulletteWnd::kStartButtonId);  // not allowed again yet
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (std::vector<uint8_t>{0x1F, 0x0A}));
  // The spin starts (the start stays barred), lands, and lets the take-prize button send.
  Spin(3, 1);
  EXPECT_FALSE(wnd->m_startAllowed);
  wnd->SendMsg(nullptr, kMsgButtonClick, kCloseButtonId);  // refused while it spins
  EXPECT_TRUE(IsOpen(kWndRoulette));
  EXPECT_EQ(mgr->GetPendingChatLines().back().text, GetMsgStr(2640));
  EXPECT_EQ(mgr->GetPendingChatLines().back().colour, kChatCoral);
  while (R().IsSpinning()) {
    clock->Advance(R().GetStepInterval());
    wnd->PostRender();
  }
  EXPECT_TRUE(wnd->m_startAllowed);
  wnd->SendMsg(nullptr, kMsgButtonClick, UIRoulletteWnd::kTakePrizeButtonId);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[1], (std::vector<uint8_t>{0x21, 0x0A, 0x00}));
  // Closing tells the server and zeroes the square.
  wnd->SendMsg(nullptr, kMsgButtonClick, kCloseButtonId);
  EXPECT_FALSE(IsOpen(kWndRoulette));
  ASSERT_EQ(packets.size(), 3u);
  EXPECT_EQ(packets[2], (std::vector<uint8_t>{0x1D, 0x0A}));
  EXPECT_EQ(R().GetHighlight()[0].sx, 0.0f);
}

TEST_F(RoulletteTest, BoardHitTestTakesTheBandEdgesAndEmptyCellsGiveNothing) {
  auto* wnd = Make<UIRoulletteWnd>(kWndRoulette);
  R().AddPrize({2, 1, 501, 3});
  struct Case {
    int x, y;
    int stage, cell, itemId;
  };
  const Case cases[] = {
      {185 + 36 * 3, 344 - 80, 2, 1, 501},       // the band's top edge
      {185 + 36 * 3 - 27, 370 - 80, 2, 1, 501},  // bottom and left edges
      {185 + 36 * 2, 344 - 80, 2, 0, 0},         // a cell without a prize
      {185 + 36 * 3, 371 - 80, -1, -1, 0},       // between the bands
      {185 + 36 * 9, 344, -1, -1, 0},            // right of the last cell
  };
  for (const Case& c : cases) {
    const CItemData item = wnd->BoardHitTest(c.x, c.y);
    EXPECT_EQ(wnd->m_hoverStage, c.stage) << c.x << "," << c.y;
    EXPECT_EQ(wnd->m_hoverCell, c.cell) << c.x << "," << c.y;
    EXPECT_EQ(item.GetIdNumber(), c.itemId) << c.x << "," << c.y;
  }
  // A right click on an empty cell opens nothing.
  wnd->OnRBtnDown(185 + 36 * 2, 344 - 80);
  EXPECT_FALSE(IsOpen(kWndItemInfo));
}

TEST_F(RoulletteTest, PrizesOffTheRunningStageAreGreyAndTheStagesOwnInColour) {
  SessionOptions().Display().spriteMode = 0;
  GetOrAddItemTableEntry(601).m_identifiedResName = "red_prize";
  WriteUiBitmap("item\\red_prize.bmp", 24, 24, 0xFFFF0000);
  R().AddPrize({0, 0, 601, 1});
  R().AddPrize({2, 0, 601, 1});
  auto* wnd = Make<UIRoulletteWnd>(kWndRoulette);
  ASSERT_NE(wnd, nullptr);
  Spin(0, 4);
  wnd->Invalidate();
  Frame(1000, 700);
  ASSERT_NE(wnd->m_surface, nullptr);
  const auto pixel = [wnd](int stage) {
    return wnd->m_surface->GetPixel(stage * 36 + 159 + 3, 344 - stage * 40 + 3) & 0xFFFFFF;
  };
  EXPECT_EQ(pixel(0), 0xFF0000u);  // the running stage's prize as it is
  const uint32_t grey = pixel(2);
  EXPECT_NE(grey, 0xFF0000u);
  EXPECT_EQ(grey >> 16, grey & 0xFF);  // the other stage's in grey
  EXPECT_EQ((grey >> 8) & 0xFF, grey & 0xFF);
}

TEST_F(RoulletteTest, SpritesStandOverTheHoveredButtonsAndAPressedSpritePressesItsButton) {
  SessionOptions().Display().spriteMode = 0;
  auto* plain = Make<UIRoulletteWnd>(kWndRoulette);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->m_startSprite, nullptr);  // only in sprite mode
  mgr->DeleteWindow(kWndRoulette);
  packets.clear();

  SessionOptions().Display().spriteMode = 2;
  auto* wnd = Make<UIRoulletteWnd>(kWndRoulette);
  ASSERT_NE(wnd->m_startSprite, nullptr);
  R().SetBalances(10, 0, 0);                                 // the arrow four stages up
  if (CMode* mode = GetCurrentUIMode()) mode->SetCursor(2);  // the hand a button shows under the mouse
  wnd->m_startButton->SetState(1);
  wnd->OnProcess();
  EXPECT_EQ(std::make_pair(wnd->m_startSprite->m_x, wnd->m_startSprite->m_y), std::make_pair(339, 398));
  EXPECT_EQ(wnd->m_startSprite->m_toolTip, GetMsgStr(UIRoulletteWnd::kStartTipMsg));
  EXPECT_EQ(std::make_pair(wnd->m_arrowSprite->m_x, wnd->m_arrowSprite->m_y), std::make_pair(480, 337 - 4 * 40));
  EXPECT_EQ(wnd->m_startButton->m_state, 0);
  EXPECT_EQ(wnd->m_takePrizeSprite->m_x, -100);

  wnd->m_startSprite->SetState(2);
  wnd->OnProcess();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (std::vector<uint8_t>{0x1F, 0x0A}));
  EXPECT_EQ(wnd->m_startSprite->m_x, -100);
  EXPECT_TRUE(wnd->m_startSprite->m_toolTip.empty());
  EXPECT_EQ(wnd->m_startButton->m_state, 2);

  // While the spin runs the sprites stay parked.
  Spin(0, 2);
  wnd->m_startButton->SetState(1);
  wnd->OnProcess();
  for (UISpriteButton* sprite : {wnd->m_startSprite, wnd->m_takePrizeSprite, wnd->m_arrowSprite})
    EXPECT_EQ(sprite->m_x, -100);
}

}  // namespace
}  // namespace wtest
