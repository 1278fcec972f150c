// The roulette, captcha and bot-report, title and character information
// packets as the scripted map server sends them: the roulette asks for its
// prize list before it opens and keeps its stage, result and balances; the
// captcha pictures are assembled piece by piece only within the announced
// size and key; the character information table keeps its fields at 24 bytes.

#include "mode/packets/roulette_packets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/chat_colour.h"
#include "app/time_scheduler.h"
#include "session/quest_records.h"
#include "session/session_lua_helper.h"
#include "session/session_scripts.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "window_packets_fixture.h"
#include "windows/roullette_mgr.h"
#include "windows/server_window_ops.h"
#include "world/mode_names.h"

namespace {

using namespace winpk;

class RouletteStandIn : public NotedWindow, public IRouletteWnd {
 public:
  void SetStartAllowed(bool allowed_) override { allowed = allowed_; }
  bool allowed = true;
};

class CaptchaStandIn : public NotedWindow, public ICaptchaImageWnd {
 public:
  CCaptchaPicture& Picture() override { return picture; }
  void OnPictureComplete() override { ++completed; }
  void SetChallengeState(int count, int32_t time) override { state = {count, time}; }
  CCaptchaPicture picture;
  int completed = 0;
  std::pair<int, int32_t> state{-1, -1};
};

class RegisterStandIn : public NotedWindow, public ICaptchaRegisterWnd {
 public:
  std::span<const uint8_t> CompressedImage() const override { return image; }
  void SetSendButtonState(int state) override { button = state; }
  std::vector<uint8_t> image = std::vector<uint8_t>(2500, 7);
  int button = 1;
};

class ReporterStandIn : public NotedWindow, public IMacroReporterWnd {
 public:
  void AddCandidate(int32_t id) override { candidates.push_back(id); }
  std::vector<int32_t> candidates;
};

class RoulettePacketsTest : public WindowPacketsTest {
 protected:
  void SetUp() override {
    WindowPacketsTest::SetUp();
    ASSERT_TRUE(CRoulletteMgr::CreateInstance());
    StandIn<RouletteStandIn>({kWndRoulette});
    StandIn<CaptchaStandIn>({kWndMacroDetector, kWndCaptchaPreview});
    StandIn<RegisterStandIn>({kWndCaptchaRegister});
    StandIn<ReporterStandIn>({kWndMacroReporter});
    StandIn({kWndEquip});
  }
  void TearDown() override {
    CRoulletteMgr::DestroyInstance();
    WindowPacketsTest::TearDown();
  }
  static CRoulletteMgr& Data() { return *CRoulletteMgr::GetInstance(); }
  static int OffsetX() { return UIWindowMgr::GetInstance()->GetScreenWidth() / 2 - 320; }
  static int OffsetY() { return UIWindowMgr::GetInstance()->GetScreenHeight() / 2 - 240; }
  static Bytes Open(uint8_t result, uint8_t stage, uint8_t cell, uint16_t prize) {
    return Pkt(0x0a1a).U8(result).I32(5).U8(stage).U8(cell).U16(prize).I32(1).I32(2).I32(3).Finish();
  }
  // A prize list with the given (stage, cell, item, amount) entries.
  static Bytes Table(const std::vector<std::array<uint16_t, 4>>& entries, size_t extra = 0) {
    PacketWriter p = VarPkt(0x0a1c);
    p.U32(0);
    for (const auto& e : entries) p.U16(e[0]).U16(e[1]).U16(e[2]).U16(e[3]);
    p.Zeros(extra);
    return p.Finish();
  }
  static std::vector<uint16_t> ReceivedIds(const std::vector<Bytes>& packets) {
    std::vector<uint16_t> ids;
    for (const Bytes& p : packets) ids.push_back(static_cast<uint16_t>(p[0] | p[1] << 8));
    return ids;
  }
};

TEST_F(RoulettePacketsTest, OpenAsksForThePrizeListFirstAndTheListResolvesWhatTheOpenLeft) {
  // Cell 255: nothing landed, no square.
  Deliver(Open(0, 2, 255, 501));
  EXPECT_EQ(Data().GetStage(), 2);
  EXPECT_FALSE(Data().IsLanded());
  EXPECT_EQ(Data().GetHighlight()[0].sx, 0.0f);
  EXPECT_EQ(Data().GetBalances(), (std::array<int32_t, 3>{1, 2, 3}));
  EXPECT_EQ(Data().GetResultItem().GetIdNumber(), 0);  // no list yet: nothing to resolve
  EXPECT_EQ(ReceivedIds(Received()), std::vector<uint16_t>{kPacketRoulettePrizeRequest});
  EXPECT_EQ(OpenOf(kWndRoulette), nullptr);

  // Only whole entries on the board are taken: one came whole and on the
  // board, one off the board (stage 7), and half of a third.
  Deliver(Table({{2, 4, 501, 3}, {7, 0, 502, 1}}, 4));
  EXPECT_NE(OpenOf(kWndRoulette), nullptr);
  ASSERT_EQ(Data().GetPrizes().size(), 1u);
  EXPECT_EQ(Data().GetPrizes().begin()->second.m_count, 3);
  EXPECT_EQ(Data().GetResultItem().GetIdNumber(), 501);  // the remembered result found in the list

  // With the list a landed cell places the square and asks for nothing.
  UIWindowMgr::GetInstance()->DeleteWindow(kWndRoulette);
  Deliver(Open(0, 1, 3, 501));
  EXPECT_TRUE(Data().IsLanded());
  EXPECT_EQ(Data().GetLandedCell(), 3);
  EXPECT_EQ(Data().GetHighlight()[0].sx, static_cast<float>(36 * (1 + 3) + 173 + OffsetX() - 18));
  EXPECT_EQ(Data().GetHighlight()[0].sy, static_cast<float>(341 - 40 + OffsetY() + 17 + 18));
  EXPECT_NE(OpenOf(kWndRoulette), nullptr);
  EXPECT_EQ(Received().size(), 1u);  // still only the first request

  // Result 1 tells, other results change nothing.
  Deliver(Open(1, 0, 0, 0));
  Deliver(Open(9, 0, 0, 0));
  EXPECT_EQ(Texts(), std::vector<std::string>{"text2632"});
  EXPECT_EQ(Lines()[0].colour, kChatCoral);
  EXPECT_EQ(Data().GetStage(), 1);
}

TEST_F(RoulettePacketsTest, ListResolvesTheStagePrizeOfALandedSpin) {
  Deliver(Open(0, 2, 4, 0xFFFF));
  Deliver(Table({{2, 4, 601, 2}, {2, 4, 602, 5}, {1, 4, 603, 1}}));
  EXPECT_EQ(Data().GetStagePrize().GetIdNumber(), 602);  // the last prize of that place
  EXPECT_FALSE(Data().IsClosing());
}

TEST_F(RoulettePacketsTest, SpinResults) {
  auto* roulette = Made<RouletteStandIn>(kWndRoulette);
  const auto spin = [](uint8_t result, uint16_t stage) {
    return Pkt(0x0a20).U8(result).U16(stage).U16(4).U16(700).I32(7).I32(8).I32(9).Finish();
  };
  for (const uint8_t result : {0, 3}) {
    Data().Clear();
    roulette->allowed = true;
    Deliver(spin(result, 2));
    EXPECT_EQ(Data().GetStage(), 2);
    EXPECT_EQ(Data().GetLandedCell(), 4);
    EXPECT_FALSE(Data().IsLanded());
    EXPECT_EQ(Data().IsClosing(), result == 3);
    EXPECT_EQ(Data().GetResultId(), 700);
    EXPECT_EQ(Data().GetBalances(), (std::array<int32_t, 3>{7, 8, 9}));
    EXPECT_TRUE(Data().IsSpinning());
    EXPECT_EQ(Data().GetHighlight()[1].sx, static_cast<float>(461 + OffsetX() + 18));
    EXPECT_FALSE(roulette->allowed);
  }
  for (const uint8_t result : {1, 2, 4, 5, 6}) Deliver(spin(result, 0));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"text2634", "text2635", "text2693", "text2700"}));
  EXPECT_EQ(Lines().back().colour, kChatLightYellow);
  EXPECT_TRUE(roulette->allowed);
  EXPECT_EQ(Data().GetStage(), 2);  // a refusal leaves the stage
  // A stage beyond the board is held to it.
  Deliver(spin(0, 40));
  EXPECT_EQ(Data().GetStage(), 6);
}

