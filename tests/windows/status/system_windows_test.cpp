// The loading window (7), the monster display (201), the quit and restart
// boxes (48, 19) and the list box (9) through the window manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/globals.h"
#include "support/ui_fakes.h"
#include "tools/act_writer.h"
#include "tools/hud_data_writer.h"
#include "tools/spr_writer.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/list_box.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/feature_windows_install.h"
#include "windows/status/exit_boxes.h"
#include "windows/status/frame_helpers.h"
#include "windows/status/loading_wnd.h"
#include "windows/status/monster_display_wnd.h"
#include "windows/system/system_boxes.h"
#include "windows/windows_fixture.h"
#include "windows/windows_host.h"

namespace wtest {
namespace {

using LoadingWindow = WindowsTest;

TEST_F(LoadingWindow, PicturesComeInListOrderThenTheDefaultOnceAndRandomlyWhenAsked) {
  const std::string fallback = UiPath("loading00.jpg");
  g_loadingScreens = {UiPath("a.jpg"), UiPath("b.jpg"), UiPath("c.jpg")};
  std::vector<std::string> shown;
  for (int i = 0; i < 5; ++i) shown.push_back(ChooseLoadingPicture());
  EXPECT_EQ(shown,
            (std::vector<std::string>{UiPath("a.jpg"), UiPath("b.jpg"), UiPath("c.jpg"), fallback, UiPath("a.jpg")}));
  SetLoadingPictureRandom(true);
  for (int i = 0; i < 20; ++i) {
    const std::string name = ChooseLoadingPicture();
    EXPECT_NE(name, fallback);
    EXPECT_NE(std::find(g_loadingScreens.begin(), g_loadingScreens.end(), name), g_loadingScreens.end());
  }
  g_loadingScreens.clear();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ChooseLoadingPicture(), fallback);
  SetLoadingPictureRandom(false);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ChooseLoadingPicture(), fallback);
}

TEST_F(LoadingWindow, ShowsItsPictureAsWallpaperAndTakesProgressFromTheWindowManager) {
  testsupport::FakeCompositor compositor;
  mgr->SetCompositor(&compositor);
  auto* wnd = Make<UILoadingWnd>(kWndLoading);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(std::make_pair(wnd->m_x, wnd->m_y), std::make_pair(800 / 2 - 100, 600 / 2 + 160));
  EXPECT_EQ(std::make_pair(wnd->m_w, wnd->m_h), std::make_pair(240, 15));
  EXPECT_EQ(wnd->m_bar->m_fillRed, 0x2A);  // colour chip (22, 2)
  EXPECT_EQ(wnd->m_bar->m_fillGreen, 0x4B);
  EXPECT_EQ(wnd->m_bar->m_fillBlue, 0x8F);
  EXPECT_EQ(wnd->m_bar->m_percent, 0.0f);
  for (int percent : {0, 12, 60, 100}) {
    mgr->SendMsg(4, percent);
    EXPECT_EQ(wnd->m_bar->m_percent, static_cast<float>(percent));
  }
  Frame(10, 10);
  EXPECT_EQ(compositor.Count("wallpaper -112,-84 1"), 1);  // the 1024 x 768 default picture, centred
  mgr->SetCompositor(nullptr);

  // A picture that does not exist takes the wallpaper away.
  mgr->DeleteWindow(kWndLoading);
  Frame(10, 10);
  g_loadingScreens = {UiPath("missing.jpg")};
  ResetLoadingPictureOrder();
  mgr->SetCompositor(&compositor);
  compositor.log.clear();
  mgr->MakeWindow(kWndLoading);
  Frame(10, 10);
  EXPECT_EQ(compositor.Count("wallpaper"), 0);
  mgr->SetCompositor(nullptr);
}

