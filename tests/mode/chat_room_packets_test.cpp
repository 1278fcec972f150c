// The chat-room packets from the scripted map server: the sign over a room's
// owner, entering a room with its member list (owner out of view, a sign of
// another room, more names than the room holds), members joining and
// leaving in order, the settings changing, and the answers to making and
// joining a room.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "3dlib/world.h"
#include "notice_fixture.h"
#include "ui/controls/actor_titles.h"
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

std::vector<std::string> MemberNames(const CGameModeState& state) {
  std::vector<std::string> names;
  for (const ChatRoomMember& m : state.Social().m_chatRoomMembers) names.push_back(m.name);
  return names;
}

class ChatRoomPackets : public NoticeTest {
 protected:
  std::vector<int> StandInIds() const override { return {kWndChatRoom, kWndChatRoomChange}; }
  void SetUp() override {
    NoticeTest::SetUp();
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
  // The player inside room kRoom (limit 4) with the owner and one member.
  StandIn* EnterRoom() {
    EXPECT_EQ(Handle(Sign(0x00D7, kOwner, kRoom, 4, 2, 1, "Room")), CGameMode::DispatchResult::kHandled);
    Handle(Entered(kRoom, {{0, "Owner"}, {1, "Amy"}}));
    StandIn* room = Window(kWndChatRoom);
    if (room) room->noted.clear();
    return room;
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
  EXPECT_EQ(Window(kWndChatRoom), nullptr);
}

TEST_F(ChatRoomPackets, EnteringOpensTheRoomOnlyForTheOwnersSignOfThatRoom) {
  // Owner unknown or out of view: nothing at all.
  m_mode.PendingRequests().m_bRequest45Pending = 1;
  Handle(Entered(kRoom, {{0, "Owner"}}));
  EXPECT_EQ(m_mode.PendingRequests().m_bRequest45Pending, 0);
  Handle(Sign(0x00D7, 999, 90, 5, 1, 1, "far"));
  Handle(Entered(90, {{0, "Owner"}}));
  EXPECT_EQ(Window(kWndChatRoom), nullptr);

  // The owner's sign is of another room: the sign goes, no window opens.
  Handle(Sign(0x00D7, kOwner, kRoom, 5, 1, 1, "Room"));
  m_mode.Social().m_chatRoomOwners[91] = kOwner;
  Handle(Entered(91, {{0, "Owner"}}));
  EXPECT_EQ(SignOf(m_ownerActor), nullptr);
  EXPECT_EQ(Window(kWndChatRoom), nullptr);
}

TEST_F(ChatRoomPackets, EnteringShowsTheMembersInPacketOrderUpToTheRoomsLimit) {
  Handle(Sign(0x00D7, kOwner, kRoom, 3, 1, 1, "Room"));
  Handle(Entered(kRoom, {{0, "Owner"}, {1, "Amy"}, {1, "Bob"}, {1, "Cid"}}));
  EXPECT_EQ(SignOf(m_ownerActor), nullptr);  // inside the room the sign is not shown
  StandIn* room = Window(kWndChatRoom);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->Messages(), (std::vector<int>{kMsgRoomClearMembers, kMsgRoomInfo, kMsgRoomAddMember,
                                                kMsgRoomAddMember, kMsgRoomAddMember}));
  // The count is that of the names kept, whatever the sign said.
  EXPECT_EQ(room->noted[1].room.memberCount, 3);
  EXPECT_EQ(room->noted[1].room.title, "Room");
  EXPECT_EQ(room->noted[2].text, "Owner");
  EXPECT_EQ(room->noted[2].b, 0);
  EXPECT_EQ(room->noted[4].text, "Bob");
  EXPECT_EQ(room->noted[4].b, 1);
  EXPECT_EQ(MemberNames(m_mode), (std::vector<std::string>{"Owner", "Amy", "Bob"}));
  EXPECT_EQ(m_mode.Social().m_chatRoomValues[3], kRoom);
  EXPECT_EQ(m_mode.Social().m_chatRoomValues[1], 3);
}

TEST_F(ChatRoomPackets, JoiningLeavingAndChangesKeepTheMemberListInOrder) {
  StandIn* room = EnterRoom();
  ASSERT_NE(room, nullptr);
  Handle(Joined(3, "Bob"));
  Handle(Joined(4, "Cid"));
  EXPECT_EQ(MemberNames(m_mode), (std::vector<std::string>{"Owner", "Amy", "Bob", "Cid"}));
  // The room holds 4: a fifth name is dropped, its line still shows.
  Handle(Joined(5, "Dan"));
  EXPECT_EQ(MemberNames(m_mode), (std::vector<std::string>{"Owner", "Amy", "Bob", "Cid"}));
  ASSERT_GE(room->noted.size(), 3u);
  EXPECT_EQ(room->noted[0].message, kMsgRoomInfo);
  EXPECT_EQ(room->noted[0].room.memberCount, 3);
  EXPECT_EQ(room->noted[1].message, kMsgRoomAddMember);
  EXPECT_EQ(room->noted[1].text, "Bob");
  EXPECT_EQ(room->noted[1].b, 1);
  EXPECT_EQ(room->noted[2].message, kMsgChatLine);
  EXPECT_EQ(room->noted[2].text, "m179");
  EXPECT_EQ(static_cast<uint32_t>(room->noted[2].b), 0x808000u);

  struct Case {
    std::string name;
    int reason;
    std::string line;  // "" none
  };
  for (const Case& c : {Case{"Amy", 0, "m180"}, Case{"Cid", 1, "m181"}, Case{"Bob", 2, ""}}) {
    SCOPED_TRACE(c.name);
    room->noted.clear();
    Handle(Left(2, c.name, c.reason));
    ASSERT_GE(room->noted.size(), 2u);
    EXPECT_EQ(room->noted[1].message, kMsgRoomRemoveMember);
    EXPECT_EQ(room->noted[1].text, c.name);
    EXPECT_EQ(room->noted.size(), c.line.empty() ? 2u : 3u);
    if (!c.line.empty()) {
      EXPECT_EQ(room->noted[2].text, c.line);
      EXPECT_EQ(static_cast<uint32_t>(room->noted[2].b), 0x000080u);
    }
  }
  EXPECT_EQ(MemberNames(m_mode), (std::vector<std::string>{"Owner"}));

  // New settings of the room the player is in: shown and kept.
  room->noted.clear();
  Handle(Sign(0x00DF, kOwner, kRoom, 6, 1, 0, "Renamed"));
  ASSERT_EQ(room->Messages(), std::vector<int>{kMsgRoomInfo});
  EXPECT_EQ(room->noted[0].room.title, "Renamed");
  EXPECT_EQ(m_mode.Social().m_chatRoomTitle, "Renamed");
  EXPECT_EQ(m_mode.Social().m_chatRoomValues[2], 6);

  // The player's own name leaving closes the room windows without a line.
  Open(kWndChatRoomChange);
  Handle(Left(0, "Tester", 0));
  EXPECT_EQ(Mgr().GetWindow(kWndChatRoom), nullptr);
  EXPECT_EQ(Mgr().GetWindow(kWndChatRoomChange), nullptr);
  EXPECT_TRUE(AllLines().empty());
  EXPECT_TRUE(m_mode.Social().m_chatRoomMembers.empty());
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
  EXPECT_EQ(Window(kWndChatRoom), nullptr);

  // Made: the room the make request kept, with the player as its owner.
  m_mode.Social().m_chatRoomTitle = "Mine";
  m_mode.Social().m_chatRoomValues = {1, 0, 8, -1};
  Handle(Pkt(0x00D6).U8(0).Finish());
  EXPECT_EQ(Raised(), (std::vector<Line>{{"m64", 0xFFFF00, 0}}));
  StandIn* room = Window(kWndChatRoom);
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(room->Messages(), (std::vector<int>{kMsgRoomInfo, kMsgRoomClearMembers, kMsgRoomAddMember}));
  EXPECT_EQ(room->noted[0].room.title, "Mine");
  EXPECT_EQ(room->noted[0].room.memberCount, 1);
  EXPECT_EQ(room->noted[0].room.memberLimit, 8);
  EXPECT_EQ(room->noted[2].text, "Tester");
  EXPECT_EQ(room->noted[2].b, 0);
  EXPECT_EQ(MemberNames(m_mode), std::vector<std::string>{"Tester"});
}

}  // namespace
