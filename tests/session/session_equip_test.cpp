#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "session/session.h"
#include "session/window_spy.h"

namespace {

CItemData Item(int index, int count, int location = 0, int wearLocation = 0) {
  CItemData item;
  item.m_index = index;
  item.m_count = count;
  item.m_itemId = "1201";
  item.m_location = location;
  item.m_wearLocation = wearLocation;
  return item;
}

struct SlotCase {
  int location;
  std::array<int, 3> slots;
};

TEST(SessionEquip, LocationsGiveSlotsInBitOrder) {
  const SlotCase cases[] = {
      {769, {0, 8, 9}},       {34, {1, 5, -1}},   {7168, {0, 8, 9}}, {0x8000, {15, -1, -1}},  {0x400000, {-1, -1, -1}},
      {0x20000, {1, -1, -1}}, {0x3FF, {0, 1, 2}}, {0, {-1, -1, -1}}, {0x100000, {3, -1, -1}}, {3072, {8, 9, -1}},
  };
  for (const SlotCase& c : cases) {
    int slots[3] = {7, 7, 7};
    CSession::GetEquipSlotsByLocation(c.location, slots);
    EXPECT_EQ((std::array<int, 3>{slots[0], slots[1], slots[2]}), c.slots) << c.location;
  }
}

TEST(SessionEquip, TwoHandedWeaponFillsBothSlotsWithAmountOne) {
  WindowSpy spy({});  // the operations refresh their windows through the live manager
  auto session = std::make_unique<CSession>();
  EXPECT_TRUE(session->SetEquipSlots(Item(5, 3, 34, 34)));
  EXPECT_EQ(session->GetEquipSlotItem(1).m_index, 5);
  EXPECT_EQ(session->GetEquipSlotItem(5).m_index, 5);
  EXPECT_EQ(session->GetEquipSlotItem(1).m_count, 1);
  EXPECT_EQ(session->GetEquipSlotItem(5).m_count, 1);
  EXPECT_EQ(session->GetEquipSlotItem(0).m_index, 0);
  EXPECT_EQ(session->GetEquipSlotItem(10).m_index, 0);
  EXPECT_EQ(session->GetEquipSlotItem(-1).m_index, 0);

  // Ammunition is not stored; slot 15 reads the inventory.
  EXPECT_TRUE(session->SetEquipSlots(Item(9, 100, 0x8000, 0x8000)));
  EXPECT_EQ(session->GetEquipSlotItem(15).m_index, 0);
  session->AddInventoryItem(Item(9, 100, 0x8000, 0x8000), false);
  session->AmmoIndex() = 9;
  EXPECT_EQ(session->GetEquipSlotItem(15).m_count, 100);
  EXPECT_EQ(session->GetViewedEquipSlotItem(15).m_index, 0);

  session->ClearEquipSlots();
  EXPECT_EQ(session->GetEquipSlotItem(1).m_index, 0);

  session->SetViewedEquipSlots(Item(6, 1, 256, 256));
  EXPECT_EQ(session->GetViewedEquipSlotItem(8).m_index, 6);
  session->ClearViewedEquipSlots();
  EXPECT_EQ(session->GetViewedEquipSlotItem(8).m_index, 0);

  session->SetHighEquipSlots(Item(7, 1, 7168, 7168));
  EXPECT_EQ(session->GetHighEquipSlotItem(0).m_index, 7);
  EXPECT_EQ(session->GetHighEquipSlotItem(9).m_index, 7);
  EXPECT_EQ(session->GetHighEquipSlotItem(15).m_index, 0);
  session->SetViewedHighEquipSlots(Item(8, 1, 4096, 4096));
  EXPECT_EQ(session->GetViewedHighEquipSlotItem(0).m_index, 8);
  session->ClearHighEquipSlots();
  session->ClearViewedHighEquipSlots();
  EXPECT_EQ(session->GetHighEquipSlotItem(0).m_index, 0);
  EXPECT_EQ(session->GetViewedHighEquipSlotItem(0).m_index, 0);
}

TEST(SessionEquip, ComparisonRecordOfAnUnwornItem) {
  WindowSpy spy({});  // the operations refresh their windows through the live manager
  auto session = std::make_unique<CSession>();
  session->SetEquipSlots(Item(3, 1, 136, 8));
  session->SetHighEquipSlots(Item(4, 1, 2048, 2048));

  CItemData accessory = Item(20, 1, 136, 0);
  EXPECT_EQ(session->FindEquipSlotRecord(&accessory), &session->EquipSlots()[3]);
  for (int location : {8, 128, 0x400000}) {
    CItemData other = Item(20, 1, location, 0);
    EXPECT_EQ(session->FindEquipSlotRecord(&other), nullptr) << location;
  }
  CItemData weapon = Item(21, 1, 2, 0);
  EXPECT_EQ(session->FindEquipSlotRecord(&weapon), nullptr);  // slot 1 empty
  CItemData costume = Item(22, 1, 6144, 0);
  EXPECT_EQ(session->FindEquipSlotRecord(&costume), &session->HighEquipSlots()[9]);
  EXPECT_EQ(session->FindEquipSlotRecord(nullptr), nullptr);

  // Worn ammunition compares with the equipped ammunition in the inventory.
  session->AddInventoryItem(Item(30, 50, 0x8000, 0x8000), false);
  session->AmmoIndex() = 30;
  CItemData otherAmmo = Item(31, 10, 0x8000, 0x8000);
  ASSERT_NE(session->FindEquipSlotRecord(&otherAmmo), nullptr);
  EXPECT_EQ(session->FindEquipSlotRecord(&otherAmmo)->m_index, 30);
  CItemData sameAmmo = Item(30, 10, 0x8000, 0x8000);
  EXPECT_EQ(session->FindEquipSlotRecord(&sameAmmo), nullptr);
  CItemData worn = Item(3, 1, 136, 8);
  EXPECT_EQ(session->FindEquipSlotRecord(&worn), nullptr);
}

TEST(SessionEquip, OwnOfferMergesByIndexAndDropsTheEleventh) {
  WindowSpy spy({31});
  auto session = std::make_unique<CSession>();
  session->AddOwnOfferItem(Item(1, 2));
  session->AddOwnOfferItem(Item(1, 3));
  EXPECT_EQ(session->CountOwnOfferItems(), 1);
  EXPECT_EQ(session->GetOwnOfferItem(0).m_count, 5);
  for (int index = 2; index <= 11; ++index) session->AddOwnOfferItem(Item(index, 1));
  EXPECT_EQ(session->CountOwnOfferItems(), 10);
  EXPECT_EQ(session->GetOwnOfferItem(9).m_index, 10);
  EXPECT_EQ(spy.Take().size(), 12u);  // the dropped item still refreshes the trade window

  session->OwnOfferMoney() = 500;
  session->ClearOwnOffer();
  EXPECT_EQ(session->CountOwnOfferItems(), 0);
  EXPECT_EQ(session->OwnOfferMoney(), 0);
  EXPECT_EQ(session->GetOwnOfferItem(0).m_index, 1);  // other fields stay

  session->PartnerOffer()[4] = Item(8, 2);
  session->PartnerOfferMoney() = 7;
  EXPECT_EQ(session->CountPartnerOfferItems(), 1);
  session->ClearPartnerOffer();
  EXPECT_EQ(session->CountPartnerOfferItems(), 0);
  EXPECT_EQ(session->PartnerOfferMoney(), 0);
}

}  // namespace
