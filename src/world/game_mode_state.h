#pragma once
// The per-map state of the game mode that the actors, the packet handlers and
// the windows read: the fields of the running game mode, the lookups built on
// them (names, map cells) and the few operations of the game mode that the
// world objects call.
//
// Ownership: the game mode (src/mode, above this library) owns one instance
// for the map it runs. It derives from this class (or holds one), fills the
// fields as the map runs (new: its constructor; init: its OnInit; entry: its
// map-entry reset) and publishes it with SetGameModeState when it starts a map
// and SetGameModeState(nullptr) when it leaves it. GetGameModeState is null
// outside a map; callers test for null. Tests install a fake of their own.
// Main thread only.

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "3dmath/math3d.h"
#include "ui/ui_window.h"  // DragState

class CActorPickNode;
class CItemData;
class CGameActor;
class CMousePointer;
class CPathFinder;
class CView;
class CWorld;
class UINameBalloonText;
class UITransBalloonText;
class UIWindow;

// A name record of an actor (packets 0x195 and 0xa2f).
struct CharNameInfo {
  std::string name;
  std::string partyName;
  std::string guildName;
  std::string positionTitle;
  std::string fifthText;
};

struct MinimapMark {
  int x = 0;
  int y = 0;
  uint32_t colour = 0;  // ARGB
};

struct BlinkMark {
  int x = 0;
  int y = 0;
  int permanent = 0;
  uint32_t colour = 0;
  uint32_t arrivalTime = 0;
};

struct QuestMark {
  int16_t x = 0;
  int16_t y = 0;
  int16_t kind = 0;  // 9999: no mark
  int16_t icon = 0;  // "유저인터페이스\basic_interface\quest_%d.bmp"
};

struct LoopSound {
  std::string waveName;
  int actorId = 0;  // 0: not positioned
  int intervalMs = 0;
  uint32_t nextPlay = 0;
};

// A couple or adoption request from another player (packets 0x1e2, 0x1f6).
struct SocialRequest {
  int id1 = 0;
  int id2 = 0;
  char name[24] = {};
};

// The settings of a chat room the player makes or changes (requests 43 and
// 44); the game mode keeps a copy.
struct ChatRoomSettings {
  std::string title;
  std::string password;
  std::array<int32_t, 4> values{};  // public flag, a second word, member limit, a fourth word
};

// A member of the chat room the player is in: role 0 the owner, 1 a member.
struct ChatRoomMember {
  std::string name;
  int role = 1;
};

