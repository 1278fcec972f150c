// The battle-field entry queue: its manager (the table the scripts fill, the
// queue packets and requests, the replay chunk of its state) and its windows
// (the queue window and its list, stand-by, enter request and help).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/byte_writer.h"
#include "session/guild_data.h"
#include "session/quest_records.h"
#include "session/session.h"
#include "session/session_instance.h"
#include "session/session_social.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_viewer.h"
#include "ui/msg_str.h"
#include "ui/tagged_records.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/entry_queue_mgr.h"
#include "windows/queue/entry_queue_wnds.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

std::vector<std::string> g_waves;

EntryQueueRecord Queue(int id, const std::string& queueName, const std::string& displayName, int sizeA = 5,
                       int sizeB = 2) {
  EntryQueueRecord r;
  r.id = id;
  r.names = {queueName, displayName};
  r.numbersA = {sizeA, sizeB};
  r.bytes = {0, 0, 0, 0, 1};
  r.numbersB = {30, 0};
  r.texts = {"detail one", "detail two", "detail three", "summary", "field.bmp"};
  return r;
}

// A queue packet: the id, then the fields as given, zero-padded to length.
std::vector<uint8_t> Packet(uint16_t id, size_t length, std::initializer_list<std::pair<size_t, std::string>> texts,
                            int resultAt2 = -1) {
  std::vector<uint8_t> p(length, 0);
  plat::StoreLe(p.data(), id);
  if (resultAt2 >= 0) p[2] = static_cast<uint8_t>(resultAt2);
  for (const auto& [at, text] : texts) std::copy(text.begin(), text.end(), p.begin() + static_cast<long>(at));
  return p;
}

// The name field of a request: the name, a zero and zero padding.
std::vector<uint8_t> NameBytes(const std::string& name) {
  std::vector<uint8_t> field(24, 0);
  std::copy_n(name.begin(), std::min<size_t>(name.size(), 23), field.begin());
  return field;
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

class EntryQueueTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    WithoutChatWindow();
    RegisterStandIns({kWndMemorialDun});
    ASSERT_TRUE(CEntryQueueMgr::CreateInstance());
    g_waves.clear();
    CEntryQueueMgr::SetWavePlayer([](const char* name) { g_waves.push_back(name); });
  }
  void TearDown() override {
    CEntryQueueMgr::SetWavePlayer(nullptr);
    CEntryQueueMgr::DestroyInstance();
    g_guildData.m_guildId = g_guildData.m_isMaster = g_guildData.m_onlineCount = 0;
    WindowsTest::TearDown();
  }
  static CEntryQueueMgr& Q() { return *CEntryQueueMgr::GetInstance(); }
  static void Feed(const std::vector<uint8_t>& p) { CEntryQueueMgr::HandlePacket(p.data(), p.size()); }
  // The last chat line the manager kept, or "".
  std::string LastLine(uint32_t* colour = nullptr) const {
    const auto& lines = mgr->GetPendingChatLines();
    if (lines.empty()) return "";
    if (colour) *colour = lines.back().colour;
    return lines.back().text;
  }
  void TwoQueues() {
    ASSERT_TRUE(Q().AddEntryQueue(Queue(7, "bf_seven", "Seven Fields", 3, 4)));
    ASSERT_TRUE(Q().AddEntryQueue(Queue(2, "bf_two", "Two Rivers", 5, 5)));
  }
  void PartyOf(int present, int away, bool leader) {
    for (int i = 0; i < present + away; ++i) {
      CPartyMemberRecord m;
      m.m_valid = 1;
      m.m_accountId = 100 + i;
      m.m_name = "member" + std::to_string(i);
      m.m_offline = i >= present ? 1 : 0;
      SessionSocial().UpdatePartyMember(m);
    }
    SessionSocial().SetPartyLeader(leader);
  }
};

// --- The manager --------------------------------------------------------------------

TEST_F(EntryQueueTest, TableKeepsTheFirstRecordOfAnIdAndWalksInIdOrder) {
  TwoQueues();
  EXPECT_FALSE(Q().AddEntryQueue(Queue(7, "bf_late", "Late")));
  ASSERT_NE(Q().Find(7), nullptr);
  EXPECT_EQ(Q().Find(7)->queueName, "bf_seven");
  EXPECT_EQ(Q().Find(7)->limitKind, 1);
  EXPECT_EQ(Q().Find(7)->imageName, "field.bmp");
  EXPECT_EQ(Q().GetTable().begin()->first, 2);
  EXPECT_EQ(Q().FindByQueueName("bf_late"), nullptr);
  EXPECT_EQ(Q().FindByQueueName("BF_SEVEN"), nullptr);  // names match case and all
}

