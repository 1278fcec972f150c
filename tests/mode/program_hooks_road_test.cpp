// The windows' questions to the game, answered by the hooks the program's
// own start-up installs (InstallClientHooks, InstallModeHosts): the game
// mode runs the map under the mode manager as in the program, the scripted
// map server sends the packets, and the windows get their input through the
// real window manager. The Esc menu offers item revival only where the map
// allows it, statuses 29 and 668 bar the chat-room making and the entry
// queue, the chat-room button refuses while the player's own shop is open,
// the party windows see the player lead, "/hi" whispers every friend, and
// "/shopping" lets a single press on a shop sign open the shop.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/world.h"
#include "app/mode_mgr.h"
#include "client/hooks.h"
#include "effect/effect_mgr.h"
#include "mode/chat/command_switches.h"
#include "mode/game_mode.h"
#include "mode/mode_hosts.h"
#include "net/tolv_connection.h"
#include "platform/text_input.h"
#include "resource/file_mgr.h"
#include "scripted_map_fixture.h"
#include "session/item_data.h"
#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "session/session_lua_helper.h"
#include "session/session_options.h"
#include "session/session_scripts.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "support/fake_servers.h"
#include "support/temp_dir.h"
#include "tools/picture_writer.h"
#include "tools/session_queries_data_writer.h"
#include "ui/controls/actor_titles.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/msg_str.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/chat/chat_tabs.h"
#include "windows/chat/esc_option_wnd.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/entry_queue_mgr.h"
#include "windows/party/party_setting_wnd.h"
#include "windows/queue/entry_queue_wnds.h"
#include "windows/windows_install.h"
#include "world/game_actor.h"
#include "world/npc.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

constexpr int32_t kOwnAccount = 2000001;
constexpr int kMaxPasses = 4000;

class ProgramHooksRoad;
ProgramHooksRoad* g_road = nullptr;

class ProgramHooksRoad : public ScriptedMapFixture {
 protected:
  // One step of a run: called in every input pass of the game mode with the
  // mouse of that pass until it answers true.
  using Step = std::function<bool(UIMouseInput& mouse)>;

  void SetUp() override {
    ScriptedMapFixture::SetUp();
    g_road = this;
    // The managers the program's chain makes before the first map.
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    InstallClientHooks();
    ModeClientHooks hooks;
    hooks.readMouse = [] { return g_road->Pass(); };
    InstallModeHosts(Mgr(), std::move(hooks));
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += "m" + std::to_string(id) + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    RegisterGameWindows(Mgr());
    Mgr().SetScreenSize(640, 480);
    SessionStatus().SetCharacterName("Tester");
    SessionOptions().BuildChatCommandTable();
    // One chat tab showing notices, public chat and whispers.
    m_oldTabs = GetChatTabs();
    SubChatTab all;
    all.name = "All";
    for (int kind : {0, 1, 2}) all.options[static_cast<size_t>(kind)] = true;
    GetChatTabs().attached = {{0, all}};
  }
  void TearDown() override {
    GetChatTabs() = m_oldTabs;
    g_modeMgr.SetModeFactory(nullptr);
    g_commandSwitches.shopping = 0;
    Mgr().DeleteAllWindows();
    ClearModeHosts();
    ClearClientHooks();
    CEffectMgr::DestroyInstance();
    CTolvConnection::GetInstance()->Disconnect();
    ClearMsgStringTable();
    g_road = nullptr;
    ScriptedMapFixture::TearDown();
  }
  static UIWindowMgr& Mgr() { return *UIWindowMgr::GetInstance(); }
  static CGameMode& Mode() { return *g_modeMgr.GetGameMode<CGameMode>(); }

