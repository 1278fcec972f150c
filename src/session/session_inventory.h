#pragma once
// CSessionInventory: the character's item lists — the inventory, the NPC
// shop's lists, storage, the cart, the vending and buying-store lists, the
// cart-copy (mirror) list and the cash-shop tabs. Packet handlers fill them,
// item windows read them. Part of the session (CSession derives from it);
// reached through SessionInventory(). Per process: the lists are emptied by
// the clears below when the windows or the map change, never all at once.

#include <array>
#include <cstdint>
#include <list>
#include <span>
#include <string>
#include <vector>

#include "session/item_data.h"

class CSessionInventory {
 public:
  // Every list keeps insertion order; lookups hand out copies, a cleared
  // record (index 0) or 0 when nothing matches. Indexes and positions from
  // outside are range-checked: out of range reads give the empty answer,
  // writes are ignored.
  static constexpr int kTabItemListCount = 10;

  bool AddInventoryItem(const CItemData& item, bool refresh);
  bool AddCartItem(const CItemData& item);
  bool AddStorageItem(const CItemData& item);
  void AddShopBasketItem(const CItemData& item);
  void AddBasketItem(const CItemData& item);
  void AddExchangeBasketItem(const CItemData& item);
  void AddVisitedShopItem(const CItemData& item);
  void AddVendItem(const CItemData& item);
  void AddMyVendItem(const CItemData& item);
  bool AddMirrorItem(const CItemData& item, int kind);
  bool AddShopSetupItem(const CItemData& item, bool exclusive);

  void ReduceBasketItem(const CItemData& item);
  void ReduceExchangeShopItem(const CItemData& item);
  void ReduceShopPaneItem(const CItemData& item);
  void ReduceExchangeOffer(const CItemData& item);
  void ReduceSellPaneItem(const CItemData& item);
  void ReduceVendItem(const CItemData& item);
  void ReduceMyVendItem(CItemData& item);      // copies the matched id text into item
  void ReduceMyVendItemById(CItemData& item);  // as above, matched by the id's value
  bool ReduceCartItem(const CItemData& item);
  bool ReduceStorageItem(const CItemData& item);
  bool ReduceMirrorItem(const CItemData& item, int mode);
  bool ReduceShopSetupItem(const CItemData& item, bool exclusive);

  CItemData GetInventoryItemByIndex(int index) const;
  CItemData GetInventoryItemByPosition(int position) const;
  int GetInventoryCount() const;
  CItemData GetShopBasketItemByPosition(int position) const;
  int GetShopBasketAmount(int index) const;
  int GetShopOfferAmount(const CItemData& item) const;
  int GetShopBasketCount() const;
  CItemData GetBasketItemByIndex(int position) const;  // a position, despite the name
  int GetBasketItemAmount(int index) const;
  int GetShopItemCount() const;
  CItemData GetSellItemByIndex(int index) const;
  CItemData GetSellItemByPosition(int position) const;
  int GetSellPaneAmount(int index) const;
  int GetSellItemCount() const;
  CItemData GetStorageItemByIndex(int index) const;
  CItemData GetStorageItemByPosition(int position) const;
  int GetStorageItemAmount(int index) const;
  int GetStorageItemCount() const;
  CItemData GetCartItemByIndex(int index) const;
  CItemData GetCartItemByPosition(int position) const;
  int GetCartItemAmount(int index) const;
  int GetCartItemCount() const;
  CItemData GetVisitedShopItemByPosition(int position) const;
  int GetVisitedShopItemCount() const;
  CItemData FindVendItemByIndex(int index) const;
  CItemData GetVendItemByIndex(int position) const;  // a position, despite the name
  int GetVendItemAmount(int index) const;
  int GetVendItemCount() const;
  CItemData GetVendCopyItemByIndex(int index) const;
  CItemData GetMirrorItemByIndex(int index) const;
  CItemData GetMirrorItemByPosition(int position) const;
  int GetMirrorItemAmount(int index) const;
  int GetMirrorItemCount() const;
  CItemData GetMyVendItemByIndex(int index) const;
  CItemData GetMyVendItemByPosition(int position) const;
  int GetMyVendItemCount() const;
  CItemData GetShopMakeItemByIndex(int index) const;
  CItemData GetShopMakeItemByPosition(int position) const;
  int HasShopSetupIndex(int index) const;  // the amount, 0 when absent
  int GetBuyingStoreItemCount() const;
  CItemData GetTabItemByPosition(int tab, int position) const;
  int GetTabItemListCount(int tab) const;

