// The lapine synthesis and upgrade boxes through the real window manager:
// what their Lua tables make of the inventory, placements moving between the
// list and the box by double click, drag and the move-item button, the slot
// layout, the make and upgrade requests and their buttons, the refusal notice,
// tables that answer nonsense, and the close packet every road out sends.
#include "windows/items/lapine_box_wnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/lua_bridge.h"
#include "items/items_fixture.h"
#include "platform/message_box.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "session/session_scripts.h"
#include "tools/lapine_data_writer.h"
#include "ui/controls/bitmap_button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/items/item_window_util.h"
#include "windows/items/lapine_upgrade_box_wnd.h"
#include "world/mode_drag.h"

namespace wtest {
namespace {

constexpr int kBox = 12802;
constexpr int kUpgrade = 12803;

// Tables whose answers the tests set through globals; the synthesis table
// knows only kBox, the upgrade table only kUpgrade.
constexpr const char* kTables = R"(
ingredients = { { 909, 2 }, { 512, 1 }, { 9001, 1 } }
minRefine = 0
need = 2
text = "Two please"
tblLapineDdukddakBox = {}
function tblLapineDdukddakBox.set_resource_item_list(id)
  if id ~= 12802 then return end
  for _, i in ipairs(ingredients) do add_ingredient(i[1], i[2]) end
end
function tblLapineDdukddakBox.get_min_need_refine(id) return minRefine end
function tblLapineDdukddakBox.get_need_item_count(id) return need end
function tblLapineDdukddakBox.get_need_source_string(id) return text end

targets = { 1201, 2301, 9001 }
minOptions = 0
tblLapineUpgradeBox = {}
function tblLapineUpgradeBox.set_resource_item_list(id)
  if id ~= 12803 then return end
  for _, t in ipairs(targets) do add_ingredient_lapine_upgrade_box(t) end
end
function tblLapineUpgradeBox.get_min_need_refine(id) return minRefine end
function tblLapineUpgradeBox.get_min_need_option_num(id) return minOptions end
function tblLapineUpgradeBox.get_need_source_string(id) return text end
)";

std::string Msg(int id) { return "m" + std::to_string(id); }

using Bytes = std::vector<uint8_t>;

class LapineBoxesTest : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    std::string error;
    ASSERT_TRUE(tools::WriteLapineDefaultData(dir.File("data"), &error)) << error;
    std::string table;
    for (int i = 0; i < 3000; ++i) table += (i == 2898 ? Msg(i) + " %d" : Msg(i)) + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    RegisterStandIns({kWndItemInfo});
    SessionScripts().m_luaBridge = new CLuaBridge();
    SessionScripts().m_luaBridge->Create();
    Lua(kTables);
  }

  void Lua(const std::string& script) {
    ASSERT_TRUE(SessionScripts().m_luaBridge->RunBuffer(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(script.data()), script.size()), "test", true));
  }
  // As the open packets do.
  UILapineBoxWnd* OpenBox(int id = kBox) {
    auto* box = Make<UILapineBoxWnd>(kWndItemSynthesis);
    if (box) box->Setup(id);
    return box;
  }
  UILapineUpgradeBoxWnd* OpenUpgrade(int id = kUpgrade) {
    UIWindow* box = mgr->MakeWindow(kWndUpgradeBox);
    if (box) box->SendMsg(nullptr, kMsgUpgradeValue, id);
    return dynamic_cast<UILapineUpgradeBoxWnd*>(box);
  }
  CItemData AddItem(int index, int id, int count, int refine = 0) {
    CItemData item = Item(index, id, 3, count);
    item.m_refine = refine;
    SessionInventory().UpdateInventoryItem(item, true);
    return item;
  }
  static std::vector<std::pair<int, int>> Rows(const UILapineList* list) {
    std::vector<std::pair<int, int>> rows;  // index, count
    for (const UILapineRow* row : list->m_rows) rows.emplace_back(row->m_item.m_index, row->m_item.m_count);
    return rows;
  }
  static std::vector<std::pair<int, int>> Entries(const UILapineBoxWnd* box) {
    std::vector<std::pair<int, int>> entries;
    for (const CItemData& e : box->m_entries) entries.emplace_back(e.m_index, e.m_count);
    return entries;
  }
  void DoubleClickRow(UILapineList* list, int inventoryIndex) {
    UILapineRow* row = list->FindRow(inventoryIndex);
    ASSERT_NE(row, nullptr) << inventoryIndex;
    DoubleClickAt(row, 20, 15);
  }
  void ClickRow(UILapineList* list, int inventoryIndex) {
    UILapineRow* row = list->FindRow(inventoryIndex);
    ASSERT_NE(row, nullptr) << inventoryIndex;
    const auto [x, y] = ScreenOf(row, 20, 15);
    Click(x, y);
  }
  int Count(uint16_t id) const {
    int n = 0;
    for (const Bytes& p : packets) n += p.size() >= 2 && p[0] == (id & 0xFF) && p[1] == (id >> 8) ? 1 : 0;
    return n;
  }
  std::vector<Bytes> Sent(uint16_t id) const {
    std::vector<Bytes> out;
    for (const Bytes& p : packets)
      if (p.size() >= 2 && p[0] == (id & 0xFF) && p[1] == (id >> 8)) out.push_back(p);
    return out;
  }
};

