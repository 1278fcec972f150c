// The companion windows end to end on an entered map: the scripted map
// server sends the homunculus's skill list, the game mode's own frames
// dispatch it, window 114 made through the real window manager lists those
// skills, and a double click on one of them reaches the server as the exact
// skill-use request on the homunculus; then the server lists two materials
// in the inventory and the pet evolution window sends the exact 14-byte
// evolution request. The pet, homunculus and mercenary windows are opened
// from the actor menu and their requests reach the server as their packets;
// the homunculus's rest closes its windows.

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
#include "session/session_status.h"
#include "support/fake_servers.h"
#include "support/temp_dir.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/skill/companion_skill_list_wnd.h"
#include "windows/social/companion_info_wnds.h"
#include "windows/social/normal_mb.h"
#include "windows/social/pet_evolution_wnd.h"
#include "windows/windows_install.h"
#include "world/mode_picking.h"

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
  // The packets of an id the map server got, in order.
  std::vector<Bytes> Received(uint16_t id) {
    std::vector<Bytes> out;
    for (const auto& packet : m_map.ReceivedOf(id)) out.push_back(packet.bytes);
    return out;
  }
  // Waits for the n-th packet of the id and returns it.
  Bytes Nth(uint16_t id, size_t n) {
    EXPECT_TRUE(Until([&] { return Received(id).size() > n; })) << std::hex << id;
    const std::vector<Bytes> got = Received(id);
    return got.size() > n ? got[n] : Bytes{};
  }
  // The actor menu with one line of the kind, chosen.
  void ChooseMenuKind(int kind) {
    m_mode->Picking().m_menuCommands = {kind};
    m_mode->SendRequest(kReqActorMenu, 0, 0, 0, 0);
    RunFrames(2);
  }
  // The yes of the open question box.
  static void AnswerYes() {
    for (const auto& top : UIWindowMgr::GetInstance()->GetTopWindows())
      if (auto* box = dynamic_cast<UINormalMB*>(top.get())) {
        box->SendMsg(nullptr, kMsgButtonClick, 164);
        return;
      }
    ADD_FAILURE() << "no question box";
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

TEST_F(CompanionWindowsRoad, TheCompanionWindowsOpenFromTheActorMenuAndTheirRequestsReachTheServer) {
  Enter();
  RunFrames(5);
  UIWindowMgr& mgr = *UIWindowMgr::GetInstance();

  // The pet: kind 33 asks for its status and opens its window.
  ChooseMenuKind(33);
  EXPECT_EQ(Nth(0x01A1, 0), Pkt(0x01A1).U8(0).Finish());
  auto* pet = dynamic_cast<UIPetInfoWnd*>(mgr.GetWindow(kWndPetInfo));
  ASSERT_NE(pet, nullptr);
  pet->NameEdit()->SetText("Pudding");
  pet->SendMsg(nullptr, kMsgButtonClick, UICompanionInfoWnd::kRenameId);
  EXPECT_EQ(Nth(0x01A5, 0), Pkt(0x01A5).Fixed("Pudding", 24).Finish());
  pet->SendMsg(nullptr, kMsgComboChoice, UIPetInfoWnd::kActionPerform, 0);
  EXPECT_EQ(Nth(0x01A1, 1), Pkt(0x01A1).U8(2).Finish());
  ChooseMenuKind(33);  // the same line again closes it
  EXPECT_EQ(mgr.GetWindow(kWndPetInfo), nullptr);

  // The homunculus: kind 37, its rename, and feeding after the question.
  ChooseMenuKind(37);
  EXPECT_EQ(Nth(0x0961, 0), Pkt(0x0961).U16(0).U8(0).Finish());
  auto* homun = dynamic_cast<UIHomunInfoWnd*>(mgr.GetWindow(kWndHomun));
  ASSERT_NE(homun, nullptr);
  homun->NameEdit()->SetText("Vanilmirth");
  homun->SendMsg(nullptr, kMsgButtonClick, UICompanionInfoWnd::kRenameId);
  EXPECT_EQ(Nth(0x0231, 0), Pkt(0x0231).Fixed("Vanilmirth", 24).Finish());
  homun->SendMsg(nullptr, kMsgButtonClick, UICompanionInfoWnd::kFeedId);
  AnswerYes();
  EXPECT_EQ(Nth(0x0961, 1), Pkt(0x0961).U16(0).U8(1).Finish());

  // Its skill list opens from it; a skill the server adds reaches that list.
  homun->SendMsg(nullptr, kMsgButtonClick, UICompanionInfoWnd::kSkillsId);
  auto* skills = dynamic_cast<UISkillListWnd*>(mgr.GetWindow(kWndHomunSkillList));
  ASSERT_NE(skills, nullptr);
  EXPECT_TRUE(skills->Skills().empty());
  Send(Pkt(0x0239).U16(8004).U16(2).U16(9).U16(1).U8(1).Finish());
  RunFrames(3);
  ASSERT_EQ(skills->Skills().size(), 1u);
  EXPECT_EQ(skills->Skills()[0].m_skillId, 8004);

  // The player's own rest (skill 244) closes the homunculus and its skills.
  Send(Pkt(0x011a).U16(244).U16(1).U32(0).I32(SessionStatus().m_accountId).U8(1).Finish());
  RunFrames(3);
  EXPECT_EQ(mgr.GetWindow(kWndHomun), nullptr);
  EXPECT_EQ(mgr.GetWindow(kWndHomunSkillList), nullptr);

  // The mercenary: kind 40, its status asked again from its window, and its
  // skill list.
  ChooseMenuKind(40);
  EXPECT_EQ(Nth(0x029F, 0), Pkt(0x029F).U8(1).Finish());
  UIWindow* merc = mgr.GetWindow(kWndMerc);
  ASSERT_NE(dynamic_cast<UIMerInfoWnd*>(merc), nullptr);
  merc->SendMsg(nullptr, kMsgButtonClick, UICompanionInfoWnd::kUpdateId);
  EXPECT_EQ(Nth(0x029F, 1), Pkt(0x029F).U8(1).Finish());
  merc->SendMsg(nullptr, kMsgButtonClick, UICompanionInfoWnd::kSkillsId);
  EXPECT_NE(dynamic_cast<UISkillListWnd*>(mgr.GetWindow(kWndMercSkillList)), nullptr);
  ChooseMenuKind(40);  // asks once more and closes it
  EXPECT_EQ(Nth(0x029F, 2), Pkt(0x029F).U8(1).Finish());
  EXPECT_EQ(mgr.GetWindow(kWndMerc), nullptr);
}

}  // namespace
