#pragma once
// The running game mode as most of its users need it: the few services only
// the mode can give, as free functions that do nothing outside a map, and the
// groups of its fields (world/mode_*.h), null outside a map. A window, an
// effect or a world object that sends a request, reads the map's world or one
// group includes this header and that group's, not world/game_mode_state.h,
// so a change of the mode's state class rebuilds only what works with the
// class itself. Main thread only.

#include <cstdint>
#include <string>

class CActorPickNode;
class CGameModeState;
class CItemData;
class CModeBalloons;
class CModeDrag;
class CModeEntryState;
class CModeMapState;
class CModeMarks;
class CModeNames;
class CModePicking;
class CModeRequests;
class CModeSocial;
class CPathFinder;
class CView;
class CWorld;

// The state of the game mode running now; null outside a map.
CGameModeState* GetGameModeState();
void SetGameModeState(CGameModeState* state);
// The running game mode's world; null outside a map and before the mode made
// its world.
CWorld* RunningWorld();
// The running game mode's view and map name (the world name, ".rsw"); null
// and "" outside a map.
CView* RunningView();
std::string RunningMapName();

// The game camera's distance from its target: the running game mode's view's,
// 300 outside a map or without a view.
float GetGameCameraDistance();

// A request message of the running game mode (CGameModeState::SendRequest);
// 0 outside a map.
int SendModeRequest(int msg, intptr_t p1 = 0, intptr_t p2 = 0, intptr_t p3 = 0, intptr_t p4 = 0);
// The running game mode's name for a character id (CGameModeState::
// GetCharName: a name it lacks is asked of the server); empty outside a map
// and until the name is known.
std::string RunningCharName(int charId);
// The player's cell; false (and the cell left as it is) outside a map.
bool GetRunningPlayerCell(int* cellX, int* cellY);
// The centre of a cell on the running map (CGameModeState::CellToWorld);
// false outside a map.
bool RunningCellToWorld(int cellX, int cellY, float* x, float* z);
// Offers a party member as the target of the next skill or action
// (CGameModeState::SelectPartyMemberTarget); nothing outside a map.
void SelectRunningPartyTarget(int accountId);
// Starts dragging an item (CGameModeState::BeginItemDrag); nothing outside a
// map.
void BeginRunningItemDrag(int sourceKind, const CItemData& item, int count, int slot);

// The groups of the running game mode's fields; null outside a map.
CModeNames* RunningNameCache();
CModePicking* RunningPicking();
CModeDrag* RunningDrag();
CModeBalloons* RunningBalloons();
CModeMarks* RunningMarks();
CModeRequests* RunningRequests();
CModeSocial* RunningSocial();
CModeEntryState* RunningEntryState();
CModeMapState* RunningMapState();

// Process-wide objects the game mode and the actors share: the path finder
// the walks are searched with (the game mode gives it the map's grid at entry)
// and the picking tree the drawn actors file their boxes into (rebuilt at
// entry).
extern CPathFinder g_pathFinder;
extern CActorPickNode g_actorPickNode;

// Two display switches that reorder overlapping pick boxes (players against
// monsters); set by their chat commands.
extern int g_pickSwitchA;
extern int g_pickSwitchB;

// Written by the game mode every drawn frame before it processes the world:
// the number of logic steps due in that frame (0 when none is due and the
// world still gets one pass). The object effects and their primitives count
// their frames in logic steps only and read it to tell the two passes apart.
extern int g_dueStepCount;
