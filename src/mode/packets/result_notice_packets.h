#pragma once
// Server answers that carry little but a result code: each becomes a line of
// the message-text table in a colour that says success or failure, sometimes
// with the chat window raised first or the line also on its broadcast
// display, and sometimes a window closed or opened, a message box, or a value
// stored. Most are rows of one table (code -> text, colour); the rest have
// their own member. A code without a row shows nothing. Main thread only.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameMode;

class CResultNoticePackets : public CPacketFamily {
 public:
  explicit CResultNoticePackets(CGameMode& mode) : m_mode(mode) {}
  static std::span<const PacketRoute<CResultNoticePackets>> Routes();

 private:
  // The packets that are only a row of the code table.
  void OnCodeNotice(const uint8_t* packet, size_t length);
  void OnNotice00CA(const uint8_t* packet, size_t length);
  void OnNotice00CD(const uint8_t* packet, size_t length);
  void OnNotice00D1(const uint8_t* packet, size_t length);
  void OnNotice00D2(const uint8_t* packet, size_t length);
  void OnNameList00D4(const uint8_t* packet, size_t length);
  void OnNotice00FA(const uint8_t* packet, size_t length);
  void OnNotice010B(const uint8_t* packet, size_t length);
  void OnNotice013B(const uint8_t* packet, size_t length);
  void OnNotice0167(const uint8_t* packet, size_t length);
  void OnNotice01B8(const uint8_t* packet, size_t length);
  void OnNotice0205(const uint8_t* packet, size_t length);
  void OnMessageIdNotice(const uint8_t* packet, size_t length);
  void OnColouredMessageIdNotice(const uint8_t* packet, size_t length);
  void OnNotice02C9(const uint8_t* packet, size_t length);
  void OnSkillMessageNotice(const uint8_t* packet, size_t length);
  void OnCashShopResult(const uint8_t* packet, size_t length);
  void OnPendingItemReturn(const uint8_t* packet, size_t length);
  void OnDynamicNpcNotice(const uint8_t* packet, size_t length);
  void OnNotice0A9D(const uint8_t* packet, size_t length);
  void OnNotice0AE1(const uint8_t* packet, size_t length);
  void OnNotice096F(const uint8_t* packet, size_t length);
  void OnStylingResult(const uint8_t* packet, size_t length);
  void OnNotice081A(const uint8_t* packet, size_t length);
  void OnSeekPartyResult(const uint8_t* packet, size_t length);
  void OnSeekPartyOpen(const uint8_t* packet, size_t length);
  void OnNotice00C2(const uint8_t* packet, size_t length);

  CGameMode& m_mode;
};
