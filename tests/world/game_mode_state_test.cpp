// The game mode's state as the actors see it: cells and world positions,
// directions and the name lookups.

#include <gtest/gtest.h>

#include "world/mode_map_state.h"
#include "world/mode_names.h"
#include "world/mode_picking.h"
#include "world_fixture.h"

namespace {

using ModeState = WorldFixture;

TEST_F(ModeState, EveryCellCentreMapsBackToItsCell) {
  for (int side : {kCells, kCells + 1}) {  // an even and an odd grid
    m_attr.m_width = m_attr.m_height = side;
    m_attr.m_cells.assign(static_cast<size_t>(side) * side, AttrCell{});
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        float wx = 0, wz = 0;
        m_mode.CellToWorld(x, y, &wx, &wz);
        int cx = -1, cy = -1;
        m_mode.WorldToCell(wx, wz, &cx, &cy);
        ASSERT_EQ(cx, x) << side;
        ASSERT_EQ(cy, y) << side;
      }
  }
}

TEST_F(ModeState, FineCellsOfACentreDependOnTheGridsParity) {
  float x = 0, z = 0;
  int cx, cy, sx, sy;
  m_mode.CellToWorld(3, 4, &x, &z);
  m_mode.WorldToCellFine(x, z, &cx, &cy, &sx, &sy);
  EXPECT_EQ(cx, 3);
  EXPECT_EQ(sx, 8);
  EXPECT_EQ(sy, 8);
  m_attr.m_width = 21;  // odd: the centre falls on the cell's lower x edge
  m_attr.m_cells.assign(21 * kCells, AttrCell{});
  m_mode.CellToWorld(3, 4, &x, &z);
  m_mode.WorldToCellFine(x, z, &cx, &cy, &sx, &sy);
  EXPECT_EQ(cx, 3);
  EXPECT_EQ(sx, 0);
  m_mode.CellToWorldSub(3, 4, 4, 12, &x, &z);
  m_mode.WorldToCellFine(x, z, &cx, &cy, &sx, &sy);
  EXPECT_EQ(sy, 12);
  EXPECT_EQ(m_mode.GetMapWidth(), 21);
  EXPECT_EQ(m_mode.GetCellType(-1, 0), 1);
  EXPECT_EQ(m_mode.GetCellType(0, 0), 0);
  m_mode.WorldToCell(1e30f, -1e30f, &cx, &cy);  // never an undefined conversion
  m_mode.m_world = nullptr;
  EXPECT_EQ(m_mode.GetMapHeight(), 0);
  EXPECT_EQ(m_mode.GetCellType(0, 0), 1);
}

TEST_F(ModeState, AngleToDirectionUsesIntegerDivisionAndRemainder) {
  EXPECT_EQ(CGameModeState::AngleToDirection(135.0f), 7);
  EXPECT_EQ(CGameModeState::AngleToDirection(180.0f), 0);
  EXPECT_EQ(CGameModeState::AngleToDirection(-270.0f), -2);
  const int a[2] = {3, 5}, b[2] = {6, 2};
  EXPECT_TRUE(CGameModeState::IsInCellRange(&a[0], &a[1], &b[0], &b[1], 3));
  EXPECT_FALSE(CGameModeState::IsInCellRange(&a[0], &a[1], &b[0], &b[1], 2));
}

TEST_F(ModeState, NameLookupsNeitherInsertNorMatchPrefixes) {
  m_mode.NameCache().m_actorNames = {{5, "Alice"}, {9, "Alicia"}, {3, "Bob"}};
  EXPECT_EQ(m_mode.NameCache().GetActorName(5), "Alice");
  EXPECT_EQ(m_mode.NameCache().GetActorName(6), "");
  EXPECT_EQ(m_mode.NameCache().m_actorNames.size(), 3u);
  EXPECT_EQ(m_mode.NameCache().FindActorIdByName("Alic"), 0);
  EXPECT_EQ(m_mode.NameCache().FindActorIdByName("Alicia"), 9);
  EXPECT_EQ(m_mode.NameCache().FindActorIdByName(nullptr), 0);
  EXPECT_EQ(m_mode.NameCache().GetNameRequestAge(77), 2500u);
  m_mode.NameCache().m_charNameRequestTimes[77] = plat::GetTickMs();
  m_clock->Advance(40);
  EXPECT_EQ(m_mode.NameCache().GetNameRequestAge(77), 40u);
  m_mode.Picking().PushPickupRequest(8);
  EXPECT_TRUE(m_mode.Picking().IsPickupPending(8));
  EXPECT_FALSE(m_mode.Picking().IsPickupPending(9));
  EXPECT_EQ(m_mode.MapState().m_indexStatusIds.size(), 9u);
  EXPECT_EQ(m_mode.MapState().m_bitStatusIds.front(), 883);
}

TEST_F(ModeState, TheStateIsPublishedWhileTheMapRuns) {
  EXPECT_EQ(GetGameModeState(), &m_mode);
  {
    FakeGameMode other;
    SetGameModeState(&other);
  }
  EXPECT_EQ(GetGameModeState(), nullptr);  // a destroyed state unpublishes itself
  SetGameModeState(&m_mode);
}

}  // namespace
