// The battle-field queue end to end over a real connection to the scripted
// map server and the real window manager: the battle button of the button
// row opens the queue window, the player applies alone, the server accepts
// (the stand-by window shows), then calls the player to enter, and the enter
// request counts down on the manual clock and declines by itself at 0. The
// queue packets reach the manager through the game packet hook, as in the
// program.
#include <gtest/gtest.h>

#include <vector>

#include "item_road_fixture.h"
#include "mode/game_mode_hosts.h"
#include "mode/packets/core_packets.h"
#include "net/tolv_connection.h"
#include "session/session_option_switches.h"
#include "support/fake_servers.h"
#include "ui/controls/bitmap_button.h"
#include "ui/window_ids.h"
#include "windows/chat/buttons_of_basic_wnd.h"
#include "windows/entry_queue_mgr.h"
#include "windows/queue/entry_queue_wnds.h"
#include "windows/windows_host.h"

namespace wtest {
namespace {

using testsupport::Bytes;
using testsupport::Pkt;

class EntryQueueRoad : public ItemRoadTest {
 protected:
  void SetUp() override {
    ItemRoadTest::SetUp();
    UIWindowsHost host = GetUIWindowsHost();
    host.sendPacket = [](const std::vector<uint8_t>& packet) {
      Bytes copy = packet;  // the id is scrambled in place
      CTolvConnection::GetInstance()->SendPacket(static_cast<int>(copy.size()), copy.data());
    };
    SetUIWindowsHost(host);
    SetGamePacketHooks(GamePacketHooks{CEntryQueueMgr::HandlePacket});
    ASSERT_TRUE(CEntryQueueMgr::CreateInstance());
    CEntryQueueMgr::SetWavePlayer([](const char*) {});
    EntryQueueRecord duel;
    duel.id = 4;
    duel.names = {"meadow_duel", "Meadow Duel"};
    duel.numbersA = {5, 5};
    duel.texts = {"", "", "", "A quick match.", "duel.bmp"};
    ASSERT_TRUE(CEntryQueueMgr::GetInstance()->AddEntryQueue(duel));
  }
  void TearDown() override {
    mgr->DeleteAllWindows();
    CEntryQueueMgr::SetWavePlayer(nullptr);
    CEntryQueueMgr::DestroyInstance();
    SetGamePacketHooks({});
    ItemRoadTest::TearDown();
  }
  void Route(const uint8_t* packet, uint16_t length) override { RoutePacket(core, packet, length); }
  std::vector<Bytes> ReceivedOf(uint16_t id) const {
    std::vector<Bytes> out;
    for (const auto& p : map.ReceivedOf(id)) out.push_back(p.bytes);
    return out;
  }
  static Bytes Name(const char* name) {
    Bytes field(24, 0);
    for (size_t i = 0; name[i]; ++i) field[i] = static_cast<uint8_t>(name[i]);
    return field;
  }

  CCorePackets core{game};
};

TEST_F(EntryQueueRoad, ApplyAloneWaitAndLetTheCallRunOut) {
  mgr->SetScreenSize(1024, 768);
  SessionOptions().m_bShowBattleFieldIcon = 1;
  WriteUiBitmap("battle_field\\apply_individual.bmp", 90, 20, 0xFF80A0C0);
  auto* row = dynamic_cast<UIButtonsOfBasicWnd*>(mgr->MakeWindow(kWndButtonsOfBasic));
  ASSERT_NE(row, nullptr);
  Frame(0, 0);
  ClickOn(row->m_buttons[UIButtonsOfBasicWnd::kBattleField]);
  auto* queue = dynamic_cast<UIEntryQueueWnd*>(mgr->GetWindow(kWndEntryQueue));
  ASSERT_NE(queue, nullptr);
  Frame(0, 0);

  // Alone: the box asks (the bench answers yes) and the request goes out.
  ClickOn(queue->m_buttons[UIEntryQueueWnd::kApplyAlone]);
  ASSERT_TRUE(PumpUntil([this] { return !ReceivedOf(kPacketQueueApply).empty(); }));
  Bytes apply{0xD7, 0x08, 0x01, 0x00};
  const Bytes name = Name("meadow_duel");
  apply.insert(apply.end(), name.begin(), name.end());
  EXPECT_EQ(ReceivedOf(kPacketQueueApply).front(), apply);

  Bytes accepted{0xD8, 0x08, 0x01};
  accepted.insert(accepted.end(), name.begin(), name.end());
  map.Push(accepted);
  ASSERT_TRUE(PumpUntil([this] { return IsOpen(kWndEntryQueueStandBy); }));
  EXPECT_EQ(CEntryQueueMgr::GetInstance()->m_bInQueue, 1);

  Bytes call{0xDF, 0x08};
  call.insert(call.end(), name.begin(), name.end());
  const Bytes caller = Name("arena_keeper");
  call.insert(call.end(), caller.begin(), caller.end());
  map.Push(call);
  ASSERT_TRUE(PumpUntil([this] { return IsOpen(kWndEntryQueueRequest); }));
  for (int second = 0; second < 25 && IsOpen(kWndEntryQueueRequest); ++second) {
    clock->Advance(1001);
    Frame(0, 0);
  }
  EXPECT_FALSE(IsOpen(kWndEntryQueueRequest));
  EXPECT_FALSE(IsOpen(kWndEntryQueueStandBy));
  ASSERT_TRUE(PumpUntil([this] { return !ReceivedOf(kPacketQueueEnterReply).empty(); }));
  Bytes decline{0xE0, 0x08, 0x02};
  decline.insert(decline.end(), name.begin(), name.end());
  decline.insert(decline.end(), caller.begin(), caller.end());
  EXPECT_EQ(ReceivedOf(kPacketQueueEnterReply).front(), decline);
  EXPECT_EQ(CEntryQueueMgr::GetInstance()->m_bInQueue, 0);
}

}  // namespace
}  // namespace wtest
