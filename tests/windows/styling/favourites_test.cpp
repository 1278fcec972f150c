// The styling shop's favourites: the record parser and writer of the shared
// file, and the favourites page through the real window manager (adding,
// selecting, deleting, buying, showing a favourite and the file the shop
// leaves behind).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "session/session_status.h"
#include "styling/styling_fixture.h"
#include "ui/controls/bitmap_button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/styling/display_character.h"
#include "windows/styling/favourites_file.h"
#include "windows/styling/my_style_wnd.h"
#include "windows/styling/show_info_wnd.h"
#include "windows/styling/styling_pages.h"
#include "windows/styling/styling_shop_wnd.h"

namespace wtest {
namespace {

using styling::FavouriteRecord;

std::string Record(const std::string& name, int slot, int hairColour, int colourPosition) {
  FavouriteRecord r;
  r.name = name;
  r.nameValid = true;
  r.slot = slot;
  r.hairColour = hairColour;
  r.hairStyle = 2;
  r.goods = {colourPosition, 2, 1, 0, 0, 0};
  return styling::FormatFavouriteRecord(r);
}

std::vector<FavouriteRecord> TakeAll(std::string_view text) {
  std::vector<FavouriteRecord> out;
  styling::ParseFavourites(text, [&out](const FavouriteRecord& r) {
    out.push_back(r);
    return r.slot >= 0 && r.slot <= 3;
  });
  return out;
}

TEST(FavouritesFile, RecordsReadBackAsWritten) {
  FavouriteRecord r;
  r.name = "Alberta";
  r.nameValid = true;
  r.slot = 2;
  r.hairColour = 4, r.hairStyle = 9, r.clothesColour = 1, r.top = 11, r.mid = 12, r.lower = 13, r.garment = 7;
  r.goods = {1, 2, 3, 4, 5, 6};
  const std::string text = styling::FormatFavouriteRecord(r);
  EXPECT_EQ(text.substr(0, 32), "characterName:Alberta\r\nslotNum:2");
  EXPECT_EQ(text.substr(text.size() - 3), "*\r\n");
  const auto read = TakeAll(text);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].name, "Alberta");
  EXPECT_EQ(read[0].slot, 2);
  EXPECT_EQ(read[0].goods, r.goods);
  EXPECT_EQ(std::make_tuple(read[0].hairColour, read[0].hairStyle, read[0].clothesColour, read[0].top, read[0].mid,
                            read[0].lower, read[0].garment),
            std::make_tuple(4, 9, 1, 11, 12, 13, 7));
}

TEST(FavouritesFile, TheParserReadsDamagedRecordsAsItAlwaysHas) {
  // A record without "slotNum" right after a taken record is not taken.
  auto read = TakeAll(Record("A", 1, 3, 3) + "characterName:B\r\nheadStyle:4\r\n*\r\n");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].slot, 4);
  // A name line ending in a lone LF: every later key reads as the name, the
  // slot keeps its value and the last line's value is the name.
  read = TakeAll("characterName:A\r\nslotNum:1\r\n*\r\ncharacterName:B\nslotNum:0\nRobe:Alberta\n*\n");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].name, "Alberta");
  EXPECT_EQ(read[1].slot, 4);
  // A key is found inside a keyword: "Style" is the hair style, an empty key
  // the name.
  read = TakeAll("characterName:A\r\nslotNum:0\r\nStyle:7\r\n:Bob\r\n*\r\n");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].hairStyle, 7);
  EXPECT_EQ(read[0].name, "Bob");
  // A name longer than 23 bytes is not accepted.
  read = TakeAll("characterName:" + std::string(30, 'n') + "\r\nslotNum:0\r\n*\r\n");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_FALSE(read[0].nameValid);
  // Numbers saturate and stop at the first other byte.
  read = TakeAll("characterName:A\r\nslotNum: -0\r\nheadPaletteNum:99999999999\r\nheadStyle:+5x\r\n*\r\n");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(std::make_tuple(read[0].slot, read[0].hairColour, read[0].hairStyle), std::make_tuple(0, 2147483647, 5));
}

TEST(FavouritesFile, NamesCannotAddRecordsOrLines) {
  FavouriteRecord r;
  r.name = "Ev\r\nslotNum:1\r\n*=%";
  r.nameValid = true;
  r.slot = 0;
  const std::string text = styling::FormatFavouriteRecord(r);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);
  const auto read = TakeAll(text);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].name, r.name.substr(0, 23));
  EXPECT_EQ(read[0].slot, 0);
  EXPECT_EQ(styling::UnescapeName("%4"), "%4");
  EXPECT_EQ(styling::UnescapeName("a%3Db%zz"), "a=b%zz");
}

TEST(FavouritesFile, BinaryAndHugeContentIsReadBounded) {
  std::string junk;
  uint32_t x = 12345;
  for (int i = 0; i < 3 * 1024 * 1024; ++i) {
    x = x * 214013 + 2531011;
    junk += static_cast<char>((x >> 16) & 0xFF);
  }
  junk += Record("Alberta", 0, 1, 1);  // beyond what is read
  size_t records = 0;
  styling::ParseFavourites(junk, [&records](const FavouriteRecord& r) {
    if (r.nameValid && r.name == "Alberta" && r.goods[0] == 1 && r.slot == 0) ++records;
    return true;
  });
  EXPECT_EQ(records, 0u);
}

