#pragma once
// The game mode's requests of the party, friend and chat-room windows: each
// checks its guards and builds its packet for the map server (or refuses
// with a line or a box). Main thread only.

#include <cstdint>

#include "ui/ui_ids.h"  // the request codes

// Runs the request when the code is one of the party, friend or chat-room
// codes (answer in *answer, 0),
// true; false for any other code.
bool HandleSocialRequest(int code, intptr_t a, intptr_t b, intptr_t c, int* answer);
