#pragma once
// The session's state of the current map: made empty with the session,
// emptied by CSession::ResetMapState when the game mode loads a map (a map
// change, a teleport to another map) and by CSession::Init. What the map
// server tells about the map or what is on it belongs here, not in CSession.
// Code that needs only it includes this header and uses SessionMapState().

#include <cstdint>

struct CSessionMapState {
  // Property flags 15 to 18 of the map; 0 until the server sets them.
  int32_t propFlag15 = 0;
  int32_t propFlag16 = 0;
  int32_t propFlag17 = 0;
  int32_t propFlag18 = 0;
  // An actor-effect packet of kind 4 arrived since the map was loaded.
  int32_t effectKind4 = 0;
};

// The live session's state of the current map; asserts that the session is live.
CSessionMapState& SessionMapState();