class FavouritesPage : public StylingTest {
 protected:
  static std::string File() {
    std::string text;
    styling::ReadFavouritesFile(&text);
    return text;
  }
  void CloseShop() {
    shop->SendMsg(nullptr, kMsgButtonClick, kCloseButtonId);
    Draw();
    ASSERT_FALSE(IsOpen(kWndStylingShop));
    shop = nullptr;
  }
  UIDisplayCharacter* HairPreview() const { return shop->FindPage(UIStylingShopWnd::kHairTabId)->m_preview; }
};

TEST_F(FavouritesPage, AtMostThreeAndTheMarkFollows) {
  OpenShop();
  UIDisplayCharacter* p = HairPreview();
  for (int colour = 1; colour <= 3; ++colour) {
    p->look.hairColour = colour;
    p->look.goods[0] = colour;
    EXPECT_TRUE(shop->AddToFavourites()) << colour;
  }
  EXPECT_TRUE(shop->IsFavouritesFull());
  p->look.goods[0] = 4;
  EXPECT_FALSE(shop->AddToFavourites());
  p->SendMsg(nullptr, kMsgButtonClick, UIDisplayCharacter::kFavouriteId);
  EXPECT_EQ(p->m_favouriteButton->m_toolTip, GetMsgStr(2817));
  p->look.goods[0] = 2;
  Draw();
  EXPECT_TRUE(p->m_favouriteMarked);
}

TEST_F(FavouritesPage, SavingKeepsOtherCharactersFirstAndTwiceGivesTheSameFile) {
  ASSERT_TRUE(
      styling::WriteFavouritesFile(Record("Bob", 0, 1, 1) + Record("Alberta", 1, 5, 5) + Record("Carol", 2, 2, 2)));
  OpenShop();
  ASSERT_NE(Favourites()->m_slots[1], nullptr);
  EXPECT_EQ(Favourites()->m_slots[1]->m_preview->look.hairColour, 5);
  CloseShop();
  const std::string first = File();
  EXPECT_EQ(first, Record("Bob", 0, 1, 1) + Record("Carol", 2, 2, 2) + Record("Alberta", 1, 5, 5));
  OpenShop();
  CloseShop();
  EXPECT_EQ(File(), first);
}

TEST_F(FavouritesPage, ADeletedFavouriteIsGoneAfterTheShopCloses) {
  ASSERT_TRUE(styling::WriteFavouritesFile(Record("Alberta", 0, 5, 5) + Record("Alberta", 1, 6, 6)));
  OpenShop();
  UIMyStyleWnd* page = Favourites();
  boxAnswer = kMsgBoxCancel;
  page->SendMsg(page->m_deleteButtons[0], kMsgButtonClick, UIMyStyleWnd::kDeleteId);
  EXPECT_NE(page->m_slots[0], nullptr);
  boxAnswer = kMsgBoxOk;
  page->SendMsg(page->m_deleteButtons[0], kMsgButtonClick, UIMyStyleWnd::kDeleteId);
  EXPECT_EQ(page->m_slots[0], nullptr);
  EXPECT_FALSE(page->m_deleteButtons[0]->m_show);
  CloseShop();
  EXPECT_EQ(File(), Record("Alberta", 1, 6, 6));
}

TEST_F(FavouritesPage, BuyingOnTheFavouritesPageBuysOnlyTheSelectedOne) {
  ASSERT_TRUE(styling::WriteFavouritesFile(Record("Alberta", 0, 5, 5) + Record("Alberta", 1, 6, 6)));
  OpenShop();
  HairPreview()->look.hairColour = 7;  // a change on the hair page that must not be bought
  HairPreview()->look.goods[0] = 7;
  ClickTab(UIStylingShopWnd::kFavouritesTabId);
  UIMyStyleWnd* page = Favourites();
  page->SendMsg(nullptr, kMsgButtonClick, UISlotForSelectWnd::kId, page->m_w / 3 + 5, 50);
  EXPECT_EQ(page->m_selected, 1);
  Draw();
  ASSERT_FALSE(shop->m_buyButton->m_disabled);
  ClickOn(shop->m_buyButton);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (std::vector<uint8_t>{0x46, 0x0A, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(page->m_slots[1], nullptr);
  EXPECT_NE(page->m_slots[0], nullptr);
  CloseShop();
  EXPECT_EQ(File(), Record("Alberta", 0, 5, 5));
}

TEST_F(FavouritesPage, ALoadedFavouriteFacesDirectionZeroOnTheHairPage) {
  OpenShop();
  UIDisplayCharacter* p = HairPreview();
  p->look.direction = 5;
  p->look.hairColour = 4;
  p->look.goods[0] = 4;
  ASSERT_TRUE(shop->AddToFavourites());
  EXPECT_EQ(Favourites()->m_slots[0]->m_preview->look.direction, 5);
  CloseShop();
  OpenShop();
  ASSERT_NE(Favourites()->m_slots[0], nullptr);
  EXPECT_EQ(Favourites()->m_slots[0]->m_preview->look.direction, 0);
  ClickTab(UIStylingShopWnd::kFavouritesTabId);
  Favourites()->SendMsg(nullptr, kMsgFavouriteDoubleClick);
  EXPECT_TRUE(shop->FindPage(UIStylingShopWnd::kHairTabId)->m_show);
  EXPECT_EQ(HairPreview()->look.direction, 0);
  EXPECT_EQ(HairPreview()->look.hairColour, 4);
}

}  // namespace
}  // namespace wtest
