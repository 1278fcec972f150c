// The NPC conversation as families of the game mode's tables: every packet
// id and request code of the NPC code is in the tables, and a packet and a
// request taken from the tables reach the NPC windows and the mode's state.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game_mode_fixture.h"
#include "mode/requests/npc_talk_requests.h"
#include "support/fake_servers.h"
#include "ui/game_requests.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/npc/npc_packets.h"
#include "windows/npc/npc_windows.h"
#include "world/mode_entry_state.h"

namespace {

using testsupport::VarPkt;

class NpcTalkFamilies : public GameModeFixture {
 protected:
  void SetUp() override {
    GameModeFixture::SetUp();
    RegisterNpcWindows(*UIWindowMgr::GetInstance());
    m_game = std::make_unique<CGameMode>();
    SetGameModeState(m_game.get());
  }
  void TearDown() override {
    SetGameModeState(nullptr);
    m_game.reset();
    GameModeFixture::TearDown();
  }
  void Dispatch(const std::vector<uint8_t>& bytes) { m_game->DispatchPacket(bytes.data(), bytes.size()); }
  int Request(int code) {
    EXPECT_NE(CGameMode::GetRequestTable().Find(code), nullptr) << code;
    return m_game->SendMsg(code);
  }

  std::unique_ptr<CGameMode> m_game;
};

TEST_F(NpcTalkFamilies, TheTablesHoldEveryNpcPacketAndRequest) {
  for (const NpcPacketEntry& entry : GetNpcPacketHandlers())
    EXPECT_TRUE(CGameMode::GetPacketTable().Find(entry.id).route == &entry) << std::hex << entry.id;
  for (const RequestRoute<CNpcTalkRequests>& route : CNpcTalkRequests::Routes())
    EXPECT_TRUE(CGameMode::GetRequestTable().IsRoutedTo<CNpcTalkRequests>(route.code)) << route.code;
}

TEST_F(NpcTalkFamilies, APacketAndARequestFromTheTablesReachTheConversation) {
  constexpr uint32_t kNpc = 110000123;
  Dispatch(VarPkt(0x00b4).U32(kNpc).Text("Hello, traveller.").Finish());
  EXPECT_NE(UIWindowMgr::GetInstance()->GetWindow(kWndSayDialog), nullptr);
  EXPECT_EQ(m_game->EntryState().m_bNpcTalk, 1);
  EXPECT_EQ(m_game->EntryState().m_currentNpcId, static_cast<int>(kNpc));

  Request(kReqCloseNpcWindows);
  EXPECT_EQ(UIWindowMgr::GetInstance()->GetWindow(kWndSayDialog), nullptr);
  EXPECT_EQ(m_game->EntryState().m_bNpcTalk, 0);

  // A text cut short of its NPC id opens nothing.
  const std::vector<uint8_t> cut = {0xb4, 0x00, 0x06, 0x00, 0x7b, 0x00};
  m_game->DispatchPacket(cut.data(), cut.size());
  EXPECT_EQ(UIWindowMgr::GetInstance()->GetWindow(kWndSayDialog), nullptr);
}

}  // namespace
