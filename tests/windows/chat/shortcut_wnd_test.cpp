// The shortcut bar (36) through the window manager: its hit test, its rows,
// drops onto it, using its slots, turning its pages and its cool-down sweeps.
#include "windows/chat/shortcut_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "mode/packets/packet_route.h"
#include "mode/packets/status_skill_packets.h"
#include "session/cooltimer_mgr.h"
#include "session/item_data.h"
#include "session/session_hooks.h"
#include "session/session_inventory.h"
#include "session/session_shortcuts.h"
#include "session/session_skills.h"
#include "session/skill_data.h"
#include "support/fake_servers.h"
#include "ui/controls/bitmap_button.h"
#include "ui/text_engine.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/chat/quick_slot_wnd.h"
#include "windows/items/item_window_util.h"
#include "windows/status/basic_info_wnd.h"
#include "windows/windows_fixture.h"
#include "world/mode_drag.h"

namespace wtest {
namespace {

std::vector<int> g_changed;  // entries announced to the game mode (message 253)

int SlotX(int column) { return UIShortCutWnd::SlotX(column); }

class ShortcutBar : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    RegisterStandIns({kWndSkillDesc});
    oldHooks = GetSessionHooks();
    CSessionHooks hooks = oldHooks;
    hooks.sendModeMsg = [](int message, intptr_t a, intptr_t, intptr_t, intptr_t) -> intptr_t {
      if (message == 253) g_changed.push_back(static_cast<int>(a));
      return 0;
    };
    SetSessionHooks(hooks);
    g_changed.clear();
    bar = Make<UIShortCutWnd>(kWndShortcut);
    ASSERT_NE(bar, nullptr);
    bar->Move(100, 200);
  }
  void TearDown() override {
    SetSessionHooks(oldHooks);
    WindowsTest::TearDown();
  }
  static void Learn(int id, int level, std::list<CSkillData>& list) {
    CSkillData skill(id);
    skill.m_level = level;
    list.push_back(skill);
  }
  static void Give(int index, int id, int type, int location = 0, bool identified = true, int worn = 0) {
    CItemData item;
    item.SetItemId(id);
    item.m_index = index;
    item.m_count = 3;
    item.m_type = type;
    item.m_location = location;
    item.m_wearLocation = worn;
    item.m_identified = identified ? 1 : 0;
    SessionInventory().AddInventoryItem(item, false);
  }
  std::pair<int, int> Screen(int x, int y) const {
    bar->LocalToScreen(&x, &y);
    return {x, y};
  }
  void DragSkill(int skillId, int level, int sourceKind, int slot) {
    game.Drag().m_drag = DragState{};
    game.Drag().m_drag.isSkill = true;
    game.Drag().m_drag.sourceKind = static_cast<uint8_t>(sourceKind);
    game.Drag().m_drag.indexOrSkillId = skillId;
    game.Drag().m_drag.skillLevel = level;
    game.Drag().m_drag.slot = slot;
  }
  bool DropAt(int x, int y) {
    const auto [sx, sy] = Screen(x, y);
    return game.DropDragAt(sx, sy);
  }
  const CShortcutSlot& Entry(int i) const { return SessionShortcuts().ShortcutSlots()[static_cast<size_t>(i)]; }

  CSessionHooks oldHooks;
  UIShortCutWnd* bar = nullptr;
};

// Opened for the first time, the bar stands clear of the basic information
// window at the top left (in its full layout too), on the screen.
TEST_F(WindowsTest, TheShortcutBarFirstOpensBesideTheBasicInformationWindow) {
  auto* bar = Make<UIShortCutWnd>(kWndShortcut);
  ASSERT_NE(bar, nullptr);
  const auto* basic = Make<UIBasicInfoWnd>(kWndBasicInfo);
  ASSERT_NE(basic, nullptr);
  const int basicRight = basic->m_x + UIBasicInfoWnd::kWidth, basicBottom = basic->m_y + UIBasicInfoWnd::kFullHeight;
  const bool apart = bar->m_x >= basicRight || bar->m_x + bar->m_w <= basic->m_x || bar->m_y >= basicBottom ||
                     bar->m_y + bar->m_h <= basic->m_y;
  EXPECT_TRUE(apart) << "the bar at (" << bar->m_x << ", " << bar->m_y << ") covers the basic information window";
  EXPECT_GE(bar->m_x, 0);
  EXPECT_GE(bar->m_y, 0);
  EXPECT_LE(bar->m_x + bar->m_w, mgr->GetScreenWidth());
}

