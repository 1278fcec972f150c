// The refining window through the real window manager: the target put in
// from the inventory, the server's material list, the refine request and its
// refusals, the blessing, the notice line, and the processing animation with
// the result it applies.
#include "windows/items/refining_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/items_fixture.h"
#include "platform/byte_writer.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/items/item_window_util.h"
#include "world/mode_drag.h"

namespace wtest {
namespace {

constexpr int kSword = kKnife;
constexpr int kSwordIndex = 2;
constexpr int kOre = kJellopy;  // materials of the bench
constexpr int kCoal = kApple;
constexpr int kBlessing = UIRefiningWnd::kBlessingItemId;

struct Material {
  int id, chance;
  uint32_t fee;
};

std::vector<uint8_t> Records(std::initializer_list<Material> materials) {
  std::vector<uint8_t> out;
  plat::ByteWriter w(out);
  for (const Material& m : materials) {
    w.U16(static_cast<uint16_t>(m.id));
    w.U8(static_cast<uint8_t>(m.chance));
    w.U32(m.fee);
  }
  return out;
}

std::string Msg(int id) { return "m" + std::to_string(id); }

class RefiningWindow : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    // Every message text names its id, so the test can tell them apart.
    std::string table;
    for (int i = 0; i < 4000; ++i) table += Msg(i) + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    RegisterStandIns({kWndItemInfo});
    mgr->SetScreenSize(1024, 768);
    SessionStatus().m_charStatus.zizu = 100000;
    AddInventory(kSwordIndex, kSword, 4, 1);
    AddInventory(10, kOre, 3, 5);
    AddInventory(11, kCoal, 0, 5);
    wnd = Make<UIRefiningWnd>(kWndRefining);
    ASSERT_NE(wnd, nullptr);
  }

  // The server's list for the sword, then the material in slot i chosen.
  void Offer(std::initializer_list<Material> materials, int required = 0) {
    const std::vector<uint8_t> records = Records(materials);
    wnd->SetTargetAndMaterials(kSwordIndex, records, required);
  }
  void ClickWindow(int x, int y) {
    const auto [sx, sy] = ScreenOf(wnd, x, y);
    Click(sx, sy);
  }
  void ChooseSlot(int slot) { ClickWindow(10 + 49 * slot + 20, 80); }
  void Press(int control) { wnd->SendMsg(nullptr, kMsgButtonClick, control); }
  // Frames 101 ms apart until the state changes (at most n frames).
  void RunUntilStateLeaves(int state, int n = 40) {
    for (int i = 0; i < n && wnd->m_refiningState == state; ++i) {
      clock->Advance(101);
      Frame(0, 0);
    }
  }
  int Count(const std::vector<uint8_t>& packet) const {
    int n = 0;
    for (const auto& p : packets) n += p == packet ? 1 : 0;
    return n;
  }
  std::string Notice() const { return wnd->m_notice->m_shown; }

  UIRefiningWnd* wnd = nullptr;
};

TEST_F(RefiningWindow, OpensCentredWithTheInventoryBesideIt) {
  EXPECT_EQ(wnd->m_x, (1024 - 264) / 2);
  EXPECT_EQ(wnd->m_y, (768 - 346) / 2);
  UIWindow* inventory = mgr->GetWindow(kWndItem);
  ASSERT_NE(inventory, nullptr);
  EXPECT_EQ(inventory->m_x, wnd->m_x + 264);
  EXPECT_EQ(inventory->m_y + inventory->m_h, wnd->m_y + 346);
  EXPECT_EQ(wnd->m_refiningState, 0);
}

