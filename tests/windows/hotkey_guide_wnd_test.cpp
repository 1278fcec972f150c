// The hot key guide (303): the bindings' key texts and the key caps lit
// while a command's caption is held.
#include "windows/hotkey_guide_wnd.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/lua_bridge.h"
#include "platform/text_input.h"
#include "session/guild_data.h"
#include "session/session_scripts.h"
#include "tools/session_queries_data_writer.h"
#include "ui/controls/button.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/hot_key_actions.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

// Rows 1..4 of the guide: Alt + Q, Enter, Shift, and a key the guide does
// not draw; everything else unbound.
constexpr std::string_view kBindings =
    "function GetHotKey(group, id)\n"
    "  if group ~= 2 then return 0, 0, '', '' end\n"
    "  if id == 47 then return 81, 18, 'Q', '' end\n"
    "  if id == 1 then return 13, 0, 'Enter', '' end\n"
    "  if id == 2 then return 16, 0, 'Shift', '' end\n"
    "  if id == 9 then return 200, 0, '?', '' end\n"
    "  return 0, 0, '', ''\n"
    "end\n";

class HotkeyGuide : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    if (!SessionScripts().m_luaBridge) {
      SessionScripts().m_luaBridge = new CLuaBridge();
      SessionScripts().m_luaBridge->Create();
    }
    RegisterStandIns({kWndHotKey});
    mgr->SetScreenSize(1024, 768);
    Open(kBindings);
  }
  void TearDown() override {
    for (const int vk : {plat::kVkControl, plat::kVkMenu}) plat::SetHeadlessModifierDown(vk, false);
    g_guildData.m_guildId = 0;
    mgr->DeleteAllWindows();
    WindowsTest::TearDown();
  }
  // The guide, made again after the key script ran (it reads the bindings
  // when it is made).
  void Open(std::string_view script) {
    mgr->DeleteWindow(kWndHotKeyGuide);
    ASSERT_TRUE(SessionScripts().m_luaBridge->RunBuffer(
        std::span(reinterpret_cast<const uint8_t*>(script.data()), script.size()), "test", true));
    guide = Make<UIHotkeyGuideWnd>(kWndHotKeyGuide);
    ASSERT_NE(guide, nullptr);
    Frame(0, 0);
  }
  // Holds the mouse on a row's caption for a frame; the lit keys after it.
  std::vector<int> Hold(int row) {
    UIBasicButton* caption = guide->Caption(row);
    int x = caption->m_w / 2, y = caption->m_h / 2;
    caption->LocalToScreen(&x, &y);
    Frame(x, y, true);
    Frame(x, y);
    return guide->LitKeys();
  }
  void Release() {
    Frame(0, 0, false, true);
    Frame(0, 0);
  }
  UIHotkeyGuideWnd* guide = nullptr;
};

TEST_F(HotkeyGuide, HeldCaptionsLightTheirKeys) {
  EXPECT_EQ(guide->m_x, (1024 - 934) / 2);
  EXPECT_EQ(guide->m_y, (768 - 498) / 2);
  EXPECT_EQ(guide->Caption(7)->m_x, 26 + 246);
  EXPECT_EQ(guide->Caption(7)->m_y, 310 + 30);
  struct Case {
    int row;
    std::vector<int> lit;
    std::string text;
  };
  const Case cases[] = {
      {9, {27}, "Esc"},  // the options row is always Esc
      {0, {81, 18}, "Alt + Q"}, {1, {13}, "Enter"},
      {2, {16}, "Shift"},       {3, {200}, ""},  // a key the guide does not draw: empty label, no light
      {4, {}, "Non"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hold(c.row), c.lit) << c.row;
    EXPECT_EQ(guide->Selected(), guide->Bindings()[static_cast<size_t>(c.row)].msgId) << c.row;
    EXPECT_EQ(guide->KeyText(guide->Bindings()[static_cast<size_t>(c.row)]), c.text) << c.row;
    Release();
    EXPECT_TRUE(guide->LitKeys().empty()) << c.row;
    EXPECT_EQ(guide->Selected(), UIHotkeyGuideWnd::kNoneSelected);
  }
  // Enter and Shift have two caps each.
  EXPECT_TRUE(guide->GetKey(13).second.shown);
  EXPECT_EQ(guide->GetKey(13).second.height, 75);
  EXPECT_TRUE(guide->GetKey(16).second.shown);
  EXPECT_FALSE(guide->GetKey(81).second.shown);
}

