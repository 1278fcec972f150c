// The NPC conversation's map packets and request codes: the handlers with the
// scripted map server's packet bytes into the real windows, the requests'
// packets, and one whole conversation over a connection to the map fake.
#include "windows/npc/npc_packets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "3dlib/world_objects.h"
#include "app/globals.h"
#include "mode/requests/npc_talk_requests.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "platform/clock.h"
#include "support/fake_servers.h"
#include "ui/controls/list_box.h"
#include "ui/controls/text_viewer.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/npc/choose_warp_wnd.h"
#include "windows/npc/choose_wnd.h"
#include "windows/npc/item_choice_wnds.h"
#include "windows/npc/npc_common.h"
#include "windows/npc/say_dialog_wnd.h"
#include "windows/npc/select_cart_wnd.h"
#include "windows/npc/slot_machine_wnds.h"
#include "windows/windows_fixture.h"
#include "windows/windows_host.h"
#include "world/mode_entry_state.h"
#include "world/mode_requests.h"

namespace wtest {
namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

constexpr uint32_t kNpc = 110000123;
constexpr int kEnter = 13;

// An actor of the map, found by its server id.
class StandingNpc : public CGameObject {
 public:
  explicit StandingNpc(uint32_t id) : m_serverId(id) {}
  uint32_t GetServerId() const override { return m_serverId; }
  uint32_t m_serverId;
};

// The player's actor, counting the messages it gets.
class PlayerStub : public CGameObject {
 public:
  int SendMsg(CGameObject*, int msg, intptr_t, intptr_t, intptr_t, intptr_t) override {
    messages.push_back(msg);
    return 0;
  }
  std::vector<int> messages;
};

class NpcPackets : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    ResetNpcPressGuard();
    RegisterStandIns({kWndMailCompose, kWndShopChoice, kWndItemShop, kWndNpcSide});
    world.AddGameObject(npc);
    world.AddActor(npc);
    game.m_world = &world;
  }
  void TearDown() override {
    game.m_world = nullptr;
    g_serviceType = 0;
    WindowsTest::TearDown();
  }
  static void Handle(const Bytes& packet) {
    const uint16_t id = static_cast<uint16_t>(packet.at(0) | packet.at(1) << 8);
    NpcPacketHandler handler = FindNpcPacketHandler(id);
    ASSERT_NE(handler, nullptr) << std::hex << id;
    handler(packet.data(), packet.size());
  }
  static Bytes SayText(const std::string& text, uint32_t npc = kNpc) {
    return VarPkt(0x00b4).U32(npc).Text(text).Finish();
  }
  static Bytes Menu(const std::string& text, uint32_t npc = kNpc) {
    return VarPkt(0x00b7).U32(npc).Text(text).Finish();
  }
  UISayDialogWnd* Say() { return dynamic_cast<UISayDialogWnd*>(mgr->GetWindow(kWndSayDialog)); }
  UIChooseWnd* Choose() { return dynamic_cast<UIChooseWnd*>(mgr->GetWindow(kWndNpcMenu)); }
  std::vector<std::string> Lines() { return Say() ? Say()->m_viewer->m_items : std::vector<std::string>{}; }
  int Request(int code, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) {
    int result = -1;
    CNpcTalkRequests requests(game);
    EXPECT_TRUE(RouteRequest(requests, RequestArgs{code, a1, a2, a3}, &result)) << code;
    return result;
  }

  CWorld world;
  StandingNpc* npc = new StandingNpc(kNpc);  // owned by the world
};

// --- The packets ---