class MonsterDisplay : public WindowsTest {
 protected:
  // "npc\<name>.spr" and ".act": the sprite and one action of the one motion.
  void WriteNpcFiles(const std::string& name, const tools::SprFile& spr, const tools::ActMotion& motion) {
    tools::ActFile act;
    act.actions = {{motion}};
    const std::vector<uint8_t> sprBytes = tools::WriteSpr(spr);
    const std::vector<uint8_t> actBytes = tools::WriteAct(act);
    testsupport::WriteHostFile(dir.File("data/sprite/npc/" + name + ".spr"),
                               std::string(sprBytes.begin(), sprBytes.end()));
    testsupport::WriteHostFile(dir.File("data/sprite/npc/" + name + ".act"),
                               std::string(actBytes.begin(), actBytes.end()));
  }
  // One palette image of w x h in colour 1 (red) per layer at its offset.
  void WriteNpc(const std::string& name, std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> layers) {
    tools::SprFile spr;
    spr.palette[4] = 255;  // colour 1: red
    tools::ActMotion motion;
    for (const auto& [offset, size] : layers) {
      spr.paletteFrames.push_back({static_cast<uint16_t>(size.first), static_cast<uint16_t>(size.second),
                                   std::vector<uint8_t>(static_cast<size_t>(size.first) * size.second, 1)});
      tools::ActLayer layer;
      layer.sprIndex = static_cast<int>(spr.paletteFrames.size()) - 1;
      layer.x = offset.first;
      layer.y = offset.second;
      motion.layers.push_back(layer);
    }
    WriteNpcFiles(name, spr, motion);
  }
  // A sprite whose one layer is a w x h true-colour image in opaque red.
  void WriteTrueColourNpc(const std::string& name, int w, int h) {
    tools::SprFile spr;
    spr.trueColourFrames.push_back({static_cast<uint16_t>(w), static_cast<uint16_t>(h),
                                    std::vector<uint32_t>(static_cast<size_t>(w) * h, 0xFFFF0000u)});
    tools::ActLayer layer;
    layer.sprIndex = 0;
    layer.kind = 1;
    tools::ActMotion motion;
    motion.layers.push_back(layer);
    WriteNpcFiles(name, spr, motion);
  }
  // The red rectangle's corners drawn on the window, or (-1, -1, -1, -1).
  static std::array<int, 4> RedBox(const UIWindow* w) {
    std::array<int, 4> box{-1, -1, -1, -1};
    for (int y = 0; y < w->m_h; ++y)
      for (int x = 0; x < w->m_w; ++x) {
        if ((w->m_surface->GetPixel(x, y) & 0xFFFFFF) != 0xFF0000) continue;
        if (box[0] < 0) box = {x, y, x, y};
        box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
      }
    return box;
  }
};

TEST_F(MonsterDisplay, PullsLayersIntoThePictureBoxAndCutsThemAtItsEdges) {
  WriteNpc("poring", {{{-20, -60}, {40, 90}}});
  WriteNpc("wide", {{{-20, 0}, {100, 10}}});
  WriteTrueColourNpc("glow", 10, 20);
  auto* wnd = Make<UIMonsterDisplayWnd>(kWndMonsterDisplay);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(std::make_pair(wnd->m_x, wnd->m_y), std::make_pair(80, 0));
  struct Case {
    const char* name;
    std::array<int, 4> box;
  };
  const Case cases[] = {
      {"poring", {17, 17, 56, 106}},  // ox = oy = 17, mx = 20, my = 60
      {"wide", {0, 0, 74, 9}},        // ox -12: starts left of the box, at 0, cut at 75
      {"glow", {0, 0, 9, 19}},        // a true-colour layer from its own image
      {"missing", {-1, -1, -1, -1}}, {"..\\npc\\poring", {-1, -1, -1, -1}},  // names cannot leave the folder
  };
  for (const Case& c : cases) {
    wnd->SendMsg(nullptr, kMsgShowSpriteName, reinterpret_cast<intptr_t>(c.name));
    Frame(790, 590);
    EXPECT_EQ(RedBox(wnd), c.box) << c.name;
  }
  EXPECT_EQ(mgr->GetTopWindows().back().get(), wnd);  // each name puts it on top
  EXPECT_EQ(wnd->m_surface->GetPixel(50, 5) & 0xFFFFFF, tools::kHudTitleBar & 0xFFFFFF);
  EXPECT_EQ(wnd->m_surface->GetPixel(90, 100) & 0xFFFFFF, tools::kHudChipBody & 0xFFFFFF);
  ClickOn(wnd->m_children.front());  // the close button
  EXPECT_FALSE(IsOpen(kWndMonsterDisplay));
}

