// The command list window (112): its grid of sixteen cells, scrolling, the
// click that runs a command as typed, the switch lamps, the tabs' own list
// ends and the help balloon the scripts give.
#include "windows/system/command_list_wnd.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/lua_bridge.h"
#include "app/mode_host.h"
#include "session/session_option_switches.h"
#include "session/session_scripts.h"
#include "support/ui_fakes.h"
#include "ui/controls/tab_control.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

// Help texts: the state is given for "/showname" only; the "%" stays text.
constexpr std::string_view kHelpScript = R"(
function l_GetCmdHelpMsg(word, value)
  if word == "/fog" then return "Fog: 100% of it" end
  if word == "/effect" then return "value " .. tostring(value) end
  return ""
end
)";

class CommandListWindow : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    if (SessionOptions().ChatCommands().empty()) SessionOptions().BuildChatCommandTable();
    SessionScripts().m_luaBridge = new CLuaBridge();
    SessionScripts().m_luaBridge->Create();
    ASSERT_TRUE(SessionScripts().m_luaBridge->RunBuffer(
        std::span(reinterpret_cast<const uint8_t*>(kHelpScript.data()), kHelpScript.size()), "help", true));
    ModeHost host;
    host.showBalloon = [this](UITransBalloonText* b, const std::string& text, int x, int y, uint32_t, int) {
      balloons.push_back(text);
      return b;
    };
    SetModeHost(host);
    // The game mode toggles the switch of a command it runs.
    game.route = [](int message, intptr_t code, intptr_t, intptr_t, intptr_t) {
      if (message != kReqChatLine) return 0;
      if (int32_t* variable = SessionOptions().GetCommandSwitch(static_cast<int>(code))) *variable = *variable ? 0 : 1;
      return 0;
    };
  }
  void TearDown() override {
    SetModeHost(ModeHost{});
    WindowsTest::TearDown();
  }
  UICommandListWnd* Open() { return Make<UICommandListWnd>(kWndCommandList); }
  void ShowTab(UICommandListWnd* wnd, int tab) {
    wnd->m_tabStrip->SendMsg(wnd, kMsgTabSelect, tab);
    wnd->SendMsg(wnd->m_tabStrip, kMsgTabChanged, tab);
  }
  void ClickCell(UICommandListWnd* wnd, int x, int y) {
    wnd->LocalToScreen(&x, &y);
    Click(x, y);
  }
  std::vector<Request> ChatRequests() const {
    std::vector<Request> out;
    for (const Request& r : game.requests)
      if (r.message == kReqChatLine) out.push_back(r);
    return out;
  }
  testsupport::FakeMode mode;
  std::vector<std::string> balloons;
};

TEST_F(CommandListWindow, SixteenCellsInTheGridAndScrollingKeepsTheListEnd) {
  UICommandListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(std::make_pair(wnd->m_w, wnd->m_h), std::make_pair(250, 200));
  EXPECT_EQ(wnd->m_visibleRows, 8);
  ShowTab(wnd, 1);
  const int count = static_cast<int>(SessionOptions().CommandListEntries().size());
  ASSERT_EQ(count, 19);  // ten rows: two more than the window shows
  EXPECT_TRUE(wnd->m_scrollable);
  struct Case {
    int x, y, entry;
  };
  const Case cells[] = {{30, 16, -1}, {30, 17, 0},   {124, 17, 0},   {125, 17, 1},  {249, 36, 1},
                        {30, 37, 2},  {30, 176, 14}, {130, 176, 15}, {30, 177, -1}, {-1, 40, -1}};
  for (const Case& c : cells) EXPECT_EQ(wnd->EntryAt(c.x, c.y), c.entry) << c.x << "," << c.y;

  // The wheel moves three rows, held at the last full page.
  wnd->OnWheel(-120);
  EXPECT_EQ(wnd->m_scrollPos, 2);
  EXPECT_EQ(wnd->EntryAt(30, 17), 4);
  EXPECT_EQ(wnd->EntryAt(30, 176), 18);
  EXPECT_EQ(wnd->EntryAt(130, 176), -1);  // past the list's end
  EXPECT_EQ(wnd->SendMsg(nullptr, kMsgPageDown), 0);
  EXPECT_EQ(wnd->SendMsg(nullptr, kMsgPageUp), -2);
  EXPECT_EQ(wnd->SendMsg(nullptr, kMsgScrollV, -5), 0);
}