TEST_F(RoulettePacketsTest, PrizeTakenAndCloseZeroTheSquareButKeepThePrizeList) {
  NotedWindow* roulette = Made<RouletteStandIn>(kWndRoulette);
  Data().AddPrize({0, 0, 501, 1});
  Data().SetHighlight(200, 200, 0, 0);
  Deliver(Pkt(0x0a22).U8(0).U16(501).Finish());
  EXPECT_EQ(Data().GetResultItem().GetIdNumber(), 501);
  EXPECT_FALSE(Data().IsLanded());
  EXPECT_EQ(Data().GetHighlight()[0].sx, 0.0f);
  EXPECT_EQ(Data().GetPrizes().size(), 1u);
  EXPECT_EQ(roulette->noted, (std::vector<NotedWindow::Msg>{{kMsgRefresh, 0, 0, 0, 0}}));
  for (uint8_t result : {1, 2, 3, 4}) Deliver(Pkt(0x0a22).U8(result).U16(0).Finish());
  Deliver(Pkt(0x0a1e).U8(1).Finish());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"text2636", "text2637", "text2638", "text2633"}));
  EXPECT_EQ(Lines().back().colour, kChatCoral);
  Data().SetHighlight(200, 200, 0, 0);
  Deliver(Pkt(0x0a1e).U8(0).Finish());
  EXPECT_EQ(Data().GetHighlight()[0].sx, 0.0f);
  EXPECT_EQ(OpenOf(kWndRoulette), nullptr);
}

