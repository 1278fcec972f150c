// An achievement reward end to end over a real connection to the scripted
// map server and the real window manager: the server reports an achievement
// completed with its reward waiting (0x0A24), the menu icon bar marks its
// achievement icon, a click opens the book, whose summary links to the
// achievement, the receive button sends the reward request (0x0A25), and
// the server's update with the reward received hides the button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "item_road_fixture.h"
#include "mode/packets/effect_notice_packets.h"
#include "mode/packets/packet_route.h"
#include "net/tolv_connection.h"
#include "session/achievement_mgr.h"
#include "session/session_option_switches.h"
#include "session/session_records.h"
#include "support/fake_servers.h"
#include "support/temp_dir.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/text_button.h"
#include "ui/window_ids.h"
#include "windows/menu_icon_wnd.h"
#include "windows/quest/ach_book_wnd.h"
#include "windows/quest/ach_view_wnd.h"
#include "windows/windows_host.h"

namespace wtest {
namespace {

using testsupport::Bytes;
using testsupport::Pkt;

constexpr int32_t kId = 1201;

bool CompletedInSession(int32_t id) {
  CAchievementData data;
  SessionRecords().GetAchievementData(&data, id);
  return data.m_completed != 0;
}

class AchievementRoad : public ItemRoadTest {
 protected:
  void SetUp() override {
    ItemRoadTest::SetUp();
    UIWindowsHost host = GetUIWindowsHost();
    host.sendPacket = [](const std::vector<uint8_t>& packet) {
      Bytes copy = packet;  // the id is scrambled in place
      CTolvConnection::GetInstance()->SendPacket(static_cast<int>(copy.size()), copy.data());
    };
    SetUIWindowsHost(host);
    testsupport::WriteHostFile(dir.Path() + "/System/Achievement_list.lub",
                               "function main()\n"
                               "InsertAchieveInfo(1201, 'First steps', 'walk about', 'Walk a while.', 5)\n"
                               "InsertAchieveUIType(1201, 1, 'kind')\n"
                               "InsertAchieveResource(1201, 'walk', 10, 0)\n"
                               "InsertAchieveRewardItem(1201, 501)\n"
                               "SetAchieveIDByTab(1201, 3, 1)\n"
                               "return true, 'good'\nend\n");
    ASSERT_TRUE(CAchievementMgr::CreateInstance());
    CAchievementMgr::SetCompletedQuery(CompletedInSession);
    for (const char* state : {"normal", "over", "press"})
      for (const char* name : {"menu", "menu_new", "menu_close"})
        WriteUiBitmap("menu_icon\\bt_" + std::string(name) + "_" + state + ".bmp", 30, 18, 0xFF808080);
    for (const char* name :
         {"bt_achievement", "bt_achievement_press", "bt_achievement_new", "bt_achievement_new_press"})
      WriteUiBitmap("menu_icon\\" + std::string(name) + ".bmp", 40, 40, 0xFF808080);
    for (const char* state : {"out", "over", "press", "disable"})
      WriteUiBitmap(std::string("achievement_re\\btn_receive_") + state + ".bmp", 60, 20, 0xFF808080);
    RegisterMenuIconWindow(*mgr);
    RegisterAchievementBook(*mgr);
    SessionOptions().m_showMenuIcon = 1;
  }
  void TearDown() override {
    mgr->DeleteAllWindows();
    SessionRecords().ClearAchievementState();
    CAchievementMgr::DestroyInstance();
    CAchievementMgr::SetCompletedQuery(nullptr);
    ItemRoadTest::TearDown();
  }
  void Route(const uint8_t* packet, uint16_t length) override { RoutePacket(notices, packet, length); }
  static Bytes Update(uint8_t completed, uint8_t rewardReceived) {
    PacketWriter w = Pkt(0x0A24);
    w.I32(12).U16(2).I32(30).I32(100);  // total, level, level progress and goal
    w.I32(kId).U8(completed).I32(10);
    for (int i = 1; i < 10; ++i) w.I32(0);
    w.I32(1700000000).U8(rewardReceived);
    return w.Finish();
  }

  CEffectNoticePackets notices{game};
};

TEST_F(AchievementRoad, ACompletedRewardIsMarkedOpenedAndCollected) {
  mgr->SetScreenSize(1024, 768);
  auto* bar = dynamic_cast<UIMenuIconWnd*>(mgr->MakeWindow(kWndMenuIcon));
  ASSERT_NE(bar, nullptr);
  Frame(0, 0);

  // The server pushes the completion; the bar marks its achievement icon.
  map.Push(Update(1, 0));
  ASSERT_TRUE(PumpUntil([bar] { return !bar->Marks().empty(); }));
  EXPECT_EQ(bar->Marks(), std::vector<int>{450});
  Frame(0, 0);
  ASSERT_TRUE(bar->NewIcon(450)->m_show);

  // A click opens the book on its summary, whose latest link is the
  // achievement; following it selects the achievement in its category.
  ClickOn(bar->NewIcon(450));
  auto* book = dynamic_cast<UIAchievementWnd*>(mgr->GetWindow(kWndAchievement));
  ASSERT_NE(book, nullptr);
  EXPECT_TRUE(bar->Marks().empty());
  Frame(0, 0);
  ASSERT_EQ(book->Summary()->m_links[0]->GetDataValue(), kId);
  ClickOn(book->Summary()->m_links[0]);
  EXPECT_EQ(book->Tab(), 3);
  EXPECT_EQ(book->SubTab(), 1);
  UIAchViewWnd* view = book->View();
  ASSERT_EQ(view->SelectedId(), kId);
  Frame(0, 0);
  ASSERT_TRUE(view->ReceiveButton()->m_show);
  ASSERT_EQ(view->ReceiveButton()->m_disabled, 0);

  // Receive: the request reaches the server byte for byte; its answer says
  // the reward was received and the button goes.
  map.Expect(0x0A25).Reply(Update(1, 1));
  ClickOn(view->ReceiveButton());
  ASSERT_TRUE(PumpUntil([view] { return !view->ReceiveButton()->m_show; }));
  const auto sent = map.ReceivedOf(0x0A25);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes, (Bytes{0x25, 0x0A, 0xB1, 0x04, 0x00, 0x00}));
}

}  // namespace
}  // namespace wtest
