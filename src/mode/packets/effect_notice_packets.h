#pragma once
// Packets that show something on an actor without a skill being used: a plain
// effect (with a smoke column for one id), an effect with a floating number,
// rows of orbs with a count, a character's rank and its sign, a short notice in
// the balloon at the top of the screen, and the progress of an achievement with
// its banner. None is answered. Every field is read within the packet; an id
// that names no actor ends the handler without a change. Texts from the packet
// (names) are put into the message texts as values, never read as a format.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;
class UIAchBalloonText;

class CEffectNoticePackets : public CPacketFamily {
 public:
  explicit CEffectNoticePackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CEffectNoticePackets>> Routes();
  // The banner goes 10 s after it was last filled.
  void OnFrame() override;

  // The banner of a just completed achievement (owned by the window manager
  // once added; null when there is none), filled at the time beside it.
  UIAchBalloonText* m_achievementBalloon = nullptr;
  uint32_t m_achievementBalloonTime = 0;

 private:
  void OnNotifyEffect(const uint8_t* packet, size_t length);
  void OnEffectNumber(const uint8_t* packet, size_t length);
  void OnOrbCount(const uint8_t* packet, size_t length);
  void OnOrbCountShow(const uint8_t* packet, size_t length);
  void OnOrbCountFlagged(const uint8_t* packet, size_t length);
  void OnRankNumber(const uint8_t* packet, size_t length);
  void OnNoticeBalloon(const uint8_t* packet, size_t length);
  void OnAchievementUpdate(const uint8_t* packet, size_t length);

  CGameModeState& m_game;
};
