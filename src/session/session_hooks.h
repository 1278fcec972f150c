#pragma once
// The session's start-up hooks: what the program above the session installs
// before making it (see session_hosts.h for who fills them).

#include <cstdint>

class CSession;
class UIEotLoader;

// The companions (managers made and deleted with the session) and the
// start-up steps of parts of the program built on top of the session's
// start-up road. Each entry may stay null: a null companion is neither created
// nor reported, a null step does nothing. InstallSessionHosts fills the
// session's own companions and the program the rest, once before creating the
// session; tests fill what they watch and leave the rest empty.
struct CSessionHooks {
  struct Companion {
    bool (*create)() = nullptr;  // false: creation failed
    void (*destroy)() = nullptr;
  };
  using Step = void (*)(CSession& session);

  // Companion singletons, in the order the session creates them.
  Companion jsonInfoMgr;      // "JsonInfoMgr::CreateInstance()"
  Companion petEvolutionMgr;  // "CPetEvolutionMgr file Init"
  Companion achievementMgr;   // "CAchievementMgr file init"; its definitions answer the session's questions
  Companion signBoardMgr;     // "InstanceCSignBoardMgr file init"
  Companion connectSnsMgr;    // "InstanceCConnectSnsMgr file init"
  Companion tagMgr;           // "InstanceCTagMgr file init"
  // Display-device enumeration: a negative result shows "d3denum init".
  int (*enumerateDisplayDevices)() = nullptr;
  void (*releaseDisplayDevices)() = nullptr;
  // The Lua item information: create, load (false shows "ItemInfo file Init"), destroy.
  Companion itemInfoMgr;
  bool (*loadItemInfo)() = nullptr;
  // Unwraps and registers the embedded fonts of service type 0 (not owned).
  UIEotLoader* eotLoader = nullptr;

  // The replay player's storage flag: while a replay plays back and this is
  // clear (or unset), storage additions are ignored.
  bool (*replayStorageFlag)() = nullptr;

  // The window manager's stored chat line (the "/hi" and invitation commands).
  void (*setChatMsg)(const char* text) = nullptr;
  // The current mode's message handler; unset: the mode manager's current mode.
  intptr_t (*sendModeMsg)(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) = nullptr;

  // The game mode's command switch variables (numbers the session does not
  // keep itself); null for a number without a switch.
  int32_t* (*modeCommandSwitch)(int command) = nullptr;

  // Start-up steps of subsystems above the session, in the order they run
  // (the session's own steps are its own member functions).
  Step loadSignBoardList = nullptr;  // the last table group
  Step loadWorldViewData = nullptr;  // inside the Lua script sequence
};

void SetSessionHooks(const CSessionHooks& hooks);
const CSessionHooks& GetSessionHooks();