using ExitBoxes = WindowsTest;

TEST_F(ExitBoxes, EnterLeavesInTheQuitBoxAndGoesBackInTheRestartBox) {
  RegisterStandIns({kWndRoulette});
  UIWindow* quit = mgr->MakeWindow(kWndQuit);
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(std::make_pair(quit->m_x, quit->m_y), std::make_pair(185 + 80, 300 * 600 / 480));
  EXPECT_EQ(mgr->MakeWindow(kWndQuit), quit);  // one box
  quit->SendMsg(nullptr, 0);                   // Enter
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqLeaveGame});
  EXPECT_TRUE(game.requests[0].openWindows.count(kWndQuit));  // sent first, closed after
  EXPECT_FALSE(IsOpen(kWndQuit));

  game.requests.clear();
  mgr->MakeWindow(kWndRoulette);
  UIWindow* restart = mgr->MakeWindow(kWndRestart);
  restart->SendMsg(nullptr, kMsgButtonClick, 4242);  // a control it does not have
  EXPECT_TRUE(IsOpen(kWndRestart));
  EXPECT_TRUE(game.requests.empty());
  restart->SendMsg(nullptr, 0);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqRestart});
  EXPECT_EQ(game.requests[0].a, 1);
  EXPECT_FALSE(IsOpen(kWndRestart));
  EXPECT_FALSE(IsOpen(kWndRoulette));

  // Leaving from the restart box closes it before the request.
  game.requests.clear();
  restart = mgr->MakeWindow(kWndRestart);
  restart->SendMsg(nullptr, kMsgButtonClick, 228);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqLeaveGame});
  EXPECT_FALSE(game.requests[0].openWindows.count(kWndRestart));
}

TEST_F(ExitBoxes, ClickedChoicesSendTheirRequestsOnlyToTheGameMode) {
  UIWindow* quit = mgr->MakeWindow(kWndQuit);
  Frame(790, 590);
  // The first button, "esc_01" at (29, 30): back to character selection.
  Click(quit->m_x + 29 + 100, quit->m_y + 30 + 10);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqRestart});
  EXPECT_EQ(game.requests[0].a, 1);
  EXPECT_FALSE(IsOpen(kWndQuit));

  // Outside a map nothing is sent.
  SetGameModeState(nullptr);
  game.requests.clear();
  mgr->MakeWindow(kWndQuit)->SendMsg(nullptr, 0);
  EXPECT_TRUE(game.requests.empty());
  EXPECT_FALSE(IsOpen(kWndQuit));
}

class ListBox : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    RegisterFeatureWindows(*mgr);
  }
  UIToolTipWnd* Open() { return Make<UIToolTipWnd>(kWndListBox); }
  UIBitmapButton* Button(UIWindow* box, int id) {
    for (UIWindow* child : box->m_children)
      if (child->m_id == id && dynamic_cast<UIBitmapButton*>(child)) return static_cast<UIBitmapButton*>(child);
    return nullptr;
  }
  bool OnScreen(const UIWindow* box) const {
    for (const auto& top : mgr->GetTopWindows())
      if (top.get() == box) return true;
    return false;
  }
};