TEST_F(ShortcutBar, HitTestCoversTwentySevenPixelsPerColumnAndOnlyTheShownRows) {
  struct Case {
    int rows, x, y, column, currentRow;
  };
  const Case cases[] = {
      {1, 15, 10, 0, 0},
      {1, 41, 10, 0, 0},
      {1, 42, 10, -1, 0},
      {1, 43, 10, -1, 0},
      {1, 44, 10, 1, 0},
      {1, 14, 10, -1, 0},
      {1, 15 + 29 * 8 + 26, 10, 8, 0},
      {1, 276, 10, -1, 0},
      {1, 20, 3, -1, 0},
      {1, 20, 33, -1, 0},
      {2, 20, 40, 0, 1},
      {4, 95, 131, 2, 3},
      {4, 100, 131, -1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows at " << c.x << "," << c.y);
    bar->m_rows = c.rows;
    SessionShortcuts().SetShortcutPageByte(0);
    EXPECT_EQ(bar->SlotAt(c.x, c.y), c.column);
    EXPECT_EQ(SessionShortcuts().GetShortcutPageByte(), c.currentRow);
  }
}

TEST_F(ShortcutBar, PlusStepsThroughFourRowsThenHidesAndMinusStopsAtOne) {
  EXPECT_EQ(bar->m_h, 33);
  EXPECT_TRUE(bar->m_minus->m_disabled);
  for (const int height : {66, 99, 132}) {
    ClickOn(bar->m_plus);
    EXPECT_EQ(bar->m_h, height);
    EXPECT_FALSE(bar->m_minus->m_disabled);
    // The buttons stay in the bottom right corner, plus below minus.
    EXPECT_EQ(bar->m_plus->m_y, height - bar->m_plus->m_h - 2);
    EXPECT_EQ(bar->m_minus->m_y, height - bar->m_minus->m_h - bar->m_plus->m_h - 6);
  }
  EXPECT_NE(bar->m_plus->m_normalName.find("btn_plus_disable"), std::string::npos);
  ClickOn(bar->m_plus);
  EXPECT_EQ(bar->m_rows, 1);
  EXPECT_EQ(bar->m_h, 33);
  EXPECT_FALSE(bar->m_show);
  // Plus on the hidden bar only shows it again.
  bar->SendMsg(nullptr, kMsgButtonClick, UIShortCutWnd::kPlusButton);
  EXPECT_TRUE(bar->m_show);
  EXPECT_EQ(bar->m_rows, 1);
  EXPECT_NE(bar->m_plus->m_normalName.find("btn_plus_normal"), std::string::npos);
  bar->SendMsg(nullptr, kMsgButtonClick, UIShortCutWnd::kMinusButton);
  EXPECT_EQ(bar->m_rows, 1);
  ClickOn(bar->m_plus);
  ClickOn(bar->m_plus);
  ClickOn(bar->m_minus);
  EXPECT_EQ(bar->m_h, 66);
  // The saved height restores the rows.
  bar->StoreInfo();
  ASSERT_NE(bar->m_layout, nullptr);
  EXPECT_EQ(bar->m_layout->rect.h, 66);
  bar->m_layout->rect = {40, 50, UIShortCutWnd::kWidth, 99};
  bar->SendMsg(nullptr, kMsgLayoutRecord, reinterpret_cast<intptr_t>(bar->m_layout));
  EXPECT_EQ(bar->m_rows, 3);
  EXPECT_EQ(bar->m_h, 99);
  EXPECT_EQ(bar->m_x, 40);
}

TEST_F(ShortcutBar, MovingSnapsToTheScreenAndToShownWindowsAndNeverAboveTheTop) {
  auto* quick = Make<UIQuikSlotWnd>(kWndQuickSlot);
  ASSERT_NE(quick, nullptr);
  quick->Move(500, 300);
  struct Case {
    const char* what;
    int x, y;
    bool quickShown;
    int wantX, wantY;
  };
  const int w = UIShortCutWnd::kWidth;
  const Case cases[] = {
      {"free", 100, 200, true, 100, 200},
      {"near the left edge", 7, 200, true, 0, 200},
      {"near the bottom", 100, 600 - 33 - 4, true, 100, 600 - 33},
      {"above the top", 100, -20, true, 100, 0},
      // Right edge 6 short of the quick slots' left edge, tops 5 apart.
      {"beside a window", 500 - w - 6, 305, true, 500 - w, 300},
      {"beside a hidden window", 500 - w - 6, 305, false, 500 - w - 6, 305},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    quick->SetShow(c.quickShown);
    bar->Move(c.x, c.y);
    EXPECT_EQ(bar->m_x, c.wantX);
    EXPECT_EQ(bar->m_y, c.wantY);
  }
}

TEST_F(ShortcutBar, DroppedSkillsFillTheirSlotOnceAPerRowAndLeaveWhenDraggedOff) {
  Learn(5, 10, SessionSkills().SkillList());
  DragSkill(5, 10, 0, -1);
  ASSERT_TRUE(DropAt(SlotX(2), 10));
  EXPECT_EQ(Entry(2).id, 5u);
  EXPECT_EQ(Entry(2).count, 10);
  EXPECT_EQ(g_changed, std::vector<int>{2});
  EXPECT_EQ(game.Codes(), std::vector<int>{18});
  // The same skill and level dropped elsewhere in the row moves there.
  g_changed.clear();
  DragSkill(5, 10, 0, -1);
  DropAt(SlotX(6), 10);
  EXPECT_EQ(Entry(2).id, 0u);
  EXPECT_EQ(Entry(6).id, 5u);
  EXPECT_EQ(g_changed, (std::vector<int>{2, 6}));
  // Dragged from the bar by the mouse and let go beside the slots: emptied.
  const auto [sx, sy] = Screen(SlotX(6) + 5, 10);
  Frame(sx, sy);
  Frame(sx, sy, true);
  ASSERT_TRUE(game.Drag().m_drag.isSkill);
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 7);
  EXPECT_EQ(game.Drag().m_drag.slot, 6);
  g_changed.clear();
  DropAt(5, 20);
  EXPECT_EQ(Entry(6).id, 0u);
  EXPECT_EQ(g_changed, std::vector<int>{6});
  // A skill the character does not know changes nothing; the drag ends.
  game.requests.clear();
  DragSkill(77, 1, 0, -1);
  DropAt(SlotX(0), 10);
  EXPECT_EQ(Entry(0).id, 0u);
  EXPECT_EQ(game.Codes(), std::vector<int>{18});
}

