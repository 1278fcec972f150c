// The styling shop through the real window manager: the tabs and the look
// they carry, the buy flow, the price list's rows and the purchase request,
// the hair and headgear pages, and the preview's steps, turns and layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "session/character_numbers.h"
#include "session/login_records.h"
#include "session/session_status.h"
#include "styling/styling_fixture.h"
#include "support/temp_dir.h"
#include "tools/act_writer.h"
#include "tools/spr_writer.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/static_bitmap.h"
#include "ui/controls/static_text.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "windows/styling/display_character.h"
#include "windows/styling/my_style_wnd.h"
#include "windows/styling/show_info_wnd.h"
#include "windows/styling/styling_goods.h"
#include "windows/styling/styling_pages.h"
#include "windows/styling/styling_shop_wnd.h"

namespace wtest {
namespace {

using Bytes = std::vector<uint8_t>;

class StylingShop : public StylingTest {
 protected:
  UIDisplayCharacter* HairPreview() const { return HairPage()->m_preview; }
  UIShowInfoWnd* HairList() const { return HairPage()->m_priceList; }
  // A click on the hair page's colour button i (1-based).
  void PickColour(int i) {
    ClickOn(HairPage()->m_colourButtons[static_cast<size_t>(i - 1)]);
    Draw();
  }
  UIAccBitmapButton* Goods(int item) const {
    for (UIAccBitmapButton* b : AccessoryPage()->m_showCase->m_goodsButtons) {
      const char* table = b->m_tableKind == 0   ? "TopAccessory"
                          : b->m_tableKind == 1 ? "MidAccessory"
                                                : "BottomAccessory";
      if (styling::GetGoods(table, b->m_goodsPosition) == item) return b;
    }
    return nullptr;
  }
  // A click on a goods icon of the headgear page (shown first).
  void ClickGoods(int item) {
    UIAccBitmapButton* button = Goods(item);
    ASSERT_NE(button, nullptr) << item;
    ClickOn(button);
    Draw();
  }
  static Bytes Purchase(std::array<uint16_t, 6> fields) {
    Bytes b{0x46, 0x0A};
    for (uint16_t f : fields) {
      b.push_back(static_cast<uint8_t>(f));
      b.push_back(static_cast<uint8_t>(f >> 8));
    }
    return b;
  }
};

TEST_F(StylingShop, OpensOnTheHairPageWithTheZizuOfThatMoment) {
  SessionStatus().m_charStatus.zizu = 1234567;
  OpenShop();
  EXPECT_TRUE(HairPage()->m_show);
  EXPECT_EQ(shop->m_tabs.front().first->m_state, 2);
  for (size_t i = 1; i < shop->m_tabs.size(); ++i) EXPECT_FALSE(shop->m_tabs[i].second->m_show) << i;
  EXPECT_EQ(shop->m_zizuLabel->m_text, "1,234,567\tz");
  SessionStatus().m_charStatus.zizu = 5;
  Draw();
  EXPECT_EQ(shop->m_zizuLabel->m_text, "1,234,567\tz");  // not followed
  struct Case {
    int zizu;
    const char* text;
  };
  for (const Case c : {Case{0, "0\tz"}, Case{999, "999\tz"}, Case{1000, "1,000\tz"}, Case{-1234, "-1,234\tz"}})
    EXPECT_EQ(FormatShopZizu(c.zizu), c.text);
}

TEST_F(StylingShop, TenColoursMakeRowsOfFourFourAndTwo) {
  OpenShop();
  const auto& buttons = HairPage()->m_colourButtons;
  ASSERT_EQ(buttons.size(), 10u);
  const std::pair<int, int> expected[10] = {{40, 134}, {64, 134}, {88, 134},  {112, 134}, {40, 154},
                                            {64, 154}, {88, 154}, {112, 154}, {40, 174},  {64, 174}};
  for (size_t i = 0; i < buttons.size(); ++i)
    EXPECT_EQ(std::make_pair(buttons[i]->m_x, buttons[i]->m_y), expected[i]) << i;
}

TEST_F(StylingShop, TheComposedLookTravelsBetweenHairAndHeadgear) {
  OpenShop();
  PickColour(3);
  EXPECT_EQ(HairPreview()->look.hairColour, 3);
  EXPECT_EQ(HairPage()->m_colourButtons[2]->m_state, 2);  // the pressed look stays
  ClickTab(UIStylingShopWnd::kAccessoryTabId);
  ASSERT_TRUE(AccessoryPage()->m_show);
  EXPECT_FALSE(HairPage()->m_show);
  EXPECT_EQ(AccessoryPage()->m_preview->look.hairColour, 3);
  ClickGoods(kCap);
  EXPECT_EQ(AccessoryPage()->m_preview->look.top, kCapView);
  ClickTab(UIStylingShopWnd::kHairTabId);
  EXPECT_EQ(HairPreview()->look.hairColour, 3);
  EXPECT_EQ(HairPreview()->look.top, kCapView);
  const StyleLook before = HairPreview()->look;
  ClickTab(UIStylingShopWnd::kFavouritesTabId);
  EXPECT_TRUE(Favourites()->m_show);
  ClickTab(UIStylingShopWnd::kHairTabId);
  EXPECT_EQ(HairPreview()->look.goods, before.goods);
  EXPECT_EQ(HairPreview()->look.hairColour, 3);
  EXPECT_EQ(HairPreview()->look.top, kCapView);
}

TEST_F(StylingShop, TheSecondCostumeTabStaysPressedAndChangesNoPage) {
  OpenShop();
  ClickTab(UIStylingShopWnd::kCostumeTabId);
  EXPECT_EQ(shop->m_tabs[2].first->m_state, 2);
  EXPECT_TRUE(HairPage()->m_show);
  EXPECT_FALSE(shop->m_tabs[2].second->m_show);
}

TEST_F(StylingShop, BuyingAsksFirstAndNoSendsNothing) {
  SessionStatus().m_charStatus.zizu = 5000;
  OpenShop();
  PickColour(4);
  ASSERT_FALSE(shop->m_buyButton->m_disabled);
  boxAnswer = kMsgBoxCancel;
  ClickOn(shop->m_buyButton);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, GetMsgStr(2818));
  EXPECT_TRUE(boxes[0].okCancel);
  EXPECT_TRUE(packets.empty());
  boxAnswer = kMsgBoxOk;
  ClickOn(shop->m_buyButton);
  EXPECT_EQ(packets, (std::vector<Bytes>{Purchase({4, 0, 0, 0, 0, 0})}));
}

TEST_F(StylingShop, TwoZizuRowsArePaidTogether) {
  SessionStatus().m_charStatus.zizu = 1000;
  OpenShop();
  PickColour(2);
  HairPreview()->SendMsg(nullptr, kMsgButtonClick, UIDisplayCharacter::kHairForwardId);
  Draw();
  UIShowInfoWnd* list = HairList();
  ASSERT_EQ(list->m_changes, (std::vector<int>{1, 2}));
  EXPECT_EQ(list->m_boxes[0]->GetCheck(), 1);
  EXPECT_EQ(list->m_boxes[1]->GetCheck(), 0);  // 1,200 against 1,000
  EXPECT_EQ(list->m_boxes[1]->m_toolTip, GetMsgStr(2780));
  EXPECT_FALSE(list->m_allAffordable);
  EXPECT_TRUE(shop->m_buyButton->m_disabled);
  SessionStatus().Numbers().bankedZizu = 500;
  Draw();
  EXPECT_EQ(list->m_boxes[1]->m_toolTip, GetMsgStr(2820));
  // Prices beyond 32 bits are compared as they are.
  SessionStatus().m_charStatus.zizu = 2147483647;
  Draw();
  EXPECT_TRUE(list->m_allAffordable);
  EXPECT_FALSE(shop->m_buyButton->m_disabled);
}

TEST_F(StylingShop, AnUnchangedLookShowsTheHintAndDisablesBuying) {
  OpenShop();
  Draw();
  EXPECT_TRUE(HairList()->m_changes.empty());
  EXPECT_TRUE(shop->m_buyButton->m_disabled);
  std::vector<std::string> lines;
  UIWindow::WrapText(GetMsgStr(2835), lines, HairList()->m_w - 20);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(FindDrawn(lines[0]), nullptr);
}

TEST_F(StylingShop, ADoramHairColourOnAStyleWithoutColourIsNeverListed) {
  SessionStatus().m_job = 4218;
  OpenShop();
  UIDisplayCharacter* preview = HairPreview();
  ASSERT_EQ(preview->look.goods[1], 2);  // the current style takes no colour
  Draw();
  EXPECT_TRUE(HairList()->m_changes.empty());
  PickColour(5);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, GetMsgStr(2834));
  EXPECT_EQ(preview->look.hairColour, 0);
  preview->look.hairColour = 5;
  preview->look.goods[0] = 5;
  Draw();
  EXPECT_TRUE(HairList()->m_changes.empty());
  preview->look.goods[1] = 1;
  Draw();
  EXPECT_EQ(HairList()->m_changes, (std::vector<int>{1}));
}

