// The game mode's packet handlers as a hostile map server reaches them: the
// input is the byte stream of the map connection. It goes into the
// connection's receive queue, where the socket read puts it, and the mode's
// own receive loop takes every whole packet from there into a heap block of
// exactly its length and hands it to its handler; nothing runs after the
// handlers (the frames after them are game_frames' part). What the input
// meets and how it is put back: game_fixture.cpp.

#include "fuzz_support.h"
#include "game_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  fuzz::PlayOnMap(fuzz::GameRun::kPackets, {data, size});
  fuzz::EndInput();
  return 0;
}
