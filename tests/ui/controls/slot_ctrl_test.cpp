#include "ui/controls/slot_ctrl.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "app/mode_host.h"
#include "controls_harness.h"
#include "ui/controls/controls_host.h"
#include "ui/msg_str.h"
#include "ui/ui_surface.h"
#include "ui/window_class.h"

namespace ctest {
namespace {

uint32_t Px(const UIWindow* w, int x, int y) { return w->m_surface->GetPixel(x, y); }

// A fake inventory and skill list behind the slot host, and the tooltips shown.
class SlotTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    UISlotHost host;
    host.getInventoryItemByIndex = [this](int index, UISlotItem* out) {
      for (const UISlotItem& item : inventory)
        if (item.inventoryIndex == index) return *out = item, true;
      return false;
    };
    host.getInventoryItemById = [this](int id, UISlotItem* out) {
      for (const UISlotItem& item : inventory)
        if (item.itemId == id) return *out = item, true;
      return false;
    };
    host.getItemImageName = [](int id, bool) {
      return std::string(kUiFolder) + "item\\i" + std::to_string(id) + ".bmp";
    };
    host.getItemName = [](const UISlotItem& item) { return "Item" + std::to_string(item.itemId); };
    host.showItemInfo = [this](const UISlotItem& item) { shown.push_back(item.itemId); };
    host.getSkillInfo = [this](int id, UISlotSkill* out) {
      auto it = skills.find(id);
      if (it == skills.end()) return false;
      *out = it->second;
      return true;
    };
    SetUISlotHost(host);
    ModeHost modeHost;
    modeHost.showBalloon = [this](UITransBalloonText* b, const std::string& text, int x, int y, uint32_t, int) {
      tips.push_back(text);
      tipPoints.emplace_back(x, y);
      return b;
    };
    SetModeHost(modeHost);
  }
  void TearDown() override {
    SetUISlotHost(UISlotHost{});
    SetModeHost(ModeHost{});
    ClearMsgStringTable();
    ControlsTest::TearDown();
  }
  int EndDrags() const {
    int n = 0;
    for (const auto& m : mode.messages) n += m.message == 18;
    return n;
  }
  std::vector<UISlotItem> inventory;
  std::map<int, UISlotSkill> skills;
  std::vector<int> shown;
  std::vector<std::string> tips;
  std::vector<std::pair<int, int>> tipPoints;
};

UISlotItem Item(int id, int type, int index, int count, int location = 0) {
  UISlotItem item;
  item.itemId = id;
  item.type = type;
  item.inventoryIndex = index;
  item.count = count;
  item.location = location;
  return item;
}

DragState ItemDrag(int index, uint8_t kind = 0) {
  DragState drag;
  drag.sourceKind = kind;
  drag.indexOrSkillId = index;
  return drag;
}

TEST_F(SlotTest, ItemTypeGroupsAndLocationFilter) {
  UIBasicItemCtrl slot;
  struct Case {
    int accept, type;
    bool ok;
  };
  const Case cases[] = {{-1, 7, true},  {20, 18, true}, {20, 3, false}, {21, 4, true}, {21, 10, false},
                        {21, 15, true}, {22, 19, true}, {22, 0, false}, {5, 5, true},  {5, 6, false}};
  for (const Case& c : cases) {
    slot.m_acceptType = c.accept;
    EXPECT_EQ(slot.AcceptsType(c.type), c.ok) << c.accept << " " << c.type;
  }
}

