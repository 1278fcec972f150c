// What a player sees of the head-up windows: the basic information window in
// its full layout with its button row, and the chat window with lines and a
// typed line, drawn by the real OpenGL device (EGL surfaceless, llvmpipe)
// with the real fonts and the generated default pictures, read back from the
// frame and checked at key pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "3dlib/gdi_text.h"
#include "app/globals.h"
#include "session/session_name_tables.h"
#include "session/session_option_switches.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "tools/hud_data_writer.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/chat_his_box.h"
#include "ui/window_ids.h"
#include "windows/chat/chat_tabs.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/gl_screen.h"
#include "windows/status/basic_info_wnd.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

constexpr int kScreenW = 800;
constexpr int kScreenH = 600;
constexpr uint32_t kBackground = 0xFF203040;

class HudScreenshot : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    screen.Open(mgr, kScreenW, kScreenH, kBackground);
    if (IsSkipped() || HasFatalFailure()) return;
    g_languageGroup = 0;
  }
  void TearDown() override {
    screen.CloseWindows();
    CFontCache::Clear();
    screen.CloseDevice();
    WindowsTest::TearDown();
  }
  // One frame of the windows on the cleared screen, read back.
  void Shoot() { screen.Shoot(kScreenW - 1, 300); }
  uint32_t At(int x, int y) const { return screen.At(x, y); }
  // Pixels of the rectangle for which the test holds.
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(uint32_t)>& test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
  static bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16}) {
      const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
      if (d > tolerance || d < -tolerance) return false;
    }
    return true;
  }

  GlScreen screen;
};

