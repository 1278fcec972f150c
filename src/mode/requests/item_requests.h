#pragma once
// The game mode's requests that move, use, equip, buy, sell, store, trade,
// vend, make and repair items, and the item drag's end and drop (codes 16 to
// 304 of the item family). Each code checks its guards (the throttles, the
// trade window, the dead player, the pending flags), builds its packet in
// little-endian order and hands it to the sender; variable lists that would
// exceed 2048 bytes are not sent. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class CGameModeState;

class CItemRequests {
 public:
  // Sends one packet (id first, the length as built).
  using PacketSender = std::function<void(const std::vector<uint8_t>& packet)>;
  static constexpr size_t kMaxPacket = 2048;
  static constexpr uint32_t kActionSpacingMs = 2000;

  CItemRequests(CGameModeState& game, PacketSender send) : m_game(game), m_send(std::move(send)) {}

  // The codes handled here.
  static const std::vector<int>& Codes();
  // One request; the game mode's answer (1 for a sent take-off, else 0).
  int Handle(int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4);

  // Whether an item may be dropped on the map now (no NPC talk, no trade,
  // equipment, storage or mail window, no refining or lapine window).
  bool CanDropOnWorld() const;
  // The dragged item is the one the session keeps locked: the drag ends with
  // box 657.
  bool IsDragItemLocked();

 private:
  int DropOnGround(int index, int amount);
  void DropAt(int x, int y);
  int Equip(int index, int location, bool checked);
  int TakeOff(int slot, int high);
  int UseItem(int index);
  void NpcBuySell(bool buy);
  void CloseNpcWindows();
  void TradeRequest(int actorId);
  void AddToTrade(int index, int amount);
  void Move(int code, int index, int amount);
  void OpenVending(int code, const char* title, int open, int limit);
  void BuyFromVendor(int code, int owner, int store);
  void AskVendor(int code, int owner);
  void SpecialPurchase(int code);
  void SellWithNpc(int npcId, bool empty);
  void CashPurchase(int points);
  void Send(const std::vector<uint8_t>& packet) const;

  CGameModeState& m_game;
  PacketSender m_send;
};