TEST_F(StylingShop, APurchaseCarriesOnlyTheCheckedRows) {
  OpenShop();
  UIShowInfoWnd* list = HairList();
  EXPECT_FALSE(list->SendPurchase());
  PickColour(6);
  // Clothes colour 1 is the own colours' value for this job: the first step
  // gives 0, the second colour 2 at position 3.
  HairPreview()->SendMsg(nullptr, kMsgButtonClick, UIDisplayCharacter::kClothesForwardId);
  EXPECT_EQ(HairPreview()->look.clothesColour, 0);
  HairPreview()->SendMsg(nullptr, kMsgButtonClick, UIDisplayCharacter::kClothesForwardId);
  Draw();
  ASSERT_EQ(list->m_changes, (std::vector<int>{1, 3}));
  list->m_boxes[0]->SetCheckNoNotify(0);
  list->m_boxes[1]->SetCheckNoNotify(0);
  EXPECT_FALSE(list->SendPurchase());
  EXPECT_TRUE(packets.empty());
  list->m_boxes[1]->SetCheckNoNotify(1);
  EXPECT_TRUE(list->SendPurchase());
  EXPECT_EQ(packets, (std::vector<Bytes>{Purchase({0, 0, 3, 0, 0, 0})}));
}

TEST_F(StylingShop, HeadgearGoesOnAndOffAndTheListFollows) {
  OpenShop();
  ClickTab(UIStylingShopWnd::kAccessoryTabId);
  UIAccessoryCusWnd* page = AccessoryPage();
  // The unknown item id is not offered; the mid headgear with its negative
  // price is, but can never be bought.
  EXPECT_EQ(page->m_showCase->m_goodsButtons.size(), 3u);
  ClickGoods(kCap);
  EXPECT_EQ(page->m_preview->look.top, kCapView);
  EXPECT_EQ(page->m_priceList->m_changes, (std::vector<int>{4}));
  ClickGoods(kHat);  // another top headgear replaces it
  EXPECT_EQ(page->m_preview->look.top, kHatView);
  EXPECT_EQ(page->m_preview->look.goods[3], 3);
  ClickGoods(kHat);
  EXPECT_EQ(page->m_preview->look.top, 0);
  EXPECT_TRUE(page->m_priceList->m_changes.empty());
  ClickGoods(kGlasses);
  EXPECT_EQ(page->m_preview->look.mid, kGlassesView);
  EXPECT_EQ(page->m_priceList->m_changes, (std::vector<int>{5}));
  EXPECT_FALSE(page->m_priceList->m_allAffordable);
  EXPECT_TRUE(shop->m_buyButton->m_disabled);
}

