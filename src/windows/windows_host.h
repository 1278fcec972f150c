#pragma once
// What the game's windows ask of services above their library: the game
// mode's flags that its published state does not carry
// (the map's revival rule, the chat-room checks, the party leader), the window manager's modal message box and the
// packets a few windows send themselves. Requests and the player-dead flag go through the game mode's published state
// (world/game_mode_state.h). Filled once at start-up (InstallWindowsHosts) and by tests; an unset entry gives the
// fall-back named beside it. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_list.h"

// Answers of the modal message box: the control the player pressed.
inline constexpr int kMsgBoxOk = 164;
inline constexpr int kMsgBoxCancel = 165;
// The caption of the game's message boxes: "메시지" (code page 949).
inline constexpr const char* kMessageBoxCaption = "\xB8\xDE\xBD\xC3\xC1\xF6";

// A route the navigation is asked to start: the target (a map name), the
// request kind, two values, the target cell and a tag.
struct UINaviRequest {
  std::string target;
  int kind = 0;
  int value1 = 0, value2 = 0;
  int x = 0, y = 0;
  int tag = 0;
};

struct UIWindowsHost {
  // A modal box with OK (and Cancel with okCancel) of w x h; the pressed
  // control. Unset: the platform's message box.
  int (*messageBox)(const char* text, const char* caption, bool okCancel, int w, int h) = nullptr;
  // Sends a packet the window built (id first, little-endian). Unset: the
  // game connection (CTolvConnection).
  void (*sendPacket)(const std::vector<uint8_t>& packet) = nullptr;
  // The world's three map-restriction flags are all 0. Unset: allowed.
  bool (*mapAllowsItemRevival)() = nullptr;
  // The character has the status icon. Unset: none.
  bool (*hasStatusIcon)(int statusId) = nullptr;
  // The game mode's three flags the chat-room button tests: bit 0 refuses
  // silently, bits 1 and 2 refuse with a message. Unset: 0.
  int (*chatRoomFlags)() = nullptr;
  // The player leads the party. Unset: no.
  bool (*isPartyLeader)() = nullptr;
  // Starts a route to the request's target and shows it (the navigation
  // library installs it). Unset: no route.
  void (*startNavigation)(const UINaviRequest& request) = nullptr;
  // The equipment window shows its swap-equipment panel. Unset: no.
  bool (*isSwapEquipmentShown)() = nullptr;
  // The game mode's fog: 1 takes the current map's fog parameters, 0 turns
  // the fog off. Unset: nothing.
  void (*setMapFog)(int on) = nullptr;
  // The auras of every actor are taken off and put on again. Unset: nothing.
  void (*refreshAuras)() = nullptr;
  // The effect switch became `on`: on the snow maps the snow starts (1) or
  // the running weather ends (0). Unset: nothing.
  void (*effectSwitched)(int on) = nullptr;
};

void SetUIWindowsHost(const UIWindowsHost& host);
const UIWindowsHost& GetUIWindowsHost();
// Appends the windows' hosts with whether each is set (the start-up check).
// sendPacket is left out: unset, the packets go to the game connection,
// which is the program's own road; tests set it to watch them.
void ListWindowsHosts(HostList& out);

// Request to the game mode (CGameModeState::SendRequest); 0 and nothing sent
// outside a map.
intptr_t SendGameModeRequest(int request, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0);
// The game mode's player-dead flag; false outside a map.
bool IsPlayerDead();
// The calls behind the host with their fall-backs.
int ShowWindowsMessageBox(const char* text, const char* caption, bool okCancel, int w, int h);
void SendWindowPacket(const std::vector<uint8_t>& packet);

// Closes the window of the id when it is open, else makes it; true when it
// was open.
bool ToggleWindow(int windowId);
// Moves the open window of the id to the screen point; nothing when closed.
void MoveWindowTo(int windowId, int x, int y);
