// The illustration, card, clan, warp list, transformation menu and note
// windows through the real window manager.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "session/clan_info_mgr.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "ui/controls/list_box.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "windows/hot_key_actions.h"
#include "windows/items/item_window_util.h"
#include "windows/social/card_wnd.h"
#include "windows/social/clan_wnd.h"
#include "windows/social/illust_wnd.h"
#include "windows/social/note_wnd.h"
#include "windows/social/picture_window_ids.h"
#include "windows/social/static_text_lf.h"
#include "windows/windows_fixture.h"
#include "world/mode_drag.h"

namespace {

class PictureWindowsTest : public wtest::WindowsTest {
 protected:
  UIIllustWnd* Illust() {
    auto* wnd = Make<UIIllustWnd>(kWndIllust);
    EXPECT_NE(wnd, nullptr);
    return wnd;
  }
  static void Show(UIWindow* wnd, const char* name) {
    wnd->SendMsg(nullptr, kMsgIllustPicture, reinterpret_cast<intptr_t>(name));
  }
};

TEST_F(PictureWindowsTest, IllustrationTakesItsPicturesSizeFromEitherFolder) {
  WriteUiBitmap("illust\\npc.bmp", 60, 80, 0xFF102030);  // the folder the default data has
  WriteUiBitmap("cardbmp\\card.bmp", 30, 40, 0xFF102030);
  WriteUiBitmap("secret.bmp", 10, 10, 0xFF102030);
  UIIllustWnd* wnd = Illust();
  ASSERT_NE(wnd, nullptr);
  Show(wnd, "card.bmp");  // the second folder
  EXPECT_EQ(std::make_pair(wnd->m_w, wnd->m_h), std::make_pair(30, 40));
  Show(wnd, "npc.bmp");
  EXPECT_EQ(std::make_pair(wnd->m_w, wnd->m_h), std::make_pair(60, 80));
  wnd->OnDraw();
  EXPECT_EQ(wnd->m_surface->GetPixel(5, 5) & 0xFFFFFF, 0x102030u);
  // Found nowhere, or a path leaving the folders: the old size, and no
  // picture (the one shown before does not stay on screen).
  for (const char* name : {"none.bmp", "..\\secret.bmp", "../secret.bmp", "", "C:secret.bmp"}) {
    Show(wnd, "npc.bmp");
    Show(wnd, name);
    EXPECT_EQ(std::make_pair(wnd->m_w, wnd->m_h), std::make_pair(60, 80)) << name;
    wnd->OnDraw();
    EXPECT_EQ(wnd->m_surface->GetPixel(5, 5) & 0xFFFFFF, 0xFF00FFu) << name;
  }
  Frame(0, 0);
}

TEST_F(PictureWindowsTest, IllustrationTakesClicksOnlyWithItsChrome) {
  UIIllustWnd* wnd = Illust();
  ASSERT_NE(wnd, nullptr);
  EXPECT_FALSE(wnd->AcceptsMouse());
  wnd->SendMsg(nullptr, kMsgIllustMode, UIIllustWnd::kModeTitleBar);
  EXPECT_TRUE(wnd->AcceptsMouse());
  wnd->SendMsg(nullptr, kMsgIllustMode, 3);
  EXPECT_EQ(wnd->m_closable, 1);
  ASSERT_FALSE(wnd->m_children.empty());
  wnd->SendMsg(wnd->m_children.front(), kMsgButtonClick, kCtrlFrameClose);
  ASSERT_FALSE(game.requests.empty());
  EXPECT_EQ(game.requests.back().message, kReqIllustration);
  EXPECT_EQ(game.requests.back().b, -1);
  wnd->SendMsg(nullptr, kMsgIllustMode, UIIllustWnd::kModePlain);
  EXPECT_TRUE(wnd->m_children.empty());
  EXPECT_FALSE(wnd->AcceptsMouse());
}

class CardWindowTest : public wtest::WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    card = new UICardWnd();
    card->Create(610, 150);
    mgr->AddWindow(card);
    AddItem(1, 6, "4001");  // a card
    AddItem(2, 6, "4002");  // another
    AddItem(3, 4, "1201");  // a weapon
  }
  static void AddItem(int index, int type, const char* id) {
    CItemData item;
    item.m_index = index;
    item.m_type = type;
    item.m_itemId = id;
    item.m_count = 1;
    item.m_identified = 1;
    SessionInventory().AddInventoryItem(item, false);
  }
  // A drop of the inventory item at the point inside the window.
  void DropFromInventory(int index, int x, int y) {
    game.Drag().m_drag = DragState{};
    game.Drag().m_drag.sourceKind = kDragFromInventory;
    game.Drag().m_drag.indexOrSkillId = index;
    card->OnDrop(x, y, &game.Drag().m_drag);
  }
  static int SlotCentreX(int slot) { return UICardWnd::kSlotX[slot] + 10; }
  static constexpr int kSlotMidY = UICardWnd::kSlotY + 50;
  UICardWnd* card = nullptr;
};

