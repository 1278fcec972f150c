#pragma once
// What the navigation manager needs from the running program: the session's
// current map, the resource manager's map aliases and cell files, the game
// mode's player and world, message texts, chat lines and boxes, the
// navigation window, picture and sprite tests and the replay recorder.
// Filled once at start-up (the client's hooks) and by tests; an unset member
// gives the fall-back named beside it. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class C3dAttr;
class C3dGround;
class CTexture;

struct NaviHost {
  // The name of the map the player is on. Unset: none.
  std::function<std::string()> currentMapName;
  // The alias table's name for a map name. Unset: the name itself.
  std::function<std::string(const std::string& mapName)> aliasMapName;
  // The player's cell; false without a game mode. Unset: no game mode.
  std::function<bool(int* x, int* y)> playerCell;
  // The current world's cell grid and ground; null without a world.
  std::function<const C3dAttr*()> worldCells;
  std::function<C3dGround*()> worldGround;
  // The cell file of a map name (alias already applied, ".gat" added by the
  // caller); the resource manager keeps it. Unset: none.
  std::function<const C3dAttr*(const std::string& fileName)> mapCells;
  // The message-table text of an id. Unset: empty.
  std::function<std::string(int id)> msgText;
  // A chat line in the window system's colour order. Unset: dropped.
  std::function<void(const std::string& text, uint32_t colour)> chatLine;
  // The game's modal box (one OK button, "메시지", 280 x 120). Unset: none.
  std::function<void(const std::string& text)> messageBox;
  // A plain system box captioned "Error" (the table loader). Unset: none.
  std::function<void(const std::string& text)> errorBox;
  // The navigation window (and the world map window's marks).
  std::function<bool(int windowId)> isWindowOpen;
  std::function<void(int windowId)> makeWindow;
  std::function<void(int windowId)> closeWindow;
  // Puts an open window in front of every other window. Unset: none.
  std::function<void(int windowId)> raiseWindow;
  // Repaint, relayout or refill the open navigation window (message of the
  // window's own protocol); nothing when it is closed.
  std::function<void(int windowId, int what)> refreshWindow;
  // A picture's width through the texture manager (1 for a missing file, 0
  // when none at all).
  std::function<int(const std::string& path)> pictureWidth;
  // A texture by path through the texture manager (the route marks).
  std::function<CTexture*(const std::string& path)> texture;
  // Whether a resource file exists.
  std::function<bool(const std::string& path)> fileExists;
  // The class name of a job value (sprite names). Unset: empty.
  std::function<std::string(int job)> jobClassName;
  // Appends a replay pseudo-packet while the recorder records. Unset: none.
  std::function<void(const std::vector<uint8_t>& packet)> recordReplay;
  // The clock in milliseconds (route marks). Unset: 0.
  std::function<uint32_t()> nowMs;
  // Copies the route's marks (bits: 1 the destination, 2 the route points,
  // 4 the path maps) onto the world map while it is open. Unset: none.
  std::function<void(int marks)> markWorldMap;
};
