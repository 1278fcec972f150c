// The dressing every frame window shares, drawn on a plain window of the
// window manager with the generated default pictures.
#include "windows/status/frame_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tools/hud_data_writer.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/ui_surface.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

using FrameHelpers = WindowsTest;

uint32_t Px(const UIWindow* w, int x, int y) { return w->m_surface->GetPixel(x, y); }
// Fills keep the colour's alpha byte, which composition ignores.
uint32_t Rgb(const UIWindow* w, int x, int y) { return Px(w, x, y) & 0xFFFFFF; }
constexpr uint32_t kChipFrameArgb = tools::kHudChipFrame & 0xFFFFFF;
constexpr uint32_t kChipBodyArgb = tools::kHudChipBody & 0xFFFFFF;

TEST_F(FrameHelpers, TitleBarTilesItsPiecesAndShadowsTheTitle) {
  ctest::Host* wnd = MakeHost(50, 10, 10, 100, 60);
  wnd->ClearDC(kColorKey);
  EXPECT_EQ(DrawTitleBar(*wnd, true, "Title", 0), 17);
  EXPECT_EQ(Px(wnd, 0, 5), tools::kHudTitleBarEdge);   // the left piece's edge column
  EXPECT_EQ(Px(wnd, 50, 5), tools::kHudTitleBar);      // a middle tile
  EXPECT_EQ(Px(wnd, 99, 5), tools::kHudTitleBarEdge);  // the right piece lies on top of the last tile
  EXPECT_EQ(Px(wnd, 50, 17), kColorKey);
  ASSERT_EQ(engine.log.size(), 2u);
  EXPECT_EQ(engine.log[0].colour, 0xFFFFFFu);  // the white copy one pixel right and down
  EXPECT_EQ(std::make_pair(engine.log[0].x, engine.log[0].y), std::make_pair(19, 4));
  EXPECT_EQ(engine.log[1].colour, 0u);
  EXPECT_EQ(std::make_pair(engine.log[1].x, engine.log[1].y), std::make_pair(18, 3));
  EXPECT_NE(Px(wnd, 3, 3), tools::kHudTitleBar);  // the base icon

  // A title bar narrower than its two end pieces still gets one middle tile.
  wnd->ClearDC(kColorKey);
  EXPECT_EQ(DrawTitleBar(*wnd, false, nullptr, 20), 17);
  EXPECT_EQ(Px(wnd, 20, 5), kColorKey);
}

TEST_F(FrameHelpers, AMissingMiddleTileGivesZeroAndTheTitleAboveTheWindow) {
  std::filesystem::remove(
      dir.File("data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/"
               "basic_interface/titlebar_mid.bmp"));
  ctest::Host* wnd = MakeHost(50, 10, 10, 100, 60);
  wnd->ClearDC(kColorKey);
  EXPECT_EQ(DrawTitleBar(*wnd, false, "T", 0), 0);
  EXPECT_EQ(Px(wnd, 50, 5), kColorKey);
  ASSERT_EQ(engine.log.size(), 2u);
  EXPECT_EQ(engine.log[0].y, -13);
  EXPECT_EQ(engine.log[1].y, -14);
}

TEST_F(FrameHelpers, BodyBackgroundIsAFramedChipPanelClippedToTheWindow) {
  ctest::Host* wnd = MakeHost(50, 10, 10, 60, 40);
  wnd->ClearDC(kColorKey);
  DrawBodyBackground(*wnd, 17, 0, "");
  EXPECT_EQ(Rgb(wnd, 0, 20), kChipFrameArgb);  // outline column
  EXPECT_EQ(Rgb(wnd, 59, 30), kChipFrameArgb);
  EXPECT_EQ(Rgb(wnd, 0, 17), kChipFrameArgb);  // the top band's ends
  EXPECT_EQ(Rgb(wnd, 30, 17), kChipBodyArgb);
  EXPECT_EQ(Rgb(wnd, 30, 38), kChipBodyArgb);   // the line one above the bottom edge
  EXPECT_EQ(Rgb(wnd, 30, 39), kChipFrameArgb);  // the outline's bottom
  EXPECT_EQ(Px(wnd, 30, 16), kColorKey);        // nothing above y
  // A minimised window (height = y) shows no body.
  wnd->Resize(60, 17);
  wnd->ClearDC(kColorKey);
  DrawBodyBackground(*wnd, 17, 0, "");
  for (int x = 0; x < 60; ++x) ASSERT_EQ(Px(wnd, x, 16), kColorKey);
}

TEST_F(FrameHelpers, ButtonBarRowsRiseFromTheBottomEdge) {
  ctest::Host* wnd = MakeHost(50, 10, 10, 60, 60);
  wnd->ClearDC(kColorKey);
  EXPECT_EQ(DrawButtonBar(*wnd, 0, 0, 0), 21);  // no rows: nothing, still the tile height
  EXPECT_EQ(Px(wnd, 30, 59), kColorKey);
  EXPECT_EQ(DrawButtonBar(*wnd, 0, 0, 2), 21);
  EXPECT_EQ(Px(wnd, 30, 59), tools::kHudTitleBar);
  EXPECT_EQ(Px(wnd, 30, 18), tools::kHudTitleBar);  // second row from 60 - 42
  EXPECT_EQ(Px(wnd, 30, 17), kColorKey);
  EXPECT_EQ(DrawButtonBar(*wnd, 4, 0, 1), 0);  // style 4 has no pictures
}

TEST_F(FrameHelpers, ButtonMakersPlaceTheirButtonsWithTheirIds) {
  ctest::Host* wnd = MakeHost(50, 10, 10, 200, 60);
  struct Case {
    UIBitmapButton* button;
    int id, x, y;
  };
  const Case cases[] = {
      {MakeBaseButton(*wnd), 517, 3, 3},
      {MakeCloseButton(*wnd, "Alt+Q", 0), 178, 186, 3},
      {MakeMinimizeButton(*wnd, nullptr, 150), 179, 122, 3},
      {MakeStateButton(*wnd, 300, 5, 6, "basic_interface\\info", nullptr, true), 300, 5, 6},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.button, nullptr);
    EXPECT_EQ(c.button->m_id, c.id);
    EXPECT_EQ(std::make_pair(c.button->m_x, c.button->m_y), std::make_pair(c.x, c.y));
    EXPECT_EQ(c.button->m_parent, wnd);
  }
  EXPECT_EQ(cases[1].button->m_toolTip, "Alt+Q");
  EXPECT_EQ(std::make_pair(cases[1].button->m_w, cases[1].button->m_h), std::make_pair(11, 11));
  EXPECT_TRUE(cases[2].button->m_toolTip.empty());
  EXPECT_EQ(cases[3].button->m_w, 0);  // "info_1.bmp" and its siblings do not exist: no size
  EXPECT_EQ(MakeStateButton(*wnd, 1, 0, 0, nullptr, nullptr, true), nullptr);
  EXPECT_EQ(MakeImageButton(*wnd, 1, 0, 0, nullptr, nullptr), nullptr);

  // The check box takes its state before it joins: the window hears nothing.
  UICheckBox* box = MakeCheckBox(*wnd, 190, 80, 12, "label", 10, 30, 1, "tip");
  EXPECT_EQ(box->GetCheck(), 1);
  EXPECT_EQ(box->m_parent, wnd);
  EXPECT_TRUE(wnd->msgs.empty());
}

}  // namespace
}  // namespace wtest