TEST_F(StylingShop, OnlyTheClickedGoodsShowsItsShadowOn) {
  OpenShop();
  ClickTab(UIStylingShopWnd::kAccessoryTabId);
  ClickGoods(kHat);
  const UIAccessoryShowCase& showCase = *AccessoryPage()->m_showCase;
  ASSERT_EQ(showCase.m_shadows.size(), 3u);
  const int on = Goods(kHat)->m_shadowIndex;
  for (size_t j = 0; j < showCase.m_shadows.size(); ++j) {
    const bool isOn = showCase.m_shadows[j]->m_bitmapName.find("shadow_item_on.bmp") != std::string::npos;
    EXPECT_EQ(isOn, static_cast<int>(j) == on) << j;
  }
}

TEST_F(StylingShop, ARightClickOpensTheItemInformation) {
  OpenShop();
  ClickTab(UIStylingShopWnd::kAccessoryTabId);
  UIAccBitmapButton* cap = Goods(kCap);
  int x = cap->m_w / 2, y = cap->m_h / 2;
  cap->LocalToScreen(&x, &y);
  Frame(x, y, false, false, true);
  Frame(x, y, false, false, false, true);
  EXPECT_TRUE(IsOpen(kWndItemInfo));
}

TEST_F(StylingShop, ThePreviewTurnsAndStepsAround) {
  OpenShop();
  UIDisplayCharacter* p = HairPreview();
  p->look.direction = 0;
  p->SendMsg(nullptr, kMsgButtonClick, UIDisplayCharacter::kTurnRightId);
  EXPECT_EQ(p->look.direction, 7);
  p->SendMsg(nullptr, kMsgButtonClick, UIDisplayCharacter::kTurnLeftId);
  EXPECT_EQ(p->look.direction, 0);
  p->look.direction = 7;
  p->SendMsg(nullptr, kMsgButtonClick, UIDisplayCharacter::kTurnLeftId);
  EXPECT_EQ(p->look.direction, 0);

  // The current style 2 is at position 2; back twice lands on the last.
  ASSERT_EQ(p->look.goods[1], 2);
  p->SendMsg(nullptr, kMsgButtonClick, UIDisplayCharacter::kHairBackId);
  // A first-race character outside jobs 4001..4007 never gets the value 1.
  EXPECT_EQ(p->look.goods[1], 1);
  EXPECT_EQ(p->look.hairStyle, 0);
  p->SendMsg(nullptr, kMsgButtonClick, UIDisplayCharacter::kHairBackId);
  EXPECT_EQ(p->look.goods[1], 4);
  EXPECT_EQ(p->look.hairStyle, 4);
  p->SendMsg(nullptr, kMsgButtonClick, UIDisplayCharacter::kHairForwardId);
  EXPECT_EQ(p->look.goods[1], 1);
  EXPECT_EQ(p->look.hairStyle, 0);
  SessionStatus().m_job = 4001;
  p->look.goods[1] = 4;
  p->SendMsg(nullptr, kMsgButtonClick, UIDisplayCharacter::kHairForwardId);
  EXPECT_EQ(p->look.hairStyle, 1);
  // An empty table leaves the backward step at 1 and the forward step alone.
  int position = 1, value = 9;
  styling::StepGoodsForward("NoSuchTable", &position, &value);
  EXPECT_EQ(std::make_pair(position, value), std::make_pair(1, 9));
  styling::StepGoodsBack("NoSuchTable", &position, &value);
  EXPECT_EQ(position, 1);
}

