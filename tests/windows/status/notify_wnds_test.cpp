// The notices through the window manager: the icons at their corners and the
// windows they open, and the item-gained strip's width, life and clicks.
#include "windows/status/notify_wnds.h"

#include <gtest/gtest.h>

#include <string>

#include "session/item_data.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/status_wnd.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

class Notices : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    RegisterStandIns({kWndSkillList, kWndQuest});
  }
  // The three messages the item packets send, in their order.
  UINotifyItemObtainWnd* Gain(const char* itemId, int amount) {
    auto* wnd = Make<UINotifyItemObtainWnd>(kWndItemObtain);
    if (!wnd) return nullptr;
    CItemData item;
    item.m_itemId = itemId;
    item.m_identified = 1;
    item.m_count = amount;
    wnd->SendMsg(nullptr, kMsgObtainIdentified, 1);
    wnd->SendMsg(nullptr, kMsgObtainAmount, 0, amount, reinterpret_cast<intptr_t>(item.m_itemId.c_str()));
    wnd->SendMsg(nullptr, kMsgObtainRecord, reinterpret_cast<intptr_t>(&item));
    return wnd;
  }
};

TEST_F(Notices, IconsSitAtTheirCornersAndOpenTheirWindows) {
  struct Case {
    int id, x, y, opens;
  };
  const Case cases[] = {
      {kWndNotifyLevelUp, 800 - 43, 600 - 43, kWndStatus},
      {kWndNotifyJobLevelUp, 0, 600 - 43, kWndSkillList},
      {kWndNotifyQuest, 800 - 43, 600 - 43, kWndQuest},
      {kWndQuestCall, 800 - 187, 59, kWndQuest},
  };
  for (const Case& c : cases) {
    UIWindow* icon = mgr->MakeWindow(c.id);
    ASSERT_NE(icon, nullptr) << c.id;
    EXPECT_EQ(std::make_pair(icon->m_x, icon->m_y), std::make_pair(c.x, c.y)) << c.id;
    EXPECT_EQ(std::make_pair(icon->m_w, icon->m_h), std::make_pair(43, 43));
    ASSERT_EQ(icon->m_children.size(), 1u);
    ClickOn(icon->m_children.front());
    Frame(400, 300);
    EXPECT_TRUE(IsOpen(c.opens)) << c.id;
    mgr->DeleteWindow(c.opens);
    mgr->DeleteWindow(c.id);
    Frame(400, 300);
  }
  // Level up and job level up can stand together, in opposite corners.
  EXPECT_NE(mgr->MakeWindow(kWndNotifyLevelUp), nullptr);
  EXPECT_NE(mgr->MakeWindow(kWndNotifyJobLevelUp), nullptr);
  EXPECT_TRUE(IsOpen(kWndNotifyLevelUp) && IsOpen(kWndNotifyJobLevelUp));
}

TEST_F(Notices, TheLevelUpIconUnfoldsAFoldedStatusWindow) {
  auto* status = Make<UIStatusWnd>(kWndStatus);
  ASSERT_NE(status, nullptr);
  status->SendMsg(nullptr, kMsgButtonClick, 179);
  ASSERT_EQ(status->m_h, 17);
  mgr->DeleteWindow(kWndStatus);
  Frame(400, 300);
  UIWindow* icon = mgr->MakeWindow(kWndNotifyLevelUp);
  icon->SendMsg(nullptr, kMsgButtonClick, UINotifyIconWnd::kButtonId);
  Frame(400, 300);
  auto* reopened = dynamic_cast<UIStatusWnd*>(mgr->GetWindow(kWndStatus));
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->m_h, 120);
  EXPECT_FALSE(IsOpen(kWndNotifyLevelUp));
}

TEST(NoticeWidth, RoundsTheLineUpToWholeCells) {
  const std::pair<int, int> cases[] = {{40, 112}, {30, 84}, {0, 56}, {2, 56}, {3, 84}};
  for (const auto& [text, width] : cases) EXPECT_EQ(UINotifyItemObtainWnd::WidthForText(text), width) << text;
}

TEST_F(Notices, TwoGainsWithinFiveSecondsShareOneStripThatLivesFiveSecondsAfterTheSecond) {
  UINotifyItemObtainWnd* first = Gain("501", 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_y, 75);
  EXPECT_EQ(first->m_h, 32);
  EXPECT_FALSE(first->AcceptsMouse());
  clock->Advance(3000);
  Frame(400, 300);
  UINotifyItemObtainWnd* second = Gain("1201", 7);
  EXPECT_EQ(second, first);  // the same window, now about the second item
  EXPECT_EQ(second->m_itemIdText, "1201");
  EXPECT_EQ(second->m_item.m_count, 7);
  EXPECT_EQ(second->m_w, UINotifyItemObtainWnd::WidthForText(UIWindow::GetTextWidth(second->m_text, 0, 0, 12, false)));
  clock->Advance(4000);  // 7 s after the first, 4 s after the second
  Frame(400, 300);
  Frame(400, 300);
  EXPECT_TRUE(IsOpen(kWndItemObtain));
  clock->Advance(1001);
  Frame(400, 300);
  Frame(400, 300);
  EXPECT_FALSE(IsOpen(kWndItemObtain));
}

TEST_F(Notices, ClicksPassThroughTheStripToTheWindowBelow) {
  UIWindow* below = mgr->MakeWindow(kWndNotifyLevelUp);
  ASSERT_NE(below, nullptr);
  below->Move(CenterToScreenWidth(220) + 10, 70);
  Gain("501", 1);
  Click(below->m_x + 20, below->m_y + 20);  // under the strip
  Frame(400, 300);
  EXPECT_TRUE(IsOpen(kWndStatus));
}

}  // namespace
}  // namespace wtest