TEST_F(SlotTest, DropCopiesTheItemAndRepaintsOnlyWhatPasses) {
  inventory = {Item(2220, 4, 3, 1, 256), Item(501, 0, 4, 5)};  // a helm, a potion
  Host* host = MakeHost(5, 100, 100, 200, 100);
  auto* slot = new UIBasicItemCtrl();
  slot->Create(2);
  EXPECT_EQ(slot->m_w, 36);
  EXPECT_EQ(slot->m_h, 32);
  host->AddChild(slot);
  slot->m_acceptType = 21;
  Frame(500, 500);
  ASSERT_FALSE(host->m_isDirty);

  DragState drag = ItemDrag(4, 2);
  slot->OnDrop(5, 5, &drag);  // the potion: held, but nothing repainted
  EXPECT_EQ(slot->m_item.itemId, 501);
  EXPECT_FALSE(host->m_isDirty);
  EXPECT_EQ(EndDrags(), 1);
  drag = ItemDrag(3, 2);
  slot->OnDrop(5, 5, &drag);
  EXPECT_EQ(slot->m_item.itemId, 2220);
  EXPECT_TRUE(host->m_isDirty);
  EXPECT_EQ(EndDrags(), 2);
  Frame(500, 500);

  slot->m_acceptLocation = 1;  // no shared location bit
  slot->OnDrop(5, 5, &drag);
  EXPECT_FALSE(host->m_isDirty);
  drag = ItemDrag(4, 1);  // another source: ignored
  slot->OnDrop(5, 5, &drag);
  EXPECT_EQ(slot->m_item.itemId, 2220);
  drag.isSkill = true;
  drag.sourceKind = 2;
  slot->OnDrop(5, 5, &drag);
  EXPECT_EQ(slot->m_item.itemId, 2220);
  EXPECT_EQ(EndDrags(), 5);

  slot->OnLBtnDblClk(5, 5);
  EXPECT_EQ(slot->m_item.itemId, 0);
  EXPECT_TRUE(host->m_isDirty);
}

TEST_F(SlotTest, ItemDrawingBackgroundIconAndCount) {
  WriteUiBitmap("basic_interface/itemwin_mid.bmp", 36, 32, 0xFF101010);
  WriteUiBitmap("ExMacro/no_item.bmp", 36, 32, 0xFF202020);
  WriteUiBitmap("item/i501.bmp", 24, 24, 0xFF00AA00);
  inventory = {Item(501, 0, 4, 999)};
  Host* host = MakeHost(5, 100, 100, 200, 100);
  auto* slot = new UIBasicItemCtrl();
  slot->Create(0);
  host->AddChild(slot);
  Frame(500, 500);
  EXPECT_EQ(Px(slot, 0, 0), 0xFF101010u);
  slot->SetItemByIndex(4, 1);
  engine.log.clear();
  Frame(500, 500);
  EXPECT_EQ(Px(slot, 3, 0), 0xFF101010u);
  EXPECT_EQ(Px(slot, 4, 0), 0xFF00AA00u);
  ASSERT_EQ(engine.log.size(), 5u);
  EXPECT_EQ(engine.log[4].text, "999");
  EXPECT_EQ(std::make_pair(engine.log[4].x, engine.log[4].y), std::make_pair(18, 15));
  EXPECT_EQ(engine.log[4].colour, 0u);
  EXPECT_EQ(engine.log[0].colour, 0xFFFFFFu);
  EXPECT_EQ(engine.log[4].font.height, 11);

  inventory[0].count = 1000;
  slot->SetItemByIndex(4, 1);
  engine.log.clear();
  Frame(500, 500);
  ASSERT_EQ(engine.log.size(), 5u);
  EXPECT_EQ(engine.log[4].x, 4);  // 1000 and more at the icon's x

  // An item no longer in the inventory keeps its icon on the no-item background, without a count.
  slot->SetItemById(777, 0);
  EXPECT_EQ(slot->m_item.itemId, 777);
  EXPECT_EQ(slot->m_item.inventoryIndex, 0);
  engine.log.clear();
  Frame(500, 500);
  EXPECT_EQ(Px(slot, 0, 0), 0xFF202020u);
  EXPECT_TRUE(engine.log.empty());
  slot->SetItemById(501, 1);
  EXPECT_EQ(slot->m_item.inventoryIndex, 4);
}