// --- The synthesis box ---------------------------------------------------------------------------

TEST_F(LapineBoxesTest, OpensCentredOnceAtAnyScreenSize) {
  for (const auto& [w, h] : {std::pair{640, 480}, std::pair{1024, 768}, std::pair{1919, 1081}}) {
    SCOPED_TRACE(w);
    mgr->SetScreenSize(w, h);
    UILapineBoxWnd* box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(std::pair(box->m_w, box->m_h), std::pair(400, 250));
    EXPECT_EQ(std::pair(box->m_x, box->m_y), std::pair((w - 400) / 2, (h - 250) / 2));
    EXPECT_EQ(mgr->MakeWindow(kWndItemSynthesis), nullptr) << "no second box";
    mgr->DeleteWindow(kWndItemSynthesis);
  }
}

TEST_F(LapineBoxesTest, ListsOnlyIdentifiedIngredientsThatMayLeaveTheInventory) {
  AddItem(10, kJellopy, 5);
  AddItem(11, kApple, 1);
  AddInventory(12, kJellopy, 3, 4, false);  // unidentified
  CItemData outEgg = Item(13, kEgg, 3, 1);
  outEgg.m_damaged = 1;  // the pet is out
  SessionInventory().UpdateInventoryItem(outEgg, true);
  AddItem(14, kEgg, 1);
  AddItem(15, kJellopy, 2);
  SessionEquipment().SwapEquip()[0].m_index = 15;
  AddItem(16, kPotion, 9);  // no ingredient
  AddItem(20, kBoxItem, 1);

  UILapineBoxWnd* box = OpenBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Rows(box->m_list), (std::vector<std::pair<int, int>>{{10, 5}, {11, 1}, {14, 1}}));
  EXPECT_EQ(box->m_needCount, 2);
  EXPECT_EQ(box->m_requirement, "Two please");
  EXPECT_EQ(box->m_title, "Old Box");
  // The rows' rows are 30 apart from y 7.
  EXPECT_EQ(box->m_list->FindRow(14)->m_y, 7 + 60);
}

