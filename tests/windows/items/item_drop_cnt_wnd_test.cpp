// The amount box: what each purpose does with the typed number (limits by
// the source, cancels, caps and their chat warnings, the target window), the
// empty field, showing and hiding; and the lock notice that closes itself.
#include "windows/items/item_drop_cnt_wnd.h"

#include <gtest/gtest.h>

#include <memory>

#include "items_fixture.h"
#include "session/session_inventory.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/msg_str.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/items/lock_sell_notice.h"
#include "world/mode_drag.h"

namespace wtest {
namespace {

// What a target window saw when it was asked to complete the drop.
struct Completion {
  int windowId;
  intptr_t a;
  int kind;
  int count;
};

std::vector<Completion>* g_completions = nullptr;

class DropTarget : public UIWindow {
 public:
  explicit DropTarget(int id) : m_windowId(id) {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    if (message == 38 && g_completions) {
      const DragState& drag = GetGameModeState()->Drag().m_drag;
      g_completions->push_back({m_windowId, a, drag.sourceKind, drag.count});
    }
    return 0;
  }
  int m_windowId;
};

class AmountBox : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    g_completions = &completions;
    for (const int id : {8, 22, 23, 24, 31, 33, 40, 41, 42, 43, 44, 160, 161, 178, 179, 184, 254, 255, 264}) {
      UIWindowClass cls;
      cls.construct = [id] { return std::make_unique<DropTarget>(id); };
      cls.width = cls.height = 10;
      cls.x = 700;
      cls.y = 500;
      mgr->RegisterWindowClass(id, std::move(cls));
      mgr->MakeWindow(id);
    }
    mgr->DeleteWindow(41);
  }
  void TearDown() override {
    g_completions = nullptr;
    ItemWindowsTest::TearDown();
  }
  // A drag of the kind with the count, then the box with the purpose.
  UIItemDropCntWnd* Ask(int kind, int index, int id, int count, int purpose) {
    CItemData item = Item(index, id, 0, count);
    game.BeginItemDrag(kind, item, count, -1);
    mgr->SetWindowShow(kWndItemDropCnt, true);
    auto* box = dynamic_cast<UIItemDropCntWnd*>(mgr->GetWindow(kWndItemDropCnt));
    box->SendMsg(nullptr, 13, purpose);
    game.requests.clear();
    return box;
  }
  std::vector<Completion> completions;
};

TEST_F(AmountBox, PurposesLimitCancelAndCompleteAtTheirTargets) {
  AddInventory(5, kPotion, 0, 10);
  SessionInventory().AddShopOffer(CItemSlotRecord{5, 10, 12, 0, 1, "501"}, true);  // the shop list holds index 5
  SessionInventory().ReduceShopPaneItem(Item(5, kPotion, 0, 5));                   // ... 5 of them
  SessionInventory().SellPane().push_back(Item(5, kPotion, 0, 3));
  SessionInventory().StorageItems().push_back(Item(7, kJellopy, 3, 4));

  struct Case {
    const char* name;
    int kind, index, dragCount, purpose;
    const char* typed;
    std::vector<int> codesBefore;  // requests before the completion (18 = the cancel)
    int target;                    // -1: no window completes
    intptr_t a;
    int count;
  };
  const Case cases[] = {
      {"zero into storage moves one", 1, 5, 10, 7, "0", {}, 33, 0, 1},
      {"storage takes at most what the inventory holds", 1, 5, 10, 7, "25", {}, 33, 0, 10},
      {"zero into the sell basket cancels", 3, 5, 5, 2, "0", {18}, 24, 0, 0},
      {"sell basket up to the shop's amount", 3, 5, 5, 2, "9", {}, 24, 0, 5},
      {"sell basket back to the list", 5, 5, 3, 4, "7", {}, 22, 1, 3},
      {"purchase capped at 30000", 3, -1, 1, 1, "50000", {}, 23, 0, 30000},
      {"purchase of nothing sends nothing", 3, -1, 1, 1, "0", {18}, -1, 0, 0},
      {"cash shop below 100", 4, -1, 1, 19, "99", {}, 184, 0, 99},
      {"cash shop at 100 sends nothing", 4, -1, 1, 19, "100", {}, -1, 0, 0},
      {"exchange basket gets the typed value", 3, -1, 1, 21, "50000", {}, 255, 50000, 30000},
      {"storage to inventory", 6, 7, 4, 6, "3", {}, 8, 0, 3},
      {"storage to inventory of an absent record", 6, 8, 4, 6, "3", {}, -1, 0, 0},
      {"trade needs an inventory index", 1, 6, 2, 5, "1", {18}, -1, 0, 0},
      {"trade up to the inventory amount", 1, 5, 10, 5, "40", {}, 31, 0, 10},
      {"purpose 14 sends nothing", 1, 5, 10, 14, "1", {}, -1, 0, 0},
      {"an unknown purpose sends nothing", 1, 5, 10, 77, "1", {}, -1, 0, 0},
      {"a negative number cancels the sale", 3, 5, 5, 2, "-4", {18}, 24, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    completions.clear();
    UIItemDropCntWnd* box = Ask(c.kind, c.index, kPotion, c.dragCount, c.purpose);
    ASSERT_NE(box, nullptr);
    TypeAmount(c.typed);
    std::vector<int> codes = game.Codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), 18);  // the drag always ends
    codes.pop_back();
    EXPECT_EQ(codes, c.codesBefore);
    if (c.target < 0) {
      EXPECT_TRUE(completions.empty());
    } else {
      ASSERT_EQ(completions.size(), 1u);
      EXPECT_EQ(completions[0].windowId, c.target);
      EXPECT_EQ(completions[0].a, c.a);
      EXPECT_EQ(completions[0].count, c.count);
      EXPECT_EQ(completions[0].kind, c.codesBefore.empty() ? c.kind : 0);  // a cancelled drag is empty
    }
    EXPECT_FALSE(box->m_show);
  }
}

