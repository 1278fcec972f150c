#pragma once
// The skills and effects of the default recording: every half minute the
// guide heals the visitor, lays a ground spell that stands as a pillar of
// light, strikes a jelly until it dies, the jelly leaves a potion that the
// visitor picks up, and the visitor levels up; her hit points, level and
// experience in the windows follow. The records are the packets a
// map server sends for these, so playback runs them through the game's own
// handlers and effects; the files those effects and the item ask for are
// written with the rest of the default data.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/replay_writer.h"

namespace tools {

// Who takes part, and where.
struct MeadowShowCast {
  uint32_t visitor = 0;  // the player's account id
  uint32_t guide = 0;
  uint32_t jelly = 0;  // the monster struck down; it stands again before the next round
  int visitorX = 0, visitorY = 0;
  int jellyX = 0, jellyY = 0;
  uint16_t jellyClass = 0;
  uint32_t serverClockBase = 0;  // the server's clock when the recording began
};

// The visitor as the recording begins (its snapshot carries these), and
// what each level up gives her: the server's numbers, so that what the
// windows show before play is what the packets go on from.
inline constexpr int32_t kShowStartLevel = 7;
inline constexpr int32_t kShowStartHp = 61, kShowStartMaxHp = 75;
inline constexpr int32_t kShowStartSp = 18, kShowStartMaxSp = 20;
inline constexpr int32_t kShowStartStatusPoints = 0;
inline constexpr int32_t kShowMaxHpPerLevel = 6, kShowMaxSpPerLevel = 2, kShowStatusPointsPerLevel = 3;
// Her hit and spell points come back one at a time as she stands.
inline constexpr uint32_t kShowHpRegenMs = 4000, kShowSpRegenMs = 6000;

// The visitor's experience: what each level needs (the first needs
// kShowExpToLevel, each later one kShowExpStep more), what she has when the
// recording begins and what is left over after each level up.
inline constexpr int32_t kShowExpToLevel = 200, kShowExpStep = 50;
inline constexpr int32_t kShowStartExp = 120, kShowExpAfterLevel = 40;

// When the parts of a round happen, in ms from the round's start; a round
// starts at kFirstShowRound and then every kShowRoundMs. The jelly's fall
// gives the visitor the experience that levels her up at once, as a server
// does; the potion it leaves lies where it fell, and she walks over to pick
// it up and back to her place.
inline constexpr uint32_t kFirstShowRound = 3000;
inline constexpr uint32_t kShowRoundMs = 30000;
inline constexpr uint32_t kShowHealAt = 0;
inline constexpr uint32_t kShowPillarAt = 1500;
inline constexpr uint32_t kShowFirstStrikeAt = 3000;
inline constexpr uint32_t kShowStrikeGapMs = 500;
inline constexpr int kShowStrikes = 3;
inline constexpr uint32_t kShowJellyFallsAt = kShowFirstStrikeAt + kShowStrikes * kShowStrikeGapMs;
inline constexpr uint32_t kShowLevelUpAt = kShowJellyFallsAt + 100;
inline constexpr uint32_t kShowItemFallsAt = kShowJellyFallsAt + 200;
inline constexpr uint32_t kShowWalkToItemAt = kShowItemFallsAt + 1000;
inline constexpr uint32_t kShowPickUpAt = kShowWalkToItemAt + 1600;
inline constexpr uint32_t kShowWalkBackAt = kShowPickUpAt + 800;
inline constexpr uint32_t kShowPillarGoneAt = 12000;
inline constexpr uint32_t kShowJellyBackAt = 16000;

// The heal the guide gives, and the ground spell's cell (beside the visitor).
inline constexpr int kShowHealAmount = 150;
inline constexpr int kShowPillarDX = -2, kShowPillarDY = 2;
// The potion the jelly leaves on its cell.
inline constexpr uint16_t kShowItemId = 501;

// The records of every round that starts before `until` (ms), and the
// visitor's hit and spell points coming back between them; in time order
// within each kind (the caller sorts the whole stream).
std::vector<ReplayRecordSpec> MeadowShowRecords(const MeadowShowCast& cast, uint32_t until);

// The from and to cells of a walk packet, packed as walk packets carry them
// (each walk ends in the middle of its cell).
std::array<uint8_t, 6> PackWalkCells(int fromX, int fromY, int toX, int toY);

// The stand entry of a monster (0x09FF) as the recording uses for every walker.
std::vector<uint8_t> MeadowStandEntry(uint8_t type, uint32_t id, uint16_t job, int x, int y, const std::string& name);

// The files the round's effects and item ask for: the pillar's and the level
// aura's animations, and the potion's pictures and ground sprite.
bool WriteMeadowShowData(const std::string& dataFolder, std::string* error);

}  // namespace tools
