// The chat, whisper and broadcast packets with bytes from the map-server
// stand-in, through the game mode's dispatcher: accepted lengths, the ignore
// list and the no-talk switches, colours and kinds of the lines, balloons
// over speakers and at the top centre, hostile texts.

#include "mode/packets/chat_packets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/auto_reply.h"
#include "chat_fixture.h"
#include "mode/quest_balloon.h"
#include "session/item_data.h"
#include "session/login_records.h"
#include "session/party_records.h"
#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "session/session_social.h"
#include "ui/balloon_text.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/markup.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "windows/chat/new_chat_wnd.h"
#include "world/mode_balloons.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

CChatPackets& ChatOf(CGameMode& mode) { return mode.PacketFamily<CChatPackets>(); }

Bytes ActorChat(uint32_t id, const std::string& text) { return VarPkt(0x008D).U32(id).Text(text).Finish(); }

class ChatPackets : public ChatFixture {
 protected:
  // The lines delivered since the last call, whole.
  std::vector<UIPendingChatLine> NewLines() {
    const auto& all = Mgr().GetPendingChatLines();
    std::vector<UIPendingChatLine> lines(all.begin() + static_cast<long>(m_linesSeen), all.end());
    m_linesSeen = all.size();
    return lines;
  }
};

TEST_F(ChatPackets, PublicChatShowsALineAndABalloonWithinItsLengths) {
  Speaker* speaker = AddSpeaker(700);
  struct Case {
    size_t textBytes;  // packet length = 8 + text
    bool shown;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{361, true}, Case{362, false}}) {
    SCOPED_TRACE(c.textBytes);
    speaker->talk.clear();
    Deliver(ActorChat(700, std::string(c.textBytes, 'x')));
    const auto lines = NewLines();
    ASSERT_EQ(lines.size(), c.shown ? (c.textBytes + 93) / 94 : 0u);  // lines come in pieces of 94
    EXPECT_EQ(speaker->talk.size(), c.shown ? 1u : 0u);
    if (!c.shown) continue;
    EXPECT_EQ(lines[0].colour, 0xFFFFFFu);
    EXPECT_EQ(lines[0].kind, 1);
    EXPECT_EQ(speaker->talk[0].text, std::string(c.textBytes, 'x'));
  }
}

TEST_F(ChatPackets, IgnoredSpeakersNoTalkAndForbiddenWords) {
  Speaker* player = AddSpeaker(701, 0);
  Speaker* monster = AddSpeaker(702, 5);
  SessionSocial().AddIgnoredActor(703);
  Speaker* ignored = AddSpeaker(703, 0);
  const char words[] = "darn#";
  g_forbiddenWordFilter.LoadFromBuffer(words, sizeof words - 1);

  Deliver(ActorChat(703, "you cannot hear me"));
  EXPECT_TRUE(NewLines().empty());
  EXPECT_TRUE(ignored->talk.empty());

  // A player's forbidden word is masked; a monster's is shown as sent.
  Deliver(ActorChat(701, "oh darn"));
  Deliver(ActorChat(702, "oh darn"));
  auto lines = NewLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "oh ****");
  EXPECT_EQ(lines[1].text, "oh darn");
  EXPECT_EQ(player->talk.at(0).text, "oh ****");

  // With "/notalkmsg" on, no line but still the balloon.
  g_commandSwitches.noTalkMsg = 1;
  Deliver(ActorChat(702, "quiet please"));
  EXPECT_TRUE(NewLines().empty());
  EXPECT_EQ(monster->talk.back().text, "quiet please");
}

TEST_F(ChatPackets, OwnPartyGuildAndOtherChannels) {
  Speaker* member = AddSpeaker(710);
  struct Case {
    Bytes packet;
    std::string text;
    uint32_t colour;
    int kind;
  };
  const Case cases[] = {
      {VarPkt(0x008E).Text("Tester : me").Finish(), "Tester : me", 0x00FF00, 1},
      {VarPkt(0x0109).U32(kOwnAccount).Text("Tester : us").Finish(), "Tester : us", 0x00C8FF, 3},
      {VarPkt(0x0109).U32(710).Text("Pal : us").Finish(), "Pal : us", 0xC8C8FF, 3},
      {VarPkt(0x017F).Text("Guildie : hi").Finish(), "Guildie : hi", 0xB4FFB4, 4},
      {VarPkt(0x02DC).U32(710).Zeros(24).Text("block").U8(0).Finish(), "block", 0x9B00FF, 1},
      {VarPkt(0x02C1).U32(710).U32(0x123456).Text("tinted").U8(0).Finish(), "tinted", 0x123456, 0},
      {VarPkt(0x098E).Zeros(24).Text("twenty").U8(0).Finish(), "twenty", 0xB4B4FF, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Deliver(c.packet);
    const auto lines = NewLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, c.text);
    EXPECT_EQ(lines[0].colour, c.colour);
    EXPECT_EQ(lines[0].kind, c.kind);
  }
  EXPECT_EQ(member->talk.size(), 3u);  // party, sender block, tinted (with its colour)
  EXPECT_EQ(member->talk.back().colour, 0x123456u);

  // "/notalkmsg2" hides guild chat and the kind-20 channel.
  g_commandSwitches.noTalkMsg2 = 1;
  Deliver(VarPkt(0x017F).Text("Guildie : hi").Finish());
  Deliver(VarPkt(0x098E).Zeros(24).Text("twenty").U8(0).Finish());
  EXPECT_TRUE(NewLines().empty());

  Deliver(Pkt(0x00C0).U32(710).U8(4).Finish());
  EXPECT_EQ(member->emotions, std::vector<int>{4});
}

