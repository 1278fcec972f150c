// The rank, time and billing notices from the scripted map server: the rank
// list's header, places and own points in the rank type's colours (the plain
// rule and white for an unknown type), the plan time by service type, the
// billing summary's labels and time parts, the hunting list cut to 5000
// bytes, the item notices and the exchange shop's short result list.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/globals.h"
#include "notice_fixture.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "world/mode_marks.h"

namespace {

using namespace noticefix;

constexpr char kRule[] = "===========================================";

Bytes RankList(int type) {
  auto w = Pkt(0x097D);
  w.U16(static_cast<uint32_t>(type));
  for (int i = 0; i < 10; ++i) w.Fixed("P" + std::to_string(i + 1), 24);
  for (int i = 0; i < 10; ++i) w.U32(static_cast<uint32_t>(100 - i));
  w.U32(7);
  return w.Finish();
}

std::string Korean(const char* utf8) { return plat::FromUtf8(utf8, plat::GetServiceCodePage()); }

class RankNotices : public NoticeTest {
 protected:
  std::vector<int> StandInIds() const override { return {kWndParaResult}; }
  std::map<int, std::string> OwnTexts() const override {
    return {
        {901, "pts %d %d"}, {1256, "%s: %d min"}, {1257, "%s: last minute"}, {1270, "%s: %d s"}, {2087, "expired: %s"}};
  }
  void TearDown() override {
    g_serviceType = 0;
    NoticeTest::TearDown();
  }
};

TEST_F(RankNotices, RankListsUseTheirTypesHeaderAndColours) {
  Handle(RankList(1));
  std::vector<Line> lines = Pending();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], (Line{"=========== ALCHEMIST RANK =============", 0x9BCD9B, 0}));
  EXPECT_EQ(lines[1], (Line{"[  1 ] P1                  :   100 POINT", 0xCDFFCD, 0}));
  EXPECT_EQ(lines[10], (Line{"[ 10 ] P10                 :    91 POINT", 0xCDFFCD, 0}));
  EXPECT_EQ(lines[11], (Line{kRule, 0x9BCD9B, 0}));
  EXPECT_EQ(lines[12], (Line{"MY POINT    :     7 POINT ", 0xCDFFCD, 0}));
  EXPECT_EQ(lines[13], (Line{kRule, 0x9BCD9B, 0}));

  // An unknown type: the plain rule as its header, everything white.
  Handle(RankList(7));
  lines = Pending();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], (Line{kRule, 0xFFFFFF, 0}));
  for (const Line& l : lines) EXPECT_EQ(l.colour, 0xFFFFFFu) << l.text;

  Handle(Pkt(0x097E).U16(0).U32(5).U32(6).Finish());
  Handle(Pkt(0x097E).U16(4).U32(5).U32(6).Finish());
  EXPECT_EQ(Pending(), (std::vector<Line>{{"pts 5 6", 0xCDCDCD, 0}}));
}

TEST_F(RankNotices, PlanTimeByServiceTypeAndPlanKind) {
  struct Case {
    int service;
    uint32_t plan;
    std::string text;  // "" none
  };
  const Case cases[] = {
      {0, 100, Korean("개인 정액제 시간이 2분 5초 남았습니다.")},
      {0, 300, Korean("PC방 정량제 시간이 2분 5초 남았습니다.")},
      {0, 400, ""},
      {6, 400, "Sisa waktu voucher kamu adalah 2 menit."},
      {3, 100, ""},
  };
  for (const Case& c : cases) {
    g_serviceType = c.service;
    Handle(Pkt(0x01C2).U32(c.plan).U32(125).Finish());
    const std::vector<Line> want = c.text.empty() ? std::vector<Line>{} : std::vector<Line>{{c.text, 0xFFFFFF, 0}};
    EXPECT_EQ(Pending(), want) << c.service << " " << c.plan;
  }
}

