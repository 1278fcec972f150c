#pragma once
// CGameMode (mode type 1): the mode that runs while the player is on a map.
// The mode manager makes one per map: OnInit enters the map (world, view,
// camera, music, the map-entry reset), Run loops frames (OnUpdate: messages,
// server packets, input, the due logic steps, drawing) until the manager or a
// quit ends the loop, OnExit leaves the map; then the object is deleted. A
// warp or a map-server move therefore always builds a fresh game mode. Code
// outside the mode reaches it through g_modeMgr.GetGameMode(), null outside a
// map. The per-map state the actors and windows read is the CGameModeState
// part (world/game_mode_state.h). Main thread only.
//
// Adding a family of packet handlers (src/mode/packets/<family>.cpp):
//   1. In the class below, add a section for the family at the end of the
//      "Packet handler families" block: a static RegisterXxxPackets
//      (GamePacketTable&) and the family's handler members, each
//      `void OnPacketXxx(const uint8_t* packet, size_t length)`.
//   2. Define them in src/mode/packets/<family>.cpp (listed in
//      src/mode/CMakeLists.txt); RegisterXxxPackets adds each id with
//      table.Add(id, &CGameMode::OnPacketXxx).
//   3. Add one line calling it to RegisterGamePacketFamilies
//      (src/mode/packets/packet_families.cpp), the one place where families
//      are registered.
// Adding a family of request messages: mode/requests/request_table.h.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/mode.h"
#include "mode/game_tables.h"
#include "mode/requests/request_table.h"
#include "world/actor_records.h"  // SkillUnitRecord
#include "world/game_mode_state.h"

class CGameActor;
class CGameObject;
class CAbleToMakeEffect;
class CFile;
class UIAchBalloonText;

// Values of the game mode that outlive one map (process-wide). Reset only by
// ResetGameModeGlobals (program start, tests).
struct GameModeGlobals {
  int stepCount = 0;      // logic steps of the latest frame; other parts read it
  int prevStepCount = 0;  // the frame before
  uint32_t nextSpritePurge = 0;
  // Following another actor (the input sets the id).
  int followId = 0;
  uint32_t followRequestTime = 0;
  uint32_t followMissingSince = 0;  // 0: the followed actor is in view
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
  int lastPlayTimeHour = 0;  // the whole hours of play last announced
  int shakeOption = 1;       // the screen shakes for effects (chat command "/quake")
  uint8_t guildEmblemShown = 1;  // guild emblems are asked for (chat switch "Guild Emblem On" / "Off")
  // The aimed skill may target other players' characters (set on aiming).
  bool aimTargetsPlayers = false;
};
extern GameModeGlobals g_gameModeGlobals;
void ResetGameModeGlobals();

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

// The attack notice's values, its three versions read into one record.
struct AttackNotice {
  int32_t sourceId = 0, targetId = 0;
  uint32_t serverTime = 0;
  int32_t attackMotion = 0, damageMotion = 0;
  int32_t damage = 0;
  int32_t count = 0;
  int32_t action = 0;
  int32_t secondDamage = 0;
  bool flag = false;
};
// Handlers of other subsystems that packets of the game mode's table reach:
// the entry queue's packet operations. Installed where those are built;
// unset, the packet is read and nothing else happens.
struct GamePacketHooks {
  void (*entryQueue)(const uint8_t* packet, size_t length) = nullptr;
};
void SetGamePacketHooks(const GamePacketHooks& hooks);
const GamePacketHooks& GetGamePacketHooks();

// The game mode's map name for the crash report (plain text, "" outside a
// map); readable from the fault handler.
const char* GetCrashMapName();

// A quest's hunting targets as the quest packets hand them over.
struct QuestHuntTarget {
  char name[51] = {};
  int32_t monsterId = 0;
  int16_t valueA = 0, valueB = 0;
  int16_t current = 0, required = 0;
};
struct QuestHuntRecord {
  std::array<QuestHuntTarget, 3> targets{};
};
// Status ids 990..993 and 994..997 (the handler of 0x7E3).
bool IsStatusIn990To993(unsigned id);
bool IsStatusIn994To997(unsigned id);

