#include "client/main_window.h"

#include <memory>

#include "app/globals.h"
#include "client/mouse.h"
#include "client_fixture.h"
#include "platform/text_input.h"
#include "platform/window.h"
#include "sound/web_browser.h"
#include "support/fake_web_view.h"
#include "ui/frame_wnd.h"
#include "ui/language.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

// A window that can have the keyboard focus, as an edit field can.
class EditableWnd : public UIFrameWnd {
 public:
  bool IsEditable() override { return true; }
};

using MainWindow = ClientFixture;

TEST_F(MainWindow, PlacementTable) {
  struct Case {
    int fullScreen, width, height, savedX, savedY, savedW, savedH;
    int x, y;
  } const cases[] = {
      {1, 1024, 768, 50, 60, 1024, 768, 0, 0},       // full screen: the corner
      {0, 1024, 768, -1, -1, 0, 0, 448, 156},        // never saved: centred
      {0, 1024, 768, 50, 60, 1024, 768, 50, 60},     // same size: the saved place
      {0, 1024, 768, 50, 60, 800, 600, 448, 156},    // other size: centred
      {0, 1024, 768, 1500, 60, 1024, 768, 448, 60},  // off the right: x centred again
      {0, 1024, 768, 50, 900, 1024, 768, 50, 156},   // off the bottom: y centred again
      {0, 1024, 768, -30, -5, 1024, 768, 0, 0},      // negative becomes 0
      {0, 2400, 1200, -1, -1, 0, 0, 0, 0},           // larger than the screen
  };
  for (const Case& c : cases) {
    CDisplayOptions o;
    o.fullScreen = c.fullScreen;
    o.width = c.width;
    o.height = c.height;
    o.windowXPos = c.savedX;
    o.windowYPos = c.savedY;
    o.windowWidth = c.savedW;
    o.windowHeight = c.savedH;
    const WindowPlacement p = ComputeWindowPlacement(1920, 1080, o);
    EXPECT_EQ(p.x, c.x) << c.savedX << "," << c.savedY;
    EXPECT_EQ(p.y, c.y) << c.savedX << "," << c.savedY;
  }
}

TEST_F(MainWindow, CloseOnlySetsTheQuitFlagAndSystemCommandsFollowTheDisplayMode) {
  g_displayOptions = CDisplayOptions{};
  EXPECT_EQ(MainWndProc(nullptr, plat::kWmClose, 0, 0), 0);
  EXPECT_EQ(g_quitFlag, 1);
  g_quitFlag = 0;
  // Alt+F4 reaches the close through the system command.
  const intptr_t altKeyData = (1 << 29) | (0x3E << 16) | 1;
  MainWndProc(nullptr, plat::kWmSysKeyDown, 0x73, altKeyData);
  EXPECT_EQ(g_quitFlag, 1);
  g_quitFlag = 0;
  // Maximise and size are ignored; nothing else is affected.
  EXPECT_EQ(MainWndProc(nullptr, plat::kWmSysCommand, 0xF030, 0), 0);
  EXPECT_EQ(MainWndProc(nullptr, plat::kWmSysCommand, 0xF000, 0), 0);
  EXPECT_EQ(MainWndProc(nullptr, plat::kWmEraseBkgnd, 0, 0), 1);
  EXPECT_EQ(g_quitFlag, 0);
}

TEST_F(MainWindow, ActivationDrivesTheActiveFlagAndSurfaceRestore) {
  g_displayOptions = CDisplayOptions{};
  g_needRestoreSurfaces = 0;
  MainWndProc(nullptr, plat::kWmNcActivate, 0, 0);
  EXPECT_EQ(g_appActive, 0);
  MainWndProc(nullptr, plat::kWmActivate, 0, 0);
  EXPECT_EQ(g_needRestoreSurfaces, 0);
  MainWndProc(nullptr, plat::kWmNcActivate, 1, 0);
  EXPECT_EQ(g_appActive, 1);
  EXPECT_EQ(MainWndProc(nullptr, plat::kWmActivate, 1, 0), 1);
  EXPECT_EQ(g_needRestoreSurfaces, 1);
  MainWndProc(nullptr, plat::kWmEnterSizeMove, 0, 0);
  EXPECT_EQ(g_appActive, 0);
  MainWndProc(nullptr, plat::kWmExitSizeMove, 0, 0);
  EXPECT_EQ(g_appActive, 1);
}