TEST_F(NpcPackets, TextsPileUpUntilTheNextButtonAndTheConversationIsTheGameModes) {
  Handle(SayText("Hello, traveller."));
  Handle(SayText("The bridge is out."));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Hello, traveller.", "The bridge is out."}));
  EXPECT_EQ(game.EntryState().m_bNpcTalk, 1);
  EXPECT_EQ(game.EntryState().m_currentNpcId, static_cast<int>(kNpc));
  EXPECT_TRUE(Say()->m_buttons.empty());

  Handle(Pkt(0x00b5).U32(kNpc).Finish());
  ASSERT_EQ(Say()->m_buttons.size(), 1u);
  Key(kEnter);
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqNpcNext}));
  // The next text starts a new page.
  Handle(SayText("Come back later."));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Come back later."}));

  // 0x08d6 empties the page; 0x00b6 only changes the button while the
  // dialogue is open, and the conversation goes on.
  Handle(Pkt(0x08d6).U32(kNpc).Finish());
  EXPECT_TRUE(Lines().empty());
  Handle(Pkt(0x00b6).U32(kNpc).Finish());
  ASSERT_EQ(Say()->m_buttons.size(), 1u);
  EXPECT_EQ(Say()->m_requestCode, kReqNpcEnd);
  EXPECT_EQ(game.EntryState().m_bNpcTalk, 1);

  // Without the dialogue it ends the conversation and closes the NPC windows.
  mgr->MakeWindow(kWndNpcMenu);
  mgr->MakeWindow(kWndNpcSide);
  mgr->DeleteWindow(kWndSayDialog);
  Handle(Pkt(0x00b6).U32(77).Finish());
  EXPECT_EQ(game.EntryState().m_bNpcTalk, 0);
  EXPECT_EQ(game.EntryState().m_currentNpcId, 77);
  EXPECT_TRUE(OpenIds({kWndSayDialog, kWndNpcMenu, kWndNpcSide}).empty());
}

TEST_F(NpcPackets, TheDialogueTextIsCutAtItsBoundAndCarriesTheCharsetPrefixWhereTheServiceWantsIt) {
  Handle(SayText(std::string(5000, 'a')));
  size_t shown = 0;
  for (const std::string& line : Lines()) shown += line.size();
  EXPECT_EQ(shown, kNpcSayTextMax);

  mgr->DeleteWindow(kWndSayDialog);
  Frame(0, 0);
  g_serviceType = 10;
  Handle(SayText("Merhaba"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"|a2Merhaba"}));  // character set 162

  // The text ends at its first zero; a printf mark-up is only text.
  mgr->DeleteWindow(kWndSayDialog);
  Frame(0, 0);
  g_serviceType = 0;
  Handle(VarPkt(0x00b4).U32(kNpc).Text("%s%n").U8(0).Text("hidden").Finish());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"%s%n"}));
}

TEST_F(NpcPackets, ShortOrMislabelledPacketsAreDroppedWhole) {
  const Bytes good = SayText("Hi");
  const std::vector<Bytes> bad = {
      Bytes(good.begin(), good.begin() + 7),  // shorter than its fields
      [&] {
        Bytes b = good;
        b[2] = 99;
        return b;
      }(),  // length field past the end
      [&] {
        Bytes b = good;
        b[2] = 4;
        return b;
      }(),                                        // length field below the fields
      Bytes{0xb5, 0x00, 0x01},                    // next without its NPC
      Bytes{0xb7, 0x00, 0x08, 0x00, 0x01, 0x02},  // menu without its NPC
      Bytes{0x1c, 0x01, 0x36, 0x00, 'a', 'b'},    // warp list without its names
      Bytes{0xbe, 0x0a, 0x05, 0x00, 0x36},        // newer warp list below its minimum
  };
  for (const Bytes& packet : bad) Handle(packet);
  EXPECT_TRUE(OpenIds({kWndSayDialog, kWndNpcMenu, kWndChooseWarp}).empty());
  EXPECT_EQ(game.EntryState().m_bNpcTalk, 0);
}

