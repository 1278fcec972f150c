// The graphics and sound settings window (305): where it opens, the
// resolutions it offers, the two tabs, the volume bars, the change state that
// shows the apply button, apply and restart, the skin list and reset.
#include "windows/settings/graphic_setting_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "3dlib/model_env.h"
#include "3dlib/tex_mgr.h"
#include "app/globals.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "session/session_hooks.h"
#include "session/session_option_switches.h"
#include "sound/sound_mgr.h"
#include "support/ui_fakes.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/settings/display_devices.h"
#include "windows/settings/skin_mgr.h"
#include "windows/windows_fixture.h"
#include "windows/windows_host.h"

namespace wtest {
namespace {

constexpr int kParked = -200;

class GraphicSettingWindow : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    ASSERT_TRUE(CSoundMgr::CreateInstance());
    if (SessionOptions().ChatCommands().empty()) SessionOptions().BuildChatCommandTable();
    const std::vector<plat::DisplayDesc> displays = {
        {"Main",
         {{640, 400, 16, 60}, {1024, 768, 32, 60}, {1920, 1440, 16, 60}, {2560, 1440, 16, 60}, {1280, 1024, 16, 60}}},
        {"Side", {{800, 600, 16, 60}}}};
    ASSERT_EQ(EnumerateDisplayDevices(displays), kDisplayEnumOk);
    savedDivisor = g_textureDivisor;
    savedTrilinear = g_trilinearFilter;
  }
  void TearDown() override {
    mgr->DeleteAllWindows();
    FreeDisplayModes();
    CSoundMgr::DestroyInstance();
    g_textureDivisor = savedDivisor;
    g_trilinearFilter = savedTrilinear;
    g_restartAtExit = false;
    g_skinMgr.SelectSkin(-1);
    WindowsTest::TearDown();
  }
  UIGraphicSettingWnd* Open() { return Make<UIGraphicSettingWnd>(kWndGraphicSetting); }
  static bool Parked(const UIWindow* control) { return control->m_x == kParked && control->m_y == kParked; }
  // A click on a line of the open drop list (16 pixels a line).
  void ChooseLine(int line) {
    UIWindow* drop = mgr->GetWindow(kWndComboDrop);
    ASSERT_NE(drop, nullptr);
    Click(drop->m_x + 20, drop->m_y + 16 * line + 8);
  }

  testsupport::FakeMode mode;
  int savedDivisor = 1;
  int savedTrilinear = 0;
};

TEST_F(GraphicSettingWindow, OpensAtItsPlaceWithTheSixteenBitModesThatFit) {
  UIGraphicSettingWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  const int sw = mgr->GetScreenWidth(), sh = mgr->GetScreenHeight();
  EXPECT_EQ(std::make_pair(wnd->m_w, wnd->m_h), std::make_pair(400, 350));
  EXPECT_EQ(std::make_pair(wnd->m_x, wnd->m_y), std::make_pair(200 + (sw - 640) / 2, 200 * sh / 480));
  EXPECT_EQ(wnd->m_deviceNames, (std::vector<std::string>{"Main", "Side"}));
  // Too short and too wide modes are left out, and every 32-bit one.
  EXPECT_EQ(wnd->m_resolutionTexts,
            (std::vector<std::string>{"1024 x 768 x 16", "1280 x 1024 x 16", "1920 x 1440 x 16"}));
  EXPECT_EQ(wnd->m_deviceDescription, "Main");
  // The title bar's close button names the hot key.
  bool altD = false;
  for (UIWindow* child : wnd->m_children) {
    if (auto* button = dynamic_cast<UIBitmapButton*>(child); button && button->m_id == 178)
      altD = altD || button->m_toolTip == "Alt+D";
  }
  EXPECT_TRUE(altD);

  // Tab 0 at first; the other tab's controls wait out of sight.
  EXPECT_TRUE(Parked(wnd->m_devicePicker));
  EXPECT_EQ(std::make_pair(wnd->m_switches[0]->m_x, wnd->m_switches[0]->m_y), std::make_pair(95, 79));
  EXPECT_EQ(std::make_pair(wnd->m_musicBar->m_x, wnd->m_musicBar->m_y), std::make_pair(145, 207));
  wnd->SendMsg(nullptr, kMsgTabChanged, 1);
  EXPECT_TRUE(Parked(wnd->m_switches[0]));
  EXPECT_TRUE(Parked(wnd->m_skinPicker));
  EXPECT_EQ(std::make_pair(wnd->m_devicePicker->m_x, wnd->m_devicePicker->m_y), std::make_pair(150, 43));
  EXPECT_EQ(std::make_pair(wnd->m_trilinear->m_x, wnd->m_trilinear->m_y), std::make_pair(150, 235));
  EXPECT_TRUE(Parked(wnd->m_apply));  // nothing changed yet

  // Another device lists its own modes.
  mgr->DeleteWindow(kWndGraphicSetting);
  SessionOptions().Display().deviceCnt = 1;
  wnd = Open();
  EXPECT_EQ(wnd->m_resolutionTexts, (std::vector<std::string>{"800 x 600 x 16"}));
  SessionOptions().Display().deviceCnt = 5;  // no such device: no modes, nothing drawn for it
  mgr->DeleteWindow(kWndGraphicSetting);
  wnd = Open();
  EXPECT_TRUE(wnd->m_resolutionTexts.empty());
  Frame(5, 5);
}