TEST_F(CardWindowTest, CardsFillReplaceLeaveAndResetTheirSlots) {
  DropFromInventory(3, SlotCentreX(0), kSlotMidY);  // not a card
  EXPECT_EQ(card->m_slots[0], UICardWnd::kEmpty);
  DropFromInventory(1, SlotCentreX(0), kSlotMidY);
  EXPECT_EQ(card->m_slots[0], 4001);
  DropFromInventory(2, SlotCentreX(0), kSlotMidY);  // on a filled slot
  EXPECT_EQ(card->m_slots[0], 4002);
  DropFromInventory(1, 5, 5);  // outside every slot
  EXPECT_EQ(card->m_slots[1], UICardWnd::kEmpty);
  DropFromInventory(1, SlotCentreX(3), kSlotMidY);
  EXPECT_EQ(card->m_slots[3], 4001);

  // Dragged out of slot 3 and dropped back inside: the slot empties.
  card->OnLBtnDown(SlotCentreX(3), kSlotMidY);
  EXPECT_EQ(game.Drag().m_drag.sourceKind, kDragFromCard);
  EXPECT_EQ(game.Drag().m_drag.slot, 3);
  const DragState drag = game.Drag().m_drag;
  card->OnDrop(SlotCentreX(5), kSlotMidY, &drag);
  EXPECT_EQ(card->m_slots[3], UICardWnd::kEmpty);
  EXPECT_EQ(card->m_slots[5], UICardWnd::kEmpty);

  card->SendMsg(nullptr, kMsgButtonClick, kCtrlCardReset);
  for (int id : card->m_slots) EXPECT_EQ(id, UICardWnd::kEmpty);
  Frame(0, 0);
}

class ClanWindowTest : public wtest::WindowsTest {
 protected:
  static constexpr int kClanBehavior = 144;
  void SetUp() override {
    WindowsTest::SetUp();
    ASSERT_TRUE(CClanInfoMgr::CreateInstance() || CClanInfoMgr::GetInstance());
    CClanInfoMgr::GetInstance()->Reset();
  }
  void TearDown() override {
    CClanInfoMgr::DestroyInstance();
    WindowsTest::TearDown();
  }
};

TEST_F(ClanWindowTest, HotKeyTogglesItOnlyBesideTheBasicWindow) {
  mgr->DeleteWindow(kWndBasicInfo);
  EXPECT_TRUE(RunHotKeyBehavior(kClanBehavior));
  EXPECT_FALSE(IsOpen(kWndClan));
  mgr->MakeWindow(kWndBasicInfo);
  RunHotKeyBehavior(kClanBehavior);
  EXPECT_TRUE(IsOpen(kWndClan));
  RunHotKeyBehavior(kClanBehavior);
  EXPECT_FALSE(IsOpen(kWndClan));
}

