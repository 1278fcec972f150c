#pragma once
// The current character's numbers as the status packets keep them (status
// points, weight, cart, attack range; the experience is the status window
// values' own, CCharStatus) and the
// per-character set-up values of the shop, battlefield and party-sharing
// windows. One per session (CSession::Numbers), put into their start values by
// CSession::ResetCharacterState before the first status packet arrives.

#include <array>
#include <cstdint>

struct CCharacterNumbers {
  // Start values: a new character before its first status packet.
  void Reset();

  int32_t statusPoints = 0;
  std::array<int32_t, 6> statCosts = {2, 2, 2, 2, 2, 2};  // points needed to raise each base stat
  std::array<int32_t, 14> fullStatus{};                   // the further values of the full status packet
  int32_t weight = 0;
  int32_t maxWeight = 0;
  int32_t cartCount = 0;
  int32_t cartMaxCount = 0;
  int32_t cartWeight = 0;
  int32_t cartMaxWeight = 0;
  int32_t attackRange = 20;
  // Slots of the vending and buying-store set-up windows; the packets that
  // open them replace the counts, clamped to 3..13 and 2..5.
  int32_t vendingSlots = 13;
  int32_t buyingStoreSlots = 5;
  std::array<int32_t, 2> battlefieldScores = {-1, -1};  // -1: no score board
  std::array<int32_t, 3> partySharing{};                // experience, item pick-up, item share
  int32_t chosenCharSlot = 0;
  uint8_t sideByte = 0;        // the player's side on a battlefield
  uint8_t mapEntryByte = 0;    // kept from the map-entry packet
  int64_t bankedZizu = 0;      // the bank's balance
  uint8_t playerFontCode = 0;  // the font of the player's own talk balloons
  // The server's charge bar on the player waits for the report of its end
  // (packet 0x02F1, sent when the bar is taken away).
  int32_t chargeReport = 0;
  int32_t skill336Learned = 0;  // set when the server reports skill 336
  // The fourth companion's gauge: its actor id (-1 none), hit and spell
  // points and their maxima.
  int32_t companionId = -1;
  int32_t companionHp = 0, companionSp = 0, companionMaxHp = 0, companionMaxSp = 0;
  // The map-type packet: its word, the lighter-effects switch and its
  // default, and how many map types re-applied the lasting statuses.
  int32_t mapTypeWord = 0;
  int32_t lighterEffects = 0;
  int32_t lighterEffectsDefault = 0;
  int32_t mapTypeCount = 0;
  // The settings the server keeps for the character beside its items: the
  // equipment display (others may look at the equipment) and a second switch.
  int32_t equipDisplaySetting = 0;
  uint8_t sharedSetting1 = 0;
  // When the player last became rank 1 (ms of the timer); 0 while the player
  // is not rank 1.
  uint32_t rankOneTime = 0;
  // The achievement summary the achievement window prints: the total, the
  // level, and the level's progress with its goal (a gauge).
  int32_t achievementTotal = 0;
  uint16_t achievementLevel = 0;
  int32_t achievementProgress = 0;
  int32_t achievementGoal = 0;
};
