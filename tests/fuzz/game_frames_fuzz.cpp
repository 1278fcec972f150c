// The game mode's frame after a hostile map server's packets. The first byte
// says whether the frame draws (odd) or the program sits minimised in full
// screen (even: the frame skips drawing, which is most of its cost); the rest
// is the byte stream of the map connection. It goes into the connection's
// receive queue, where the socket read puts it, and the mode runs one frame
// (receive, dispatch, logic steps over what the packets left, drawing). What
// the input meets and how it is put back: game_fixture.cpp.

#include "fuzz_support.h"
#include "game_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  fuzz::Input in(data, size);
  const bool draw = in.Select(2) == 1;
  fuzz::PlayOnMap(draw ? fuzz::GameRun::kDrawnFrame : fuzz::GameRun::kFrame, in.Rest());
  fuzz::EndInput();
  return 0;
}