TEST_F(MainWindow, InFullScreenTheBrowsersWindowTakingTheFocusKeepsTheGameActive) {
  testsupport::FakeWebViews views;  // its windows: 0x4000001 and 0x4000002
  ASSERT_TRUE(UIWindowMgr::CreateInstance());
  UIWindowMgr& mgr = *UIWindowMgr::GetInstance();
  CWebBrowser* browser = mgr.GetWebBrowser(400, 300);
  ASSERT_NE(browser, nullptr);
  ASSERT_TRUE(browser->Navigate("http://example.com/"));
  mgr.ProcessWebBrowsers();
  const struct {
    int fullScreen;
    intptr_t focused;  // the window that took the focus
    int active;
  } cases[] = {
      {1, 0x4000002, 1},                     // a window inside the browser's
      {1, 0x4000001, 1},                     // the browser's own
      {1, 0x5000000, 0},                     // another program's: the game steps back
      {1, 0, 0},         {0, 0x4000001, 0},  // in a window the game just goes inactive
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.focused);
    g_displayOptions = CDisplayOptions{};
    g_displayOptions.fullScreen = c.fullScreen;
    MainWndProc(nullptr, plat::kWmNcActivate, 0, 0);
    EXPECT_EQ(MainWndProc(nullptr, plat::kWmActivate, 0, c.focused), 1);
    EXPECT_EQ(g_appActive, c.active);
  }
  UIWindowMgr::DestroyInstance();
  g_displayOptions = CDisplayOptions{};
}

TEST_F(MainWindow, CursorLeavingTheClientAreaHidesTheGameCursor) {
  g_displayOptions = CDisplayOptions{};
  g_mouse.SetXPos(5);
  MainWndProc(nullptr, plat::kWmSetCursor, 0, 2);  // a border, not the client area
  EXPECT_EQ(g_mouse.GetXPos(), -100);
  EXPECT_EQ(g_mouse.GetYPos(), -100);
  g_mouse.SetXPos(5);
  MainWndProc(nullptr, plat::kWmSetCursor, 0, plat::kHitClient);
  EXPECT_EQ(g_mouse.GetXPos(), 5);
}

TEST_F(MainWindow, PumpFeedsTheMouse) {
  plat::PostWindowMessage(plat::WindowMessage{plat::kWmMouseMove, 0, plat::MakeMouseLParam(33, 44), {}});
  plat::PostWindowMessage(plat::WindowMessage{plat::kWmLButtonDown, 0, plat::MakeMouseLParam(33, 44), {}});
  plat::PostWindowMessage(plat::WindowMessage{plat::kWmClose, 0, 0, {}});
  EXPECT_EQ(PumpMessages(), 0);
  g_mouse.ReadState();
  EXPECT_EQ(g_mouse.GetXPos(), 33);
  EXPECT_EQ(g_mouse.GetYPos(), 44);
  EXPECT_EQ(g_mouse.GetLBtn(), CMouse::kPressed);
  EXPECT_EQ(g_quitFlag, 1);
  g_mouse.OnMessage(plat::kWmLButtonUp, 0, 0);
  g_mouse.ReadState();
}

// The character a key brings (SDL's text right after the key-down) is that
// key's character message: typed only when the window manager counted the
// key as typing and the movie window is closed. An input method's commit
// (not right after a key-down) and the composition are always the field's.
TEST_F(MainWindow, AKeysCharacterIsTypedOnlyWhenTheKeyWasTyping) {
  ASSERT_TRUE(UIWindowMgr::CreateInstance());
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  for (const int id : {kWndChat, kWndHotKey, kWndMovie}) {
    UIWindowClass cls;
    cls.construct = [] { return std::make_unique<EditableWnd>(); };
    cls.width = cls.height = 50;
    mgr->RegisterWindowClass(id, std::move(cls));
  }
  CLanguage language;
  CLanguage* const savedLanguage = g_currentLanguage;
  g_currentLanguage = &language;
  struct Case {
    const char* what;
    int openWindow;  // 0: none
    bool fromKey;
    const char* typed;
  } const cases[] = {
      {"a key in the field", 0, true, "g"},
      {"a key the hot-key editor binds", kWndHotKey, true, ""},
      {"a key while the movie plays", kWndMovie, true, ""},
      {"an input method's commit while the editor is open", kWndHotKey, false, "g"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UIWindow* field = mgr->MakeWindow(kWndChat);
    ASSERT_NE(field, nullptr);
    mgr->SetFocus(field);
    language.ClearInput();
    if (c.openWindow) {
      ASSERT_NE(mgr->MakeWindow(c.openWindow), nullptr);
    }
    MainWndProc(nullptr, plat::kWmKeyDown, 'G', (0x22 << 16) | 1);
    plat::TextInputEvent text;
    text.kind = plat::TextInputEvent::Kind::Commit;
    text.utf8 = "g";
    text.fromKey = c.fromKey;
    MainWndProc(nullptr, plat::kWmTextInput, 0, reinterpret_cast<intptr_t>(&text));
    EXPECT_EQ(language.GetInputText(), c.typed);
    if (c.openWindow) mgr->DeleteWindow(c.openWindow);
  }
  g_currentLanguage = savedLanguage;
  UIWindowMgr::DestroyInstance();
}

}  // namespace
