#include "ui/controls/tab_control.h"

#include <gtest/gtest.h>

#include "controls_harness.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/ui_surface.h"

namespace ctest {
namespace {

using TabControlTest = ControlsTest;

std::vector<Msg> Only(const Host& host, int message) {
  std::vector<Msg> out;
  for (const Msg& m : host.msgs) {
    if (m.message == message) out.push_back(m);
  }
  return out;
}

TEST_F(TabControlTest, BitmapTabsPickByRowAndDrawTheRaisedStrip) {
  WriteUiBitmap("basic_interface/tab_cmd_03.bmp", 20, 60, 0xFF123456);
  Host* host = MakeHost(5, 0, 0, 200, 200);
  auto* tab = new UITab();
  tab->m_bitmapSet = 1;
  tab->Create(20, 60);
  host->AddChild(tab);
  tab->OnLBtnDown(5, 45);
  EXPECT_EQ(tab->m_state, 2);
  EXPECT_EQ(host->msgs, (std::vector<Msg>{{tab, 22, 2, 0, 0, 0}}));
  tab->OnLBtnDown(5, 45);
  EXPECT_EQ(host->msgs.size(), 1u);
  Frame(300, 300);
  EXPECT_EQ(tab->m_surface->GetPixel(3, 3), 0xFF123456u);
  EXPECT_EQ(tab->SendMsg(nullptr, 13, 0), 0);
  EXPECT_EQ(tab->m_state, 0);
  EXPECT_EQ(tab->SendMsg(nullptr, 0), 0);  // Enter is not passed on
  EXPECT_EQ(host->msgs.size(), 1u);
  UITab flat;
  flat.Create(20, 2);  // rows of 0 pixels: no tab to pick
  host->AddChild(&flat);
  flat.OnLBtnDown(0, 1);
  host->RemoveChild(&flat, false);
}

class TabControlBench : public TabControlTest {
 protected:
  UITabControl* MakeTabs(int style, bool equal = false, bool rename = true) {
    host = MakeHost(5, 100, 100, 300, 200);
    tabs = new UITabControl();
    host->AddChild(tabs);
    tabs->Create(style, 20, 10, equal, false, rename, 0, 0, 0, 0, 0x111111, 0x222222);
    tabs->Move(10, 10);
    tabs->AddTab("aaaaa");       // 30 pixels
    tabs->AddTab("bbbbbbbbbb");  // 60: well, 10 characters
    return tabs;
  }
  Host* host = nullptr;
  UITabControl* tabs = nullptr;
};

TEST_F(TabControlBench, LayoutFollowsTheCaptions) {
  MakeTabs(1);
  EXPECT_EQ(tabs->m_tabLengths, (std::vector<int>{40, 70}));
  EXPECT_EQ(tabs->m_w, 39 + 69 + 1);
  EXPECT_EQ(tabs->m_h, 21);
  EXPECT_EQ(tabs->TabFromPoint(39, 0), 0);
  EXPECT_EQ(tabs->TabFromPoint(40, 0), 1);
  EXPECT_EQ(tabs->TabFromPoint(110, 0), -1);
  EXPECT_EQ(tabs->GetTabOffset(1), 39);

  UITabControl* equal = MakeTabs(1, true);
  EXPECT_EQ(equal->m_tabLengths, (std::vector<int>{70, 70}));

  UITabControl* left = MakeTabs(0);
  EXPECT_EQ(left->m_w, 21);
  EXPECT_EQ(left->TabFromPoint(0, 5), 0);
  EXPECT_EQ(left->m_selectedBorder, 0xC3C3C3u);  // 0 stands for the default
  EXPECT_EQ(left->m_selectedText, 0x111111u);
  left->RemoveTab(0);
  EXPECT_EQ(left->GetTabCount(), 1);
  left->RemoveTab(7);
  EXPECT_EQ(left->GetTabCount(), 1);
}

TEST_F(TabControlBench, SelectingNotifiesEvenTheSameTab) {
  MakeTabs(1);
  tabs->SetCurSel(1);
  tabs->SetCurSel(1);
  tabs->SetCurSel(9);
  EXPECT_EQ(Only(*host, 22),
            (std::vector<Msg>{{tabs, 22, 1, 0, 0, 0}, {tabs, 22, 1, 0, 0, 0}, {tabs, 22, 1, 0, 0, 0}}));
  tabs->AddTab("c");
  EXPECT_EQ(tabs->GetCurSel(), 0);

  host->msgs.clear();
  Click(110 + 50, 110 + 5);
  EXPECT_EQ(tabs->GetCurSel(), 1);
  EXPECT_EQ(Only(*host, 22).size(), 1u);
  EXPECT_EQ(mgr->GetCapture(), nullptr);
}

TEST_F(TabControlBench, DraggingAPressedTabUpOrLeftReports) {
  MakeTabs(1);
  Frame(160, 115);
  Frame(160, 115, true);
  EXPECT_EQ(mgr->GetCapture(), tabs);
  host->msgs.clear();
  Frame(160, 116);  // the first report
  Frame(170, 120);  // right and down: nothing
  Frame(165, 115);  // 5 left: not more than 5
  Frame(160, 109);  // 7 up from the last report
  EXPECT_EQ(Only(*host, 117).size(), 2u);
  EXPECT_EQ(tabs->m_lastDragY, -1);  // in the control's coordinates
  Frame(160, 109, false, true);
  EXPECT_EQ(mgr->GetCapture(), nullptr);
}

TEST_F(TabControlBench, DrawsTheSelectedTabOpenToThePage) {
  MakeTabs(1);
  tabs->m_tabFills[1] = 0x00FF00;
  host->msgs.clear();
  engine.log.clear();
  Frame(0, 0);
  ASSERT_FALSE(host->msgs.empty());
  EXPECT_EQ(host->msgs[0], (Msg{tabs, 116, 0, 0, 0, 0}));
  const UISurface& s = *tabs->m_surface;
  EXPECT_EQ(s.GetPixel(10, 10), GdiToArgb(0xFFFFFF));  // selected body
  EXPECT_EQ(s.GetPixel(10, 20), GdiToArgb(0xFFFFFF));  // open at the bottom
  EXPECT_EQ(s.GetPixel(0, 10), GdiToArgb(0xC3C3C3));   // its left edge
  EXPECT_EQ(s.GetPixel(0, 0), kColorKey);              // a cut corner
  EXPECT_EQ(s.GetPixel(60, 10), GdiToArgb(0x00FF00));  // the other tab's own fill
  EXPECT_EQ(s.GetPixel(60, 20), GdiToArgb(0xC3C3C3));  // the page edge under it
  ASSERT_EQ(engine.log.size(), 2u);
  EXPECT_EQ(engine.log[0].x, 5);  // (40 - 30) / 2
  EXPECT_EQ(engine.log[0].y, 4);
  EXPECT_EQ(engine.log[0].colour, 0x111111u);
  EXPECT_EQ(engine.log[1].y, 5);  // one lower when not selected
  EXPECT_EQ(engine.log[1].colour, 0x222222u);
}

TEST_F(TabControlBench, RenamingInPlace) {
  static std::vector<std::string> boxes;
  boxes.clear();
  UITabControlHost tabHost;
  tabHost.messageBox = [](const char* text, const char* title, int w, int h) {
    boxes.push_back(std::string(title) + " " + std::to_string(w) + "x" + std::to_string(h));
    return 0;
  };
  SetUITabControlHost(tabHost);
  MakeTabs(1);
  tabs->OnLBtnDblClk(10, 5);
  UIEditCtrl2* editor = tabs->m_editor;
  EXPECT_EQ(editor->m_x, 2);
  EXPECT_EQ(editor->m_w, 36);
  EXPECT_EQ(mgr->GetFocus(), editor);
  EXPECT_STREQ(editor->GetText(), "aaaaa");

  editor->SetText("");
  tabs->SendMsg(editor, 0);
  EXPECT_EQ(editor->m_x, 2);  // an empty name keeps the editor open

  editor->SetText("ab");
  host->msgs.clear();
  tabs->SendMsg(editor, 0);
  EXPECT_EQ(tabs->m_captions[0], "ab");
  ASSERT_EQ(Only(*host, 116).size(), 1u);
  const Msg renamed = Only(*host, 116)[0];
  EXPECT_STREQ(reinterpret_cast<const char*>(renamed.a), "ab");
  EXPECT_EQ(renamed.b, 0);
  EXPECT_EQ(renamed.c, 109);  // it became narrower
  EXPECT_EQ(editor->m_x, -100);
  EXPECT_EQ(mgr->GetFocus(), nullptr);

  // Too wide for the parent: (120 + 10) x 2 >= 300 - 90.
  tabs->OnLBtnDblClk(10, 5);
  editor->SetText(std::string(20, 'z').c_str());
  tabs->SendMsg(editor, 0);
  EXPECT_EQ(tabs->m_captions[0], "ab");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "\xB8\xDE\xBD\xC3\xC1\xF6 280x120");
  EXPECT_EQ(editor->m_x, -100);

  // Enter from anyone else, or with the editor parked, goes on.
  host->msgs.clear();
  tabs->SendMsg(nullptr, 0);
  tabs->SendMsg(editor, 0);
  EXPECT_EQ(Only(*host, 0).size(), 2u);
  EXPECT_EQ(tabs->SendMsg(nullptr, 5), 0);
  SetUITabControlHost(UITabControlHost{});

  UITabControl* left = MakeTabs(0);
  left->OnLBtnDblClk(5, 5);
  EXPECT_EQ(left->m_editor->m_x, -100);  // no renaming down the side
}

}  // namespace
}  // namespace ctest
