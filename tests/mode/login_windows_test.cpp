// The login list window and the login boxes through the real window manager
// with synthetic mouse and keys.

#include "mode/login_windows.h"

#include <algorithm>

#include "app/globals.h"
#include "app/mode_mgr.h"
#include "controls_harness.h"
#include "mode/login_host.h"
#include "mode/login_mode.h"
#include "mode/mode_hosts.h"
#include "net/replay_file_list.h"
#include "net/replay_mgr.h"
#include "platform/registry.h"
#include "tools/login_data_writer.h"
#include "tools/map_data_writer.h"
#include "ui/controls/list_box_variants.h"
#include "ui/controls/text_viewer.h"
#include "ui/login_ids.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/charselect/char_windows_host.h"
#include "windows/feature_windows_install.h"
#include "windows/system/system_boxes.h"

namespace {

using ctest::ControlsTest;

constexpr int kVkReturn = 13;
constexpr int kMsgEscape = 1;  // what a frame window takes as Escape

class LoginWindows : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    plat::ReloadRegistry();
    for (const char* name :
         {"btn_ok.bmp", "btn_ok_a.bmp", "btn_ok_b.bmp", "btn_cancel.bmp", "btn_cancel_a.bmp", "btn_cancel_b.bmp"}) {
      WriteUiBitmap(name, 42, 20, 0xFF808080);
    }
    RegisterLoginWindows(*mgr);
    RegisterFeatureWindows(*mgr);
  }
  void TearDown() override {
    ControlsTest::TearDown();
    plat::ReloadRegistry();
  }
  // A list window of three lines for the request code.
  UISelectServerWnd* MakeList(int code, const char* name) {
    auto* list = dynamic_cast<UISelectServerWnd*>(mgr->MakeWindow(kWndSelectServer));
    list->SendMsg(nullptr, kMsgLoginRequest, code, reinterpret_cast<intptr_t>(name));
    for (const char* line : {"one", "two", "three"}) {
      list->SendMsg(nullptr, kMsgListAddLine, reinterpret_cast<intptr_t>(line), reinterpret_cast<intptr_t>("about it"));
    }
    list->SendMsg(nullptr, kMsgListFilled);
    return list;
  }
  // The screen point of a window's child point.
  static std::pair<int, int> At(UIWindow* window, int x, int y) {
    window->LocalToScreen(&x, &y);
    return {x, y};
  }
};

TEST_F(LoginWindows, TheListSendsTheChosenLineAndRemembersIt) {
  UISelectServerWnd* list = MakeList(kLoginMsgChooseServer, "NUMSERVER");
  Frame(0, 0);
  UIServerListBox* box = list->GetList();
  // Click the third line, then OK.
  const auto [lx, ly] = At(box, 20, box->m_lineHeight * 2 + 3);
  Click(lx, ly);
  EXPECT_EQ(box->m_curSel, 2);
  const auto [ox, oy] = At(list, list->m_w - 91 + 5, list->m_h - 28 + 5);
  Click(ox, oy);
  ASSERT_EQ(mode.messages.size(), 1u);
  EXPECT_EQ(mode.messages[0].message, kLoginMsgChooseServer);
  EXPECT_EQ(mode.messages[0].a, 2);
  // A new list selects the remembered line.
  mgr->DeleteWindow(kWndSelectServer);
  Frame(0, 0);
  list = MakeList(kLoginMsgChooseServer, "NUMSERVER");
  EXPECT_EQ(list->GetList()->m_curSel, 2);
}

