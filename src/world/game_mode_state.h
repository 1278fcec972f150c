#pragma once
// CGameModeState: what the world objects, the windows and the packet handlers
// know of the game mode running the map. It holds the map's core (its name,
// the world, the view, the mouse pointer), the few services only the mode
// can give (a request message, the guild emblem sign, a party member as the
// next target, the item drag, the follow times, the walk checks and the AI
// trace switch), the cell lookups over the world's grid, and the groups of
// the mode's fields, each in a header of its own that only its readers
// include: the name and character caches (world/mode_names.h), cells and
// picking (mode_picking.h), the drag (mode_drag.h), the balloons
// (mode_balloons.h), the minimap marks (mode_marks.h), the requests in flight
// (mode_requests.h), the dealings with other players (mode_social.h), and
// the lifetime groups: the situation since the map was entered
// (mode_entry_state.h) and what is kept for the whole map
// (mode_map_state.h).
//
// Ownership: the game mode (src/mode, above this library) derives from this
// class, fills the groups as the map runs (new: its constructor; init: its
// OnInit; entry: its map-entry reset) and publishes it with SetGameModeState
// when it starts a map and SetGameModeState(nullptr) when it leaves it.
// GetGameModeState is null outside a map; callers test for null. Tests
// install a fake of their own. The world makes its own objects
// (world/world_spawn.h); nothing here makes them. Main thread only.
//
// Where new state goes: not into this class, whose every change rebuilds
// what includes this header. A field goes into the group of its readers and
// lifetime (or a new group header of the same shape, with its accessor
// here); state that outlives the map goes to the session's per-login records
// (session/login_records.h) or the game mode's process-wide values
// (mode/game_mode_globals.h). A new object of the world gets its maker in
// world/world_spawn.h, not a virtual here.

#include <cstdint>
#include <memory>

#include "world/mode_services.h"  // GetGameModeState and the process-wide values

class CActorPickNode;
class CItemData;
class CGameActor;
class CModeBalloons;
class CModeDrag;
class CModeEntryState;
class CModeMapState;
class CModeMarks;
class CModeNames;
class CModePicking;
class CModeRequests;
class CModeSocial;
class CMousePointer;
class CPathFinder;
class CView;
class CWorld;

