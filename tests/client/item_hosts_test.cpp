#include "item_links/item_hosts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/lua_bridge.h"
#include "client/hooks.h"
#include "client_fixture.h"
#include "session/item_data.h"
#include "session/item_table.h"
#include "session/session_instance.h"
#include "session/session_inventory.h"
#include "session/session_scripts.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/item_tag_button.h"
#include "ui/controls/item_tag_ctrl.h"
#include "ui/controls/slot_host.h"
#include "ui/controls/text_viewer.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

// The item information window: logs the items it is asked to show.
class InfoWindow : public UIWindow {
 public:
  explicit InfoWindow(std::vector<std::string>* log) : m_log(log) {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    const auto* item = reinterpret_cast<const CItemData*>(a);
    m_log->push_back(std::to_string(message) + " " + std::to_string(item->GetIdNumber()) + " " +
                     std::to_string(item->m_index) + " " + item->m_name);
    return 0;
  }
  std::vector<std::string>* m_log;
};

// The client's hooks over a session with a small item table and inventory.
class ItemHosts : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    InstallClientHooks();
    ClearItemTables();
    AddEntry(1201, "Knife", "knife", "Dagger", "dagger", 3);
    AddEntry(501, "Red_Potion", "red_potion", "Potion", "potion", 0);
    ASSERT_TRUE(CreateSession());
    CItemData knife;
    knife.SetItemId(1201);
    knife.SetName("Knife");
    knife.m_index = 7;
    knife.m_type = 4;
    knife.m_location = 2;
    knife.m_count = 1;
    knife.m_identified = 1;
    knife.m_refine = 4;
    ASSERT_TRUE(SessionInventory().AddInventoryItem(knife, false));
  }
  void TearDown() override {
    if (UIWindowMgr::GetInstance()) UIWindowMgr::DestroyInstance();
    DestroySession();
    ClearItemTables();
    ClearClientHooks();
    ClientFixture::TearDown();
  }
  void AddEntry(int id, const char* name, const char* res, const char* unName, const char* unRes, int slots) {
    CItemTableEntry& entry = GetOrAddItemTableEntry(id);
    entry.m_identifiedName = name;
    entry.m_identifiedResName = res;
    entry.m_unidentifiedName = unName;
    entry.m_unidentifiedResName = unRes;
    entry.m_slotCount = slots;
  }
  void MakeWindowMgr() {
    ASSERT_TRUE(UIWindowMgr::CreateInstance());
    UIWindowClass cls;
    cls.construct = [this] { return std::make_unique<InfoWindow>(&log); };
    cls.width = 50;
    cls.height = 50;
    UIWindowMgr::GetInstance()->RegisterWindowClass(kWndItemInfo, std::move(cls));
  }
  std::vector<std::string> log;
};

const std::string kFolder = kUiFolder;

TEST_F(ItemHosts, ItemLinksRoundTripThroughTheItemTables) {
  const UIControlsHost& host = GetUIControlsHost();
  ASSERT_TRUE(host.describeItem && host.copyItem && host.itemFromLink && host.newItemWithId && host.deleteItem &&
              host.getItemImageName);
  const CItemData knife = SessionInventory().GetInventoryItemByIndex(7);
  UIItemLinkInfo info;
  ASSERT_TRUE(host.describeItem(&knife, &info));
  EXPECT_EQ(info.name, "+4 Knife [3]");  // the display name: refine and slots
  EXPECT_EQ(info.itemId, 1201);
  EXPECT_EQ(info.slotCount, 3);
  EXPECT_TRUE(info.equip);
  EXPECT_EQ(info.refine, 4);

  // Encoded and decoded again: the same item under the same shown name.
  std::string name;
  UIItemPtr item = UIEditCtrl::DecodeItemLink(UIItemTagCtrl::EncodeBody(info), &name);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(name, "+4 Knife [3]");
  EXPECT_EQ(item->m_index, 7);
  EXPECT_EQ(item->m_refine, 4);
  EXPECT_TRUE(item->IsEquip());
  EXPECT_EQ(item->m_identified, 1);
  // An id the tables do not know gives no item.
  info.itemId = 999;
  EXPECT_EQ(UIEditCtrl::DecodeItemLink(UIItemTagCtrl::EncodeBody(info), nullptr), nullptr);

  UIItemPtr copy = CopyUiItem(&knife);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_name, "Knife");
  UIItemPtr bare(host.newItemWithId("501"));
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetIdNumber(), 501);
  EXPECT_EQ(host.getItemImageName("501"), kFolder + "item\\potion.bmp");  // the unidentified picture
  EXPECT_EQ(host.getItemImageName("999"), "");
}

