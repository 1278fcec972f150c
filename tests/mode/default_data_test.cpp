// The default data's map and replay: the game mode enters the map, and the
// replay opens with the map's name, the start cell and its recorded life.

#include <gtest/gtest.h>

#include "3dlib/world.h"
#include "game_mode_fixture.h"
#include "net/replay_file_list.h"
#include "tools/map_data_writer.h"

namespace {

class DefaultData : public GameModeFixture {};

TEST_F(DefaultData, TheMeadowLoadsAndTheReplayEntersIt) {
  std::string error;
  ASSERT_TRUE(tools::WriteDefaultMapData(m_dir.File("data"), m_dir.Path(), &error)) << error;
  const tools::ReplayFileSpec spec = tools::MakeDefaultReplay();

  ASSERT_TRUE(CReplayFileList::CreateInstance());
  CReplayFileList* files = CReplayFileList::GetInstance();
  files->Scan();
  ASSERT_EQ(files->GetEntryCount(), 1);
  files->Select(0);
  files->SetReplayMgr(CReplayMgr::GetInstance());
  ASSERT_EQ(files->OpenFile(CReplayMgr::kRead), 1);
  const auto& info = CReplayMgr::GetInstance()->GetInfo();
  EXPECT_STREQ(info.mapName.data(), "meadow.rsw");
  EXPECT_EQ(info.recordCount, spec.records.size());
  EXPECT_GT(info.totalTime, 60000u);
  g_session->m_startX = info.cellX;
  g_session->m_startY = info.cellY;
  CReplayMgr::GetInstance()->CloseFile();
  CReplayFileList::DestroyInstance();

  CGameMode& mode = Enter(info.mapName.data());
  ASSERT_NE(mode.m_world->m_ground, nullptr);
  EXPECT_EQ(mode.GetMapWidth(), 48);
  EXPECT_FALSE(mode.IsBlockedCell(info.cellX, info.cellY));
  for (const auto& box : plat::GetMessageBoxLog()) ADD_FAILURE() << box.text;
}

}  // namespace
