// The swap-equipment sets and the session services beside them: which slots
// a set item takes, the ammunition of the first set, the refreshes a change
// sends, finding a set item by index, counting worn items, the five-second
// throttle, the mirror list from indices, the feeding switches and the
// current map's display name.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/feeding_schedule.h"
#include "app/schedule.h"
#include "app/time_scheduler.h"
#include "platform/clock.h"
#include "session/item_table.h"
#include "session/login_records.h"
#include "session/session.h"
#include "session/session_hosts.h"
#include "session/session_ops_host.h"
#include "session/window_spy.h"
#include "ui/msg_str.h"
#include "ui/ui_hosts.h"
#include "ui/ui_window.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

CItemData Item(int index, int wearLocation, int count = 1) {
  CItemData item;
  item.m_index = index;
  item.m_count = count;
  item.m_itemId = "2301";
  item.m_location = wearLocation;
  item.m_wearLocation = wearLocation;
  item.m_identified = 1;
  return item;
}

class SwapSets : public ::testing::Test {
 protected:
  void SetUp() override {
    session = std::make_unique<CSession>();
    g_session = session.get();
    SessionOpsHost host;
    host.refreshSwapEquipWindow = [] { ++refreshes; };
    SetSessionOpsHost(host);
    refreshes = 0;
  }
  void TearDown() override {
    SetSessionOpsHost(SessionOpsHost{});
    g_session = nullptr;
  }
  std::vector<int> SlotIndices(bool second) const {
    std::vector<int> out;
    for (int slot = 0; slot <= 9; ++slot)
      out.push_back((second ? session->GetSwapEquipExtItem(slot) : session->GetSwapEquipItem(slot)).m_index);
    return out;
  }

  inline static int refreshes = 0;
  plat::ScopedManualClock clock{50000};
  std::unique_ptr<CSession> session;
};

TEST_F(SwapSets, AnItemTakesEverySlotOfItsLocationInItsOwnSet) {
  WindowSpy windows({8, 36, 159});
  EXPECT_TRUE(session->PutSwapEquipItem(Item(11, 769, 5)));   // three headgear slots
  EXPECT_TRUE(session->PutSwapEquipExtItem(Item(12, 5120)));  // costume top and bottom
  EXPECT_EQ(SlotIndices(false), (std::vector<int>{11, 0, 0, 0, 0, 0, 0, 0, 11, 11}));
  EXPECT_EQ(SlotIndices(true), (std::vector<int>{12, 0, 0, 0, 0, 0, 0, 0, 12, 0}));
  EXPECT_EQ(session->GetSwapEquipItem(8).m_count, 1);  // a set slot in use holds amount 1
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(windows.Take(), (WindowSpy::Log{"8:23:0", "36:23:0", "159:23:0", "8:23:0", "36:23:0", "159:23:0"}));
  EXPECT_TRUE(session->IsInSwapEquip(11));
  EXPECT_TRUE(session->IsInSwapEquip(12));

  // Out of the location: every slot it covers empties; the other set stays.
  session->RemoveSwapEquipItem(Item(11, 769));
  EXPECT_EQ(SlotIndices(false), std::vector<int>(10, 0));
  EXPECT_EQ(SlotIndices(true)[0], 12);
  session->RemoveSwapEquipExtItem(Item(12, 5120));
  EXPECT_EQ(SlotIndices(true), std::vector<int>(10, 0));
  EXPECT_EQ(refreshes, 4);

  session->PutSwapEquipItem(Item(13, 2));
  session->PutSwapEquipExtItem(Item(14, 8192));
  session->ClearSwapEquip();
  EXPECT_EQ(SlotIndices(false), std::vector<int>(10, 0));
  EXPECT_EQ(SlotIndices(true)[2], 14);
  session->ClearSwapEquipExt();
  EXPECT_EQ(SlotIndices(true), std::vector<int>(10, 0));
  // Slots outside 0..9 read empty; the second set has no ammunition slot.
  EXPECT_EQ(session->GetSwapEquipItem(10).m_index, 0);
  EXPECT_EQ(session->GetSwapEquipExtItem(-1).m_index, 0);
  EXPECT_EQ(session->GetSwapEquipExtItem(15).m_index, 0);
}

