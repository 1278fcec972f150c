// Every window the program registers, held against the road a player takes
// to it: a key of the default key script, an icon of the menu icon bar, a
// button of another window, a line of the actor menu, a chat command, bytes
// from the scripted map server, or the map entry itself. Each row is played
// through the real window manager and game mode on an entered map, with the
// program's own window classes; the window must be open afterwards. A row
// whose road is played by another case names that case: one of this binary
// (the road needs a scene of its own there: the login servers, a recording,
// an item drag), which must exist, or one of the window libraries' tests,
// where the window's opener is played beside stand-ins. The few windows
// nothing in the game opens are listed with the reason; a window the program
// can make that is missing from the table fails.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/lua_bridge.h"
#include "client/program_windows.h"
#include "mode/mode_hosts.h"
#include "navigation/navi_install.h"
#include "net/connection.h"
#include "net/packet_writer.h"
#include "net/tolv_connection.h"
#include "platform/text_input.h"
#include "scripted_map_fixture.h"
#include "session/guild_data.h"
#include "session/map_property_mgr.h"
#include "session/session_companions.h"
#include "session/session_current_map.h"
#include "session/session_option_switches.h"
#include "session/session_scripts.h"
#include "session/session_skills.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "sound/sound_mgr.h"
#include "support/fake_servers.h"
#include "tools/session_queries_data_writer.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/list_box.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/captcha/sns_windows.h"
#include "windows/chat/chat_tabs.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/chat/whisper_wnd.h"
#include "windows/entry_queue_mgr.h"
#include "windows/hot_key_actions.h"
#include "windows/items/item_store_wnd.h"
#include "windows/items/make_target_wnds.h"
#include "windows/roullette_mgr.h"
#include "windows/settings/graphic_setting_wnd.h"
#include "windows/skill/companion_skill_list_wnd.h"
#include "windows/social/companion_info_wnds.h"
#include "windows/windows_install.h"
#include "world/mode_picking.h"

namespace {

using testsupport::Bytes;
using testsupport::VarPkt;

enum class Road {
  MapEntry,     // open once the map is entered
  Key,          // a key of the default key script (key, modifier)
  Icon,         // an icon of the menu icon bar (its control id)
  Button,       // a button of another open window (window, control id)
  ActorMenu,    // a line of the actor menu (its command kind)
  ChatCommand,  // a typed chat command
  Packet,       // bytes of the map server
  Steps,        // a few steps of the player's, written out in the row
  OtherCase,    // played by the named case of this binary
  None,         // nothing in the game opens it
};

class RoadScene;

struct RoadRow {
  int id;
  Road road;
  const char* how;                                  // the road in words; for OtherCase the case, for None the reason
  int a = 0;                                        // Key: key; Icon: control; Button: window; ActorMenu: kind
  int b = 0;                                        // Key: modifier; Button: control
  std::function<Bytes()> packet = nullptr;          // Packet
  std::function<void(RoadScene&)> steps = nullptr;  // Steps; for other roads the state they need first
  int value = 0;   // Button: the value the button gives with its push (a check box's state)
  int opens = -1;  // the window that shows, when not the row's own (a window that opens a page of it)
};

// A packet of the id with the body's bytes first: a fixed-length packet is
// filled with zeros to its length, a variable one gets its length field.
Bytes Packet(uint16_t id, const Bytes& body = {}) {
  if (!CConnection::IsFixedLength(id)) return VarPkt(id).Bytes(body).Finish();
  Bytes bytes{static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
  bytes.insert(bytes.end(), body.begin(), body.end());
  bytes.resize(std::max<size_t>(bytes.size(), static_cast<size_t>(CConnection::GetPacketSize(id))), 0);
  return bytes;
}

Bytes Le16(int v) { return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}; }
Bytes Le32(int v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const std::vector<RoadRow>& Table();

void PrintTo(const RoadRow& row, std::ostream* out) { *out << "window " << row.id << " (" << row.how << ")"; }

const RoadRow* RowOf(int id) {
  for (const RoadRow& row : Table())
    if (row.id == id) return &row;
  return nullptr;
}

// An entered map with the program's window classes, the default key script
// and the chat commands.
class RoadScene : public ScriptedMapFixture {
 public:
  void SetUp() override {
    ScriptedMapFixture::SetUp();
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += "m" + std::to_string(id) + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    Mgr().SetScreenSize(1024, 768);
    RegisterProgramWindows(Mgr());
    // The default key script, as the program folder brings it.
    if (!SessionScripts().m_luaBridge) {
      SessionScripts().m_luaBridge = new CLuaBridge();
      SessionScripts().m_luaBridge->Create();
    }
    const std::string_view keys = tools::HotKeyScript();
    ASSERT_TRUE(SessionScripts().m_luaBridge->RunBuffer(
        std::span(reinterpret_cast<const uint8_t*>(keys.data()), keys.size()), "HotKey", true));
    SessionOptions().BuildChatCommandTable();
    // The managers the program's start-up makes for the windows.
    ASSERT_TRUE(CEntryQueueMgr::CreateInstance());
    ASSERT_TRUE(CRoulletteMgr::CreateInstance());
    ASSERT_TRUE(CSnsShotMgr::CreateInstance());
    ASSERT_TRUE(CreateNaviManager());
    ASSERT_TRUE(CSoundMgr::CreateInstance());
    if (!CMapPropertyMgr::GetInstance()) {
      ASSERT_TRUE(CMapPropertyMgr::CreateInstance());
      m_ownProperties = true;
    }
    Enter();
    RunFrames(3);
  }
  void TearDown() override {
    for (int key : {plat::kVkMenu, plat::kVkControl}) plat::SetHeadlessModifierDown(key, false);
    if (m_mode) {
      m_mode->OnExit();
      m_mode.reset();
    }
    CTolvConnection::GetInstance()->Disconnect();
    DestroyNaviManager();
    if (m_ownProperties) CMapPropertyMgr::DestroyInstance();
    CSoundMgr::DestroyInstance();
    CSnsShotMgr::DestroyInstance();
    CRoulletteMgr::DestroyInstance();
    CEntryQueueMgr::DestroyInstance();
    g_guildData.m_guildId = 0;
    g_guildData.m_menuFlags = -1;
    SessionSocial().SetPartyLeader(false);
    ClearMsgStringTable();
    ScriptedMapFixture::TearDown();
  }

  static UIWindowMgr& Mgr() { return *UIWindowMgr::GetInstance(); }
  bool m_ownProperties = false;
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      m_clock->Advance(16);
      m_mode->OnUpdate();
    }
  }
  // Sends the server's bytes; the next frames dispatch them.
  void Deliver(const Bytes& bytes) {
    Send(bytes);
    RunFrames(2);
  }
  // A button's push as the button gives it to its window (this data folder
  // has no interface pictures, so buttons have no size to click on).
  static bool Press(int windowId, int control, int value = 0) {
    UIWindow* window = Mgr().GetWindow(windowId);
    if (!window) return false;
    window->SendMsg(nullptr, kMsgButtonClick, control, value, 0, 0);
    return true;
  }
  static void Mouse(int x, int y, bool rDown = false, bool rUp = false, bool lDown = false, bool lUp = false) {
    UIMouseInput in;
    in.x = x;
    in.y = y;
    in.lDown = lDown;
    in.lUp = lUp;
    in.rDown = rDown;
    in.rUp = rUp;
    Mgr().OnProcess(in);
  }
  // Walks the road of the window's row.
  void Open(int id);

