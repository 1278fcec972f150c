#pragma once
// Notices whose server either sends the text itself (with a colour and
// sometimes a chat kind) or names a message text with the values or strings
// to put in it, and a few lines composed from several message texts: the
// party's shared settings, gains, name results and small result codes. Server
// texts are values put into a table text, never a format. Main thread only.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CFormattedNoticePackets : public CPacketFamily {
 public:
  explicit CFormattedNoticePackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CFormattedNoticePackets>> Routes();

 private:
  void OnColouredText(const uint8_t* packet, size_t length);
  void OnColouredTextWithKind(const uint8_t* packet, size_t length);
  void OnFormattedMessageText(const uint8_t* packet, size_t length);
  void OnMessageWithStrings(const uint8_t* packet, size_t length);
  void OnGainNotice(const uint8_t* packet, size_t length);
  void OnGainNotice2(const uint8_t* packet, size_t length);
  void OnGroupSettings(const uint8_t* packet, size_t length);
  void OnGroupSetting(const uint8_t* packet, size_t length);
  void OnNotice015F(const uint8_t* packet, size_t length);
  void OnNotice014B(const uint8_t* packet, size_t length);
  void OnNameResultNotice(const uint8_t* packet, size_t length);
  void OnNotice09BB(const uint8_t* packet, size_t length);
  void OnNotice09A6(const uint8_t* packet, size_t length);
  void OnNotice0289(const uint8_t* packet, size_t length);

  CGameModeState& m_game;
};

// The number of "%s" conversions in a table text, stepping over the
// two-byte characters of the service's code page (a "%" that is a
// character's second byte starts none).
int CountStringConversions(std::string_view text);
