// Map decorations: the Lua table's rows, their placement on the current map,
// the board and picture windows over their points, and the board's colours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lua_bridge.h"
#include "support/temp_dir.h"
#include "support/ui_fakes.h"
#include "test_actor.h"
#include "tools/picture_writer.h"
#include "tools/sign_board_data_writer.h"
#include "ui/controls/static_text.h"
#include "ui/window_mgr.h"
#include "world/sign_board_mgr.h"
#include "world/sign_board_objects.h"
#include "world_fixture.h"

namespace {

// "유저인터페이스\" in the data folder's texture tree and as the game names it.
const std::string kUiHostFolder =
    "data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/";
const std::string kUiGameFolder = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";

class SignBoardTest : public DrawFixture {
 protected:
  static constexpr int kBgW = 150, kBgH = 30;
  static constexpr int kPicW = 40, kPicH = 24;

  void SetUp() override {
    DrawFixture::SetUp();
    ASSERT_TRUE(UIWindowMgr::CreateInstance());
    ASSERT_TRUE(CSignBoardMgr::CreateInstance());
    std::snprintf(m_mode.m_mapName, sizeof m_mode.m_mapName, "%s", "meadow.rsw");
    m_lua.Create();
    WriteBitmap("signboard/bg_signboard.bmp", kBgW, kBgH);
    WriteBitmap("pic.bmp", kPicW, kPicH);
  }
  void TearDown() override {
    m_world.ClearObjects();
    CSignBoardMgr::DestroyInstance();
    UIWindowMgr::DestroyInstance();
    m_lua.Close();
    DrawFixture::TearDown();
  }
  void WriteBitmap(const std::string& path, int w, int h) {
    const std::vector<uint8_t> bytes =
        tools::WriteBmp24(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, 0xFF2080C0));
    testsupport::WriteHostFile(m_dir.File(kUiHostFolder + path), std::string(bytes.begin(), bytes.end()));
  }
  // Runs the table (Lua rows) and reads it.
  const std::vector<SSignBoardInfo>& Load(const std::string& rows) {
    const std::string script = std::string(tools::SignBoardReaders()) + "SignBoardList = {" + rows + "}\n";
    EXPECT_TRUE(m_lua.RunBuffer({reinterpret_cast<const uint8_t*>(script.data()), script.size()}, "test", true));
    Mgr().LoadSignBoardList(&m_lua);
    return Mgr().Rows();
  }
  static CSignBoardMgr& Mgr() { return *CSignBoardMgr::GetInstance(); }
  // The objects placed, in list order (the world's list holds nothing else here).
  std::vector<CRenderObject*> Placed() const {
    std::vector<CRenderObject*> out;
    for (CGameObject* o : m_world.m_gameObjects) out.push_back(static_cast<CRenderObject*>(o));
    return out;
  }
  static std::string Pic() { return "{\"meadow\", 5, 6, 3, 1, \"" + kUiGameFolder + "pic.bmp\"}"; }

  static constexpr const char* kDefaults = R"({"", 0, 0, 0, 0, "default.bmp", "Welcome", "#102030"},)";
  testsupport::FakeTextEngine m_text;
  CLuaBridge m_lua;
};