TEST_F(SlotTest, ItemTooltipAndRightClick) {
  std::string table;
  for (int i = 0; i < 2552; ++i) {
    table += i == 183 ? "%s: %d ea" : i == 2551 ? "%s (%d options) %d ea" : "x";
    table += "#\n";
  }
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  inventory = {Item(501, 0, 4, 7)};
  Host* host = MakeHost(5, 100, 100, 200, 100);
  auto* slot = new UIBasicItemCtrl();
  slot->Create(0);
  slot->Move(10, 10);
  host->AddChild(slot);
  slot->m_caption = "Drop an item here";
  for (int i = 0; i < 3; ++i) Frame(115, 115);
  ASSERT_FALSE(tips.empty());
  EXPECT_EQ(tips.back(), "Drop an item here");
  EXPECT_EQ(tipPoints.back(), std::make_pair(110, 110));
  Frame(115, 115, false, false, true);
  EXPECT_TRUE(shown.empty());  // empty: opens nothing

  slot->SetItemByIndex(4, 1);
  Frame(116, 115);
  for (int i = 0; i < 3; ++i) Frame(116, 115);
  EXPECT_EQ(tips.back(), "Item501: 7 ea");
  inventory[0].optionCount = 2;
  slot->SetItemByIndex(4, 1);
  Frame(117, 115);
  for (int i = 0; i < 3; ++i) Frame(117, 115);
  EXPECT_EQ(tips.back(), "Item501 (2 options) 7 ea");
  slot->SetItemById(9, 0);
  Frame(118, 115);
  for (int i = 0; i < 3; ++i) Frame(118, 115);
  EXPECT_EQ(tips.back(), "Item9");
  Frame(118, 115, false, false, true);
  EXPECT_EQ(shown, (std::vector<int>{9}));
}