TEST_F(HudScreenshot, BasicWindowAndChatWindowShowTheSessionWithTheDefaultPictures) {
  // The session as the status packets would leave it.
  CSessionStatus& s = SessionStatus();
  SessionNameTables().JobNameTable().assign(CSessionNameTables::kJobNameCount, nullptr);
  SessionNameTables().JobNameTable()[0] = "Novice";
  SessionScripts().LevelLimits()[0] = 99;
  SessionScripts().LevelLimits()[5] = 50;
  s.m_hp = 90;
  s.m_maxHp = 100;
  s.m_sp = 10;
  s.m_maxSp = 100;
  s.m_charStatus = CCharStatus{};
  s.m_charStatus.baseLevel = 42;
  s.m_charStatus.jobLevel = 10;
  s.m_charStatus.baseExp = 500;
  s.m_charStatus.baseExpNext = 1000;
  s.m_charStatus.zizu = 1500;
  s.m_charStatus.weight = 900;
  s.m_charStatus.maxWeight = 1000;  // 90 %: the weight shows red
  GetChatTabs().attached = {{0, SubChatTab{"Chat", {}, 0, 0, 0, 0}}};
  GetChatTabs().attached[0].options.fill(true);
  SessionOptions().m_bCanSetChatMode = 0;

  auto* basic = Make<UIBasicInfoWnd>(kWndBasicInfo);
  mgr->MakeWindow(kWndButtonsOfBasic);
  basic->SendMsg(nullptr, 6, 179);  // the full layout
  auto* chat = Make<UINewChatWnd>(kWndChat);
  ASSERT_NE(chat, nullptr);
  chat->SetSizeLevel(4);
  mgr->SendMsg(1, reinterpret_cast<intptr_t>("Welcome to Tolvaren"), 0xFFFFFF, 22);
  mgr->SendMsg(1, reinterpret_cast<intptr_t>("A yellow notice"), 0x00FFFF, 22);
  chat->m_chatInput->SetText("typing");
  Shoot();

  // The window surfaces reach the screen through 16-bit textures: pictures
  // come back within a few steps of their colour; black, white, red and
  // yellow exactly.
  const auto is = [this](int x, int y, uint32_t argb) { return Near(At(x, y), argb & 0xFFFFFF, 8); };
  // The basic window: its face, its title bar, its black texts, the HP gauge
  // and the red weight.
  EXPECT_TRUE(is(100, 5, tools::kHudTitleBar));
  EXPECT_TRUE(is(150, 30, tools::kHudBasicFace));
  EXPECT_TRUE(is(0, 60, tools::kHudChipFrame));  // the face's frame
  const auto black = [](uint32_t p) { return p == 0; };
  EXPECT_GT(Count(17, 84, 80, 98, black), 10) << "Base Lv.";
  EXPECT_GT(Count(9, 36, 60, 50, black), 10) << "job name";
  EXPECT_TRUE(is(40, 57, tools::kHudGaugeBlue));  // HP 90 %
  EXPECT_TRUE(is(36, 72, tools::kHudGaugeRed));   // SP 10 %: below a quarter
  const auto red = [](uint32_t p) { return p == 0xFF0000; };
  EXPECT_GT(Count(0, 116, 160, 131, red), 10) << "weight";
  EXPECT_EQ(Count(150, 116, 220, 131, red), 0) << "zizu stays black";
  // The button row below it, translucent over the background.
  EXPECT_NE(At(13, 134 + 10), kBackground & 0xFFFFFF);
  EXPECT_FALSE(Near(At(13, 134 + 10), tools::kHudButton & 0xFFFFFF, 2));

  // The chat window: level 4 is 138 high on the bottom edge.
  const int top = kScreenH - 138;
  EXPECT_EQ(chat->m_y, top);
  // The history area is the background darkened by the 0x66 black backdrop.
  const uint32_t dimmed = ((0x20 * 153 / 255) << 16) | ((0x30 * 153 / 255) << 8) | (0x40 * 153 / 255);
  EXPECT_TRUE(Near(At(300, top + 90), dimmed, 8)) << std::hex << At(300, top + 90);
  // Its lines, white and yellow, in the history area; the typed text on the input row.
  const auto white = [](uint32_t p) { return p == 0xFFFFFF; };
  const auto yellow = [](uint32_t p) { return p == 0xFFFF00; };
  EXPECT_GT(Count(5, top + 18, 300, top + 60, white), 20);
  EXPECT_GT(Count(5, top + 18, 300, top + 60, yellow), 20);
  EXPECT_TRUE(is(300, kScreenH - 2, tools::kHudInputRow)) << std::hex << At(300, kScreenH - 2);
  EXPECT_GT(Count(110, kScreenH - 20, 200, kScreenH - 4, black), 10) << "typed text";
  EXPECT_EQ(At(3, top + 40), 0xFFFFFFu);          // the white edge line left of the history
  EXPECT_TRUE(is(300, kScreenH - 24, 0x8E8E8E));  // the grey line over the input row
}

// The tabbed windows (the skill window, the quest journal) fill their sheet
// between a margin above and one below; the default pictures of their top
// and bottom bars cover those margins whole, so nothing behind the window
// shows between a bar and the sheet.
TEST_F(HudScreenshot, TheTabbedWindowsShowNothingBehindThemBetweenTheirBarsAndTheirSheet) {
  const auto behind = [](uint32_t p) { return Near(p, kBackground & 0xFFFFFF, 8); };
  for (const int id : {int{kWndSkillList}, int{kWndQuest}}) {
    UIWindow* wnd = mgr->MakeWindow(id);
    ASSERT_NE(wnd, nullptr) << "window " << id;
    wnd->Move(200, 100);
    Shoot();
    // Right of the tabs (the sheet's outline starts at the tab column's
    // width, within the left quarter), from the top edge to the bottom edge.
    const int x0 = wnd->m_x + wnd->m_w / 4, x1 = wnd->m_x + wnd->m_w - 20;
    EXPECT_EQ(Count(x0, wnd->m_y, x1, wnd->m_y + wnd->m_h, behind), 0) << "window " << id;
    mgr->DeleteWindow(id);
  }
}

}  // namespace
}  // namespace wtest
