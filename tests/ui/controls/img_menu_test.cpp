#include "ui/controls/img_menu.h"

#include <gtest/gtest.h>

#include "controls_harness.h"
#include "ui/controls/controls_host.h"
#include "ui/ui_surface.h"
#include "ui/window_class.h"

namespace ctest {
namespace {

using ImgMenuTest = ControlsTest;

uint32_t Px(const UIWindow* w, int x, int y) { return w->m_surface->GetPixel(x, y); }

void RegisterHostClass(UIWindowMgr* mgr, int id) {
  UIWindowClass cls;
  cls.construct = [] { return std::make_unique<Host>(); };
  cls.width = 50;
  cls.height = 50;
  cls.x = 600;
  cls.y = 500;
  mgr->RegisterWindowClass(id, std::move(cls));
}

// The menu at (100, 100) inside the popup window 122, which it closes.
UIImgMenu* MakeMenu(UIWindowMgr* mgr, int horizontal, int count, int w, int h) {
  RegisterHostClass(mgr, 122);
  UIWindow* popup = mgr->MakeWindow(122);
  popup->Resize(300, 300);
  popup->Move(0, 0);
  auto* menu = new UIImgMenu();
  const std::string base = std::string(kUiFolder) + "menu";
  menu->Create(w, h, horizontal, count, base.c_str());
  menu->Move(100, 100);
  popup->AddChild(menu);
  return menu;
}

TEST_F(ImgMenuTest, ItemAtSplitsTheStripEvenly) {
  UIImgMenu menu;
  menu.Create(80, 80, 0, 4, "m");
  EXPECT_EQ(menu.m_w, 83);
  EXPECT_EQ(menu.m_h, 83);
  struct Case {
    int x, y, item;
  };
  for (const Case& c : {Case{5, 1, 0}, Case{5, 19, 0}, Case{5, 20, 1}, Case{5, 79, 3}, Case{5, 80, -1}, Case{0, 10, -1},
                        Case{5, 0, -1}, Case{80, 10, -1}})
    EXPECT_EQ(menu.ItemAt(c.x, c.y), c.item) << c.x << "," << c.y;
  EXPECT_EQ(menu.m_itemHeight, 20);

  menu.SendMsg(nullptr, 34, 1, 3, reinterpret_cast<intptr_t>("h"), 0);  // horizontal, 3 items
  EXPECT_EQ(menu.m_bgName, "h.bmp");
  EXPECT_EQ(menu.m_marked.size(), 3u);
  EXPECT_EQ(menu.ItemAt(25, 5), 0);
  EXPECT_EQ(menu.ItemAt(26, 5), 1);
  EXPECT_EQ(menu.m_itemWidth, 26);

  // More items than pixels: no division by zero.
  menu.SendMsg(nullptr, 34, 1, 500, reinterpret_cast<intptr_t>("h"), 0);
  EXPECT_EQ(menu.ItemAt(5, 5), 499);
  menu.SendMsg(nullptr, 34, 0, 0, reinterpret_cast<intptr_t>("h"), 0);
  EXPECT_EQ(menu.ItemAt(5, 5), -1);
}

TEST_F(ImgMenuTest, FlagMessagesTakeItemNumbersFromOne) {
  UIImgMenu menu;
  menu.SendMsg(nullptr, 105, 1, 1, 0, 0);  // before set-up: ignored
  menu.Create(40, 40, 0, 2, "m");
  menu.SendMsg(nullptr, 105, 2, 7, 0, 0);
  menu.SendMsg(nullptr, 106, 1, 1, 0, 0);
  menu.SendMsg(nullptr, 106, 0, 1, 0, 0);
  menu.SendMsg(nullptr, 106, 3, 1, 0, 0);
  EXPECT_EQ(menu.m_marked, (std::vector<uint8_t>{0, 1}));
  EXPECT_EQ(menu.m_disabled, (std::vector<uint8_t>{1, 0}));
  menu.SendMsg(nullptr, 83, 60, 0, 0, 0);
  menu.SendMsg(nullptr, 102, 9, 0, 0, 0);
  EXPECT_EQ(menu.m_targetWindowId, 60);
  EXPECT_EQ(menu.m_id, 9);
}

TEST_F(ImgMenuTest, DrawsTheHighlightOverTheHoveredItem) {
  WriteUiBitmap("menu.bmp", 80, 80, 0xFF101010);
  WriteUiBitmap("menu_1.bmp", 80, 20, 0xFF202020);
  UIImgMenu* menu = MakeMenu(mgr, 0, 4, 80, 80);
  Frame(500, 500);
  EXPECT_EQ(Px(menu, 0, 0), GdiToArgb(0x99A8AC));
  EXPECT_EQ(Px(menu, 1, 1), 0xFF101010u);
  Frame(110, 125);  // item 1
  EXPECT_EQ(menu->m_hovered, 1);
  EXPECT_EQ(Px(menu, 1, 21), 0xFF202020u);
  EXPECT_EQ(Px(menu, 1, 20), 0xFF101010u);
  menu->SendMsg(nullptr, 105, 2, 1, 0, 0);  // marked: 3 pixels further down
  menu->Invalidate();
  Frame(110, 125);
  EXPECT_EQ(Px(menu, 1, 24), 0xFF202020u);
  EXPECT_EQ(Px(menu, 1, 23), 0xFF101010u);
  menu->SendMsg(nullptr, 106, 2, 1, 0, 0);  // disabled: no highlight
  menu->Invalidate();
  Frame(110, 125);
  EXPECT_EQ(Px(menu, 1, 30), 0xFF101010u);
  EXPECT_EQ(mode.GetCursorType(), 2);
}

TEST_F(ImgMenuTest, ReleaseSendsTheItemToTheTargetAndClosesWindow122) {
  RegisterHostClass(mgr, 60);
  auto* target = static_cast<Host*>(mgr->MakeWindow(60));
  UIImgMenu* menu = MakeMenu(mgr, 0, 4, 80, 80);
  menu->SendMsg(nullptr, 102, 9, 0, 0, 0);
  menu->SendMsg(nullptr, 106, 3, 1, 0, 0);

  // Disabled item: nothing sent, nothing closed.
  Frame(110, 145, false, true);
  EXPECT_EQ(menu->m_hovered, 2);
  EXPECT_TRUE(target->msgs.empty());
  ASSERT_NE(mgr->GetWindow(122), nullptr);

  // Target left at 328: nothing sent, but the popup closes.
  Frame(110, 165, false, true);
  Frame(500, 500);
  EXPECT_TRUE(target->msgs.empty());
  EXPECT_EQ(mgr->GetWindow(122), nullptr);

  menu = MakeMenu(mgr, 0, 4, 80, 80);
  menu->SendMsg(nullptr, 102, 9, 0, 0, 0);
  menu->SendMsg(nullptr, 83, 60, 0, 0, 0);
  Frame(110, 165, false, true);
  ASSERT_EQ(target->msgs.size(), 1u);
  EXPECT_EQ(target->msgs[0], (Msg{nullptr, 48, 3, 9, 0, 0}));
  Frame(500, 500);
  EXPECT_EQ(mgr->GetWindow(122), nullptr);
}

}  // namespace
}  // namespace ctest
