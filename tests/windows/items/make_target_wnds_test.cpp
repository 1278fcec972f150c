// The crafting windows (79, 80, 81) and the repair and weapon-refine lists
// (107, 111) through the real window manager: what OK and Cancel ask of the
// game mode, the additive slots of the process window, the material lines
// from the data folder, and the snapshots the lists replay.
#include "windows/items/make_target_wnds.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "items/items_fixture.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "support/temp_dir.h"
#include "ui/controls/list_box.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/items/item_window_util.h"
#include "world/mode_drag.h"

namespace wtest {
namespace {

constexpr int kElementA = 994;
constexpr int kElementB = 995;
constexpr int kStarCrumb = 1000;  // an additive that is no element
constexpr int kTargetWithSlots = 1201;

// What a crafting request (130) carried, read while it was made.
struct MakeRequest {
  int target = 0;
  std::array<int, 3> additives{};
};

class CraftingWindows : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    RegisterStandIns({kWndItemInfo});
    game.route = [this](int code, intptr_t a, intptr_t b, intptr_t, intptr_t) {
      if (code == kReqMakeItem) {
        MakeRequest r;
        r.target = static_cast<int>(a);
        const auto* records = reinterpret_cast<const CItemData* const*>(b);
        for (int i = 0; i < 3; ++i) r.additives[static_cast<size_t>(i)] = records[i]->GetIdNumber();
        made.push_back(r);
      }
      if (code == kReqEndDrag) game.EndItemDrag();  // as the game mode ends a drag
      if (code == kReqRepair && a != -1) {
        std::memcpy(repaired.data(), reinterpret_cast<const uint8_t*>(a), repaired.size());
      }
      return 0;
    };
  }
  UIMakeTargetProcessWnd* OpenProcess(int target) {
    auto* process = Make<UIMakeTargetProcessWnd>(kWndMakeTargetProcess);
    if (process) process->SendMsg(nullptr, kMsgMakeTarget, target);
    return process;
  }
  // An inventory item dropped on the process window (its first slot).
  void DropOn(UIMakeTargetProcessWnd* process, int index) {
    game.BeginItemDrag(kDragFromInventory, SessionInventory().GetInventoryItemByIndex(index), 1, -1);
    process->OnDrop(10, process->m_h - 40, &game.Drag().m_drag);
  }
  std::vector<int> SlotIds(const UIMakeTargetProcessWnd* process) const {
    std::vector<int> ids;
    for (const CItemData& s : process->m_slots) ids.push_back(s.m_index ? s.GetIdNumber() : 0);
    return ids;
  }

  std::vector<MakeRequest> made;
  std::array<uint8_t, 13> repaired{};
};

TEST_F(CraftingWindows, OneElementCombinesWithTheOtherAdditivesOnly) {
  struct Case {
    const char* name;
    std::vector<int> dropped;  // item ids, each held at index 10 + position
    std::vector<int> slots;
  };
  const Case cases[] = {
      {"element and additive", {kElementA, kStarCrumb}, {kElementA, kStarCrumb, 0}},
      {"two elements", {kElementA, kElementB}, {kElementA, 0, 0}},
      {"not an additive", {kJellopy}, {0, 0, 0}},
      {"slots full", {kStarCrumb, kStarCrumb, kStarCrumb, kElementA}, {kStarCrumb, kStarCrumb, kStarCrumb}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mgr->DeleteWindow(kWndMakeTargetProcess);
    Frame(0, 0);
    for (size_t i = 0; i < c.dropped.size(); ++i) AddInventory(10 + static_cast<int>(i), c.dropped[i], 3, 2);
    auto* process = OpenProcess(kTargetWithSlots);
    ASSERT_NE(process, nullptr);
    for (size_t i = 0; i < c.dropped.size(); ++i) {
      DropOn(process, 10 + static_cast<int>(i));
      EXPECT_EQ(game.Drag().m_drag.sourceKind, 0) << "every drop ends the drag";
    }
    EXPECT_EQ(SlotIds(process), c.slots);
    // One piece of each taken additive left the inventory.
    for (size_t i = 0; i < c.dropped.size(); ++i) {
      const bool taken = i < 3 && c.slots[i] == c.dropped[i];
      EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(10 + static_cast<int>(i)).m_count, taken ? 1 : 2);
    }
  }
}