TEST_F(ShortcutBar, OnlyIdentifiedUsableItemsAreTaken) {
  struct Case {
    const char* what;
    int type, location;
    bool identified;
    bool taken;
  };
  const Case cases[] = {
      {"a potion", 0, 0, true, true},
      {"an arrow", 10, 0, true, true},
      {"an unidentified potion", 0, 0, false, false},
      {"a weapon with a location", 4, 2, true, true},
      {"equipment without a location", 4, 0, true, false},
      {"a card", 6, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionInventory().ClearInventory();
    SessionShortcuts().ClearShortcutSlots();
    game.requests.clear();
    Give(4, 501, c.type, c.location, c.identified);
    game.BeginItemDrag(1, SessionInventory().GetInventoryItemByIndex(4), 3, -1);
    ASSERT_TRUE(DropAt(SlotX(1), 10));
    EXPECT_EQ(Entry(1).id, c.taken ? 501u : 0u);
    EXPECT_EQ(game.Codes(), std::vector<int>{18});  // the drag always ends
    EXPECT_EQ(game.Drag().m_drag.sourceKind, 0);
  }
}

TEST_F(ShortcutBar, DoubleClickUsesTheSlotByItsKind) {
  Learn(5, 10, SessionSkills().SkillList());
  Give(2, 501, 0);
  Give(3, 12802, 0);
  Give(4, 1750, 10, 0x8000, true, 0);       // arrows, not worn
  Give(5, 1751, 10, 0x8000, true, 0x8000);  // arrows in the ammunition place
  Give(6, 1201, 4, 2, true, 0);             // a weapon
  struct Case {
    const char* what;
    CShortcutSlot slot;
    int answer;
    std::vector<int> codes;
    intptr_t a, b;
    size_t boxes;
  };
  const Case cases[] = {
      {"a skill at its level", {1, 5, 7}, 164, {113}, 0, 7, 0},
      {"a potion", {0, 501, 0}, 164, {27}, 2, 0, 0},
      {"item 12802 asks first, yes", {0, 12802, 0}, 164, {27}, 3, 0, 1},
      {"item 12802 asks first, no", {0, 12802, 0}, 165, {}, 0, 0, 1},
      {"arrows not in the ammunition place", {0, 1750, 0}, 164, {}, 0, 0, 0},
      {"arrows in the ammunition place", {0, 1751, 0}, 164, {87}, 5, 0x8000, 0},
      {"a weapon", {0, 1201, 0}, 164, {19}, 6, 2, 0},
      {"an item not carried", {0, 999, 0}, 164, {}, 0, 0, 0},
      {"an unknown skill", {1, 77, 1}, 164, {}, 0, 0, 0},
  };
  const auto [x, y] = Screen(SlotX(3) + 4, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionShortcuts().ShortcutSlots()[3] = c.slot;
    game.requests.clear();
    boxes.clear();
    boxAnswer = c.answer;
    UIMouseInput in;
    in.x = x;
    in.y = y;
    in.lDblClk = true;
    Frame(x, y);
    mgr->OnProcess(in);
    EXPECT_EQ(game.Codes(), c.codes);
    EXPECT_EQ(boxes.size(), c.boxes);
    if (!c.codes.empty() && c.codes[0] != 113) {
      EXPECT_EQ(game.requests[0].a, c.a);
      EXPECT_EQ(game.requests[0].b, c.b);
    } else if (!c.codes.empty()) {
      EXPECT_EQ(game.requests[0].b, c.b);
    }
  }
}

// A right press on an item's slot asks the item information window to show
// the item so that a second press closes it.
TEST_F(ShortcutBar, ARightPressOnAnItemAsksForInformationThatASecondPressCloses) {
  RegisterStandIns({kWndItemInfo});
  Give(2, 501, 0);
  SessionShortcuts().ShortcutSlots()[3] = {0, 501, 0};
  EXPECT_EQ(RightPressKeepFlag(bar, SlotX(3) + 4, 10), 0);
}

TEST_F(ShortcutBar, RefreshLowersLevelsAboveTheLearnedOne) {
  Learn(5, 7, SessionSkills().SkillList());
  // Without a chosen casting level the entry simply takes the learned level:
  // nothing to report. With one chosen above what is learned, the entry is
  // lowered and the server told.
  struct Case {
    int chosen;
    std::vector<int> reported;
  };
  for (const Case& c : {Case{0, {}}, Case{9, {4}}}) {
    SCOPED_TRACE(c.chosen);
    SessionSkills().SetSkillUseLevel(5, c.chosen);
    SessionShortcuts().ShortcutSlots()[4] = {1, 5, 10};
    g_changed.clear();
    bar->SendMsg(nullptr, kMsgReread);
    EXPECT_EQ(Entry(4).count, 7);
    EXPECT_EQ(g_changed, c.reported);
    EXPECT_EQ(bar->m_slots[4], &SessionShortcuts().ShortcutSlots()[4]);
  }
}

TEST_F(ShortcutBar, TurningPagesRotatesEntriesAndMovesRunningOverlays) {
  struct Case {
    int from, steps, to;
  };
  for (const Case c : {Case{3, 1, 0}, Case{0, 6, 2}, Case{2, 0, 2}, Case{2, -1, 2}, Case{1, 3, 0}}) {
    SessionShortcuts().SetShortcutPage(c.from);
    bar->SendMsg(nullptr, kMsgTurnShortcutPage, c.steps);
    EXPECT_EQ(SessionShortcuts().GetShortcutPage(), c.to) << c.from << " + " << c.steps;
  }
  SessionShortcuts().SetShortcutPage(0);
  bar->SendMsg(nullptr, kMsgTurnShortcutPage, 1);
  EXPECT_EQ(bar->m_slots[0], &SessionShortcuts().ShortcutSlots()[9]);
  EXPECT_EQ(bar->m_slots[35], &SessionShortcuts().ShortcutSlots()[8]);

  SessionShortcuts().SetShortcutPage(0);
  const uint32_t now = plat::GetTickMs();
  SessionSkills().SkillCooldowns().push_back(CSkillCooldown(5, now, 5000));
  SessionSkills().SkillCooldowns().back().overlays.emplace_back(3, SlotX(3), 4, 5000, static_cast<int32_t>(now), 0, 0);
  SessionSkills().SkillCooldowns().push_back(CSkillCooldown(6, now - 5000, 4999));  // run out
  bar->SendMsg(nullptr, kMsgTurnShortcutPage, 1);
  ASSERT_EQ(SessionSkills().SkillCooldowns().size(), 1u);
  const CCooltimer& moved = SessionSkills().SkillCooldowns().front().overlays.front();
  EXPECT_EQ(moved.m_ownerKey, 30);
  EXPECT_EQ(moved.m_y, 4 + 99);
}

TEST_F(ShortcutBar, DrawingRegistersSkillIconsAndLaysSweepsOverTheCoolingOnes) {
  ASSERT_TRUE(CCooltimerMgr::CreateInstance());                        // the sweeps are laid out too
  bar->SendMsg(nullptr, kMsgButtonClick, UIShortCutWnd::kPlusButton);  // two rows
  Learn(5, 10, SessionSkills().SkillList());
  Learn(6, 10, SessionSkills().SkillList());
  Learn(8001, 5, SessionSkills().HomunSkillList());
  Learn(8201, 5, SessionSkills().MercSkillList());
  SessionShortcuts().ShortcutSlots()[0] = {1, 5, 10};
  SessionShortcuts().ShortcutSlots()[1] = {1, 6, 10};
  SessionShortcuts().ShortcutSlots()[10] = {1, 8001, 5};
  SessionShortcuts().ShortcutSlots()[11] = {1, 8201, 5};
  bar->SendMsg(nullptr, kMsgReread);
  struct Case {
    const char* what;
    int timer;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"one skill's own", 5, {0}},
      {"577: every skill but the homunculus's", 577, {0, 1, 11}},
      {"9999: the homunculus's and the mercenary's", 9999, {10, 11}},
      {"a skill not on the bar", 42, {}},
  };
  // A skill's picture is the one the session names (without a skill name
  // table every skill is "Zero Skill"); the fallback only stands in for a
  // missing one.
  WriteUiBitmap("item\\Zero Skill.bmp", 24, 24, 0xFF20C040);
  WriteUiBitmap("item\\am_berserkpitcher.bmp", 24, 24, 0xFFC02040);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionSkills().SkillCooldowns().clear();
    SessionSkills().SkillCooldowns().push_back(CSkillCooldown(c.timer, plat::GetTickMs(), 3000));
    Frame(0, 0);
    EXPECT_EQ(bar->m_surface->GetPixel(SlotX(0) + 12, 4 + 12) & 0xFFFFFF, 0x20C040u);
    const auto& icons = SessionSkills().ShortcutCooldownIcons();
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_EQ(icons[2].key, 10);
    EXPECT_EQ(icons[2].x, SlotX(1));
    EXPECT_EQ(icons[2].y, 33 + 4);
    std::vector<int> keys;
    for (const CCooltimer& overlay : SessionSkills().SkillCooldowns().front().overlays)
      keys.push_back(overlay.m_ownerKey);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, c.keys);
    // A second frame adds no second sweep.
    Frame(0, 0);
    EXPECT_EQ(SessionSkills().SkillCooldowns().front().overlays.size(), c.keys.size());
  }
  // Run out: the draw drops it.
  clock->Advance(3001);
  Frame(0, 0);
  EXPECT_TRUE(SessionSkills().SkillCooldowns().empty());
  CCooltimerMgr::DestroyInstance();
}