TEST_F(SignBoardTest, RowsTakeTheDefaultsRowsGapsAndKnownKinds) {
  const auto& rows = Load(std::string(kDefaults) + R"(
    {"meadow", 1, 2, 3, 0, "a.bmp"},
    {"meadow", 1, 2, 13, 7},
    {"meadow", 1, 2, 0, 3, "icon.bmp"},
    {"meadow", 1, 2, 0, 3, nil, "Shop", "10,20,30"},
    {"meadow", 1, 2, 0, 2, "walker.spr", nil, nil},
    {"meadow", "x", {}, 3, "3", {}, {}, 5},
  )");
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].kind, 1);
  EXPECT_EQ(rows[0].height, 0);
  EXPECT_EQ(rows[0].cellX, 1);
  EXPECT_EQ(rows[0].cellY, 2);
  EXPECT_EQ(rows[1].kind, 1);
  EXPECT_EQ(rows[1].height, 10);
  EXPECT_EQ(rows[1].imageName, "default.bmp");
  EXPECT_FALSE(rows[1].text.has_value());  // a picture keeps its gaps
  EXPECT_EQ(rows[2].text, "Welcome");
  EXPECT_EQ(rows[2].colourText, "#102030");
  EXPECT_EQ(rows[3].imageName, "default.bmp");
  EXPECT_EQ(rows[3].text, "Shop");
  EXPECT_EQ(rows[3].colourText, "10,20,30");
  EXPECT_EQ(rows[4].kind, 2);
  EXPECT_FALSE(rows[4].colourText.has_value());
  // Wrong types: tables read as nothing, numbers as their text.
  EXPECT_EQ(rows[5].cellX, 0);
  EXPECT_EQ(rows[5].kind, 3);
  EXPECT_EQ(rows[5].imageName, "default.bmp");
  EXPECT_EQ(rows[5].text, "Welcome");
  EXPECT_EQ(rows[5].colourText, "5");
}

TEST_F(SignBoardTest, OnlyTheDefaultsRowOrNoTableGivesNoRows) {
  EXPECT_TRUE(Load(R"({"meadow", 5, 6, 3, 3, "a.bmp", "Here", "1,2,3"},)").empty());
  Mgr().PlaceSignBoards();
  EXPECT_TRUE(Placed().empty());
  EXPECT_TRUE(Load("").empty());
}

TEST_F(SignBoardTest, LongTextsAndMapNamesAreKeptWhole) {
  const std::string longName(300, 'm');
  const auto& rows =
      Load(std::string(kDefaults) + R"({")" + longName + R"(", 1, 2, 0, 3, "i.bmp", string.rep("x", 1000)},)");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text->size(), 1000u);
  EXPECT_EQ(rows[0].mapName.size(), longName.size());
}

TEST_F(SignBoardTest, PlacesTheRowsOfTheCurrentMapAtTheirHeight) {
  WriteSpr("walker.spr", MakeSpr(4, 4));
  WriteAct("walker.act", MakeAct(1, 3, 2.0f));
  for (AttrCell& cell : m_attr.m_cells) cell.h[0] = cell.h[1] = cell.h[2] = cell.h[3] = -7.0f;
  Load(std::string(kDefaults) + R"(
    {"MEADOW", 5, 6, 3, 1, "p.bmp"},
    {"meadow", 5, 6, 13, 2, "walker.spr"},
    {"meadow.rsw", 5, 6, 3, 1},
    {"hillside", 5, 6, 3, 1},
    {"meadow", 5, 6, 3, 3, "i.bmp", "Two"},
    {"meadow", 20, 6, 3, 1},
    {"meadow", -1, 6, 3, 1},
  )");
  Mgr().PlaceSignBoards();
  const std::vector<CRenderObject*> placed = Placed();
  ASSERT_EQ(placed.size(), 5u);
  EXPECT_NE(dynamic_cast<C3DCooRendering*>(placed[0]), nullptr);
  EXPECT_NE(dynamic_cast<CIcon*>(placed[1]), nullptr);
  EXPECT_EQ(dynamic_cast<C3DCooRendering*>(placed[2])->m_kind, 3);
  const C3dVector centre = Centre(5, 6);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(placed[i]->m_pos.x, centre.x);
    EXPECT_FLOAT_EQ(placed[i]->m_pos.z, centre.z);
  }
  EXPECT_FLOAT_EQ(placed[0]->m_pos.y, -7.0f);
  EXPECT_FLOAT_EQ(placed[1]->m_pos.y, -17.0f);
  // Cells off the grid are placed too, beside the map (beyond the far edge
  // the ground is at height 0).
  EXPECT_FLOAT_EQ(placed[3]->m_pos.x, Centre(19, 6).x + (Centre(6, 6).x - Centre(5, 6).x));
  EXPECT_FLOAT_EQ(placed[3]->m_pos.y, 0.0f);
  EXPECT_FLOAT_EQ(placed[4]->m_pos.x, Centre(0, 6).x - (Centre(6, 6).x - Centre(5, 6).x));

  // The map entered again (its objects cleared with the world's): made once more.
  m_world.ClearObjects();
  Mgr().PlaceSignBoards();
  EXPECT_EQ(Placed().size(), 5u);
  EXPECT_EQ(WindowMgr().GetTopWindows().size(), 4u);
}