TEST_F(RoulettePacketsTest, ChallengePictureIsAssembledInOrderWithinItsSize) {
  const auto piece = [](const std::array<uint8_t, 4>& key, const std::vector<uint8_t>& bytes) {
    return VarPkt(0x0a59).Bytes(key.data(), 4).Bytes(bytes).Finish();
  };
  const std::array<uint8_t, 4> key{1, 2, 3, 4}, other{1, 2, 3, 5};
  Deliver(Pkt(0x0a58).U16(5).Bytes(key.data(), 4).Finish());
  auto* challenge = OpenOf<CaptchaStandIn>(kWndMacroDetector);
  ASSERT_NE(challenge, nullptr);
  EXPECT_FALSE(challenge->m_show);
  Deliver(piece(other, {9, 9}));  // another key: dropped
  Deliver(piece(key, {10, 11}));
  Deliver(piece(key, {12, 13, 14, 15}));  // would pass the size: dropped
  EXPECT_EQ(challenge->completed, 0);
  Deliver(piece(key, {12, 13, 14}));
  EXPECT_EQ(challenge->picture.Bytes(), (std::vector<uint8_t>{10, 11, 12, 13, 14}));
  EXPECT_EQ(challenge->completed, 1);
  // A second start while the window is open changes nothing.
  Deliver(Pkt(0x0a58).U16(9).Bytes(other.data(), 4).Finish());
  EXPECT_EQ(challenge->picture.GetKey(), key);
  Deliver(Pkt(0x0a5b).U8(3).I32(60).Finish());
  EXPECT_TRUE(challenge->m_show);
  EXPECT_EQ(challenge->state, (std::pair<int, int32_t>{3, 60}));
}

TEST(CaptchaPicture, RefusesPicturesAndPiecesBeyondItsBounds) {
  CCaptchaPicture picture;
  const CCaptchaPicture::Key key{7, 7, 7, 7};
  EXPECT_FALSE(picture.Append(key, std::vector<uint8_t>{1}));  // not started
  EXPECT_FALSE(picture.Start(key, CCaptchaPicture::kMaxBytes + 1));
  EXPECT_FALSE(picture.Append(key, std::vector<uint8_t>{1}));
  EXPECT_TRUE(picture.Bytes().empty());
  ASSERT_TRUE(picture.Start(key, 2000));
  // A piece takes at most 1024 bytes.
  EXPECT_TRUE(picture.Append(key, std::vector<uint8_t>(1500, 3)));
  EXPECT_EQ(picture.Received(), CCaptchaPicture::kMaxPiece);
  EXPECT_FALSE(picture.Append(key, std::vector<uint8_t>(977, 4)));
  EXPECT_TRUE(picture.Append(key, std::vector<uint8_t>(976, 4)));
  EXPECT_TRUE(picture.Complete());
  // A new start of the same key begins again from nothing.
  ASSERT_TRUE(picture.Start(key, 3));
  EXPECT_EQ(picture.Bytes(), (std::vector<uint8_t>{0, 0, 0}));
  EXPECT_FALSE(picture.Complete());
}

TEST_F(RoulettePacketsTest, PreviewNamesAWrongKeyEvenWithoutItsWindow) {
  Deliver(Pkt(0x0a6a).I32(1).U16(4).U32(0).Finish());
  EXPECT_EQ(Texts(), std::vector<std::string>{"wrong captcha ID."});
  EXPECT_EQ(Lines()[0].colour, kChatRed);
  EXPECT_EQ(OpenOf(kWndCaptchaPreview), nullptr);
  const std::array<uint8_t, 4> key{4, 3, 2, 1};
  Deliver(Pkt(0x0a6a).I32(0).U16(2).Bytes(key.data(), 4).Finish());
  Deliver(VarPkt(0x0a6b).Bytes(key.data(), 4).U8(5).U8(6).Finish());
  auto* preview = OpenOf<CaptchaStandIn>(kWndCaptchaPreview);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->completed, 1);
  EXPECT_EQ(preview->picture.Bytes(), (std::vector<uint8_t>{5, 6}));
}