TEST_F(NpcPackets, AMenuSplitsAtColonsSkippingEmptyPiecesAndTakesTheNextButtonAway) {
  Handle(SayText("What will it be?"));
  Handle(Pkt(0x00b5).U32(kNpc).Finish());
  Handle(Menu(":Buy:Sell::Leave:"));
  ASSERT_NE(Choose(), nullptr);
  EXPECT_EQ(Choose()->m_list->m_items, (std::vector<std::string>{"Buy", "Sell", "Leave"}));
  EXPECT_EQ(Choose()->m_npcId, static_cast<int>(kNpc));
  EXPECT_TRUE(Say()->m_buttons.empty());
  EXPECT_EQ(game.EntryState().m_bNpcTalk, 1);

  // The third piece answers 3.
  Choose()->m_list->SendMsg(nullptr, kMsgListSelect, 2);
  Key(kEnter);
  ASSERT_EQ(game.Codes(), (std::vector<int>{kReqNpcChoice}));
  EXPECT_EQ(game.requests[0].a, 3);

  // A new menu replaces the old; only colons, and hundreds of entries, stay
  // within what one answer byte carries.
  Handle(Menu("::::"));
  EXPECT_TRUE(Choose()->m_list->m_items.empty());
  std::string many;
  for (int i = 0; i < 300; ++i) many += "e" + std::to_string(i) + ":";
  Handle(Menu(many));
  // 255 is the cancel answer, so 254 entries are the most a menu shows.
  EXPECT_EQ(Choose()->m_list->m_items.size(), 254u);
  EXPECT_EQ(Choose()->m_list->m_items.back(), "e253");
  // The text is taken up to 2047 bytes.
  Handle(Menu(std::string(3000, 'm')));
  ASSERT_EQ(Choose()->m_list->m_items.size(), 1u);
  EXPECT_EQ(Choose()->m_list->m_items[0].size(), kNpcMenuTextMax);
}

TEST_F(NpcPackets, TheInputsOpenOnlyForAnNpcOnTheMap) {
  Handle(Pkt(0x0142).U32(999).Finish());
  Handle(Pkt(0x01d4).U32(999).Finish());
  EXPECT_TRUE(OpenIds({kWndNpcNumberInput, kWndNpcTextInput}).empty());
  Handle(Pkt(0x0142).U32(kNpc).Finish());
  EXPECT_TRUE(IsOpen(kWndNpcNumberInput));
  Handle(Pkt(0x01d4).U32(0).Finish());  // a text asked for by no NPC
  EXPECT_TRUE(IsOpen(kWndNpcTextInput));
  // Off a map nothing is known.
  mgr->DeleteWindow(kWndNpcNumberInput);
  Frame(0, 0);
  game.m_world = nullptr;
  Handle(Pkt(0x0142).U32(kNpc).Finish());
  EXPECT_FALSE(IsOpen(kWndNpcNumberInput));
}

TEST_F(NpcPackets, WarpListsShowTheirNonEmptyNamesAndACancelLine) {
  auto names = [&] { return dynamic_cast<UIChooseWarpWnd*>(mgr->GetWindow(kWndChooseWarp))->m_destinations; };
  Handle(Pkt(0x011c).U16(27).Fixed("prontera.gat", 16).Fixed("", 16).Fixed("abcdefghijklmnop", 16).Zeros(16).Finish());
  EXPECT_EQ(names(), (std::vector<std::string>{"prontera.gat", "abcdefghijklmnop", "cancel"}));
  EXPECT_EQ(dynamic_cast<UIChooseWarpWnd*>(mgr->GetWindow(kWndChooseWarp))->m_skillId, 27);
  // The newer list: any number of names, each read to its fifteenth byte; a
  // trailing piece shorter than a name is not one.
  Handle(VarPkt(0x0abe).U16(27).Fixed("izlude.gat", 16).Fixed("abcdefghijklmnop", 16).Text("xyz").Finish());
  EXPECT_EQ(names(), (std::vector<std::string>{"izlude.gat", "abcdefghijklmno", "cancel"}));
  Handle(VarPkt(0x0abe).U16(27).Finish());
  EXPECT_EQ(names(), (std::vector<std::string>{"cancel"}));
}

// --- The requests ---