TEST_F(SignBoardTest, NothingIsPlacedWithoutAGameMode) {
  Load(std::string(kDefaults) + Pic() + ",");
  SetGameModeState(nullptr);
  Mgr().PlaceSignBoards();
  SetGameModeState(&m_mode);
  EXPECT_TRUE(Placed().empty());
}

TEST_F(SignBoardTest, TwoRowsForOneCellMakeTwoObjects) {
  Load(std::string(kDefaults) + Pic() + "," + Pic() + ",");
  Mgr().PlaceSignBoards();
  EXPECT_EQ(Placed().size(), 2u);
}

struct ColourCase {
  const char* text;
  SignBoardColour expected;
};

TEST(SignBoardColourText, ReadsHexOrDecimalTriples) {
  const ColourCase cases[] = {
      {"#FF8000", {255, 128, 0}},
      {"10,20,30", {10, 20, 30}},
      {"10,20", {10, 20, 0}},
      {"200", {0, 0, 0}},
      {"1,2,3,4", {1, 2, 3}},
      {"", {0, 0, 0}},
      {"1,2,3#0000FF", {0, 0, 255}},
      {"#FFFFFFFFFFFFFFFFFFFFFF", {255, 255, 255}},
      {"#zz", {0, 0, 0}},
      {"a,,99999999999999999999", {0, 0, 2147483647}},
  };
  for (const ColourCase& c : cases) EXPECT_EQ(ParseSignBoardColour(c.text), c.expected) << c.text;
}

TEST_F(SignBoardTest, BoardShowsItsLineInItsColourCutToTheControl) {
  C3DCooRendering board(C3DCooRendering::kKindBoard);
  board.CreateBoardWindow();
  auto* window = dynamic_cast<CSignBoardWnd*>(board.GetWindow());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->m_w, kBgW);  // the background's size
  EXPECT_EQ(window->m_h, kBgH);
  UIStaticText& text = *window->m_textControl;
  EXPECT_EQ(std::make_tuple(text.m_red, text.m_green, text.m_blue), std::make_tuple(158, 189, 255));
  board.SetBoardText("Hi", "");
  EXPECT_EQ(std::make_tuple(text.m_red, text.m_green, text.m_blue), std::make_tuple(0, 0, 0));
  board.SetBoardText(std::string(60, 'w'), "#FF8000");
  EXPECT_EQ(std::make_tuple(text.m_red, text.m_green, text.m_blue), std::make_tuple(255, 128, 0));
  ASSERT_GE(text.m_text.size(), 3u);
  EXPECT_EQ(text.m_text.substr(text.m_text.size() - 3), "...");
  EXPECT_LE(UIWindow::GetTextWidth(text.m_text, static_cast<int>(text.m_text.size()), 0, 12, false),
            CSignBoardWnd::kTextWidth);
}

TEST_F(SignBoardTest, PictureWindowTakesItsBitmapsSizeOrKeepsItsOwn) {
  C3DCooRendering picture(C3DCooRendering::kKindPicture);
  picture.CreateBoardWindow();
  picture.SetImageName(kUiGameFolder + "pic.bmp");
  EXPECT_EQ(picture.GetWindow()->m_w, kPicW);
  EXPECT_EQ(picture.GetWindow()->m_h, kPicH);
  C3DCooRendering missing(C3DCooRendering::kKindPicture);
  missing.CreateBoardWindow();
  missing.SetImageName(kUiGameFolder + "nothing.bmp");
  EXPECT_EQ(missing.GetWindow()->m_w, C3DCooRendering::kPictureSize);
  C3DCooRendering other(2);
  other.CreateBoardWindow();
  other.SetImageName("x.bmp");
  EXPECT_EQ(other.GetWindow(), nullptr);
  // Pushed under every other window.
  EXPECT_EQ(WindowMgr().GetTopWindows().size(), 2u);
}

