// The chat room window (28) as the game registers it, driven through the
// real window manager: the room's record and member list from the packet
// handlers' messages, the room's talk, the typed line, the member menu, the
// owner's settings and leaving.
#include "windows/status/chat_room_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/chat_colour.h"
#include "ui/controls/actor_titles.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/status/chat_room_setting_wnds.h"
#include "windows/status/menu_wnd.h"
#include "windows/windows_fixture.h"
#include "world/mode_social.h"

namespace wtest {
namespace {

constexpr int kVkReturn = 13;
constexpr const char* kOwn = "Alberta";  // the fixture's character

class ChatRoomWindow : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    WithoutChatWindow();
  }
  // The room as the handlers open it: record, empty list, members.
  UIChatRoomWnd* Open(const std::vector<std::pair<std::string, int>>& members) {
    auto* room = Make<UIChatRoomWnd>(kWndChatRoom);
    if (!room) return nullptr;
    SChatRoomInfo info;
    info.title = "Tea party";
    info.password = "kettle";
    info.roomType = 0;
    info.memberCount = static_cast<int>(members.size());
    info.memberLimit = 20;
    info.roomId = 77;
    room->SendMsg(nullptr, kMsgRoomClearMembers);
    room->SendMsg(nullptr, kMsgRoomInfo, reinterpret_cast<intptr_t>(&info));
    for (const auto& [name, role] : members)
      room->SendMsg(nullptr, kMsgRoomAddMember, reinterpret_cast<intptr_t>(name.c_str()), role);
    Frame(0, 0);
    return room;
  }
  static std::vector<std::string> Rows(const UIChatRoomWnd& room) { return room.m_memberList->m_items; }
  // Right click on the list row, as the player picks a member.
  void RightClickRow(UIChatRoomWnd& room, int row) {
    int x = 10, y = row * 14 + 7;
    room.m_memberList->LocalToScreen(&x, &y);
    Frame(x, y);
    Frame(x, y, false, false, true);
    Frame(x, y, false, false, false, true);
  }
  // A click on the open menu's entry.
  void ChooseEntry(int entry) {
    UIWindow* menu = mgr->GetWindow(kWndMenu);
    ASSERT_NE(menu, nullptr);
    Click(menu->m_x + 10, menu->m_y + (2 * entry + 1) * UIMenuWnd::kRowHeight);
  }
};

// Every child lies inside the window, none over the title bar's close button.
void ExpectInside(const UIWindow& window) {
  for (const UIWindow* child : window.m_children) {
    EXPECT_GE(child->m_x, 0);
    EXPECT_GE(child->m_y, 0);
    EXPECT_LE(child->m_x + child->m_w, window.m_w) << child->m_id;
    EXPECT_LE(child->m_y + child->m_h, window.m_h) << child->m_id;
  }
}

TEST_F(ChatRoomWindow, TheRecordAndMembersFromTheHandlersAreShown) {
  engine.log.clear();  // a surface that draws what it drew before calls no text engine
  UIChatRoomWnd* room = Open({{"Gwen", 1}, {kOwn, 0}, {"Ivo", 1}});
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->m_w, UIChatRoomWnd::kWidth);
  EXPECT_EQ(room->m_h, UIChatRoomWnd::kHeight);
  ExpectInside(*room);
  EXPECT_LE(room->m_x + room->m_w, mgr->GetScreenWidth());
  // The owner first and marked, in the owner's colour.
  EXPECT_EQ(Rows(*room), (std::vector<std::string>{"* Alberta", "Gwen", "Ivo"}));
  EXPECT_EQ(room->m_memberList->m_lineColors.at(0), UIChatRoomWnd::kOwnerColour);
  EXPECT_EQ(room->m_memberList->m_lineColors.at(1), UIChatRoomWnd::kMemberColour);
  EXPECT_EQ(room->GetTitleText(), "Tea party (3/20)");
  EXPECT_TRUE(room->GetRoom().password.empty());
  for (const char* label : {"Tea party (3/20)", "Talk", "Members (* owner)", "Say"})
    EXPECT_NE(FindDrawn(label), nullptr) << label;
  EXPECT_TRUE(room->IsOwnRoom());
  EXPECT_TRUE(room->m_setupButton->m_show);

  // 45 removes, 46 hands the room over (the server reports both members).
  room->SendMsg(nullptr, kMsgRoomRemoveMember, reinterpret_cast<intptr_t>("Ivo"));
  room->SendMsg(nullptr, kMsgChatRoomRole, reinterpret_cast<intptr_t>("Gwen"), 0);
  room->SendMsg(nullptr, kMsgChatRoomRole, reinterpret_cast<intptr_t>(kOwn), 1);
  EXPECT_EQ(Rows(*room), (std::vector<std::string>{"* Gwen", "Alberta"}));
  EXPECT_FALSE(room->IsOwnRoom());
  EXPECT_FALSE(room->m_setupButton->m_show);
  // A name added twice stays once; 43 empties the list.
  room->SendMsg(nullptr, kMsgRoomAddMember, reinterpret_cast<intptr_t>("Gwen"), 0);
  EXPECT_EQ(Rows(*room).size(), 2u);
  room->SendMsg(nullptr, kMsgRoomClearMembers);
  EXPECT_TRUE(Rows(*room).empty());
  EXPECT_TRUE(game.requests.empty());
}

