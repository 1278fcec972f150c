#pragma once
// The server's chat packets: public chat of other actors and the player's own
// echo, party, guild and two further channels, coloured actor talk, a character
// announcement, emotions; incoming whispers and the results of the player's
// whispers; broadcasts and notices with the two balloons at the top centre of
// the screen. Every text is bytes from outside: it is copied with its length
// checked against the packet, shown as mark-up and never used as a format, a
// command or a path. Lengths outside a packet's accepted range drop the packet
// without a trace.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "mode/packets/packet_route.h"

class CGameMode;
class UITransBalloonText;

class CChatPackets : public CPacketFamily {
 public:
  explicit CChatPackets(CGameMode& mode) : m_mode(mode) {}
  static std::span<const PacketRoute<CChatPackets>> Routes();
  // The broadcast balloon goes 20 s after its last fill.
  void OnFrame() override;

  // The balloon of broadcasts at the top centre of the screen (owned by the
  // window manager; the notice balloon stacks under it), filled at the time
  // beside it.
  UITransBalloonText* m_broadcastBalloon = nullptr;
  uint32_t m_broadcastBalloonTime = 0;

 private:
  void OnActorChat(const uint8_t* packet, size_t length);
  void OnOwnChat(const uint8_t* packet, size_t length);
  void OnPartyChat(const uint8_t* packet, size_t length);
  void OnGuildChat(const uint8_t* packet, size_t length);
  void OnSenderBlockChat(const uint8_t* packet, size_t length);
  void OnColouredTalk(const uint8_t* packet, size_t length);
  void OnKind20Chat(const uint8_t* packet, size_t length);
  void OnCharacterAnnouncement(const uint8_t* packet, size_t length);
  void OnEmotion(const uint8_t* packet, size_t length);
  void OnWhisper(const uint8_t* packet, size_t length);
  void OnWhisperWithId(const uint8_t* packet, size_t length);
  void OnWhisperResult(const uint8_t* packet, size_t length);
  void OnBroadcast(const uint8_t* packet, size_t length);
  void OnColouredBroadcast(const uint8_t* packet, size_t length);
  void OnNumberNotice(const uint8_t* packet, size_t length);
  void OnRateNotice(const uint8_t* packet, size_t length);

  // The broadcast balloon centred at the top, the notice balloon stacked
  // under it.
  void PlaceBroadcast();
  // The broadcast balloon with a text (whispers with the notice flag too).
  void ShowBroadcastBalloon(const std::string& text, uint32_t colour, uint32_t backdrop = 0);
  void ShowWhisper(uint32_t senderId, const std::string& name, const std::string& text, bool notice);

  CGameMode& m_mode;
};
