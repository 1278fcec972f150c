#pragma once
// The map server's packets that open, fill, refresh or close one window:
// the monster information, the storage count and the chat room's member
// role, the requests of other players (friendship, star place, marriage,
// adoption), the pet information, the memorial dungeon, the entry queue
// (which opens the store search, window 181) and the store search's result
// code, the cash shop, the
// item merge list, the bargain sale tool, the mailbox, the costume, the
// mileage and warp lists, and the feature windows opened by kind (shop
// entry, styling shop, captcha registration, bot report, tip box). They turn
// packet fields into window messages, keep the few values the session holds
// for those windows, and send the two answers the server expects. Main
// thread only.
//
// Each handler takes the whole packet (id first) and its length in bytes; a
// packet shorter than its fixed part changes nothing. Windows that must be
// open are skipped when they are not; the others are made first.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameMode;

inline constexpr uint16_t kPacketCashShopClosed = 0x0844;
inline constexpr uint16_t kPacketMergeListEmpty = 0x0974;
inline constexpr uint16_t kPacketShopEntryRequest = 0x09AB;

class CDialogWindowPackets : public CPacketFamily {
 public:
  explicit CDialogWindowPackets(CGameMode& mode) : m_mode(mode) {}
  static std::span<const PacketRoute<CDialogWindowPackets>> Routes();

 private:
  void OnChatRoomRole(const uint8_t* packet, size_t length);
  void OnStorageCount(const uint8_t* packet, size_t length);
  void OnMonsterInfo(const uint8_t* packet, size_t length);
  void OnPetInfo(const uint8_t* packet, size_t length);
  void OnFriendAsked(const uint8_t* packet, size_t length);
  void OnFamilyTieAsked(const uint8_t* packet, size_t length);
  void OnStarPlaceAsked(const uint8_t* packet, size_t length);
  void OnDungeonQueue(const uint8_t* packet, size_t length);
  void OnDungeonState(const uint8_t* packet, size_t length);
  void OnStoreSearchResult(const uint8_t* packet, size_t length);  // 0x0837: the store search's result code
  void OnEntryQueue(const uint8_t* packet, size_t length);
  void OnCashShop(const uint8_t* packet, size_t length);
  void OnMergeList(const uint8_t* packet, size_t length);
  void OnBargainResult(const uint8_t* packet, size_t length);
  void OnBargainValue1(const uint8_t* packet, size_t length);
  void OnBargainValue2(const uint8_t* packet, size_t length);
  void OnBargainToggle(const uint8_t* packet, size_t length);
  void OnMailBox(const uint8_t* packet, size_t length);
  void OnCostume(const uint8_t* packet, size_t length);
  void OnMileage(const uint8_t* packet, size_t length);
  void OnOpenUi(const uint8_t* packet, size_t length);
  void OnUpgradeBox(const uint8_t* packet, size_t length);
  void OnWarpList(const uint8_t* packet, size_t length);
  void OnFeatureWindowValue(const uint8_t* packet, size_t length);

  void OpenFeatureWindow(int kind);
  void BargainValue(const uint8_t* packet, size_t length, int which);
  void SendIdOnly(uint16_t id);

  CGameMode& m_mode;
};