TEST_F(RoulettePacketsTest, RegistrationUploadsThePictureOfTheOpenWindow) {
  ASSERT_TRUE(CTimeScheduler::CreateInstance());
  const auto registered = [](int32_t result) { return Pkt(0x0a53).U32(0x11223344).I32(result).Finish(); };
  Deliver(registered(1));
  Deliver(registered(0));  // no registration window: told, nothing sent
  EXPECT_EQ(Texts(), (std::vector<std::string>{"text2882", "text2881"}));
  EXPECT_EQ(CTimeScheduler::GetInstance()->GetCount(), 0u);
  auto* window = Made<RegisterStandIn>(kWndCaptchaRegister);
  Deliver(registered(0));
  EXPECT_EQ(CTimeScheduler::GetInstance()->GetCount(), 1u);
  Deliver(Pkt(0x0a55).Finish());
  EXPECT_EQ(window->button, 0);
  ASSERT_FALSE(UIWindowMgr::GetInstance()->GetBoxLog().empty());
  EXPECT_EQ(UIWindowMgr::GetInstance()->GetBoxLog().back().text, "text2880");
  CTimeScheduler::DestroyInstance();
}

TEST_F(RoulettePacketsTest, ReportCandidatesGoToTheOpenReporter) {
  const Bytes candidates = VarPkt(0x0a6d).I32(2000005).I32(2000006).U8(1).U8(2).Finish();
  Deliver(candidates);  // closed: nothing to offer them to
  auto* reporter = Made<ReporterStandIn>(kWndMacroReporter);
  Deliver(candidates);
  EXPECT_EQ(reporter->candidates, (std::vector<int32_t>{2000005, 2000006}));
}

TEST_F(RoulettePacketsTest, CharacterInformationAndTitles) {
  ASSERT_TRUE(GiveSessionLua(SessionScripts(),
                             "function GetTitleString(id) if id == 9 then return "
                             "'Hero of the twenty-four bytes plus' end return nil end"));
  m_mode.RequestCharInfo(2000044);
  const std::string full(24, 'N');  // a name without its terminator
  Deliver(Pkt(0x0a30)
              .I32(2000044)
              .Fixed(full, 24)
              .Fixed("Party", 24)
              .Fixed("Guild", 24)
              .Fixed("Chief", 24)
              .I32(9)
              .Finish());
  const CharNameInfo& info = m_mode.NameCache().m_charInfos[2000044];
  EXPECT_EQ(info.name, full);
  EXPECT_EQ(info.partyName, "Party");
  EXPECT_EQ(info.guildName, "Guild");
  EXPECT_EQ(info.positionTitle, "Chief");
  EXPECT_EQ(info.fifthText, std::string("Hero of the twenty-four bytes plus").substr(0, 24));
  EXPECT_EQ(m_mode.NameCache().m_accountNames[2000044], full);
  EXPECT_EQ(m_mode.NameCache().GetCharInfoRequestAge(2000044), 2500u);  // no longer pending
  EXPECT_EQ(SessionQuestData().titleId, 0);  // another player's title is not the player's own

  // The own account's packet sets the player's title.
  Deliver(Pkt(0x0a30).I32(kOwnAccount).Fixed("Me", 24).Fixed("", 24).Fixed("", 24).Fixed("", 24).I32(9).Finish());
  EXPECT_EQ(SessionQuestData().titleId, 9);
  EXPECT_EQ(m_mode.NameCache().m_charInfos[kOwnAccount].fifthText, info.fifthText);

  NotedWindow* equip = Made(kWndEquip);
  Deliver(Pkt(0x0a2f).U8(1).I32(3).Finish());  // refused: nothing
  EXPECT_EQ(SessionQuestData().titleId, 9);
  Deliver(Pkt(0x0a2f).U8(0).I32(9).Finish());
  EXPECT_EQ(m_mode.NameCache().m_charInfos[kOwnAccount].fifthText, info.fifthText);
  EXPECT_EQ(equip->noted, (std::vector<NotedWindow::Msg>{{kMsgRefresh, 0, 0, 0, 0}}));
}

}  // namespace
