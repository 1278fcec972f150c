#pragma once
// The map server's mail packets: the mail lists (a next page adds to a box,
// a first page replaces the current box, new mails go to their own boxes),
// the read answer with the mail's contents and attachments, the delete
// result, the results of taking a mail's zizu or items, the answers to the
// open-compose request and the receiver check, and the write result. They
// keep the mail data (CMailDataMgr) and the open mail windows in step and
// report results as chat lines. Main thread only.
//
// Each handler takes the whole packet (id first) and its length in bytes; a
// packet shorter than its fields changes nothing, and list entries are read
// only while they lie wholly within the packet's length.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CMailPackets : public CPacketFamily {
 public:
  explicit CMailPackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CMailPackets>> Routes();

 private:
  void OnListNext(const uint8_t* packet, size_t length);
  void OnListFirst(const uint8_t* packet, size_t length);
  void OnNewMails(const uint8_t* packet, size_t length);
  void OnReadAnswer(const uint8_t* packet, size_t length);
  void OnMailResultNotice(const uint8_t* packet, size_t length);
  void OnDeleted(const uint8_t* packet, size_t length);
  void OnZizuTaken(const uint8_t* packet, size_t length);
  void OnItemsTaken(const uint8_t* packet, size_t length);
  void OnComposeAllowed(const uint8_t* packet, size_t length);
  void OnReceiverInfo(const uint8_t* packet, size_t length);

  void ReadList(const uint8_t* packet, size_t length, bool firstPage);
  void OnTaken(const uint8_t* packet, size_t length, bool items);

  CGameModeState& m_game;
};