TEST_F(StylingShop, ThePreviewsLayersFollowTheLook) {
  OpenShop();
  UIDisplayCharacter* p = HairPreview();
  const auto layers = [p] {
    std::vector<std::string> names;
    for (const styling::PlannedLayer& l : styling::PlanLayers(p->BuildPicture()))
      names.push_back(l.act + (l.palette.empty() ? "" : "/" + l.palette));
    return names;
  };
  p->look.hairStyle = 29;
  p->look.hairColour = 2;
  EXPECT_EQ(layers(), (std::vector<std::string>{"body0.act", "head29.act"}));  // the sprite's own colours
  p->look.hairColour = 3;
  EXPECT_EQ(layers(), (std::vector<std::string>{"body0.act", "head29.act/hpal29_3"}));
  // A garment behind the body in this direction is drawn there only.
  p->look.hairColour = 0;
  p->look.garment = 8;
  p->look.direction = 3;
  Run("GarmentBehindIn = 3");
  EXPECT_EQ(layers(), (std::vector<std::string>{"robe8.act", "body0.act", "head29.act"}));
  p->look.direction = 2;
  EXPECT_EQ(layers(), (std::vector<std::string>{"robe8.act", "body0.act", "head29.act", "robe8.act"}));
  // Headgear by priority: mid (code 4), top (3), lower (2).
  p->look.garment = 0;
  p->look.top = kCapView;
  p->look.mid = kGlassesView;
  p->look.lower = kHatView;
  Run("GearPriority = { [4] = 5, [3] = 1, [2] = 3 }");
  EXPECT_EQ(layers(), (std::vector<std::string>{"body0.act", "head29.act", "gear11.act", "gear12.act", "gear13.act"}));
}

