#include "ui/controls/table_box.h"

#include <gtest/gtest.h>

#include "controls_harness.h"
#include "ui/ui_surface.h"

namespace ctest {
namespace {

using TableBoxTest = ControlsTest;

TEST_F(TableBoxTest, CellsDivideTheTableAndLeaveTheirBorderTransparent) {
  Host* host = MakeHost(5, 0, 0, 300, 200);
  auto* table = new UITableBox();
  table->Create(100, 50);
  host->AddChild(table);
  table->CreateCells(3, 2);
  ASSERT_EQ(table->m_children.size(), 6u);
  std::vector<std::pair<int, int>> places;
  for (const UIWindow* cell : table->m_children) {
    EXPECT_EQ(cell->m_w, 33);
    EXPECT_EQ(cell->m_h, 25);
    places.emplace_back(cell->m_x, cell->m_y);
  }
  EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{0, 0}, {33, 0}, {66, 0}, {0, 25}, {33, 25}, {66, 25}}));

  auto* cell = static_cast<TableBox*>(table->m_children.front());
  cell->m_fillColor = 0x0000FF;
  Frame(500, 500);
  EXPECT_EQ(table->m_surface->GetPixel(99, 10), 0u);  // black, alpha 0
  EXPECT_EQ(cell->m_surface->GetPixel(0, 5), kColorKey);
  EXPECT_EQ(cell->m_surface->GetPixel(32, 5), kColorKey);
  EXPECT_EQ(cell->m_surface->GetPixel(5, 24), kColorKey);
  EXPECT_EQ(cell->m_surface->GetPixel(1, 1), GdiToArgb(0x0000FF));
  EXPECT_EQ(cell->m_surface->GetPixel(31, 23), GdiToArgb(0x0000FF));

  TableBox tiny;
  tiny.Create(1, 1);
  tiny.OnDraw();
  EXPECT_EQ(tiny.m_surface->GetPixel(0, 0), kColorKey);

  UITableBox empty;
  empty.Create(10, 10);
  empty.CreateCells(0, 3);
  EXPECT_TRUE(empty.m_children.empty());
}

}  // namespace
}  // namespace ctest