TEST_F(NpcPackets, EachRequestSendsItsPacket) {
  const std::string longText(400, 't');
  NpcContactRecord contact{kNpc, 111, 1};
  struct Case {
    int code;
    intptr_t a1, a2, a3;
    Bytes packet;
  };
  const Case cases[] = {
      {10, reinterpret_cast<intptr_t>(&contact), 0, 0, Pkt(0x0090).U32(kNpc).U8(1).Finish()},
      {kReqNpcNext, kNpc, kCtrlSayNext, 0, Pkt(0x00b9).U32(kNpc).Finish()},
      {kReqNpcChoice, 2, kNpc, 0, Pkt(0x00b8).U32(kNpc).U8(2).Finish()},
      {kReqNpcChoice, -1, kNpc, 0, Pkt(0x00b8).U32(kNpc).U8(255).Finish()},
      {kReqNpcEnd, kNpc, 0, 0, Pkt(0x0146).U32(kNpc).Finish()},
      {kReqNpcNumber, kNpc, -5, 0, Pkt(0x0143).U32(kNpc).I32(-5).Finish()},
      {kReqNpcText, kNpc, reinterpret_cast<intptr_t>("typed"), 0, VarPkt(0x01d5).U32(kNpc).Text("typed").Finish()},
      {kReqNpcText, kNpc, reinterpret_cast<intptr_t>("typed"), reinterpret_cast<intptr_t>("<ITEM>x</ITEM>"),
       VarPkt(0x01d5).U32(kNpc).Text("<ITEM>x</ITEM>").Finish()},
      {kReqNpcText, 0, reinterpret_cast<intptr_t>(longText.c_str()), 0,
       VarPkt(0x01d5).U32(0).Text(longText.substr(0, kNpcTextAnswerMax)).Finish()},
      {kReqWarpChoice, reinterpret_cast<intptr_t>("izlude.gat"), 27, 0,
       Pkt(0x011b).U16(27).Fixed("izlude.gat", 16).Finish()},
      {kReqSpellChoice, 290, 0, 0, Pkt(0x01ce).U32(290).Finish()},
      {kReqSpellLevelChoice, 290, 3, 0, Pkt(0x0443).U32(3).U16(290).Finish()},
      {kReqSpellLevelChoice, 0, 3, 0, Pkt(0x0443).U32(3).U16(0).Finish()},
      {kReqCollectionDraw, 0x12345678, 0, 0, Pkt(0x08b5).U32(0x12345678).Finish()},
  };
  for (const Case& c : cases) {
    packets.clear();
    EXPECT_EQ(Request(c.code, c.a1, c.a2, c.a3), 1) << c.code;
    ASSERT_EQ(packets.size(), 1u) << c.code;
    EXPECT_EQ(packets[0], c.packet) << c.code;
  }
  // The number and text answers need their NPC on the map.
  packets.clear();
  EXPECT_EQ(Request(kReqNpcNumber, 999, 1), 0);
  EXPECT_EQ(Request(kReqNpcText, 999, reinterpret_cast<intptr_t>("x")), 0);
  EXPECT_TRUE(packets.empty());
  // Codes of other families are left alone.
  CNpcTalkRequests requests(game);
  EXPECT_FALSE(RouteRequest(requests, RequestArgs{kReqChatLine}));
}

TEST_F(NpcPackets, TheShopChoiceTakesTheConversationAndClosesTheOtherShopWindows) {
  RegisterStandIns({kWndItemPurchase, kWndItemSell});
  mgr->MakeWindow(kWndItemShop);
  mgr->MakeWindow(kWndItemSell);
  Handle(Pkt(0x00c4).U32(kNpc).Finish());
  EXPECT_EQ(game.EntryState().m_bNpcTalk, 1);
  EXPECT_EQ(OpenIds({kWndShopChoice, kWndItemShop, kWndItemPurchase, kWndItemSell}), std::set<int>{kWndShopChoice});
  Handle(Bytes{0xc4, 0x00, 0x01, 0x02});  // cut short: nothing
}