// The eight neighbours of a cell, in the order every search tries them.
inline constexpr int kCellNeighbours[8][2] = {{1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};

class CGameModeState {
 public:
  CGameModeState();
  virtual ~CGameModeState();
  CGameModeState(const CGameModeState&) = delete;
  CGameModeState& operator=(const CGameModeState&) = delete;

  // --- Services only the game mode gives, which the world objects call. The
  // defaults do nothing (a fake or a game mode without that feature). The
  // world makes its own objects (world/world_spawn.h); nothing here makes
  // them.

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

  // --- The item drag (m_drag), shared by every item window.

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

  // --- Lookups.

  // The actor-name map's entry, or empty; a miss inserts nothing.
  std::string GetActorName(int id) const;
  // The first id (in key order) whose name has the same length and bytes; 0 when none.
  int FindActorIdByName(const char* name) const;
  // now minus the time the name (record) was last requested; 2500 when never.
  uint32_t GetNameRequestAge(int charId) const;
  uint32_t GetCharInfoRequestAge(int id) const;
  void EraseBlinkMark(uint32_t key) { m_blinkMarks.erase(key); }
  void PushPickupRequest(int id) { m_pickupQueue.push_back(id); }
  bool IsPickupPending(int id) const;

  // Map cells, from the world's cell-attribute grid of width W, height H and
  // cell size S. They need a world with a grid, except GetMapWidth,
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
  // A cell the player could walk to; by default any cell that is not blocked.
  virtual bool IsWalkableCell(int x, int y) const { return !IsBlockedCell(x, y); }
  // Moves (x, y) to a walkable cell near it; false (unchanged) when there is
  // none. The default finds none.
  virtual bool FindWalkableCellNear(int* x, int* y) const { return false; }
  // The companion AI's trace switch ("/traceai"); off by default.
  virtual bool IsAITraceOn() const { return false; }

  // The camera's longitude in degrees (the view's), 0 without a view.
  float GetCameraAngle() const;
  // 400 / the camera distance: the unit of the sprite effects.
  float GetViewUnit() const;

  // --- Fields, in the game mode's order. new: set by the constructor; init:
  // by OnInit; entry: by the map-entry reset.
  char m_mapName[40] = {};     // init: the world name (".rsw")
  char m_minimapName[60] = {};  // init
  CWorld* m_world = nullptr;    // init: created; owned by the game mode
  CView* m_view = nullptr;      // init: created; owned by the game mode
  CMousePointer* m_mousePointer = nullptr;  // lives in the world's object list
  uint32_t m_lastLButtonTime = 0;
  int m_prevMouseX = 0, m_prevMouseY = 0;
  int m_rClickX = 0, m_rClickY = 0;
  int m_pressedObjectId = 0;
  int m_pressedActorId = 0;
  int m_attackTargetId = 0;
  int m_bNoHeldAttack = 1;
  int m_bRequest45Pending = 0;
  int m_bTradeAddPending = 0;
  uint32_t m_lastActionRequestTime = 0;
  uint32_t m_lastRequest20Time = 0;
  int m_tradeAddAmount = 0;
  int m_bTradeOpen = 0;
  std::string m_blockName;
  std::string m_tradePartnerName;
  std::map<int, std::string> m_actorNames;
  std::map<int, std::string> m_charNames;
  std::map<int, CharNameInfo> m_charInfos;
  std::map<int, std::string> m_accountNames;  // account id to name (the character information packet)
  std::map<int, uint32_t> m_charInfoRequestTimes;
  std::map<int, uint32_t> m_charNameRequestTimes;
  std::map<int, int> m_nameWaiters;
  std::map<int, std::pair<int, int>> m_reservedCells;
  std::list<int> m_pickupQueue;
  std::map<int, int> m_chatRoomOwners;
  std::map<int, MinimapMark> m_minimapMarksA;
  std::map<int, MinimapMark> m_minimapMarksB;
  std::map<uint32_t, BlinkMark> m_blinkMarks;
  std::vector<int> m_menuCommands;
  std::list<std::vector<uint8_t>> m_replayList;
  std::list<std::array<int, 4>> m_resendQueue;  // the third word is an id
  uint32_t m_lastResendTime = 0;
  uint32_t m_lastSecondTick = 0;
  std::vector<LoopSound> m_loopSounds;
  std::map<int, QuestMark> m_questMarks;
  int m_timeLimitIndex = -1;
  std::string m_menuName;
  std::string m_lastWhisperText;
  std::string m_lastWhisperName;
  int m_bLeaving = 0;
  uint32_t m_leaveTime = 0;
  int m_bNpcTalk = 0;       // an NPC conversation runs (the NPC packets and requests)
  int m_currentNpcId = 0;  // the NPC of the conversation last opened or closed by the server
  int m_bPlayerDead = 0;
  int m_bOpenCameraMap = 1;
  int m_bMapCamera = 0;
  std::array<int16_t, 9> m_mapCamera{};
  int m_bKeepAliveAnswered = 1;
  uint32_t m_lastKeepAliveTime = 0;
  uint32_t m_lastRequest31Time = 0;
  uint32_t m_request45Time = 0;
  uint32_t m_lastRequest84Time = 0;
  int m_bEmotionPending = 0;
  float m_cameraAngle = 0.0f;
  SocialRequest m_socialRequest;
  UINameBalloonText* m_nameBalloon = nullptr;   // owned by the window manager
  UINameBalloonText* m_nameBalloon2 = nullptr;  // owned by the window manager
  UITransBalloonText* m_noticeWnd = nullptr;  // the top-centre notice balloon (owned by the window manager)
  UIWindow* m_movingWnd = nullptr;
  UITransBalloonText* m_targetNameBalloon = nullptr;
  UIWindow* m_targetWnd = nullptr;
  uint32_t m_noticeTime = 0;
  int m_bRefreshHoverBalloon = 1;
  int m_bRefreshClickBalloon = 1;
  int m_bItemUsePending = 0;
  int m_bItemUse2Pending = 0;
  int m_bStatusRequestPending = 0;
  int m_bSkillUpPending = 0;  // a guild skill level-up was asked for; the skill list's answer clears it
  int m_hoverActorId = 0;
  int m_menuTargetId = 0;
  int m_nameBalloonWidth = 0, m_nameBalloonHeight = 0;
  DragState m_drag;  // the item or skill dragged with the mouse
  std::string m_chatRoomTitle, m_chatRoomPassword;
  std::array<int, 4> m_chatRoomValues{};
  int m_targetMode = 0;
  int m_targetSkillId = 0;
  int m_targetValue = 0;
  int m_targetLevel = 0;
  int m_cutinPos = -1;
  std::string m_cutinName;
  std::string m_lastChatLine;
  int m_chatRepeatCount = 0;
  int m_serverTimeCount = 0;
  int m_request105Value = 0;
  int m_targetNameSkillId = -1;
  int m_nameBalloonPos = 0;
  std::array<uint32_t, 6> m_headShakeTimes{};
  int m_bContinuousAttack = 0;
  int m_chatLogLines = 0;
  int m_bossCellX = -1, m_bossCellY = -1;
  uint8_t m_bBossMark = 0;
  uint8_t m_bHoverNameToWnd = 0;
  UITransBalloonText* m_timeLimitBalloon = nullptr;
  uint8_t m_bItemMoveReady = 1;
  UIWindow* m_timedWnd = nullptr;
  uint32_t m_timedWndTime = 0;
  uint32_t m_replayPauseTime = 0;
  uint8_t m_bDropAllowed = 0;
  std::array<uint8_t, 6> m_statRaiseCounts{};
  // The item and shop packets: the card whose use was asked last (handed to
  // the card-target window), the lock a cash-shop list sets (the NPC's
  // dialogs closing clear it) and the one-line notice balloon of the cash
  // shop's special offers with the time it was filled.
  int m_cardComposeIndex = 0;
  int m_bLocked = 0;
  UITransBalloonText* m_playTimeNotice = nullptr;  // owned by the window manager
  uint32_t m_playTimeNoticeTime = 0;
  std::vector<int> m_indexStatusIds;
  std::vector<int> m_bitStatusIds;
  UIWindow* m_expiringWnd = nullptr;
  uint32_t m_expiringWndTime = 0;
  // The last whole-set equipment swap request (ms), once one was sent; the
  // swaps wait 10 s after it (world/equip_swap_rules.h).
  bool m_equipSwapRequested = false;
  // The zero-damage markers over hit actors (a chat command toggles it).
  int m_bZeroDamageMarker = 1;
  uint32_t m_lastEquipSwapTime = 0;
  // A value kept for item 607; gaining that item sets it back to 0.
  int m_item607Value = 0;
  // The chat room the player is in (or is making), for the room window: its
  // record is m_chatRoomTitle, m_chatRoomPassword and m_chatRoomValues (room
  // type, member count, member limit, room id); the members in room order.
  std::vector<ChatRoomMember> m_chatRoomMembers;
  // A whisper-block request by name (m_blockName) waits for its answer.
  int m_bBlockRequestPending = 0;
  // The switch the server last sent with its notice (texts 1325 on, 1326 off).
  uint8_t m_noticeSwitch = 0;
  // When the party-booking window was last opened by the server (ms).
  uint32_t m_seekPartyOpenTime = 0;
  // The two values the account-values window (275) shows, as the server
  // last sent them.
  std::array<int32_t, 2> m_accountValues{};
  // The name of the last party invitation, while it waits for an answer.
  std::string m_inviterName;
  // The memorial-dungeon window (137): the server's last value of each of
  // its two packets and the window's state (0 entered, 1 waiting, 2 none).
  int32_t m_memorialValue = 0;
  int32_t m_memorialWaitValue = 0;
  int m_memorialState = 0;
};

// The state of the game mode running now; null outside a map.
CGameModeState* GetGameModeState();
void SetGameModeState(CGameModeState* state);
// The running game mode's world; null outside a map and before the mode made
// its world.
CWorld* RunningWorld();

// The game camera's distance from its target: the running game mode's view's,
// 300 outside a map or without a view.
float GetGameCameraDistance();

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
// The game's effects option (1 shown); while 0 only the effects that must
// always be drawn are drawn.
extern int g_effectsVisible;
