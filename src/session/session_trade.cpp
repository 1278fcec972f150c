// The two sides of a trade. Each side has ten slots; a slot is in use while
// its amount is not 0, so clearing an offer only zeroes the amounts.

#include "session/session_trade.h"

#include <algorithm>

#include "session/session_groups.h"
#include "session/session_inventory.h"
#include "session/session_windows.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"

namespace {

CItemData SlotCopy(const CSessionTrade::OfferSlots& slots, int slot) {
  if (slot < 0 || slot > 9) return CItemData();
  return slots[static_cast<size_t>(slot)];
}

void ClearCounts(CSessionTrade::OfferSlots& slots) {
  for (CItemData& item : slots) item.m_count = 0;
}

int CountUsed(const CSessionTrade::OfferSlots& slots) {
  return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const CItemData& i) { return i.m_count != 0; }));
}

}  // namespace

void CSessionTrade::AddOwnOfferItem(CItemData item) {
  auto same = std::find_if(m_ownOffer.begin(), m_ownOffer.end(),
                           [&](const CItemData& i) { return i.m_count != 0 && i.m_index == item.m_index; });
  if (same != m_ownOffer.end()) {
    same->m_count += item.m_count;
  } else {
    auto free = std::find_if(m_ownOffer.begin(), m_ownOffer.end(), [](const CItemData& i) { return i.m_count == 0; });
    if (free != m_ownOffer.end()) *free = item;
  }
  NotifySessionWindow(kWndTrade, kMsgReread);
}

void CSessionTrade::ClearOwnOffer() {
  m_ownOfferMoney = 0;
  ClearCounts(m_ownOffer);
}
void CSessionTrade::ReturnOfferedItems() { ClearOwnOffer(); }
void CSessionTrade::ReturnOfferedItemsAndRefresh() { ClearOwnOffer(); }

void CSessionTrade::ClearPartnerOffer() {
  m_partnerOfferMoney = 0;
  ClearCounts(m_partnerOffer);
}

CItemData CSessionTrade::GetOwnOfferItem(int slot) const { return SlotCopy(m_ownOffer, slot); }
CItemData CSessionTrade::GetPartnerOfferItem(int slot) const { return SlotCopy(m_partnerOffer, slot); }
int CSessionTrade::CountOwnOfferItems() const { return CountUsed(m_ownOffer); }
int CSessionTrade::CountPartnerOfferItems() const { return CountUsed(m_partnerOffer); }

bool CSessionTrade::IsOwnOfferIndex(int index) const {
  return std::any_of(m_ownOffer.begin(), m_ownOffer.end(),
                     [index](const CItemData& item) { return item.m_count != 0 && item.m_index == index; });
}

bool CSessionTrade::IsOwnOfferFull() const { return CountOwnOfferItems() == static_cast<int>(m_ownOffer.size()); }

bool CSessionTrade::MoveItemToOwnOffer(CItemData record) {
  if (IsOwnOfferFull()) return false;
  SameSession<CSessionInventory>(*this).RemoveInventoryItemAmount(record.m_index, record.m_count);
  AddOwnOfferItem(record);
  return true;
}

void CSessionTrade::AddPartnerOfferItem(CItemData record) {
  const auto free = std::find_if(m_partnerOffer.begin(), m_partnerOffer.end(),
                                 [](const CItemData& item) { return item.m_count == 0; });
  if (free != m_partnerOffer.end()) *free = record;
  NotifySessionWindow(kWndTrade, kMsgReread);
}

void CSessionTrade::SetOwnOfferMoney(int money) {
  m_ownOfferMoney = money;
  NotifySessionWindow(kWndTrade, kMsgReread);
}

void CSessionTrade::SetPartnerOfferMoney(int money) {
  m_partnerOfferMoney = money;
  NotifySessionWindow(kWndTrade, kMsgReread);
}

void CSessionTrade::ResetOffers() {
  for (CItemData& item : m_ownOffer) item.Clear();
  for (CItemData& item : m_partnerOffer) item.Clear();
  m_ownOfferMoney = m_partnerOfferMoney = 0;
}