TEST_F(EntryQueueTest, AcceptedApplicationTogglesTheStandByWindowAndQueuesEveryTime) {
  TwoQueues();
  Q().m_pCurEntry = Q().Find(7);
  const auto accepted = Packet(kPacketQueueApplyResult, 27, {{3, "bf_seven"}}, 1);
  Feed(accepted);
  EXPECT_TRUE(IsOpen(kWndEntryQueueStandBy));
  EXPECT_EQ(Q().m_bInQueue, 1);
  EXPECT_EQ(Q().m_szLastQueueName, "bf_seven");
  uint32_t colour = 0;
  EXPECT_EQ(LastLine(&colour), std::string("[Seven Fields]") + GetMsgStr(2099));
  EXPECT_EQ(colour, 0x4763FFu);

  // Again while it is open: it closes, and the rest happens as before.
  Q().m_bInQueue = 0;
  const size_t lines = mgr->GetPendingChatLines().size();
  Feed(accepted);
  EXPECT_FALSE(IsOpen(kWndEntryQueueStandBy));
  EXPECT_EQ(Q().m_bInQueue, 1);
  EXPECT_EQ(g_waves, (std::vector<std::string>{"se_btg_request.wav", "se_btg_request.wav"}));
  EXPECT_EQ(mgr->GetPendingChatLines().size(), lines + 1);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(EntryQueueTest, RefusedApplicationsShowTheirBoxOnly) {
  struct Case {
    int result;
    int msgId;  // 0: no box
  };
  const Case cases[] = {{2, 2100}, {8, 2106}, {9, 2108}, {10, 2107}, {15, 2109}, {11, 0}, {0, 0}};
  for (const Case& c : cases) {
    boxes.clear();
    Feed(Packet(kPacketQueueApplyResult, 27, {{3, "bf"}}, c.result));
    if (c.msgId == 0) {
      EXPECT_TRUE(boxes.empty()) << c.result;
    } else {
      ASSERT_EQ(boxes.size(), 1u) << c.result;
      EXPECT_EQ(boxes[0].text, GetMsgStr(c.msgId));
      EXPECT_EQ(boxes[0].caption, kMessageBoxCaption);
    }
    EXPECT_EQ(Q().m_bInQueue, 0);
    EXPECT_FALSE(IsOpen(kWndEntryQueueStandBy));
  }
  EXPECT_TRUE(g_waves.empty());
}

TEST_F(EntryQueueTest, StatusChoosesTheQueueByNameFillsTheStandByWindowAndClosesTheQueueWindow) {
  TwoQueues();
  mgr->MakeWindow(kWndEntryQueue);
  Q().m_pCurEntry = nullptr;
  std::vector<uint8_t> status = Packet(kPacketQueueStatus, 30, {{2, "bf_two"}});
  plat::StoreLe(status.data() + 26, int32_t{42});
  Feed(status);
  EXPECT_EQ(Q().m_bInQueue, 1);
  EXPECT_EQ(Q().m_pCurEntry, Q().Find(2));
  EXPECT_FALSE(IsOpen(kWndEntryQueue));
  auto* standBy = dynamic_cast<UIEntryQueueStandByWnd*>(mgr->GetWindow(kWndEntryQueueStandBy));
  ASSERT_NE(standBy, nullptr);
  EXPECT_EQ(standBy->m_queueName, "bf_two");
  EXPECT_EQ(standBy->m_number1, 10);  // sizeA + sizeB
  EXPECT_EQ(standBy->m_number2, 42);

  // A name no queue has: the window opens but stays empty.
  mgr->DeleteWindow(kWndEntryQueueStandBy);
  Q().m_pCurEntry = nullptr;
  Feed(Packet(kPacketQueueStatus, 30, {{2, "bf_nobody"}}));
  EXPECT_EQ(Q().m_pCurEntry, nullptr);
  standBy = dynamic_cast<UIEntryQueueStandByWnd*>(mgr->GetWindow(kWndEntryQueueStandBy));
  ASSERT_NE(standBy, nullptr);
  EXPECT_TRUE(standBy->m_queueName.empty());
}

TEST_F(EntryQueueTest, CancelResultsAndTheBattleButtonWithoutAnEntry) {
  TwoQueues();
  struct Case {
    int result;
    int msgId;
    bool ends;  // the application ends: not queued, stand-by closed
  };
  const Case cases[] = {{1, 2110, true}, {3, 2111, false}, {11, 2112, false}, {14, 2113, true}, {5, 0, false}};
  for (const Case& c : cases) {
    boxes.clear();
    Q().m_bInQueue = 1;
    Q().m_pCurEntry = Q().Find(7);
    mgr->MakeWindow(kWndEntryQueueStandBy);
    Feed(Packet(kPacketQueueCancelResult, 27, {}, c.result));
    EXPECT_EQ(boxes.size(), c.msgId ? 1u : 0u) << c.result;
    if (c.msgId) {
      EXPECT_EQ(boxes[0].text, GetMsgStr(c.msgId));
    }
    EXPECT_EQ(Q().m_bInQueue, c.ends ? 0 : 1) << c.result;
    EXPECT_EQ(IsOpen(kWndEntryQueueStandBy), !c.ends) << c.result;
    EXPECT_EQ(Q().m_pCurEntry, nullptr);
    uint32_t colour = 0;
    EXPECT_EQ(LastLine(&colour), std::string("[Seven Fields]") + GetMsgStr(2114));
    EXPECT_EQ(colour, 0x0000FFu);
  }
  // Still queued but with no entry: the battle button sends nothing and opens nothing.
  packets.clear();
  Q().OnBattleButton();
  EXPECT_TRUE(packets.empty());
  EXPECT_FALSE(IsOpen(kWndEntryQueue));
  // With an entry it asks for the queue's state, the name in 24 bytes.
  Q().m_pCurEntry = Q().Find(2);
  Q().OnBattleButton();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], Join({{0x0A, 0x09}, NameBytes("bf_two")}));
}