TEST_F(GraphicSettingWindow, VolumeBarsStopAtTheirEndsAndReportTheRealChange) {
  CSoundMgr::SetStreamVolume(125);
  CSoundMgr::SetSoundVolume(3);
  UIGraphicSettingWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_musicBar->GetPos(), 125);
  EXPECT_EQ(wnd->SendMsg(wnd->m_musicBar, kMsgScrollH, 8), 2);
  EXPECT_EQ(CSoundMgr::GetStreamVolume(), 127);
  EXPECT_EQ(CSoundMgr::GetMaxStreamVolume(), 127);  // the fade-in target follows
  EXPECT_EQ(wnd->m_musicBar->GetPos(), 127);
  EXPECT_EQ(wnd->SendMsg(wnd->m_effectBar, kMsgPageLeft), -1);
  EXPECT_EQ(wnd->SendMsg(wnd->m_effectBar, kMsgScrollH, -10), -2);
  EXPECT_EQ(CSoundMgr::GetSoundVolume(), 0);
  EXPECT_EQ(CSoundMgr::Get3DSoundVolume(), 0);
  EXPECT_EQ(wnd->SendMsg(wnd->m_effectBar, kMsgPageRight), 1);
}

TEST_F(GraphicSettingWindow, ApplyShowsForAChangeAndStoresIt) {
  SessionOptions().Display().textureMode = 2;
  SessionOptions().Display().spriteMode = 2;
  UIGraphicSettingWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->SendMsg(nullptr, kMsgTabChanged, 1);
  ASSERT_TRUE(Parked(wnd->m_apply));
  Frame(5, 5);  // the second tab's pickers, with the chosen device and resolution
  EXPECT_NE(FindDrawn("Main"), nullptr);
  EXPECT_NE(FindDrawn("1024 x 768 x 16"), nullptr);
  // Only the texture mode: apply shows; back to the stored one: it goes.
  EXPECT_EQ(wnd->SendMsg(wnd->m_textureBar, kMsgPageLeft), -1);
  EXPECT_EQ(wnd->m_changeState, UIGraphicSettingWnd::kNeedsApply);
  EXPECT_FALSE(Parked(wnd->m_apply));
  EXPECT_EQ(wnd->SendMsg(wnd->m_textureBar, kMsgScrollH, 5), 1);
  EXPECT_EQ(wnd->m_changeState, UIGraphicSettingWnd::kUnchanged);
  EXPECT_TRUE(Parked(wnd->m_apply));

  // Answering no keeps everything; yes stores the mode and its divisor.
  wnd->SendMsg(wnd->m_textureBar, kMsgPageLeft);
  boxAnswer = 165;
  wnd->SendMsg(nullptr, kMsgButtonClick, UIGraphicSettingWnd::kApplyId);
  EXPECT_EQ(SessionOptions().Display().textureMode, 2);
  boxAnswer = 164;
  g_textureDivisor = 1;
  wnd->SendMsg(nullptr, kMsgButtonClick, UIGraphicSettingWnd::kApplyId);
  EXPECT_EQ(SessionOptions().Display().textureMode, 1);
  EXPECT_EQ(g_textureDivisor, 2);
  EXPECT_EQ(wnd->m_changeState, UIGraphicSettingWnd::kUnchanged);
  EXPECT_TRUE(Parked(wnd->m_apply));
  EXPECT_FALSE(g_restartAtExit);
  ASSERT_EQ(boxes.size(), 2u);
}

