#pragma once
// The packet ids of the captcha, bot-report and screenshot sharing windows
// (their window ids are in ui/window_ids.h).

#include <cstdint>

inline constexpr uint16_t kPacketCaptchaRegister = 0x0A52;  // answer and compressed length
inline constexpr uint16_t kPacketCaptchaArrived = 0x0A5A;   // the challenge picture is whole
inline constexpr uint16_t kPacketCaptchaAnswer = 0x0A5C;    // the typed answer
inline constexpr uint16_t kPacketMacroReport = 0x0A56;      // one reported character
inline constexpr uint16_t kPacketMacroAreaQuery = 0x0A6C;   // the players around a cell
