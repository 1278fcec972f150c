#pragma once
// The playing character's numbers that the status packets keep and the
// status windows show, beside the HP and SP the session already holds.
// Per character: reset when a character is chosen.

#include <cstdint>

struct CCharStatus {
  int32_t baseLevel = 0;
  int32_t jobLevel = 0;
  // Before the first status packet a character has none and needs 999999
  // for each next level.
  static constexpr int64_t kStartExpNext = 999999;
  int64_t baseExp = 0;
  int64_t baseExpNext = kStartExpNext;  // the base experience of the next level
  int64_t jobExp = 0;
  int64_t jobExpNext = kStartExpNext;
  int32_t zizu = 0;
  int32_t weight = 0;
  int32_t maxWeight = 0;
  int32_t weightWarnPercent = 50;  // weight x 100 / maximum at which the weight shows red
  int32_t charId = 0;
  int32_t guildId = 0;        // below 1: no guild
  int32_t merchantValue = 0;  // above 0: the merchant-item window may open
};