// Paints each character as a 5 x 8 block with a notch that depends on the
// character, so a shifted, clipped or recoloured copy shows.
class BlockTextEngine : public UITextEngine {
 public:
  void Measure(std::string_view text, const UIFontSpec& font, int* width, int* height) override {
    if (width) *width = 6 * static_cast<int>(text.size());
    if (height) *height = font.height;
  }
  void Draw(UISurface& surface, int x, int y, std::string_view text, const UIFontSpec&, uint32_t colour) override {
    for (size_t i = 0; i < text.size(); ++i)
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 5; ++col)
          if (row != (text[i] & 7)) surface.SetPixel(x + 6 * static_cast<int>(i) + col, y + row, colour);
  }
};

TEST_F(ShortcutBar, CountsAndLevelsLookAsIfDrawnWithTheirOutline) {
  BlockTextEngine blocks;
  UITextEngine* old = GetUITextEngine();
  SetUITextEngine(&blocks);
  Learn(5, 10, SessionSkills().SkillList());
  Learn(6, 200, SessionSkills().SkillList());
  Give(2, 501, 0);  // three of them
  // Without a chosen casting level a skill shows its learned level.
  SessionShortcuts().ShortcutSlots()[0] = {1, 5, 7};
  SessionShortcuts().ShortcutSlots()[4] = {0, 501, 0};
  SessionShortcuts().ShortcutSlots()[8] = {1, 6, 1};
  for (const int pass : {0, 1}) {  // the first draw makes the copies, the second uses them
    SCOPED_TRACE(pass);
    bar->SendMsg(nullptr, kMsgReread);
    Frame(0, 0);
    struct Shown {
      int column;
      std::string text;
    };
    for (const Shown& n : {Shown{0, "10"}, Shown{4, "3"}, Shown{8, "200"}}) {
      UIWindow reference;
      reference.Create(bar->m_w, bar->m_h);
      const int x = SlotX(n.column), y = 4;
      const int right = x + 27 - UIWindow::GetTextWidth(n.text, 0, 0, 11, false);
      reference.TextOutWithOutline(right, y + 17, n.text, 0, 0x000000, 0xFFFFFF, 0, 11, false);
      for (int py = y + 15; py < y + 17 + 10; ++py) {
        for (int px = right - 1; px <= x + 28; ++px) {
          const uint32_t want = reference.m_surface->GetPixel(px, py);
          if (want == kColorKey) continue;  // the icon or frame shows there
          ASSERT_EQ(bar->m_surface->GetPixel(px, py), want) << n.text << " at " << px << "," << py;
        }
      }
    }
  }
  SetUITextEngine(old);
}