TEST_F(LapineBoxesTest, PlacementsLeaveAndComeBackToTheList) {
  AddItem(10, kJellopy, 5);
  AddItem(11, kApple, 1);
  AddItem(12, kApple, 3);
  UILapineBoxWnd* box = OpenBox();
  ASSERT_NE(box, nullptr);
  UILapineList* list = box->m_list;

  // A stack larger than one placement stays listed with the rest, disabled.
  DoubleClickRow(list, 10);
  EXPECT_EQ(Entries(box), (std::vector<std::pair<int, int>>{{10, 2}}));
  EXPECT_EQ(Rows(list), (std::vector<std::pair<int, int>>{{10, 3}, {11, 1}, {12, 3}}));
  EXPECT_TRUE(list->FindRow(10)->m_disabled);
  // A stack of exactly one placement leaves the list.
  DoubleClickRow(list, 11);
  EXPECT_EQ(Rows(list), (std::vector<std::pair<int, int>>{{10, 3}, {12, 3}}));
  EXPECT_EQ(list->FindRow(12)->m_y, 7 + 30);

  // Taken back: the count and the enabled state return to the row; the
  // gone row comes back at the end with the inventory's count.
  const auto [x0, y0] = box->GetSlotPos(0);
  DoubleClickAt(box, x0 + 5, y0 + 5);
  EXPECT_EQ(Entries(box), (std::vector<std::pair<int, int>>{{11, 1}}));
  EXPECT_EQ(Rows(list), (std::vector<std::pair<int, int>>{{10, 5}, {12, 3}}));
  EXPECT_FALSE(list->FindRow(10)->m_disabled);
  const auto [x1, y1] = box->GetSlotPos(0);
  DoubleClickAt(box, x1 + 24, y1 + 24);  // the slot's far corner
  EXPECT_TRUE(box->m_entries.empty());
  EXPECT_EQ(Rows(list), (std::vector<std::pair<int, int>>{{10, 5}, {12, 3}, {11, 1}}));

  // A drag from a row onto the box places; a drag of the entry onto the list takes it back.
  DragBetween(list->FindRow(12), 20, 15, box, 100, 100);
  EXPECT_EQ(Entries(box), (std::vector<std::pair<int, int>>{{12, 1}}));
  const auto [x2, y2] = box->GetSlotPos(0);
  DragBetween(box, x2 + 3, y2 + 3, list, 60, 150);
  EXPECT_TRUE(box->m_entries.empty());
  EXPECT_EQ(list->FindRow(12)->m_item.m_count, 3);
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 0);
}

// A right press on a row, on a box entry or on the upgrade box's target asks
// the item information window to show it so that a second press closes it.
TEST_F(LapineBoxesTest, RightPressesAskForInformationThatASecondPressCloses) {
  AddItem(10, kJellopy, 5);
  AddItem(2, kKnife, 1);
  UILapineBoxWnd* box = OpenBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(RightPressKeepFlag(box->m_list->FindRow(10), 20, 15), 0);
  DoubleClickRow(box->m_list, 10);
  const auto [x, y] = box->GetSlotPos(0);
  EXPECT_EQ(RightPressKeepFlag(box, x + 5, y + 5), 0);
  mgr->DeleteWindow(kWndItemSynthesis);
  UILapineUpgradeBoxWnd* upgrade = OpenUpgrade();
  ASSERT_NE(upgrade, nullptr);
  DoubleClickRow(upgrade->m_list, 2);
  ASSERT_TRUE(upgrade->HasTarget());
  EXPECT_EQ(RightPressKeepFlag(upgrade, 110, 170), 0);
}