TEST_F(ChatRoomWindow, TalkAndRoomLinesStayInTheRoomInTheirColours) {
  UIChatRoomWnd* room = Open({{kOwn, 0}});
  ASSERT_NE(room, nullptr);
  const struct {
    const char* text;
    uint32_t colour;
  } lines[] = {{"Gwen has joined the room.", kChatDarkTeal},
               {"Gwen : hello", kChatDarkGrey},
               {"Alberta : hi", kChatDarkGreen},
               {"Gwen was sent out of the room.", kChatMaroon}};
  for (const auto& line : lines)
    room->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>(line.text), line.colour, 1, 0);
  ASSERT_EQ(room->m_talk->m_historyTexts.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(room->m_talk->m_historyTexts[i], lines[i].text);
    EXPECT_EQ(room->m_talk->m_historyColors[i], lines[i].colour);
  }
  // A null line is ignored.
  room->SendMsg(nullptr, kMsgChatLine, 0, kChatRed, 1, 0);
  EXPECT_EQ(room->m_talk->m_historyTexts.size(), 4u);
}

TEST_F(ChatRoomWindow, ATypedLineIsAChatRequestAndLeavingWaitsForTheServer) {
  UIChatRoomWnd* room = Open({{kOwn, 0}, {"Gwen", 1}});
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(mgr->GetFocus(), room->m_input);
  Chars("hello room");
  Key(kVkReturn);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqChatLine});
  EXPECT_EQ(game.requests[0].chatMsg, "hello room");
  EXPECT_EQ(room->m_input->GetText(), std::string());
  // An empty line sends nothing; the Send button sends like Enter.
  Key(kVkReturn);
  EXPECT_EQ(game.requests.size(), 1u);
  room->m_input->SetText("/chat");
  ClickOn(room->m_sendButton);
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqChatLine, kReqChatLine}));

  // Leave and the close button ask the server; the window stays until it answers.
  ClickOn(room->m_leaveButton);
  room->SendMsg(nullptr, kMsgButtonClick, kCloseButtonId);
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqChatLine, kReqChatLine, kReqLeaveChatRoom, kReqLeaveChatRoom}));
  EXPECT_TRUE(game.requests[2].openWindows.count(kWndChatRoom));
  EXPECT_TRUE(IsOpen(kWndChatRoom));
}

TEST_F(ChatRoomWindow, TheOwnersMemberMenuHandsOverSendsOutAndWhispers) {
  UIChatRoomWnd* room = Open({{kOwn, 0}, {"Gwen", 1}});
  ASSERT_NE(room, nullptr);
  // The own row has no menu.
  RightClickRow(*room, 0);
  EXPECT_FALSE(IsOpen(kWndMenu));

  struct Case {
    const char* typed;
    int entry;
    int request;
  } const cases[] = {
      {"", 0, kReqChatRoomRole},   // make owner, role 0
      {"", 1, kReqChatRoomExpel},  // send out
      {"psst", 0, kReqWhisper},    // with a typed line the whisper comes first
  };
  for (const Case& c : cases) {
    game.requests.clear();
    room->m_input->SetText(c.typed);
    RightClickRow(*room, 1);
    ASSERT_TRUE(IsOpen(kWndMenu)) << c.entry;
    EXPECT_EQ(room->GetMenuCommands().size(), std::string(c.typed).empty() ? 2u : 3u);
    ChooseEntry(c.entry);
    EXPECT_FALSE(IsOpen(kWndMenu));
    ASSERT_EQ(game.Codes(), std::vector<int>{c.request}) << c.typed << c.entry;
    const Request& r = game.requests[0];
    if (c.request == kReqWhisper) {
      EXPECT_EQ(r.text, "Gwen");
      EXPECT_EQ(r.chatMsg, "psst");
    } else {
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.a)), "Gwen");
      if (c.request == kReqChatRoomRole) {
        EXPECT_EQ(r.b, 0);
      }
    }
  }
  // A member who left while the menu was open is not acted on.
  game.requests.clear();
  room->m_input->SetText("");
  RightClickRow(*room, 1);
  room->SendMsg(nullptr, kMsgRoomRemoveMember, reinterpret_cast<intptr_t>("Gwen"));
  ChooseEntry(1);
  EXPECT_TRUE(game.requests.empty());
}

TEST_F(ChatRoomWindow, AMemberOnlyWhispersAndTheOwnersSetupShowsTheKeptSettings) {
  UIChatRoomWnd* room = Open({{"Gwen", 0}, {kOwn, 1}, {"Ivo", 1}});
  ASSERT_NE(room, nullptr);
  RightClickRow(*room, 2);
  EXPECT_FALSE(IsOpen(kWndMenu));  // nothing typed: nothing to offer
  room->m_input->SetText("hi");
  RightClickRow(*room, 2);
  EXPECT_EQ(room->GetMenuCommands(), std::vector<int>{UIChatRoomWnd::kMenuWhisper});
  mgr->DeleteWindow(kWndMenu);
  // The setup button is the owner's: hidden here, and its click does nothing.
  EXPECT_FALSE(room->m_setupButton->m_show);
  room->SendMsg(nullptr, kMsgButtonClick, UIChatRoomWnd::kSetupId);
  EXPECT_FALSE(IsOpen(kWndChatRoomChange));

  // As owner, setup opens window 30 with what the game mode kept.
  room->SendMsg(nullptr, kMsgChatRoomRole, reinterpret_cast<intptr_t>(kOwn), 0);
  game.Social().m_chatRoomTitle = "Tea party";
  game.Social().m_chatRoomPassword = "kettle";
  game.Social().m_chatRoomValues = {0, 3, 10, 77};
  ClickOn(room->m_setupButton);
  auto* change = dynamic_cast<UIChatRoomChangeWnd*>(mgr->GetWindow(kWndChatRoomChange));
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(std::string(change->m_titleEdit->GetText()), "Tea party");
  EXPECT_EQ(std::string(change->m_passwordEdit->GetText()), "kettle");
  EXPECT_EQ(change->m_memberLimit, 10);
  EXPECT_EQ(change->m_private, 1);
}

}  // namespace
}  // namespace wtest