TEST_F(ShortcutBar, AMovedCoolingSkillTakesItsSweepAlong) {
  Learn(5, 10, SessionSkills().SkillList());
  SessionShortcuts().ShortcutSlots()[1] = {1, 5, 10};
  bar->SendMsg(nullptr, kMsgReread);
  SessionSkills().SkillCooldowns().push_back(CSkillCooldown(5, plat::GetTickMs(), 3000));
  Frame(0, 0);
  ASSERT_EQ(SessionSkills().SkillCooldowns().front().overlays.size(), 1u);
  DragSkill(5, 10, 7, 1);
  DropAt(SlotX(4), 10);
  EXPECT_EQ(Entry(4).id, 5u);
  EXPECT_EQ(Entry(1).id, 0u);
  const auto& overlays = SessionSkills().SkillCooldowns().front().overlays;
  ASSERT_EQ(overlays.size(), 1u);
  EXPECT_EQ(overlays.front().m_ownerKey, 4);
  EXPECT_EQ(overlays.front().m_x, SlotX(4));
}

TEST_F(ShortcutBar, QuickSlotsTakeDropsShowOnlyWhatTheCharacterHasAndUseWithoutAsking) {
  auto* quick = Make<UIQuikSlotWnd>(kWndQuickSlot);
  ASSERT_NE(quick, nullptr);
  quick->Move(400, 100);
  struct Hit {
    int x, y, slot;
  };
  for (const Hit h : {Hit{5, 5, 0}, Hit{30, 5, 0}, Hit{31, 5, -1}, Hit{33, 5, 1}, Hit{58, 5, 1}, Hit{59, 5, -1},
                      Hit{34, 24, -1}, Hit{20, -1, -1}, Hit{90, 5, -1}})
    EXPECT_EQ(quick->SlotAt(h.x, h.y), h.slot) << h.x << "," << h.y;

  Learn(5, 10, SessionSkills().SkillList());
  DragSkill(5, 4, 0, -1);
  int x = UIQuikSlotWnd::SlotX(1) + 3, y = 8;
  quick->LocalToScreen(&x, &y);
  ASSERT_TRUE(game.DropDragAt(x, y));
  EXPECT_EQ(SessionShortcuts().ExtraShortcutSlots()[1].id, 5u);
  EXPECT_EQ(g_changed, std::vector<int>{37});
  // No casting level chosen: shown and used at the learned level.
  EXPECT_EQ(quick->m_slots[1].count, 10);

  Give(3, 12802, 0);
  Give(4, 1751, 10, 0x8000, true, 0x8000);
  SessionShortcuts().ExtraShortcutSlots()[0] = {0, 12802, 0};
  quick->SendMsg(nullptr, kMsgReread);
  game.requests.clear();
  quick->SendMsg(nullptr, kMsgUseShortcut, 0);
  EXPECT_EQ(game.Codes(), std::vector<int>{27});
  EXPECT_TRUE(boxes.empty());
  SessionShortcuts().ExtraShortcutSlots()[0] = {0, 1751, 0};
  quick->SendMsg(nullptr, kMsgReread);
  game.requests.clear();
  quick->SendMsg(nullptr, kMsgUseShortcut, 0);
  EXPECT_EQ(game.Codes(), (std::vector<int>{20, 87}));  // the worn ammunition comes off first
  // Entries the character no longer has show empty and do nothing.
  SessionInventory().ClearInventory();
  SessionSkills().SkillList().clear();
  quick->SendMsg(nullptr, kMsgReread);
  EXPECT_EQ(quick->m_slots[0].id, 0u);
  EXPECT_EQ(quick->m_slots[1].id, 0u);
  game.requests.clear();
  quick->SendMsg(nullptr, kMsgUseShortcut, 1);
  EXPECT_TRUE(game.requests.empty());
  Frame(0, 0);
}

