#pragma once
// What the game harnesses' inputs meet: a game mode on a small generated map,
// with three actors around the player and the common windows open, built
// once and kept while inputs leave it on the map (see game_fixture.cpp).

#include <cstdint>
#include <span>

namespace fuzz {

// What runs once an input's bytes wait in the map connection's receive queue.
enum class GameRun {
  kPackets,     // the mode's own receive loop and dispatcher, nothing after
  kFrame,       // one frame that does not draw (minimised in full screen)
  kDrawnFrame,  // one frame that draws
};

// Puts the stream where the socket read puts it, runs it, records what it
// left (ProgramObjects::LastInputTrace) and puts back what it changed.
void PlayOnMap(GameRun run, std::span<const uint8_t> stream);

}  // namespace fuzz
