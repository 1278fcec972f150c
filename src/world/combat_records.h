#pragma once
// The action record an attack report hands to the attacker with actor message
// 11: eleven signed 32-bit words in this order. The sender owns it; it is
// valid only during the call.

#include <cstdint>

struct ActionRecord {
  int32_t totalDamage = 0;  // the main (right-hand) hits together
  int32_t leftDamage = 0;   // one extra hit; 0 for none
  int32_t actionType = 0;   // 0 to 13
  int32_t targetId = 0;
  int32_t unused = 0;
  int32_t hitCount = 1;  // 1 to 36; other values count as 1
  int32_t cellX = -1, cellY = -1;
  int32_t attackMotionMs = 0;
  int32_t hurtMotionMs = 0;
  int32_t highlight = 0;  // non-zero: the numbers in the highlight colour
};
static_assert(sizeof(ActionRecord) == 11 * 4);
