// The item information window and its relatives through the real window
// manager: a second request for the shown item closes it (a kept request
// refreshes it), the comparison view shows the worn item left of it and
// follows it, the card slots open the card windows, the height rules, the
// option text wrapping and the card picture's toggle.
#include "windows/items/item_collection_wnd.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "app/lua_bridge.h"
#include "items_fixture.h"
#include "session/item_table.h"
#include "session/session_equipment.h"
#include "session/session_scripts.h"
#include "support/temp_dir.h"
#include "tools/act_writer.h"
#include "tools/spr_writer.h"
#include "ui/controls/sprite_button.h"
#include "ui/controls/text_viewer.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "windows/item_move_info.h"
#include "windows/items/item_flags.h"
#include "windows/items/item_window_util.h"

namespace wtest {
namespace {

class ItemInfo : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    RegisterStandIns({kWndPreviewEquip, kWndItemParam});
  }
  void TearDown() override {
    g_cardNameTable.clear();
    ItemWindowsTest::TearDown();
  }
  UIItemCollectionWnd* Info() { return dynamic_cast<UIItemCollectionWnd*>(mgr->GetWindow(kWndItemInfo)); }
  static CItemData Knife() {
    CItemData knife = Item(9, kKnife, 4, 1);
    knife.m_location = 2;
    return knife;
  }
};

TEST_F(ItemInfo, ASecondRequestForTheSameItemClosesAKeptOneRefreshes) {
  const CItemData potion = Item(4, kPotion, 0, 3);
  ShowItemInfo(potion, 0);
  ASSERT_NE(Info(), nullptr);
  EXPECT_EQ(Info()->m_item.m_itemId, "501");
  EXPECT_EQ(Info()->m_w, UIItemCollectionWnd::kWidth);
  ShowItemInfo(potion, 1);
  EXPECT_NE(Info(), nullptr);
  ShowItemInfo(potion, 0);
  EXPECT_EQ(Info(), nullptr);

  // Another refine level is another item.
  ShowItemInfo(Knife(), 0);
  CItemData refined = Knife();
  refined.m_refine = 4;
  ShowItemInfo(refined, 0);
  ASSERT_NE(Info(), nullptr);
  EXPECT_EQ(Info()->m_item.m_refine, 4);
}

// A row of another table (here the slot table) makes an entry that has a
// name but no resource name: the window opens with no picture.
TEST_F(ItemInfo, AnItemWithoutAResourceNameShowsNoPicture) {
  constexpr int kBare = 7001;
  GetOrAddItemTableEntry(kBare).m_locationMask = 2;
  for (const bool identified : {true, false}) {
    SCOPED_TRACE(identified);
    ShowItemInfo(Item(5, kBare, 4, 1, identified), 0);
    ASSERT_NE(Info(), nullptr);
    EXPECT_EQ(Info()->m_picturePath, "");
    ShowItemInfo(Item(5, kBare, 4, 1, identified), 0);  // the second request closes it
    EXPECT_EQ(Info(), nullptr);
  }
}

TEST_F(ItemInfo, TheComparisonViewShowsTheWornItemBesideIt) {
  CItemData worn = Knife();
  worn.m_index = 3;
  worn.m_wearLocation = 2;
  worn.m_refine = 7;
  SessionEquipment().SetEquipSlotRecord(1, worn);
  g_itemCompare = 1;
  ShowItemInfo(Knife(), 0);
  UIItemCollectionWnd* info = Info();
  ASSERT_NE(info, nullptr);
  auto* compare = dynamic_cast<UIItemCollectionWnd*>(mgr->GetWindow(kWndItemCompare));
  ASSERT_NE(compare, nullptr);
  EXPECT_EQ(compare->m_item.m_refine, 7);
  EXPECT_EQ(compare->m_x, info->m_x - info->m_w);
  EXPECT_EQ(compare->m_y, info->m_y);
  info->Move(400, 90);
  EXPECT_EQ(compare->m_x, 400 - info->m_w);
  EXPECT_EQ(compare->m_y, 90);

  // With the compare option off, or for an item nothing is worn for, it goes.
  for (const CItemData& other : {Item(4, kPotion, 0, 1), Knife()}) {
    g_itemCompare = other.m_itemId == "501" ? 1 : 0;
    ShowItemInfo(other, 1);
    EXPECT_FALSE(IsOpen(kWndItemCompare)) << other.m_itemId;
  }
  g_itemCompare = 1;
  ShowItemInfo(Knife(), 1);
  EXPECT_TRUE(IsOpen(kWndItemCompare));
  mgr->DeleteWindow(kWndItemInfo);
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndItemCompare));
  g_itemCompare = 0;
}

