#pragma once
// The game mode's process-wide values: those that outlive one map, and the
// map name the crash report reads.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tick_stamp.h"

// Values of the game mode that outlive one map (process-wide). Reset only by
// ResetGameModeGlobals (program start, tests).
struct GameModeGlobals {
  int stepCount = 0;      // logic steps of the latest frame; other parts read it
  int prevStepCount = 0;  // the frame before
  uint32_t nextSpritePurge = 0;
  // Following another actor (the input sets the id).
  int followId = 0;
  plat::TickStamp followRequestTime;  // not set: the next request goes at once
  uint32_t followMissingSince = 0;    // 0: the followed actor is in view
  // The camera while on a map: pitch in degrees and distance.
  float viewLatitude = -45.0f;
  float viewDistance = 300.0f;
  // The ping log: send times of the keep-alives while it is on.
  int pingLogOn = 0;
  std::vector<uint32_t> pingSendTimes;
  uint32_t pingFirstSendTime = 0;
  // The automatic chat log's file name (administrators, chat command
  // "/autosavechat").
  std::string chatLogName;
  bool tipBoxShown = false;  // the tip box opens once per process
  // The cell-grid switch (a hotkey flips it) and the cell cursor the map
  // input fills while it is on.
  int cellGridSwitch = 0;
  struct CursorCell {
    int x = 0, y = 0;
    bool shown = false;
    uint32_t colour = 0;  // ARGB
  } cursorCell;
  // The cells the bot report's area picking marks this frame: the square of
  // range cells around (x, y), in an ARGB colour.
  struct ReportArea {
    bool shown = false;
    int x = 0, y = 0, range = 0;
    uint32_t colour = 0;
  } reportArea;
  int lastPlayTimeHour = 0;      // the whole hours of play last announced
  uint8_t guildEmblemShown = 1;  // guild emblems are asked for (chat switch "Guild Emblem On" / "Off")
  // The aimed skill may target other players' characters (set on aiming).
  bool aimTargetsPlayers = false;
  // What the player last told the homunculus (0) and the mercenary (1) with
  // Alt and a press: the target, the cell, whether a cell order was given,
  // whether the target waits for the second press that orders the attack,
  // and whether the press was taken by an order.
  struct CompanionOrder {
    int targetId = 0;
    int cellX = 0, cellY = 0;
    bool cellGiven = false, targetMarked = false, consumed = false;
  };
  CompanionOrder companionOrders[2];
  // The AI command cell: the cell of the latest move order to a companion,
  // marked on the ground while targets are marked for the companions.
  struct CommandCell {
    int x = 0, y = 0;
  } commandCell;
};
extern GameModeGlobals g_gameModeGlobals;
void ResetGameModeGlobals();

// The game mode's map name for the crash report (plain text, "" outside a
// map); readable from the fault handler.
const char* GetCrashMapName();