TEST_F(SwapSets, AmmunitionIsAnInventoryIndexTakenOffWithANotice) {
  UIWindowMgr::CreateInstance();
  EXPECT_EQ(session->GetSwapEquipItem(15).m_index, 0);  // none yet
  session->AddInventoryItem(Item(30, 0, 200), false);
  session->PutSwapEquipItem(Item(30, 0x8000, 200));
  EXPECT_EQ(session->GetSwapAmmoIndex(), 30);
  EXPECT_EQ(session->GetSwapEquipItem(15).m_count, 200);  // read from the inventory
  EXPECT_EQ(SlotIndices(false), std::vector<int>(10, 0));

  session->RemoveSwapEquipItem(Item(30, 0x8000));
  EXPECT_EQ(session->GetSwapAmmoIndex(), 0);
  const auto& lines = UIWindowMgr::GetInstance()->GetPendingChatLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, session->GetInventoryItemByIndex(30).GetItemName() + GetMsgStr(171));
  EXPECT_EQ(lines[0].colour, 0x0000FFu);
  EXPECT_EQ(lines[0].kind, 6);

  // The second set only forgets the index, without a notice.
  session->SetSwapAmmoIndex(30);
  session->RemoveSwapEquipExtItem(Item(30, 0x8000));
  EXPECT_EQ(session->GetSwapAmmoIndex(), 0);
  EXPECT_EQ(UIWindowMgr::GetInstance()->GetPendingChatLines().size(), 1u);
  UIWindowMgr::DestroyInstance();
}

TEST_F(SwapSets, FindingASetItemPrefersTheInventoryAndIgnoresIndexZero) {
  WindowSpy spy({});  // the operations refresh their windows through the live manager
  CItemData inInventory = Item(21, 0, 1);
  inInventory.m_refine = 7;
  session->AddInventoryItem(inInventory, false);
  session->PutSwapEquipItem(Item(22, 256));
  CItemData zero = Item(0, 512);
  session->SwapEquip()[9] = zero;  // a slot record with index 0
  EXPECT_EQ(session->FindSwapEquipItem(21, 256).m_refine, 7);
  EXPECT_EQ(session->FindSwapEquipItem(22, 256).m_index, 22);  // from the set's top slot
  EXPECT_EQ(session->FindSwapEquipItem(22, 512).m_index, 0);   // not in the mid slot
  EXPECT_EQ(session->FindSwapEquipItem(22, 1024).m_index, 0);  // the costume set holds nothing
  EXPECT_EQ(session->FindSwapEquipItem(0, 512).m_index, 0);
  EXPECT_EQ(session->FindSwapEquipItem(0, 512).m_count, 0);
}

TEST_F(SwapSets, AnItemOverSeveralSlotsIsCountedOnce) {
  WindowSpy spy({});                    // the operations refresh their windows through the live manager
  session->SetEquipSlots(Item(1, 34));  // both hands
  session->SetEquipSlots(Item(2, 256));
  session->SetHighEquipSlots(Item(3, 7168));
  EXPECT_EQ(session->CountWornItems(), 2);
  EXPECT_EQ(session->CountWornHighItems(), 1);
}

TEST_F(SwapSets, ThrottleLetsOneCallThroughEveryFiveSeconds) {
  EXPECT_TRUE(session->ThrottleFiveSeconds());
  EXPECT_FALSE(session->ThrottleFiveSeconds());
  clock->Advance(4999);
  EXPECT_FALSE(session->ThrottleFiveSeconds());
  clock->Advance(1);
  EXPECT_TRUE(session->ThrottleFiveSeconds());
  EXPECT_FALSE(session->ThrottleFiveSeconds());
  // A span beyond 2^31 ms has passed too.
  clock->Advance(0x80000010u);
  EXPECT_TRUE(session->ThrottleFiveSeconds());
}

TEST_F(SwapSets, MirrorListIsTheInventoryRecordsOfTheIndicesInOrder) {
  WindowSpy spy({});  // the operations refresh their windows through the live manager
  session->AddInventoryItem(Item(5, 0, 2), false);
  session->AddInventoryItem(Item(6, 0, 3), false);
  session->AddMirrorItem(Item(99, 0), 0);
  const std::array<uint16_t, 4> indices = {6, 40, 5, 6};
  session->SetMirrorListFromIndices(indices);
  std::vector<int> got;
  for (const CItemData& item : session->MirrorItems()) got.push_back(item.m_index);
  EXPECT_EQ(got, (std::vector<int>{6, 5, 6}));
}