TEST_F(AmountBox, CapsAreReportedInRed) {
  MarkChat();
  Ask(3, -1, kPotion, 1, 1);
  TypeAmount("50000");
  auto lines = ChatSinceMark();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, MsgWithNumber(1704, 30000));
  EXPECT_EQ(lines[0].colour, 0x0000FFu);

  MarkChat();
  Ask(4, -1, kPotion, 1, 19);
  TypeAmount("100");
  lines = ChatSinceMark();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, MsgWithNumber(1704, 100));
}

TEST_F(AmountBox, CartToInventoryWhileVendingIsSetUpSendsNothing) {
  SessionInventory().CartItems().push_back(Item(9, kJellopy, 3, 6));
  mgr->MakeWindow(41);
  Ask(9, 9, kJellopy, 6, 6);
  TypeAmount("2");
  EXPECT_TRUE(completions.empty());
  mgr->DeleteWindow(41);
  Ask(9, 9, kJellopy, 6, 6);
  TypeAmount("2");
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].count, 2);
}

TEST_F(AmountBox, GroundDropGoesThroughTheGameMode) {
  Ask(1, 5, kPotion, 5, 0);
  TypeAmount("3");
  EXPECT_EQ(game.Codes(), (std::vector<int>{21, 18}));
  EXPECT_EQ(game.requests[0].a, 3);
  Ask(1, 5, kPotion, 5, 0);
  TypeAmount("6");  // more than dragged
  EXPECT_EQ(game.Codes(), (std::vector<int>{18, 18}));
}

TEST_F(AmountBox, ShowsTheDragAndNeedsANumber) {
  AddInventory(5, kPotion, 0, 12);
  UIItemDropCntWnd* box = Ask(1, 5, kPotion, 12, 7);
  EXPECT_EQ(std::string(box->m_countEdit->GetText()), "12");
  EXPECT_EQ(mgr->GetFocus(), box->m_countEdit);
  EXPECT_EQ(box->m_nameText->m_text, "Red Potion");
  EXPECT_EQ(box->m_x, 200 + (800 - 640) / 2);  // the design place on an 800 x 600 screen
  EXPECT_EQ(box->m_y, 200 * 600 / 480);

  box->m_countEdit->SetText("");
  box->SendMsg(nullptr, 0);
  EXPECT_TRUE(game.requests.empty());
  EXPECT_TRUE(box->m_show);
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 1);

  // Purpose 20 shows the number it is given; a name can be set.
  box->SendMsg(nullptr, 13, 20, 77);
  EXPECT_EQ(std::string(box->m_countEdit->GetText()), "77");
  box->SendMsg(nullptr, 29, 0, reinterpret_cast<intptr_t>("Other"));
  EXPECT_EQ(box->m_nameText->m_text, "Other");

  // A new drag hides it.
  game.BeginItemDrag(1, Item(5, kPotion, 0, 12), 12, -1);
  EXPECT_FALSE(box->m_show);
  EXPECT_NE(mgr->GetFocus(), box->m_countEdit);
}

TEST(LockNotice, ClosesItselfAfterTwoSecondsThroughItsParent) {
  plat::ScopedManualClock clock(5000);
  ctest::Host parent;
  auto* notice = new UINoticeMessageBox_LockSellItem();
  notice->Create(242, 26);
  parent.AddChild(notice);
  clock->Advance(2000);
  notice->OnProcess();
  EXPECT_TRUE(parent.msgs.empty());
  clock->Advance(1);
  notice->OnProcess();
  ASSERT_EQ(parent.msgs.size(), 1u);
  EXPECT_EQ(parent.msgs[0].sender, notice);
  EXPECT_EQ(parent.msgs[0].message, 6);
  EXPECT_EQ(parent.msgs[0].a, 178);
  notice->OnProcess();  // told once
  EXPECT_EQ(parent.msgs.size(), 1u);
}

}  // namespace
}  // namespace wtest