  CItemData GetInventoryItemById(int id, bool skipUnidentified) const;
  std::vector<int> GetInventoryIndicesById(int id, char identifiedOnly) const;
  CItemData GetMyVendItemById(int id) const;
  CItemData FindVendItemByIdText(const char* text) const;
  int GetVendItemAmountById(const char* text) const;
  CItemData FindShopItemByIdText(const char* text) const;
  int ShopHasItemId(const char* text) const;  // the amount, not a boolean
  CItemData* FindTabItemById(int tab, int id);

  // Totals in 64 bits. A list's total price (amount x second price of the
  // records with an index) stays at the end of the range once past it;
  // GetBasketTotalPrice is that of the purchase list. The vending total
  // saturates too. The exchange basket's weight (amount x the unit weight
  // each record took from its good) is summed in full: a heavy basket must
  // not wrap to a light one that passes the carrying check.
  static int64_t ListTotalPrice(const std::list<CItemData>& list);
  int64_t GetBasketTotalPrice() const;
  int64_t GetVendTotalPrice() const;
  int64_t GetExchangeBasketWeight() const;
  // The unit weight of the exchange shop's good with that index (0 when
  // there is none).
  uint16_t GetExchangeUnitWeight(int index) const;
  uint8_t GetShopOfferMatchFlag(const CItemData& item) const;

  void ClearInventory();
  void ClearShopLists();
  void ClearShopItems();
  void ClearStorageItems();
  void ClearCartItems();
  void ClearMirrorItems();
  void ClearMyVendItems();
  void ClearVendItems();
  void ClearVisitedShopItems();
  void ClearVendLists();
  void ClearBuyingStoreItems();
  void ClearTabItemList(int tab);
  void ClearTabItemLists();
  // The session's resets: neither tells the item windows. The first empties
  // the inventory; the second the storage, shop, basket, sell, cart,
  // buying-store, own vending and other lists when a map is entered.
  void ResetInventoryList();
  void ClearListsForNewMap();

  void RemoveEquipItemsFromInventory();
  void RemoveNonEquipItemsFromInventory();
  void RemoveInventoryItemAmount(int index, int amount);
  void AddSellPaneItemFromInventory(const CItemData& item);
  void AddShopOffer(const CItemSlotRecord& slot, bool fromInventory);
  void AddExchangeShopOffer(const CItemSlotRecord& slot, int amount, int cost);
  void AppendShopOffer(const CItemData& item);
  void CopyCartToMirror();
  void CopyVendListForPurchase();
  // The mirror list becomes the inventory records of the indices, in order
  // (indices no record holds are left out).
  void SetMirrorListFromIndices(std::span<const uint16_t> indices);

  // The server's record replaces ours (amount 0 removes it; an unknown index
  // is appended whatever its amount).
  void UpdateInventoryItem(const CItemData& record, bool refresh);
  bool HasInventoryIndex(int index) const;
  void ClearExtraFlags();
  // Use marks: the first record of the index is locked (the item windows
  // refresh) or unlocked (no refresh).
  void FlagInventoryItem(int index);
  void FlagCartItem(int index);
  void FlagStorageItem(int index);
  void UnflagInventoryItem(int index);
  bool HasBasketIndex(int index) const;
  // Every record of the sell basket is still held in at least that amount.
  bool IsSellPaneInInventory() const;
  void SetShopSetupAmountByPosition(int n, int amount);
  void SetShopSetupPriceByPosition(int n, int price);
  // The inventory records whose item ids the buying-store table lists, into
  // the cart-copy list; the sell list then keeps those the visited buying
  // store wants (at its price) and that no swap-equipment set holds.
  void CollectBuyingStoreItems();
  void BuildBuyingStoreSellList();
  bool AreTabItemListsEmpty() const;
  bool HasLastTabItemId(int itemId) const;