  // Enters the map under the mode manager, as after the login, and takes the
  // steps in turn; the run ends after the last one.
  void RunOnMap(std::vector<Step> steps) {
    m_steps = std::move(steps);
    m_step = 0;
    m_passes = 0;
    g_modeMgr.SetModeFactory([](int type) -> std::unique_ptr<CMode> {
      if (type == kGameModeType) return std::make_unique<CGameMode>();
      return nullptr;
    });
    g_modeMgr.Run(kGameModeType, "testmap.rsw");
    EXPECT_EQ(m_step, m_steps.size()) << "the run stopped at step " << m_step;
  }
  UIMouseInput Pass() {
    m_map.Pump();
    m_clock->Advance(8);  // two input passes to a frame of 16 ms
    UIMouseInput mouse;
    mouse.x = m_mouseX;
    mouse.y = m_mouseY;
    if (m_step >= m_steps.size() || ++m_passes > kMaxPasses || !g_modeMgr.GetGameMode<CGameMode>()) {
      g_modeMgr.Quit();
      return mouse;
    }
    if (m_steps[m_step](mouse)) ++m_step;
    m_mouseX = mouse.x;
    m_mouseY = mouse.y;
    return mouse;
  }

  static Step Do(std::function<void()> action) {
    return [action = std::move(action)](UIMouseInput&) {
      action();
      return true;
    };
  }
  static Step Until(std::function<bool()> done) {
    return [done = std::move(done)](UIMouseInput&) { return done(); };
  }
  // A left press on the middle of the control, then the release.
  static std::vector<Step> Click(std::function<UIWindow*()> control) {
    const auto at = [control](UIMouseInput& mouse) {
      UIWindow* window = control();
      if (!window) return false;
      int x = window->m_w / 2, y = window->m_h / 2;
      window->LocalToScreen(&x, &y);
      mouse.x = x;
      mouse.y = y;
      return true;
    };
    return {[at](UIMouseInput& mouse) { return at(mouse); },
            [at](UIMouseInput& mouse) {
              at(mouse);
              mouse.lDown = true;
              return true;
            },
            [at](UIMouseInput& mouse) {
              at(mouse);
              mouse.lUp = true;
              return true;
            }};
  }
  // A line typed into the chat window's input line and sent with Enter (the
  // first Enter opens the line, as the hot keys do).
  static Step Type(std::string line) {
    return Do([line = std::move(line)] {
      auto* chat = dynamic_cast<UINewChatWnd*>(Mgr().MakeWindow(kWndChat));
      ASSERT_NE(chat, nullptr);
      if (!IsChatInputActive()) chat->ToggleInput();
      Mgr().SetFocus(chat->m_chatInput);
      chat->m_chatInput->SetText(line.c_str());
      Mgr().OnKeyDown(13, 0, true);
      Mgr().OnKeyUp(13);
    });
  }
  Step Push(Bytes packet) {
    return Do([this, packet = std::move(packet)] { m_map.Push(packet); });
  }
  size_t ReceivedCount(uint16_t id) const { return m_map.ReceivedOf(id).size(); }
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : Mgr().GetBoxLog()) texts.push_back(box.text);
    return texts;
  }
  static std::vector<std::string> ChatHistory() {
    auto* chat = dynamic_cast<UINewChatWnd*>(Mgr().GetWindow(kWndChat));
    return chat && !chat->m_boxes.empty() ? chat->m_boxes[0]->m_historyTexts : std::vector<std::string>{};
  }
  static Bytes StatusOn(int status) { return Pkt(0x0196).U16(status).I32(kOwnAccount).U8(1).Finish(); }

  // A one-colour bitmap of the interface folder (the name after
  // "유저인터페이스\"), for a button to have a size to press.
  void WriteUiBitmap(const std::string& name, int w, int h) {
    const std::vector<uint8_t> bytes =
        tools::WriteBmp24(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), 0xFF80A0C0));
    testsupport::WriteHostFile(
        m_dir.File(
            "data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/" +
            name),
        std::string(bytes.begin(), bytes.end()));
    CFileMgr::NoteFilesChanged();
  }

  SubChatTabLists m_oldTabs;
  std::vector<Step> m_steps;
  size_t m_step = 0;
  int m_passes = 0;
  int m_mouseX = 0, m_mouseY = 0;
};