TEST_F(SignBoardTest, WindowsStandCentredOverTheirPointsAndRiseTogetherWithTheZoom) {
  TestActor player;
  m_world.m_player = &player;
  C3DCooRendering near(C3DCooRendering::kKindPicture), far(C3DCooRendering::kKindPicture);
  for (C3DCooRendering* o : {&near, &far}) {
    o->CreateBoardWindow();
    o->SetImageName(kUiGameFolder + "pic.bmp");
  }
  near.m_pos = C3dVector(10, 0, 0);
  far.m_pos = C3dVector(-30, 0, 200);
  auto step = [&](float zoom) {
    player.m_perspScale = zoom;
    for (C3DCooRendering* o : {&near, &far}) {
      o->Render(m_matrix);
      o->OnProcess();
    }
  };
  step(1.0f);
  for (C3DCooRendering* o : {&near, &far}) {
    float sx = 0, sy = 0, rhw = 0;
    m_renderer->ProjectPoint(o->m_pos, m_matrix, &sx, &sy, &rhw);
    EXPECT_EQ(o->GetWindow()->m_x, static_cast<int>(sx) - kPicW / 2);
    EXPECT_EQ(o->GetWindow()->m_y, static_cast<int>(sy) - kPicH / 2 - kHeight * 81 / 480);
  }
  const int nearY = near.GetWindow()->m_y, farY = far.GetWindow()->m_y;
  step(2.0f);
  EXPECT_EQ(nearY - near.GetWindow()->m_y, kHeight * 81 / 480);
  EXPECT_EQ(farY - far.GetWindow()->m_y, kHeight * 81 / 480);

  // The camera turns: the window follows the same point.
  m_matrix.MakeTranslation(40, -10, kDepth);
  step(1.0f);
  float sx = 0, sy = 0, rhw = 0;
  m_renderer->ProjectPoint(near.m_pos, m_matrix, &sx, &sy, &rhw);
  EXPECT_EQ(near.GetWindow()->m_x, static_cast<int>(sx) - kPicW / 2);
  m_world.m_player = nullptr;
}

TEST_F(SignBoardTest, ObjectAndWindowOutliveEachOtherSafely) {
  Load(std::string(kDefaults) + Pic() + "," + Pic() + ",");
  Mgr().PlaceSignBoards();
  ASSERT_EQ(WindowMgr().GetTopWindows().size(), 2u);
  // The world's objects go first (the same map entered again): their windows follow.
  m_world.ClearObjects();
  EXPECT_EQ(WindowMgr().GetTopWindows().size(), 0u);
  EXPECT_EQ(WindowMgr().PostedWindowCount(), 2u);
  // The windows go first (a new mode): the objects then let them be.
  Mgr().PlaceSignBoards();
  WindowMgr().DeleteAllWindows();
  for (CRenderObject* o : Placed()) {
    EXPECT_EQ(static_cast<C3DCooRendering*>(o)->GetWindow(), nullptr);
    o->OnProcess();
  }
  m_world.ClearObjects();
}

TEST_F(SignBoardTest, IconLoopsActionZeroAndIsNeverPicked) {
  WriteSpr("walker.spr", MakeSpr(4, 4));
  WriteAct("walker.act", MakeAct(1, 3, 2.0f));
  CIcon icon;
  icon.SetSpriteName("walker.whatever");
  ASSERT_NE(icon.GetAct(), nullptr);
  const int expected[] = {0, 1, 2, 0};
  for (int motion : expected) {
    icon.OnProcess();
    EXPECT_EQ(icon.m_curMotion, motion);
    m_clock->Advance(48);  // two 24 ms frames: one motion at delay 2
  }
  icon.Render(m_matrix);
  EXPECT_FALSE(icon.m_isPickable);
  CIcon nameless;  // no base name: nothing asked for, nothing drawn
  nameless.SetSpriteName(".spr");
  EXPECT_EQ(nameless.GetSpr(), nullptr);
  nameless.OnProcess();
  nameless.Render(m_matrix);
}

}  // namespace