// A table text prints as printf would with its flags, widths and precisions,
// without ever reaching printf: a conversion past the arguments becomes
// nothing, an unknown one stays as written, and a field is never wider than
// 256 bytes (a fraction never has more than 20 digits after its point).
TEST_F(SlotTest, TableTextsPrintAsPrintfWouldAndNeverReachIt) {
  struct Case {
    const char* format;
    std::initializer_list<std::string> args;
    std::string want;
  };
  const Case cases[] = {
      {"%s: %d ea", {"Apple", "3"}, "Apple: 3 ea"},
      {"%+d|%5d|%-3s|%05.1f", {"5", "42", "ab", "3.14159"}, "+5|   42|ab |003.1"},
      {"%-5d|% d|%+d|%05d|%.3d|%.0d|%i", {"7", "7", "-7", "-42", "5", "0", "12"}, "7    | 7|-7|-0042|005||12"},
      {"%u|%5u|%+u", {"3", "-3", "4"}, "3|   -3|4"},
      {"%5s|%-3d|%%|%ld|%05s|%.2s", {"a", "b", "c", "ab", "abcdef"}, "    a|b  |%|c|   ab|ab"},
      {"%d|%d", {"-9223372036854775808", "99999999999999999999"}, "-9223372036854775808|99999999999999999999"},
      {"%.1f|%5.0f|%g|%8.3f|%-9.2e|%+g|%#.0f",
       {"1.26", "abc", "0.5", "2.5", "1234.5", "0.25", "3"},
       "1.3|    0|0.5|   2.500|1.23e+03 |+0.25|3."},
      {"%05f|%-6f", {"inf", "nan"}, "  inf|nan   "},
      {"%s %s %n %x %s", {"one"}, "one  %n %x "},
      {"%*d|%d", {"3"}, "%*d|3"},
      {"%d %d %d", {"1"}, "1  "},
      {"%5", {"1"}, "%5"},
      {nullptr, {"x"}, ""},
      {"100%", {}, "100%"},
      {"%s: 10% fee", {"Tax"}, "Tax: 10% fee"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTableText(c.format, c.args), c.want) << c.format;
  EXPECT_EQ(FormatTableText("%.999f", {"1"}).size(), 22u);
  for (const char* huge :
       {"%999999999d", "%-999999999s", "%.999999999d", "%999999999.999999999f", "%99999999999999999999d"})
    EXPECT_EQ(FormatTableText(huge, {"5"}).size(), 256u) << huge;
}

TEST_F(SlotTest, SkillSlotTakesKnownSkillsAndShowsTheLevel) {
  WriteUiBitmap("basic_interface/no_skill.bmp", 24, 24, 0xFF303030);
  WriteUiBitmap("item/heal.bmp", 24, 24, 0xFF00CC00);
  UISlotSkill heal;
  heal.known = heal.learned = true;
  heal.level = 3;
  heal.iconName = "heal";
  heal.name = "Heal";
  heal.levelUseSp = 22;
  skills[28] = heal;
  UISlotSkill unlearned = heal;
  unlearned.learned = false;
  skills[29] = unlearned;
  skills[2039] = heal;

  Host* host = MakeHost(5, 100, 100, 200, 100);
  auto* slot = new UIBasicSkillCtrl();
  slot->Create();
  EXPECT_EQ(slot->m_w, 24);
  host->AddChild(slot);
  Frame(500, 500);
  EXPECT_EQ(Px(slot, 0, 0), 0xFF303030u);

  DragState drag;
  drag.isSkill = true;
  drag.indexOrSkillId = 29;
  slot->OnDrop(0, 0, &drag);
  EXPECT_EQ(slot->m_skillId, -1);
  drag.indexOrSkillId = 28;
  drag.skillLevel = 0;
  slot->OnDrop(0, 0, &drag);
  EXPECT_EQ(slot->m_skillId, 28);
  EXPECT_EQ(EndDrags(), 2);
  engine.log.clear();
  Frame(500, 500);
  EXPECT_EQ(Px(slot, 0, 0), 0xFF00CC00u);
  ASSERT_EQ(engine.log.size(), 5u);
  EXPECT_EQ(engine.log[4].text, "3");  // level 0 in the slot: the skill's own
  EXPECT_EQ(std::make_pair(engine.log[4].x, engine.log[4].y), std::make_pair(24 - 6 - 1, 15));
  EXPECT_EQ(std::make_pair(engine.log[1].x, engine.log[1].y), std::make_pair(24 - 6 - 2, 15));

  drag.skillLevel = 10;
  slot->OnDrop(0, 0, &drag);
  engine.log.clear();
  Frame(500, 500);
  EXPECT_EQ(engine.log.back().text, "10");
  EXPECT_EQ(engine.log.back().x, 24 - 12 - 1);

  for (int i = 0; i < 3; ++i) Frame(105, 105);
  ASSERT_FALSE(tips.empty());
  EXPECT_EQ(tips.back(), "Heal Use Lv 3 (Sp : 22)");
  EXPECT_EQ(tipPoints.back(), std::make_pair(100, 100));
  slot->m_skillId = 2039;
  Frame(106, 105);
  for (int i = 0; i < 3; ++i) Frame(106, 105);
  EXPECT_EQ(tips.back(), "Heal Use Lv 3 (Sp : 22%)");

  slot->OnLBtnDblClk(1, 1);
  EXPECT_EQ(slot->m_skillId, -1);
  Frame(500, 500);
  EXPECT_EQ(Px(slot, 0, 0), 0xFF303030u);
}

TEST_F(SlotTest, SkillRightClickOpensTheDescriptionBesideTheClick) {
  UIWindowClass cls;
  cls.construct = [] { return std::make_unique<Host>(); };
  cls.width = 50;
  cls.height = 50;
  mgr->RegisterWindowClass(46, std::move(cls));
  Host* host = MakeHost(5, 100, 100, 200, 100);
  auto* slot = new UIBasicSkillCtrl();
  slot->Create();
  slot->Move(10, 10);
  host->AddChild(slot);
  Frame(115, 115, false, false, true);
  EXPECT_EQ(mgr->GetWindow(46), nullptr);  // empty slot
  slot->m_skillId = 28;
  Frame(115, 115, false, false, true);
  auto* desc = static_cast<Host*>(mgr->GetWindow(46));
  ASSERT_NE(desc, nullptr);
  ASSERT_EQ(desc->msgs.size(), 1u);
  EXPECT_EQ(desc->msgs[0], (Msg{nullptr, 61, 28, 0, 0, 0}));
  EXPECT_EQ(std::make_pair(desc->m_x, desc->m_y), std::make_pair(110 + 5 + 24, 110 + 5));
}

}  // namespace
}  // namespace ctest