TEST_F(GraphicSettingWindow, StoredValuesOutOfRangeReadClampedOrShowNothing) {
  COptionDisplay& display = SessionOptions().Display();
  display.spriteMode = 7;
  display.textureMode = -3;
  display.modeCnt = 99;
  UIGraphicSettingWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_spriteMode, 2);
  EXPECT_EQ(wnd->m_textureMode, 0);
  EXPECT_EQ(wnd->m_spriteBar->GetPos(), 2);
  EXPECT_EQ(wnd->m_textureBar->GetPos(), 0);
  // The resolution past the list is not drawn; applying stores the values shown.
  wnd->SendMsg(nullptr, kMsgTabChanged, 1);
  engine.log.clear();
  Frame(5, 5);
  EXPECT_NE(FindDrawn("Main"), nullptr);
  EXPECT_EQ(FindDrawn("1024 x 768 x 16"), nullptr);
  EXPECT_EQ(wnd->m_changeState, UIGraphicSettingWnd::kNeedsApply);
  wnd->SendMsg(nullptr, kMsgButtonClick, UIGraphicSettingWnd::kApplyId);
  EXPECT_EQ(display.spriteMode, 2);
  EXPECT_EQ(display.textureMode, 0);
  EXPECT_EQ(g_textureDivisor, 4);
  EXPECT_FALSE(g_restartAtExit);
}

TEST_F(GraphicSettingWindow, ANewResolutionRestartsTheProgramWithIt) {
  UIGraphicSettingWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->SendMsg(nullptr, kMsgTabChanged, 1);
  wnd->SendMsg(nullptr, kMsgButtonClick, UIGraphicSettingWnd::kResolutionPickerId);
  UIWindow* drop = mgr->GetWindow(kWndComboDrop);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->m_w, 181);
  EXPECT_EQ(drop->m_h, 48);  // three lines of 16
  int x = 1, y = 18;
  wnd->m_resolutionPicker->LocalToScreen(&x, &y);
  EXPECT_EQ(std::make_pair(drop->m_x, drop->m_y), std::make_pair(x, y));
  ChooseLine(2);
  EXPECT_EQ(wnd->m_modeIndex, 2);
  EXPECT_EQ(wnd->m_changeState, UIGraphicSettingWnd::kNeedsRestart);
  EXPECT_FALSE(Parked(wnd->m_apply));
  wnd->SendMsg(nullptr, kMsgButtonClick, UIGraphicSettingWnd::kApplyId);
  const COptionDisplay& display = SessionOptions().Display();
  EXPECT_EQ(display.modeCnt, 2);
  EXPECT_EQ(std::make_tuple(display.width, display.height, display.bitPerPixel), std::make_tuple(1920, 1440, 16));
  EXPECT_TRUE(g_restartAtExit);
  ASSERT_FALSE(mode.messages.empty());
  EXPECT_EQ(mode.messages.back().message, 2);
}

TEST_F(GraphicSettingWindow, SkinListFirstLineIsTheBasicSkinAndResetTakesTheFirstSkin) {
  ASSERT_TRUE(plat::CreateDirectory(dir.File("skin")));
  ASSERT_TRUE(plat::CreateDirectory(dir.File("skin/Blue")));
  ASSERT_TRUE(plat::CreateDirectory(dir.File("skin/Red")));
  g_skinMgr.ScanSkins();
  ASSERT_EQ(g_skinMgr.GetCount(), 2);
  UIGraphicSettingWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->SendMsg(nullptr, kMsgButtonClick, UIGraphicSettingWnd::kSkinPickerId);
  ChooseLine(2);
  EXPECT_EQ(g_skinMgr.GetCurrentIndex(), 1);
  wnd->SendMsg(nullptr, kMsgButtonClick, UIGraphicSettingWnd::kSkinPickerId);
  ChooseLine(0);
  EXPECT_EQ(g_skinMgr.GetCurrentIndex(), -1);

  // Reset: the first skin, every switch and volume to its default.
  SessionOptions().m_fogOn = 0;
  SessionOptions().m_monsterSnapOn_Skill = 1;
  SoundMgr().m_isPlayBGM = 0;
  CSoundMgr::SetSoundVolume(7);
  boxAnswer = 165;
  wnd->SendMsg(nullptr, kMsgButtonClick, UIGraphicSettingWnd::kResetId);
  EXPECT_EQ(g_skinMgr.GetCurrentIndex(), -1);
  boxAnswer = 164;
  wnd->SendMsg(nullptr, kMsgButtonClick, UIGraphicSettingWnd::kResetId);
  EXPECT_EQ(g_skinMgr.GetCurrentIndex(), 0);
  EXPECT_EQ(SessionOptions().m_fogOn, 1);
  EXPECT_EQ(SessionOptions().m_monsterSnapOn_Skill, 0);
  EXPECT_EQ(SoundMgr().m_isPlayBGM, 1);
  EXPECT_EQ(CSoundMgr::GetSoundVolume(), 100);
  EXPECT_EQ(wnd->m_switches[3]->GetCheck(), 1);  // "/fog" shown on
  EXPECT_EQ(mode.messages.back().message, 90);   // the music follows its switch
  EXPECT_TRUE(game.requests.empty());            // no switch's own work ran

  for (const char* folder : {"skin/Blue", "skin/Red", "skin"}) plat::RemoveDirectory(dir.File(folder));
  g_skinMgr.ScanSkins();
}