TEST_F(RefiningWindow, ADroppedItemIsAskedForOnlyWhenIdentified) {
  AddInventory(4, kShirt, 5, 1, false);
  game.BeginItemDrag(kDragFromInventory, SessionInventory().GetInventoryItemByIndex(kSwordIndex), 1, -1);
  wnd->OnDrop(130, 220, &game.Drag().m_drag);
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 0);  // every drop ends the drag
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (std::vector<uint8_t>{0xA1, 0x0A, kSwordIndex, 0}));

  // Outside the target box nothing is asked.
  game.BeginItemDrag(kDragFromInventory, SessionInventory().GetInventoryItemByIndex(kSwordIndex), 1, -1);
  wnd->OnDrop(30, 220, &game.Drag().m_drag);
  EXPECT_EQ(packets.size(), 1u);

  wnd->SendMsg(nullptr, kMsgRefiningPutIn, 4);
  EXPECT_EQ(packets.size(), 1u);
  EXPECT_EQ(Notice(), Msg(2970));
  EXPECT_TRUE(wnd->m_notice->m_shownWarning);
  // An index the inventory does not hold asks nothing and says nothing more.
  wnd->SendMsg(nullptr, kMsgRefiningPutIn, 77);
  EXPECT_EQ(packets.size(), 1u);
}

TEST_F(RefiningWindow, MaterialListTakesWholeRecordsUpToFivePlaces) {
  struct Case {
    const char* name;
    size_t bytes;  // of six records
    size_t taken;
  };
  const Case cases[] = {{"two and a partial", 7 * 2 + 3, 2}, {"six", 7 * 6, 5}, {"one short of one", 6, 0}};
  const std::vector<uint8_t> six =
      Records({{kOre, 90, 10}, {kCoal, 80, 20}, {1, 70, 30}, {2, 60, 40}, {3, 50, 50}, {4, 40, 60}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wnd->Reset();
    wnd->SetTargetAndMaterials(kSwordIndex, std::span<const uint8_t>(six.data(), c.bytes), 0);
    EXPECT_EQ(wnd->m_materials.size(), c.taken);
    EXPECT_EQ(wnd->m_refiningState, c.taken ? 1 : 0);
  }
  // The fifth is chosen in the blessing slot.
  wnd->SetTargetAndMaterials(kSwordIndex, six, 0);
  AddInventory(12, 3, 3, 1);
  ChooseSlot(4);
  EXPECT_EQ(wnd->m_selected, 4);
}

TEST_F(RefiningWindow, AListWithoutRecordsOrForNoItemIsRefused) {
  wnd->SetTargetAndMaterials(0xFFFF, Records({{kOre, 90, 10}}), 0);
  EXPECT_EQ(wnd->m_refiningState, 0);
  EXPECT_EQ(Notice(), Msg(2970));
  // An index the inventory does not hold is not taken either.
  wnd->SetTargetAndMaterials(55, Records({{kOre, 90, 10}}), 0);
  EXPECT_EQ(wnd->m_refiningState, 0);
  EXPECT_FALSE(wnd->HasTarget());
}

TEST_F(RefiningWindow, RefineNeedsTargetMaterialAndMoneyAndSendsOnce) {
  Offer({{kOre, 90, 500}, {kCoal, 100, 3000000000u}});
  Press(kCtrlOk);
  EXPECT_TRUE(packets.empty()) << "no material chosen";

  // A fee past 31 bits is more than any 32-bit purse.
  SessionStatus().m_charStatus.zizu = 0x7FFFFFFF;
  ChooseSlot(1);
  Press(kCtrlOk);
  EXPECT_TRUE(packets.empty());
  EXPECT_EQ(Notice(), Msg(2968));

  SessionStatus().m_charStatus.zizu = 499;
  ChooseSlot(0);
  Press(kCtrlOk);
  EXPECT_TRUE(packets.empty());

  SessionStatus().m_charStatus.zizu = 500;
  Press(UIRefiningWnd::kAgainButtonId);  // the again button asks the same way
  Press(kCtrlOk);                        // pending: not again
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (std::vector<uint8_t>{0xA3, 0x0A, kSwordIndex, 0, kOre & 0xFF, kOre >> 8, 0}));
}

// A right click on a material or on the target asks the item information
// window to show it so that a second click closes it.
TEST_F(RefiningWindow, RightClicksAskForInformationThatASecondClickCloses) {
  Offer({{kOre, 90, 500}});
  ASSERT_EQ(wnd->m_refiningState, 1);
  EXPECT_EQ(RightPressKeepFlag(wnd, 10 + 20, 80), 0);  // material slot 0
  EXPECT_EQ(RightPressKeepFlag(wnd, 130, 220), 0);     // the target box
}

