#pragma once
// The map server's roulette, captcha and bot-report, title and character
// information packets: the roulette's open, prize table, spin, prize and
// close answers (kept in CRoulletteMgr, shown by window 269); the captcha
// registration and upload answers, the challenge and preview pictures sent
// in pieces, and the characters that may be reported; the title change and
// the character information table of the game mode. Main thread only.
//
// Each handler takes the whole packet (id first) and its length in bytes; a
// packet shorter than its fixed part changes nothing.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameMode;

inline constexpr uint16_t kPacketRoulettePrizeRequest = 0x0A1B;

class CRoulettePackets : public CPacketFamily {
 public:
  explicit CRoulettePackets(CGameMode& mode) : m_mode(mode) {}
  static std::span<const PacketRoute<CRoulettePackets>> Routes();

 private:
  void OnRouletteOpen(const uint8_t* packet, size_t length);
  void OnRoulettePrizes(const uint8_t* packet, size_t length);
  void OnRouletteSpin(const uint8_t* packet, size_t length);
  void OnRoulettePrizeTaken(const uint8_t* packet, size_t length);
  void OnRouletteClose(const uint8_t* packet, size_t length);
  void OnCaptchaRegistered(const uint8_t* packet, size_t length);
  void OnCaptchaUploaded(const uint8_t* packet, size_t length);
  void OnChallengeStart(const uint8_t* packet, size_t length);
  void OnChallengePiece(const uint8_t* packet, size_t length);
  void OnChallengeState(const uint8_t* packet, size_t length);
  void OnPreviewStart(const uint8_t* packet, size_t length);
  void OnPreviewPiece(const uint8_t* packet, size_t length);
  void OnReportCandidates(const uint8_t* packet, size_t length);
  void OnTitleChanged(const uint8_t* packet, size_t length);
  void OnCharacterInfo(const uint8_t* packet, size_t length);

  void PictureStart(int windowId, const uint8_t* key, size_t size);
  void PicturePiece(int windowId, const uint8_t* packet, size_t length);

  CGameMode& m_mode;
};