TEST_F(RankNotices, BillingSummaryLabelsAndTimeParts) {
  const int32_t now = plat::GetTimeSeconds();
  const int32_t tomorrow = now + 86400;
  const plat::LocalTime end = plat::ToLocalTime(tomorrow);
  char date[32];
  std::snprintf(date, sizeof date, "%04d/%02d/%02d", end.year, end.month, end.day);
  struct Case {
    int32_t kind, endTime, remaining;
    std::string line;
  };
  const Case cases[] = {
      {0x8021, tomorrow, 3700,
       Korean("(PC방-실버) 프리미엄 정액 요금제 (종료일시 : ") + date + Korean(" , 남은시간 : 1 시간 1 분 40 초)")},
      {0x8010, tomorrow, 3700, ""},
      {0x8013, now - 5, 60, Korean("프리미엄 정액 요금제 + Advanced Package")},
      {0x8003, now - 5, 61, Korean("프리미엄 정액 요금제 + Exp UP (남은시간 : 0 시간 1 분 1 초)")},
      {100, now - 5, 0, Korean("귀하는 무료요금제 사용자 입니다.")},
      {100, tomorrow, -1, ""},
      {1000, 0, 0, Korean("PC방의 요금제 정보는 요청할 수 없습니다.")},
      {77, 0, 0, Korean("과금정보 요청에 실패 했습니다.")},
  };
  for (const Case& c : cases) {
    Handle(Pkt(0x01C1).I32(c.kind).I32(c.endTime).I32(c.remaining).Finish());
    // The line is shown even when it stays empty.
    const std::vector<Line> lines = Pending();
    ASSERT_EQ(lines.size(), 1u) << std::hex << c.kind;
    EXPECT_EQ(lines[0].text, c.line) << std::hex << c.kind;
  }
}

TEST_F(RankNotices, HuntingListStatDumpAndItemNotices) {
  Open(kWndChat);  // lines whole, not in the held lines' pieces
  Handle(VarPkt(0x027A).Text(std::string(5000, 'h') + "over").Finish());
  std::vector<Line> lines = AllLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].text, std::string(5000, 'h'));
  EXPECT_EQ(lines[1].colour, 0xCDFFCDu);

  Handle(Pkt(0x0214).U8(10).U8(1).U8(20).U8(2).U8(30).U8(3).U8(40).U8(4).U8(50).U8(5).U8(60).U8(6).Zeros(28).Finish());
  lines = AllLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].text, "             STR= 10      AGI= 20      VIT= 30      INT= 40      DEX= 50      LUK=60");
  EXPECT_EQ(lines[1].colour, 0x00FF37u);

  // 61 seconds: the minutes line, then the last-minute line, each twice.
  Handle(Pkt(0x0298).U16(0).U32(61).Finish());
  const std::vector<Line> raised = Raised();
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised[0].text.substr(raised[0].text.size() - 7), ": 1 min");
  EXPECT_EQ(raised[1].text.substr(raised[1].text.size() - 13), ": last minute");
  EXPECT_EQ(Twice().size(), 2u);
  Handle(Pkt(0x0298).U16(0).U32(59).Finish());
  ASSERT_EQ(Raised().size(), 1u);
  Twice();

  // Boss notices reset the boss mark, kind 1 keeps the place silently.
  Handle(Pkt(0x0293).U8(1).U32(12).U32(34).U16(0).U16(0).Zeros(4).Fixed("Boss", 51).Finish());
  EXPECT_EQ(m_mode.Marks().m_bossCellX, 12);
  EXPECT_EQ(m_mode.Marks().m_bossCellY, 34);
  EXPECT_TRUE(Raised().empty());
  Handle(Pkt(0x0293).U8(9).U32(12).U32(34).U16(0).U16(0).Zeros(4).Fixed("Boss", 51).Finish());
  EXPECT_EQ(m_mode.Marks().m_bossCellX, -1);
}

TEST_F(RankNotices, ResultsWindowRowsAndHeight) {
  // Three records of item id, amount and price, and three bytes too few for
  // a fourth (the goods themselves: the item road's result list test).
  Handle(
      VarPkt(0x09D7).U8(0).U16(501).U16(5).U32(50).U16(502).U16(6).U32(60).U16(503).U16(7).U32(70).Zeros(3).Finish());
  StandIn* window = Window(kWndParaResult);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->Messages(), (std::vector<int>{kMsgShopMode, kMsgReread}));
  EXPECT_EQ(window->noted[0].a, 152);  // one row beyond two
  EXPECT_EQ(Raised(), (std::vector<Line>{{"m3043", 0x0000FF, 0}}));
  Handle(VarPkt(0x09D7).U8(1).Finish());
  EXPECT_EQ(window->noted.back().message, kMsgReread);
  EXPECT_EQ(window->noted[window->noted.size() - 2].a, 120);
  EXPECT_TRUE(Raised().empty());
}

}  // namespace