// The eight neighbours of a cell, in the order every search tries them.
inline constexpr int kCellNeighbours[8][2] = {{1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};

class CGameModeState {
 public:
  CGameModeState();
  virtual ~CGameModeState();
  CGameModeState(const CGameModeState&) = delete;
  CGameModeState& operator=(const CGameModeState&) = delete;

  // --- Services only the game mode gives. The defaults do nothing (a fake or
  // a game mode without that feature).

  // A request message of the game mode (codes 1 to 305); the default hands it
  // to the running mode (CModeMgr::GetCurMode) when there is one.
  virtual int SendRequest(int msg, intptr_t p1 = 0, intptr_t p2 = 0, intptr_t p3 = 0, intptr_t p4 = 0);
  // The guild emblem sign over an actor.
  virtual void CreateEmblemWnd(CGameActor* actor, int guildId, int emblemVersion);
  // Stores either value unless it is -1.
  virtual void SetFollowTimes(int lastRequest, int missingSince);
  // A party member offered as the target of the next skill or action (a
  // click on the member's mini party window).
  virtual void SelectPartyMemberTarget(int accountId);
  // A cell the player could walk to; by default any cell that is not blocked.
  virtual bool IsWalkableCell(int x, int y) const { return !IsBlockedCell(x, y); }
  // Moves (x, y) to a walkable cell near it; false (unchanged) when there is
  // none. The default finds none.
  virtual bool FindWalkableCellNear(int* x, int* y) const { return false; }
  // The companion AI's trace switch ("/traceai"); off by default.
  virtual bool IsAITraceOn() const { return false; }
  // The name of a character id from the character-name table; the game mode
  // asks the server for a name it does not hold (and answers empty until the
  // reply came). The default only looks the table up.
  virtual std::string GetCharName(int charId);

  // --- The item drag (the Drag() group), shared by every item window.

  // Starts dragging an item from the window of the source kind: hides the
  // amount box (window 15), forgets the old drag and, for a record with an
  // inventory index, takes its fields, the count and the slot (-1 unless the
  // source is an equipment page or a swap set (kinds 17, 18)). A record
  // without index starts nothing.
  virtual void BeginItemDrag(int sourceKind, const CItemData& item, int count, int slot);
  // Ends the drag (request 18): kind, index and count back to 0 and the
  // amount box hidden; nothing while a replay plays with its drop flag set.
  void EndItemDrag();
  // The drag released over the screen point: the window there takes the drop
  // (UIWindowMgr::DropAt). False when no window lies there.
  bool DropDragAt(int x, int y);
  // What the mouse carries when it is no item (a messenger row): only the
  // kind and the index change; an index of -1 changes nothing.
  void SetDragSource(int kind, int index);

  // --- Map cells, from the world's cell-attribute grid of width W, height H
  // and cell size S. They need a world with a grid, except GetMapWidth,
  // GetMapHeight and GetCellType, which answer 0, 0 and 1 without one.
  // The centre of a cell: ((cell - W * 0.5) * S + S * 0.5) on each axis.
  void CellToWorld(int cellX, int cellY, float* x, float* z) const;
  // A position in sixteenths of a cell.
  void CellToWorldSub(int cellX, int cellY, int subX, int subY, float* x, float* z) const;
  // floor(W / 2 + x / S), with W / 2 an integer half.
  void WorldToCell(float x, float z, int* cellX, int* cellY) const;
  void WorldToCellFine(float x, float z, int* cellX, int* cellY, int* subX, int* subY) const;
  void GetPlayerCell(int* cellX, int* cellY) const;
  int GetMapWidth() const;
  int GetMapHeight() const;
  int GetCellType(int x, int y) const;
  static int AngleToDirection(float degrees);
  // Outside the grid, or of type 1 or 5.
  bool IsBlockedCell(int x, int y) const;
  // One step from (x, y) toward (toX, toY); when that cell is blocked, the
  // first free neighbour (kCellNeighbours order), else the last one tried.
  void GetAdjacentWalkableCell(int* toX, int* toY, int* x, int* y) const;
  // The cell range x 5 units from (toX, toZ) toward (fromX, fromZ), or its
  // first free neighbour.
  void GetCellInRange(float fromX, float fromZ, float toX, float toZ, int* outX, int* outY, int range) const;
  // The attack range of a skill in cells (the session's record and the Lua
  // "GetSkillAttackRange"); 1 for an unknown skill.
  int GetSkillRange(int skillId, int level) const;
  static bool IsInCellRange(const int* x1, const int* y1, const int* x2, const int* y2, int range);
  // A cell and a direction in the map server's 3 packed bytes.
  static void PackCellPosition(int x, int y, int direction, uint8_t out[3]);

  // The camera's longitude in degrees (the view's), 0 without a view.
  float GetCameraAngle() const;
  // 400 / the camera distance: the unit of the sprite effects.
  float GetViewUnit() const;

  // --- The groups of fields (see the top of this file).
  CModeNames& NameCache() { return *m_nameCache; }
  const CModeNames& NameCache() const { return *m_nameCache; }
  CModePicking& Picking() { return *m_picking; }
  const CModePicking& Picking() const { return *m_picking; }
  CModeDrag& Drag() { return *m_dragGroup; }
  const CModeDrag& Drag() const { return *m_dragGroup; }
  CModeBalloons& Balloons() { return *m_balloons; }
  const CModeBalloons& Balloons() const { return *m_balloons; }
  CModeMarks& Marks() { return *m_marks; }
  const CModeMarks& Marks() const { return *m_marks; }
  CModeRequests& PendingRequests() { return *m_pendingRequests; }
  const CModeRequests& PendingRequests() const { return *m_pendingRequests; }
  CModeSocial& Social() { return *m_social; }
  const CModeSocial& Social() const { return *m_social; }
  CModeEntryState& EntryState() { return *m_entryState; }
  const CModeEntryState& EntryState() const { return *m_entryState; }
  CModeMapState& MapState() { return *m_mapState; }
  const CModeMapState& MapState() const { return *m_mapState; }

  // --- The map (init: set by the game mode's OnInit).
  char m_mapName[40] = {};  // the world name (".rsw")
  char m_minimapName[60] = {};
  CWorld* m_world = nullptr;                // created; owned by the game mode
  CView* m_view = nullptr;                  // created; owned by the game mode
  CMousePointer* m_mousePointer = nullptr;  // lives in the world's object list

 private:
  std::unique_ptr<CModeNames> m_nameCache;
  std::unique_ptr<CModePicking> m_picking;
  std::unique_ptr<CModeDrag> m_dragGroup;
  std::unique_ptr<CModeBalloons> m_balloons;
  std::unique_ptr<CModeMarks> m_marks;
  std::unique_ptr<CModeRequests> m_pendingRequests;
  std::unique_ptr<CModeSocial> m_social;
  std::unique_ptr<CModeEntryState> m_entryState;
  std::unique_ptr<CModeMapState> m_mapState;
};
