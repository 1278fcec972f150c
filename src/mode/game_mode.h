#pragma once
// CGameMode (mode type 1): the mode that runs while the player is on a map.
// The mode manager makes one per map (a warp or a map-server move always
// builds a fresh one): OnInit enters the map (world, view, camera, music, the
// map-entry reset), Run loops frames (OnUpdate: messages, server packets,
// input, the due logic steps, drawing) until the manager or a quit ends it,
// OnExit leaves the map. Elsewhere it is g_modeMgr.GetGameMode(), null
// outside a map. Main thread only.
//
// The mode owns, for its map, one object of each packet family
// (mode/packets/packet_route.h) and request family (mode/requests/
// request_table.h; the chat commands are one: mode/chat/chat_commands.h), and
// the frame features (screen overlays, quest and name balloons, status
// tooltip, replay snapshots and events), each stepped from its frame.
//
// New state does not go into this class, whose every change rebuilds what
// includes it: a field the actors, windows or packet handlers read goes into
// a group of the mode's state (world/mode_<group>.h, listed in
// world/game_mode_state.h); what one feature keeps goes into its family or
// frame feature; a new frame feature is a class beside screen_overlays.h.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/mode.h"
#include "mode/game_mode_globals.h"
#include "mode/game_mode_hosts.h"
#include "mode/packets/packet_route.h"
#include "mode/packets/packet_table.h"
#include "mode/player_statuses.h"
#include "mode/requests/request_table.h"
#include "world/actor_records.h"  // SkillUnitRecord
#include "world/game_mode_state.h"

class CGameActor;
class CNameBalloons;
class CQuestBalloon;
class CReplayEvents;
class CReplaySnapshots;
class CScreenOverlays;
class CStatusTooltip;
class UIWindow;
struct CharNameInfo;

class CGameMode : public CMode, public CGameModeState {
 public:
  // Keep-alive packets at most this often (ms), unless forced.
  static constexpr uint32_t kKeepAliveMs = 12000;
  static constexpr uint32_t kNameRequestMs = 2500;
  static constexpr uint32_t kSpritePurgeMs = 15000;

  CGameMode();
  ~CGameMode() override;

  // --- CMode.
  int Run() override;
  void OnInit(const std::string& worldName) override;
  void OnExit() override;
  void OnUpdate() override;
  void OnUpdateWhileWaiting(bool) override {}
  int SendMsg(int code, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0, intptr_t a4 = 0) override;
  void OnChangeState(int) override {}

