#pragma once
// Values the map server keeps up to date for the map screen and a few small
// session values that only its packets set: the red dots on the minimap, the
// screen timer, the status-253 flag, the wait of the equipment requests and
// the partner's name. Process-wide; the map
// entry empties the per-map part, ResetGameModeGlobals all of it. Main
// thread only.

#include <cstdint>
#include <map>
#include <string>

struct MapScreenValues {
  // The server's red dots on the minimap by actor id: each goes after its
  // draws run out. Per map.
  struct MinimapDot {
    int remainingDraws = 0;
    int x = 0, y = 0;
  };
  std::map<int32_t, MinimapDot> minimapDots;
  // The server's screen timer: its kind (0-3) says how the time reads. Per map.
  struct ScreenTimer {
    int kind = 0;
    int64_t time = 0;
    int shown = 0;
  };
  ScreenTimer screenTimer;
  // Status 253 of the player is on. Per map.
  int status253 = 0;
  std::string partnerName;  // the player's partner, as the server names them
};
extern MapScreenValues g_mapScreenValues;
// The per-map part emptied (the map entry).
void ResetMapScreenForMap();

// The request codes of the game mode that place and remove the member marks
// of the minimap, and the minimap window's quest-icon message.
inline constexpr int kReqPartyMemberMark = 63;  // a = account id, b, c = cell
inline constexpr int kReqClearPartyMemberMarks = 65;
inline constexpr int kReqGuildMemberMark = 171;   // a = account id, b, c = cell
inline constexpr int kMsgMinimapQuestIcon = 462;  // a = kind, b = icon number, c = x, d = y