TEST_F(CraftingWindows, TargetsThatTakeNoAdditivesLeaveTheItemOnTheMouse) {
  AddInventory(10, kStarCrumb, 3, 2);
  for (const int target : {994, 1000}) {
    mgr->DeleteWindow(kWndMakeTargetProcess);
    Frame(0, 0);
    auto* process = OpenProcess(target);
    ASSERT_NE(process, nullptr);
    DropOn(process, 10);
    EXPECT_EQ(game.Drag().m_drag.sourceKind, kDragFromInventory);
    EXPECT_EQ(SlotIds(process), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(process->SlotAt(10, process->m_h - 40), -1);
    game.EndItemDrag();
  }
}

TEST_F(CraftingWindows, ChoosingATargetAsksAtOnceOnlyForSomeJobs) {
  struct Case {
    int job;
    bool atOnce;
  };
  for (const Case c : {Case{4054, true}, Case{4060, true}, Case{4096, true}, Case{7, false}}) {
    SCOPED_TRACE(c.job);
    made.clear();
    mgr->DeleteWindow(kWndMakeTargetProcess);
    Frame(0, 0);
    SessionStatus().m_job = c.job;
    auto* list = Make<UIMakeTargetListWnd>(kWndMakeItemList);
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, kMsgListAddLine, kPotion);
    list->SendMsg(nullptr, kMsgListAddLine, kTargetWithSlots);
    list->SendMsg(nullptr, kMsgDown);
    list->SendMsg(nullptr, kMsgButtonClick, kCtrlOk);
    Frame(0, 0);
    EXPECT_FALSE(IsOpen(kWndMakeItemList));
    auto* process = dynamic_cast<UIMakeTargetProcessWnd*>(mgr->GetWindow(kWndMakeTargetProcess));
    if (c.atOnce) {
      ASSERT_EQ(made.size(), 1u);
      EXPECT_EQ(made[0].target, kTargetWithSlots);
      EXPECT_EQ(made[0].additives, (std::array<int, 3>{0, 0, 0}));
      EXPECT_EQ(process, nullptr);
    } else {
      EXPECT_TRUE(made.empty());
      ASSERT_NE(process, nullptr);
      EXPECT_EQ(process->m_targetId, kTargetWithSlots);
    }
  }
}

TEST_F(CraftingWindows, CancellingTheProcessGivesEveryAdditiveBack) {
  AddInventory(10, kElementA, 3, 1);
  AddInventory(11, kStarCrumb, 3, 4);
  auto* process = OpenProcess(kTargetWithSlots);
  ASSERT_NE(process, nullptr);
  DropOn(process, 10);
  DropOn(process, 11);
  DropOn(process, 11);
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(11).m_count, 2);
  process->SendMsg(nullptr, kMsgButtonClick, kCtrlCancel);
  Frame(0, 0);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].target, 0);
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(10).m_count, 1);
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(11).m_count, 4);
  EXPECT_FALSE(IsOpen(kWndMakeTargetProcess));
}

TEST_F(CraftingWindows, OkSendsTheAdditivesAndAnAdditiveCarriedBackReturnsTheLastSlot) {
  AddInventory(11, kStarCrumb, 3, 3);
  AddInventory(12, kElementA, 3, 1);
  auto* process = OpenProcess(kTargetWithSlots);
  ASSERT_NE(process, nullptr);
  DropOn(process, 11);
  DropOn(process, 12);
  DropOn(process, 11);
  process->SendMsg(nullptr, kMsgMaterialBack, reinterpret_cast<intptr_t>("1000"));
  EXPECT_EQ(SlotIds(process), (std::vector<int>{kStarCrumb, kElementA, 0}));
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(11).m_count, 2);
  process->SendMsg(nullptr, kMsgButtonClick, kCtrlOk);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].target, kTargetWithSlots);
  EXPECT_EQ(made[0].additives, (std::array<int, 3>{kStarCrumb, kElementA, 0}));
}

