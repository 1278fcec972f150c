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
#include <vector>

class CGameModeState;

class CMailPackets {
 public:
  explicit CMailPackets(CGameModeState& game) : m_game(game) {}

  static const std::vector<uint16_t>& Ids();
  // Dispatches one packet by its id; false when the id is not one of Ids().
  bool Handle(const uint8_t* packet, size_t length);

  void OnListNext(const uint8_t* packet, size_t length);      // 0x09f0
  void OnListFirst(const uint8_t* packet, size_t length);     // 0x0a7d
  void OnNewMails(const uint8_t* packet, size_t length);      // 0x0ac2
  void OnReadAnswer(const uint8_t* packet, size_t length);    // 0x09eb
  void OnWriteResult(const uint8_t* packet, size_t length);   // 0x09ed
  void OnDeleted(const uint8_t* packet, size_t length);       // 0x09f6
  void OnZizuTaken(const uint8_t* packet, size_t length);     // 0x09f2
  void OnItemsTaken(const uint8_t* packet, size_t length);    // 0x09f4
  void OnComposeAllowed(const uint8_t* packet, size_t length);  // 0x0a12
  void OnReceiverInfo(const uint8_t* packet, size_t length);  // 0x0a51

 private:
  void ReadList(const uint8_t* packet, size_t length, bool firstPage);
  void OnTaken(const uint8_t* packet, size_t length, bool items);

  CGameModeState& m_game;
};