// With the default key script as the data writer writes it, each row shows
// the key of its command: the key, pressed as the player presses it, opens
// that command's window; a command without a key here shows "Non".
TEST_F(HotkeyGuide, EachRowShowsTheKeyThatOpensItsCommandWithTheDefaultKeys) {
  Open(tools::HotKeyScript());
  RegisterStandIns({kWndStatus, kWndEquip, kWndSkillList, kWndItem, kWndParty, kWndGuild, kWndQuest, kWndEscOption,
                    kWndShortcut, kWndEmotion});
  mgr->SetHotKeyHook(OnGameHotKey);
  g_guildData.m_guildId = 12;  // the guild key opens the window only in a guild
  constexpr int kAsksTheServer = -1, kNoKey = -2;
  struct Row {
    int msgId;
    const char* key;
    int window;  // what the key opens
  };
  const Row rows[] = {
      {105, "Alt + A", kWndStatus},    {104, "Alt + Q", kWndEquip},
      {283, "Alt + S", kWndSkillList}, {106, "Alt + E", kWndItem},
      {103, "Alt + Z", kWndParty},     {3134, "Alt + G", kWndGuild},
      {1317, "Alt + U", kWndQuest},    {2859, "Non", kNoKey},
      {2353, "Non", kNoKey},           {265, "Esc", kWndEscOption},
      {3135, "Non", kNoKey},           {2350, "Non", kNoKey},
      {3136, "Non", kNoKey},           {2646, "Non", kNoKey},
      {3225, "F12", kWndShortcut},     {3137, "Alt + X", kAsksTheServer},
      {574, "Alt + M", kWndEmotion},   {3138, "Non", kNoKey},
  };
  ASSERT_EQ(guide->Bindings().size(), std::size(rows));
  const auto shown = [this](int id) { return mgr->GetWindow(id) && mgr->GetWindow(id)->m_show; };
  const auto press = [this](const SHotkeyGuideBinding& binding) {
    if (binding.modifier) plat::SetHeadlessModifierDown(binding.modifier, true);
    mgr->OnKeyDown(binding.key, 0x1, true);
    mgr->OnKeyUp(binding.key);
    if (binding.modifier) plat::SetHeadlessModifierDown(binding.modifier, false);
    Frame(0, 0);
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    const SHotkeyGuideBinding& binding = guide->Bindings()[i];
    SCOPED_TRACE(row.msgId);
    EXPECT_EQ(binding.msgId, row.msgId);
    EXPECT_EQ(guide->KeyText(binding), row.key);
    if (row.window == kNoKey) {
      EXPECT_EQ(binding.key, 0);
    } else if (row.window == kAsksTheServer) {
      packets.clear();
      press(binding);
      ASSERT_EQ(packets.size(), 1u);
      EXPECT_EQ(packets[0], (std::vector<uint8_t>{0x44, 0x08}));  // the cash shop, please
    } else {
      press(binding);
      EXPECT_TRUE(shown(row.window));
      press(binding);
      EXPECT_FALSE(shown(row.window));
    }
  }
}

TEST_F(HotkeyGuide, TheSettingsButtonOpensTheEditorAndClosesTheGuide) {
  guide->SendMsg(nullptr, kMsgButtonClick, UIHotkeyGuideWnd::kSettingsButton);
  Frame(0, 0);
  EXPECT_TRUE(IsOpen(kWndHotKey));
  EXPECT_FALSE(IsOpen(kWndHotKeyGuide));
  auto* editor = static_cast<ctest::Host*>(mgr->GetWindow(kWndHotKey));
  ASSERT_FALSE(editor->msgs.empty());
  EXPECT_EQ(editor->msgs.back().message, kMsgTabChanged);
  EXPECT_EQ(editor->msgs.back().a, 1);
}

}  // namespace
}  // namespace wtest