TEST_F(CraftingWindows, ListCancelAndEmptyOk) {
  auto* list = Make<UIMakeTargetListWnd>(kWndMakeItemList);
  ASSERT_NE(list, nullptr);
  list->SendMsg(nullptr, kMsgButtonClick, kCtrlOk);  // empty: just closes
  Frame(0, 0);
  EXPECT_TRUE(made.empty());
  EXPECT_FALSE(IsOpen(kWndMakeItemList));
  list = Make<UIMakeTargetListWnd>(kWndMakeItemList);
  list->SendMsg(nullptr, kMsgListAddLine, kPotion);
  list->SendMsg(nullptr, kMsgButtonClick, kCtrlCancel);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].target, 0);
}

TEST_F(CraftingWindows, ResultShowsSuccessText) {
  auto* result = Make<UIMakeTargetResultWnd>(kWndMakeTargetResult);
  ASSERT_NE(result, nullptr);
  result->SendMsg(nullptr, kMsgMakeTarget, kPotion, 1);
  EXPECT_TRUE(result->m_success);
  result->SendMsg(nullptr, kMsgButtonClick, kCtrlOk);
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndMakeTargetResult));
}

// The repair and weapon-refine lists.
class SelectionLists : public CraftingWindows {};

std::array<uint8_t, 13> RepairRecord(int index, int id, uint8_t fill) {
  std::array<uint8_t, 13> r{};
  r[0] = static_cast<uint8_t>(index);
  r[1] = static_cast<uint8_t>(index >> 8);
  r[2] = static_cast<uint8_t>(id);
  r[3] = static_cast<uint8_t>(id >> 8);
  for (size_t i = 4; i < r.size(); ++i) r[i] = static_cast<uint8_t>(fill + i);
  return r;
}

TEST_F(SelectionLists, RepairSendsTheFirstRecordOfTheChosenIndexAsReceived) {
  auto* repair = Make<UIItemRepairWnd>(kWndRepairList);
  ASSERT_NE(repair, nullptr);
  EXPECT_EQ(repair->m_w, 280);
  EXPECT_EQ(repair->m_h, 150);
  const auto first = RepairRecord(5, kKnife, 0x40);
  const auto second = RepairRecord(5, kKnife, 0x80);
  repair->SendMsg(nullptr, kMsgListAddLine, reinterpret_cast<intptr_t>(first.data()));
  repair->SendMsg(nullptr, kMsgListAddLine, reinterpret_cast<intptr_t>(second.data()));
  repair->SendMsg(nullptr, kMsgDown);  // the second line: the same index
  repair->SendMsg(nullptr, kMsgButtonClick, kCtrlOk);
  ASSERT_EQ(RequestsOf(kReqRepair).size(), 1u);
  EXPECT_EQ(repaired, first);
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndRepairList));
}

TEST_F(SelectionLists, NothingChosenAnswersMinusOne) {
  struct Case {
    int window, request, control;
  };
  const Case cases[] = {{kWndRepairList, kReqRepair, kCtrlOk},
                        {kWndRepairList, kReqRepair, kCtrlCancel},
                        {kWndRefineList, kReqWeaponRefine, kCtrlOk},
                        {kWndRefineList, kReqWeaponRefine, kCtrlCancel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window * 1000 + c.control);
    game.requests.clear();
    UIWindow* list = mgr->MakeWindow(c.window);
    ASSERT_NE(list, nullptr);
    if (c.control == kCtrlCancel && c.window == kWndRefineList) list->SendMsg(nullptr, kMsgListAddLine, kKnife, 3);
    list->SendMsg(nullptr, kMsgButtonClick, c.control);
    const auto asked = RequestsOf(c.request);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].a, -1);
    Frame(0, 0);
    EXPECT_FALSE(IsOpen(c.window));
  }
}

TEST_F(SelectionLists, WeaponRefineSendsTheChosenIndex) {
  auto* refine = Make<UIWeaponRefineWnd>(kWndRefineList);
  ASSERT_NE(refine, nullptr);
  refine->SendMsg(nullptr, kMsgListAddLine, kKnife, 7);
  refine->SendMsg(nullptr, kMsgListAddLine, kShirt, 9);
  refine->SendMsg(nullptr, kMsgDown);
  refine->SendMsg(nullptr, 0);  // Enter presses OK
  const auto asked = RequestsOf(kReqWeaponRefine);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].a, 9);
}

