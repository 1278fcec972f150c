#pragma once
// Auto-feeding of the player's homunculus and pet: every interval (60 seconds
// as the session's switches make them) a hungry creature with auto-feeding on
// is fed through the game mode, unless the mail-compose window is open, when
// the player is warned in the chat window instead. The session's switches
// hold and release the schedule.

#include <cstdint>

#include "app/schedule.h"
#include "ui/game_requests.h"

class CHomunSelfFeedingSchedule : public CSchedule {
 public:
  static constexpr int kHungerLimit = 30;                // fed below this
  static constexpr int kMsgMailOpen = 3280;              // chat warning
  static constexpr int kFeedRequest = kReqHomunCommand;  // argument 1: feed

  CHomunSelfFeedingSchedule(int32_t lastTime, int interval, int kind);
  void OnTime(int32_t now) override;
};

class CPetAutoFeedingSchedule : public CSchedule {
 public:
  static constexpr int kHungerLimit = 25;
  static constexpr int kMsgMailOpen = 2985;
  static constexpr int kFeedRequest = kReqPetCommand;  // argument 1: feed

  CPetAutoFeedingSchedule(int32_t lastTime, int interval, int kind);
  void OnTime(int32_t now) override;
};