  // The lists themselves, for the code that walks them (the request writers,
  // the item windows, the replay snapshot) or fills them whole.
  using ItemList = std::list<CItemData>;
  ItemList& Inventory() { return m_inventory; }
  const ItemList& Inventory() const { return m_inventory; }
  ItemList& ShopBasket() { return m_shopBasket; }  // the open NPC shop's offer list
  ItemList& ShopItems() { return m_shopItems; }
  const ItemList& ShopItems() const { return m_shopItems; }
  ItemList& OtherItemList() { return m_otherItemList; }
  ItemList& SellPane() { return m_sellPane; }  // the sell basket
  const ItemList& SellPane() const { return m_sellPane; }
  ItemList& StorageItems() { return m_storageItems; }
  // Several records, each as AddStorageItem takes one (merged by index, in
  // order), with one message to the storage window at the end; a long list
  // is matched through a table of the indexes instead of a walk per record.
  // The records not merged move from items into the storage list.
  void AddStorageItems(ItemList&& items);
  ItemList& CartItems() { return m_cartItems; }
  ItemList& VisitedShopItems() { return m_visitedShopItems; }
  ItemList& MirrorItems() { return m_mirrorItems; }  // the cart copy, and the buying-store sale list
  ItemList& MyVendItems() { return m_myVendItems; }
  ItemList& VendItems() { return m_vendItems; }
  const ItemList& VendItems() const { return m_vendItems; }
  ItemList& BuyingStoreItems() { return m_buyingStoreItems; }
  const ItemList& BuyingStoreItems() const { return m_buyingStoreItems; }
  ItemList& VendCopyItems() { return m_vendCopyItems; }
  // Item ids of the buying-store table, filled at start-up.
  std::vector<int>& BuyingStoreItemIds() { return m_buyingStoreItemIds; }
  std::array<ItemList, kTabItemListCount>& TabItemLists() { return m_tabItemLists; }

  // What the game mode's item requests keep. Storage of the second kind is
  // open: its packets replace the older storage ids.
  bool IsSecondStorageMode() const { return m_secondStorageMode; }
  void SetSecondStorageMode(bool open) { m_secondStorageMode = open; }
  // The storage window's three mode values: the second-storage flag above,
  // a second flag and a value the server's storage notices set; all 0 when
  // the server ends the storage session.
  int32_t& StorageModeFlag() { return m_storageModeFlag; }
  int32_t& StorageModeValue() { return m_storageModeValue; }
  void ResetStorageModes() {
    m_secondStorageMode = false;
    m_storageModeFlag = m_storageModeValue = 0;
  }
  // The merchant set-ups the server allows: how many kinds a vending shop
  // (3 to 13) and a buying store (2 to 5) may list; and whether a sale
  // plays the sale sound (the own-shop window switches it).
  int32_t& VendSlotCount() { return m_vendSlotCount; }
  int32_t& BuyingStoreSlotCount() { return m_buyingStoreSlotCount; }
  uint8_t& SaleSoundSwitch() { return m_saleSoundSwitch; }
  // The title of the shop the player opened last.
  const std::string& ShopTitle() const { return m_shopTitle; }
  void SetShopTitle(const std::string& title) { m_shopTitle = title; }

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionInventory() = default;
  ~CSessionInventory() = default;

 private:
  ItemList m_inventory, m_shopBasket, m_shopItems, m_otherItemList, m_sellPane, m_storageItems, m_cartItems,
      m_visitedShopItems, m_mirrorItems, m_myVendItems, m_vendItems, m_buyingStoreItems, m_vendCopyItems;
  std::vector<int> m_buyingStoreItemIds;
  std::array<ItemList, kTabItemListCount> m_tabItemLists;
  bool m_secondStorageMode = false;
  int32_t m_storageModeFlag = 0, m_storageModeValue = 0;
  int32_t m_vendSlotCount = 3, m_buyingStoreSlotCount = 2;
  uint8_t m_saleSoundSwitch = 1;
  std::string m_shopTitle;
};

// The live session's item lists; asserts that the session is live.
CSessionInventory& SessionInventory();