TEST_F(ItemHosts, SlotsFindTheSessionsInventoryAndShowItsRecord) {
  const UISlotHost& slots = GetUISlotHost();
  ASSERT_TRUE(slots.getInventoryItemByIndex && slots.getInventoryItemById && slots.getItemImageName &&
              slots.getResourceName && slots.getBaseName && slots.getItemName && slots.showItemInfo);
  EXPECT_FALSE(slots.getSkillInfo);  // no skill records yet

  UISlotItem found;
  ASSERT_TRUE(slots.getInventoryItemByIndex(7, &found));
  EXPECT_EQ(found.itemId, 1201);
  EXPECT_EQ(found.inventoryIndex, 7);
  EXPECT_TRUE(found.identified);
  EXPECT_EQ(found.location, 2);
  UISlotItem byId;
  ASSERT_TRUE(slots.getInventoryItemById(1201, &byId));
  EXPECT_EQ(byId.inventoryIndex, 7);
  UISlotItem untouched;
  untouched.itemId = 42;
  EXPECT_FALSE(slots.getInventoryItemByIndex(8, &untouched));
  EXPECT_FALSE(slots.getInventoryItemById(501, &untouched));
  EXPECT_EQ(untouched.itemId, 42);

  EXPECT_EQ(slots.getItemImageName(1201, true), kFolder + "item\\knife.bmp");
  EXPECT_EQ(slots.getItemImageName(1201, false), kFolder + "item\\dagger.bmp");
  EXPECT_EQ(slots.getResourceName(501, true), "red_potion");
  EXPECT_EQ(slots.getBaseName(501), "Red_Potion");
  EXPECT_EQ(slots.getItemName(found), "+4 Knife [3]");
  UISlotItem loose;
  loose.itemId = 501;
  EXPECT_EQ(slots.getItemName(loose), "Potion");  // not identified: the unidentified name

  // The information window gets the session's record.
  MakeWindowMgr();
  slots.showItemInfo(found);
  EXPECT_EQ(log, (std::vector<std::string>{"24 1201 7 Knife"}));
  // A text viewer's item link: an identified record of the id text alone.
  ASSERT_TRUE(GetUITextViewerHost().showLinkedItem);
  GetUITextViewerHost().showLinkedItem("501", 2);
  EXPECT_EQ(log.back(), "24 501 0 ");
  DestroySession();
}

TEST_F(ItemHosts, ChatHistoryItemLinksBecomeTagButtonsAndClearingTakesTheHostsAway) {
  MakeWindowMgr();
  const CItemData knife = SessionInventory().GetInventoryItemByIndex(7);
  UIItemLinkInfo info;
  ASSERT_TRUE(GetUIControlsHost().describeItem(&knife, &info));
  auto* box = new UIChatHisBox();
  box->Create(0, 0, 300, 100, 0);
  UIWindowMgr::GetInstance()->AddWindow(box);
  box->AddLine("look <ITEML>" + UIItemTagCtrl::EncodeBody(info) + "</ITEML>", 0, "me");
  EXPECT_EQ(box->m_items[0], "look <+4 Knife [3]>");
  ASSERT_EQ(box->m_itemTagRows.size(), 1u);
  ASSERT_EQ(box->m_itemTagRows.front().buttons.size(), 1u);
  auto* button = dynamic_cast<UIItemTagButton*>(box->m_itemTagRows.front().buttons[0].button);
  ASSERT_NE(button, nullptr);
  // What the button sends on a click: the box opens the information window.
  box->SendMsg(button, 98, kItemLinkControlId, 0, reinterpret_cast<intptr_t>(button->GetItem()), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"24 1201 7 Knife"}));

  ClearClientHooks();
  EXPECT_FALSE(GetUIControlsHost().describeItem);
  EXPECT_FALSE(GetUISlotHost().getInventoryItemByIndex);
  box->AddLine("<ITEML>" + UIItemTagCtrl::EncodeBody(info) + "</ITEML>", 0, "me");
  EXPECT_EQ(box->m_items.back(), "<ITEML>" + UIItemTagCtrl::EncodeBody(info) + "</ITEML>");  // text again
  InstallClientHooks();
}

TEST_F(ItemHosts, TheControlsUseTheSessionsLuaStateUntilTheSessionGoes) {
  CLuaBridge bridge;
  SessionScripts().m_luaBridge = &bridge;
  InstallSessionUiHooks();
  EXPECT_EQ(GetUIControlsHost().luaBridge, &bridge);
  EXPECT_TRUE(GetUIControlsHost().describeItem);  // the other members stay
  ClearSessionUiHooks();
  EXPECT_EQ(GetUIControlsHost().luaBridge, nullptr);
  SessionScripts().m_luaBridge = nullptr;  // the session would delete it
  DestroySession();
}

}  // namespace