TEST_F(LapineBoxesTest, SlotsMoveForASecondRowAndHitBothEdges) {
  for (int i = 0; i < 10; ++i) AddItem(30 + i, kApple, 1);
  UILapineBoxWnd* box = OpenBox();
  ASSERT_NE(box, nullptr);
  struct Case {
    size_t entries, slot;
    std::pair<int, int> pos;
  };
  const Case cases[] = {
      {0, 0, {33, 162}}, {5, 4, {33 + 136, 162}}, {5, 5, {42, 183}},      {5, 6, {0, 0}},
      {6, 0, {25, 152}}, {6, 5, {42, 183}},       {6, 6, {42 + 34, 183}}, {6, 7, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entries << " entries, slot " << c.slot);
    box->m_entries.clear();
    for (size_t i = 0; i < c.entries; ++i) ASSERT_TRUE(box->AddToBox(30 + static_cast<int>(i), 1));
    EXPECT_EQ(box->GetSlotPos(c.slot), c.pos);
  }
  // With six entries: the first slot holds its far corner, not one past it.
  EXPECT_EQ(box->HitTestSlot(25 + 24, 152 + 24).m_index, 30);
  EXPECT_EQ(box->HitTestSlot(25 + 25, 152).m_index, 0);
  EXPECT_EQ(box->HitTestSlot(25, 152 + 25).m_index, 0);
  EXPECT_EQ(box->HitTestSlot(42 + 24, 183 + 24).m_index, 35);
}

TEST_F(LapineBoxesTest, MoveButtonStopsAtTenAndARefusedRowKeepsItsCount) {
  Lua("need = 40");  // more than a box holds
  for (int i = 0; i < 11; ++i) AddItem(30 + i, kApple, 1);
  AddItem(50, kJellopy, 4);
  UILapineBoxWnd* box = OpenBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->m_needCount, 40);
  const auto moveIn = [&](int index) {
    ClickRow(box->m_list, index);
    Frame(0, 0);
    ClickOn(box->m_moveButton);
  };
  for (int i = 0; i < 9; ++i) moveIn(30 + i);
  moveIn(50);  // its row stays, disabled, and stays selected
  ASSERT_EQ(box->m_entries.size(), 10u);
  // The button stays alive while a row is selected; a tenth-plus placement
  // is refused before the row gives anything up.
  moveIn(39);
  EXPECT_FALSE(box->m_moveButton->m_disabled);
  EXPECT_EQ(box->m_entries.size(), 10u);
  ASSERT_NE(box->m_list->FindRow(39), nullptr);
  EXPECT_EQ(box->m_list->FindRow(39)->m_item.m_count, 1);
  EXPECT_EQ(box->m_list->FindRow(50)->m_item.m_count, 2);
  // Ten entries are not the forty the table asks for: nothing to make.
  Frame(0, 0);
  EXPECT_TRUE(box->m_actionButton->m_disabled);
}

TEST_F(LapineBoxesTest, MakeFollowsTheEntryCountAndSendsEveryEntryOnce) {
  AddItem(10, kJellopy, 5);
  AddItem(0x0203, kApple, 1);
  AddItem(12, kApple, 3);
  UILapineBoxWnd* box = OpenBox();
  ASSERT_NE(box, nullptr);
  DoubleClickRow(box->m_list, 10);
  Frame(0, 0);
  EXPECT_TRUE(box->m_actionButton->m_disabled);
  DoubleClickRow(box->m_list, 0x0203);
  Frame(0, 0);
  ASSERT_FALSE(box->m_actionButton->m_disabled);
  // A third placement is more than the box needs.
  DoubleClickRow(box->m_list, 12);
  DragBetween(box->m_list->FindRow(12), 20, 15, box, 100, 100);
  EXPECT_EQ(box->m_entries.size(), 2u);
  EXPECT_EQ(box->m_list->FindRow(12)->m_item.m_count, 3);
  ClickOn(box->m_actionButton);
  ClickOn(box->m_actionButton);  // pending: disabled
  EXPECT_EQ(Sent(0x0A4F), (std::vector<Bytes>{{0x4F, 0x0A, 14, 0, 0x02, 0x32, 10, 0, 2, 0, 0x03, 0x02, 1, 0}}));
  Frame(0, 0);
  EXPECT_TRUE(box->m_actionButton->m_disabled);
  // A failed result leaves the entries for another try.
  box->SetMakeButtonState(0);
  EXPECT_FALSE(box->m_actionButton->m_disabled);
  EXPECT_EQ(box->m_entries.size(), 2u);
}

