// The chat-room packets from the scripted map server: the sign over a room's
// owner, entering a room with its member list (owner out of view, a sign of
// another room, more names than the sign said), members joining and leaving
// in order, a flood of joins, the settings changing, and the answers to
// making and joining a room. The room windows are the game's own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "3dlib/world.h"
#include "notice_fixture.h"
#include "ui/controls/actor_titles.h"
#include "ui/controls/chat_his_box.h"
#include "windows/status/chat_room_wnd.h"
#include "windows/status/talk_windows.h"
#include "world/actor_msgs.h"
#include "world/mode_requests.h"
#include "world/mode_social.h"
#include "world/test_actor.h"

namespace {

using namespace noticefix;

constexpr int32_t kOwner = 501;
constexpr int32_t kRoom = 77;

Bytes Sign(uint16_t id, int32_t owner, int32_t room, int limit, int count, int type, const std::string& title) {
  return VarPkt(id)
      .I32(owner)
      .I32(room)
      .U16(static_cast<uint32_t>(limit))
      .U16(static_cast<uint32_t>(count))
      .U8(static_cast<uint32_t>(type))
      .Text(title)
      .Finish();
}

Bytes Entered(int32_t room, const std::vector<std::pair<int, std::string>>& members) {
  auto w = VarPkt(0x00DB);
  w.I32(room);
  for (const auto& [role, name] : members) w.I32(role).Fixed(name, 24);
  return w.Finish();
}

Bytes Joined(int count, const std::string& name) {
  return Pkt(0x00DC).U16(static_cast<uint32_t>(count)).Fixed(name, 24).Finish();
}
Bytes Left(int count, const std::string& name, int reason) {
  return Pkt(0x00DD).U16(static_cast<uint32_t>(count)).Fixed(name, 24).U8(static_cast<uint32_t>(reason)).Finish();
}

std::vector<std::string> MemberNames(const UIChatRoomWnd& room) {
  std::vector<std::string> names;
  for (const ChatRoomMember& m : room.GetMembers()) names.push_back(m.name);
  return names;
}

class ChatRoomPackets : public NoticeTest {
 protected:
  void SetUp() override {
    NoticeTest::SetUp();
    RegisterTalkWindows(Mgr());
    m_ownerActor = new TestActor;
    m_ownerActor->SetGid(kOwner);
    m_lent.world.AddGameObject(m_ownerActor);
    m_lent.world.AddActor(m_ownerActor);
  }
  void TearDown() override {
    // The sign goes with the window manager, before the world lets its actor go.
    m_ownerActor->SendMsg(nullptr, kActorMsgChatRoomTitleOff, 0, 0, 0, 0);
    NoticeTest::TearDown();
  }
  const UIChatRoomTitle* SignOf(const CGameActor* actor) const {
    return dynamic_cast<const UIChatRoomTitle*>(actor->m_titleWnd);
  }
  static UIChatRoomWnd* Room() { return dynamic_cast<UIChatRoomWnd*>(Mgr().GetWindow(kWndChatRoom)); }
  // The player inside room kRoom (limit 4) with the owner and one member.
  UIChatRoomWnd* EnterRoom() {
    EXPECT_EQ(Handle(Sign(0x00D7, kOwner, kRoom, 4, 2, 1, "Room")), CGameMode::DispatchResult::kHandled);
    Handle(Entered(kRoom, {{0, "Owner"}, {1, "Amy"}}));
    return Room();
  }
  // The room's talk: its lines and their colours.
  static std::vector<Line> Talk(const UIChatRoomWnd& room) {
    std::vector<Line> out;
    for (size_t i = 0; i < room.m_talk->m_historyTexts.size(); ++i)
      out.push_back({room.m_talk->m_historyTexts[i], room.m_talk->m_historyColors[i], 0});
    return out;
  }
  TestActor* m_ownerActor = nullptr;  // owned by the world
};

TEST_F(ChatRoomPackets, SignHangsOverAnOwnerInViewWithItsTitleCutTo60Bytes) {
  const std::string title = std::string(60, 'a') + std::string(20, 'b');
  EXPECT_EQ(Handle(Sign(0x00D7, kOwner, kRoom, 5, 2, 1, title)), CGameMode::DispatchResult::kHandled);
  const UIChatRoomTitle* sign = SignOf(m_ownerActor);
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->m_title, std::string(60, 'a'));
  EXPECT_EQ(sign->m_roomId, kRoom);
  EXPECT_EQ(sign->m_memberLimit, 5);
  EXPECT_EQ(sign->m_memberCount, 2);
  EXPECT_EQ(sign->m_roomType, 1);
  EXPECT_EQ(m_mode.Social().m_chatRoomOwners.at(kRoom), kOwner);

  // An owner out of view gets no sign, but the room's owner is known.
  Handle(Sign(0x00D7, 999, 78, 5, 1, 1, "far"));
  EXPECT_EQ(m_mode.Social().m_chatRoomOwners.at(78), 999);
  EXPECT_EQ(Room(), nullptr);
}