// The quick slots show the sweeps of their cooling skills from their own list
// (the bar keeps its own), and a sweep goes with its skill to the other slot
// and away with it when the skill is dragged off.
TEST_F(ShortcutBar, QuickSlotsSweepTheirCoolingSkillsAndTheSweepFollowsTheSkill) {
  ASSERT_TRUE(CCooltimerMgr::CreateInstance());
  auto* quick = Make<UIQuikSlotWnd>(kWndQuickSlot);
  ASSERT_NE(quick, nullptr);
  quick->Move(400, 100);
  Learn(5, 10, SessionSkills().SkillList());
  Learn(6, 10, SessionSkills().SkillList());
  SessionShortcuts().ExtraShortcutSlots()[0] = {1, 5, 10};
  SessionShortcuts().ExtraShortcutSlots()[1] = {1, 6, 10};
  quick->SendMsg(nullptr, kMsgReread);
  SessionSkills().SkillCooldowns().push_back(CSkillCooldown(5, plat::GetTickMs(), 3000));
  const auto keys = [] {
    std::vector<int> out;
    for (const CCooltimer& overlay : SessionSkills().SkillCooldowns().front().quickSlotOverlays)
      out.push_back(overlay.m_ownerKey * 1000 + overlay.m_x);
    return out;
  };
  Frame(0, 0);
  const auto& icons = SessionSkills().QuickSlotCooldownIcons();
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(std::vector<int>({icons[1].skillId, icons[1].key, icons[1].x, icons[1].y}),
            std::vector<int>({6, 1, UIQuikSlotWnd::SlotX(1), 5}));
  EXPECT_EQ(keys(), std::vector<int>{UIQuikSlotWnd::SlotX(0)});
  EXPECT_TRUE(SessionSkills().SkillCooldowns().front().overlays.empty());  // nothing of it on the bar
  Frame(0, 0);
  EXPECT_EQ(keys().size(), 1u);

  const auto dropOnQuick = [&](int x, int y) {
    quick->LocalToScreen(&x, &y);
    return game.DropDragAt(x, y);
  };
  DragSkill(5, 10, kDragFromQuickSlot, 0);
  ASSERT_TRUE(dropOnQuick(UIQuikSlotWnd::SlotX(1) + 3, 8));
  EXPECT_EQ(SessionShortcuts().ExtraShortcutSlots()[1].id, 5u);
  EXPECT_EQ(SessionShortcuts().ExtraShortcutSlots()[0].id, 0u);
  EXPECT_EQ(keys(), std::vector<int>{1000 + UIQuikSlotWnd::SlotX(1)});
  Frame(0, 0);
  EXPECT_EQ(keys(), std::vector<int>{1000 + UIQuikSlotWnd::SlotX(1)});

  DragSkill(5, 10, kDragFromQuickSlot, 1);
  ASSERT_TRUE(dropOnQuick(59, 8));  // inside the window, outside the slots
  EXPECT_EQ(SessionShortcuts().ExtraShortcutSlots()[1].id, 0u);
  EXPECT_TRUE(keys().empty());

  // A skill the character no longer has loses its sweep at the next refresh.
  SessionShortcuts().ExtraShortcutSlots()[0] = {1, 5, 10};
  quick->SendMsg(nullptr, kMsgReread);
  Frame(0, 0);
  ASSERT_EQ(keys(), std::vector<int>{UIQuikSlotWnd::SlotX(0)});
  SessionSkills().SkillList().clear();
  quick->SendMsg(nullptr, kMsgReread);
  EXPECT_TRUE(keys().empty());
  Frame(0, 0);
  EXPECT_TRUE(keys().empty());
  CCooltimerMgr::DestroyInstance();
}