  // The homunculus's skill list with one skill, and a right click on its
  // row: the list's menu opens.
  void RightClickHomunSkill() {
    SessionCompanions().m_homunId = 120001;
    PacketWriter skills = PacketWriter::Variable(0x0235);
    skills.U16(8002).U32(4).U16(3).U16(12).U16(1).Fixed("", 24).U8(0);
    Deliver(skills.Finish());
    Open(kWndHomunSkillList);
    auto* list = dynamic_cast<UISkillListWnd*>(Mgr().GetWindow(kWndHomunSkillList));
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->Skills().empty());
    const int x = list->m_x + 150, y = list->m_y + UISkillListWnd::kRowTop + 10;
    Mouse(x, y);
    Mouse(x, y, true, false);
    Mouse(x, y, false, true);
    RunFrames(1);
  }
  // The line of the command chosen in that menu, as the menu gives it.
  void ChooseHomunSkillLine(int command) {
    RightClickHomunSkill();
    ASSERT_NE(Mgr().GetWindow(kWndMenu), nullptr);
    UIWindow* list = Mgr().GetWindow(kWndHomunSkillList);
    list->SendMsg(nullptr, kMsgMenuChoice, command == UISkillListWnd::kMenuShowDescription ? 0 : 1, 0, 0, 0);
  }
  // A click on a tab of the guild window, as the tab strip gives it.
  void GuildTab(int page) {
    g_guildData.m_menuFlags = 0x7FFFFFFF;
    Open(kWndGuild);
    for (int id = kWndGuildInfo; id <= kWndGuildTotalInfo; ++id)
      if (UIWindow* shown = Mgr().GetWindow(id)) {
        shown->SendMsg(nullptr, kMsgGuildSwitchPage, page, 0, 0, 0);
        return;
      }
    ADD_FAILURE() << "no guild page open";
  }
  // A word in the storage's search field, then its search button.
  void SearchStorage() {
    Open(kWndStorage);
    UIWindow* storage = Mgr().GetWindow(kWndStorage);
    ASSERT_NE(storage, nullptr);
    for (UIWindow* child : storage->m_children)
      if (auto* edit = dynamic_cast<UIEditCtrl*>(child)) edit->SetText("apple");
    Press(kWndStorage, UIItemStoreWnd::kSearchButtonId);
  }
  // The pet window's action list and its evolution line, for a pet close
  // enough to evolve.
  void ChoosePetEvolution() {
    Open(kWndComboDropID);
    SessionCompanions().PetStateWords()[1] = UIPetInfoWnd::kEvolveIntimacy;
    UIWindow* pet = Mgr().GetWindow(kWndPetInfo);
    ASSERT_NE(pet, nullptr);
    pet->SendMsg(nullptr, kMsgComboChoice, UIPetInfoWnd::kActionEvolve, 9100, 0, 0);
  }
  // Walks the row's road; the window's own road first for a button's window.
  void Walk(const RoadRow& row, int depth = 0) {
    ASSERT_LT(depth, 6) << "roads in a circle at window " << row.id;
    if (row.road != Road::Steps && row.steps) row.steps(*this);
    switch (row.road) {
      case Road::MapEntry:
        break;
      case Road::Key:
        if (row.b) plat::SetHeadlessModifierDown(row.b, true);
        Mgr().OnKeyDown(row.a, 0x1, true);
        if (row.b) plat::SetHeadlessModifierDown(row.b, false);
        break;
      case Road::Icon:
        ASSERT_TRUE(Press(kWndMenuIcon, row.a)) << "no menu icon bar";
        break;
      case Road::Button: {
        if (!Mgr().GetWindow(row.a)) {
          const RoadRow* parent = RowOf(row.a);
          ASSERT_NE(parent, nullptr) << "window " << row.a << " has no row";
          Walk(*parent, depth + 1);
          RunFrames(1);
        }
        ASSERT_TRUE(Press(row.a, row.b, row.value)) << "window " << row.a << " did not open";
        break;
      }
      case Road::ActorMenu:
        m_mode->Picking().m_menuCommands = {row.a};
        m_mode->SendRequest(kReqActorMenu, 0, 0, 0, 0);
        break;
      case Road::ChatCommand: {
        const std::string line = row.how;
        int code = 0;
        std::string args[3];
        const int offset = SessionOptions().ParseChatCommand(line.c_str(), &code, args);
        ASSERT_GT(code, 0) << line << " is not a command";
        if (offset >= 0 && static_cast<size_t>(offset) <= line.size()) Mgr().SetChatMsg(line.substr(offset));
        m_mode->SendMsg(kReqChatLine, code, reinterpret_cast<intptr_t>(args[0].c_str()),
                        reinterpret_cast<intptr_t>(args), 0);
        break;
      }
      case Road::Packet:
        Deliver(row.packet());
        break;
      case Road::Steps:
        row.steps(*this);
        break;
      case Road::OtherCase:
      case Road::None:
        break;
    }
    RunFrames(2);
  }
};

class WindowRoads : public RoadScene, public ::testing::WithParamInterface<RoadRow> {};

void RoadScene::Open(int id) {
  const RoadRow* row = RowOf(id);
  ASSERT_NE(row, nullptr) << "window " << id << " has no row";
  Walk(*row, 1);
}

std::string RowName(const ::testing::TestParamInfo<RoadRow>& info) {
  static const char* const kKinds[] = {"MapEntry", "Key",    "Icon",  "Button",    "ActorMenu",
                                       "Chat",     "Packet", "Steps", "OtherCase", "None"};
  return "Window" + std::to_string(info.param.id) + "_" + kKinds[static_cast<int>(info.param.road)];
}

// "Suite.Case" names the case, also when it is a parameterised one
// ("Prefix/Suite.Case/3").
bool Matches(const std::string& suite, const std::string& test, const std::string& name) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return false;
  const std::string s = name.substr(0, dot), c = name.substr(dot + 1);
  const bool suiteOk = suite == s || (suite.size() > s.size() &&
                                      suite.compare(suite.size() - s.size() - 1, std::string::npos, "/" + s) == 0);
  const bool caseOk = test == c || test.rfind(c + "/", 0) == 0;
  return suiteOk && caseOk;
}

// The windows that a case of this binary reaches by their road: that case
// must exist.
bool CaseExists(const std::string& name) {
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t)
      if (Matches(suite.name(), suite.GetTestInfo(t)->name(), name)) return true;
  }
  return false;
}

TEST_P(WindowRoads, TheRoadOpensTheWindow) {
  const RoadRow& row = GetParam();
  if (row.road == Road::None) {
    EXPECT_TRUE(row.how && *row.how) << "a window without a road needs the reason";
    return;
  }
  if (row.road == Road::OtherCase) {
    // A case of another test binary ("binary Suite.Case") is named only.
    if (std::string(row.how).find(' ') == std::string::npos) {
      EXPECT_TRUE(CaseExists(row.how)) << "no case " << row.how;
    }
    return;
  }
  Walk(row);
  const int shown = row.opens >= 0 ? row.opens : row.id;
  if (shown == kWndGuild) {  // the guild window is one of its pages
    int pages = 0;
    for (int id = kWndGuildInfo; id <= kWndGuildTotalInfo; ++id) pages += Mgr().GetWindow(id) != nullptr;
    EXPECT_EQ(pages, 1) << "the guild window by " << row.how;
    return;
  }
  EXPECT_NE(Mgr().GetWindow(shown), nullptr) << "window " << shown << " by " << row.how;
}