TEST_F(LapineBoxesTest, RefusedRowsSayWhyForThreeSeconds) {
  Lua("minRefine = 4");
  AddItem(10, kJellopy, 1);   // one of the two a placement takes
  AddItem(11, kApple, 1, 3);  // refined too little
  AddItem(12, kApple, 1, 4);
  UILapineBoxWnd* box = OpenBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->m_list->FindRow(10)->m_disabled);
  EXPECT_TRUE(box->m_list->FindRow(11)->m_disabled);
  EXPECT_FALSE(box->m_list->FindRow(12)->m_disabled);
  DoubleClickRow(box->m_list, 10);
  EXPECT_EQ(box->m_notice, "m2898 2");
  DoubleClickRow(box->m_list, 11);
  EXPECT_EQ(box->m_notice, Msg(2899));
  EXPECT_TRUE(box->m_entries.empty());
  clock->Advance(2999);
  Frame(0, 0);
  EXPECT_TRUE(box->NoticeShown());
  clock->Advance(2);
  Frame(0, 0);
  EXPECT_EQ(box->m_notice, "");
  // The server's retry notice arrives the same way.
  box->SendMsg(nullptr, kMsgLapineLine, reinterpret_cast<intptr_t>("again"));
  EXPECT_EQ(box->m_notice, "again");
}

// Tables that fail or answer nonsense: each failing function shows one box,
// the readers after it still run, and the make button is live exactly when
// the (empty) box holds the need count the table gave.
TEST_F(LapineBoxesTest, TablesThatAnswerNonsense) {
  AddItem(10, kJellopy, 5);
  struct Case {
    const char* name;
    const char* script;
    int box;
    int need;
    size_t kinds;
    bool makeOnEmptyBox;
    size_t boxes;
  };
  const Case cases[] = {
      {"need count fails", "function tblLapineDdukddakBox.get_need_item_count(id) error('broken') end", kBox, 0, 3,
       true, 1},
      {"need count huge", "need = 1e12", kBox, 2147483647, 3, false, 0},
      {"need count negative", "need = -3", kBox, -3, 3, false, 0},
      {"need count a word", "need = 'many'", kBox, 0, 3, true, 0},
      {"counts of nothing", "ingredients = { { 909, 0 }, { 512, -2 }, { 0, 1 } }", kBox, 2, 0, false, 0},
      {"count of the wrong type", "ingredients = { { 512, 1 }, { 909, 'two' }, { 9001, 1 } }", kBox, 2, 1, false, 1},
      {"box not in the table", "", 999, 2, 0, false, 0},
      {"box not in the table, nothing needed", "need = 0", 999, 0, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lua(kTables);
    Lua(c.script);
    plat::ClearMessageBoxLog();
    ResetLuaErrorBoxes();
    UILapineBoxWnd* box = OpenBox(c.box);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_needCount, c.need);
    EXPECT_EQ(box->Ingredients()->m_required.size(), c.kinds);
    EXPECT_EQ(box->m_requirement, "Two please") << "later readers still run";
    EXPECT_EQ(plat::GetMessageBoxLog().size(), c.boxes);
    Frame(0, 0);
    EXPECT_EQ(!box->m_actionButton->m_disabled, c.makeOnEmptyBox);
    packets.clear();
    ClickOn(box->m_actionButton);
    const std::vector<Bytes> emptyMake{
        {0x4F, 0x0A, 6, 0, static_cast<uint8_t>(c.box & 0xFF), static_cast<uint8_t>(c.box >> 8)}};
    EXPECT_EQ(Sent(0x0A4F), c.makeOnEmptyBox ? emptyMake : std::vector<Bytes>());
    mgr->DeleteWindow(kWndItemSynthesis);
  }
}