// A skill the map server starts cooling down (anew, or partly run), moved
// 2.1 s later to a window that did not show it (dragged with the mouse from
// one window's slot and dropped on the other's), sweeps on from where its
// cool-down stands, like the sweep it left, not fully covered again.
TEST_F(ShortcutBar, AMovedCoolingSkillSweepsOnFromWhereItsCoolDownStands) {
  ASSERT_TRUE(CCooltimerMgr::CreateInstance());
  auto* quick = Make<UIQuikSlotWnd>(kWndQuickSlot);
  ASSERT_NE(quick, nullptr);
  quick->Move(400, 100);
  Learn(5, 10, SessionSkills().SkillList());
  CStatusSkillPackets packets(game);
  const auto atBar = [&](int column) { return Screen(SlotX(column) + 5, 10); };
  const auto atQuick = [&](int slot) {
    int x = UIQuikSlotWnd::SlotX(slot) + 5, y = 10;
    quick->LocalToScreen(&x, &y);
    return std::pair<int, int>{x, y};
  };
  using testsupport::Pkt;
  struct Case {
    const char* what;
    testsupport::Bytes packet;
    bool fromBar;      // bar slot 0 to quick slot 1, else quick slot 1 to bar slot 2
    int darkVertices;  // three for each eighth of the face still to sweep
  } cases[] = {
      {"4 s, bar to quick slot", Pkt(0x043d).U16(5).U32(4000).Finish(), true, 12},
      {"4 s, quick slot to bar", Pkt(0x043d).U16(5).U32(4000).Finish(), false, 12},
      {"4 s left of 9 s, bar to quick slot", Pkt(0x0a3a).U16(5).U32(9000).U32(4000).Finish(), true, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionSkills().SkillCooldowns().clear();
    SessionShortcuts().ShortcutSlots()[0] = c.fromBar ? CShortcutSlot{1, 5, 10} : CShortcutSlot{};
    SessionShortcuts().ShortcutSlots()[2] = CShortcutSlot{};
    SessionShortcuts().ExtraShortcutSlots()[1] = c.fromBar ? CShortcutSlot{} : CShortcutSlot{1, 5, 10};
    bar->SendMsg(nullptr, kMsgReread);
    quick->SendMsg(nullptr, kMsgReread);
    Frame(0, 0);  // the icons are shown
    ASSERT_TRUE(RoutePacket(packets, c.packet.data(), c.packet.size()));
    ASSERT_EQ(SessionSkills().SkillCooldowns().size(), 1u);
    const CSkillCooldown& cooldown = SessionSkills().SkillCooldowns().front();
    const std::list<CCooltimer>& left = c.fromBar ? cooldown.overlays : cooldown.quickSlotOverlays;
    const std::list<CCooltimer>& made = c.fromBar ? cooldown.quickSlotOverlays : cooldown.overlays;
    ASSERT_EQ(left.size(), 1u);
    ASSERT_TRUE(made.empty());

    clock->Advance(2100);
    const auto [fromX, fromY] = c.fromBar ? atBar(0) : atQuick(1);
    Frame(fromX, fromY);
    Frame(fromX, fromY, true);
    ASSERT_TRUE(game.Drag().m_drag.isSkill);
    const auto [toX, toY] = c.fromBar ? atQuick(1) : atBar(2);
    Frame(toX, toY);
    ASSERT_TRUE(game.DropDragAt(toX, toY));
    Frame(toX, toY, false, true);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front().m_vertexCount, c.darkVertices);
    EXPECT_EQ(made.front().m_vertexCount, left.front().m_vertexCount);
  }
  CCooltimerMgr::DestroyInstance();
}

}  // namespace
}  // namespace wtest