  // --- CGameModeState: what the world objects ask of the mode.
  int SendRequest(int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;
  void CreateEmblemWnd(CGameActor* actor, int guildId, int emblemVersion) override;
  void SetFollowTimes(int lastRequest, int missingSince) override;

  // --- Life cycle and camera.
  // Half-width of the camera's latitude range, and the fixed longitude of
  // indoor maps (degrees).
  static constexpr float kOutdoorLatitudeSpan = 20.0f;
  static constexpr float kIndoorLatitudeSpan = 10.0f;
  static constexpr float kIndoorLongitude = 45.0f;
  static constexpr float kWheelZoomStep = 24.3f;
  void SetupCamera();
  // The right button (turn, tilt, zoom) and the wheel (zoom, tilt with
  // Shift) of one input pass; both change only the view's targets.
  void ProcessCameraDrag();
  void ProcessMouseWheel(bool overWindow);
  void SaveCamera();
  // The map's world file name. (Request 9 gives it too: an address does not
  // fit the request's int result, so request 9 writes it to *(const char**)a1.)
  const char* GetMapName() const { return m_mapName; }
  CWorld* GetWorld() const { return m_world; }
  CView* GetView() const { return m_view; }
  // The clear colour of a map (ARGB), by name.
  static uint32_t GetMapBackgroundColour(const std::string& mapName);
  // The map name with its instance prefix removed, cut to 15 characters.
  static std::string GetBaseMapName(const std::string& name);

  // --- The frame.
  // Every whole packet waiting (or due in the replay being played) through
  // DispatchPacket; an id without a handler empties the connection's queues.
  void ProcessPackets();
  enum class DispatchResult { kHandled, kBadLength, kUnknownId };
  // One packet (id first) to the handler of its id, when its length agrees
  // with the packet length table (fixed: equal; variable: the length field
  // tells the bytes held and they hold the fixed part).
  DispatchResult DispatchPacket(const uint8_t* packet, size_t length);
  static bool IsPacketLengthValid(uint16_t id, const uint8_t* packet, size_t length);
  void ProcessInput();
  // --- Map mouse input (game_mode_input.cpp). Each returns the input state
  // for the ground step: 0 free, 1 consumed, 2 consumed by a held button,
  // -1 stop.
  int ProcessActorClick(bool overWindow, const struct PickBox* pick);
  int ProcessObjectUnderCursor(const struct PickBox& pick, int state);
  // A companion under the cursor (pick kind 4): the player rules for most,
  // the old homunculus classes only for the potion skill or as an enemy's on
  // a PvP map; a press attacks at once, with no hold and no continuous attack.
  int ProcessCompanionUnderCursor(const struct PickBox& pick, CGameActor* actor);
  // A monster (or a player) the press remembered stays the target while the
  // button is held: the pick is handled as usual, the remembered one is
  // forgotten once the mouse moved with no button down, and its name shows.
  // The player's hold also starts following on Shift with a right press.
  int ProcessMonsterHold(const CGameActor& held, const struct PickBox* pick, int state, bool moved);
  int ProcessPlayerHold(const CGameActor& held, const struct PickBox* pick, int state, bool moved);
  int ProcessGroundClick(int state);
  // The bot report's picking (window 286 open with picking on): a left press
  // on a character adds it (mode 0); the cells around the cell under the
  // mouse are marked and a right press asks for the players there (mode 1).
  // True when the press was taken.
  bool ProcessReporterPick(bool overWindow, const struct PickBox* pick);
  // A press on a monster or an attackable player for the homunculus (a right
  // press, which = 0) or the mercenary (a left press, which = 1) while its AI
  // switch is on: Alt marks the target, a second Alt press on it orders the
  // attack (Shift: as the reserved order); a left press while one of its
  // skills is aimed orders the skill. True when the press was a skill order
  // and nothing else is to happen.
  bool GiveCompanionOrders(int targetId);
  // Alt with the companion's press on the ground: a move order to the cell
  // (with Shift through the reserve message); true when the press was taken.
  bool GiveCompanionCellOrders(int x, int y);
  // The AI switch of the homunculus (0, "/hoai") or the mercenary (1, "/merai").
  static bool IsCompanionAiOn(int which);
  void AttackActor(int id, int holdState);
  // A name pressed in the party or messenger window: attacked, or the aimed
  // skill cast on it, under the rules of a click on the actor itself; a name
  // without an actor in view is passed over.
  void AttackPartyMember(int id);
  void SelectPartyMemberTarget(int accountId) override { AttackPartyMember(accountId); }
  // The scene models between the camera and the player are marked to be
  // drawn see-through (every input pass).
  void ProcessPlayerSight();
  // The cells the view marks over the ground besides the cursor cell: the
  // bot report's picking area, and a player shop's place, the one chosen or,
  // while the player chooses it, the cell under the mouse.
  void MarkHighlightedCells(const std::function<void(int x, int y, uint32_t argb)>& mark) const;
  // The cell under the mouse while a hidden shop set-up waits for its place.
  struct ShopPlaceCell {
    bool shown = false;
    int x = 0, y = 0;
  } m_shopPlaceCell;
  void UpdateTargetMarker();
  void UpdateCursorSnap(bool overWindow, const struct PickBox* pick);
  void ProcessPendingRequests();
  // The ground cell under the mouse (the view's picking ray against the
  // ground cells of the scene leaves it crosses); false over no ground.
  bool GetCellUnderMouse(int* x, int* y) const;
  bool GetCellUnderPoint(int screenX, int screenY, int* x, int* y) const;
  // This pass's mouse and modifier keys.
  MapMouseState m_mouse;
  bool m_shiftHeld = false, m_ctrlHeld = false, m_altHeld = false;
  // Set when the wheel used the shortcut bar this pass (it then changes no
  // aimed skill's level).
  bool m_bShortcutWheel = false;
  void ProcessFollow();
  void ProcessRepeatingSounds();
  void SendKeepAlive(bool force);
  void SendStatRaises();
  // One logic step: effects, world, water, camera.
  void RunLogicStep();

  // --- Map entry reset and per-map events.
  void OnMapEnterEvents();
  void LoadNameBalloonPos();
  void ApplyMapFog(int fogSwitch);
  void StartMapWeather();

  // --- Helpers.
  void SaveNameBalloonPos();
  void SaveProgramPath();
  int WriteChatLog(const char* line);
  void StartChatLog();
  void CloseAutoChatLog();
  void RequestCharInfo(int actorId);
  void RequestCharName(int charId);
  void ForgetCharNameRequest(int charId);
  void ForgetCharInfoRequest(int actorId);
  void RemovePickupRequest(int itemId);
  void ClearDrag();
  void ShowGroundCursor(float x, float z, int red);
  void ResetWorldObjects();
  std::string GetCharName(int charId) override;
  CharNameInfo& GetCharInfo(int id);
  void NotifyNameWaiter(int charId, const std::string& name);
  std::string GetLocationText() const;
  bool IsOverweight90();
  // Builds a request packet and sends it on the game connection.
  void SendPacket(const void* packet, size_t length);

  // --- Small queries (game_mode_queries.cpp).
  // The player's gauge window is redrawn and the party window told of the
  // player's hit points (the session calls it after they change).
  void RefreshHpDisplays();
  bool HasInventoryItem(int itemId) const;  // held, with an amount above 0
  // Items may revive the player here: not on player-versus-player or
  // guild-war maps (the battleground flag alone allows it).
  bool MapAllowsItemRevival() const;

  // --- Cells, walking and picking.
  bool IsCellReserved(int x, int y) const;
  bool CanFindPath(int fromX, int fromY, int fromSubX, int fromSubY, int toX, int toY) const;
  bool IsWalkableCell(int x, int y) const override;
  bool FindWalkableCellNear(int* x, int* y) const override;
  bool IsAITraceOn() const override;

  // --- Actor creation (the world makes its other objects itself:
  // world/world_spawn.h).
  // The actor class for a server class id, not yet in the world; null when
  // the class cannot be made.
  CGameActor* CreateNpcActor(int classId);
  void CreateCursorObject();
  void CreateWordDisplayWnd(CGameActor* actor);
  void RefreshAuras(bool playerOnly);

  // --- Request messages (codes 1..305) and packets: the tables.
  static const GameRequestTable& GetRequestTable();
  static const GamePacketTable& GetPacketTable();
  // This mode's object of a registered packet family (packet_route.h).
  template <class F>
  F& PacketFamily() {
    return static_cast<F&>(*PacketFamilyAt(GetPacketTable().FamilyIndex<F>()));
  }
  // This mode's object of every request family (the table's rows run on them).
  GameRequestFamilies m_requestFamilies = GetRequestTable().MakeFamilies(*this);

  // Back to the login screen (request kModeMsgBackToLogin): this mode's loop
  // ends, also when the manager does not run it, and the login mode follows.
  void ReturnToLogin();

  // --- The frame features (see the top of this file).
  CScreenOverlays& ScreenOverlays() { return *m_screenOverlays; }
  CQuestBalloon& QuestBalloon() { return *m_questBalloon; }
  CReplaySnapshots& ReplaySnapshots() { return *m_replaySnapshots; }
  CReplayEvents& ReplayEvents() { return *m_replayEvents; }
  CNameBalloons& NameBalloons() { return *m_nameBalloons; }
  CStatusTooltip& StatusTooltip() { return *m_statusTooltip; }
  // Hands the minimap (the open one when null) every quest mark kept here
  // that has an icon, as window message 462.
  void RestoreQuestMarks(UIWindow* minimap = nullptr);

  // Time of the last skill-name shout (request 86).
  uint32_t m_lastSkillShoutTime = 0;

  // The hourly play-time notice (once per whole hour since the login).
  void ShowPlayTimeNotice();

  // Set by request 26: the left button went down on an actor (held attack or talk).
  int m_actorHold = 0;
  // Bounds of the map given by the world file (the world's setMapBounds).
  int32_t m_mapBounds[4] = {};
  // Packets handled on this map; the dispatcher's default path counts the rest.
  uint32_t m_packetCount = 0;
  uint32_t m_unhandledPacketCount = 0;
  uint32_t m_badLengthPacketCount = 0;

 private:
  // The screen overlays draw the cursor's glyphs at its offsets.
  friend class CScreenOverlays;

  CPacketFamily* PacketFamilyAt(int index) const;
  // One object of each family of the packet table, in its order.
  std::vector<std::unique_ptr<CPacketFamily>> m_packetFamilies;
  std::unique_ptr<CScreenOverlays> m_screenOverlays;
  std::unique_ptr<CQuestBalloon> m_questBalloon;
  std::unique_ptr<CReplaySnapshots> m_replaySnapshots;
  std::unique_ptr<CReplayEvents> m_replayEvents;
  std::unique_ptr<CNameBalloons> m_nameBalloons;
  std::unique_ptr<CStatusTooltip> m_statusTooltip;
  void MakeWorldAndView();
  void DrawLoadingFrame();
  void DrawFrame();
  void ApplyMapEntryFields();
  void OpenMapWindows();
  // The player's actor of the world, or null.
  CGameActor* Player() const;
};

// The family registration lists (one each; see the top of this file).
void RegisterGameRequestFamilies(GameRequestTable& table);
void RegisterGamePacketFamilies(GamePacketTable& table);