TEST_F(LoginWindows, TheReplayListOpensTheChosenReplayAndStartsIt) {
  std::string error;
  ASSERT_TRUE(tools::WriteDefaultMapData(dir.File("data"), dir.Path(), &error)) << error;
  ASSERT_TRUE(CReplayMgr::CreateInstance());
  ASSERT_TRUE(CReplayFileList::CreateInstance());
  CReplayFileList::GetInstance()->Scan();
  auto* list = dynamic_cast<UISelectServerWnd*>(mgr->MakeWindow(kWndSelectReplayData));
  ASSERT_NE(list, nullptr);
  list->SendMsg(nullptr, kMsgListAddLine, reinterpret_cast<intptr_t>(CReplayFileList::GetInstance()->GetEntryName(0)));
  list->SendMsg(nullptr, kMsgListFilled);
  Frame(0, 0);
  const auto [ox, oy] = At(list, list->m_w - 91 + 5, list->m_h - 28 + 5);
  Click(ox, oy);
  ASSERT_EQ(mode.messages.size(), 1u);
  EXPECT_EQ(mode.messages[0].message, kLoginMsgReplayChosen);
  EXPECT_STREQ(CReplayMgr::GetInstance()->GetInfo().mapName.data(), "meadow");
  CReplayFileList::DestroyInstance();
  CReplayMgr::DestroyInstance();
}

TEST_F(LoginWindows, DoubleClickEnterAndEscape) {
  UISelectServerWnd* list = MakeList(kLoginMsgChooseConnection, "NUMACCOUNT");
  Frame(0, 0);
  UIServerListBox* box = list->GetList();
  const auto [lx, ly] = At(box, 20, box->m_lineHeight + 3);
  Frame(lx, ly);
  Frame(lx, ly, true);
  Frame(lx, ly, false, true);
  UIMouseInput dbl;
  dbl.x = lx;
  dbl.y = ly;
  dbl.lDblClk = true;
  mgr->OnProcess(dbl);
  ASSERT_FALSE(mode.messages.empty());
  EXPECT_EQ(mode.messages.back().message, kLoginMsgChooseConnection);
  EXPECT_EQ(mode.messages.back().a, 1);
  mode.messages.clear();
  mgr->SetFocus(list);
  Key(kVkReturn);
  ASSERT_EQ(mode.messages.size(), 1u);
  EXPECT_EQ(mode.messages[0].a, 1);
  list->SendMsg(nullptr, kMsgEscape);
  ASSERT_EQ(mode.messages.size(), 2u);
  EXPECT_EQ(mode.messages[1].message, kLoginMsgBack);
}

TEST_F(LoginWindows, BalloonTextsShowOnlyAfterMessage89AndAnEmptyListSendsMinusOne) {
  UISelectServerWnd* list = MakeList(kLoginMsgChooseConnection, "NUMACCOUNT");
  EXPECT_TRUE(list->GetList()->m_hoverTexts.empty());
  list->SendMsg(nullptr, kMsgListBalloons);
  EXPECT_EQ(list->GetList()->m_hoverTexts.size(), 3u);
  mgr->DeleteWindow(kWndSelectServer);
  Frame(0, 0);
  auto* empty = dynamic_cast<UISelectServerWnd*>(mgr->MakeWindow(kWndSelectServer));
  empty->SendMsg(nullptr, kMsgLoginRequest, kLoginMsgChooseZone, reinterpret_cast<intptr_t>("NUMZONE"));
  empty->SendMsg(nullptr, kMsgListFilled);
  empty->SendMsg(nullptr, kMsgButtonClick, 161);
  ASSERT_EQ(mode.messages.size(), 1u);
  EXPECT_EQ(mode.messages[0].a, -1);
}

TEST_F(LoginWindows, TheBoxesSendTheirRequests) {
  UIWindow* notice = mgr->MakeWindow(kWndNoticeConfirm);
  notice->SendMsg(nullptr, kMsgLoginRequest, kLoginMsgNoticeConfirmed);
  Frame(0, 0);
  const auto [ox, oy] = At(notice, 189 + 5, 96 + 5);
  Click(ox, oy);
  const auto [cx, cy] = At(notice, 234 + 5, 96 + 5);
  Click(cx, cy);
  UIWindow* wait = mgr->MakeWindow(kWndWait);
  wait->SendMsg(nullptr, kMsgWaitText, reinterpret_cast<intptr_t>("Connecting"), 16, 1);
  EXPECT_EQ(dynamic_cast<UIWaitWnd*>(wait)->GetText(), "Connecting");
  Frame(0, 0);
  const auto [wx, wy] = At(wait, (280 - 42) / 2 + 5, 50 + 5);
  Click(wx, wy);
  ASSERT_EQ(mode.messages.size(), 3u);
  EXPECT_EQ(mode.messages[0].message, kLoginMsgNoticeConfirmed);
  EXPECT_EQ(mode.messages[1].message, kModeMsgQuit);
  EXPECT_EQ(mode.messages[2].message, kLoginMsgTimeOut);
  // Message 88 moves Cancel to the bottom centre.
  wait->SendMsg(nullptr, kMsgWaitCancelToBottom);
  Frame(0, 0);
  const auto [bx, by] = At(wait, (280 - 42) / 2 + 5, 120 - 20 - 5 + 5);
  Click(bx, by);
  EXPECT_EQ(mode.messages.size(), 4u);
  // The boxes sit where the system boxes sit on this 800 x 600 screen.
  EXPECT_EQ(wait->m_x, 185 + (800 - 640) / 2);
  EXPECT_EQ(wait->m_y, 300 * 600 / 480);
}