// Each road kind's rows, in the table's order.
std::vector<RoadRow> RowsOf(Road road) {
  std::vector<RoadRow> rows;
  for (const RoadRow& row : Table())
    if (row.road == road) rows.push_back(row);
  return rows;
}

INSTANTIATE_TEST_SUITE_P(MapEntry, WindowRoads, ::testing::ValuesIn(RowsOf(Road::MapEntry)), RowName);
INSTANTIATE_TEST_SUITE_P(Keys, WindowRoads, ::testing::ValuesIn(RowsOf(Road::Key)), RowName);
INSTANTIATE_TEST_SUITE_P(Icons, WindowRoads, ::testing::ValuesIn(RowsOf(Road::Icon)), RowName);
INSTANTIATE_TEST_SUITE_P(Buttons, WindowRoads, ::testing::ValuesIn(RowsOf(Road::Button)), RowName);
INSTANTIATE_TEST_SUITE_P(ActorMenu, WindowRoads, ::testing::ValuesIn(RowsOf(Road::ActorMenu)), RowName);
INSTANTIATE_TEST_SUITE_P(ChatCommands, WindowRoads, ::testing::ValuesIn(RowsOf(Road::ChatCommand)), RowName);
INSTANTIATE_TEST_SUITE_P(Packets, WindowRoads, ::testing::ValuesIn(RowsOf(Road::Packet)), RowName);
INSTANTIATE_TEST_SUITE_P(Steps, WindowRoads, ::testing::ValuesIn(RowsOf(Road::Steps)), RowName);
INSTANTIATE_TEST_SUITE_P(OtherCases, WindowRoads, ::testing::ValuesIn(RowsOf(Road::OtherCase)), RowName);
INSTANTIATE_TEST_SUITE_P(NoRoad, WindowRoads, ::testing::ValuesIn(RowsOf(Road::None)), RowName);

// Every window id the program can make has a row, and no id two.
TEST_F(RoadScene, EveryWindowTheProgramMakesHasARow) {
  UIWindowMgr& mgr = Mgr();
  RegisterLoginWindows(mgr);
  RegisterReplayControlWindow(mgr);
  std::set<int> listed;
  for (const RoadRow& row : Table()) EXPECT_TRUE(listed.insert(row.id).second) << "window " << row.id << " twice";
  for (int id = 0; id < kWndCount; ++id) {
    if (listed.count(id)) continue;
    EXPECT_EQ(mgr.MakeWindow(id), nullptr) << "window " << id << " can be made but has no row";
    mgr.DeleteAllWindows();
  }
  // The windows listed without a road are built all the same.
  for (const RoadRow& row : Table()) {
    if (row.road != Road::None) continue;
    EXPECT_NE(mgr.MakeWindow(row.id), nullptr) << "window " << row.id;
    mgr.DeleteAllWindows();
  }
}

// The full layout of the basic information window brings the button row
// just below it and the menu icon bar below the row; the compact layout
// hides the row and the bar moves up to the window again.
// A character name that arrives redraws the guild page that is open, which
// may show that name (the master's on the information page).
TEST_F(RoadScene, ANameReplyRedrawsTheOpenGuildPage) {
  InstallWindowsHosts();  // the program's own hosts of the window library
  g_guildData.m_guildId = 77;
  g_guildData.m_masterCharId = 4321;
  GuildTab(0);
  UIWindow* info = Mgr().GetWindow(kWndGuildInfo);
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->m_surface, nullptr);
  RunFrames(2);
  ASSERT_FALSE(info->m_isDirty);
  Bytes name{'M', 'a', 's', 't', 'e', 'r'};
  name.resize(24, 0);
  Send(Packet(0x0194, Cat({Le32(4321), name})));
  for (int i = 0; i < 50 && g_guildData.m_masterName.empty(); ++i) {
    m_clock->Advance(16);
    m_mode->ProcessPackets();  // the packets of a frame, before its drawing
  }
  EXPECT_EQ(g_guildData.m_masterName, "Master");
  EXPECT_TRUE(info->m_isDirty);  // drawn again at this frame, with the master's name
  g_guildData.m_masterCharId = 0;
  g_guildData.m_masterName.clear();
  ClearWindowsHosts();
}

TEST_F(RoadScene, TheFullLayoutBringsTheButtonRowWithTheIconBarBelowIt) {
  UIWindow* basic = Mgr().GetWindow(kWndBasicInfo);
  UIWindow* icons = Mgr().GetWindow(kWndMenuIcon);
  ASSERT_NE(basic, nullptr);
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(Mgr().GetWindow(kWndButtonsOfBasic), nullptr);  // not in the compact layout
  const int compactBar = icons->m_y;
  ASSERT_TRUE(Press(kWndBasicInfo, 179));
  RunFrames(1);
  UIWindow* row = Mgr().GetWindow(kWndButtonsOfBasic);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->m_show);
  EXPECT_EQ(row->m_x, basic->m_x);
  EXPECT_EQ(row->m_y, basic->m_y + basic->m_h);
  EXPECT_EQ(icons->m_y - compactBar, (basic->m_h - 55) + row->m_h);  // below the row, not under it
  ASSERT_TRUE(Press(kWndBasicInfo, 179));
  RunFrames(1);
  EXPECT_EQ(Mgr().GetWindow(kWndButtonsOfBasic), row);  // kept open, out of sight
  EXPECT_FALSE(row->m_show);
  EXPECT_EQ(icons->m_y, compactBar);
}

// With the icon bar and the button row both open, the recording and mail
// keys press one of them: the window they toggle opens and stays open.
TEST_F(RoadScene, TheRecordingAndMailKeysOpenTheirWindowWithBothBarsOpen) {
  Open(kWndButtonsOfBasic);
  ASSERT_NE(Mgr().GetWindow(kWndMenuIcon), nullptr);
  ASSERT_TRUE(RunHotKeyBehavior(138));
  RunFrames(2);
  EXPECT_NE(Mgr().GetWindow(kWndReplayRecControl), nullptr);
  ASSERT_TRUE(RunHotKeyBehavior(151));
  RunFrames(2);
  EXPECT_NE(Mgr().GetWindow(kWndMailInbox), nullptr);
}