TEST_F(EntryQueueTest, EnterNoticeOpensTheRequestOnceAndAlwaysKeepsTheNames) {
  TwoQueues();
  Q().m_pCurEntry = Q().Find(7);
  const std::string longName(24, 'N');  // fills its field: no terminator
  Feed(Packet(kPacketQueueEnterReady, 50, {{2, "bf_seven"}, {26, longName}}));
  EXPECT_TRUE(IsOpen(kWndEntryQueueRequest));
  EXPECT_EQ(Q().m_szEnterName, longName);
  EXPECT_EQ(g_waves, std::vector<std::string>{"se_btg_ready.wav"});
  EXPECT_EQ(LastLine(), std::string("[Seven Fields]") + GetMsgStr(2115));

  const size_t lines = mgr->GetPendingChatLines().size();
  Feed(Packet(kPacketQueueEnterReady, 50, {{2, "bf_other"}, {26, "caller"}}));
  EXPECT_FALSE(IsOpen(kWndEntryQueueRequest));
  EXPECT_EQ(Q().m_szLastQueueName, "bf_other");
  EXPECT_EQ(Q().m_szEnterName, "caller");
  EXPECT_EQ(g_waves.size(), 1u);
  EXPECT_EQ(mgr->GetPendingChatLines().size(), lines);

  Feed(Packet(kPacketQueueEnterResult, 51, {}, 2));
  EXPECT_EQ(g_waves.size(), 1u);
  Feed(Packet(kPacketQueueEnterResult, 51, {}, 1));
  EXPECT_EQ(g_waves.back(), "se_btg_forward.wav");
}

TEST_F(EntryQueueTest, EnterRepliesEchoTheNamesAndOnlyADeclineLeavesTheQueue) {
  TwoQueues();
  Q().m_pCurEntry = Q().Find(7);
  Q().m_bInQueue = 1;
  Q().SetEnterName(std::string(30, 'E'));  // a name field holds 24 bytes; the request 23 and a zero
  Q().SendEnterReply(kQueueEnterYes);
  EXPECT_EQ(Q().m_bInQueue, 1);
  Q().SendEnterReply(kQueueEnterNo);
  EXPECT_EQ(Q().m_bInQueue, 0);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0], Join({{0xE0, 0x08, 1}, NameBytes("bf_seven"), NameBytes(std::string(23, 'E'))}));
  EXPECT_EQ(packets[1][2], 2);
  EXPECT_EQ(packets[1].size(), 51u);
}