// Dragging window 12 by its title strip fades the comparison view with it,
// and the release brings both back.
TEST_F(ItemInfo, TheComparisonViewFadesWithTheDraggedWindow) {
  CItemData worn = Knife();
  worn.m_index = 3;
  worn.m_wearLocation = 2;
  SessionEquipment().SetEquipSlotRecord(1, worn);
  g_itemCompare = 1;
  ShowItemInfo(Knife(), 0);
  UIItemCollectionWnd* info = Info();
  ASSERT_NE(info, nullptr);
  UIWindow* compare = mgr->GetWindow(kWndItemCompare);
  ASSERT_NE(compare, nullptr);
  const int x = info->m_x + 120, y = info->m_y + 5;
  Frame(x, y);
  Frame(x, y, true);
  EXPECT_EQ(info->m_alphaTarget, UIFrameWnd::kDragAlpha);
  EXPECT_EQ(compare->m_alphaTarget, info->m_alphaTarget);
  EXPECT_EQ(compare->m_fadeStartTick, info->m_fadeStartTick);
  Frame(x, y, false, true);
  EXPECT_EQ(info->m_alphaTarget, 255);
  EXPECT_EQ(compare->m_alphaTarget, 255);
  g_itemCompare = 0;
}

TEST_F(ItemInfo, AComparisonViewLeftOfTheScreenEdgeIsKeptOnTheScreen) {
  CItemData worn = Knife();
  worn.m_index = 3;
  worn.m_wearLocation = 2;
  SessionEquipment().SetEquipSlotRecord(1, worn);
  g_itemCompare = 1;
  ShowItemInfo(Knife(), 0);
  UIItemCollectionWnd* info = Info();
  ASSERT_NE(info, nullptr);
  UIWindow* compare = mgr->GetWindow(kWndItemCompare);
  ASSERT_NE(compare, nullptr);
  // Window 12 at the left edge: the comparison view is clamped to x 0, not
  // left at -280 out of sight.
  info->Move(0, 90);
  EXPECT_EQ(std::make_pair(compare->m_x, compare->m_y), std::make_pair(0, 90));
  // Made while window 12 stands there, it is placed the same way.
  mgr->DeleteWindow(kWndItemCompare);
  Frame(0, 0);
  ShowItemInfo(Knife(), 1);
  compare = mgr->GetWindow(kWndItemCompare);
  ASSERT_NE(compare, nullptr);
  EXPECT_EQ(std::make_pair(compare->m_x, compare->m_y), std::make_pair(0, 90));
  g_itemCompare = 0;
}

// A window grown past the screen's bottom edge comes back onto the screen:
// grown by its grip, when the player lets the grip go, and grown for the
// card strip of equipment shown while the window stands low on the screen.
TEST_F(ItemInfo, AWindowGrownPastTheBottomEdgeIsKeptOnTheScreen) {
  const int bottom = mgr->GetScreenHeight();
  ShowItemInfo(Item(4, kPotion, 0, 1), 0);
  UIItemCollectionWnd* info = Info();
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->m_h, UIItemCollectionWnd::kHeight);
  info->Move(100, bottom - info->m_h);
  int gx = info->m_grip->m_w / 2, gy = info->m_grip->m_h / 2;
  info->m_grip->LocalToScreen(&gx, &gy);
  Frame(gx, gy);
  Frame(gx, gy, true);
  Frame(gx, bottom - 1);
  const int grown = UIItemCollectionWnd::kHeight + (bottom - 1 - gy);
  ASSERT_EQ(info->m_h, grown);
  EXPECT_GT(info->m_y + info->m_h, bottom);  // the grip follows the mouse past the edge
  Frame(gx, bottom - 1, false, true);
  EXPECT_EQ(std::make_pair(info->m_y, info->m_h), std::make_pair(bottom - grown, grown));

  // Back at the smallest height on the last rows, then a knife: its card
  // strip makes the window 175 pixels tall.
  ShowItemInfo(Item(4, kPotion, 0, 1), 1);
  info->Move(100, bottom - info->m_h);
  ShowItemInfo(Knife(), 0);
  ASSERT_TRUE(info->m_cardStrip);
  EXPECT_EQ(info->m_h, 175);
  EXPECT_EQ(info->m_y + info->m_h, bottom);
}

// The two book buttons name what they do when the mouse rests on them.
TEST_F(ItemInfo, TheBookButtonsShowTheirTooltips) {
  g_bookItemTable[kPotion] = {};
  ShowItemInfo(AddInventory(4, kPotion, 0, 1), 0);
  ASSERT_NE(Info(), nullptr);
  for (const int k : {0, 1}) {
    SCOPED_TRACE(k);
    const UISpriteButton* button = Info()->m_book[k];
    ASSERT_EQ(button->m_y, 6);
    int x = button->m_w / 2, y = button->m_h / 2;
    button->LocalToScreen(&x, &y);
    for (int i = 0; i < 12; ++i) Frame(x, y);  // rest until the tooltip shows
    EXPECT_EQ(BalloonText(), k == 0 ? "Read the book" : "Read it aloud");
    Frame(0, 0);
  }
  g_bookItemTable.clear();
}