TEST_F(ChatRoomPackets, EnteringOpensTheRoomOnlyForTheOwnersSignOfThatRoom) {
  // Owner unknown or out of view: nothing at all.
  m_mode.PendingRequests().m_bRequest45Pending = 1;
  Handle(Entered(kRoom, {{0, "Owner"}}));
  EXPECT_EQ(m_mode.PendingRequests().m_bRequest45Pending, 0);
  Handle(Sign(0x00D7, 999, 90, 5, 1, 1, "far"));
  Handle(Entered(90, {{0, "Owner"}}));
  EXPECT_EQ(Room(), nullptr);

  // The owner's sign is of another room: the sign goes, no window opens.
  Handle(Sign(0x00D7, kOwner, kRoom, 5, 1, 1, "Room"));
  m_mode.Social().m_chatRoomOwners[91] = kOwner;
  Handle(Entered(91, {{0, "Owner"}}));
  EXPECT_EQ(SignOf(m_ownerActor), nullptr);
  EXPECT_EQ(Room(), nullptr);
}

// Every record is a member and the count is theirs, whatever the owner's
// sign said: more names than its limit are all shown.
TEST_F(ChatRoomPackets, EnteringShowsEveryMemberInPacketOrderWhateverTheSignSaid) {
  Handle(Sign(0x00D7, kOwner, kRoom, 3, 1, 1, "Room"));
  Handle(Entered(kRoom, {{0, "Owner"}, {1, "Amy"}, {1, "Bob"}, {1, "Cid"}}));
  EXPECT_EQ(SignOf(m_ownerActor), nullptr);  // inside the room the sign is not shown
  UIChatRoomWnd* room = Room();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetRoom().memberCount, 4);
  EXPECT_EQ(room->GetRoom().memberLimit, 3);
  EXPECT_EQ(room->GetRoom().title, "Room");
  EXPECT_EQ(room->GetRoom().roomId, kRoom);
  EXPECT_EQ(room->GetTitleText(), "Room (4/3)");
  EXPECT_EQ(MemberNames(*room), (std::vector<std::string>{"Owner", "Amy", "Bob", "Cid"}));
  EXPECT_EQ(room->GetMembers()[0].role, 0);
  EXPECT_EQ(room->GetMembers()[2].role, 1);
  EXPECT_EQ(m_mode.Social().m_chatRoomValues[3], kRoom);
  EXPECT_EQ(m_mode.Social().m_chatRoomValues[1], 4);
}

TEST_F(ChatRoomPackets, JoiningLeavingAndChangesKeepTheMemberListInOrder) {
  UIChatRoomWnd* room = EnterRoom();
  ASSERT_NE(room, nullptr);
  const size_t talkBefore = Talk(*room).size();
  Handle(Joined(3, "Bob"));
  EXPECT_EQ(room->GetRoom().memberCount, 3);
  Handle(Joined(4, "Cid"));
  // The room holds 4, and the server names a fifth: it is a member too.
  Handle(Joined(5, "Dan"));
  EXPECT_EQ(MemberNames(*room), (std::vector<std::string>{"Owner", "Amy", "Bob", "Cid", "Dan"}));
  EXPECT_EQ(room->GetMembers()[2].role, 1);
  EXPECT_EQ(room->GetRoom().memberCount, 5);
  const std::vector<Line> joined = Talk(*room);
  ASSERT_EQ(joined.size(), talkBefore + 3);
  EXPECT_EQ(joined.back(), (Line{"m179", 0x808000, 0}));

  struct Case {
    std::string name;
    int reason;
    std::string line;  // "" none
  };
  for (const Case& c : {Case{"Amy", 0, "m180"}, Case{"Cid", 1, "m181"}, Case{"Bob", 2, ""}}) {
    SCOPED_TRACE(c.name);
    const size_t before = Talk(*room).size();
    Handle(Left(2, c.name, c.reason));
    EXPECT_EQ(room->GetRoom().memberCount, 2);
    const std::vector<Line> talk = Talk(*room);
    ASSERT_EQ(talk.size(), before + (c.line.empty() ? 0 : 1));
    if (!c.line.empty()) {
      EXPECT_EQ(talk.back(), (Line{c.line, 0x000080, 0}));
    }
  }
  EXPECT_EQ(MemberNames(*room), (std::vector<std::string>{"Owner", "Dan"}));

  // New settings of the room: shown and kept; a join afterwards shows the
  // window's record with the new count, not the one the player entered.
  Handle(Sign(0x00DF, kOwner, kRoom, 6, 1, 0, "Renamed"));
  EXPECT_EQ(room->GetRoom().title, "Renamed");
  EXPECT_EQ(m_mode.Social().m_chatRoomTitle, "Renamed");
  EXPECT_EQ(m_mode.Social().m_chatRoomValues[2], 6);
  Handle(Joined(3, "Eve"));
  EXPECT_EQ(room->GetTitleText(), "Renamed (3/6)");

  // The player's own name leaving closes the room windows without a line.
  Mgr().MakeWindow(kWndChatRoomChange);
  Handle(Left(0, "Tester", 0));
  EXPECT_EQ(Mgr().GetWindow(kWndChatRoom), nullptr);
  EXPECT_EQ(Mgr().GetWindow(kWndChatRoomChange), nullptr);
  EXPECT_TRUE(AllLines().empty());
}

