// Item names in pieces: which pieces, which colours, the creator placeholder
// and the window that waits for the name, and the fitting over two rows.
#include "windows/status/item_name_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/item_data.h"
#include "session/item_table.h"
#include "ui/msg_str.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

class ItemNames : public WindowsTest {
 protected:
  void TearDown() override {
    SetItemCreatorNameQuery(nullptr);
    g_cardNameTable.erase(4001);
    WindowsTest::TearDown();
  }
  static CItemData Item(int type, std::initializer_list<int> cards = {}) {
    CItemData item;
    item.SetItemId(1201);
    item.m_type = type;
    item.m_identified = 1;
    int slot = 0;
    for (const int card : cards) item.m_cards[slot++] = card;
    return item;
  }
  static std::string BaseName() {
    char name[128];
    Item(0).GetBaseName(name, sizeof name);
    return name;
  }
  static std::vector<std::string> Pieces(const ItemNameParts& parts) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (const size_t cut : parts.cuts) {
      pieces.push_back(parts.text.substr(start, cut - start));
      start = cut;
    }
    return pieces;
  }
};

TEST_F(ItemNames, PiecesFollowTheKindOfItem) {
  const std::string base = BaseName();
  ItemNameParts parts;
  CItemData item = Item(0);
  item.m_identified = 0;
  BuildItemNameParts(nullptr, item, &parts, true);
  EXPECT_EQ(parts.cuts.size(), 1u);  // the unidentified name alone

  item = Item(4);
  item.m_refine = 7;
  BuildItemNameParts(nullptr, item, &parts, true);
  EXPECT_EQ(Pieces(parts), (std::vector<std::string>{"+7 ", base, ""}));  // no slots: an empty slot piece
  EXPECT_EQ(parts.creatorStart, ItemNameParts::kNone);

  g_cardNameTable[4001] = CCardNameEntry{"card", "Mighty", "of Power"};
  item = Item(4, {4001});
  BuildItemNameParts(nullptr, item, &parts, false);
  EXPECT_EQ(Pieces(parts), (std::vector<std::string>{"Mighty ", base, " of Power"}));
  EXPECT_EQ(ItemNameColour(item), 0x009966u);  // one card: the darker green, in GDI order
  EXPECT_EQ(ItemNameColour(Item(4)), 0u);
}

TEST_F(ItemNames, AnUnknownCreatorShowsThePlaceholderAndTheWindowWaitsForTheName) {
  ctest::Host* wnd = MakeHost(50, 10, 10, 300, 40);
  const std::string placeholder = GetMsgStr(581);
  ItemNameParts parts;
  // Signed by its maker: the placeholder in the normal colour.
  CItemData signedItem = Item(0, {254, 0, 5, 0});
  BuildItemNameParts(wnd, signedItem, &parts, false);
  EXPECT_EQ(Pieces(parts)[0], placeholder);
  EXPECT_EQ(parts.creatorStart, ItemNameParts::kNone);
  EXPECT_EQ(parts.creatorColour, 0x4040E0u);
  EXPECT_TRUE(mgr->IsWaiting(wnd));
  // Forged: the placeholder is marked as the creator piece.
  CItemData forged = Item(4, {255, 0, 5, 0});
  BuildItemNameParts(wnd, forged, &parts, false);
  ASSERT_NE(parts.creatorStart, ItemNameParts::kNone);
  EXPECT_EQ(parts.text.substr(parts.creatorStart, placeholder.size()), placeholder);

  // The name arrives: the waiting window redraws and the name is the creator's.
  SetItemCreatorNameQuery([](int charId) { return charId == 5 ? std::string("Smith") : std::string(); });
  wnd->m_isDirty = false;
  mgr->InvalidateWaitingWindows();
  EXPECT_TRUE(wnd->m_isDirty);
  EXPECT_FALSE(mgr->IsWaiting(wnd));
  BuildItemNameParts(wnd, signedItem, &parts, false);
  EXPECT_EQ(parts.creatorStart, 0u);
  EXPECT_EQ(parts.creatorColour, 0xE04040u);
  EXPECT_EQ(Pieces(parts)[0], "Smith");
  EXPECT_FALSE(mgr->IsWaiting(wnd));
  // A deleted window is not kept waiting.
  SetItemCreatorNameQuery(nullptr);
  BuildItemNameParts(wnd, signedItem, &parts, false);
  mgr->PostDeleteWindow(wnd);
  EXPECT_FALSE(mgr->IsWaiting(wnd));
}

TEST_F(ItemNames, DrawnOnOneRowOrFittedOverTwoRowsEndingInDots) {
  ctest::Host* wnd = MakeHost(50, 10, 10, 300, 60);
  CItemData item = Item(4);
  item.m_refine = 3;  // "+3 " and the base name
  const std::string text = "+3 " + BaseName();
  engine.log.clear();
  EXPECT_EQ(DrawItemNameLines(*wnd, 10, 20, item, 0x123456, true), static_cast<int>(text.size()) * 6);
  ASSERT_EQ(engine.log.size(), 4u);     // two pieces, each with its shadow; the empty slot piece is skipped
  EXPECT_EQ(engine.log[1].colour, 0u);  // the name colour (no cards)
  EXPECT_EQ(engine.log[0].colour, 0xFFFFFFu);
  EXPECT_EQ(engine.log[3].x, 10 + 3 * 6);
  item.m_damaged = 1;  // the caller's colour over a red shadow
  engine.log.clear();
  DrawItemNameLines(*wnd, 10, 20, item, 0x123456, true);
  EXPECT_EQ(engine.log[0].colour, 0x5050FAu);
  EXPECT_EQ(engine.log[1].colour, 0x123456u);

  item.m_damaged = 0;
  engine.log.clear();
  DrawItemName(*wnd, 10, 20, 200, item, 12);  // fits: one row of pieces
  ASSERT_EQ(engine.log.size(), 4u);
  EXPECT_EQ(engine.log[1].y, 20);
  // "+123456 " and the name do not fit 20 pixels: character by character, a
  // second row half a line down, which ends in "..." where the rest would not fit.
  item.m_refine = 123456;
  engine.log.clear();
  DrawItemName(*wnd, 10, 20, 20, item, 12);
  std::vector<std::string> drawn;
  for (size_t i = 1; i < engine.log.size(); i += 2) drawn.push_back(engine.log[i].text);
  EXPECT_EQ(drawn, (std::vector<std::string>{"+", "1", "2", "3", "4", "..."}));
  EXPECT_EQ(engine.log[1].y, 20 - 6);
  EXPECT_EQ(engine.log[9].y, 20 - 6 + 13);  // "4" on the second row
  EXPECT_EQ(std::make_pair(engine.log.back().x, engine.log.back().y),
            std::make_pair(10 + 6 + 1, 20 - 6 + 13 - 1));  // at the pen + the character's bytes
}

}  // namespace
}  // namespace wtest