TEST_F(RefiningWindow, AMaterialNotHeldCannotBeChosen) {
  Offer({{7777, 90, 10}});
  ChooseSlot(0);
  EXPECT_EQ(wnd->m_selected, -1);
}

TEST_F(RefiningWindow, BlessingNeedsAsManyAsRequired) {
  struct Case {
    int held;
    bool on;
  };
  for (const Case c : {Case{3, true}, Case{2, false}}) {
    SCOPED_TRACE(c.held);
    AddInventory(20, kBlessing, 3, c.held);
    Offer({{kOre, 90, 10}}, 3);
    ChooseSlot(4);
    EXPECT_EQ(wnd->m_blessingOn, c.on);
    EXPECT_EQ(Notice(), Msg(c.on ? 2967 : 2969));
    EXPECT_EQ(wnd->m_notice->m_shownWarning, !c.on);
  }
  // Toggled off again, the persistent text empties.
  ChooseSlot(4);
  ChooseSlot(4);
  EXPECT_FALSE(wnd->m_blessingOn);
  EXPECT_EQ(wnd->m_notice->m_persistent, "");
  // With the blessing on the flag goes with the request.
  AddInventory(20, kBlessing, 3, 3);
  ChooseSlot(4);
  ChooseSlot(0);
  Press(kCtrlOk);
  ASSERT_FALSE(packets.empty());
  EXPECT_EQ(packets.back().back(), 1);
}

