// Notices end to end on an entered map: the scripted map server sends a
// character's entry, the answer to a name request, an event text and a
// chat-room sign; the game mode's own frames receive and dispatch them, the
// real chat window files the answer and the event line under their tabs,
// and the room sign hangs over the character where the screen shows it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "3dlib/world.h"
#include "game_mode_fixture.h"
#include "map_packets_fixture.h"
#include "mode/game_mode_hosts.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "support/fake_servers.h"
#include "ui/controls/actor_titles.h"
#include "ui/controls/chat_his_box.h"
#include "ui/msg_str.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/chat/chat_tabs.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/windows_install.h"
#include "world/mode_social.h"
#include "world/pc.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

constexpr int32_t kOwner = 700;

class NoticeRoad : public GameModeFixture {
 protected:
  void SetUp() override {
    GameModeFixture::SetUp();
    WriteMap();
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id)
      table += (id == 196    ? std::string(" is blocked")
                : id == 2962 ? std::string("Event: %s")
                             : "m" + std::to_string(id)) +
               "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    RegisterGameWindows(*UIWindowMgr::GetInstance());
    m_oldTabs = GetChatTabs();
    SubChatTab all, events;
    all.name = "All";
    all.options[0] = true;
    events.name = "Events";
    events.options[21] = true;
    GetChatTabs().attached = {{0, all}, {1, events}};
    GetChatTabs().detached.clear();
    SetNpcActorMakers({[]() -> CGameActor* { return new CPc; }, nullptr, []() -> CGameActor* { return new CPc; }});
    CTolvConnection* conn = CTolvConnection::GetInstance();
    const ServerAddress address = m_map.Address();
    ASSERT_TRUE(conn->Connect(&address));
    CPacketIdKeyStream::GetInstance()->Next(1);
    ASSERT_TRUE(Until([this] { return m_map.AcceptCount() == 1; }));
  }
  void TearDown() override {
    SetNpcActorMakers({});
    if (m_mode) {
      m_mode->OnExit();
      m_mode.reset();
    }
    CTolvConnection::GetInstance()->Disconnect();
    GetChatTabs() = m_oldTabs;
    ClearMsgStringTable();
    GameModeFixture::TearDown();
  }
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 3000; ++i) {
      m_map.Pump();
      CTolvConnection::GetInstance()->Poll();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void Send(const Bytes& packet) {
    const CByteQueue& queue = CTolvConnection::GetInstance()->GetRecvQueue();
    const int want = queue.GetSize() + static_cast<int>(packet.size());
    m_map.Push(packet);
    ASSERT_TRUE(Until([&] { return queue.GetSize() >= want; }));
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      m_clock->Advance(16);
      m_mode->OnUpdate();
    }
  }

  testsupport::ScriptedServer m_map{testsupport::ServerKind::Map};
  SubChatTabLists m_oldTabs;
};

TEST_F(NoticeRoad, AnswersAndEventLinesReachTheirTabsAndARoomSignHangsOverItsOwner) {
  CGameMode& mode = Enter();
  RunFrames(5);
  int px = 0, py = 0;
  mode.GetPlayerCell(&px, &py);
  Bytes entry = mapfix::EntryPacket(mapfix::kEntries[8], kOwner, px + 1, py + 1);
  Send(entry);
  RunFrames(5);
  CGameActor* owner = mode.m_world->GetGameActor(kOwner);
  ASSERT_NE(owner, nullptr);

  mode.Social().m_blockName = "Bob";
  Send(Pkt(0x00D1).U8(1).U8(0).Finish());
  Send(VarPkt(0x0A6F).U16(2962).U32(0x00FF00).Text("Harvest").U8(0).Finish());
  Send(VarPkt(0x00D7).I32(kOwner).I32(55).U16(20).U16(1).U8(1).Text("Come in").Finish());
  RunFrames(5);

  auto* chat = dynamic_cast<UINewChatWnd*>(UIWindowMgr::GetInstance()->GetWindow(kWndChat));
  ASSERT_NE(chat, nullptr);  // the answer raised it
  ASSERT_EQ(chat->m_boxes.size(), 2u);
  const std::vector<std::string>& all = chat->m_boxes[0]->m_historyTexts;
  const std::vector<std::string>& events = chat->m_boxes[1]->m_historyTexts;
  EXPECT_NE(std::find(all.begin(), all.end(), "Bob is blocked"), all.end());
  EXPECT_EQ(std::find(all.begin(), all.end(), "Event: Harvest"), all.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "Event: Harvest"), events.end());

  const auto* sign = dynamic_cast<const UIChatRoomTitle*>(owner->m_titleWnd);
  ASSERT_NE(sign, nullptr);
  EXPECT_TRUE(UIWindowMgr::GetInstance()->IsWindowAlive(sign));
  EXPECT_EQ(sign->m_title, "Come in");
  EXPECT_EQ(sign->m_roomId, 55);
  // The owner stands on the screen and the sign is placed over it there.
  EXPECT_GT(owner->m_screenX, 0);
  EXPECT_LT(owner->m_screenX, 640);
  EXPECT_GT(owner->m_screenY, 0);
  EXPECT_LT(owner->m_screenY, 480);
  EXPECT_LT(sign->m_y, owner->m_screenY);
  EXPECT_LE(sign->m_x, owner->m_screenX);
  EXPECT_GE(sign->m_x + sign->m_w, owner->m_screenX);
}

}  // namespace
