#pragma once
// The game mode's requests that move, use, equip, buy, sell, store, trade,
// vend, make and repair items, and the item drag's end and drop. Each code
// checks its guards (the throttles, the trade window, the dead player, the
// pending flags), builds its packet in little-endian order and hands it to
// the sender; variable lists that would exceed 2048 bytes are not sent. Each
// answers 0, but a take-off that went out answers 1. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "mode/requests/request_table.h"

class CGameMode;
class CGameModeState;

class CItemRequests {
 public:
  // Sends one packet (id first, the length as built).
  using PacketSender = std::function<void(const std::vector<uint8_t>& packet)>;
  static constexpr size_t kMaxPacket = 2048;
  static constexpr uint32_t kActionSpacingMs = 2000;

  CItemRequests(CGameModeState& game, PacketSender send) : m_game(game), m_send(std::move(send)) {}
  // Over the game mode's state, sending on its connection.
  explicit CItemRequests(CGameMode& mode);

  static std::span<const RequestRoute<CItemRequests>> Routes();
  // One request through the rows; 0 for a code that is none of them.
  int Handle(int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4);

  // Whether an item may be dropped on the map now (no NPC talk, no trade,
  // equipment, storage or mail window, no refining or lapine window).
  bool CanDropOnWorld() const;
  // The dragged inventory item carries its use mark (a request about it is
  // under way): the drag ends with box 657.
  bool IsDragItemLocked();

  enum class MoveKind { kToStorage, kFromStorage, kToCart, kFromCart, kStorageToCart, kCartToStorage };

  // The packet that is its id alone.
  template <uint16_t Id>
  int OnBarePacket(const RequestArgs& r);
  // An item between the inventory, the storage and the cart: a1 index, a2
  // amount.
  template <MoveKind Kind>
  int OnMove(const RequestArgs& r);

  // --- The drag, equipment and use.
  int OnDropOnGround(const RequestArgs& r);  // a1 inventory index, a2 amount
  int OnDropAtPoint(const RequestArgs& r);   // a1, a2 the screen point
  int OnEndDrag(const RequestArgs& r);
  int OnDropDragged(const RequestArgs& r);  // a1 the amount
  int OnEquip(const RequestArgs& r);        // a1 inventory index, a2 location
  int OnEquipAmmo(const RequestArgs& r);    // a1 inventory index, a2 location
  int OnTakeOff(const RequestArgs& r);      // a1 slot, a2 1 the high slots
  int OnUseItem(const RequestArgs& r);      // a1 inventory index
  // --- NPC shops and trades.
  int OnBuy(const RequestArgs& r);
  int OnSell(const RequestArgs& r);
  int OnShopBuyChoice(const RequestArgs& r);   // a1 the NPC id
  int OnShopSellChoice(const RequestArgs& r);  // a1 the NPC id
  int OnCloseVendWindows(const RequestArgs& r);
  int OnTradeAsk(const RequestArgs& r);     // a1 the actor id
  int OnTradeAnswer(const RequestArgs& r);  // a1 the answer
  int OnAddToTrade(const RequestArgs& r);   // a1 inventory index (0 money), a2 amount
  int OnCashBuy(const RequestArgs& r);      // a1 the bonus points spent
  int OnSpecialBuy(const RequestArgs& r);
  int OnExchangeBuy(const RequestArgs& r);
  int OnSellToNpc(const RequestArgs& r);       // a1 the NPC id
  int OnEmptySaleToNpc(const RequestArgs& r);  // a1 the NPC id
  int OnCloseStorage(const RequestArgs& r);
  // --- Vending and buying stores.
  int OnOpenVending(const RequestArgs& r);        // a1 title, a2 1 open
  int OnOpenBuyingStore(const RequestArgs& r);    // a1 title, a2 1 open, a3 money limit
  int OnOpenVending2(const RequestArgs& r);       // a1 title
  int OnOpenBuyingStore2(const RequestArgs& r);   // a1 title, a2 money limit
  int OnBuyFromVendor(const RequestArgs& r);      // a1 owner, a2 store id
  int OnSellToBuyingStore(const RequestArgs& r);  // a1 owner, a2 store id
  int OnAskVendor(const RequestArgs& r);          // a1 owner
  int OnAskBuyingStore(const RequestArgs& r);     // a1 owner
  int OnVendingStep(const RequestArgs& r);        // a1 the value
  // --- Identifying, cards, making, repairing and refining.
  int OnIdentify(const RequestArgs& r);
  int OnUseCard(const RequestArgs& r);
  int OnComposeCard(const RequestArgs& r);
  int OnMakeItem(const RequestArgs& r);
  int OnDragItemByName(const RequestArgs& r);
  int OnMakeArrow(const RequestArgs& r);
  int OnMakeChoice(const RequestArgs& r);
  int OnRepair(const RequestArgs& r);
  int OnWeaponRefine(const RequestArgs& r);
  int OnMakeFromList(const RequestArgs& r);

 private:
  enum class StoreForm { kVending, kBuyingStore, kVending2, kBuyingStore2 };

  int DropOnGround(int index, int amount);
  void DropAt(int x, int y);
  int Equip(int index, int location, bool checked);
  int TakeOff(int slot, int high);
  int UseItem(int index);
  void NpcBuySell(bool buy);
  void CloseNpcWindows();
  void TradeRequest(int actorId);
  void AddToTrade(int index, int amount);
  void Move(MoveKind kind, int index, int amount);
  void OpenVending(StoreForm form, const char* title, int open, int limit);
  void BuyFromVendor(bool toBuyingStore, int owner, int store);
  void AskVendor(bool buyingStore, int owner);
  void SpecialPurchase(bool exchange);
  void SellWithNpc(int npcId, bool empty);
  void CashPurchase(int points);
  void Send(const std::vector<uint8_t>& packet) const;

  CGameModeState& m_game;
  PacketSender m_send;
};