TEST_F(NpcPackets, MakingListsFillWindow94WithIdsAndTheirKind) {
  struct Case {
    Bytes packet;
    std::vector<std::string> ids;
    int kind;
  };
  const Case cases[] = {
      {VarPkt(0x01ad).U16(1750).U16(1751).Finish(), {"1750", "1751"}, 2},
      {VarPkt(0x025a).U16(5).U16(998).U16(999).Finish(), {"998", "999"}, 5},
      {VarPkt(0x025a).U16(0xffff).Finish(), {}, -1},  // the kind alone, signed
  };
  for (const Case& c : cases) {
    Handle(c.packet);
    auto* list = dynamic_cast<UIMakingArrowListWnd*>(mgr->GetWindow(kWndMakingArrowList));
    ASSERT_NE(list, nullptr);
    std::vector<std::string> ids;
    for (const CItemData& row : list->m_rows) ids.push_back(row.m_itemId);
    EXPECT_EQ(ids, c.ids);  // each list replaces the last
    EXPECT_EQ(list->m_kind, c.kind);
  }
  // Lists without entries, or whose length field lies, open nothing.
  mgr->DeleteWindow(kWndMakingArrowList);
  Frame(790, 590);
  for (const Bytes& empty : {VarPkt(0x01ad).Finish(), VarPkt(0x025a).Finish(), Bytes{0xad, 0x01, 0x09, 0x00, 1, 2}})
    Handle(empty);
  EXPECT_FALSE(IsOpen(kWndMakingArrowList));
}

TEST_F(NpcPackets, SpellListsOpenForNonZeroIdsAndReplaceTheOpenOne) {
  Handle(Pkt(0x01cd).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).Finish());
  EXPECT_FALSE(IsOpen(kWndSpellList));
  Handle(Pkt(0x01cd).U32(0).U32(14).U32(0).U32(19).U32(0).U32(0).U32(20).Finish());
  auto* list = dynamic_cast<UISpellListWnd*>(mgr->GetWindow(kWndSpellList));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->m_skillIds, (std::vector<int>{14, 19, 20}));
  EXPECT_EQ(list->m_rows.size(), 3u);
  EXPECT_EQ(list->m_kind, 0);

  Handle(VarPkt(0x0442).U32(4).U16(290).U16(0xffff).Finish());
  auto* fresh = dynamic_cast<UISpellListWnd*>(mgr->GetWindow(kWndSpellList));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->m_skillIds, (std::vector<int>{290, -1}));
  EXPECT_EQ(fresh->m_kind, 4);
  // A kinded list without ids, a short one and a mislabelled one leave it.
  for (const Bytes& bad : {VarPkt(0x0442).U32(4).Finish(), Bytes{0xcd, 0x01, 1, 0, 0, 0},
                           Bytes{0x42, 0x04, 0x20, 0x00, 4, 0, 0, 0, 1, 0}}) {
    Handle(bad);
  }
  EXPECT_EQ(dynamic_cast<UISpellListWnd*>(mgr->GetWindow(kWndSpellList))->m_skillIds.size(), 2u);
}

TEST_F(NpcPackets, TheServersCartListReplacesTheLevelOffer) {
  Handle(VarPkt(0x097f).U32(0).Finish());  // no kinds: nothing
  EXPECT_FALSE(IsOpen(kWndSelectCart));
  Handle(VarPkt(0x097f).U32(0xabcdef).U8(1).U8(10).U8(12).Finish());
  auto* carts = dynamic_cast<UISelectCartWnd*>(mgr->GetWindow(kWndSelectCart));
  ASSERT_NE(carts, nullptr);
  EXPECT_EQ(carts->m_listOwner, 0xabcdefu);
  std::vector<int> ids;
  for (UIWindow* child : carts->m_children)
    if (child->m_id >= UISelectCartWnd::kFirstButtonId) ids.push_back(child->m_id);
  EXPECT_EQ(ids, (std::vector<int>{9000, 9009, 9011}));
}

TEST_F(NpcPackets, SlotResultsReachOnlyAnOpenMachine) {
  Handle(Pkt(0x01a0).U8(1).Finish());  // no machine: nothing, no window made
  Handle(Pkt(0x08b6).U8(1).Finish());
  EXPECT_TRUE(OpenIds({kWndPetTaming, kWndCollection}).empty());
  auto* taming = Make<UIPetTamingDeceiveWnd>(kWndPetTaming);
  auto* collection = Make<CUICollectionSystemWnd>(kWndCollection);
  ASSERT_TRUE(taming && collection);
  Handle(Pkt(0x01a0).U8(1).Finish());
  Handle(Pkt(0x08b6).U8(0).Finish());
  EXPECT_EQ(taming->m_stopFrame, 7);
  EXPECT_EQ(taming->m_delay, 7);
  EXPECT_EQ(collection->m_stopMotion, 3);
  EXPECT_EQ(collection->m_interval, CUICollectionSystemWnd::kResultInterval);
  Handle(Pkt(0x01a0).U8(0).Finish());
  EXPECT_EQ(taming->m_stopFrame, 3);
  Handle(Bytes{0xa0, 0x01});  // without its byte
  EXPECT_EQ(taming->m_stopFrame, 3);
}

