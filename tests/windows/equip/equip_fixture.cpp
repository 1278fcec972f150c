#include "windows/equip/equip_fixture.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "3dmath/math3d.h"
#include "app/lua_bridge.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "session/item_data.h"
#include "session/session_instance.h"
#include "session/session_name_tables.h"
#include "session/session_scripts.h"
#include "session/sprite_path_builder.h"
#include "support/temp_dir.h"
#include "tools/act_writer.h"
#include "tools/spr_writer.h"
#include "windows/equip/equip_windows.h"
#include "world/pc.h"
#include "world/ui_resource_mgr.h"

namespace eqtest {

int RecordingGameMode::SendRequest(int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  Request r{msg, p1, p2, 0};
  if (msg == 304 && p1) r.itemIndex = reinterpret_cast<const CItemData*>(p1)->m_index;
  requests.push_back(r);
  return 0;
}

std::vector<int> RecordingGameMode::Codes() const {
  std::vector<int> codes;
  for (const Request& r : requests) codes.push_back(r.code);
  return codes;
}

void EquipTest::SetUp() {
  ctest::ControlsTest::SetUp();
  InitTrigTables();
  ASSERT_TRUE(CreateSession());
  ASSERT_TRUE(CUIResourceMgr::CreateInstance());
  SetSpritePathBuilderSource([]() -> ISpritePathBuilder* { return CUIResourceMgr::GetInstance(); });
  SessionNameTables().LoadSpriteNameTables();
  RegisterEquipWindows(*mgr);
  InstallEquipWindowHosts();
  attr.m_width = attr.m_height = 4;
  attr.m_cellSize = 5;
  attr.m_cells.assign(16, AttrCell{});
  world.m_attr = &attr;
  game.m_world = &world;
  SetGameModeState(&game);
}

void EquipTest::TearDown() {
  mgr->DeleteAllWindows();
  SetGameModeState(nullptr);
  world.ClearObjects();
  world.m_attr = nullptr;
  ClearEquipWindowHosts();
  SetSpritePathBuilderSource(nullptr);
  CUIResourceMgr::DestroyInstance();
  DestroySession();
  ctest::ControlsTest::TearDown();
}

CPc* EquipTest::AddPlayer(int job, int sex, int head) {
  auto* pc = new CPc();
  pc->m_baseJob = job;
  pc->m_sex = sex;
  pc->m_head = head;
  world.AddGameObject(pc);
  world.m_player = pc;
  return pc;
}

void EquipTest::Lua(const std::string& source) {
  CSessionScripts& s = SessionScripts();
  if (!s.m_luaBridge) {
    s.m_luaBridge = new CLuaBridge();
    s.m_luaBridge->Create();
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(source.data());
  ASSERT_TRUE(s.m_luaBridge->RunBuffer(std::span<const uint8_t>(bytes, source.size()), "test", true));
}

void EquipTest::WriteLayer(const std::string& actName, const std::string& sprName, int w, int h, int x, int y,
                           uint32_t rgb, bool asHead) {
  ASSERT_FALSE(actName.empty());
  ASSERT_FALSE(sprName.empty());
  tools::ActFile act;
  for (int a = 0; a < 104; ++a) {
    tools::ActMotion motion;
    tools::ActLayer layer;
    layer.x = x;
    layer.y = y;
    layer.sprIndex = 0;
    if (asHead) motion.layers.push_back(tools::ActLayer{});  // clip 0 empty
    motion.layers.push_back(layer);
    act.actions.push_back({motion, motion});
    act.delays.push_back(4.0f);
  }
  tools::SprFile spr;
  spr.paletteFrames.push_back(
      {static_cast<uint16_t>(w), static_cast<uint16_t>(h), std::vector<uint8_t>(static_cast<size_t>(w) * h, 1)});
  spr.palette[4] = static_cast<uint8_t>(rgb >> 16);
  spr.palette[5] = static_cast<uint8_t>(rgb >> 8);
  spr.palette[6] = static_cast<uint8_t>(rgb);
  const auto write = [this](const std::string& cp949Name, const std::vector<uint8_t>& bytes) {
    std::string host = plat::ToUtf8(cp949Name, 949);
    std::replace(host.begin(), host.end(), '\\', '/');
    if (host.rfind("sprite/", 0) == 0) host = host.substr(7);
    testsupport::WriteHostFile(dir.File("data/sprite/" + host), std::string(bytes.begin(), bytes.end()));
  };
  write(actName, tools::WriteAct(act));
  write(sprName, tools::WriteSpr(spr));
}

}  // namespace eqtest