TEST_F(ChatPackets, HostileTextsAreShownAsTheyCame) {
  AddSpeaker(720);
  // Format conversions stay text; a colour code and an item link reach the
  // window as mark-up.
  for (const std::string& text : {std::string("%s%n%x%%"), std::string("^ff0000red<ITEML>0000y1&07</ITEML>")}) {
    Deliver(ActorChat(720, text));
    const auto lines = NewLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, text);
  }
  // A coloured talk longer than 255 bytes is cut at a character boundary.
  std::string wide(253, 'a');
  wide += "\xB0\xA1\xB0\xA1";
  Deliver(VarPkt(0x02C1).U32(720).U32(0).Text(wide).U8(0).Finish());
  const auto lines = NewLines();
  ASSERT_FALSE(lines.empty());
  std::string joined;
  for (const auto& l : lines) joined += l.text;
  EXPECT_EQ(joined, std::string(253, 'a') + "\xB0\xA1");
}

// Window 28: notes the lines it is given.
class RoomStandIn : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    if (message == kMsgChatLine) lines.push_back({reinterpret_cast<const char*>(a), static_cast<uint32_t>(b)});
    return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
  std::vector<std::pair<std::string, uint32_t>> lines;
};

TEST_F(ChatPackets, InAChatRoomPublicChatGoesToTheRoomWithoutBalloons) {
  Speaker* speaker = AddSpeaker(730);
  UIWindowClass room;
  room.construct = [] { return std::make_unique<RoomStandIn>(); };
  room.width = room.height = 8;
  Mgr().RegisterWindowClass(kWndChatRoom, std::move(room));
  auto* window = dynamic_cast<RoomStandIn*>(Mgr().MakeWindow(kWndChatRoom));
  ASSERT_NE(window, nullptr);
  Deliver(ActorChat(730, "Passer : in the room"));
  Deliver(VarPkt(0x008E).Text("Tester : me too").Finish());
  EXPECT_EQ(window->lines, (std::vector<std::pair<std::string, uint32_t>>{{"Passer : in the room", 0x222222},
                                                                          {"Tester : me too", 0x007800}}));
  EXPECT_TRUE(NewLines().empty());
  EXPECT_TRUE(speaker->talk.empty());
}

class Whispers : public ChatPackets {};

Bytes Whisper(const std::string& name, const std::string& text, uint32_t notice = 0) {
  return VarPkt(0x0097).Fixed(name, 24).U32(notice).Text(text).Finish();
}

