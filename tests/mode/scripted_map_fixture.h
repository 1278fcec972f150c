#pragma once
// The scripted map server's map of scripted_map_on.h on the game mode with
// the recording effect router.

#include "game_mode_fixture.h"
#include "scripted_map_on.h"

using ScriptedMapFixture = ScriptedMapOn<GameModeFixture>;