TEST_F(EntryQueueTest, ResetAndCutPacketsAndUnknownIds) {
  TwoQueues();
  Q().m_pCurEntry = Q().Find(7);
  Q().m_bInQueue = 1;
  // Shorter than their length: nothing happens.
  const auto cut = Packet(kPacketQueueStatus, 29, {{2, "bf_two"}});
  Feed(cut);
  const auto cutCancel = Packet(kPacketQueueCancelResult, 26, {}, 1);
  Feed(cutCancel);
  EXPECT_EQ(Q().m_pCurEntry, Q().Find(7));
  EXPECT_FALSE(IsOpen(kWndEntryQueueStandBy));
  Feed(Packet(kPacketQueueIgnored, 26, {}));
  Feed(Packet(0x1234, 40, {}));
  EXPECT_EQ(Q().m_bInQueue, 1);
  Feed(Packet(kPacketQueueReset, 2, {}));
  EXPECT_EQ(Q().m_pCurEntry, nullptr);
  EXPECT_EQ(Q().m_bInQueue, 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(EntryQueueTest, SnapshotChunkRoundTripsAndKeepsTheChoiceWithoutAnEntry) {
  TwoQueues();
  // Nothing chosen: no entry record, and reading it back keeps the choice.
  Q().m_bInQueue = 1;
  const std::vector<uint8_t> bare = Q().GetEntryQueueSnapshot();
  bool hasEntryRecord = false;
  ForEachTaggedRecord(bare, [&](uint16_t tag, std::span<const uint8_t>) { hasEntryRecord |= tag == 6511; });
  EXPECT_FALSE(hasEntryRecord);
  Q().m_pCurEntry = Q().Find(2);
  Q().m_bInQueue = 0;
  EXPECT_EQ(Q().ApplyEntryQueueSnapshot(bare), static_cast<int>(bare.size()));
  EXPECT_EQ(Q().m_pCurEntry, Q().Find(2));
  EXPECT_EQ(Q().m_bInQueue, 1);

  // Everything: the entry, the names and the stand-by window's values.
  Q().m_pCurEntry = Q().Find(7);
  Q().SetLastQueueName("bf_seven");
  Q().SetEnterName("caller");
  auto* standBy = dynamic_cast<UIEntryQueueStandByWnd*>(mgr->MakeWindow(kWndEntryQueueStandBy));
  ASSERT_NE(standBy, nullptr);
  standBy->SetQueueStatus("bf_seven", 7, 3);
  const std::vector<uint8_t> full = Q().GetEntryQueueSnapshot();
  Q().Reset();
  Q().SetLastQueueName("");
  Q().SetEnterName("");
  standBy->SetQueueStatus("", 0, 0);
  EXPECT_EQ(Q().ApplyEntryQueueSnapshot(full), static_cast<int>(full.size()));
  EXPECT_EQ(Q().m_pCurEntry, Q().Find(7));
  EXPECT_EQ(Q().m_szLastQueueName, "bf_seven");
  EXPECT_EQ(Q().m_szEnterName, "caller");
  EXPECT_EQ(standBy->m_queueName, "bf_seven");
  EXPECT_EQ(standBy->m_number1, 7);
  EXPECT_EQ(standBy->m_number2, 3);
  // Another chunk's bytes are refused.
  EXPECT_EQ(Q().ApplyEntryQueueSnapshot(Session().GetEmptySnapshot()), -1);
}

TEST_F(EntryQueueTest, DungeonChunkOpensItsWindowOnlyInTheDeadlineState) {
  for (const int state : {0, 1, 2}) {
    CSessionQuestData& q = SessionQuestData();
    q.dungeonState = state;
    q.dungeonName = "Hollow Keep";
    q.dungeonTimeA = 11;
    q.dungeonQueuePlace = 4;
    const std::vector<uint8_t> chunk = Session().GetDungeonSnapshot();
    q = CSessionQuestData();
    mgr->DeleteWindow(kWndMemorialDun);
    EXPECT_EQ(Session().ApplyDungeonSnapshot(chunk), static_cast<int>(chunk.size()));
    EXPECT_EQ(q.dungeonState, state);
    EXPECT_EQ(q.dungeonName, "Hollow Keep");
    EXPECT_EQ(q.dungeonTimeA, 11);
    EXPECT_EQ(q.dungeonQueuePlace, 4);
    EXPECT_EQ(IsOpen(kWndMemorialDun), state == 1) << state;
  }
}

// --- The windows ------------------------------------------------------------------------

TEST_F(EntryQueueTest, EmptyTableShowsAnEmptyWindowAndTheApplyButtonsSendNothing) {
  auto* wnd = Make<UIEntryQueueWnd>(kWndEntryQueue);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_list->GetItemCount(), 0);
  for (const UIStaticText* value : wnd->m_values) EXPECT_TRUE(value->m_text.empty());
  EXPECT_EQ(Q().m_pCurEntry, nullptr);
  for (int button : {0, 1, 2}) wnd->SendMsg(nullptr, kMsgButtonClick, button);
  EXPECT_TRUE(packets.empty());
  EXPECT_FALSE(boxes.empty());  // the party and guild checks say why
  for (const Box& box : boxes) EXPECT_FALSE(box.okCancel);
}

TEST_F(EntryQueueTest, ListShowsOneLinePerDisplayNameValuedWithTheFirstIdAndALineShowsItsQueue) {
  TwoQueues();
  ASSERT_TRUE(Q().AddEntryQueue(Queue(9, "bf_nine", "Seven Fields")));
  auto* wnd = Make<UIEntryQueueWnd>(kWndEntryQueue);
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(wnd->m_list->GetItemCount(), 2);
  EXPECT_EQ(wnd->m_list->m_items, (std::vector<std::string>{"Two Rivers", "Seven Fields"}));
  EXPECT_EQ(wnd->m_list->GetItemValue(1), 7);
  EXPECT_EQ(wnd->m_list->GetItemValue(5), -1);
  // The first queue shows at opening.
  EXPECT_EQ(Q().m_pCurEntry, Q().Find(2));
  EXPECT_EQ(wnd->m_values[0]->m_text, "Two Rivers");
  EXPECT_EQ(wnd->m_values[1]->m_text, "summary");
  EXPECT_EQ(wnd->m_values[4]->m_text, "detail one");
  wnd->SendMsg(nullptr, kMsgEntryQueueLine, 0, 1);
  EXPECT_EQ(Q().m_pCurEntry, Q().Find(7));
  EXPECT_EQ(wnd->m_values[0]->m_text, "Seven Fields");
  EXPECT_EQ(wnd->GetSelectedLine(), 1);
  wnd->SendMsg(nullptr, kMsgEntryQueueLine, 0, 9);  // no such line: nothing changes
  EXPECT_EQ(Q().m_pCurEntry, Q().Find(7));
}

TEST_F(EntryQueueTest, PartyAndGuildApplicationsAreCheckedAgainstTheQueueSize) {
  TwoQueues();
  auto* wnd = Make<UIEntryQueueWnd>(kWndEntryQueue);
  wnd->SendMsg(nullptr, kMsgEntryQueueLine, 0, 1);  // "Seven Fields": sizeA 3
  // No party, then not its leader.
  wnd->SendMsg(nullptr, kMsgButtonClick, UIEntryQueueWnd::kApplyParty);
  PartyOf(3, 2, false);
  wnd->SendMsg(nullptr, kMsgButtonClick, UIEntryQueueWnd::kApplyParty);
  // Exactly sizeA present members (the away ones do not count): the box asks, yes sends.
  SessionSocial().SetPartyLeader(true);
  wnd->SendMsg(nullptr, kMsgButtonClick, UIEntryQueueWnd::kApplyParty);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, GetMsgStr(2157));
  EXPECT_EQ(boxes[1].text, GetMsgStr(2158));
  EXPECT_TRUE(boxes[2].okCancel);
  EXPECT_EQ(boxes[2].text, std::string("Seven Fields ") + GetMsgStr(2147));
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], Join({{0xD7, 0x08, 2, 0}, NameBytes("bf_seven")}));
  // One more present member is refused; a "no" answer sends nothing either.
  CPartyMemberRecord extra;
  extra.m_valid = 1;
  extra.m_accountId = 200;
  extra.m_name = "extra";
  SessionSocial().UpdatePartyMember(extra);
  boxes.clear();
  wnd->SendMsg(nullptr, kMsgButtonClick, UIEntryQueueWnd::kApplyParty);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, GetMsgStr(2159));
  boxAnswer = kMsgBoxCancel;
  wnd->SendMsg(nullptr, kMsgButtonClick, UIEntryQueueWnd::kApplyAlone);
  EXPECT_EQ(packets.size(), 1u);

  // The guild: a guild, its master, and at most sizeA online members.
  struct Case {
    int guildId, master, online, msgId;  // msgId 0: the request goes
  };
  const Case cases[] = {{0, 1, 1, 2160}, {5, 0, 1, 2161}, {5, 1, 4, 2162}, {5, 1, 3, 0}};
  boxAnswer = kMsgBoxOk;
  for (const Case& c : cases) {
    boxes.clear();
    packets.clear();
    g_guildData.m_guildId = c.guildId;
    g_guildData.m_isMaster = c.master;
    g_guildData.m_onlineCount = c.online;
    wnd->SendMsg(nullptr, kMsgButtonClick, UIEntryQueueWnd::kApplyGuild);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.msgId ? GetMsgStr(c.msgId) : std::string("Seven Fields ") + GetMsgStr(2148));
    EXPECT_EQ(packets.size(), c.msgId ? 0u : 1u);
  }
  // A status that bars queues stops every kind first.
  statusIcons.insert(668);
  boxes.clear();
  wnd->SendMsg(nullptr, kMsgButtonClick, UIEntryQueueWnd::kApplyAlone);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, GetMsgStr(2156));
}

