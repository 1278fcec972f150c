// Window snapping through the real window manager: edges snap to the screen
// and to other windows within 10 pixels, a drop links touching windows, the
// main window drags its group, a docked window's growth pushes its stack, and
// the snapped layout round-trips through the registry store.

#include "windows/settings/snap_mgr.h"

#include <gtest/gtest.h>

#include <memory>

#include "controls_harness.h"
#include "platform/registry.h"
#include "ui/frame_wnd.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"

namespace ctest {
namespace {

// A frame window that keeps its place in its layout record.
class DockWnd : public UIFrameWnd {
 public:
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    if (message == kMsgLayoutRecord) {
      m_record = reinterpret_cast<UILayoutRecord*>(a);
      return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
  void StoreInfo() override {
    if (m_record) m_record->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
  }
  UILayoutRecord* m_record = nullptr;
};

class SnapTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    plat::ReloadRegistry();
    mgr->SetSnapGroup(&snap);
    for (int id : {int{kWndBasicInfo}, int{kWndItem}, int{kWndEquip}, int{kWndShortcut}, 5}) Register(id, 100, 60);
  }
  void TearDown() override {
    ControlsTest::TearDown();
    plat::ReloadRegistry();
  }
  void Register(int id, int w, int h) {
    UIWindowClass cls;
    cls.construct = [] { return std::make_unique<DockWnd>(); };
    cls.width = w;
    cls.height = h;
    cls.x = 300;
    cls.y = 300;
    cls.layout = mgr->AddLayoutRecord(
        std::make_unique<UILayoutRecord>("DOCK" + std::to_string(id) + "WNDINFO", WindowLayoutRecord{300, 300, w, h}));
    mgr->RegisterWindowClass(id, std::move(cls));
  }
  UIWindow* Open(int id, int x, int y) {
    UIWindow* w = mgr->MakeWindow(id);
    w->Move(x, y);
    snap.UpdateLinks(w);
    return w;
  }
  // Drags the window by its title strip from its top-left corner by (dx, dy).
  void Drag(UIWindow* w, int dx, int dy) {
    const int x = w->m_x + 5, y = w->m_y + 5;
    Frame(x, y);
    Frame(x, y, true);
    Frame(x + dx, y + dy);
    Frame(x + dx, y + dy, false, true);
  }
  CSnapMgr snap;
};

TEST_F(SnapTest, TheSideRuleTakesExactEdgesLeftAndRightFirst) {
  UIWindow* a = Open(kWndBasicInfo, 100, 100);  // 100 x 60
  UIWindow* b = Open(kWndItem, 400, 400);
  struct Case {
    int bx, by, side;
  };
  for (const Case c : {Case{0, 100, 0}, Case{200, 130, 2}, Case{120, 40, 1}, Case{150, 160, 3}, Case{200, 160, 2},
                       Case{201, 100, -1}, Case{100, 161, -1}}) {
    b->Move(c.bx, c.by);
    snap.UpdateLinks(b);
    const bool linked = !snap.LinkedOn(a, c.side < 0 ? 0 : c.side).empty();
    EXPECT_EQ(linked, c.side >= 0) << c.bx << "," << c.by;
  }
}

TEST_F(SnapTest, ADragSnapsWithinTenPixelsAndTheDropLinks) {
  UIWindow* main = Open(kWndBasicInfo, 100, 100);
  UIWindow* item = Open(kWndItem, 400, 400);
  EXPECT_TRUE(snap.LinkedOn(main, 2).empty());
  // Dropped 7 pixels right of the main window's right edge and 4 below its top.
  Drag(item, 207 - 400, 104 - 400);
  EXPECT_EQ(item->m_x, 200);
  EXPECT_EQ(item->m_y, 100);  // the tops line up too
  EXPECT_EQ(snap.LinkedOn(main, 2), std::vector<UIWindow*>{item});
  // Eleven pixels away is too far.
  UIWindow* equip = Open(kWndEquip, 500, 300);
  Drag(equip, 311 - 500, 0);
  EXPECT_EQ(equip->m_x, 311);
  // The screen edges snap as well (800 x 600).
  Drag(equip, 795 - 100 - 311, 0);
  EXPECT_EQ(equip->m_x, 700);
  // A window that is not registered moves with the mouse alone.
  UIWindow* plain = Open(5, 400, 300);
  Drag(plain, 207 - 400, 0);
  EXPECT_EQ(plain->m_x, 207);
}

TEST_F(SnapTest, TheMainWindowDragsItsGroupAndAMemberMovesAlone) {
  UIWindow* main = Open(kWndBasicInfo, 100, 100);
  UIWindow* item = Open(kWndItem, 200, 100);     // right of main
  UIWindow* bar = Open(kWndShortcut, 200, 160);  // below item: connected through it
  UIWindow* loose = Open(kWndEquip, 500, 400);
  ASSERT_TRUE(snap.IsConnectedToMain(bar));
  Drag(main, 50, 30);
  EXPECT_EQ(main->m_x, 150);
  EXPECT_EQ(item->m_x, 250);
  EXPECT_EQ(item->m_y, 130);
  EXPECT_EQ(bar->m_x, 250);
  EXPECT_EQ(bar->m_y, 190);
  EXPECT_EQ(loose->m_x, 500);
  Drag(item, 0, 200);  // a member alone: it leaves the group when dropped away
  EXPECT_EQ(main->m_x, 150);
  EXPECT_FALSE(snap.IsConnectedToMain(item));
}

TEST_F(SnapTest, AGrowingWindowPushesItsStackDownOrUpAtTheBottomEdge) {
  // At the top of the screen the windows below move down.
  UIWindow* main = Open(kWndBasicInfo, 100, 0);
  UIWindow* below = Open(kWndItem, 100, 60);
  main->Resize(100, 100);
  snap.SetWindowRect(main, 0, 40, 3);
  EXPECT_EQ(below->m_y, 100);
  EXPECT_EQ(main->m_y, 0);
  // A stack ending on the bottom edge grows upwards instead: the main window
  // and the windows above it move up; the windows below stay.
  snap.Clear();
  mgr->DeleteAllWindows();
  main = Open(kWndBasicInfo, 100, 480);         // 480..540
  UIWindow* under = Open(kWndItem, 100, 540);   // 540..600: the bottom edge
  UIWindow* above = Open(kWndEquip, 100, 420);  // 420..480
  main->Resize(100, 100);
  snap.SetWindowRect(main, 0, 40, 3);
  EXPECT_EQ(main->m_y, 440);
  EXPECT_EQ(above->m_y, 380);
  EXPECT_EQ(under->m_y, 540);
}

TEST_F(SnapTest, RegistrationIgnoresRepeatsAndForgetsDeletedWindows) {
  UIWindow* main = Open(kWndBasicInfo, 100, 100);
  snap.SetMainWindow(main);
  snap.AddWindow(main);
  EXPECT_EQ(snap.GetCount(), 1u);
  UIWindow* item = Open(kWndItem, 200, 100);
  EXPECT_EQ(snap.GetCount(), 2u);
  mgr->DeleteWindow(kWndItem);
  EXPECT_FALSE(snap.IsRegistered(item));
  EXPECT_TRUE(snap.LinkedOn(main, 2).empty());
  mgr->DeleteWindow(kWndBasicInfo);
  EXPECT_FALSE(snap.IsMainWindow(main));
  int dx = 5, dy = 5;
  snap.GetGroupSnapOffset(nullptr, &dx, &dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
}

TEST_F(SnapTest, MakingADockingWindowRegistersItAndOthersStayOut) {
  struct Case {
    int id;
    bool docks;
  };
  const Case cases[] = {{kWndItem, true},     {kWndEquip, true},    {11, true},
                        {kWndShortcut, true}, {kWndOldQuest, true}, {139, true},
                        {184, true},          {kWndQuest, true},    {5, false}};
  for (const Case& c : cases) {
    if (c.id != 5 && c.id != kWndItem && c.id != kWndEquip && c.id != kWndShortcut) Register(c.id, 100, 60);
    EXPECT_EQ(snap.IsRegistered(mgr->MakeWindow(c.id)), c.docks) << "window " << c.id;
  }
}

TEST_F(SnapTest, TheSnappedLayoutRoundTripsThroughTheRegistry) {
  UIWindow* main = Open(kWndBasicInfo, 100, 100);
  UIWindow* item = Open(kWndItem, 400, 400);
  Drag(item, 205 - 400, 103 - 400);
  ASSERT_EQ(item->m_x, 200);
  mgr->SaveUIRectInfo();
  (void)main;
  // A new run: the records are read back and the windows open where they were.
  mgr->DeleteAllWindows();
  mgr->FindLayoutRecord("DOCK8WNDINFO")->Reset();
  plat::ReloadRegistry();
  mgr->LoadUIRectInfo();
  UIWindow* again = mgr->MakeWindow(kWndItem);
  EXPECT_EQ(again->m_x, 200);
  EXPECT_EQ(again->m_y, 100);
}

}  // namespace
}  // namespace ctest