TEST_F(CommandListWindow, AClickRunsTheCommandAndTheLampFollowsItsSwitch) {
  SessionOptions().SetCmdOnOffValue("/effect", 1);
  SessionOptions().SetCmdOnOffValue("/fog", 0);
  UICommandListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  RegisterStandIns({kWndGraphicSetting});
  auto* settings = dynamic_cast<ctest::Host*>(mgr->MakeWindow(kWndGraphicSetting));
  ASSERT_NE(settings, nullptr);
  ASSERT_EQ(wnd->EntryCount(), 2);
  EXPECT_EQ(wnd->EntryName(1), "/fog");
  EXPECT_EQ(wnd->EntryState(1), 0);

  ClickCell(wnd, 130, 20);  // the second cell: "/fog"
  const std::vector<Request> sent = ChatRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].a, SessionOptions().LookupChatCommand("/fog"));
  EXPECT_TRUE(sent[0].text.empty());  // no argument text: as typed alone
  EXPECT_EQ(wnd->EntryState(1), 1);   // the lamp now shows it on
  EXPECT_EQ(wnd->m_hovered, 1);
  bool told = false;
  for (const ctest::Msg& m : settings->msgs) told = told || m.message == kMsgRefresh;
  EXPECT_TRUE(told);

  // The other tab runs its own list's commands.
  ShowTab(wnd, 1);
  ClickCell(wnd, 30, 40);  // entry 2: "/blacksmith"
  ASSERT_EQ(ChatRequests().size(), 2u);
  EXPECT_EQ(ChatRequests()[1].a, 146);
}

TEST_F(CommandListWindow, CellsPastTheShownTabsListDoNotReact) {
  SessionOptions().SetCmdOnOffValue("/effect", 1);
  SessionOptions().SetCmdOnOffValue("/fog", 1);
  SessionOptions().SetCmdOnOffValue("/noctrl", 0);
  UICommandListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  // Scrolled down in the long tab, then back to the short one: its list
  // starts again at the top and ends after three cells.
  ShowTab(wnd, 1);
  wnd->OnWheel(-120);
  ClickCell(wnd, 130, 176);  // would be entry 19 of 19
  EXPECT_TRUE(ChatRequests().empty());
  ShowTab(wnd, 0);
  EXPECT_EQ(wnd->m_scrollPos, 0);
  EXPECT_FALSE(wnd->m_scrollable);
  ClickCell(wnd, 130, 40);  // entry 3 of 3
  EXPECT_TRUE(ChatRequests().empty());
  ClickCell(wnd, 30, 40);  // entry 2: "/noctrl"
  ASSERT_EQ(ChatRequests().size(), 1u);
  EXPECT_EQ(ChatRequests()[0].a, SessionOptions().LookupChatCommand("/noctrl"));
}

TEST_F(CommandListWindow, HelpBalloonComesFromTheScriptAndAnEmptyListIsQuiet) {
  UICommandListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  // No switch was restored: nothing under any cell of the first tab.
  for (const auto& [x, y] : {std::pair{30, 20}, std::pair{130, 100}}) {
    wnd->OnMouseHover(x, y);
    wnd->OnLBtnDown(x, y);
  }
  EXPECT_TRUE(balloons.empty());
  EXPECT_TRUE(ChatRequests().empty());
  mgr->DeleteWindow(kWndCommandList);

  SessionOptions().SetCmdOnOffValue("/fog", 1);
  SessionOptions().SetCmdOnOffValue("/effect", 1);
  wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->OnMouseHover(30, 20);
  wnd->OnMouseHover(130, 20);
  EXPECT_EQ(balloons, (std::vector<std::string>{"Fog: 100% of it", "value -1"}));
  EXPECT_EQ(mode.GetCursorType(), 2);
  // A command whose script gives no text shows nothing.
  ShowTab(wnd, 1);
  wnd->OnMouseHover(30, 20);
  EXPECT_EQ(balloons.size(), 2u);
}

}  // namespace
}  // namespace wtest