TEST_F(EntryQueueTest, RequestWindowCountsDownAndDeclinesByItselfAtZero) {
  TwoQueues();
  Q().m_pCurEntry = Q().Find(2);
  Q().m_bInQueue = 1;
  mgr->MakeWindow(kWndEntryQueueStandBy);
  auto* request = Make<UIEntryQueueRequestWnd>(kWndEntryQueueRequest);
  ASSERT_NE(request, nullptr);
  EXPECT_GT(request->m_viewer->GetItemCount(), 0);
  for (int second = 0; second < 25 && IsOpen(kWndEntryQueueRequest); ++second) {
    clock->Advance(1001);
    Frame(5, 5);
    Frame(5, 5);  // the deletion happens at the next frame
  }
  EXPECT_FALSE(IsOpen(kWndEntryQueueRequest));
  EXPECT_FALSE(IsOpen(kWndEntryQueueStandBy));
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0][0], 0xE0);
  EXPECT_EQ(packets[0][2], kQueueEnterNo);
  EXPECT_EQ(Q().m_bInQueue, 0);
}

TEST_F(EntryQueueTest, OkEntersWithALineAndHelpTogglesItsWindow) {
  TwoQueues();
  Q().m_pCurEntry = Q().Find(2);
  Q().m_bInQueue = 1;
  mgr->MakeWindow(kWndEntryQueueStandBy);
  auto* request = Make<UIEntryQueueRequestWnd>(kWndEntryQueueRequest);
  request->SendMsg(nullptr, kMsgButtonClick, UIEntryQueueRequestWnd::kOk);
  EXPECT_EQ(OpenIds({kWndEntryQueueRequest, kWndEntryQueueStandBy}), std::set<int>{});
  EXPECT_EQ(Q().m_bInQueue, 1);
  uint32_t colour = 0;
  EXPECT_EQ(LastLine(&colour), GetMsgStr(2132));
  EXPECT_EQ(colour, 0x64FFFFu);

  auto* wnd = Make<UIEntryQueueWnd>(kWndEntryQueue);
  wnd->SendMsg(nullptr, kMsgButtonClick, UIEntryQueueWnd::kHelp);
  auto* help = dynamic_cast<UIEntryQueueHelpWnd*>(mgr->GetWindow(kWndEntryQueueHelp));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->m_w, 280);
  EXPECT_GT(help->m_viewer->GetItemCount(), 0);
  wnd->SendMsg(nullptr, kMsgButtonClick, UIEntryQueueWnd::kHelp);
  EXPECT_FALSE(IsOpen(kWndEntryQueueHelp));
}

}  // namespace
}  // namespace wtest