// A script's option text is a printf format for the option's value and
// parameter: its flags and widths show as printf shows them.
TEST_F(ItemInfo, OptionTextsHonourTheirFlagsAndWidths) {
  SessionScripts().m_luaBridge = new CLuaBridge();
  SessionScripts().m_luaBridge->Create();
  const std::string script =
      "local names = { [1] = 'ATK %+d (%3d)', [2] = '%-4d|%05.1f%%' }\n"
      "function GetVarOptionName(id) return names[id] end\n";
  ASSERT_TRUE(SessionScripts().m_luaBridge->RunBuffer(
      std::span(reinterpret_cast<const uint8_t*>(script.data()), script.size()), "test", true));
  CItemData knife = Knife();
  knife.m_optionCount = 2;
  knife.m_options[0] = CItemOption{1, 5, 3};
  knife.m_options[1] = CItemOption{2, static_cast<uint16_t>(-7), 9};
  ShowItemInfo(knife, 0);
  ASSERT_NE(Info(), nullptr);
  const std::map<int, std::list<std::string>> want = {{0, {"ATK +5 (  3)"}}, {1, {"-7  |009.0%"}}};
  EXPECT_EQ(Info()->m_sections, want);
}

TEST_F(ItemInfo, CardSlotsOpenTheCardWindows) {
  CItemData knife = Knife();
  knife.m_cards[1] = kCard;
  ShowItemInfo(knife, 0);
  UIItemCollectionWnd* info = Info();
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->m_cardStrip);
  EXPECT_GE(info->m_h, 175);
  EXPECT_EQ(info->HitCardSlot(4 + 25 * 0 + 10, info->m_h - 10, nullptr, nullptr), -1);  // empty
  EXPECT_EQ(info->HitCardSlot(4 + 25 * 1 + 10, info->m_h - 10, nullptr, nullptr), 1);
  EXPECT_EQ(info->HitCardSlot(4 + 25 * 1 + 10, info->m_h - 30, nullptr, nullptr), -1);  // above the strip
  info->OnRBtnDown(4 + 25 * 1 + 10, info->m_h - 10);
  auto* card = dynamic_cast<UIItemCollectionWnd*>(mgr->GetWindow(kWndCardInfo));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->m_item.m_itemId, "4001");
  EXPECT_EQ(card->m_item.m_type, 6);
  EXPECT_FALSE(IsOpen(kWndCardCompare));  // no comparison open
}

// A card in a slot of the strip is drawn with the card's unidentified
// picture, not its identified one.
TEST_F(ItemInfo, ACardInASlotShowsTheCardsUnidentifiedPicture) {
  constexpr uint32_t kUnknownCardColour = 0xFF20C040;
  GetOrAddItemTableEntry(kCard).m_unidentifiedResName = "card_unknown";
  WriteUiBitmap("item\\card_unknown.bmp", 24, 24, kUnknownCardColour);
  CItemData knife = Knife();
  knife.m_cards[1] = kCard;
  ShowItemInfo(knife, 0);
  UIItemCollectionWnd* info = Info();
  ASSERT_NE(info, nullptr);
  Frame(2, 2);
  ASSERT_NE(info->m_surface, nullptr);
  EXPECT_EQ(info->m_surface->GetPixel(4 + 25 * 1 + 12, info->m_h - 26 + 12) & 0xFFFFFF, kUnknownCardColour & 0xFFFFFF);
}

TEST_F(ItemInfo, HeightStaysWithinItsBoundsAndOptionTextsWrap) {
  ShowItemInfo(Item(4, kPotion, 0, 1), 0);
  UIItemCollectionWnd* info = Info();
  ASSERT_NE(info, nullptr);
  info->SetHeight(50);
  EXPECT_EQ(info->m_h, UIItemCollectionWnd::kHeight);
  info->SetHeight(2000);
  EXPECT_EQ(info->m_h, UIItemCollectionWnd::kMaxHeight);

  struct Case {
    std::string text;
    std::list<std::string> lines;
  };
  // The bench's text engine: 6 pixels a byte, so 42 bytes fill 254 pixels.
  const std::string long50(50, 'a');
  const std::string wide = std::string(40, 'b') + "\xB0\xA1\xB0\xA1";  // two double-byte characters
  const Case cases[] = {
      {"short", {"short"}},
      {long50, {std::string(42, 'a'), std::string(8, 'a')}},
      {std::string(45, 'c') + "\nx", {std::string(42, 'c'), std::string(3, 'c'), "x"}},
      {wide, {std::string(40, 'b') + "\xB0\xA1", "\xB0\xA1"}},
  };
  for (const Case& c : cases) {
    std::list<std::string> out;
    info->WrapOptionText(c.text, UIItemCollectionWnd::kOptionWrapWidth, &out);
    EXPECT_EQ(out, c.lines) << c.text;
  }
}

