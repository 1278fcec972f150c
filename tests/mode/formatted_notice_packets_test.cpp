// The formatted and coloured notices from the scripted map server: server
// texts with their colour and kind (cut on a character boundary, empty ones
// dropped), message texts with the server's text or strings put in (never
// used as a format, the "%s" count stepping over two-byte characters), the
// gain lines of the own account only, the party settings' lines and the
// result-code notices with their windows.

#include "mode/packets/formatted_notice_packets.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "notice_fixture.h"
#include "session/character_numbers.h"
#include "session/session_inventory.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "world/mode_map_state.h"

namespace {

using namespace noticefix;

constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kCyan = 0xFFFF00;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr int32_t kOwnAccount = 2000001;

class FormattedNotices : public NoticeTest {
 protected:
  std::vector<int> StandInIds() const override {
    return {kWndPartySetup, kWndPartyMake, kWndAccountValues, kWndCashShop, kWndItemShop};
  }
  std::map<int, std::string> OwnTexts() const override {
    return {{2962, "event: %s"}, {100, "got %s!"},    {101, "%s and %s"}, {102, "%s%s%s%s"}, {103, "\xB0%s = %s"},
            {1613, "+%d exp"},   {3220, "%d/%d"},     {291, "Party"},     {292, "Exp"},      {293, "Pickup"},
            {738, "Share"},      {287, "Each"},       {288, "Even"},      {290, "Shuffle"},  {1535, "Lv"},
            {367, "Guild: %s"},  {1388, "%s is busy"}};
  }
  void SetUp() override {
    NoticeTest::SetUp();
    SessionStatus().m_accountId = kOwnAccount;
  }
};

TEST(StringConversionCount, StepsOverTwoByteCharacters) {
  struct Case {
    std::string text;
    int count;
  };
  const Case cases[] = {{"", 0},        {"%s", 1}, {"%s %s %s %s", 4}, {"%%s", 0},        {"\xB0%s", 0},
                        {"\xB0%%s", 1}, {"a%", 0}, {"%d %s", 1},       {"\xB0\xA1%s", 1}, {"\xB0", 0}};
  for (const Case& c : cases) EXPECT_EQ(CountStringConversions(c.text), c.count) << c.text;
}

TEST_F(FormattedNotices, ServerTextsAndMessageTextsWithTheirColourAndKind) {
  Open(kWndChat);  // lines whole, not in the held lines' pieces
  const std::string longText = std::string(254, 'a') + "\xB0\xA1" + std::string(300, 't');  // server texts are whole
  struct Case {
    Bytes packet;
    std::vector<Line> lines;
  };
  const Case cases[] = {
      {VarPkt(0x0ADB).U32(0x112233).Text("hello").U8(0).Text("junk").Finish(), {{"hello", 0x112233, 0}}},
      {VarPkt(0x0ADB).U32(0x112233).Text(longText).Finish(), {{longText, 0x112233, 0}}},
      {VarPkt(0x081F).U8(5).U32(0x445566).Text(longText).Finish(), {{longText, 0x445566, 5}}},
      {VarPkt(0x0A6F).U16(2962).U32(0x00FF00).Text(longText).U8(0).Finish(), {{"event: " + longText, 0x00FF00, 21}}},
      {VarPkt(0x081F).U8(5).U32(0x445566).Text("kinded").Finish(), {{"kinded", 0x445566, 5}}},
      {VarPkt(0x081F).U8(5).U32(0x445566).Finish(), {}},
      {VarPkt(0x0A6F).U16(2962).U32(0x00FF00).Text("Ann").U8(0).Finish(), {{"event: Ann", 0x00FF00, 21}}},
      {VarPkt(0x0A6F).U16(100).U32(0x00FF00).Text("%s%n%d").U8(0).Finish(), {{"got %s%n%d!", 0x00FF00, 0}}},
      {VarPkt(0x0A6F).U16(4000).U32(0x00FF00).Text("x").U8(0).Finish(), {}},
      {VarPkt(0x02C2).U16(101).Text("one").U8(0).Text("two").U8(0).Finish(), {{"one and two", 0xFFFFFF, 0}}},
      {VarPkt(0x02C2).U16(101).Text("one").Finish(), {{"one and ", 0xFFFFFF, 0}}},  // a missing string is empty
      {VarPkt(0x02C2).U16(102).Text("a").U8(0).Text("b").U8(0).Text("c").U8(0).Text("d").U8(0).Finish(), {}},
      {VarPkt(0x02C2).U16(103).Text("x").U8(0).Finish(), {{"\xB0%s = x", 0xFFFFFF, 0}}},
      {Pkt(0x015F).Fixed(std::string(40, 'g'), 40).Finish(), {{"Guild: " + std::string(40, 'g'), kYellow, 4}}},
      {Pkt(0x014B).U8(0).Fixed("Mo", 24).Finish(), {{"m387", kCyan, 0}}},
      {Pkt(0x014B).U8(1).Fixed("Mo", 24).Finish(), {}},
      {Pkt(0x09BB).U16(1).U16(0).Finish(), {{"m2501", kRed, 0}}},
      {Pkt(0x09BB).U16(1).U16(3).Finish(), {}},
      {Pkt(0x09BB).U16(3).U16(0).Finish(), {{"m2498", kRed, 0}}},
      {Pkt(0x09A6).U32(0).U32(0).U16(2).Finish(), {{"m3031", kRed, 0}}},
      {Pkt(0x09A6).U32(0).U32(0).U16(7).Finish(), {{"m2454", kRed, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << (c.packet[0] | c.packet[1] << 8));
    Handle(c.packet);
    EXPECT_EQ(AllLines(), c.lines);
  }
}

TEST_F(FormattedNotices, GuildStorageAnswersDecideWhatTheStorageTakes) {
  struct Case {
    Bytes packet;
    bool guild;
    int refused, canStore;
  };
  const Case cases[] = {
      {Pkt(0x09BB).U16(1).U16(3).Finish(), true, 0, 3},   // the guild's storage, storing allowed
      {Pkt(0x09BB).U16(1).U16(0).Finish(), true, 0, 0},   // ... storing not allowed
      {Pkt(0x09BB).U16(3).U16(0).Finish(), false, 1, 0},  // storing refused
      {Pkt(0x09BB).U16(0).U16(5).Finish(), false, 0, 0},  // a plain notice changes nothing
  };
  for (const Case& c : cases) {
    SessionInventory().ResetStorageModes();
    Handle(c.packet);
    EXPECT_EQ(SessionInventory().IsSecondStorageMode(), c.guild);
    EXPECT_EQ(SessionInventory().StorageModeFlag(), c.refused);
    EXPECT_EQ(SessionInventory().StorageModeValue(), c.canStore);
  }
}

TEST_F(FormattedNotices, GainsShowOnlyForTheOwnAccount) {
  struct Case {
    Bytes packet;
    std::vector<Line> lines;
  };
  const Case cases[] = {
      {Pkt(0x07F6).U32(kOwnAccount).I32(50).U16(1).U16(1).Finish(), {{"+50 expm1615", 0xBE58BE, 17}}},
      {Pkt(0x07F6).U32(kOwnAccount).I32(-5).U16(3).U16(0).Finish(), {{"m1616", kYellow, 17}}},
      {Pkt(0x07F6).U32(kOwnAccount + 1).I32(50).U16(1).U16(0).Finish(), {}},
      {Pkt(0x07F6).U32(kOwnAccount).I32(0).U16(1).U16(0).Finish(), {}},
      {Pkt(0x0ACC).U32(kOwnAccount).I32(0).I32(-2).U16(1).U16(0).Finish(), {{"0/-2m1616", kYellow, 17}}},
      {Pkt(0x0ACC).U32(kOwnAccount).I32(0).I32(0).U16(1).U16(0).Finish(), {}},
  };
  for (const Case& c : cases) {
    Handle(c.packet);
    EXPECT_EQ(AllLines(), c.lines);
  }
}

TEST_F(FormattedNotices, PartySettingsAreStoredAndPrintedSettingBySetting) {
  StandIn* setup = Open(kWndPartySetup);
  Handle(Pkt(0x07D8).U32(1).U8(5).U8(0).Finish());
  EXPECT_EQ(SessionStatus().Numbers().partySharing[0], 1);
  EXPECT_EQ(SessionSocial().PartyOption2(), 5);
  EXPECT_EQ(SessionSocial().PartyOption3(), 0);
  EXPECT_EQ(setup->Messages(), std::vector<int>{kMsgPartyOptions});
  // The second setting 5 has no line; the chat window was raised first.
  EXPECT_EQ(Raised(), (std::vector<Line>{{"Party - Exp : Even", kYellow, 11}, {"Party - Share : Each", kYellow, 11}}));

  Handle(Pkt(0x07D8).U32(2).U8(1).U8(1).Finish());
  EXPECT_EQ(Raised(), (std::vector<Line>{{"Party - Exp : Each(Lv)", kYellow, 11},
                                         {"Party - Pickup : Shuffle", kYellow, 11},
                                         {"Party - Share : Even", kYellow, 11}}));
  Handle(Pkt(0x0101).U32(2).Finish());
  Handle(Pkt(0x0101).U32(0).Finish());
  Handle(Pkt(0x0101).U32(9).Finish());
  EXPECT_EQ(Raised(), (std::vector<Line>{{"m373", kYellow, 11}, {"Party - Exp : Each", kYellow, 11}}));
  EXPECT_EQ(SessionStatus().Numbers().partySharing[0], 9);

  // The named-party settings, open instead, follow the options too.
  Mgr().DeleteWindow(kWndPartySetup);
  StandIn* named = Open(kWndPartyMake);
  ASSERT_NE(named, nullptr);
  Handle(Pkt(0x07D8).U32(0).U8(1).U8(0).Finish());
  EXPECT_EQ(named->Messages(), std::vector<int>{kMsgPartyOptions});
}

TEST_F(FormattedNotices, NameResultsAndShopResults) {
  struct Case {
    Bytes packet;
    bool raise;  // the chat window comes up
    std::vector<Line> raised;
  };
  const Case cases[] = {
      {Pkt(0x00FD).Fixed("Kim", 24).U8(1).Finish(), true, {{"Kimm2060", kRed, 0}}},
      {Pkt(0x00FD).Fixed("Kim", 24).U8(2).Finish(), true, {{"Kimm2061", kCyan, 0}}},
      {Pkt(0x02C5).Fixed("Kim", 24).U32(8).Finish(), true, {{"Kim is busy", kRed, 0}}},
      {Pkt(0x02C5).Fixed("Kim", 24).U32(6).Finish(), true, {}},  // raised, no line
      {Pkt(0x00FD).Fixed("Kim", 24).U8(6).Finish(), true, {}},
      {Pkt(0x02C5).Fixed("Kim", 24).U32(12).Finish(), true, {}},
      {Pkt(0x0289).U32(0).U32(0).U16(9).Finish(), true, {{"m1572", kRed, 0}}},
      {Pkt(0x0289).U32(0).U32(0).U16(10).Finish(), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << (c.packet[0] | c.packet[1] << 8));
    CloseChat();
    Handle(c.packet);
    EXPECT_EQ(Window(kWndChat) != nullptr, c.raise);
    EXPECT_EQ(Raised(), c.raised);
    EXPECT_TRUE(Pending().empty());
  }
  // Codes 0 and 8 keep the balances in the session, which the NPC shop's
  // cash list shows; the cash shop window is not touched.
  StandIn* shop = Open(kWndCashShop);
  StandIn* cashList = Open(kWndItemShop);
  cashList->m_isDirty = false;
  Handle(Pkt(0x0289).U32(300).U32(4).U16(0).Finish());
  EXPECT_TRUE(cashList->m_isDirty);  // drawn again with the new balances
  EXPECT_EQ(Raised(), (std::vector<Line>{{"m54", kCyan, 0}}));
  EXPECT_EQ(SessionStatus().m_cashPoints, 300);
  EXPECT_EQ(SessionStatus().m_bonusPoints, 4);
  Handle(Pkt(0x0289).U32(120).I32(-1).U16(8).Finish());
  EXPECT_EQ(Raised(), (std::vector<Line>{{"m1814", kRed, 0}}));
  EXPECT_EQ(SessionStatus().m_cashPoints, 120);
  EXPECT_EQ(SessionStatus().m_bonusPoints, -1);
  EXPECT_TRUE(shop->Messages().empty());

  // Code 0 of 0x09A6 keeps the values and opens or closes window 275 in turn.
  Handle(Pkt(0x09A6).U32(11).U32(22).U16(0).Finish());
  EXPECT_NE(Mgr().GetWindow(kWndAccountValues), nullptr);
  EXPECT_EQ(m_mode.MapState().m_accountValues, (std::array<int32_t, 2>{11, 22}));
  Handle(Pkt(0x09A6).U32(11).U32(22).U16(0).Finish());
  EXPECT_EQ(Mgr().GetWindow(kWndAccountValues), nullptr);
}

}  // namespace