// A box sets its switch at once and runs that switch's own work on the map
// (fog, auras, snow, light maps, music); nothing goes through the chat
// commands, so no chat line reports it.
TEST_F(GraphicSettingWindow, ASwitchBoxSetsItsSwitchAndItsWorkWithoutAChatCommand) {
  static std::vector<std::string> work;
  work.clear();
  UIWindowsHost host = GetUIWindowsHost();
  host.setMapFog = [](int on) { work.push_back("fog " + std::to_string(on)); };
  host.refreshAuras = [] { work.push_back("auras"); };
  host.effectSwitched = [](int on) { work.push_back("effect " + std::to_string(on)); };
  SetUIWindowsHost(host);
  // The game mode keeps the aura and light-map switches; these windows run
  // without it, so a table of switches stands in for its own.
  const CSessionHooks savedHooks = GetSessionHooks();
  CSessionHooks hooks = savedHooks;
  hooks.modeCommandSwitch = [](int command) -> int32_t* {
    static int32_t modeSwitches[512] = {};
    return command >= 0 && command < 512 ? &modeSwitches[command] : nullptr;
  };
  SetSessionHooks(hooks);
  struct Case {
    const char* word;
    int box;            // the box's place in the window's switch row
    int before;         // the switch before the click
    int after;          // the switch afterwards
    const char* doing;  // the work asked of the map ("" none)
  };
  const Case cases[] = {
      {"/fog", 3, 0, 1, "fog 1"},
      {"/fog", 3, 1, 0, "fog 0"},
      {"/aura", 4, 1, 0, "auras"},
      {"/aura2", 5, 0, 1, "auras"},
      {"/effect", 6, 0, 1, "effect 1"},
      {"/effect", 6, 1, 0, "effect 0"},
      {"/snap", 0, 0, 1, ""},
      {"/noshift", 9, 1, 0, ""},
      {"/lightmap", 7, 1, 0, ""},
      {"/bgm", UIGraphicSettingWnd::kMusicSwitch, 1, 0, ""},
      {"/sound", UIGraphicSettingWnd::kSoundSwitch, 0, 1, ""},
  };
  UIGraphicSettingWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    int32_t* variable = SessionOptions().GetCommandSwitch(SessionOptions().LookupChatCommand(c.word));
    ASSERT_NE(variable, nullptr);
    *variable = c.before;
    wnd->SendMsg(nullptr, 23);  // the boxes show the switches
    work.clear();
    mode.messages.clear();
    ClickOn(wnd->m_switches[static_cast<size_t>(c.box)]);
    EXPECT_EQ(*variable, c.after);
    EXPECT_EQ(work.empty() ? std::string() : work.back(), c.doing);
    EXPECT_TRUE(game.requests.empty());
    if (std::string(c.word) == "/lightmap") {
      EXPECT_EQ(g_modelEnv.modelLightmap, 1);  // the models take their colours from the ground
    }
    if (std::string(c.word) == "/bgm") {
      ASSERT_FALSE(mode.messages.empty());
      EXPECT_EQ(mode.messages.back().message, 90);  // the mode plays or stops the music
    }
  }
  g_modelEnv.modelLightmap = 0;
  SetSessionHooks(savedHooks);
}

}  // namespace
}  // namespace wtest