// A flood of joins (more names than any room holds): every member named is
// listed up to the lines the list box keeps, each row the member it names,
// the owner first; the title keeps the server's count. A join costs no more
// however many came before: past the box's lines it looks through the
// members kept (as many as the box has lines) and leaves the list as it is,
// where the player scrolled it too (when every join sorted and rebuilt the
// whole list, the last of 6,000 joins took three to four times the first).
// A member leaving makes room for the next one named.
TEST_F(ChatRoomPackets, AFloodOfJoinsKeepsEachRowTheMemberItNames) {
  UIChatRoomWnd* room = EnterRoom();
  ASSERT_NE(room, nullptr);
  constexpr int kJoins = 6000;
  const auto join = [&](int from, int to) {
    for (int i = from; i < to; ++i) Handle(Joined(3 + i, "m" + std::to_string(i)));
  };
  const auto rows = [&] {
    std::vector<std::string> names;
    for (const std::string& row : room->m_memberList->m_items) names.push_back(row);
    return names;
  };
  const auto shown = [&] {
    std::vector<std::string> names;
    for (const ChatRoomMember& m : room->GetMembers()) names.push_back((m.role == 0 ? "* " : "") + m.name);
    return names;
  };
  join(0, kJoins / 3);
  const std::vector<std::string> full = rows();
  EXPECT_EQ(full.size(), static_cast<size_t>(kChatHisMaxLines));
  EXPECT_EQ(full, shown());
  // The player scrolls the full list to its top; the joins that follow
  // change nothing in it.
  room->m_memberList->m_topLine = 0;
  join(kJoins / 3, kJoins);
  EXPECT_EQ(room->GetMembers().size(), static_cast<size_t>(kChatHisMaxLines));
  EXPECT_EQ(rows(), full);
  EXPECT_EQ(room->m_memberList->m_topLine, 0);
  EXPECT_EQ(rows()[0], "* Owner");
  EXPECT_EQ(rows()[1], "Amy");
  EXPECT_EQ(rows().back(), "m" + std::to_string(kChatHisMaxLines - 3));
  EXPECT_EQ(room->GetTitleText(), "Room (" + std::to_string(kJoins + 2) + "/4)");

  Handle(Left(kJoins + 1, "Amy", 0));
  Handle(Joined(kJoins + 2, "Late"));
  Handle(Joined(kJoins + 3, "Later"));
  EXPECT_EQ(rows(), shown());
  EXPECT_EQ(rows().size(), static_cast<size_t>(kChatHisMaxLines));
  EXPECT_EQ(rows().back(), "Late");
  // The row picked is the member the menu acts on.
  room->m_memberList->m_curSel = kChatHisMaxLines - 1;
  ASSERT_NE(room->SelectedMember(), nullptr);
  EXPECT_EQ(room->SelectedMember()->name, "Late");
}

TEST_F(ChatRoomPackets, JoinFailuresAndMakingARoom) {
  struct Case {
    int reason;
    std::string text;  // "" none
  };
  const Case cases[] = {{0, "m67"},  {1, "m7"},   {2, "m68"},  {3, ""}, {4, "m55"},
                        {5, "m432"}, {6, "m433"}, {7, "m434"}, {8, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    m_mode.PendingRequests().m_bRequest45Pending = 1;
    Handle(Pkt(0x00DA).U8(static_cast<uint32_t>(c.reason)).Finish());
    EXPECT_EQ(m_mode.PendingRequests().m_bRequest45Pending, 0);  // a new join request may go
    const std::vector<Line> lines = Raised();
    EXPECT_TRUE(Pending().empty());
    if (c.text.empty()) {
      EXPECT_TRUE(lines.empty());
    } else {
      EXPECT_EQ(lines, (std::vector<Line>{{c.text, 0x0000FF, 0}}));
    }
  }

  Handle(Pkt(0x00D6).U8(1).Finish());
  Handle(Pkt(0x00D6).U8(2).Finish());
  Handle(Pkt(0x00D6).U8(3).Finish());
  EXPECT_EQ(Raised(), (std::vector<Line>{{"m65", 0x0000FF, 0}, {"m66", 0x0000FF, 0}}));
  EXPECT_EQ(Room(), nullptr);

  // Made: the room the make request kept, with the player as its owner.
  m_mode.Social().m_chatRoomTitle = "Mine";
  m_mode.Social().m_chatRoomValues = {1, 0, 8, -1};
  Handle(Pkt(0x00D6).U8(0).Finish());
  EXPECT_EQ(Raised(), (std::vector<Line>{{"m64", 0xFFFF00, 0}}));
  UIChatRoomWnd* room = Room();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetRoom().title, "Mine");
  EXPECT_EQ(room->GetRoom().memberCount, 1);
  EXPECT_EQ(room->GetRoom().memberLimit, 8);
  EXPECT_EQ(MemberNames(*room), std::vector<std::string>{"Tester"});
  EXPECT_EQ(room->GetMembers()[0].role, 0);
  EXPECT_TRUE(room->IsOwnRoom());
}

}  // namespace
