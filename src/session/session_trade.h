#pragma once
// CSessionTrade: the two sides of a trade with another player — ten offer
// slots and an amount of money each. Part of the session (CSession derives
// from it); reached through SessionTrade(). Per trade: emptied when a trade
// ends and by the session's ClearTradeLists.

#include <array>
#include <cstdint>

#include "session/item_data.h"

class CSessionTrade {
 public:
  using OfferSlots = std::array<CItemData, 10>;

  // A slot is in use while its amount is not 0. Out of range slots read as a
  // cleared record. Changes of the offers tell the trade window to re-read.
  void AddOwnOfferItem(CItemData item);
  void ClearOwnOffer();
  void ReturnOfferedItems();
  void ReturnOfferedItemsAndRefresh();
  void ClearPartnerOffer();
  CItemData GetOwnOfferItem(int slot) const;
  CItemData GetPartnerOfferItem(int slot) const;
  int CountOwnOfferItems() const;
  int CountPartnerOfferItems() const;
  bool IsOwnOfferIndex(int index) const;
  void AddPartnerOfferItem(CItemData record);  // dropped when all ten slots are in use
  void SetOwnOfferMoney(int money);
  void SetPartnerOfferMoney(int money);
  bool IsOwnOfferFull() const;
  // Takes the amount out of the inventory into the own offer; false, with
  // nothing changed, when all ten offer slots are in use.
  bool MoveItemToOwnOffer(CItemData record);
  // Both offers and both amounts of money emptied, without telling the window.
  void ResetOffers();

  // The offers themselves (the replay snapshot writes and reads them whole)
  // and the money each side puts in.
  OfferSlots& OwnOffer() { return m_ownOffer; }
  OfferSlots& PartnerOffer() { return m_partnerOffer; }
  int32_t& OwnOfferMoney() { return m_ownOfferMoney; }
  int32_t OwnOfferMoney() const { return m_ownOfferMoney; }
  int32_t& PartnerOfferMoney() { return m_partnerOfferMoney; }
  int32_t PartnerOfferMoney() const { return m_partnerOfferMoney; }

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionTrade() = default;
  ~CSessionTrade() = default;

 private:
  OfferSlots m_ownOffer, m_partnerOffer;
  int32_t m_ownOfferMoney = 0;
  int32_t m_partnerOfferMoney = 0;
};

// The live session's trade; asserts that the session is live.
CSessionTrade& SessionTrade();