TEST_F(Whispers, IncomingWhispersAreTaggedByWhoSentThem) {
  CPartyMemberRecord pal;
  pal.m_valid = 1;
  pal.m_name = "Pal";
  SessionSocial().UpdateMemberNameEntry(pal);
  const std::string code = CSessionIds::MakeCharCodeText(150077);
  struct Case {
    Bytes packet;
    std::string line;
    int kind;
  };
  const Case cases[] = {
      {Whisper("Stranger", "hi"), "( From Stranger ) : hi", 2},
      {Whisper("Pal", "hi"), "[ Friend Pal ] : hi", 2},
      {VarPkt(0x09DE).U32(150077).Fixed("Stranger", 24).U8(0).Text("hi").Finish(),
       "( From Stranger [" + code + "] ) : hi", 2},
      {VarPkt(0x09DE).U32(150077).Fixed("Pal", 24).U8(0).Text("hi").Finish(), "[ Friend Pal (" + code + ") ] : hi", 2},
      {Whisper("Herald", "hear ye", 1), "[ Herald ] : hear ye", 22},
      // A name filling its whole field is cut to 23 bytes in both forms.
      {Whisper("Abcdefghijklmnopqrstuvwx", "hi"), "( From Abcdefghijklmnopqrstuvw ) : hi", 2},
      {VarPkt(0x09DE).U32(150077).Fixed("Abcdefghijklmnopqrstuvwx", 24).U8(0).Text("hi").Finish(),
       "( From Abcdefghijklmnopqrstuvw [" + code + "] ) : hi", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Deliver(c.packet);
    const auto lines = NewLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, c.line);
    EXPECT_EQ(lines[0].colour, 0x00FFFFu);
    EXPECT_EQ(lines[0].kind, c.kind);
  }
  // The notice flag also filled the broadcast balloon.
  ASSERT_NE(ChatOf(Mode()).m_broadcastBalloon, nullptr);
  EXPECT_EQ(ChatOf(Mode()).m_broadcastBalloon->GetLines().at(0), "[ Herald ] : hear ye");
  EXPECT_EQ(ChatOf(Mode()).m_broadcastBalloon->m_backdropArgb, 0x00FFFFu);

  // A blocked name vanishes unless the notice flag is set; the player's own
  // name prints nothing.
  SessionSocial().AddWhisperBlock("Pest");
  Deliver(Whisper("Pest", "buy now"));
  Deliver(Whisper("Tester", "note to self"));
  EXPECT_TRUE(NewLines().empty());
  Deliver(Whisper("Pest", "official", 1));
  EXPECT_EQ(NewLines().size(), 1u);
}

TEST_F(Whispers, AWhisperShownInTheChatWindowPutsItsSenderOnTheWhisperNameList) {
  UINewChatWnd* chat = MakeNewChatWindow();
  ASSERT_NE(chat, nullptr);
  ASSERT_NE(chat->m_whisperInput, nullptr);
  Deliver(Whisper("Stranger", "hi"));
  Deliver(Whisper("Stranger", "again"));
  Deliver(VarPkt(0x09DE).U32(150077).Fixed("Courier", 24).U8(0).Text("parcel").Finish());
  Deliver(Whisper("Tester", "note to self"));  // the player's own name shows no line
  EXPECT_EQ(chat->m_whisperInput->m_names, (std::vector<std::string>{"Stranger", "Courier"}));
}

TEST_F(Whispers, AutoReplyAnswersOnceAndNeverAnAutoReply) {
  g_commandSwitches.autoMsg = 1;
  g_autoReplyText = "away";
  Deliver(Whisper("Alice", "are you there"));
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 0x0096);
  EXPECT_EQ(TextOf(sent[0], 28), "NO MSG : 941away");
  // A whisper that begins with the auto-reply text gets no answer.
  Deliver(Whisper("Bob", "NO MSG : 941busy"));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Whispers, ResultsEchoTheWhisperOrSayWhyItFailed) {
  Request(11, "psst", reinterpret_cast<intptr_t>("Alice"));
  Sent();
  const std::string code = CSessionIds::MakeCharCodeText(150088);
  struct Case {
    uint8_t result;
    std::string line;
  };
  const Case cases[] = {{0, "( To Alice (" + code + ") : psst"},
                        {1, "(Alice)NO MSG : 148"},
                        {2, "(Alice)NO MSG : 149"},
                        {3, "(Alice)NO MSG : 150"},
                        {7, "(Alice)NO MSG : 148"}};
  for (const Case& c : cases) {
    Deliver(Pkt(0x09DF).U8(c.result).U32(150088).Finish());
    const auto lines = NewLines();
    ASSERT_EQ(lines.size(), 1u) << int(c.result);
    EXPECT_EQ(lines[0].text, c.line);
    EXPECT_EQ(lines[0].kind, 2);
  }
  // Greeting two friends swallows the next two delivery echoes.
  for (const char* name : {"Pal", "Mate"}) {
    CPartyMemberRecord r;
    r.m_valid = 1;
    r.m_name = name;
    SessionSocial().UpdateMemberNameEntry(r);
  }
  // The greetings are stored as the chat line, as the windows' start-up has
  // it, and go to this map's mode, as the mode manager's current mode.
  static CGameMode* s_mode = nullptr;
  s_mode = &Mode();
  CSessionHooks hooks = GetSessionHooks();
  hooks.setChatMsg = [](const char* text) { UIWindowMgr::GetInstance()->SetChatMsg(text ? text : ""); };
  hooks.sendModeMsg = [](int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) -> intptr_t {
    return s_mode->SendMsg(message, a, b, c, d);
  };
  SetSessionHooks(hooks);
  SessionSocial().GreetAllFriends(nullptr);
  EXPECT_EQ(Sent().size(), 2u);
  for (int i = 0; i < 3; ++i) Deliver(Pkt(0x09DF).U8(0).U32(150088).Finish());
  EXPECT_EQ(NewLines().size(), 1u);
}