// The keys the chat's tips and the icons' tooltips name do what they say,
// and the same key closes what it opened: Esc (the options icon's
// "Options (Esc)") the Esc menu, Ctrl+Tab the enlarged minimap, Alt+H the
// chat window's whisper names, Alt+K the hot-key guide (also the keyboard
// icon's: the key opens it while a recording is loaded, when icons do not).
TEST_F(RoadScene, TheKeysTheTipsAndTooltipsNameOpenAndCloseTheirWindows) {
  Open(kWndChat);
  ASSERT_NE(Mgr().GetWindow(kWndChat), nullptr);
  AddWhisperName("Ana");
  struct Case {
    const char* key;
    int code, modifier, window;
  };
  const Case cases[] = {
      {"Esc", 27, 0, kWndEscOption},
      {"Ctrl+Tab", 9, plat::kVkControl, kWndMinimapZoom},
      {"Alt+H", 'H', plat::kVkMenu, kWndComboDrop},
      {"Alt+K", 'K', plat::kVkMenu, kWndHotKeyGuide},
  };
  const auto press = [this](const Case& c) {
    if (c.modifier) plat::SetHeadlessModifierDown(c.modifier, true);
    Mgr().OnKeyDown(c.code, 0x1, true);
    if (c.modifier) plat::SetHeadlessModifierDown(c.modifier, false);
    RunFrames(2);
  };
  for (const Case& c : cases) {
    press(c);
    EXPECT_NE(Mgr().GetWindow(c.window), nullptr) << c.key << " opened nothing";
    press(c);
    EXPECT_EQ(Mgr().GetWindow(c.window), nullptr) << c.key << " again did not close it";
  }
}

// Enter opens the chat's input line and gives it the keyboard; Enter on the
// empty line closes it again.
TEST_F(RoadScene, EnterOpensTheChatInputLine) {
  Open(kWndChat);
  ASSERT_NE(Mgr().GetWindow(kWndChat), nullptr);
  ASSERT_FALSE(IsChatInputActive());
  Mgr().SetFocus(nullptr);
  Mgr().OnKeyDown(13, 0x1, true);
  RunFrames(1);
  EXPECT_TRUE(IsChatInputActive());
  EXPECT_TRUE(Mgr().IsChatInputFocused());
  Mgr().OnKeyDown(13, 0x1, true);
  RunFrames(1);
  EXPECT_FALSE(IsChatInputActive());
}

// Without a whisper name Alt+H says in the chat why no list opens.
TEST_F(RoadScene, AltHWithoutWhisperNamesSaysSoInTheChat) {
  SubChatTab tab;  // a tab to show the line (a red line goes to every tab)
  tab.name = "All";
  GetChatTabs().attached = {{0, tab}};
  Open(kWndChat);
  auto* chat = dynamic_cast<UINewChatWnd*>(Mgr().GetWindow(kWndChat));
  ASSERT_NE(chat, nullptr);
  ASSERT_TRUE(chat->m_whisperInput->m_names.empty());
  plat::SetHeadlessModifierDown(plat::kVkMenu, true);
  Mgr().OnKeyDown('H', 0x1, true);
  plat::SetHeadlessModifierDown(plat::kVkMenu, false);
  RunFrames(2);
  EXPECT_EQ(Mgr().GetWindow(kWndComboDrop), nullptr);
  ASSERT_FALSE(chat->m_boxes.empty());
  const std::vector<std::string>& lines = chat->m_boxes[0]->m_historyTexts;
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), GetMsgStr(192));
  Mgr().DeleteWindow(kWndChat);
  GetChatTabs().attached.clear();
}

// A switch box of the settings window acts on the entered map at once and
// says nothing in the chat.
TEST_F(RoadScene, TheSettingsFogBoxTurnsTheFogOnWithoutAChatLine) {
  SubChatTab tab;
  tab.name = "All";
  GetChatTabs().attached = {{0, tab}};
  Open(kWndChat);
  auto* chat = dynamic_cast<UINewChatWnd*>(Mgr().GetWindow(kWndChat));
  ASSERT_NE(chat, nullptr);
  ASSERT_FALSE(chat->m_boxes.empty());
  const size_t lines = chat->m_boxes[0]->m_historyTexts.size();
  SessionOptions().m_fogOn = 0;
  Open(kWndGraphicSetting);
  auto* settings = dynamic_cast<UIGraphicSettingWnd*>(Mgr().GetWindow(kWndGraphicSetting));
  ASSERT_NE(settings, nullptr);
  RunFrames(1);
  int x = 2, y = 2;
  settings->m_switches[3]->LocalToScreen(&x, &y);  // "/fog"
  Mouse(x, y, false, false, true, false);
  Mouse(x, y, false, false, false, true);
  RunFrames(1);
  EXPECT_EQ(SessionOptions().m_fogOn, 1);
  EXPECT_EQ(chat->m_boxes[0]->m_historyTexts.size(), lines);
  Mgr().DeleteWindow(kWndGraphicSetting);
  Mgr().DeleteWindow(kWndChat);
  GetChatTabs().attached.clear();
}

// The rename line of a companion skill list opens the label box for the
// skill on the selected row.
// The skill lists' menu holds the description line alone: a second line
// chosen opens nothing, the label box included.
TEST_F(RoadScene, TheSkillMenuHasNoRenameLine) {
  ChooseHomunSkillLine(UISkillListWnd::kMenuRename);
  RunFrames(1);
  EXPECT_EQ(Mgr().GetWindow(kWndSkillLabel), nullptr);
}

constexpr int kAlt = plat::kVkMenu;
constexpr int kCtrl = plat::kVkControl;

