// Every picture, sprite and sound the default data is asked for exists: in a
// virtual X server the real program goes the login road against the
// scripted servers (the notice, the service, server and character windows)
// into the default meadow and opens the windows a player reaches from the
// keyboard (every key the default key script binds to a window: the Alt
// and Ctrl keys and F12, and Esc) and from every icon of the menu icon bar,
// then closes them again. The program logs each file it asks the resource
// manager for and does not find, and each item picture it shows a
// placeholder for; the run must log none.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "app/lua_bridge.h"
#include "support/fake_servers.h"
#include "support/login_road.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"
#include "tools/session_queries_data_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kNoticeClick = 30, kServiceClick = 55, kServerClick = 85, kPlayClick = 120;
// The tip box of the first map entry has the keyboard until it is closed.
constexpr int kTipCloseFrame = 225, kTipCloseX = 782, kTipCloseY = 200;
constexpr int kFirstKeyFrame = 240, kKeyGap = 10;
constexpr int kVkControl = 17, kVkAlt = 18, kVkEscape = 27;

struct Key {
  int code, modifier;
};

// The window keys of the default key script (its second list; the first is
// the shortcut bar's slots), as the program's hot-key table reads them.
std::vector<Key> WindowKeysOfTheKeyScript() {
  std::vector<Key> keys;
  CLuaBridge lua;
  lua.Create();
  const std::string_view script = tools::HotKeyScript();
  if (!lua.RunBuffer(std::span(reinterpret_cast<const uint8_t*>(script.data()), script.size()), "HotKey", true))
    return keys;
  int count = 0;
  if (!CallLuaFunction(&lua, "GetOriginalHotKeyListSize", "d>d", 2, &count)) return keys;
  for (int i = 0; i < count; ++i) {
    int code = 0, modifier = 0;
    const char* name = nullptr;
    const char* what = nullptr;
    if (CallLuaFunction(&lua, "GetOriginalHotKeyInfo", "dd>ddss", 2, i, &code, &modifier, &name, &what) && code != 0)
      keys.push_back({code, modifier});
  }
  return keys;
}

std::string KeyStep(int frame, Key key) {
  const char* kind = key.modifier == kVkAlt ? "altkey" : key.modifier == kVkControl ? "ctrlkey" : "key";
  return std::to_string(frame) + " " + kind + " " + std::to_string(key.code) + "; ";
}

// The menu icon bar hangs under the basic information window (55 high at the
// top left) with its pictures 4 pixels into it: icons in a grid of five 42 x
// 43 cells from (9, 23). Each icon opens its window, and the given step
// closes it again: the icon, the close button of a window that covers the
// icon bar, or the window's key.
struct IconStop {
  int index;   // the icon's place in the bar
  int closeX;  // where the closing click goes; -1: the icon again, -2: the key
  int closeY;
  char key = 0;  // the window's Alt key (closeX -2)
};
constexpr IconStop kIcons[] = {
    {0, -1, -1},       // status
    {1, -1, -1},       // equipment
    {2, -1, -1},       // inventory (below the first row of icons)
    {3, -1, -1},       // skills
    {4, -1, -1},       // party and friends
    {5, -1, -1},       // guild (without one: the guild guide)
    {6, -1, -1},       // battle field
    {7, -2, -2, 'U'},  // quest journal (over the icons)
    {8, 1014, 8},      // world map (the whole screen)
    {9, -1, -1},       // navigation
    {10, -1, -1},      // options
    {11, -1, -1},      // bank
    {12, -1, -1},      // recording
    {13, 420, 129},    // mail
    {14, 880, 158},    // achievements
    {15, -1, -1},      // tips
    {16, -1, -1},      // shop
    {17, -1, -1},      // keyboard guide
    {18, -1, -1},      // sharing
};
std::string IconClick(int frame, int index) {
  return testsupport::ClickStep(frame, 9 + (index % 5) * 42 + 20, 55 - 4 + 23 + (index / 5) * 43 + 20);
}

TEST(DefaultPicturesProgram, TheLoginRoadTheMeadowAndEveryWindowOfKeysAndIconsFindEveryFile) {
  testsupport::XvfbServer display(kScreenW, kScreenH);
  ASSERT_TRUE(display.IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
  testsupport::TempDir work;
  const fs::path program = testsupport::MakeProgramFolder(TOLV_BUILD_DIR, work.Path(), {"data", "System"});

  testsupport::FakeServers servers;
  testsupport::ScriptMeadowRoad(servers);
  std::ofstream(program / "data" / "clientinfo.xml") << testsupport::MeadowClientInfo(servers);

  std::string input =
      testsupport::MeadowRoadClicks(kScreenW, kScreenH, kNoticeClick, kServiceClick, kServerClick, kPlayClick) +
      testsupport::ClickStep(kTipCloseFrame, kTipCloseX, kTipCloseY);
  // Each window opens, then the same key again closes it: the next one
  // opens over the meadow rather than over a pile of windows.
  std::vector<Key> keys = WindowKeysOfTheKeyScript();
  ASSERT_GE(keys.size(), 20u) << "the default key script's window keys did not load";
  keys.push_back({kVkEscape, 0});  // the Esc menu
  int frame = kFirstKeyFrame;
  for (const Key& key : keys) {
    input += KeyStep(frame, key) + KeyStep(frame + kKeyGap / 2, key);
    frame += kKeyGap;
  }
  for (const IconStop& icon : kIcons) {
    input += IconClick(frame, icon.index);
    if (icon.closeX == -1) {
      input += IconClick(frame + kKeyGap / 2, icon.index);
    } else if (icon.closeX == -2) {
      input += KeyStep(frame + kKeyGap / 2, {icon.key, kVkAlt});
    } else {
      input += testsupport::ClickStep(frame + kKeyGap / 2, icon.closeX, icon.closeY);
    }
    frame += kKeyGap;
  }
  std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, work.Path() + "/config");
  environment["TOLV_INPUT_SCRIPT"] = input;
  environment["TOLV_CLOSE_AFTER_FRAMES"] = std::to_string(frame + 10);
  testsupport::ChildProcess client;
  const std::string stderrFile = work.Path() + "/stderr.txt";
  ASSERT_TRUE(client.Start(TOLV_PROGRAM, {"/account:clientinfo.xml", "-t:TOKEN", "player1", "0", "normal"},
                           program.string(), environment, stderrFile));
  const bool ended = client.WaitForEnd(std::chrono::seconds(200), [&] { servers.Pump(); });
  const std::string errors = testsupport::ReadHostFile(stderrFile);
  ASSERT_TRUE(ended) << "the client did not end\n" << errors;
  EXPECT_EQ(client.ExitCode(), 0) << errors;
  EXPECT_EQ(errors.find("[message box]"), std::string::npos) << errors;
  // The road reached the meadow: its map server heard the map was loaded.
  EXPECT_FALSE(servers.map.ReceivedOf(0x007D).empty()) << errors;
  for (const std::string& name : testsupport::MissingResources(errors)) ADD_FAILURE() << name;
}

}  // namespace