TEST_F(NpcPackets, EndAndCloseTakeTheConversationDown) {
  game.EntryState().m_bNpcTalk = 1;
  for (int id : {kWndSayDialog, kWndNpcMenu}) mgr->MakeWindow(id);
  Request(kReqNpcEnd, kNpc);
  EXPECT_EQ(game.EntryState().m_bNpcTalk, 0);
  EXPECT_TRUE(OpenIds({kWndSayDialog, kWndNpcMenu}).empty());

  game.EntryState().m_bNpcTalk = 1;
  for (int id : {kWndSayDialog, kWndNpcMenu, kWndShopChoice, kWndItemShop}) mgr->MakeWindow(id);
  packets.clear();
  EXPECT_EQ(Request(kReqCloseNpcWindows), 0);
  EXPECT_EQ(game.EntryState().m_bNpcTalk, 0);
  EXPECT_TRUE(OpenIds({kWndSayDialog, kWndNpcMenu, kWndShopChoice, kWndItemShop}).empty());
  EXPECT_TRUE(packets.empty());
  ASSERT_EQ(game.Codes(), (std::vector<int>{kReqIllustration}));  // the NPC's picture goes
  EXPECT_EQ(game.requests[0].b, -1);
}

TEST_F(NpcPackets, GuardedRequests) {
  // An emotion: below 93, once per 2.5 s, and not while one is pending. The
  // first goes at once, also within 2.5 s of the clock's 0.
  clock->Advance(2000 - plat::GetTickMs());
  EXPECT_EQ(Request(31, 93), 0);
  EXPECT_EQ(Request(31, 92), 1);
  game.PendingRequests().m_bEmotionPending = 0;  // the server's answer
  clock->Advance(2500);
  EXPECT_EQ(Request(31, 1), 0);
  clock->Advance(1);
  game.PendingRequests().m_bEmotionPending = 1;
  EXPECT_EQ(Request(31, 1), 0);  // no answer yet
  game.PendingRequests().m_bEmotionPending = 0;
  EXPECT_EQ(Request(31, 1), 1);
  EXPECT_EQ(packets, (std::vector<Bytes>{Pkt(0x00bf).U8(92).Finish(), Pkt(0x00bf).U8(1).Finish()}));

  // Contacting a warp NPC starts leaving the map, once; the player stops.
  auto* player = new PlayerStub;
  world.AddGameObject(player);
  world.m_player = player;
  packets.clear();
  NpcContactRecord warp{kNpc, kWarpNpcJob, 0};
  EXPECT_EQ(Request(10, reinterpret_cast<intptr_t>(&warp)), 1);
  EXPECT_EQ(game.EntryState().m_bLeaving, 1);
  EXPECT_EQ(game.EntryState().m_leaveTime, plat::GetTickMs());
  EXPECT_EQ(Request(10, reinterpret_cast<intptr_t>(&warp)), 0);
  EXPECT_EQ(packets.size(), 1u);
  EXPECT_EQ(player->messages, (std::vector<int>{8, 8}));
  world.m_player = nullptr;
  EXPECT_EQ(Request(10, 0), 0);  // no record
}

// --- A whole conversation with the map server ---

// Publishes a game mode whose requests become packets on the real connection.
class LiveGameMode : public FakeGameMode {
 public:
  int SendRequest(int message, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
    FakeGameMode::SendRequest(message, p1, p2, p3, p4);
    int result = 0;
    CNpcTalkRequests requests(*this);
    RouteRequest(requests, RequestArgs{message, p1, p2, p3, p4}, &result);
    return result;
  }
};