TEST_F(ClanWindowTest, ShowsTheStoreWithoutAClanAndThreeAlliesAtMost) {
  auto* wnd = Make<UIClanInfoManageWnd>(kWndClan);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(std::make_pair(wnd->m_x, wnd->m_y), std::make_pair(0, 147));
  EXPECT_TRUE(wnd->m_emblem.empty());  // no clan, no emblem
  Frame(0, 0);

  CClanInfoMgr& clan = *CClanInfoMgr::GetInstance();
  clan.m_bInClan = true;
  clan.m_clanId = 7;  // no such emblem bitmap
  clan.m_clanName = "Wardens";
  for (const char* name : {"A1", "A2", "A3", "A4"}) clan.m_relatedClans.push_back({0, name});
  clan.m_relatedClans.push_back({1, "H1"});
  WriteUiBitmap("clan_system\\clan_emblem01.bmp", 24, 24, 0xFF00FF00);
  wnd->SendMsg(nullptr, kMsgRefresh);
  EXPECT_NE(wnd->m_emblem.find("clan_emblem01.bmp"), std::string::npos);
  Frame(0, 0);
  const std::vector<std::string> texts = DrawnTexts();
  const auto drawn = [&texts](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  for (const char* name : {"A1", "A2", "A3", "H1"}) EXPECT_TRUE(drawn(name)) << name;
  EXPECT_FALSE(drawn("A4"));
}

TEST_F(PictureWindowsTest, WarpListShowsNamesWithRandomAndCancelComparedExactly) {
  auto* wnd = Make<UIShowWarpWnd>(kWndShowWarp);
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(wnd->m_list, nullptr);
  EXPECT_TRUE(wnd->m_list->m_items.empty());
  for (const char* name : {"Random", "cancel", "RANDOM", "Cancel"})
    wnd->SendMsg(nullptr, kMsgWarpLine, reinterpret_cast<intptr_t>(name));
  ASSERT_EQ(wnd->m_list->m_items.size(), 4u);
  EXPECT_EQ(wnd->m_list->m_items[0], GetMsgStr(212));
  EXPECT_EQ(wnd->m_list->m_items[1], GetMsgStr(218));
  EXPECT_NE(wnd->m_list->m_items[2], GetMsgStr(212));
  EXPECT_NE(wnd->m_list->m_items[3], GetMsgStr(218));
  wnd->SendMsg(nullptr, kMsgButtonClick, kCtrlFrameClose);
  EXPECT_FALSE(IsOpen(kWndShowWarp));
}

TEST_F(PictureWindowsTest, TransformationMenuRefusesLongTextsAndFitsItsEntries) {
  auto* menu = Make<UITransMenuWnd>(kWndTransMenu);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(std::make_pair(menu->m_w, menu->m_h), std::make_pair(30, 40));
  menu->AddItem(std::string(24, 'x').c_str(), 1, true);
  EXPECT_TRUE(menu->m_items.empty());
  EXPECT_EQ(std::make_pair(menu->m_w, menu->m_h), std::make_pair(30, 40));
  menu->AddItem(std::string(23, 'x').c_str(), 1, true);
  menu->AddItem("Wolf", 2, false);
  ASSERT_EQ(menu->m_items.size(), 2u);
  EXPECT_EQ(menu->m_h, (5 / 2 + 12) * 2 + 2 * 5);
  UIRect backdrop;
  ASSERT_TRUE(menu->GetBackdropRect(&backdrop));
  EXPECT_EQ(std::make_pair(backdrop.right - backdrop.left, backdrop.bottom - backdrop.top),
            std::make_pair(menu->m_w, menu->m_h));
  EXPECT_EQ(menu->m_backdropArgb, 0x66000000u);
  menu->OnMouseMove(10, 7);
  EXPECT_EQ(menu->m_hover, 0);
  menu->OnMouseMove(10, menu->m_h);  // below the entries
  EXPECT_EQ(menu->m_hover, -1);
}

TEST_F(PictureWindowsTest, NoteGrowsToItsTextAndScrollsOnTheWheel) {
  auto* note = new UINoteWnd();
  note->Create(UINoteWnd::kWidth, UINoteWnd::kHeight);
  mgr->AddWindow(note);
  note->SetText("A single line.");
  ASSERT_NE(note->m_scroll, nullptr);
  ASSERT_NE(note->m_scroll->m_text, nullptr);
  EXPECT_EQ(note->m_scroll->m_text->m_h, 12);
  note->SetText(std::string(400, 'w'));  // a new text replaces the old one
  EXPECT_GT(note->m_scroll->m_text->m_h, 12);
  note->SetText(std::string(9000, 'w'));  // taller than the body
  // The wheel over the body scrolls the text a line at a time, though no bar shows.
  const int textTop = note->m_scroll->m_text->m_y;
  const int x = note->m_x + 16 + 40, y = note->m_y + 16 + 40;
  Frame(x, y);
  Frame(x, y, false, false, false, false, -1);
  EXPECT_EQ(note->m_scroll->GetScrollOffset(), 12);
  EXPECT_EQ(note->m_scroll->m_text->m_y, textTop - 12);
  Frame(x, y, false, false, false, false, 1);
  EXPECT_EQ(note->m_scroll->GetScrollOffset(), 0);
  note->SendMsg(nullptr, kMsgButtonClick, kCtrlFrameClose);
  EXPECT_EQ(mgr->PostedWindowCount(), 1u);
}

}  // namespace