// Each list names what it offers in its title strip, on the plain strip when
// the data has no title bar pictures (this fixture writes none).
TEST_F(LoginWindows, EachListShowsItsTitleInItsTitleStrip) {
  struct Case {
    int window, code;
    const char* title;
  };
  const Case cases[] = {{kWndSelectServer, kLoginMsgChooseConnection, "Select a service"},
                        {kWndSelectServer, kLoginMsgChooseServer, "Select a server"},
                        {kWndSelectReplayData, 0, "Select a replay"}};
  for (const Case& c : cases) {
    mgr->DeleteAllWindows();
    UIWindow* list = mgr->MakeWindow(c.window);
    if (c.code) list->SendMsg(nullptr, kMsgLoginRequest, c.code, reinterpret_cast<intptr_t>("NUMACCOUNT"));
    engine.log.clear();
    Frame(0, 0);
    const auto inStrip = [&](const testsupport::FakeTextEngine::DrawCall& d) {
      return d.text == c.title && d.y >= 0 && d.y + d.font.height <= UIFrameWnd::kTitleStripHeight;
    };
    const auto title = std::find_if(engine.log.begin(), engine.log.end(), inStrip);
    ASSERT_NE(title, engine.log.end()) << c.title;
    EXPECT_EQ(title->colour, UISelectServerWnd::kTitleTextColour) << c.title;
  }
}

// The default notice fits its box's lines of 38 bytes word by word: no line
// holds the piece of a word or a stop of its own.
TEST_F(LoginWindows, TheDefaultNoticeBreaksBetweenWords) {
  const std::string table = tools::MakeMsgStringTable();
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  auto* notice = dynamic_cast<UINoticeConfirmWnd*>(mgr->MakeWindow(kWndNoticeConfirm));
  ASSERT_NE(notice, nullptr);
  std::vector<std::string> lines;
  for (std::string line : notice->GetViewer()->m_items) {
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"Welcome to Tolvaren!", "Press OK to go on, Cancel to leave."}));
  ClearMsgStringTable();
}

}  // namespace

namespace {

TEST_F(LoginWindows, TheModeHostsAreFilledAndEmptiedAgain) {
  int pumps = 0;
  InstallModeHosts(*mgr, ModeClientHooks{[&] { ++pumps; }, [] { return UIMouseInput{}; }});
  const LoginModeHost& host = GetLoginModeHost();
  ASSERT_TRUE(host.pumpMessages && host.readMouse);
  EXPECT_NE(GetCharWindowsHost(), nullptr);
  host.pumpMessages();
  EXPECT_EQ(pumps, 1);
  for (int id : {kWndSelectServer, kWndWait, kWndNoticeConfirm}) EXPECT_NE(mgr->MakeWindow(id), nullptr) << id;
  ClearModeHosts();
  EXPECT_FALSE(GetLoginModeHost().pumpMessages);
  EXPECT_EQ(GetCharWindowsHost(), nullptr);
  EXPECT_NE(MakeMode(kLoginModeType), nullptr);
  EXPECT_NE(MakeMode(kGameModeType), nullptr);
  EXPECT_EQ(MakeMode(7), nullptr);
}

}  // namespace