// The player's status icons at the right edge: the icon index under a point
// for a screen and an icon count (-1 outside the icons, -2 between them or
// past the last), the time a status has left as text (empty without an
// end; *outId the status found, -1 none), and two tests of the icons.
int StatusIconIndexAt(int x, int y, int screenWidth, int screenHeight, int count);
std::string* FormatStatusTimeLeft(std::string* out, int id, int* outId);
bool IsTimerIconWithExtraLine(int id);
bool IsStatusIconShown(int id);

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
  CRenderObject* CreateCorpse(const C3dVector& pos, const std::string& actName, const std::string& sprName,
                              int baseAction, int motion, float angle, int job) override;
  void CreateGrannyCorpse(const C3dVector& pos, float yaw, const std::string& modelName) override;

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
  // Holds camera targets that come from elsewhere (the server's camera
  // packet) to what the player's own turning, tilting and zooming can reach
  // on the map; the values must be finite. The longitude comes back in
  // [0, 360).
  static void HoldCameraTargets(const CGameModeState& mode, float* distance, float* longitude, float* latitude);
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
  int ProcessGroundClick(int state);
  void AttackActor(int id, int holdState);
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
  void SetDragSource(int kind, int index);
  void ShowGroundCursor(float x, float z, int red);
  void ResetWorldObjects();
  std::string GetCharName(int charId);
  CharNameInfo& GetCharInfo(int id);
  void NotifyNameWaiter(int charId, const std::string& name);
  int WriteCharInfoSnapshot(std::vector<uint8_t>& out) const;
  std::string GetLocationText() const;
  bool IsOverweight90();
  // Builds a request packet and sends it on the game connection.
  void SendPacket(const void* packet, size_t length);

  // --- Name balloons over actors and the actor menu (name_balloons.cpp).
  // The name colour (GDI order) of an actor by its job and id.
  static uint32_t GetNameColour(int job, int actorId);
  // Makes the balloon of the field (vertical for positions 2 and 3) when the
  // field holds none.
  void CreateNameBalloon(UINameBalloonText** field);
  // Moves the balloon next to the object at the name position (objects other
  // than player characters always below), kept on the screen.
  void PlaceNameBalloon(UINameBalloonText* balloon, const CRenderObject* object);
  void UpdateHoverBalloon(CGameActor* actor);
  void UpdateClickBalloon(CGameActor* actor);
  // The hover balloon for an actor, the player or a ground item.
  void ShowHoverName(int id);
  // The right-click menu of a picked object (window 18): the lines' commands
  // go to m_menuCommands. pickKind 4: a creature picked by its box.
  void OpenActorMenu(CGameObject* picked, int pickKind, int flag);

  // --- Small queries (game_mode_queries.cpp).
  // The player's gauge window is redrawn and the party window told of the
  // player's hit points (the session calls it after they change).
  void RefreshHpDisplays();
  bool HasInventoryItem(int itemId) const;  // held, with an amount above 0
  // Not on player-versus-player or guild-war maps; else true while one of
  // the revival items is held.
  bool CanReviveWithItem() const;

  // --- Cells, walking and picking.
  bool IsCellReserved(int x, int y) const;
  bool CanFindPath(int fromX, int fromY, int fromSubX, int fromSubY, int toX, int toY) const;
  bool IsWalkableCell(int x, int y) const;
  bool FindWalkableCellNear(int* x, int* y) const;
  static void PackCellPosition(int x, int y, int direction, uint8_t out[3]);

  // --- Actor and effect creation.
  // The actor class for a server class id, not yet in the world; null when
  // the class cannot be made.
  CGameActor* CreateNpcActor(int classId);
  uint64_t LaunchEffectAt(const C3dVector& pos, int effectId, int lifetime, float parameter) override;
  bool LaunchEffectToTarget(int effectId, CAbleToMakeEffect* source, CAbleToMakeEffect* target,
                            int parameter) override;
  // The projectiles (game_mode_projectiles.cpp).
  void CreateArrowEffect(const C3dVector& from, const C3dVector& to, float delay) override;
  void CreateProjectile(const C3dVector& from, int targetId, float speed, int job) override;
  void CreateMandraAttackEffect(int targetId, int job) override;
  // The zero-damage mark over an actor (game_mode_markers.cpp).
  CGameObject* CreateMsgMarker(const C3dVector& pos, uint32_t colour, int actorId) override;
  void CreateCursorObject();
  void CreateWordDisplayWnd(CGameActor* actor);
  void RefreshAuras(bool playerOnly);
  // The sprites over actors: overlays by kind and emotions (world/overlay_maker.h).
  CGameObject* CreateOverlay(int kind, const C3dVector& pos, int actorId, int show) override;
  CGameObject* CreateEmotion(const C3dVector& pos, int emotion, int actorId) override;

  // The wave and effect of an item used by an actor (the item-use reply).
  void PlayItemUseEffect(int itemId, int actorId) override;

  // --- Request messages (codes 1..305) and packets: the tables.
  static const GameRequestTable& GetRequestTable();
  static const GamePacketTable& GetPacketTable();
  // This mode's object of every request family (the table's rows run on them).
  GameRequestFamilies m_requestFamilies = GetRequestTable().MakeFamilies(*this);

  // Back to the login screen (request kModeMsgBackToLogin): this mode's loop
  // ends, also when the manager does not run it, and the manager changes to
  // the login mode.
  void ReturnToLogin();

  // --- Replays (game_mode_replay.cpp): request 273 and 274 (1 when a
  // recording stopped), play and pause (275, 276: true resumes), the speed
  // given to every actor (278, 279), and the game mode's snapshot chunks,
  // written when a recording starts and read when a playback enters its
  // first map. Readers return the offset where they stopped, -1 for an empty
  // chunk or one without its begin record.
  int StartReplayRecording();
  int StopReplayRecording();
  bool SetReplayPaused(bool resume);
  void ApplyReplaySpeed();
  void ReadReplaySnapshots();
  std::vector<uint8_t>& WriteGuildSnapshot(std::vector<uint8_t>& out) const;
  std::vector<uint8_t>& WriteCooltimeSnapshot(std::vector<uint8_t>& out) const;
  std::vector<uint8_t>& WriteActorPacketSnapshot(std::vector<uint8_t>& out) const;
  std::vector<uint8_t>& WriteGroundItemSnapshot(std::vector<uint8_t>& out) const;
  std::vector<uint8_t>& WriteSkillUnitSnapshot(std::vector<uint8_t>& out) const;
  std::vector<uint8_t>& WritePlayerFlagSnapshot(std::vector<uint8_t>& out) const;
  int RestoreGuildSnapshot(const std::vector<uint8_t>& bytes);
  int RestoreCooltimeSnapshot(const std::vector<uint8_t>& bytes);
  int RestoreActorPacketSnapshot(const std::vector<uint8_t>& bytes);
  int RestoreGroundItemSnapshot(const std::vector<uint8_t>& bytes);
  int RestoreSkillUnitSnapshot(const std::vector<uint8_t>& bytes);
  int RestorePlayerFlagSnapshot(const std::vector<uint8_t>& bytes);
  // A 0x08AE event packet played back; recording the events the game mode
  // writes itself (each only while recording).
  void PlayReplayUiEvent(const uint8_t* packet, size_t length);
  bool IsDropAllowed(int windowId, int sourceKind) const;
  void RecordWhisperEvent(const char* target, uint8_t flag, const char* text);
  bool RecordSkillEvent(int a3, int a4);
  void RecordChatRoomEvent(const std::string& title, const std::string& password, const std::array<int, 4>& values);
  // --- The minimap overlay's geometry (game_mode_minimap.cpp): a square of
  // kMinimapSide pixels, kMinimapRightGap from the right edge, at y
  // kMinimapTop.
  static constexpr int kMinimapSide = 128, kMinimapRightGap = 16, kMinimapTop = 16;
  struct MinimapView {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the texture part shown
  };
  struct MinimapMarkPlace {
    bool shown = false;
    float x = 0, y = 0;  // the mark's centre on the screen
    int edgeArrow = 0;   // pushed back inside: 1 left, 2 right, 3 top, 4 bottom edge
  };
  // The texture part around a cell of a map of width x height cells at a zoom.
  static MinimapView GetMinimapView(int cellX, int cellY, int width, int height, float zoom);
  // Where a mark of half size `half` stands; one that would stick out is
  // hidden, or with clamp pushed inside and given its edge (the left or
  // right edge wins over the top or bottom). Negative cells are hidden.
  static MinimapMarkPlace PlaceMinimapMark(const MinimapView& view, int width, int height, int screenWidth, int cellX,
                                           int cellY, int half, bool clamp);
  // The status icon tooltip under the mouse, every frame
  // (game_mode_status_tooltip.cpp).
  void UpdateStatusTooltip(int x, int y);
  // --- The quest progress balloon and lookups (game_mode_quest_balloon.cpp).
  // The centred notice balloon (m_noticeWnd) stays 5 s for quest lines.
  std::string* FormatQuestHuntText(std::string* out, const QuestHuntRecord* record, int i) const;
  void ShowQuestHuntBalloon(const QuestHuntRecord* record, int i);
  UIWindow* ShowBalloonLines(const std::vector<std::string>& lines);
  QuestMark* FindQuestMark(unsigned id);
  // The appear packet (0x09FD walking, 0x09FF standing) that makes the actor
  // again as it is now, its name from the actor-name map at the end.
  std::vector<uint8_t> MakeActorPacket(uint16_t packetId, CGameActor* actor) const;
  // --- The chat commands (chat/chat_commands.cpp; request 42 runs them).
  // Runs chat command number with its argument texts: argument points to the
  // first (null: an empty text); the commands of several texts (49, 63, 209,
  // 210, 228) read the two after it in the same array.
  void ProcessChatCommand(unsigned number, const std::string* argument);
  // Time of the last skill-name shout (request 86).
  uint32_t m_lastSkillShoutTime = 0;

  // ===== Packet handler families =============================================
  // --- Another character's equipment and the swap sets
  //     (packets/equip_swap_packets.cpp).
  static void RegisterEquipSwapPackets(GamePacketTable& table);
  void OnPacketEquipSwap(const uint8_t* packet, size_t length);
  // --- The guild and clan packets (packets/guild_packets.cpp).
  static void RegisterGuildPackets(GamePacketTable& table);
  void OnPacketGuild(const uint8_t* packet, size_t length);
  // --- Chat lines, talk balloons, whispers and broadcasts
  //     (packets/chat_packets.cpp).
  static void RegisterChatPackets(GamePacketTable& table);
  void OnPacketChat(const uint8_t* packet, size_t length);
  // The two balloons at the top centre of the screen (owned by the window
  // manager): broadcasts, and notices stacked under them (the state's
  // m_noticeWnd, filled at m_noticeTime); each goes 20 s after its last fill
  // (ExpireTopBalloons, every frame), as does the cash shop's offer balloon
  // (the state's m_playTimeNotice).
  UITransBalloonText* m_broadcastBalloon = nullptr;
  uint32_t m_broadcastBalloonTime = 0;
  void ExpireTopBalloons();
  // The notice balloon made when it is not open (8 x 8, under every other
  // window) and stamped now; null without a window manager. Placing it
  // centres it at the top, stacked 17 pixels under the broadcast balloon
  // when asked and that one is shown.
  UITransBalloonText* TouchNoticeBalloon();
  void PlaceTopNoticeBalloon(bool stacked);
  // --- The party packets (packets/party_packets.cpp).
  static void RegisterPartyPackets(GamePacketTable& table);
  void OnPacketParty(const uint8_t* packet, size_t length);
  // --- The friend-list and party-finder packets (packets/friend_packets.cpp).
  static void RegisterFriendPackets(GamePacketTable& table);
  void OnPacketFriend(const uint8_t* packet, size_t length);
  // --- The camera information packet (packets/camera_info_packet.cpp).
  static void RegisterCameraInfoPackets(GamePacketTable& table);
  void OnPacketCameraInfo(const uint8_t* packet, size_t length);
  // --- Skill casting and its interruption (packets/skill_cast_packets.cpp).
  static void RegisterSkillCastPackets(GamePacketTable& table);
  // Both casting layouts (the newer one adds a flag that keeps the chat line
  // quiet).
  void OnSkillCast(const uint8_t* packet, size_t length);
  void OnCastCancel(const uint8_t* packet, size_t length);
  // --- A skill the player tried failed (packets/skill_fail_packets.cpp).
  static void RegisterSkillFailPackets(GamePacketTable& table);
  void OnSkillFail(const uint8_t* packet, size_t length);
  // --- Skills used on cells and the warning areas of skills about to strike
  //     (packets/ground_skill_packets.cpp).
  static void RegisterGroundSkillPackets(GamePacketTable& table);
  void OnGroundSkill(const uint8_t* packet, size_t length);
  void OnSkillWarningAreaPacket(const uint8_t* packet, size_t length);
  // A warning plane on every cell of the rectangle the skill's Lua scale
  // gives (columns x rows, centred on the cell) until durationMs from now;
  // only for actors of the list.
  void OnSkillWarningArea(int32_t actorId, int skillId, int level, int cellX, int cellY, uint32_t durationMs);
  // The centre of a cell on the ground (its height from the cell grid).
  C3dVector CellPoint(int cellX, int cellY) const;
  // --- Effects, orbs, rank signs and notices shown on actors without a
  //     skill, and the achievement banner (packets/effect_notice_packets.cpp).
  static void RegisterEffectNoticePackets(GamePacketTable& table);
  void OnNotifyEffect(const uint8_t* packet, size_t length);
  void OnEffectNumber(const uint8_t* packet, size_t length);
  void OnOrbCount(const uint8_t* packet, size_t length);
  void OnOrbCountShow(const uint8_t* packet, size_t length);
  void OnOrbCountFlagged(const uint8_t* packet, size_t length);
  void OnRankNumber(const uint8_t* packet, size_t length);
  void OnNoticeBalloon(const uint8_t* packet, size_t length);
  void OnAchievementUpdate(const uint8_t* packet, size_t length);
  // The banner of a just completed achievement (owned by the window manager
  // once added; null when there is none), filled at the time beside it and
  // deleted 10 s after that by ExpireAchievementBalloon (every frame).
  UIAchBalloonText* m_achievementBalloon = nullptr;
  uint32_t m_achievementBalloonTime = 0;
  void ExpireAchievementBalloon();

  // --- Answered by the dispatcher itself, and the ids read and dropped
  // (packets/core_packets.cpp).
  static void RegisterCorePackets(GamePacketTable& table);
  void OnPacketServerReady(const uint8_t* packet, size_t length);
  void OnPacketTradeEnded(const uint8_t* packet, size_t length);
  void OnPacketGroundSkillGone(const uint8_t* packet, size_t length);
  void OnPacketAttackRange(const uint8_t* packet, size_t length);
  void OnPacketWindowById(const uint8_t* packet, size_t length);
  // The attack notice's values from any of its versions (0x008a, 0x02e1,
  // 0x08c8; the packet holds the version's length).
  static AttackNotice ReadAttackNotice(const uint8_t* packet);
  // The hourly play-time notice (once per whole hour since the login).
  void ShowPlayTimeNotice();
  // The game mode waits for the server (a request's answer, a map server).
  void SetWaitingServer(bool on);
  bool m_isWaitingServer = false;
  uint32_t m_waitingServerTime = 0;

  // --- Entering a map server and changing maps (packets/map_entry_packets.cpp).
  struct MapServerTarget {
    std::string mapName;  // without its extension
    int x = 0, y = 0;
    uint8_t ip[4] = {};  // first number of the dotted form first
    int port = 0;
    std::string hostText;  // "host:port" or empty
  };
  static void RegisterMapEntryPackets(GamePacketTable& table);
  // Leaves the current map server for another: the session's per-server
  // lists reset, the enter request sent (not before 1000 ms from now) and
  // every later request held until the new server accepts.
  void ConnectMapServer(const MapServerTarget& target);
  void OnMapServerAccept(const uint8_t* packet, size_t length);
  void OnMapMove(const uint8_t* packet, size_t length);
  void OnMapServerMove(const uint8_t* packet, size_t length);
  void OnRestartAnswer(const uint8_t* packet, size_t length);
  void OnDisconnectReason(const uint8_t* packet, size_t length);
  void OnQuitAnswer(const uint8_t* packet, size_t length);
  void OnInstanceDisconnect(const uint8_t* packet, size_t length);
  void OnDetectorDisconnect(const uint8_t* packet, size_t length);
  void OnServerTime(const uint8_t* packet, size_t length);
  // The text of a disconnect notice: the reason's text and "(code)".
  static std::string DisconnectReasonText(int code, int serviceType);
  uint32_t m_timeRequestTime = 0;
  bool m_timeReplyReceived = false;
  int m_timeReplyCount = 0;

  // --- Actors appear, walk and vanish (packets/actor_packets.cpp).
  static constexpr int kEffectTeleported = 304;
  static constexpr int kEffectLoggedOut = 314;
  static void RegisterActorPackets(GamePacketTable& table);
  // Every stand, spawn and move entry version, read through its field table.
  void OnActorEntry(const uint8_t* packet, size_t length);
  void OnActorMove(const uint8_t* packet, size_t length);
  void OnPlayerMove(const uint8_t* packet, size_t length);
  void OnActorVanish(const uint8_t* packet, size_t length);
  void OnActorRemove(const uint8_t* packet, size_t length);
  // The sex a job is drawn with (single-sex jobs override the packet's).
  static int SexForJob(int job, int sex);
  // Removes the actor from the world; true (and the map's bookkeeping told)
  // when there was one.
  bool RemoveActorAndForget(uint32_t id);

  // --- Items appearing on the ground (packets/ground_item_packets.cpp).
  static void RegisterGroundItemPackets(GamePacketTable& table);
  void OnGroundItemAppear(const uint8_t* packet, size_t length);

  // --- Ground skill units and the oldest status change
  // (packets/unit_status_packets.cpp).
  static void RegisterUnitStatusPackets(GamePacketTable& table);
  void OnSkillUnitAppear(const uint8_t* packet, size_t length);
  void OnStatusChange(const uint8_t* packet, size_t length);

  // --- The player's parameters, status, skills, cool-downs and looks
  // (packets/param_packets.cpp, packets/status_skill_packets.cpp), and the
  // state and look changes of actors on the map
  // (packets/actor_state_packets.cpp).
  static void RegisterParameterPackets(GamePacketTable& table);
  static void RegisterStatusSkillPackets(GamePacketTable& table);
  static void RegisterActorStatePackets(GamePacketTable& table);
  // The lasting visuals of an actor's effect-state word (entries and 0x028a).
  void ApplyEffectStateVisuals(int32_t id, int32_t option, int32_t level, int32_t effectState);
  static void ApplyEffectStateVisuals(CGameActor& actor, int32_t option, int32_t level, int32_t effectState);
  // Set with the dead flag when the player dies (and by conversations and
  // shop lists); the stand-up clears both.
  int m_bLocked = 0;
  // The room the chat room window shows (-1 none).
  int m_shownChatRoomId = -1;

  // --- Skill hits reported by the server: the hit record goes to the acting
  // object, then a monster's own action or the skill-name shout, and a few
  // per-skill visuals of the 4-byte version (packets/skill_damage_packets.cpp).
  static void RegisterSkillDamagePackets(GamePacketTable& table);
  void OnSkillDamageShort(const uint8_t* packet, size_t length);
  void OnSkillDamageAtCell(const uint8_t* packet, size_t length);
  void OnSkillDamage(const uint8_t* packet, size_t length);

  // --- An actor used a skill whose outcome is not damage: its motion, shout
  // and facing, then the skill's visuals from the skill-use effect table
  // (packets/skill_use_packets.cpp, packets/skill_use_effects.cpp).
  static void RegisterSkillUsePackets(GamePacketTable& table);
  void OnSkillUse(uint16_t skillId, int32_t amount, int32_t sourceId, uint32_t targetField, uint8_t result);

  // --- The attack notice (every version): pet and monster talk, then the
  // attack action to the attacker (packets/attack_notice_packets.cpp).
  static void RegisterAttackNoticePackets(GamePacketTable& table);
  void OnAttackNotice(const AttackNotice& notice);

  // --- The pet's state, feeding results, acts and evolution result
  // (packets/pet_packets.cpp).
  static void RegisterPetPackets(GamePacketTable& table);

  // Set by request 26: the left button went down on an actor (held attack or talk).
  int m_actorHold = 0;
  // Bounds of the map given by the world file (the world's setMapBounds).
  int32_t m_mapBounds[4] = {};
  // Packets handled on this map (the default path of the dispatcher counts
  // the ids no family handles).
  uint32_t m_packetCount = 0;
  uint32_t m_unhandledPacketCount = 0;
  uint32_t m_badLengthPacketCount = 0;

 private:
  // The notice balloon, made when missing (emptied when asked), stamped now.
  UITransBalloonText* NoticeBalloon(bool empty);
  void PlaceNoticeBalloon(UITransBalloonText* balloon);
  void MakeWorldAndView();
  void DrawLoadingFrame();
  void DrawFrame();
  void ApplyMapEntryFields();
  void OpenMapWindows();
  // The player's actor of the world, or null.
  CGameActor* Player() const;
};

// The player's own lasting statuses with their times (ms of the timer).
struct PlayerStatusEntry {
  int32_t type = 0;
  int32_t endTime = 0;  // 999999: no end
  int32_t value = 0;
  int32_t totalTime = 0;
  int32_t remainingTime = 0;
};
extern std::vector<PlayerStatusEntry> g_playerStatusList;

// The family registration lists (one each; see the top of this file).
void RegisterGameRequestFamilies(GameRequestTable& table);
void RegisterGamePacketFamilies(GamePacketTable& table);