TEST_F(SelectionLists, SnapshotsRestoreTheLines) {
  auto* refine = Make<UIWeaponRefineWnd>(kWndRefineList);
  refine->SendMsg(nullptr, kMsgListAddLine, kKnife, 7);
  refine->SendMsg(nullptr, kMsgListAddLine, kShirt, 9);
  auto* repair = Make<UIItemRepairWnd>(kWndRepairList);
  const auto record = RepairRecord(4, kKnife, 1);
  repair->SendMsg(nullptr, kMsgListAddLine, reinterpret_cast<intptr_t>(record.data()));
  auto* makeList = Make<UIMakeTargetListWnd>(kWndMakeItemList);
  makeList->SendMsg(nullptr, kMsgListAddLine, kPotion);
  auto* process = OpenProcess(kTargetWithSlots);

  std::vector<char> refineSnap, repairSnap, listSnap, processSnap;
  refine->GetStateSnapshot(&refineSnap);
  repair->GetStateSnapshot(&repairSnap);
  makeList->GetStateSnapshot(&listSnap);
  process->GetStateSnapshot(&processSnap);
  for (const int id : {kWndRefineList, kWndRepairList, kWndMakeItemList, kWndMakeTargetProcess}) mgr->DeleteWindow(id);
  Frame(0, 0);

  const auto restore = [](UIWindow* w, const std::vector<char>& bytes, size_t cut = 0) {
    w->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(bytes.data()),
               static_cast<intptr_t>(bytes.size() - cut));
  };
  refine = Make<UIWeaponRefineWnd>(kWndRefineList);
  restore(refine, refineSnap);
  EXPECT_EQ(refine->m_itemIds, (std::vector<int32_t>{kKnife, kShirt}));
  EXPECT_EQ(refine->m_indexes, (std::vector<int32_t>{7, 9}));
  repair = Make<UIItemRepairWnd>(kWndRepairList);
  restore(repair, repairSnap);
  ASSERT_EQ(repair->m_records.size(), 1u);
  EXPECT_EQ(repair->m_records[0], record);
  makeList = Make<UIMakeTargetListWnd>(kWndMakeItemList);
  restore(makeList, listSnap);
  EXPECT_EQ(makeList->m_itemIds, std::vector<int32_t>{kPotion});
  EXPECT_EQ(makeList->LineCount(), 1);
  process = OpenProcess(0);
  restore(process, processSnap);
  EXPECT_EQ(process->m_targetId, kTargetWithSlots);

  // A snapshot cut inside a record replays nothing of that record; one of
  // another window is not taken.
  mgr->DeleteWindow(kWndRepairList);
  Frame(0, 0);
  repair = Make<UIItemRepairWnd>(kWndRepairList);
  restore(repair, repairSnap, 6 + 1);  // the end record and a byte of the entry
  EXPECT_TRUE(repair->m_records.empty());
  restore(repair, refineSnap);
  EXPECT_TRUE(repair->m_records.empty());
}

// The material lines come from the data folder's table, whatever shape the
// file is in.
class MetalProcessLines : public CraftingWindows, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    const std::string bodies[] = {
        "1201#\r\nIron 1 ea#\r\nCoal 2 ea#\r\n",                  // the table
        "",                                                       // missing
        "1201#\r\n" + std::string(70000, 'x') + "\r\n\x01\xFF#",  // damaged, one huge line
    };
    if (GetParam() != 1) testsupport::WriteHostFile(dir.File("data/MetalProcessItemList.txt"), bodies[GetParam()]);
    CraftingWindows::SetUp();
  }
};

TEST_P(MetalProcessLines, DrawnOnePerTwentyPixels) {
  auto* process = OpenProcess(kTargetWithSlots);
  ASSERT_NE(process, nullptr);
  engine.log.clear();
  process->Invalidate();
  Frame(0, 0);
  const auto* iron = FindDrawn("Iron 1 ea");
  const auto* coal = FindDrawn("Coal 2 ea");
  if (GetParam() == 0) {
    ASSERT_NE(iron, nullptr);
    ASSERT_NE(coal, nullptr);
    EXPECT_EQ(coal->y - iron->y, 20);
  } else {
    EXPECT_EQ(iron, nullptr);
  }
  EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, MetalProcessLines, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace wtest