TEST_F(ListBox, EveryOpeningMakesAnotherBoxLaidOutOnItsSize) {
  UIToolTipWnd* first = Open();
  ASSERT_NE(first, nullptr);
  UIToolTipWnd* second = Open();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_TRUE(OnScreen(first));
  EXPECT_EQ(mgr->GetWindow(kWndListBox), second);
  EXPECT_EQ(std::make_pair(first->m_x, first->m_y), std::make_pair(185 + 80, 300 * 600 / 480));
  EXPECT_EQ(std::make_pair(first->m_w, first->m_h), std::make_pair(kListBoxWidth, kListBoxHeight));

  UIListBox* list = first->GetList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->m_id, kCtrlOk);
  EXPECT_EQ(std::vector<int>({list->m_x, list->m_y, list->m_w, list->m_h}), std::vector<int>({12, 22, 176, 60}));
  EXPECT_EQ(list->m_items, std::vector<std::string>({"__________", "**********"}));
  UIBitmapButton* ok = Button(first, kCtrlOk);
  UIBitmapButton* cancel = Button(first, kCtrlCancel);
  ASSERT_TRUE(ok && cancel);
  EXPECT_EQ(std::make_pair(ok->m_x, ok->m_y), std::make_pair(200 - 91, 120 - 24));
  EXPECT_EQ(std::make_pair(cancel->m_x, cancel->m_y), std::make_pair(200 - 46, 120 - 24));

  // A small box keeps the list at its least size.
  UIToolTipWnd small;
  small.Create(30, 40);
  EXPECT_EQ(std::make_pair(small.GetList()->m_w, small.GetList()->m_h), std::make_pair(20, 30));

  // The frame and the inside of the system box fill the whole window.
  Frame(790, 590);
  EXPECT_EQ(second->m_surface->GetPixel(0, 0) & 0xFFFFFF, tools::kHudChipFrame & 0xFFFFFF);
  EXPECT_EQ(second->m_surface->GetPixel(199, 119) & 0xFFFFFF, tools::kHudChipFrame & 0xFFFFFF);
  EXPECT_EQ(second->m_surface->GetPixel(6, 60) & 0xFFFFFF, tools::kHudChipBody & 0xFFFFFF);
}

// The wait box and the notice box, like the list box, make another box at
// each opening: two openings show two boxes; the quit and restart boxes
// return the open one.
TEST_F(ListBox, TheWaitNoticeAndListBoxesOpenAnotherEachTime) {
  struct Case {
    int id;
    bool another;
  };
  for (const Case& c : {Case{kWndWait, true}, Case{kWndNoticeConfirm, true}, Case{kWndListBox, true},
                        Case{kWndQuit, false}, Case{kWndRestart, false}}) {
    SCOPED_TRACE(c.id);
    UIWindow* first = mgr->MakeWindow(c.id);
    UIWindow* second = mgr->MakeWindow(c.id);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first != second, c.another);
    EXPECT_TRUE(OnScreen(first));
    EXPECT_TRUE(OnScreen(second));
    EXPECT_EQ(mgr->GetWindow(c.id), second);
    mgr->DeleteAllWindows();
  }
}

TEST_F(ListBox, OkCancelAndADoubleClickOnALineCloseItAtTheNextFrame) {
  struct Case {
    const char* what;
    int control;  // 0: a double click on the first line
  };
  for (const Case c : {Case{"ok", kCtrlOk}, Case{"cancel", kCtrlCancel}, Case{"line", 0}}) {
    SCOPED_TRACE(c.what);
    UIToolTipWnd* box = Open();
    ASSERT_NE(box, nullptr);
    Frame(790, 590);
    if (c.control) {
      ClickOn(Button(box, c.control));
    } else {
      int x = 20, y = 4;
      box->GetList()->LocalToScreen(&x, &y);
      Click(x, y);
      UIMouseInput dbl;
      dbl.x = x;
      dbl.y = y;
      dbl.lDblClk = true;
      mgr->OnProcess(dbl);
    }
    Frame(790, 590);
    EXPECT_FALSE(IsOpen(kWndListBox));
    EXPECT_TRUE(game.requests.empty());  // it answers nobody
  }
  // A push of a control the box does not have keeps it.
  UIToolTipWnd* box = Open();
  box->SendMsg(nullptr, kMsgButtonClick, 4242);
  Frame(790, 590);
  EXPECT_TRUE(IsOpen(kWndListBox));
  // Enter pushes nothing of its own: the box stays.
  box->SendMsg(nullptr, 0);
  Frame(790, 590);
  EXPECT_EQ(mgr->GetWindow(kWndListBox), box);
}

}  // namespace
}  // namespace wtest
