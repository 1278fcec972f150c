// The window manager's reading of key presses for the hot-key editor: the
// codes, the key and modifier it keeps, and the editor taking every press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_input.h"
#include "support/ui_fakes.h"
#include "ui/frame_wnd.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kTab = 9, kShift = 16, kCtrl = 17, kAlt = 18, kEsc = 27, kF5 = 116, kProcessKey = 229;

class KeyLog : public UIFrameWnd {
 public:
  explicit KeyLog(std::vector<intptr_t>* codes) : m_codes(codes) {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    if (message == kMsgHotKeyInput) m_codes->push_back(a);
    if (message == kMsgKeyDown) m_codes->push_back(-1);
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
  bool IsEditable() override { return true; }
  std::vector<intptr_t>* m_codes;
};

class WindowMgrKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UIWindowMgr::CreateInstance());
    mgr = UIWindowMgr::GetInstance();
    mgr->SetCompositor(&compositor);
  }
  void TearDown() override {
    for (const int m : {kShift, kCtrl, kAlt}) plat::SetHeadlessModifierDown(m, false);
    UIWindowMgr::DestroyInstance();
  }
  void Hold(const std::vector<int>& held, bool down) {
    for (const int m : held) {
      if (m == kTab) {
        if (down) {
          mgr->OnKeyDown(kTab, 0, true);
        } else {
          mgr->OnKeyUp(kTab);
        }
      } else {
        plat::SetHeadlessModifierDown(m, down);
      }
    }
  }

  testsupport::FakeTextEngine engine;
  testsupport::FakeCompositor compositor;
  UIWindowMgr* mgr = nullptr;
};

TEST_F(WindowMgrKeys, TranslationClassifiesThePressAndKeepsKeyAndFirstModifier) {
  struct Case {
    const char* what;
    int vk;
    intptr_t keyData;
    std::vector<int> held;
    int code, key, modifier;
  };
  const Case cases[] = {
      {"Escape", kEsc, 0, {kCtrl}, 0, kEsc, kCtrl},
      {"a letter", 'G', 0, {}, 4, 'G', 0},
      {"Alt comes before Shift and Ctrl", 'G', 0, {kCtrl, kShift, kAlt}, 4, 'G', kAlt},
      {"Shift before Ctrl", kF5, 0, {kCtrl, kShift}, 4, kF5, kShift},
      {"Tab last", 'G', 0, {kTab, kCtrl}, 4, 'G', kCtrl},
      {"Tab as the only modifier", 'G', 0, {kTab}, 4, 'G', kTab},
      {"Shift alone (it is held itself)", kShift, 0, {kShift}, 2, kShift, 0},
      {"Tab alone", kTab, 0, {}, 2, kTab, 0},
      {"Alt alone", kAlt, 0, {kAlt}, 2, kAlt, 0},
      {"Tab under Shift", kTab, 0, {kShift}, 3, kTab, kShift},
      {"Tab under Alt", kTab, 0, {kAlt}, 3, kTab, kAlt},
      {"Tab under Ctrl", kTab, 0, {kCtrl}, 4, kTab, kCtrl},
      {"Shift under Tab", kShift, 0, {kTab}, 3, kShift, kTab},
      {"Alt under Tab", kAlt, 0, {kTab}, 3, kAlt, kTab},
      {"Alt under Ctrl swaps", kAlt, 0, {kCtrl}, 4, kCtrl, kAlt},
      {"Alt under Shift swaps", kAlt, 0, {kShift}, 4, kShift, kAlt},
      {"Ctrl under Shift swaps", kCtrl, 0, {kShift}, 4, kShift, kCtrl},
      {"Shift under Ctrl stays", kShift, 0, {kCtrl}, 4, kShift, kCtrl},
      {"the input method's key: its letter", kProcessKey, 0x1E0001, {}, 4, 'A', 0},
      {"the input method's key: its digit", kProcessKey, 0x0B0001, {kAlt}, 4, '0', kAlt},
      {"the input method's key: no letter", kProcessKey, 0x010001, {}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hold(c.held, true);
    const int code = mgr->TranslateKey(c.vk, c.keyData);
    Hold(c.held, false);
    EXPECT_EQ(code, c.code);
    if (c.code != 1) {
      EXPECT_EQ(mgr->GetPressedKey(), c.key);
      EXPECT_EQ(mgr->GetPressedModifier(), c.modifier);
    }
  }
  // Tab is held from its press to its release, whatever was pressed between.
  mgr->OnKeyDown(kTab, 0, true);
  mgr->OnKeyDown('G', 0, true);
  EXPECT_TRUE(mgr->IsTabHeld());
  mgr->OnKeyUp(kTab);
  EXPECT_FALSE(mgr->IsTabHeld());
}

TEST_F(WindowMgrKeys, TheOpenEditorTakesEveryPressInsteadOfTheFocus) {
  std::vector<intptr_t> focusCodes, editorCodes;
  UIWindowClass focusClass;
  focusClass.construct = [&focusCodes] { return std::make_unique<KeyLog>(&focusCodes); };
  focusClass.width = focusClass.height = 100;
  mgr->RegisterWindowClass(kWndChat, std::move(focusClass));
  UIWindowClass editorClass;
  editorClass.construct = [&editorCodes] { return std::make_unique<KeyLog>(&editorCodes); };
  editorClass.width = editorClass.height = 100;
  mgr->RegisterWindowClass(kWndHotKey, std::move(editorClass));

  UIWindow* focus = mgr->MakeWindow(kWndChat);
  ASSERT_NE(focus, nullptr);
  mgr->SetFocus(focus);
  EXPECT_TRUE(mgr->OnKeyDown('G', 0, true));
  EXPECT_EQ(focusCodes, std::vector<intptr_t>{-1});

  ASSERT_NE(mgr->MakeWindow(kWndHotKey), nullptr);
  for (const int vk : {int{'G'}, kEsc, kTab, 13}) EXPECT_TRUE(mgr->OnKeyDown(vk, 0, true)) << vk;
  EXPECT_EQ(editorCodes, (std::vector<intptr_t>{4, 0, 2, 4}));
  EXPECT_EQ(focusCodes, std::vector<intptr_t>{-1});  // nothing more: not even Enter or Tab
  EXPECT_EQ(mgr->GetFocus(), focus);
  EXPECT_FALSE(mgr->GetTextInputFlag());  // a bound key types nothing
}

}  // namespace
