#pragma once
// What the session's inventory, settings and refresh operations need of the
// parts of the program built above it (the window manager's modal box and
// status windows, the game mode, the actors, the status and skill windows).
// The program fills it once at start-up; tests fill it to watch the calls.
// Every entry may stay null: the step is then skipped, except the modal box,
// which falls back to the system message box.

class CSession;

struct SessionOpsHost {
  // The window manager's modal box with one OK button and the given size.
  void (*messageBox)(const char* text, const char* caption, int width, int height) = nullptr;
  // Rebuilds the mini-party windows from the session's party list.
  void (*rebuildMiniPartyWindows)() = nullptr;
  // The game mode's own status displays (the party window, the player's
  // mini-party window); called only while the game mode runs.
  void (*refreshStatusDisplays)() = nullptr;
  // After the equipped ammunition changed, in the game mode: the player
  // actor's attached effect (message 44). The session keeps the ammunition
  // status icon (695) itself.
  void (*onAmmoChanged)(int inventoryIndex) = nullptr;
  // The swap-set window of the open equipment window (window 10) takes
  // message 60 after a swap set changed; nothing when it is not open.
  void (*refreshSwapEquipWindow)() = nullptr;
  // The basic-information window applies its current layout again.
  void (*reapplyBasicInfoLayout)() = nullptr;
  // The navigation manager reads its tables from the session's Lua state.
  void (*loadNaviData)(CSession& session) = nullptr;
};

void SetSessionOpsHost(const SessionOpsHost& host);
const SessionOpsHost& GetSessionOpsHost();
