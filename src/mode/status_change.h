#pragma once
// The status-change routine: a lasting status of an actor begins or ends. The
// actor shows it (actor message 110); the player's own statuses go to
// g_statusIconList with their end times and icon timers; the player and the
// online party members get a chat line; a few types do more. The newer status
// packets and the equipment routine call ApplyStatusChange with times and
// values; the oldest packet (type and on only) calls ApplyOldStatusChange.
// Main thread only; nothing is sent back.

#include <cstdint>

class CGameModeState;
class CGameObject;

struct StatusChange {
  int32_t id = 0;      // actor id
  bool on = false;     // the status begins
  int type = 0;        // status type
  int32_t value1 = 0;  // remaining time in ms; kStatusNoEndTime: no end
  int32_t value2 = 0;
  int32_t value3 = 0;
  int32_t value4 = 0;  // not used
  int flag = 0;        // not used
  int32_t total = 0;   // total time in ms
};

// The remaining time that means "no end", and the end time stored for it.
inline constexpr int32_t kStatusNoEndTime = 9999;
inline constexpr int32_t kStatusEndless = 999999;

void ApplyStatusChange(CGameModeState& game, const StatusChange& change);
// The oldest form: no times, no values; the player's list entries get no end.
void ApplyOldStatusChange(CGameModeState& game, int type, int32_t id, bool on);
// The types of which the oldest form lets the player's list hold several entries.
bool IsStackingStatus(int type);
// The player's interface-hidden effect is told to flash (only for the player).
void PulsePlayerEffect(CGameModeState& game, int32_t id);
// The effect the player's actor carries from its creation gets message 44
// with 1 (from the sender), whatever the windows show; nothing without one.
void TellPlayerEffectPulse(CGameModeState& game, CGameObject* sender);

// The flags some statuses switch: the status-260 flag for the whole program,
// the last value of status 373 with the time it came.
struct StatusSideValues {
  int status260 = 0;
  uint32_t status373Time = 0;
  int32_t status373Value = 0;
};
extern StatusSideValues g_statusSideValues;
