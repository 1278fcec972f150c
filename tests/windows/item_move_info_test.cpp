#include "windows/item_move_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/mode_host.h"
#include "controls_harness.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"

namespace ctest {
namespace {

using ItemMoveInfoTest = ControlsTest;

// Stands in for the round-box tooltip: records what it is told.
class TooltipStandIn : public Host {};

struct Bench {
  Host* host = nullptr;
  UIItemMoveInfo* line = nullptr;
  int made = 0;
  TooltipStandIn* tooltip = nullptr;
};

// A host at (100, 100) holding the move-info line at (10, 10); window 276 is
// a recording stand-in.
void Build(UIWindowMgr* mgr, Bench* b) {
  UIWindowClass cls;
  cls.construct = [b] {
    auto window = std::make_unique<TooltipStandIn>();
    b->tooltip = window.get();
    ++b->made;
    return window;
  };
  cls.width = 120;
  cls.height = 40;
  cls.x = 400;
  cls.y = 400;
  mgr->RegisterWindowClass(kWndItemMoveTooltip, cls);

  b->host = new Host();
  b->host->m_id = 12;
  b->host->Create(200, 100);
  b->host->Move(100, 100);
  mgr->AddWindow(b->host);
  b->line = new UIItemMoveInfo();
  b->host->AddChild(b->line);
  b->line->SetText("move", 0, 0, 12, false, false);
  b->line->Move(10, 10);
  b->line->m_id = 464;
  b->line->m_itemId = 1201;
}

TEST_F(ItemMoveInfoTest, HoverOpensTheTooltipWithTheItemIdAndLeavingHidesIt) {
  std::vector<std::string> balloons;
  ModeHost modeHost;
  modeHost.showBalloon = [&](UITransBalloonText* b, const std::string& text, int, int, uint32_t, int) {
    balloons.push_back(text);
    return b;
  };
  SetModeHost(modeHost);
  Bench b;
  Build(mgr, &b);
  b.line->SetToolTip("not shown");

  Frame(115, 115);
  EXPECT_EQ(b.made, 0);  // moving over it is not hovering yet
  Frame(115, 115);
  Frame(115, 115);
  ASSERT_EQ(b.made, 1);
  ASSERT_EQ(mgr->GetWindow(kWndItemMoveTooltip), b.tooltip);
  ASSERT_FALSE(b.tooltip->msgs.empty());
  EXPECT_EQ(b.tooltip->msgs.front(), (Msg{nullptr, kMsgShowItemMoveInfo, 1201, 0, 0, 0}));
  EXPECT_TRUE(balloons.empty());  // the tooltip window is the only answer
  EXPECT_EQ(b.line->m_state, 1);  // hovering changes no state
  EXPECT_TRUE(b.host->msgs.empty());

  // Resting longer asks the same window again (it is not made twice).
  const size_t told = b.tooltip->msgs.size();
  Frame(115, 115);
  EXPECT_EQ(b.made, 1);
  EXPECT_GT(b.tooltip->msgs.size(), told);

  // Leaving hides it but keeps it open for the next hover.
  Frame(20, 20);
  ASSERT_EQ(mgr->GetWindow(kWndItemMoveTooltip), b.tooltip);
  EXPECT_FALSE(b.tooltip->m_show);
  SetModeHost(ModeHost{});
}

TEST_F(ItemMoveInfoTest, HoverWithoutATooltipClassDoesNothing) {
  Host* host = MakeHost(12, 100, 100, 200, 100);
  auto* line = new UIItemMoveInfo();
  host->AddChild(line);
  line->SetText("move", 0, 0, 12, false, false);
  line->Move(10, 10);
  Frame(115, 115);
  Frame(115, 115);
  Frame(115, 115);
  Frame(20, 20);
  EXPECT_EQ(mgr->GetWindow(kWndItemMoveTooltip), nullptr);
  EXPECT_TRUE(host->msgs.empty());
}

TEST_F(ItemMoveInfoTest, SetWindowShowMakesOnShowAndOnlyHidesOpenWindows) {
  Bench b;
  Build(mgr, &b);
  mgr->SetWindowShow(kWndItemMoveTooltip, false);  // not open: nothing made
  EXPECT_EQ(b.made, 0);
  mgr->SetWindowShow(kWndItemMoveTooltip, true);
  ASSERT_EQ(b.made, 1);
  EXPECT_TRUE(b.tooltip->m_show);
  EXPECT_EQ(mgr->GetTopWindows().back().get(), b.tooltip);

  mgr->PutOnTop(b.host);
  mgr->SetWindowShow(kWndItemMoveTooltip, false);
  EXPECT_FALSE(b.tooltip->m_show);
  EXPECT_EQ(mgr->GetWindow(kWndItemMoveTooltip), b.tooltip);
  // Showing again reuses the open window and brings it back on top.
  mgr->SetWindowShow(kWndItemMoveTooltip, true);
  EXPECT_EQ(b.made, 1);
  EXPECT_TRUE(b.tooltip->m_show);
  EXPECT_EQ(mgr->GetTopWindows().back().get(), b.tooltip);
  // An id with no class and bad ids are ignored.
  mgr->SetWindowShow(300, true);
  mgr->SetWindowShow(-1, true);
  mgr->SetWindowShow(100000, false);
  EXPECT_EQ(mgr->GetWindow(300), nullptr);
}

}  // namespace
}  // namespace ctest
