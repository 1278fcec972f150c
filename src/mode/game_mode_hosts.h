#pragma once
// What the game mode and its packet families need from the program above
// them and from the libraries that build actor and unit classes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CGameActor;
class CGameObject;
class C3dMatrix;
class UIWindow;

// What the game mode needs from the program above it beyond the modes'
// common host (login_host.h: message pump, mouse for the windows, modal box);
// filled by the mode library's installer (InstallModeHosts), empty in tests
// unless set.
// The mouse as the map input reads it once per input pass (after the window
// manager's read): position, button states (0 none, 1 pressed, 2 held, 3
// released, 4 double click) and the wheel delta of the frame.
struct MapMouseState {
  int x = 0, y = 0;
  int left = 0, right = 0;
  int wheel = 0;
};

struct GameModeHost {
  // The left button's state this frame: 0 none, 1 pressed, 2 held, 3
  // released, 4 double click.
  int (*leftButtonState)() = nullptr;
  // Both mouse buttons back to "none" (map entry).
  void (*resetMouseButtons)() = nullptr;
  // The mouse of this frame for the map input; unset: no map input.
  void (*readMapMouse)(MapMouseState* out) = nullptr;
};
void SetGameModeHost(const GameModeHost& host);
const GameModeHost& GetGameModeHost();

// The actor classes the appear packets make for server class ids: a player
// character drawn as an NPC, a model actor (class file names holding
// ".gr2"), a sprite NPC or monster. Installed where those classes are built;
// unset: CreateNpcActor makes nothing.
struct NpcActorMakers {
  CGameActor* (*characterNpc)() = nullptr;
  CGameActor* (*modelActor)(const std::string& classFile) = nullptr;
  CGameActor* (*npc)() = nullptr;
};
void SetNpcActorMakers(const NpcActorMakers& makers);
const NpcActorMakers& GetNpcActorMakers();

// The ground skill unit classes the unit packets make; installed where those
// classes are built. Unset: no unit is made.
struct SkillUnitMakers {
  CGameObject* (*unit)() = nullptr;
  CGameObject* (*graffiti)() = nullptr;
};
void SetSkillUnitMakers(const SkillUnitMakers& makers);
const SkillUnitMakers& GetSkillUnitMakers();

// Handlers of other subsystems that packets of the game mode's table reach:
// the entry queue's packet operations. Installed where those are built;
// unset, the packet is read and nothing else happens.
struct GamePacketHooks {
  void (*entryQueue)(const uint8_t* packet, size_t length) = nullptr;
};
void SetGamePacketHooks(const GamePacketHooks& hooks);
const GamePacketHooks& GetGamePacketHooks();

// What the storage, merchant and refining packets ask of their windows
// beyond window messages; installed where those window classes are built.
// Each takes the window the handler made or found (never null) and does
// nothing when the window is not of its class. Unset: the step is left out.
struct ItemWindowHooks {
  // The storage window's title (the storage's name, cut with "..." to fit).
  void (*setStorageTitle)(UIWindow* storage, const std::string& name) = nullptr;
  // The vending set-up writes its sale list, the buying-store set-up its buy
  // list, into the chat window.
  void (*printSaleList)(UIWindow* setup) = nullptr;
  void (*printBuyList)(UIWindow* setup) = nullptr;
  // The set-up window notes that the server's list of allowed items came.
  void (*markMirrorListReceived)(UIWindow* setup) = nullptr;
  // A set-up the server refused shows again, with its item list, for another try.
  void (*showSetupAgain)(UIWindow* setup) = nullptr;
  // The own-shop window in its timed form, and the open time left (ms) of an
  // own or visited shop, counted from now.
  void (*setTimedForm)(UIWindow* myShop) = nullptr;
  void (*setOpenTime)(UIWindow* shop, uint32_t ms) = nullptr;
  // The refining window shows a result (kind, result picture).
  void (*showRefiningResult)(UIWindow* refining, int kind, int result) = nullptr;
};
void SetItemWindowHooks(const ItemWindowHooks& hooks);
const ItemWindowHooks& GetItemWindowHooks();

// The navigation's side of the game mode: the map entry (the new world's
// cells, then the route's next step), the player's walks, leaving the map
// server, the replay's navigation chunk (23) and events (0x08AE 910 to 912),
// the chat commands, the server's notice of the service variant and the marks
// drawn on the ground. Installed by the navigation library; unset, the game
// mode runs without navigation.
struct GameNaviHooks {
  void (*useWorldCells)() = nullptr;
  void (*refreshAfterMapEnter)() = nullptr;
  void (*playerMoved)(int x, int y) = nullptr;
  void (*reset)(bool full) = nullptr;
  std::vector<uint8_t> (*snapshot)() = nullptr;
  void (*restoreSnapshot)(const std::vector<uint8_t>& bytes) = nullptr;
  // True when the event was the navigation's.
  bool (*playEvent)(const uint8_t* packet, size_t length) = nullptr;
  // "/navi map x/y" and "/navi2 map x/y a/b/c" (options null for the first).
  void (*chatCommand)(const std::string& map, const std::string& cell, const std::string* options) = nullptr;
  void (*serviceNotice)(int value) = nullptr;
  // The server's navigation request (0x08E2).
  void (*start)(const std::string& map, int kind, int flags, bool hidden, int x, int y, int value) = nullptr;
  void (*drawRouteMarks)(const C3dMatrix& view) = nullptr;
};
void SetGameNaviHooks(const GameNaviHooks& hooks);
const GameNaviHooks& GetGameNaviHooks();