TEST_F(NpcPackets, AScriptedConversationWithAMenuAndANumberBox) {
  testsupport::ScriptedServer map(testsupport::ServerKind::Map);
  map.Expect(0x0090).Reply(testsupport::Join({SayText("Welcome to the ferry."), Pkt(0x00b5).U32(kNpc).Finish()}));
  map.Expect(0x00b9).Reply(testsupport::Join({SayText("Where to?"), Menu("Alberta::Izlude:Leave")}));
  map.Expect(0x00b8).Reply(testsupport::Join({SayText("How many tickets?"), Pkt(0x0142).U32(kNpc).Finish()}));
  map.Expect(0x0143).Reply(testsupport::Join({SayText("Done."), Pkt(0x00b6).U32(kNpc).Finish()}));
  map.Expect(0x0146);

  LiveGameMode live;
  live.m_world = &world;
  // Whatever the outcome, the fixture's game mode comes back and the
  // connection closes.
  struct Restore {
    FakeGameMode* game;
    ~Restore() {
      SetGameModeState(game);
      CTolvConnection::GetInstance()->Disconnect();
      CTolvConnection::GetInstance()->ResetQueues();
      CReassemblyPacketMgr::DestroyInstance();
    }
  } restore{&game};
  ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
  CTolvConnection* conn = CTolvConnection::GetInstance();
  ServerAddress address = map.Address();
  ASSERT_TRUE(conn->Connect(&address));
  CPacketIdKeyStream::GetInstance()->Next(1);
  UIWindowsHost host = GetUIWindowsHost();
  host.sendPacket = nullptr;  // the real connection
  SetUIWindowsHost(host);
  SetGameModeState(&live);

  std::vector<uint8_t> buffer(CConnection::kMaxPacketLength);
  // Pumps both ends (each packet of the map to its handler) until done holds.
  auto runUntil = [&](const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      map.Pump();
      conn->Poll();
      uint16_t len = 0;
      while (conn->RecvPacket(buffer.data(), &len)) {
        if (NpcPacketHandler handler = FindNpcPacketHandler(CConnection::GetPacketId(buffer.data()))) {
          handler(buffer.data(), len);
        }
      }
      Frame(0, 0);
    }
    return done();
  };

  NpcContactRecord ferryman{kNpc, 86, 1};
  live.SendRequest(10, reinterpret_cast<intptr_t>(&ferryman), 0, 0, 0);
  ASSERT_TRUE(runUntil([&] { return Say() && !Say()->m_buttons.empty(); }));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Welcome to the ferry."}));
  Key(kEnter);  // next
  ASSERT_TRUE(runUntil([&] { return Choose() != nullptr; }));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Where to?"}));
  EXPECT_EQ(Choose()->m_list->m_items, (std::vector<std::string>{"Alberta", "Izlude", "Leave"}));
  Choose()->m_list->SendMsg(nullptr, kMsgListSelect, 1);
  clock->Advance(kNpcPressGuardMs);
  Key(kEnter);  // Izlude
  ASSERT_TRUE(runUntil([&] { return IsOpen(kWndNpcNumberInput); }));
  Chars("12ab");
  Key(kEnter);
  ASSERT_TRUE(runUntil([&] { return Say() && Say()->m_requestCode == kReqNpcEnd; }));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Where to?", "How many tickets?", "Done."}));
  EXPECT_EQ(live.EntryState().m_bNpcTalk, 1);
  clock->Advance(kNpcPressGuardMs);
  Key(kEnter);  // close
  ASSERT_TRUE(runUntil([&] { return map.Done(); }));
  EXPECT_EQ(live.EntryState().m_bNpcTalk, 0);
  EXPECT_FALSE(IsOpen(kWndSayDialog));

  EXPECT_TRUE(map.Errors().empty());
  const std::vector<Bytes> expected = {
      Pkt(0x0090).U32(kNpc).U8(1).Finish(),   Pkt(0x00b9).U32(kNpc).Finish(), Pkt(0x00b8).U32(kNpc).U8(2).Finish(),
      Pkt(0x0143).U32(kNpc).U32(12).Finish(), Pkt(0x0146).U32(kNpc).Finish(),
  };
  std::vector<Bytes> sent;
  for (const auto& packet : map.Received()) sent.push_back(packet.bytes);
  EXPECT_EQ(sent, expected);
}

}  // namespace
}  // namespace wtest
