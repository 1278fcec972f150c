// The companion windows end to end on an entered map: the scripted map
// server sends the homunculus's skill list, the game mode's own frames
// dispatch it, window 114 made through the real window manager lists those
// skills, and a double click on one of them reaches the server as the exact
// skill-use request on the homunculus; then the server lists two materials
// in the inventory and the pet evolution window sends the exact 14-byte
// evolution request.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/packet_writer.h"
#include "net/tolv_connection.h"
#include "scripted_map_fixture.h"
#include "session/pet_evolution_mgr.h"
#include "session/session_companions.h"
#include "session/session_inventory.h"
#include "session/session_lua_helper.h"
#include "session/session_scripts.h"
#include "support/fake_servers.h"
#include "support/temp_dir.h"
#include "ui/msg_str.h"
#include "ui/ui_ids.h"
#include "ui/window_mgr.h"
#include "windows/skill/companion_skill_list_wnd.h"
#include "windows/social/pet_evolution_wnd.h"
#include "windows/windows_install.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

constexpr int32_t kHomunId = 120001;
constexpr int kMaterialA = 909, kMaterialB = 512;

// A skill record of the skill-list packets: id, target type, level, SP
// cost, range, a name the client does not read, the upgradable flag.
void SkillRecord(PacketWriter& p, int id, int targetType, int level, int sp) {
  p.U16(static_cast<uint32_t>(id)).U32(static_cast<uint32_t>(targetType)).U16(static_cast<uint32_t>(level));
  p.U16(static_cast<uint32_t>(sp)).U16(1).Fixed("", 24).U8(0);
}

// An inventory record of the plain item list 0x0991: index, id, type,
// amount, then zeros and the identified flags.
Bytes ItemRecord(int index, int id, int amount) {
  Bytes b = Pkt(0).U16(index).U16(id).U8(3).U16(amount).U32(0).Zeros(8).U32(0).U8(1).Finish();
  return Bytes(b.begin() + 2, b.end());
}

class CompanionWindowsRoad : public ScriptedMapFixture {
 protected:
  void SetUp() override {
    ScriptedMapFixture::SetUp();
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += "m" + std::to_string(id) + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    RegisterGameWindows(*UIWindowMgr::GetInstance());
    ResetSkillListBlink();
  }
  void TearDown() override {
    if (m_mode) {
      m_mode->OnExit();
      m_mode.reset();
    }
    CTolvConnection::GetInstance()->Disconnect();
    CPetEvolutionMgr::DestroyInstance();
    ResetSkillListBlink();
    ClearMsgStringTable();
    ScriptedMapFixture::TearDown();
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      m_clock->Advance(16);
      m_mode->OnUpdate();
    }
  }
  static void Mouse(int x, int y, bool down, bool up, bool doubleClick) {
    UIMouseInput in;
    in.x = x;
    in.y = y;
    in.lDown = down;
    in.lUp = up;
    in.lDblClk = doubleClick;
    UIWindowMgr::GetInstance()->OnProcess(in);
  }
};

TEST_F(CompanionWindowsRoad, TheHomunculusSkillListIsUsedByDoubleClickAndThePetEvolves) {
  Enter();
  RunFrames(5);
  SessionCompanions().m_homunId = kHomunId;
  UIWindowMgr& mgr = *UIWindowMgr::GetInstance();
  auto* list = dynamic_cast<UISkillListWnd*>(mgr.MakeWindow(kWndHomunSkillList));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->Skills().empty());

  PacketWriter skills = PacketWriter::Variable(0x0235);
  SkillRecord(skills, 8002, 4, 3, 12);  // on the homunculus itself
  SkillRecord(skills, 8003, 0, 1, 0);   // passive
  Send(skills.Finish());
  RunFrames(3);
  ASSERT_EQ(list->Skills().size(), 2u);
  EXPECT_EQ(list->Skills()[0].m_skillId, 8002);
  EXPECT_EQ(list->Skills()[1].m_skillId, 8003);
  EXPECT_GE(list->Rows(), 2);

  // A double click on the first row's name.
  const int x = list->m_x + 150, y = list->m_y + UISkillListWnd::kRowTop + 10;
  Mouse(x, y, false, false, false);
  Mouse(x, y, true, false, false);
  Mouse(x, y, false, true, false);
  Mouse(x, y, false, false, true);
  Mouse(x, y, false, true, false);
  RunFrames(3);
  ASSERT_TRUE(Until([this] { return !m_map.ReceivedOf(0x083C).empty(); }));
  const auto uses = m_map.ReceivedOf(0x083C);
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uses[0].bytes, Pkt(0x083C).U16(3).U16(8002).U32(kHomunId).Finish());

  // The evolution: two materials in the inventory, the recipe in the table.
  testsupport::WriteHostFile(m_dir.File("system/PetEvolutionCln_true.lub"),
                             "function main()\n"
                             "InsertEvolutionRecipeLGU(9001, 9100, 909, 3)\n"
                             "InsertEvolutionRecipeLGU(9001, 9100, 512, 1)\n"
                             "return true, 'good'\nend\n");
  CPetEvolutionMgr::DestroyInstance();
  ASSERT_TRUE(CPetEvolutionMgr::CreateInstance());
  Send(VarPkt(0x0991).Bytes(ItemRecord(7, kMaterialA, 4)).Bytes(ItemRecord(8, kMaterialB, 1)).Finish());
  RunFrames(3);
  ASSERT_EQ(SessionInventory().GetInventoryItemById(kMaterialA, true).m_count, 4);

  UIWindow* evolution = mgr.MakeWindow(kWndPetEvolution);
  ASSERT_NE(evolution, nullptr);
  evolution->SendMsg(nullptr, UIPetEvolutionWnd::kMsgSetPets, 9001, 9100);
  evolution->SendMsg(nullptr, kMsgButtonClick, UIPetEvolutionWnd::kOkId);
  RunFrames(3);
  ASSERT_TRUE(Until([this] { return !m_map.ReceivedOf(0x09FB).empty(); }));
  const auto requests = m_map.ReceivedOf(0x09FB);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].bytes, (Bytes{0xFB, 0x09, 14, 0, 0x8C, 0x23, 7, 0, 3, 0, 8, 0, 1, 0}));
  EXPECT_EQ(mgr.GetWindow(kWndPetEvolution), nullptr);
}

}  // namespace