class Broadcasts : public ChatPackets {};

Bytes Broadcast(const std::string& text) { return VarPkt(0x009A).Text(text).U8(0).Finish(); }

TEST_F(Broadcasts, KeywordsChooseColourKindAndBalloon) {
  struct Case {
    std::string text;
    std::string shown;
    uint32_t colour;
    int kind;
    bool notice;  // the notice balloon, else the broadcast balloon
  };
  const Case cases[] = {
      {"TOOLff0000Alert", "Alert", 0x0000FF, 22, false},
      {"bluehello", "hello", 0xFFFF00, 22, false},
      {"blu hello", "blu hello", 0x00FFFF, 22, false},
      {"Name#12 : the message", "Name: the message", 0x00FFFF, 22, true},
      {"#starts with a hash", "#starts with a hash", 0x00FFFF, 22, false},
      {"ssssquiet", "quiet", 0x00FFFF, 13, true},
      // The font name is zero-padded; the colour is the number as written.
      {std::string("miccGulim") + std::string(19, '\0') + "0000ffhello", "hello", 0x0000FF, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ChatOf(Mode()).m_broadcastBalloon = nullptr;  // forget (the window manager keeps them)
    Mode().Balloons().m_noticeWnd = nullptr;
    Deliver(Broadcast(c.text));
    const auto lines = NewLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, c.shown);
    EXPECT_EQ(lines[0].colour, c.colour);
    EXPECT_EQ(lines[0].kind, c.kind);
    UITransBalloonText* balloon = c.notice ? Mode().Balloons().m_noticeWnd : ChatOf(Mode()).m_broadcastBalloon;
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(c.notice ? ChatOf(Mode()).m_broadcastBalloon : Mode().Balloons().m_noticeWnd, nullptr);
    EXPECT_EQ(balloon->GetLines().at(0), c.shown);
    EXPECT_EQ(balloon->m_y, 51);
  }
}

TEST_F(Broadcasts, TheBalloonGoesTwentySecondsAfterItsLastFill) {
  Deliver(Broadcast("first"));
  UITransBalloonText* balloon = ChatOf(Mode()).m_broadcastBalloon;
  ASSERT_NE(balloon, nullptr);
  // A notice stacks 17 pixels under the broadcast balloon.
  Deliver(Broadcast("ssssunder"));
  ASSERT_NE(Mode().Balloons().m_noticeWnd, nullptr);
  EXPECT_EQ(Mode().Balloons().m_noticeWnd->m_y, balloon->m_y + balloon->m_h + 17);
  m_clock->Advance(15000);
  Deliver(Broadcast("second"));
  EXPECT_EQ(ChatOf(Mode()).m_broadcastBalloon, balloon) << "the same balloon, refilled";
  EXPECT_EQ(balloon->GetLines().at(0), "second");
  m_clock->Advance(15000);
  Mode().QuestBalloon().OnFrame();
  ChatOf(Mode()).OnFrame();
  EXPECT_EQ(ChatOf(Mode()).m_broadcastBalloon, balloon) << "15 s after the refill";
  EXPECT_EQ(Mode().Balloons().m_noticeWnd, nullptr) << "30 s after its fill";
  m_clock->Advance(5001);
  Mode().QuestBalloon().OnFrame();
  ChatOf(Mode()).OnFrame();
  EXPECT_EQ(ChatOf(Mode()).m_broadcastBalloon, nullptr);
}

// The broadcasts' notices, the cash shop's special offers and the item
// announcements fill one balloon: a later notice replaces the text of an
// earlier one instead of covering it with a second balloon.
TEST_F(Broadcasts, NoticesOfEveryKindFillTheOneNoticeBalloon) {
  constexpr int kOfferItem = 501;
  CItemData offer;
  offer.SetItemId(kOfferItem);
  SessionInventory().TabItemLists()[8].push_back(offer);
  Deliver(Broadcast("ssssfirst notice"));
  UITransBalloonText* balloon = Mode().Balloons().m_noticeWnd;
  ASSERT_NE(balloon, nullptr);
  const size_t windows = Mgr().GetTopWindows().size();
  struct Case {
    testsupport::Bytes packet;
    uint32_t backdrop;
  };
  const Case cases[] = {{Pkt(0x09B2).U16(kOfferItem).U32(60).Finish(), 0x62B0FF},
                        {Pkt(0x09B3).U16(kOfferItem).Finish(), 0xFF3200}};
  for (const Case& c : cases) {
    Deliver(c.packet);
    const auto lines = NewLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Mode().Balloons().m_noticeWnd, balloon);
    EXPECT_EQ(Mgr().GetTopWindows().size(), windows) << "no second balloon";
    ASSERT_EQ(balloon->GetLines().size(), 1u);
    EXPECT_EQ(balloon->GetLines()[0], lines.back().text);
    EXPECT_EQ(balloon->m_backdropArgb, c.backdrop);
    EXPECT_EQ(balloon->m_y, 51);
  }
  SessionInventory().TabItemLists()[8].clear();
}