// An item with move restrictions shows the move-information line under the
// text area, inside the window, whether the window grew straight to fit it
// (a short item) or through the card strip's height rule.
TEST_F(ItemInfo, TheMoveInfoLineSitsUnderTheTextAreaInsideTheWindow) {
  for (const CItemData& item : {Item(4, kPotion, 0, 1), Knife()}) {
    SCOPED_TRACE(item.m_itemId);
    CItemMoveInfo entry;
    entry.m_itemId = ParseItemId(item.m_itemId.c_str());
    g_itemMoveInfoTable[entry.m_itemId] = entry;
    ShowItemInfo(item, 0);
    UIItemCollectionWnd* info = Info();
    ASSERT_NE(info, nullptr);
    Frame(2, 2);
    const UIWindow* line = info->m_moveInfo;
    const UIWindow* text = info->m_textArea;
    EXPECT_EQ(std::make_pair(line->m_x, line->m_y), std::make_pair(text->m_x, text->m_y + text->m_h));
    EXPECT_LE(line->m_y + line->m_h, info->m_h);
    mgr->DeleteWindow(kWndItemInfo);
    Frame(2, 2);
  }
  g_itemMoveInfoTable.clear();
}

TEST_F(ItemInfo, TheCardPictureTogglesForTheSameCardAndClosesForOthers) {
  g_cardNameTable[kCard] = CCardNameEntry{"poring", "Poring", nullptr};
  auto* picture = dynamic_cast<UICardItemIllustWnd*>(mgr->MakeWindow(kWndCardPicture));
  ASSERT_NE(picture, nullptr);
  picture->SendMsg(nullptr, kMsgShowCard, reinterpret_cast<intptr_t>("4001"), 1);
  ASSERT_TRUE(IsOpen(kWndCardPicture));
  EXPECT_NE(picture->m_picturePath.find("poring.bmp"), std::string::npos);
  picture->SendMsg(nullptr, kMsgShowCard, reinterpret_cast<intptr_t>("4001"), 1);
  EXPECT_FALSE(IsOpen(kWndCardPicture));
  picture = dynamic_cast<UICardItemIllustWnd*>(mgr->MakeWindow(kWndCardPicture));
  picture->SendMsg(nullptr, kMsgShowCard, reinterpret_cast<intptr_t>("501"), 1);
  EXPECT_FALSE(IsOpen(kWndCardPicture));
}

}  // namespace
// The two book buttons take the size of their sprite's first frame, side by
// side, for a book the player holds.
TEST_F(ItemInfo, TheBookButtonsTakeTheSizeOfTheirSpritesFirstFrame) {
  tools::SprFile spr;
  spr.paletteFrames.push_back({30, 20, std::vector<uint8_t>(30 * 20, 1)});
  tools::ActFile act;
  tools::ActMotion motion;
  tools::ActLayer layer;
  layer.sprIndex = 0;
  motion.layers.push_back(layer);
  act.actions.push_back({motion});
  const std::string stem =
      dir.File("data/sprite/book/\xec\xb1\x85\xec\x9d\xbd\xea\xb8\xb0");  // the book-reading sprite
  const std::vector<uint8_t> sprBytes = tools::WriteSpr(spr), actBytes = tools::WriteAct(act);
  testsupport::WriteHostFile(stem + ".spr", std::string(sprBytes.begin(), sprBytes.end()));
  testsupport::WriteHostFile(stem + ".act", std::string(actBytes.begin(), actBytes.end()));
  g_bookItemTable[kPotion] = {};

  ShowItemInfo(AddInventory(4, kPotion, 0, 1), 0);
  ASSERT_NE(Info(), nullptr);
  const UISpriteButton* pages = Info()->m_book[0];
  const UISpriteButton* aloud = Info()->m_book[1];
  EXPECT_EQ(std::vector<int>({pages->m_w, pages->m_h, pages->m_x, pages->m_y}), std::vector<int>({30, 20, 6, 6}));
  EXPECT_EQ(std::vector<int>({aloud->m_w, aloud->m_h, aloud->m_x, aloud->m_y}), std::vector<int>({30, 20, 36, 6}));
  g_bookItemTable.clear();
}

}  // namespace wtest