// Steps in a row.
std::vector<std::function<bool(UIMouseInput&)>> Join(
    std::initializer_list<std::vector<std::function<bool(UIMouseInput&)>>> parts) {
  std::vector<std::function<bool(UIMouseInput&)>> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(ProgramHooksRoad, TheEscMenuOffersItemRevivalOnlyWhereTheMapAllowsIt) {
  struct Case {
    const char* what;
    int mapType;  // 0x0199's type, 0 for none
    bool revivalStatus;
    UIEscOptionWnd::Mode menu;
  };
  const Case cases[] = {
      {"a peaceful map", 0, false, UIEscOptionWnd::kDeadWithItemRevival},
      {"a pvp map", 1, false, UIEscOptionWnd::kDead},
      {"a guild-war map", 3, false, UIEscOptionWnd::kDead},
      {"a pvp map under status 580", 1, true, UIEscOptionWnd::kDeadWithItemRevival},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UIEscOptionWnd::Mode shown = UIEscOptionWnd::kAlive;
    Mgr().DeleteAllWindows();
    RunOnMap({Do([this, &c] {
                CItemData item;
                item.SetItemId(7621);
                item.m_index = 3;
                item.m_count = 1;
                SessionInventory().Inventory().push_back(item);
                if (c.mapType) m_map.Push(Pkt(0x0199).U16(c.mapType).Finish());
                if (c.revivalStatus) m_map.Push(StatusOn(580));
              }),
              Until([&c] {
                const CWorld* world = Mode().m_world;
                const bool typed = !c.mapType || world->m_pvpFlag || world->m_guildWarFlag;
                return typed && (!c.revivalStatus || CSessionIds::HasStatusIcon(580));
              }),
              // The player falls: the game opens the Esc menu.
              Push(Pkt(0x0080).I32(kOwnAccount).U8(1).Finish()), Until([] { return Mgr().GetWindow(kWndEscOption); }),
              Do([&shown] { shown = dynamic_cast<UIEscOptionWnd*>(Mgr().GetWindow(kWndEscOption))->m_mode; })});
    EXPECT_EQ(shown, c.menu);
    SessionInventory().Inventory().clear();
  }
}

TEST_F(ProgramHooksRoad, StatusesBarTheChatRoomAndTheEntryQueue) {
  WriteUiBitmap("battle_field/apply_individual.bmp", 90, 20);
  ASSERT_TRUE(CEntryQueueMgr::CreateInstance());
  CEntryQueueMgr::SetWavePlayer([](const char*) {});
  bool madeAllowed = false;
  RunOnMap(Join({{// Unbarred, "/chat" opens the room-making window.
                  Type("/chat"), Do([&madeAllowed] { madeAllowed = Mgr().GetWindow(kWndChatRoomMake) != nullptr; }),
                  Do([] { Mgr().DeleteWindow(kWndChatRoomMake); }), Push(StatusOn(29)), Push(StatusOn(668)),
                  Until([] { return CSessionIds::HasStatusIcon(29) && CSessionIds::HasStatusIcon(668); }),
                  // Status 29: the window says no in red and is gone.
                  Type("/chat"), Do([] { ASSERT_NE(Mgr().MakeWindow(kWndEntryQueue), nullptr); })},
                 Click([] {
                   auto* queue = dynamic_cast<UIEntryQueueWnd*>(Mgr().GetWindow(kWndEntryQueue));
                   return queue ? queue->m_buttons[UIEntryQueueWnd::kApplyAlone] : nullptr;
                 })}));
  EXPECT_TRUE(madeAllowed);
  EXPECT_EQ(Mgr().GetWindow(kWndChatRoomMake), nullptr);
  const std::vector<std::string> history = ChatHistory();
  EXPECT_NE(std::find(history.begin(), history.end(), "m661"), history.end());
  // Status 668: the queue refuses with its box and asks the server nothing.
  const std::vector<std::string> boxes = BoxTexts();
  EXPECT_NE(std::find(boxes.begin(), boxes.end(), "m2156"), boxes.end());
  EXPECT_EQ(ReceivedCount(kPacketQueueApply), 0u);
  CEntryQueueMgr::SetWavePlayer(nullptr);
  CEntryQueueMgr::DestroyInstance();
}

// Alt+C, the chat-room key, refuses silently while a shop is being set up
// and with a box while the player's own shop is open.
TEST_F(ProgramHooksRoad, TheChatRoomKeyRefusesWhileTheOwnShopIsOpen) {
  ASSERT_TRUE(GiveSessionLua(SessionScripts(), tools::HotKeyScript()));  // the default keys
  const Step altC = Do([] {
    Mgr().OnKeyDown('C', intptr_t{1} << 29, true);
    Mgr().OnKeyUp('C');
  });
  struct Seen {
    bool madeBesideShop = true, madeBesideSetup = true, madeAlone = false;
    size_t boxesBesideShop = 0, boxesBesideSetup = 0;
  } seen;
  RunOnMap({Do([] { ASSERT_NE(Mgr().MakeWindow(kWndMyVendShop), nullptr); }), altC, Do([&seen] {
              seen.madeBesideShop = Mgr().GetWindow(kWndChatRoomMake) != nullptr;
              seen.boxesBesideShop = Mgr().GetBoxLog().size();
              Mgr().DeleteWindow(kWndMyVendShop);
              ASSERT_NE(Mgr().MakeWindow(kWndShopMake), nullptr);
              Mgr().ClearBoxLog();
            }),
            altC, Do([&seen] {
              seen.madeBesideSetup = Mgr().GetWindow(kWndChatRoomMake) != nullptr;
              seen.boxesBesideSetup = Mgr().GetBoxLog().size();
              Mgr().DeleteWindow(kWndShopMake);
            }),
            altC, Do([&seen] { seen.madeAlone = Mgr().GetWindow(kWndChatRoomMake) != nullptr; })});
  EXPECT_FALSE(seen.madeBesideShop);
  EXPECT_EQ(seen.boxesBesideShop, 1u);
  EXPECT_FALSE(seen.madeBesideSetup);
  EXPECT_EQ(seen.boxesBesideSetup, 0u);
  EXPECT_TRUE(seen.madeAlone);
}

// The party list names the leader; the party's settings window lets only the
// leader change them.
TEST_F(ProgramHooksRoad, ThePartySettingsFollowWhoLeadsTheParty) {
  const auto member = [](int32_t account, const char* name, uint8_t role) {
    return Pkt(0).I32(account).Fixed(name, 24).Fixed("testmap.gat", 16).U8(role).U8(0).Finish();
  };
  for (const bool leads : {true, false}) {
    SCOPED_TRACE(leads ? "the player leads" : "another leads");
    Mgr().DeleteAllWindows();
    Bytes list = VarPkt(0x00FB).Fixed("Crew", 24).Finish();
    for (const Bytes& record : {member(kOwnAccount, "Tester", leads ? 0 : 1), member(2000002, "Mate", leads ? 1 : 0)})
      list.insert(list.end(), record.begin() + 2, record.end());
    list[2] = static_cast<uint8_t>(list.size());
    list[3] = static_cast<uint8_t>(list.size() >> 8);
    int enabled = -1;
    RunOnMap({Push(list), Until([] { return SessionSocial().GetPartyMemberCount() == 2; }), Do([&enabled] {
                auto* settings = dynamic_cast<UIPartySettingWnd*>(Mgr().MakeWindow(kWndPartySetup));
                ASSERT_NE(settings, nullptr);
                ASSERT_NE(settings->m_option1[0], nullptr);
                enabled = settings->m_option1[0]->m_enabled;
              })});
    EXPECT_EQ(enabled, leads ? 1 : 0);
  }
}

// "/hi" whispers the greeting to every friend, however many say the same
// line, and never to the player's own name; the results of exactly the
// greetings sent are not shown, the result of the player's next whisper is.
TEST_F(ProgramHooksRoad, HiWhispersEveryFriendAndLaterResultsShow) {
  const auto entry = [](int32_t account, int32_t charId, const char* name) {
    Bytes b = Pkt(0).I32(account).I32(charId).Fixed(name, 24).Finish();
    return Bytes(b.begin() + 2, b.end());
  };
  Bytes friends = VarPkt(0x0201).Finish();
  for (const Bytes& record : {entry(2000011, 150011, "Pal"), entry(2000012, 150012, "Mate"),
                              entry(kOwnAccount, 150001, "Tester"), entry(2000013, 150013, "Bud")})
    friends.insert(friends.end(), record.begin(), record.end());
  friends[2] = static_cast<uint8_t>(friends.size());
  const Bytes delivered = Pkt(0x09DF).U8(0).U32(150077).Finish();
  std::vector<std::string> history;
  int greetingsAwaited = -1;
  RunOnMap({Push(friends), Until([] { return SessionSocial().GetMemberNameCount() == 4; }), Type("/hi"),
            Until([this] { return ReceivedCount(0x0096) == 3; }),
            Do([&greetingsAwaited] { greetingsAwaited = SessionSocial().GetGreetingWhisperCount(); }), Push(delivered),
            Push(delivered), Push(delivered), Until([] { return SessionSocial().GetGreetingWhisperCount() == 0; }),
            Do([] {
              auto* chat = dynamic_cast<UINewChatWnd*>(Mgr().GetWindow(kWndChat));
              ASSERT_NE(chat, nullptr);
              chat->m_whisperInput->SetText("Gwen");
            }),
            Type("psst"), Until([this] { return ReceivedCount(0x0096) == 4; }), Push(delivered), Until([] {
              for (const std::string& line : ChatHistory())
                if (line.find("psst") != std::string::npos) return true;
              return false;
            }),
            Do([&history] { history = ChatHistory(); })});
  EXPECT_EQ(greetingsAwaited, 3);
  const auto whispers = m_map.ReceivedOf(0x0096);
  ASSERT_EQ(whispers.size(), 4u);
  EXPECT_EQ(whispers[0].bytes, VarPkt(0x0096).Fixed("Pal", 24).Text("(Hi) *^_^*").Finish());
  EXPECT_EQ(whispers[1].bytes, VarPkt(0x0096).Fixed("Mate", 24).Text("(Hi) *^_^*").Finish());
  EXPECT_EQ(whispers[2].bytes, VarPkt(0x0096).Fixed("Bud", 24).Text("(Hi) *^_^*").Finish());
  EXPECT_EQ(whispers[3].bytes, VarPkt(0x0096).Fixed("Gwen", 24).Text("psst").Finish());
  const std::string code = CSessionIds::MakeCharCodeText(150077);
  EXPECT_NE(std::find(history.begin(), history.end(), "( To Gwen (" + code + ") : psst"), history.end());
}

// With "/shopping" on, a single press on a street shop's sign opens it.
TEST_F(ProgramHooksRoad, ShoppingLetsASinglePressOnAShopSignOpenIt) {
  constexpr int32_t kSeller = 2000033;
  const auto sign = [] {
    const CWorld* world = Mode().m_world;
    const CGameActor* seller = world ? world->GetGameActor(kSeller) : nullptr;
    return seller ? seller->m_shopTitleWnd : nullptr;
  };
  size_t sentBeforeSwitch = 0;
  RunOnMap(Join({{Do([] {
                    auto* seller = new CNpc;
                    seller->SetGid(kSeller);
                    seller->m_job = seller->m_baseJob = 0;
                    Mode().CellToWorld(kStartX + 1, kStartY, &seller->m_pos.x, &seller->m_pos.z);
                    Mode().m_world->AddGameObject(seller);
                    Mode().m_world->AddActor(seller);
                  }),
                  Push(Pkt(0x0131).I32(kSeller).Fixed("Potions", 80).Finish()), Until([sign] { return sign(); })},
                 // Off: a single press is not enough (a double click would be).
                 // The shop requests keep a second apart, from the map entry on.
                 Click(sign),
                 {Until([passes = 0]() mutable { return ++passes > 150; }),
                  Do([this, &sentBeforeSwitch] { sentBeforeSwitch = ReceivedCount(0x0130); }), Type("/shopping")},
                 Click(sign),
                 {Until([this] { return ReceivedCount(0x0130) == 1; })}}));
  EXPECT_EQ(sentBeforeSwitch, 0u);
  EXPECT_EQ(g_commandSwitches.shopping, 1);
  ASSERT_EQ(m_map.ReceivedOf(0x0130).size(), 1u);
  EXPECT_EQ(m_map.ReceivedOf(0x0130).front().bytes, Pkt(0x0130).I32(kSeller).Finish());
}

}  // namespace