TEST_F(RefiningWindow, ChosenMaterialHintsAtTheBlessingByItsId) {
  struct Case {
    int id, chance, notice;
  };
  const Case cases[] = {{984, 99, 2988}, {6223, 99, 2990}, {6906, 50, 2989}, {984, 100, 0}, {kOre, 99, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    AddInventory(30, c.id, 3, 1);
    Offer({{c.id, c.chance, 10}});
    ChooseSlot(0);
    ASSERT_EQ(wnd->m_selected, 0);
    EXPECT_EQ(Notice(), c.notice ? Msg(c.notice) : "");
  }
}

TEST_F(RefiningWindow, ChanceLineReadsZeroWithoutASelection) {
  Offer({{kOre, 70, 10}});
  engine.log.clear();
  wnd->InvalidateAll();
  Frame(0, 0);
  EXPECT_NE(FindDrawn(Msg(2974)), nullptr);
  EXPECT_NE(FindDrawn("0%"), nullptr);
  ChooseSlot(0);
  EXPECT_EQ(wnd->GetSelectedChance(), 70);
}

TEST_F(RefiningWindow, TimedNoticeStandsInForThePersistentOne) {
  UIRefining_Notice& notice = *wnd->m_notice;
  notice.SetNotice("steady", 0, false);
  notice.SetNotice("briefly", 3000, true);
  EXPECT_EQ(notice.m_shown, "briefly");
  clock->Advance(2999);
  Frame(0, 0);
  EXPECT_EQ(notice.m_shown, "briefly");
  clock->Advance(2);
  Frame(0, 0);
  EXPECT_EQ(notice.m_shown, "steady");
  EXPECT_FALSE(notice.m_shownWarning);

  // A hidden notice is shown for the timed text and hidden again after it.
  notice.m_show = false;
  notice.SetNotice("flash", 100, true);
  EXPECT_TRUE(notice.m_show);
  clock->Advance(101);
  Frame(0, 0);
  EXPECT_FALSE(notice.m_show);
  EXPECT_EQ(notice.m_shown, "steady");
}

TEST_F(RefiningWindow, ResultAnimatesAtOnceAndShowsTheListThatCameWithIt) {
  Offer({{kOre, 90, 10}, {kCoal, 80, 20}});
  ChooseSlot(0);
  Press(kCtrlOk);
  ShowRefiningResult(wnd, 2, 3);  // result 0
  EXPECT_EQ(wnd->m_refiningState, 2);
  Offer({{kOre, 40, 15}, {kCoal, 30, 25}});  // the list for the next attempt
  EXPECT_EQ(wnd->m_materials[0].chance, 90) << "shown only after the animation";
  RunUntilStateLeaves(2);
  EXPECT_EQ(wnd->m_refiningState, 3);
  EXPECT_EQ(wnd->m_materials[0].chance, 40);
  EXPECT_EQ(wnd->m_selected, 0);
  EXPECT_FALSE(wnd->m_requestPending);
  EXPECT_TRUE(wnd->m_againButton->m_show);
  EXPECT_FALSE(wnd->m_againButton->m_disabled);
  EXPECT_EQ(wnd->m_againButton->m_chance, 40);
  EXPECT_FALSE(wnd->m_refineButton->m_show);
}

TEST_F(RefiningWindow, AgainAfterAResultByItsKind) {
  struct Case {
    int result, state;
    bool againDisabled;
  };
  const Case cases[] = {{0, 3, false}, {1, 4, true}, {2, 5, false}, {3, 6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    wnd->Reset();
    Offer({{kOre, 90, 10}});
    ChooseSlot(0);
    Press(kCtrlOk);
    ShowRefiningResult(wnd, 2, 3 + c.result);
    Offer({{kOre, 90, 10}});
    RunUntilStateLeaves(2);
    EXPECT_EQ(wnd->m_refiningState, c.state);
    EXPECT_EQ(static_cast<bool>(wnd->m_againButton->m_disabled), c.againDisabled);
    // From the item-gone failure the return button starts over; from another
    // result it goes back to the choice.
    Press(UIRefiningWnd::kReturnButtonId);
    EXPECT_EQ(wnd->m_refiningState, c.state == 4 ? 0 : 1);
    EXPECT_EQ(wnd->m_selected, -1);
  }
}

TEST_F(RefiningWindow, AfterAResultRefusalsDisableAgain) {
  struct Case {
    const char* name;
    std::vector<uint8_t> next;
    int zizu;
    int notice;
  };
  const Case cases[] = {
      {"no list", {}, 100000, 2970},
      {"another list", Records({{kCoal, 90, 10}}), 100000, 3242},
      {"too poor", Records({{kOre, 90, 10}}), 5, 3244},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wnd->Reset();
    SessionStatus().m_charStatus.zizu = 100000;
    Offer({{kOre, 90, 10}});
    ChooseSlot(0);
    Press(kCtrlOk);
    ShowRefiningResult(wnd, 2, 3);
    if (!c.next.empty()) wnd->SetTargetAndMaterials(kSwordIndex, c.next, 0);
    SessionStatus().m_charStatus.zizu = c.zizu;
    RunUntilStateLeaves(2);
    EXPECT_TRUE(wnd->m_againButton->m_disabled);
    EXPECT_EQ(Notice(), Msg(c.notice));
  }
}

TEST_F(RefiningWindow, ClosingDuringTheAnimationSaysSoOnce) {
  Offer({{kOre, 90, 10}});
  ChooseSlot(0);
  Press(kCtrlOk);
  ShowRefiningResult(wnd, 2, 4);
  clock->Advance(101);
  Frame(0, 0);
  Press(178);
  Frame(0, 0);
  EXPECT_EQ(mgr->GetWindow(kWndRefining), nullptr);
  for (int i = 0; i < 20; ++i) {
    clock->Advance(101);
    Frame(0, 0);
  }
  EXPECT_EQ(Count({0xA4, 0x0A}), 1);
}

TEST_F(RefiningWindow, TargetTakenOutAndPutBackResets) {
  Offer({{kOre, 90, 10}});
  auto* inventory = mgr->GetWindow(kWndItem);
  ASSERT_NE(inventory, nullptr);
  PressAt(wnd, 130, 220);
  ASSERT_EQ(game.Drag().m_drag.sourceKind, kDragFromRefining);
  ReleaseAt(inventory, 100, 100);
  EXPECT_EQ(wnd->m_refiningState, 0);
  EXPECT_FALSE(wnd->HasTarget());
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 0);
}

}  // namespace
}  // namespace wtest