TEST_F(LapineBoxesTest, IndexesTheInventoryOrTheBoxDoesNotHoldChangeNothing) {
  AddItem(10, kJellopy, 5);
  UILapineBoxWnd* box = OpenBox();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->AddToBox(77, 1)) << "not in the inventory";
  EXPECT_EQ(box->m_list->SendMsg(nullptr, kMsgLapinePlace, 77), -1) << "no row offers it";
  box->SendMsg(nullptr, kMsgLapinePlace, 77);  // no entry of that index
  EXPECT_TRUE(box->m_entries.empty());
  // A row of another list dropped here brings no item of its own.
  game.BeginItemDrag(kDragFromIngredients, Item(77, kJellopy, 3, 2), 2, -1);
  box->OnDrop(100, 100, &game.Drag().m_drag);
  EXPECT_TRUE(box->m_entries.empty());
  EXPECT_EQ(Rows(box->m_list), (std::vector<std::pair<int, int>>{{10, 5}}));

  // An entry whose item left the inventory stays until it can be listed again.
  DoubleClickRow(box->m_list, 10);
  SessionInventory().UpdateInventoryItem(Item(10, kJellopy, 3, 0), true);
  const auto [x, y] = box->GetSlotPos(0);
  DoubleClickAt(box, x + 5, y + 5);
  EXPECT_EQ(Entries(box), (std::vector<std::pair<int, int>>{{10, 2}}));

  AddItem(2, kKnife, 1);
  UILapineUpgradeBoxWnd* upgrade = OpenUpgrade();
  ASSERT_NE(upgrade, nullptr);
  upgrade->SendMsg(nullptr, kMsgLapineTarget, 77);
  upgrade->SendMsg(nullptr, kMsgLapinePlace, 2);
  EXPECT_FALSE(upgrade->HasTarget());
  EXPECT_EQ(Rows(upgrade->m_list), (std::vector<std::pair<int, int>>{{2, 1}}));
}

// --- The upgrade box -------------------------------------------------------------------------------