// The coloured broadcast's chat line keeps its item links for the chat window
// to show as links; only the balloon shows the items' names.
TEST_F(Broadcasts, ColouredBroadcastKeepsItemLinksForTheChatWindow) {
  // The chat window's conversion, as the windows' start-up installs it, for
  // the one link of this test.
  SetChatTextConverter([](std::string_view text) {
    std::string shown(text);
    const std::string link = "<ITEML>sword</ITEML>";
    if (const size_t at = shown.find(link); at != std::string::npos) shown.replace(at, link.size(), "<Sword>");
    return shown;
  });
  const std::string text = "sale <ITEML>sword</ITEML>";
  Deliver(VarPkt(0x01C3).U32(0x00FF0000).U16(0).U16(14).U16(0).U16(0).Text(text).U8(0).Finish());
  const auto lines = NewLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, text);
  EXPECT_EQ(lines[0].colour, 0x0000FFu);
  EXPECT_EQ(lines[0].kind, 22);
  ASSERT_NE(Mode().Balloons().m_noticeWnd, nullptr);
  EXPECT_EQ(Mode().Balloons().m_noticeWnd->GetLines().at(0), "sale <Sword>");
  SetChatTextConverter(nullptr);
}

// The pass texts are formatted with a time where the rank notice shows them;
// in place of the number notice they have none, and their placeholders show
// as nothing rather than as themselves.
TEST_F(Broadcasts, TheNumberNoticesPassTextsShowNoPlaceholders) {
  std::string table;
  for (int i = 0; i <= 1271; ++i)
    table += std::string(i == 1124 ? "Pass ends in %d days" : i == 1125 ? "Pass ended %d:%d" : "") + "#";
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  struct Case {
    int service;
    int32_t first;
    const char* shown;
  };
  for (const Case& c :
       {Case{15, -50, "Pass ends in  days"}, Case{15, -100, "Pass ended :"}, Case{12, 7, "Pass ended :"}}) {
    SCOPED_TRACE(c.first);
    g_serviceType = c.service;
    Mode().Balloons().m_noticeWnd = nullptr;
    Deliver(Pkt(0x027B).I32(c.first).I32(2).I32(3).Finish());
    ASSERT_NE(Mode().Balloons().m_noticeWnd, nullptr);
    EXPECT_EQ(Mode().Balloons().m_noticeWnd->GetLines().at(0), c.shown);
  }
  g_serviceType = 0;
  ClearMsgStringTable();
}

TEST_F(Broadcasts, RateNoticeListsThreeLinesBetweenRules) {
  // Totals 1000, 3000, 2000 (first, third, second); records of kinds 0 and 3.
  Bytes packet = VarPkt(0x097B)
                     .I32(1000)
                     .I32(3000)
                     .I32(2000)
                     .U8(0)
                     .I32(100)
                     .I32(300)
                     .I32(200)
                     .U8(3)
                     .I32(10)
                     .I32(30)
                     .I32(20)
                     .Finish();
  // The rate line's text takes the five values: the rates as floating-point
  // numbers with the conversion's precision, a conversion that does not take
  // a number shows it plainly.
  std::string table;
  for (int i = 0; i <= 3032; ++i)
    table += std::string(i == 3032 ? "x%.1f b%.2lf p%d %-4s| c%5.1f%%" : i == 1933 ? "Exp: " : "") + "#";
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  SessionLoginData().serverName = "srv";
  Deliver(packet);
  ClearMsgStringTable();
  const auto lines = NewLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].text, std::string(66, '='));
  EXPECT_EQ(lines[1].text, "Exp: x1.0 b0.10 p0.01 srv | c  0.0%");
  EXPECT_EQ(lines[4].text, std::string(66, '='));
  ASSERT_NE(Mode().Balloons().m_noticeWnd, nullptr);
  EXPECT_EQ(Mode().Balloons().m_noticeWnd->GetLines().size(), 3u);
}

}  // namespace