TEST_F(SwapSets, FeedingSwitchMakesOneScheduleAndHoldsItWhenOff) {
  ASSERT_TRUE(CTimeScheduler::CreateInstance());
  UIWindowMgr::CreateInstance();
  CTimeScheduler& scheduler = *CTimeScheduler::GetInstance();
  session->SetPetAutoFeeding(true);
  ASSERT_EQ(scheduler.GetCount(), 1u);
  const int id = session->Character().petFeedScheduleId;
  EXPECT_EQ(session->Character().petAutoFeed, 1);
  session->SetPetAutoFeeding(false);
  EXPECT_TRUE(scheduler.FindSchedule(id)->IsHeld());
  session->SetPetAutoFeeding(true);
  EXPECT_EQ(scheduler.GetCount(), 1u);
  EXPECT_FALSE(scheduler.FindSchedule(id)->IsHeld());
  session->SetHomunAutoFeeding(true);
  EXPECT_EQ(scheduler.GetCount(), 2u);
  std::vector<std::string> texts;
  for (const UIPendingChatLine& line : UIWindowMgr::GetInstance()->GetPendingChatLines()) {
    texts.push_back(line.text);
    EXPECT_EQ(line.colour, 0x64FFFFu);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{GetMsgStr(2579), GetMsgStr(2580), GetMsgStr(2579), GetMsgStr(3282)}));
  UIWindowMgr::DestroyInstance();
  CTimeScheduler::DestroyInstance();
}

// A minute after the pet's auto-feeding was switched on, a hungry pet is
// fed, or, while the mail-compose window is open, the player is warned: the
// feeding task reads the pet through the program's own hooks.
TEST_F(SwapSets, AHungryPetIsLookedAtByTheFeedingTaskEveryMinute) {
  ASSERT_TRUE(CTimeScheduler::CreateInstance());
  UIWindowMgr::CreateInstance();
  InstallUIHosts();
  InstallSessionHosts();
  UIWindowClass mail;
  mail.construct = [] { return std::make_unique<UIWindow>(); };
  mail.width = mail.height = 10;
  UIWindowMgr::GetInstance()->RegisterWindowClass(kWndMailCompose, std::move(mail));
  UIWindowMgr::GetInstance()->MakeWindow(kWndMailCompose);
  session->m_petId = 5;
  session->SetPetAutoFeeding(true);
  auto warnings = [] {
    int n = 0;
    for (const UIPendingChatLine& line : UIWindowMgr::GetInstance()->GetPendingChatLines())
      n += line.text == GetMsgStr(CPetAutoFeedingSchedule::kMsgMailOpen);
    return n;
  };
  for (const auto& [fullness, warned] : {std::pair{10, 1}, std::pair{25, 1}, std::pair{24, 2}}) {
    SCOPED_TRACE(fullness);
    session->PetStateWords()[2] = fullness;
    clock->Advance(61000);
    CTimeScheduler::GetInstance()->Run();
    EXPECT_EQ(warnings(), warned);
  }
  ClearSessionHosts();
  ClearUIHosts();
  UIWindowMgr::DestroyInstance();
  CTimeScheduler::DestroyInstance();
}

TEST_F(SwapSets, CurrentMapDisplayNameComesFromTheMapNameTable) {
  session->MapNameTable().push_back({"prontera.rsw", "Capital"});
  std::snprintf(session->m_mapName, sizeof session->m_mapName, "%s", "prontera");
  EXPECT_STREQ(session->GetCurrentMapDisplayName(), "Capital");
  std::snprintf(session->m_mapName, sizeof session->m_mapName, "%s", "nowhere");
  EXPECT_STREQ(session->GetCurrentMapDisplayName(), GetMsgStr(187));
}

TEST(ItemDescInfo, ACopyOwnsItsListsAndSharesTheTexts) {
  static const char kName[] = "Cap";
  static const char kLine[] = "A plain cap.";
  CItemDescInfo& entry = GetOrAddItemTableEntry(2301);
  entry.m_identifiedName = kName;
  entry.m_identifiedDesc = {kLine};
  entry.m_params = {1, 2, 3, 4};
  entry.m_viewId = 17;
  {
    CItemDescInfo copy = GetItemTableEntry(2301);
    EXPECT_EQ(copy.m_identifiedName, kName);  // the same text
    EXPECT_EQ(copy.m_viewId, 17);
    copy.m_params.push_back(5);
    copy.m_identifiedDesc.clear();
  }
  // The table's entry is untouched by the copy's changes and its end.
  const CItemDescInfo& again = GetItemTableEntry(2301);
  EXPECT_EQ(again.m_params, (std::vector<int32_t>{1, 2, 3, 4}));
  ASSERT_EQ(again.m_identifiedDesc.size(), 1u);
  EXPECT_STREQ(again.m_identifiedDesc[0], kLine);
  ClearItemTables();
}

}  // namespace