TEST_F(LapineBoxesTest, UpgradeListsIdentifiedItemsOfAcceptedKindsMeetingTheMinimums) {
  AddItem(2, kKnife, 1);
  AddItem(3, kShirt, 1, 5);
  AddInventory(4, kKnife, 4, 1, false);
  CItemData outEgg = Item(5, kEgg, 3, 1);
  outEgg.m_damaged = 1;
  SessionInventory().UpdateInventoryItem(outEgg, true);
  AddItem(6, kEgg, 1);
  AddItem(7, kKnife, 1);
  SessionEquipment().SwapEquipExt()[2].m_index = 7;
  AddItem(8, kApple, 1);
  CItemData optioned = Item(9, kShirt, 5, 1);
  optioned.m_optionCount = 2;
  SessionInventory().UpdateInventoryItem(optioned, true);

  struct Case {
    const char* script;
    std::vector<int> listed;
  };
  const Case cases[] = {{"minRefine = 0 minOptions = 0", {2, 3, 9, 6}},
                        {"minRefine = 5 minOptions = 0", {3}},
                        {"minRefine = -1 minOptions = 1", {9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Lua(c.script);
    UILapineUpgradeBoxWnd* box = OpenUpgrade();
    ASSERT_NE(box, nullptr);
    std::vector<int> listed;
    for (const UILapineRow* row : box->m_list->m_rows) listed.push_back(row->m_item.m_index);
    EXPECT_EQ(listed, c.listed);
    mgr->DeleteWindow(kWndUpgradeBox);
  }
}

TEST_F(LapineBoxesTest, UpgradeTargetComesAndGoesAndTheButtonFollows) {
  AddItem(2, kKnife, 1);
  AddItem(3, kShirt, 1);
  UILapineUpgradeBoxWnd* box = OpenUpgrade();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(mgr->MakeWindow(kWndUpgradeBox), box) << "the open box is the box";
  Frame(0, 0);
  EXPECT_TRUE(box->m_actionButton->m_disabled);

  DoubleClickRow(box->m_list, 2);
  EXPECT_EQ(box->m_target.m_index, 2);
  EXPECT_EQ(Rows(box->m_list), (std::vector<std::pair<int, int>>{{3, 1}}));
  // A second target is refused while one is in the slot.
  DoubleClickRow(box->m_list, 3);
  EXPECT_EQ(box->m_target.m_index, 2);
  Frame(0, 0);
  EXPECT_FALSE(box->m_actionButton->m_disabled);

  // The slot's last point is (125, 189).
  for (const auto& [x, y] : {std::pair{126, 189}, std::pair{125, 190}}) {
    DoubleClickAt(box, x, y);
    EXPECT_EQ(box->m_target.m_index, 2) << x << "," << y;
  }
  DoubleClickAt(box, 125, 189);
  EXPECT_FALSE(box->HasTarget());
  EXPECT_EQ(Rows(box->m_list), (std::vector<std::pair<int, int>>{{3, 1}, {2, 1}})) << "back at the end";
  Frame(0, 0);
  EXPECT_TRUE(box->m_actionButton->m_disabled);

  // The move-item button and a drag take it too; the drag back returns it.
  ClickRow(box->m_list, 2);
  Frame(0, 0);
  ASSERT_FALSE(box->m_moveButton->m_disabled);
  ClickOn(box->m_moveButton);
  EXPECT_EQ(box->m_target.m_index, 2);
  DragBetween(box, 110, 175, box->m_list, 50, 100);
  EXPECT_FALSE(box->HasTarget());
  DragBetween(box->m_list->FindRow(3), 20, 15, box, 100, 100);
  EXPECT_EQ(box->m_target.m_index, 3);

  Frame(0, 0);
  ClickOn(box->m_actionButton);
  ClickOn(box->m_actionButton);
  EXPECT_EQ(Sent(0x0AB6), (std::vector<Bytes>{{0xB6, 0x0A, 0x03, 0x32, 3, 0}}));
  Frame(0, 0);
  EXPECT_TRUE(box->m_actionButton->m_disabled) << "pending";
  box->SetUpgradeButtonState(0);
  Frame(0, 0);
  EXPECT_FALSE(box->m_actionButton->m_disabled);
}

// --- Closing ----------------------------------------------------------------------------------------

TEST_F(LapineBoxesTest, EveryRoadOutSendsOneClosePacket) {
  enum Road { kCancel, kTitleClose, kById, kAll };
  struct Kind {
    int windowId;
    uint16_t closePacket;
  };
  for (const Kind kind : {Kind{kWndItemSynthesis, 0x0A70}, Kind{kWndUpgradeBox, 0x0AB5}}) {
    for (const Road road : {kCancel, kTitleClose, kById, kAll}) {
      SCOPED_TRACE(testing::Message() << "window " << kind.windowId << ", road " << road);
      packets.clear();
      UILapineFrame* box = kind.windowId == kWndItemSynthesis ? static_cast<UILapineFrame*>(OpenBox())
                                                              : static_cast<UILapineFrame*>(OpenUpgrade());
      ASSERT_NE(box, nullptr);
      if (road == kCancel) ClickOn(box->m_cancelButton);
      if (road == kTitleClose) {
        const auto [x, y] = ScreenOf(box, 400 - 9, 7);
        Click(x, y);
      }
      if (road == kById) mgr->DeleteWindow(kind.windowId);
      if (road == kAll) mgr->DeleteAllWindows();
      Frame(0, 0);  // posted deletions happen
      EXPECT_FALSE(IsOpen(kind.windowId));
      EXPECT_EQ(packets, (std::vector<Bytes>{{static_cast<uint8_t>(kind.closePacket & 0xFF),
                                              static_cast<uint8_t>(kind.closePacket >> 8)}}));
    }
  }
}

}  // namespace
}  // namespace wtest
