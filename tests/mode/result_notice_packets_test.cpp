// The result-code notices from the scripted map server: the line of each
// code in its colour and chat kind, raised or sent twice as the packet says,
// codes without a line, the name-request answers with the asked name in
// front, message ids outside the table, the class-dependent notice and the
// windows the results close, open or tell.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/globals.h"
#include "notice_fixture.h"
#include "session/party_booking_data.h"
#include "session/session_records.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "session/skill_data.h"
#include "world/mode_map_state.h"
#include "world/mode_requests.h"
#include "world/mode_social.h"

namespace {

using namespace noticefix;

constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kCyan = 0xFFFF00;
constexpr uint32_t kYellow = 0x00FFFF;

class ResultNotices : public NoticeTest {
 protected:
  std::vector<int> StandInIds() const override {
    return {kWndItemShop,    kWndItemPurchase, kWndParty,    kWndGuildTip,  kWndGuildCreate,
            kWndGuildHelper, kWndItemMoveBox,  kWndCashShop, kWndSeekParty, kWndSeekPartyMb};
  }
};

TEST_F(ResultNotices, CodeLinesKeepTheirColourKindAndHowTheyAreShown) {
  struct Case {
    Bytes packet;
    std::vector<Line> pending;  // shown without a raise
    std::vector<Line> raised;
    std::vector<Line> twice;
  };
  const Case cases[] = {
      {Pkt(0x00CA).U8(0).Finish(), {}, {{"m54", kCyan, 0}}, {}},
      {Pkt(0x00CA).U8(9).Finish(), {}, {{"m1940", kRed, 0}}, {}},
      {Pkt(0x00CA).U8(5).Finish(), {}, {}, {}},
      {Pkt(0x00CD).U8(0).Finish(), {}, {{"m152", 0x0032FF, 0}}, {}},
      {Pkt(0x00CD).U8(7).Finish(), {}, {{"m151", 0x0032FF, 0}}, {}},
      {Pkt(0x010D).Finish(), {}, {{"m147", kRed, 0}}, {}},
      {Pkt(0x014A).U32(3).Finish(), {{"m830", kYellow, 0}}, {}, {}},
      {Pkt(0x014A).U32(1).Finish(), {}, {}, {}},
      {Pkt(0x0169).U8(2).Finish(), {}, {{"m380", kCyan, 4}}, {}},
      {Pkt(0x0173).U8(5).Finish(), {{"m1717", kYellow, 4}}, {}, {}},
      {Pkt(0x01FE).U16(0).U8(1).Finish(), {{"m814", kRed, 0}}, {}, {}},
      {Pkt(0x0215).U32(40).Finish(), {{"m915", 0x9B9BFF, 7}}, {}, {}},
      {Pkt(0x0215).U32(26).Finish(), {}, {}, {}},
      {Pkt(0x08CE).Finish(), {{"m1950", kRed, 0}}, {}, {}},
      {Pkt(0x0A17).U32(2).Finish(), {{"dynamic npc not found ", 0x64FFFF, 0}}, {}, {}},
      {Pkt(0x02C9).U8(0).Finish(), {{"m1326", 0x64FFFF, 0}}, {}, {}},
      {Pkt(0x07E6).U16(0).U32(17).Finish(), {{"[" + std::string(GetSkillName(0)) + "] m17", 0xFFCDCD, 10}}, {}, {}},
      {Pkt(0x010B).U32(0).Finish(), {}, {{"m145m146", kCyan, 0}}, {}},
      // The mail results are plain lines: a hidden chat window stays hidden.
      {Pkt(0x09ED).U8(0).Finish(), {{"m2587", 0x64FFFF, 0}}, {}, {}},
      {Pkt(0x09F2).U64(7).U8(0).U8(1).Finish(), {{"m2592", 0x64FFFF, 0}}, {}, {}},
      {Pkt(0x09F4).U64(7).U8(0).U8(2).Finish(), {{"m2590", 0x64FFFF, 0}}, {}, {}},
      {Pkt(0x0A12).Fixed("Rolf", 24).U8(0).Finish(), {{"m2604", 0x64FFFF, 0}}, {}, {}},
      {Pkt(0x0A51).U32(0).U16(0).U16(0).Fixed("", 24).Finish(), {{"m2615", 0x64FFFF, 0}}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << (c.packet[0] | c.packet[1] << 8));
    EXPECT_EQ(Handle(c.packet), CGameMode::DispatchResult::kHandled);
    EXPECT_EQ(Pending(), c.pending);
    EXPECT_EQ(Raised(), c.raised);
    EXPECT_EQ(Twice(), c.twice);
    CloseChat();
  }
}

TEST_F(ResultNotices, TwiceLinesReachTheBroadcastDisplayAndMessageIdsPickTheirColour) {
  Open(kWndChat);
  struct Case {
    Bytes packet;
    std::vector<Line> lines;
  };
  const Case cases[] = {
      {Pkt(0x011E).U8(1).Finish(), {{"m214", kRed, 0}}},
      {Pkt(0x0189).U16(3).Finish(), {{"m1335", kCyan, 0}}},
      {Pkt(0x0291).U16(1879).Finish(), {{"m1879", kRed, 0}}},
      {Pkt(0x0291).U16(1878).Finish(), {{"m1878", 0xFFFFFF, 0}}},
      {Pkt(0x09CD).U16(1221).U32(0x123456).Finish(), {{"m1221", kRed, 0}}},
      {Pkt(0x09CD).U16(40).U32(0x123456).Finish(), {{"m40", 0x123456, 0}}},
      // Ids outside the message table show nothing, not a placeholder.
      {Pkt(0x0291).U16(5000).Finish(), {}},
      {Pkt(0x09CD).U16(65535).U32(1).Finish(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.empty() ? "none" : c.lines[0].text);
    Handle(c.packet);
    EXPECT_EQ(Raised(), c.lines);
    EXPECT_EQ(Twice(), c.lines);
    EXPECT_TRUE(Pending().empty());
  }
}

TEST_F(ResultNotices, NameRequestAnswersPutTheNameInFrontAndClearThePendingFlag) {
  m_mode.Social().m_blockName = "Bob";
  struct Case {
    Bytes packet;
    std::vector<Line> raised;
  };
  const Case cases[] = {
      {Pkt(0x00D1).U8(0).U8(0).Finish(), {}},
      {Pkt(0x00D1).U8(1).U8(0).Finish(), {{"Bobm196", kYellow, 0}}},
      {Pkt(0x00D1).U8(0).U8(2).Finish(), {{"Bobm195", kYellow, 0}}},
      {Pkt(0x00D2).U8(1).U8(1).Finish(), {{"m3430", kYellow, 0}}},
      {Pkt(0x00D2).U8(1).U8(2).Finish(), {}},
      {Pkt(0x0AE1).Fixed("Cy", 24).U8(1).U8(2).Finish(), {{"Cym3394", kYellow, 0}}},
  };
  for (const Case& c : cases) {
    m_mode.PendingRequests().m_bBlockRequestPending = 1;
    Handle(c.packet);
    EXPECT_EQ(m_mode.PendingRequests().m_bBlockRequestPending, 0);
    EXPECT_EQ(Raised(), c.raised);
    EXPECT_TRUE(Pending().empty());
  }
}

TEST_F(ResultNotices, NameListAndTheClassDependentNotice) {
  Handle(VarPkt(0x00D4).Finish());
  EXPECT_EQ(Raised(), (std::vector<Line>{{"m3395", kCyan, 0}}));
  Handle(VarPkt(0x00D4).Fixed("Ann", 24).Fixed(std::string(24, 'z'), 24).Zeros(5).Finish());
  EXPECT_EQ(Raised(), (std::vector<Line>{{"m3396", kCyan, 0}, {"Ann", kCyan, 0}, {std::string(24, 'z'), kCyan, 0}}));

  struct Case {
    int job;
    std::string text;  // "" none
  };
  for (const Case& c : {Case{25, ""}, Case{4222, ""}, Case{24, "m1175"}, Case{4065, "m1040"}, Case{1, "m245"}}) {
    SessionStatus().m_job = c.job;
    Handle(Pkt(0x013B).U16(3).Finish());
    const std::vector<Line> lines = AllLines();
    const std::vector<Line> want = c.text.empty() ? std::vector<Line>{} : std::vector<Line>{{c.text, 0xFFFF64, 0}};
    EXPECT_EQ(lines, want) << c.job;
  }
}

// The user count: message 178 with the count, but one service words the
// count for its players (its administrators still get the number).
TEST_F(ResultNotices, TheUserCountIsWordedForThePlayersOfOneService) {
  struct Case {
    int serviceType;
    int32_t count;
    std::string text;
  };
  for (const Case& c : {Case{0, 2500, "m178"}, Case{3, 2500, "m826"}, Case{3, 50000, "m829"}}) {
    SCOPED_TRACE(testing::Message() << c.serviceType << " " << c.count);
    g_serviceType = c.serviceType;
    Handle(Pkt(0x00C2).I32(c.count).Finish());
    EXPECT_EQ(Raised(), (std::vector<Line>{{c.text, kYellow, 0}}));
  }
  g_serviceType = 0;
}

TEST_F(ResultNotices, ResultsCloseOpenAndTellTheirWindows) {
  // The shop closes for every code of 0x00CA, with a line or without.
  Open(kWndItemShop);
  Open(kWndItemPurchase);
  Handle(Pkt(0x00CA).U8(5).Finish());
  EXPECT_EQ(Mgr().GetWindow(kWndItemShop), nullptr);
  EXPECT_EQ(Mgr().GetWindow(kWndItemPurchase), nullptr);

  Handle(Pkt(0x00FA).U8(0).Finish());
  EXPECT_NE(Mgr().GetWindow(kWndParty), nullptr);
  Handle(Pkt(0x00FA).U8(7).Finish());  // raised, no line
  EXPECT_NE(Mgr().GetWindow(kWndChat), nullptr);
  EXPECT_EQ(Raised(), (std::vector<Line>{{"m77", kCyan, 0}}));

  for (int id : {kWndGuildTip, kWndGuildCreate, kWndGuildHelper}) Open(id);
  Handle(Pkt(0x0167).U8(0).Finish());
  for (int id : {kWndGuildTip, kWndGuildCreate, kWndGuildHelper}) EXPECT_EQ(Mgr().GetWindow(id), nullptr) << id;

  StandIn* box = Open(kWndItemMoveBox);
  Handle(Pkt(0x096F).U16(3).U16(9).U8(0).Finish());
  ASSERT_EQ(box->Messages(), std::vector<int>{kMsgRefresh});
  EXPECT_EQ(box->noted[0].a, 3);
  EXPECT_EQ(box->noted[0].b, 9);
  EXPECT_EQ(Mgr().GetWindow(kWndItemMoveBox), nullptr);

  StandIn* shop = Open(kWndCashShop);
  Handle(Pkt(0x0849).U32(0).U16(8).U32(100).U32(7).Finish());
  ASSERT_EQ(shop->Messages(), std::vector<int>{kMsgCashShopValues});
  EXPECT_EQ(shop->noted[0].a, 100);
  EXPECT_EQ(shop->noted[0].b, 7);
  Handle(Pkt(0x0849).U32(0).U16(0).U32(1).U32(2).Finish());
  Handle(Pkt(0x0849).U32(0).U16(13).U32(1).U32(2).Finish());
  Handle(Pkt(0x0849).U32(0).U16(0xFFFF).U32(1).U32(2).Finish());  // any other result, the top ones too
  EXPECT_EQ(AllLines(),
            (std::vector<Line>{
                {"m374", kCyan, 4}, {"m2171", 0x64FFFF, 0}, {"m1814", kRed, 0}, {"m57", kRed, 0}, {"m57", kRed, 0}}));
  EXPECT_EQ(shop->noted.size(), 2u);  // code 0 tells the shop too, code 13 does not

  // The party booking window opens in place of the small one.
  Open(kWndSeekPartyMb);
  Handle(Pkt(0x0803).U16(0).Finish());
  EXPECT_NE(Mgr().GetWindow(kWndSeekParty), nullptr);
  EXPECT_EQ(Mgr().GetWindow(kWndSeekPartyMb), nullptr);
  EXPECT_EQ(SessionSocial().PartyBooking()->m_registerTick, 100000u);
  Handle(Pkt(0x0807).U16(0).Finish());
  EXPECT_EQ(Mgr().GetWindow(kWndSeekParty), nullptr);
}

TEST_F(ResultNotices, MailItemReturnedSplitsItsSlotOrShowsTheRefusal) {
  CItemData slot;
  slot.m_index = 12;
  slot.m_count = 5;
  slot.SetItemId(501);
  SessionRecords().AddPendingItem(slot);
  Handle(Pkt(0x0A07).U8(1).U16(12).U16(2).U16(44).Finish());
  EXPECT_EQ(SessionRecords().GetPendingItem(0).m_count, 3);
  EXPECT_EQ(SessionRecords().PendingItemWord(), 44);
  EXPECT_TRUE(Pending().empty());
  Handle(Pkt(0x0A07).U8(0).U16(12).U16(2).U16(0).Finish());
  EXPECT_EQ(Pending(), (std::vector<Line>{{"m2602", 0x64FFFF, 0}}));
  EXPECT_EQ(SessionRecords().GetPendingItem(0).m_count, 3);
}

// The refusal of a trade request is its message text formatted with no
// values into a line of at most 79 bytes.
class TradeRefusalNotice : public ResultNotices {
 protected:
  std::map<int, std::string> OwnTexts() const override {
    return {{151, "%d%% refused " + std::string(80, 'x')}, {152, "Trade with %s refused"}};
  }
};

TEST_F(TradeRefusalNotice, TheTextIsFormattedWithoutValuesAndCut) {
  Handle(Pkt(0x00CD).U8(0).Finish());
  EXPECT_EQ(Raised(), (std::vector<Line>{{"Trade with  refused", 0x0032FF, 0}}));
  Handle(Pkt(0x00CD).U8(1).Finish());
  const std::string full = "% refused " + std::string(80, 'x');
  EXPECT_EQ(Raised(), (std::vector<Line>{{full.substr(0, 79), 0x0032FF, 0}}));
}

}  // namespace