const std::vector<RoadRow>& Table() {
  static const std::vector<RoadRow> rows = {
      // --- Map entry ---
      {kWndBasicInfo, Road::MapEntry, "entering a map"},
      {kWndMenuIcon, Road::MapEntry, "with the basic information window"},
      {kWndQuestDisplay, Road::MapEntry, "entering a map"},
      {kWndCashCall, Road::MapEntry, "entering a map (shown by its command)"},
      {kWndQuickSlot, Road::MapEntry, "entering a map"},

      // --- Keys of the default key script ---
      {kWndStatus, Road::Key, "Alt+A", 'A', kAlt},
      {kWndItem, Road::Key, "Alt+E", 'E', kAlt},
      {kWndEquip, Road::Key, "Alt+Q", 'Q', kAlt},
      {kWndSkillList, Road::Key, "Alt+S", 'S', kAlt},
      {kWndCart, Road::Key, "Alt+W with a cart, on a map that allows one", 'W', kAlt, nullptr,
       [](RoadScene&) {
         SessionStatus().m_charStatus.merchantValue = 1;
         CMapPropertyMgr::GetInstance()->SetProperty(SessionCurrentMap().m_mapId, 40, 1);
       }},
      {kWndParty, Road::Key, "Alt+Z", 'Z', kAlt},
      {kWndGuild, Road::Key, "Alt+G in a guild (the guild window opens on its last page)", 'G', kAlt, nullptr,
       [](RoadScene&) { g_guildData.m_guildId = 7; }},
      {kWndQuest, Road::Key, "Alt+U", 'U', kAlt},
      {kWndChatRoomMake, Road::Key, "Alt+C", 'C', kAlt},
      {kWndGraphicSetting, Road::Key, "Alt+D", 'D', kAlt},
      {kWndEmotionList, Road::Key, "Alt+L", 'L', kAlt},
      {kWndEmotion, Road::Key, "Alt+M", 'M', kAlt},
      {kWndCommandList, Road::Key, "Alt+Y", 'Y', kAlt},
      {kWndFriendOption, Road::Key, "Alt+I", 'I', kAlt},
      {kWndShortcut, Road::Key, "F12", 123, 0},
      {kWndClan, Road::Key, "Ctrl+G", 'G', kCtrl},
      {kWndMinimapZoom, Road::Key, "Ctrl+Tab", 9, kCtrl},

      // --- Icons of the menu icon bar ---
      {kWndWorldMap, Road::Icon, "map icon", 196},
      {kWndEntryQueue, Road::Icon, "battle icon", 353},
      {kWndReplayRecControl, Road::Icon, "rec icon", 376},
      {kWndNavi, Road::Icon, "navigation icon", 407},
      {kWndMailInbox, Road::Icon, "mail icon", 453},
      {kWndAchievement, Road::Icon, "achievement icon", 450},
      {kWndGuildHelper, Road::Icon, "guild icon outside a guild", 350},
      {kWndHotKeyGuide, Road::Icon, "keyboard icon", 347},
      {kWndEscOption, Road::Icon, "option icon", 170},
      {kWndTipBox, Road::Icon, "tip icon", 488},

      // --- Buttons of other windows ---
      {kWndButtonsOfBasic, Road::Button, "the basic information window's layout button (full layout)", kWndBasicInfo,
       179},
      {kWndPartyFinder, Road::Button, "the button row's booking button", kWndButtonsOfBasic, 356},
      {kWndPartyBookingHelp, Road::Button, "the board's help button", kWndPartyFinder, 320},
      {kWndHotKey, Road::Button, "the Esc menu's key button", kWndEscOption, 347},
      {kWndEntryQueueHelp, Road::Button, "the queue window's help button", kWndEntryQueue, 3},
      {kWndNaviHelp, Road::Button, "the navigation's help button", kWndNavi, 320},
      {kWndNaviRoadIcon, Road::Button, "the navigation's road-icon button", kWndNavi, 166},
      {kWndGuildCreate, Road::Button, "the guild guide's create button", kWndGuildHelper, 425},
      {kWndMinimap, Road::Button, "the enlarged minimap's small-map button", kWndMinimapZoom, 166},
      {kWndHomunSkillList, Road::Button, "the homunculus window's skills button", kWndHomun,
       UICompanionInfoWnd::kSkillsId},
      {kWndMercSkillList, Road::Button, "the mercenary window's skills button", kWndMerc, UICompanionInfoWnd::kSkillsId},
      {kWndComboDropID, Road::Button, "the pet window's actions button", kWndPetInfo, UICompanionInfoWnd::kActionsId},

      // --- The actor menu ---
      {kWndPetInfo, Road::ActorMenu, "the pet's status line", 33},
      {kWndHomun, Road::ActorMenu, "the homunculus's status line", 37},

      // --- Chat commands ---
      {kWndAutoMessage, Road::ChatCommand, "/am"},

      // --- Packets of the map server ---
      {kWndSayDialog, Road::Packet, "0x00B4 NPC text", 0, 0, [] { return Packet(0x00B4, Cat({Le32(5000), {'H', 'i'}})); }},
      {kWndNpcMenu, Road::Packet, "0x00B7 NPC menu", 0, 0,
       [] { return Packet(0x00B7, Cat({Le32(5000), {'a', ':', 'b'}})); }},
      {kWndShopChoice, Road::Packet, "0x00C4 NPC shop", 0, 0, [] { return Packet(0x00C4, Le32(5000)); }},
      {kWndMonsterInfo, Road::Packet, "0x018C monster information", 0, 0, [] { return Packet(0x018C, Le16(1002)); }},
      {kWndFriendAsk, Road::Packet, "0x0207 friend request", 0, 0, [] { return Packet(0x0207, Le32(77)); }},
      {kWndCoupleAsk, Road::Packet, "0x01E2 marriage proposal", 0, 0, [] { return Packet(0x01E2); }},
      {kWndBabyAsk, Road::Packet, "0x01F6 adoption proposal", 0, 0, [] { return Packet(0x01F6); }},
      {kWndStarPlaceAsk, Road::Packet, "0x0253 star place", 0, 0, [] { return Packet(0x0253); }},
      {kWndMemorialDun, Road::Packet, "0x02CB memorial dungeon queue", 0, 0,
       [] { return Packet(0x02CB, {'D', 'u', 'n'}); }},
      {kWndStoreSearch, Road::Packet, "0x083A store search", 0, 0, [] { return Packet(0x083A); }},
      {kWndCashShop, Road::Packet, "0x0845 cash shop", 0, 0, [] { return Packet(0x0845); }},
      {kWndBargainSaleTool, Road::Packet, "0x09B5 bargain sale tool", 0, 0, [] { return Packet(0x09B5); }},
      {kWndOpenMailBox, Road::Packet, "0x09E7 new mail", 0, 0, [] { return Packet(0x09E7, {1}); }},
      {kWndSecondCostume, Road::Packet, "0x0A02 dress room", 0, 0, [] { return Packet(0x0A02); }},
      {kWndMileage, Road::Packet, "0x0A15 mileage", 0, 0, [] { return Packet(0x0A15, {1}); }},
      {kWndStylingShop, Road::Packet, "0x0A38 kind 1", 0, 0, [] { return Packet(0x0A38, {1}); }},
      {kWndCaptchaRegister, Road::Packet, "0x0A38 kind 2", 0, 0, [] { return Packet(0x0A38, {2}); }},
      {kWndMacroReporter, Road::Packet, "0x0A38 kind 3", 0, 0, [] { return Packet(0x0A38, {3}); }},
      {kWndUpgradeBox, Road::Packet, "0x0AB4 upgrade box", 0, 0, [] { return Packet(0x0AB4, Le16(100)); }},
      {kWndShowWarp, Road::Packet, "0x0ABF warp list", 0, 0, [] { return Packet(0x0ABF, {'a', 0}); }},
      {kWndRefining, Road::Packet, "0x0AA0 refining", 0, 0, [] { return Packet(0x0AA0); }},
      {kWndNotifyQuest, Road::Packet, "0x02B3 quest added", 0, 0, [] { return Packet(0x02B3, Le32(1000)); }},
      {kWndMacroDetector, Road::Packet, "0x0A58 macro challenge", 0, 0, [] { return Packet(0x0A58); }},
      {kWndCaptchaPreview, Road::Packet, "0x0A6A captcha preview", 0, 0, [] { return Packet(0x0A6A); }},
      {kWndItemSynthesis, Road::Packet, "0x0A4E synthesis box", 0, 0, [] { return Packet(0x0A4E); }},
      {kWndItemIdentify, Road::Packet, "0x0177 identify list", 0, 0, [] { return Packet(0x0177, Le16(3)); }},
      {kWndItemComposition, Road::Packet, "0x017B card list", 0, 0, [] { return Packet(0x017B, Le16(3)); }},
      {kWndPetEggList, Road::Packet, "0x01A6 egg list", 0, 0, [] { return Packet(0x01A6, Le16(3)); }},
      {kWndJoinPartyAsk, Road::Packet, "0x02C6 party invitation", 0, 0, [] { return Packet(0x02C6, Le32(77)); }},
      {kWndGuildInviteAsk, Road::Packet, "0x016A guild invitation", 0, 0, [] { return Packet(0x016A, Le32(77)); }},
      {kWndGuildAllyAsk, Road::Packet, "0x0171 guild alliance", 0, 0, [] { return Packet(0x0171, Le32(77)); }},
      {kWndMakeItemList, Road::Packet, "0x018D make list", 0, 0, [] { return Packet(0x018D, Cat({Le16(501), Le16(0), Le32(0)})); }},
      {kWndRefineList, Road::Packet, "0x0221 weapon refine list", 0, 0,
       [] { return Packet(0x0221, Cat({Le16(3), Le16(1201), Bytes(9, 0)})); }},
      {kWndRepairList, Road::Packet, "0x01FC repair list", 0, 0,
       [] { return Packet(0x01FC, Cat({Le16(3), Le16(1201), Bytes(9, 0)})); }},
      {kWndTradeRequest, Road::Packet, "0x00E5 trade request", 0, 0, [] { return Packet(0x00E5, {'B', 'o', 'b'}); }},
      {kWndTrade, Road::Packet, "0x00E7 trade accepted", 0, 0, [] { return Packet(0x00E7, {3}); }},
      {kWndChatRoom, Road::Packet, "0x00D6 chat room made", 0, 0, [] { return Packet(0x00D6); }},
      {kWndStorage, Road::Packet, "0x00F2 storage count", 0, 0, [] { return Packet(0x00F2, Cat({Le16(1), Le16(300)})); }},
      {kWndAccountValues, Road::Packet, "0x09A6 bank", 0, 0, [] { return Packet(0x09A6); }},
      {kWndItemMoveBox, Road::Packet, "0x096D merge list", 0, 0, [] { return Packet(0x096D, Le16(4)); }},
      {kWndItemPurchase, Road::Packet, "0x00C6 buy list", 0, 0,
       [] { return Packet(0x00C6, Cat({Le32(100), Le32(100), {4}, Le16(501)})); }},
      {kWndItemShop, Road::Packet, "0x00C6 buy list", 0, 0,
       [] { return Packet(0x00C6, Cat({Le32(100), Le32(100), {4}, Le16(501)})); }},
      {kWndItemSell, Road::Packet, "0x00C7 sell list", 0, 0, [] { return Packet(0x00C7); }},
      {kWndParaItemShop, Road::Packet, "0x0AA9 exchange list", 0, 0, [] { return Packet(0x0AA9); }},
      {kWndParaItemPurchase, Road::Packet, "0x0AA9 exchange list", 0, 0, [] { return Packet(0x0AA9); }},
      {kWndItemShop2, Road::Packet, "0x07E3 conversion list", 0, 0, [] { return Packet(0x07E3); }},
      {kWndItemSell2, Road::Packet, "0x07E3 conversion list", 0, 0, [] { return Packet(0x07E3); }},

      {kWndItemInfo, Road::Packet, "0x01A2 a pet egg's information", 0, 0,
       [] { return Packet(0x01A2, Cat({Bytes(24, 'e'), {0}, Le16(10000 + 9001)})); }},
      {kWndChooseWarp, Road::Packet, "0x011C warp destinations", 0, 0,
       [] { return Packet(0x011C, Cat({Le16(27), {'a', '.', 'g', 'a', 't'}})); }},
      {kWndMakingArrowList, Road::Packet, "0x01AD arrow making list", 0, 0, [] { return Packet(0x01AD, Le16(1750)); }},
      {kWndSpellList, Road::Packet, "0x01CD spell list", 0, 0, [] { return Packet(0x01CD, Cat({Le32(0), Le32(14)})); }},
      {kWndChatRoomChange, Road::Button, "the chat room's settings button", kWndChatRoom, 163},
      {kWndSeekPartyMb, Road::Steps, "the board's register text button", 0, 0, nullptr,
       [](RoadScene& s) {
         s.Open(kWndPartyFinder);
         if (UIWindow* board = RoadScene::Mgr().GetWindow(kWndPartyFinder))
           board->SendMsg(nullptr, kMsgTextButtonClick, 355, 0, 0, 0);
       }},
      {kWndPreviewEquip, Road::Button, "the item window's preview button", kWndItemInfo, 331},
      {kWndStorageSub0, Road::Button, "the storage's first category box", kWndStorage, kWndStorageSub0, nullptr, nullptr, 1},
      {kWndStorageSub1, Road::Button, "the storage's category box", kWndStorage, kWndStorageSub1, nullptr, nullptr, 1},
      {kWndStorageSub2, Road::Button, "the storage's category box", kWndStorage, kWndStorageSub2, nullptr, nullptr, 1},
      {kWndStorageSub3, Road::Button, "the storage's category box", kWndStorage, kWndStorageSub3, nullptr, nullptr, 1},
      {kWndStorageSub4, Road::Button, "the storage's category box", kWndStorage, kWndStorageSub4, nullptr, nullptr, 1},
      {kWndStorageSub5, Road::Button, "the storage's category box", kWndStorage, kWndStorageSub5, nullptr, nullptr, 1},
      {kWndStorageSub6, Road::Button, "the storage's category box", kWndStorage, kWndStorageSub6, nullptr, nullptr, 1},
      {kWndStorageSub7, Road::Button, "the storage's last category box", kWndStorage, kWndStorageSub7, nullptr, nullptr, 1},
      {kWndControlRect, Road::Button, "the sharing window's capture button", kWndConnectTwitter, 166},
      {kWndConnectTwitter, Road::Icon, "sns icon", 495},
      {kWndBattleMsgOption, Road::Button, "the chat window's filter button", kWndChat, 170},
      {kWndProhibitList, Road::ActorMenu, "the prohibitions line", 35},
       // --- Skills lists' menu: its line opens the description ---
      {kWndMenu, Road::Steps, "a right click on a homunculus skill", 0, 0, nullptr,
       [](RoadScene& s) { s.RightClickHomunSkill(); }},
      {kWndSkillDesc, Road::Steps, "the skill menu's description line", 0, 0, nullptr,
       [](RoadScene& s) { s.ChooseHomunSkillLine(UISkillListWnd::kMenuShowDescription); }},
      {kWndSkillLabel, Road::None, "no menu offers its line: the skill lists' menu holds the description alone"},
      {kWndPetEvolution, Road::Steps, "the pet's actions list, its evolution line", 0, 0, nullptr,
       [](RoadScene& s) { s.ChoosePetEvolution(); }},

      // --- The guild window's tabs ---
      {kWndGuildInfo, Road::Steps, "the guild window's first tab", 0, 0, nullptr, [](RoadScene& s) { s.GuildTab(0); }},
      {kWndGuildMembers, Road::Steps, "the guild window's members tab", 0, 0, nullptr, [](RoadScene& s) { s.GuildTab(1); }},
      {kWndGuildPositions, Road::Steps, "the guild window's positions tab", 0, 0, nullptr,
       [](RoadScene& s) { s.GuildTab(2); }},
      {kWndGuildSkills, Road::Steps, "the guild window's skills tab", 0, 0, nullptr, [](RoadScene& s) { s.GuildTab(3); }},
      {kWndGuildExpelled, Road::Steps, "the guild window's expelled tab", 0, 0, nullptr,
       [](RoadScene& s) { s.GuildTab(4); }},
      {kWndGuildNotice, Road::Steps, "the guild window's notice tab", 0, 0, nullptr, [](RoadScene& s) { s.GuildTab(5); }},

      {kWndChat, Road::Packet, "0x0291 the first notice line", 0, 0, [] { return Packet(0x0291, Le16(100)); }},
      {kWndItemParam, Road::Packet, "0x00C6 buy list (with the shop's basket)", 0, 0,
       [] { return Packet(0x00C6, Cat({Le32(100), Le32(100), {4}, Le16(501)})); }},
      {kWndPartyJobList, Road::Steps, "the own entry's rewrite button", 0, 0, nullptr,
       [](RoadScene&) {
         RoadScene::Mgr().MakeWindow(kWndSeekParty);  // the own entry, as the registration's answer opens it
         RoadScene::Press(kWndSeekParty, 261);
       }},
      {kWndComboDrop, Road::Button, "the graphics window's skin drop-down button", kWndGraphicSetting, 245},
      {kWndStorageSearch, Road::Steps, "the storage's search button with a word typed", 0, 0, nullptr,
       [](RoadScene& s) { s.SearchStorage(); }},
      {kWndSubChatMini, Road::None, "the window manager makes it by id; no step of the game asks for it"},
      {kWndMixAsk, Road::None, "made on request like the other boxes, but nothing in the game opens it"},
      {kWndOpenRoulette, Road::None, "no step makes it; the roulette command only shows or hides it when it exists"},
      {kWndTransMenu, Road::None, "the window manager makes it by id; no step of the game asks for it"},
      {kWndRenderTarget, Road::None, "the window manager opens it by its id; no step of the game asks for it"},

      {kWndMakeTargetProcess, Road::Steps, "the crafting list's OK on a chosen line", 0, 0, nullptr,
       [](RoadScene& s) {
         s.Open(kWndMakeItemList);
         auto* list = dynamic_cast<UIItemSelectListWnd*>(RoadScene::Mgr().GetWindow(kWndMakeItemList));
         ASSERT_NE(list, nullptr);
         ASSERT_NE(list->m_list, nullptr);
         list->m_list->m_curSel = 0;  // the line clicked
         RoadScene::Press(kWndMakeItemList, 161);
       }},
      {kWndMemoEdit, Road::Steps, "the minimap's memo button, then a click on the map", 0, 0, nullptr,
       [](RoadScene& s) {
         s.Open(kWndMinimap);
         ASSERT_TRUE(RoadScene::Press(kWndMinimap, 333));
         const UIWindow* map = RoadScene::Mgr().GetWindow(kWndMinimap);
         const int x = map->m_x + map->m_w / 2, y = map->m_y + map->m_h / 2;
         RoadScene::Mouse(x, y);
         RoadScene::Mouse(x, y, false, false, true, false);
         RoadScene::Mouse(x, y, false, false, false, true);
       }},

      {kWndPartyFriends, Road::Icon, "party icon (the party and friends list opens)", 176, 0, nullptr, nullptr, 0, kWndParty},
      {kWndPartyMake, Road::Button, "the party window's create button", kWndParty, 422},
      {kWndPartyInvite, Road::Button, "the party window's invite button, for the party's leader", kWndParty, 424,
       nullptr, [](RoadScene&) { SessionSocial().SetPartyLeader(true); }},
      {kWndGuildTip, Road::Button, "the guild guide's help button", kWndGuildHelper, 320},
      {kWndMerc, Road::ActorMenu, "the mercenary's status line", 40},
      {kWndNpcTextInput, Road::Packet, "0x01D4 text input", 0, 0, [] { return Packet(0x01D4, Le32(0)); }},
      {kWndRoulette, Road::OtherCase, "RoulettePacketsTest.OpenAsksForThePrizeListFirstAndTheListResolvesWhatTheOpenLeft"},
      {kWndMailCompose, Road::OtherCase, "MailPacketsTest.TheComposeWindowOpensOnTheAnswerAndItsChecksReachTheServer"},
      {kWndSeekParty, Road::OtherCase, "PartyFinderRoad.SearchPagesAndRegistrationOverTheMapServer"},
      {kWndBook, Road::OtherCase, "BookRoad.ABookFromTheInventoryIsReadToItsLastPageAndReopensThere"},
      {kWndMailRead, Road::OtherCase, "windows_tests MailWindowsTest.InboxOpensMailsAndRepliesOnlyWhereAllowed"},
      {kWndNpcNumberInput, Road::OtherCase, "windows_tests NpcPackets.TheInputsOpenOnlyForAnNpcOnTheMap"},
      {kWndCardPicture, Road::OtherCase, "windows_tests ItemInfo.TheCardPictureTogglesForTheSameCardAndClosesForOthers"},
      {kWndGuildTotalInfo, Road::None, "the guild window's last page: no tab opens it, only a saved page record that names it"},

      // --- Played by other cases of this binary ---
      {kWndLoading, Road::OtherCase, "GameMode.TheLoadingWindowShowsDuringTheLoadOnlyAndTakesTheWaitBoxAway"},
      {kWndSelectServer, Road::OtherCase, "LoginWindows.TheListSendsTheChosenLineAndRemembersIt"},
      {kWndWait, Road::OtherCase, "LoginWindows.TheBoxesSendTheirRequests"},
      {kWndNoticeConfirm, Road::OtherCase, "LoginWindows.TheBoxesSendTheirRequests"},
      {kWndSelectReplayData, Road::OtherCase, "LoginWindows.TheReplayListOpensTheChosenReplayAndStartsIt"},
      {kWndReplayControl, Road::OtherCase, "ReplayControl.StopAndCloseSetTheSpeedBackAndCloseLeavesTheWindow"},
      {kWndSelCharForUServer, Road::OtherCase, "CharServerExtras.AUnifiedListBeyondTheTableKeepsItsFirstWholeRecords"},
      {kWndSecondPasswordInput, Road::OtherCase, "SecondPassword.TheStateChoosesTheModeAndTheWindow"},
      {kWndSecondPasswordEdit, Road::OtherCase, "SecondPassword.TheStateChoosesTheModeAndTheWindow"},
      {kWndNewSelectChar, Road::OtherCase, "LoginRoad.MakeDeleteAndPlayThroughTheCharacterWindows"},
      {kWndNewMakeChar, Road::OtherCase, "LoginRoad.MakeDeleteAndPlayThroughTheCharacterWindows"},
      {kWndTalkboxTrapInput, Road::OtherCase, "ValueWindowsRoad.TheTalkboxTrapSendsItsTextUnlessItHoldsAForbiddenWord"},
      {kWndGraffitiText, Road::OtherCase, "ValueWindowsRoad.TheTalkboxTrapSendsItsTextUnlessItHoldsAForbiddenWord"},
      {kWndSelectCart, Road::OtherCase, "SkillRequestsTest.SkillUseRefusalsSayWhyAndSendNothing"},
      {kWndPetTaming, Road::OtherCase, "SkillRequestsTest.SkillUseSpecialCasesAndTheirSideEffects"},
      {kWndCollection, Road::OtherCase, "SkillRequestsTest.SkillUseRefusalsSayWhyAndSendNothing"},
      {kWndViewEquip, Road::OtherCase, "EquipSwapTest.ViewedEquipmentFillsTheViewedSlotsAndTogglesTheView"},
      {kWndGuildStorageLog, Road::OtherCase, "GuildPacketsTest.StorageLogPartsCompleteSortSplitAndOpenTheWindow"},
      {kWndOldQuest, Road::OtherCase, "QuestPacketsTest.ShortListReplacesTheQuestsAndRefreshesTheLists"},
      {kWndQuestDetail, Road::OtherCase, "QuestPacketsTest.HuntCountsReachOnlyMatchingObjectives"},
      {kWndPartySetup, Road::OtherCase, "FormattedNotices.PartySettingsAreStoredAndPrintedSettingBySetting"},
      {kWndShopMake, Road::OtherCase, "MerchantRoad.AShopIsSetUpFromTheCartOpenedAndSellsOut"},
      {kWndMirror, Road::OtherCase, "MerchantRoad.AShopIsSetUpFromTheCartOpenedAndSellsOut"},
      {kWndVendSaleLog, Road::OtherCase, "MerchantRoad.AShopIsSetUpFromTheCartOpenedAndSellsOut"},
      {kWndMyVendShop, Road::OtherCase, "MerchantRoad.AShopIsSetUpFromTheCartOpenedAndSellsOut"},
      {kWndVendShop, Road::OtherCase, "MerchantRoad.AnotherPlayersShopIsVisitedByItsSignAndAGoodBought"},
      {kWndVendPurchase, Road::OtherCase, "MerchantRoad.AnotherPlayersShopIsVisitedByItsSignAndAGoodBought"},
      {kWndVendPurchaseConfirm, Road::OtherCase, "MerchantRoad.AnotherPlayersShopIsVisitedByItsSignAndAGoodBought"},
      {kWndShopMakeExclusive, Road::OtherCase, "VendingPackets.SetUpFailuresByStoreKindAndResult"},
      {kWndMirror2, Road::OtherCase, "VendingPackets.SetUpFailuresByStoreKindAndResult"},
      {kWndBuyingStoreLog, Road::OtherCase, "BuyingStorePackets.SalesToTheOwnStoreShrinkItAndTheLastEndsIt"},
      {kWndMyBuyingStore, Road::OtherCase, "BuyingStorePackets.StoreListsNumberTheirItemsAndTellTheirWindows"},
      {kWndBuyingStoreShop, Road::OtherCase, "BuyingStorePackets.StoreListsNumberTheirItemsAndTellTheirWindows"},
      {kWndVendBasket2, Road::OtherCase, "BuyingStorePackets.StoreListsNumberTheirItemsAndTellTheirWindows"},
      {kWndMirror3, Road::OtherCase, "BuyingStorePackets.StoreListsNumberTheirItemsAndTellTheirWindows"},
      {kWndEntryQueueStandBy, Road::OtherCase, "EntryQueueRoad.ApplyAloneWaitAndLetTheCallRunOut"},
      {kWndEntryQueueRequest, Road::OtherCase, "EntryQueueRoad.ApplyAloneWaitAndLetTheCallRunOut"},
      {kWndParaResult, Road::OtherCase, "ItemRoad.TheExchangeShopsResultListShowsTheGoodsSoldInEitherForm"},
      {kWndAchTracing, Road::OtherCase, "EffectNoticePackets.AchievementCompletionShowsTheBannerOnceAndUpdatesTheRecord"},
      {kWndCameraInfo, Road::OtherCase, "CameraInfoEntry.TheWindowIsMadeAtMapEntryWhileTheDisplayIsOn"},
      {kWndNotifyLevelUp, Road::OtherCase, "StatePackets.LevelUpsLaunchTheirEffectAndOpenTheirNoticeOutsidePlayback"},
      {kWndNotifyJobLevelUp, Road::OtherCase, "StatePackets.LevelUpsLaunchTheirEffectAndOpenTheirNoticeOutsidePlayback"},
      {kWndItemObtain, Road::OtherCase, "EquipListPackets.AnItemGainedIsAddedAndTold"},
      {kWndItemDropCnt, Road::OtherCase, "CashShopRoad.TheCallButtonOpensTheShopAndABasketOfTwoGoodsIsBought"},
      {kWndBabyAsk2, Road::OtherCase, "DialogWindowPacketsTest.FamilyTieProposalsAreAnsweredWithTheKeptIds"},
      {kWndIllust, Road::OtherCase, "ScreenOverlays.TheIllustrationStandsAtItsPlaceAndIsMovedOnlyWhenItChanges"},

      // --- Played by the window library's tests, beside stand-ins ---
      {kWndRoomPassword, Road::OtherCase, "windows_tests ChatRoomSettingWindows.ThePasswordBoxJoinsWithWhatWasTypedAndIgnoresEscape"},
      {kWndCardInfo, Road::OtherCase, "windows_tests ItemInfo.CardSlotsOpenTheCardWindows"},
      {kWndCardCompare, Road::OtherCase, "windows_tests ItemInfo.CardSlotsOpenTheCardWindows"},
      {kWndItemCompare, Road::OtherCase, "windows_tests ItemInfo.TheComparisonViewShowsTheWornItemBesideIt"},
      {kWndChangeName, Road::OtherCase, "windows_tests ChangeNameWidth.DoubleByteCharactersCountTwiceInCodePage949WhateverTheService"},
      {kWndYourItem, Road::OtherCase, "windows_tests Trade.ConfirmationBoxesAnswerWithTheirRequests"},
      {kWndMonsterDisplay, Road::OtherCase, "windows_tests MonsterDisplay.PullsLayersIntoThePictureBoxAndCutsThemAtItsEdges"},
      {kWndItemMoveTooltip, Road::OtherCase, "windows_tests ItemMoveInfoTest.HoverOpensTheTooltipWithTheItemIdAndLeavingHidesIt"},
      {kWndMacroUserInfo, Road::OtherCase, "windows_tests MacroReporterTest.ANameClickTogglesTheInformationWindow"},
      {kWndCandidate, Road::OtherCase, "ui_tests LanguageTest.CompositionCommitAndClearInput"},
      {kWndKeyStroke, Road::OtherCase, "ui_tests WindowMgrTest.CompositionOpensTheInputMethodWindowsThroughTheManager"},
      {kWndNaviRouteGuide, Road::OtherCase, "navigation_tests NaviWindows.ClosingWhileFollowingARouteAsksFirst"},
      {kWndGuildLeaveReason, Road::OtherCase, "windows_tests GuildReasonWindowsTest.ReasonsGoWithTheMemberToExpel"},
      {kWndGuildExpelReason, Road::OtherCase, "windows_tests GuildReasonWindowsTest.ReasonsGoWithTheMemberToExpel"},
      {kWndGuildDisband, Road::Steps, "the guild information page's disband button", 0, 0, nullptr,
       [](RoadScene& s) {
         s.GuildTab(0);
         ASSERT_TRUE(RoadScene::Press(kWndGuildInfo, 426));
       }},

      // --- Nothing in the game opens these ---
      {kWndListBox, Road::None, "made only by its id (restored window states, replayed interface events)"},
      {kWndRestart, Road::None, "made only by its id (restored window states, replayed interface events)"},
      {kWndQuit, Road::None, "a box the window manager makes by id; no step of the game asks for it"},
      {kWndRebirth, Road::None, "a box the window manager makes by id; no step of the game asks for it"},
      {kWndTipOfTheDay, Road::None, "made only by its id; the close-all button only closes it"},
      {kWndQuestCall, Road::None, "made only by its id (restored window states, replayed interface events)"},
      {kWndMakeTargetResult, Road::None, "no packet opens it; when it shows is left open"},
  };
  return rows;
}

}  // namespace
