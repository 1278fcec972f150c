// The hot key guide (303): the bindings' key texts and the key caps lit
// while a command's caption is held.
#include "windows/hotkey_guide_wnd.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/lua_bridge.h"
#include "session/session_scripts.h"
#include "ui/controls/button.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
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
    ASSERT_TRUE(SessionScripts().m_luaBridge->RunBuffer(
        std::span(reinterpret_cast<const uint8_t*>(kBindings.data()), kBindings.size()), "test", true));
    RegisterStandIns({kWndHotKey});
    mgr->SetScreenSize(1024, 768);
    guide = Make<UIHotkeyGuideWnd>(kWndHotKeyGuide);
    ASSERT_NE(guide, nullptr);
    Frame(0, 0);
  }
  void TearDown() override {
    mgr->DeleteAllWindows();
    WindowsTest::TearDown();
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