// A second-race character's headgear sits where its head sits: the head's
// own offset (the Lua offset of view 0) is part of what the headgear follows.
TEST_F(StylingShop, ASecondRaceHeadgearFollowsTheHeadsOwnOffset) {
  // One standing action; the image of layer `clip` in colour `index`.
  const auto write = [this](const std::string& stem, int w, int h, uint8_t index, int clip) {
    tools::SprFile spr;
    spr.palette[4u * index + index - 1u] = 255;  // 1 red, 2 green, 3 blue
    spr.paletteFrames.push_back(
        {static_cast<uint16_t>(w), static_cast<uint16_t>(h), std::vector<uint8_t>(static_cast<size_t>(w) * h, index)});
    tools::ActMotion motion;
    if (clip == 1) motion.layers.push_back(tools::ActLayer{});
    tools::ActLayer layer;
    layer.sprIndex = 0;
    motion.layers.push_back(layer);
    motion.attaches.push_back(tools::ActAttach{0, 0, 0});
    tools::ActFile act;
    act.actions = {{motion}};
    const std::vector<uint8_t> sprBytes = tools::WriteSpr(spr), actBytes = tools::WriteAct(act);
    testsupport::WriteHostFile(dir.File("data/sprite/" + stem + ".spr"), std::string(sprBytes.begin(), sprBytes.end()));
    testsupport::WriteHostFile(dir.File("data/sprite/" + stem + ".act"), std::string(actBytes.begin(), actBytes.end()));
  };
  write("body0", 2, 2, 3, 0);
  write("head1", 10, 10, 1, 1);
  write("gear11", 4, 4, 2, 0);
  Run("function OffsetItemPos_GetOffsetForDoram(id, d, s) if id == 0 then return 6, 0 end return 0, 0 end");
  SessionStatus().m_job = 4218;
  OpenShop();
  UIDisplayCharacter* p = HairPreview();
  p->look = StyleLook{};
  p->look.hairStyle = 1;
  p->look.top = kCapView;
  p->ClearDC(0xFFFFFFFF);
  p->OnDraw();
  // The middle column of the red head and of the green headgear.
  const auto middle = [p](uint32_t rgb) {
    int lo = -1, hi = -1;
    for (int y = 0; y < p->m_h; ++y)
      for (int x = 0; x < p->m_w; ++x) {
        if ((p->m_surface->GetPixel(x, y) & 0xFFFFFF) != rgb) continue;
        lo = lo < 0 ? x : std::min(lo, x);
        hi = std::max(hi, x);
      }
    return lo < 0 ? -1000 : lo + hi;
  };
  const int head = middle(0xFF0000), gear = middle(0x00FF00);
  ASSERT_NE(head, -1000);
  ASSERT_NE(gear, -1000);
  EXPECT_EQ(gear, head);
  EXPECT_EQ(head, (p->m_w / 2 + 1 + 6) * 2 - 1);  // the head itself moved by its 6
}

}  // namespace
}  // namespace wtest
