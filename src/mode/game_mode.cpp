// The game mode's life cycle: map entry (world, view, camera, music, clear
// colour, fog, the map-entry reset), the loop, map exit, and the camera
// set-up and save around them.

#include "mode/game_mode.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/ground15.h"
#include "3dlib/model_env.h"
#include "3dlib/overlays.h"
#include "3dlib/path_finder.h"
#include "3dlib/picking.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/globals.h"
#include "app/mode_mgr.h"
#include "app/run_report.h"
#include "mode/chat/command_switches.h"
#include "mode/game_mode_hosts.h"
#include "mode/login_host.h"
#include "mode/map_screen_values.h"
#include "mode/name_balloons.h"
#include "mode/packets/guild_packets.h"
#include "mode/quest_balloon.h"
#include "mode/replay_events.h"
#include "mode/replay_snapshots.h"
#include "mode/screen_overlays.h"
#include "mode/status_tooltip.h"
#include "net/frame_timer.h"
#include "net/replay_mgr.h"
#include "platform/assert.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "resource/gat_res.h"
#include "resource/res_mgr.h"
#include "resource/rsw_res.h"
#include "session/character_numbers.h"
#include "session/item_data.h"
#include "session/session_companions.h"
#include "session/session_current_map.h"
#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "session/session_map_tables.h"
#include "session/session_option_switches.h"
#include "session/session_options.h"
#include "session/session_records.h"
#include "session/session_refresh.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "session/session_world.h"
#include "sound/sound_mgr.h"
#include "ui/chat_line.h"
#include "ui/frame_wnd.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/hot_key_actions.h"
#include "world/actor_msgs.h"
#include "world/effect_maker.h"
#include "world/effect_router.h"
#include "world/mode_entry_state.h"
#include "world/mode_map_state.h"
#include "world/mode_marks.h"
#include "world/mode_names.h"
#include "world/mode_picking.h"
#include "world/mode_social.h"
#include "world/player.h"
#include "world/sound_maker.h"
#include "world/weather.h"

GameModeGlobals g_gameModeGlobals;

namespace {

GameModeHost g_gameHost;
// The running game mode's map name for the crash report; never freed text.
const char* g_crashMapName = "";

constexpr size_t kMapNameSize = 40;
constexpr size_t kMinimapNameSize = 60;
constexpr size_t kActorNameBytes = 24;
constexpr char kMinimapFolder[] =
    "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\map\\";  // "유저인터페이스\map\"

// The replay states the map entry tests (net/replay_mgr.h).
constexpr int kReplayRecording = 2;
constexpr int kReplayRecordPaused = 3;
constexpr int kReplayAtStart = 6;
constexpr int kReplayPlayPaused = 8;

// Camera limits of the map kinds: half-width of the pitch range about -45.

constexpr uint16_t kTabItemListsRequest = 0x08C9;
// The chat command that asks the server to block a name's whispers.
constexpr int kEntryBlockCommand = 18;
constexpr int kStatusScreenDistortion = 34;

// Copies text into a fixed field, cut and terminated.
void CopyField(char* field, size_t size, const std::string& text) {
  const size_t n = std::min(text.size(), size - 1);
  std::memcpy(field, text.data(), n);  // NOLINT(bugprone-not-null-terminated-result): terminated below
  std::memset(field + n, 0, size - n);
}

CWorld* CurrentWorld() {
  CGameModeState* state = GetGameModeState();
  return state ? state->m_world : nullptr;
}

// The session's questions about actors in the running game mode.
std::string ActorNameQuery(int actorId) {
  const CGameModeState* state = GetGameModeState();
  return state ? state->NameCache().GetActorName(actorId) : std::string();
}

bool ActorLookup(int id, int32_t* foundId) {
  const CWorld* world = CurrentWorld();
  const CGameObject* actor = world ? world->FindActorOrPlayer(static_cast<uint32_t>(id)) : nullptr;
  if (!actor) return false;
  if (foundId) *foundId = static_cast<int32_t>(actor->GetServerId());
  return true;
}

std::string CreatorNameQuery(int charId) {
  CGameMode* mode = g_modeMgr.GetGameMode<CGameMode>();
  return mode ? mode->GetCharName(charId) : std::string();
}

}  // namespace

MapScreenValues g_mapScreenValues;

void ResetMapScreenForMap() {
  g_mapScreenValues.minimapDots.clear();
  g_mapScreenValues.screenTimer = {};
  g_mapScreenValues.status253 = 0;
}

void ResetGameModeGlobals() {
  g_gameModeGlobals = GameModeGlobals{};
  g_mapScreenValues = MapScreenValues{};
  ResetGameCommandSwitches();
}
void SetGameModeHost(const GameModeHost& host) { g_gameHost = host; }
const GameModeHost& GetGameModeHost() { return g_gameHost; }
const char* GetCrashMapName() { return g_crashMapName; }

CGameMode::CGameMode()
    : m_screenOverlays(std::make_unique<CScreenOverlays>(*this)),
      m_questBalloon(std::make_unique<CQuestBalloon>(*this)),
      m_replaySnapshots(std::make_unique<CReplaySnapshots>(*this)),
      m_replayEvents(std::make_unique<CReplayEvents>(*this)),
      m_nameBalloons(std::make_unique<CNameBalloons>(*this)),
      m_statusTooltip(std::make_unique<CStatusTooltip>()) {
  const GamePacketTable& packets = GetPacketTable();
  m_packetFamilies.reserve(packets.FamilyCount());
  for (size_t i = 0; i < packets.FamilyCount(); ++i) m_packetFamilies.push_back(packets.MakeFamily(i, *this));
}

CGameMode::~CGameMode() {
  // A mode deleted without OnExit (a failed start) still leaves nothing behind.
  if (m_world) {
    m_world->Unload();
    delete m_world;
    m_world = nullptr;
  }
  delete m_view;
  m_view = nullptr;
  if (g_crashMapName == m_mapName) g_crashMapName = "";
}

CPacketFamily* CGameMode::PacketFamilyAt(int index) const {
  TOLV_ASSERT(index >= 0 && static_cast<size_t>(index) < m_packetFamilies.size() && "family not registered");
  return m_packetFamilies[static_cast<size_t>(index)].get();
}

CGameActor* CGameMode::Player() const { return m_world ? m_world->GetPlayer<CGameActor>() : nullptr; }

// --- Map entry ---------------------------------------------------------------

void CGameMode::OnInit(const std::string& worldName) {
  SetGameModeState(this);
  // The player's own name is known from the character list.
  if (!NameCache().m_actorNames.count(SessionStatus().m_accountId)) {
    const char* name = SessionStatus().GetCharacterName();
    NameCache().m_actorNames[SessionStatus().m_accountId] = std::string(name, strnlen(name, kActorNameBytes));
  }
  Marks().m_bossCellX = Marks().m_bossCellY = -1;
  Marks().m_bBossMark = 0;
  SessionCompanions().ResetCompanionTargets(true, false, false);
  SessionWorld().SetActorNameQuery(ActorNameQuery);
  SessionWorld().SetActorLookup(ActorLookup);
  SetItemCreatorNameQuery(CreatorNameQuery);
  SetGuildCharNameQuery(CreatorNameQuery);

  CopyField(m_mapName, kMapNameSize, worldName);
  // The picture is named after the world without its ".rsw"; a name too short
  // to have one is taken whole.
  const std::string base = worldName.size() > 4 ? worldName.substr(0, worldName.size() - 4) : worldName;
  CopyField(m_minimapName, kMinimapNameSize, std::string(kMinimapFolder) + base + ".bmp");
  g_crashMapName = m_mapName;
  MakeWorldAndView();
  // The hide-all-windows key marks the player while the windows are hidden.
  WindowMgr().SetHideAllHook([this](bool hidden) {
    CPlayer* player = m_world ? m_world->GetPlayer() : nullptr;
    if (!player) return;
    if (hidden)
      player->LaunchUiHiddenEffect();
    else
      player->SendMsg(nullptr, kActorMsgRemoveEffect, CPlayer::kUiHiddenEffectId, 0, 0, 0);
  });

  WindowMgr().SetHotKeyHook(OnGameHotKey);

  DrawLoadingFrame();
  m_view->ResetCamera();
  m_world->LoadMap();
  if (!m_world->m_attr || !m_world->m_ground) {
    // The world has shown what failed; a map without cells cannot be played.
    m_loopCond = 0;
    g_modeMgr.ChangeMode(kLoginModeType, "login.rsw");
    return;
  }
  SetupCamera();
  NoteRunReached("the map " + plat::ToUtf8(m_mapName, plat::GetServiceCodePage()));
  CreateCursorObject();
  CSoundMgr::SetBGMName(SessionMapTables().GetMapBgmName(m_mapName));
  // The map's light, as its world file gives it, is the weather's: the
  // scene colour the models are drawn in, and their ambient colour.
  g_weather.SetMapLight(g_worldLightColours.modelDiffuse, g_worldLightColours.ambient);
  // The map's models draw with their lightmaps whatever the switch said, and
  // in the scene colour until the player's state asks for the ambient one.
  g_modelEnv.modelLightmap = 0;
  g_modelEnv.alternateLighting = false;
  if (g_renderer) g_renderer->m_bgColor = GetMapBackgroundColour(m_mapName);
  ApplyMapFog(SessionOptions().m_fogOn);
  CReplayMgr* replay = CReplayMgr::GetInstance();
  if (replay && replay->GetState() != kReplayRecordPaused && replay->GetState() != kReplayPlayPaused)
    replay->ResetPlayCounters();
  SessionRecords().ReturnPendingItems();
  SessionRecords().ClearPendingItems();
  OnMapEnterEvents();
  // The new map server learns the player's whisper blocks again.
  if (const std::list<std::string>* blocked = SessionSocial().GetWhisperBlockList()) {
    const std::list<std::string> names = *blocked;
    for (const std::string& name : names) {
      const std::string args[3] = {name, {}, {}};
      SendMsg(kReqChatLine, kEntryBlockCommand, reinterpret_cast<intptr_t>(name.c_str()),
              reinterpret_cast<intptr_t>(args), 0);
    }
  }
  ResetFrameTimer();  // the load time is no logic time
  Picking().m_bContinuousAttack = 0;
  Social().m_chatLogLines = 0;
  EntryState().m_headShakeTimes.fill(0);
  if (SessionOptions().m_bAutoSaveChat && SessionStatus().IsAdminOnType7(7))
    ShowChatLine("Now Auto chat Save System is ENABLED.", kChatYellow);
  if (SessionInventory().AreTabItemListsEmpty()) {
    plat::ByteWriter packet;
    packet.U16(kTabItemListsRequest);
    SendPacket(packet.Data().data(), packet.Size());
  }
  if (replay && replay->GetState() == kReplayAtStart) {
    EntryState().m_replayPauseTime = 0;
    m_replaySnapshots->ReadAll();  // at speed 1, then to the first packet record
  }
  if (CSessionIds::IsScreenEffectMode2())
    if (CGameActor* player = Player())
      player->SendMsg(nullptr, kActorMsgStatusVisual, kStatusScreenDistortion,
                      g_screenEffectCount != 0 && g_screenEffectCount <= 10000 ? 1 : 0, 0, 0);
  SendMsg(kReqGuildData, 0, 0, 0, 0);  // the guild's basic information
}

void CGameMode::MakeWorldAndView() {
  WorldHost world;
  world.mapName = [this] { return std::string(m_mapName); };
  world.setMapBounds = [this](const int32_t bounds[4]) { std::copy(bounds, bounds + 4, m_mapBounds); };
  world.playerStart = [this](float* x, float* z) {
    CellToWorld(SessionStatus().m_startX, SessionStatus().m_startY, x, z);
  };
  world.loadProgress = [](int percent) {
    UIWindowMgr& mgr = WindowMgr();
    mgr.SendMsg(kMgrMsgLoadingProgress, percent);
    mgr.DrawWallpaper();
    mgr.Render();
    // A loading frame does not wait for the vertical blank: the load goes on.
    if (g_renderer && g_renderer->DrawScene()) g_renderer->Present(false);
    if (const auto& pump = GetLoginModeHost().pumpMessages) pump();
  };
  world.createPlayer = []() -> CGameObject* {
    auto* player = new CPlayer;
    player->m_gid = SessionStatus().m_accountId;
    player->PlaceAtStart();  // with the session's look
    return player;
  };
  world.createEffectMaker = [](const RswEffectSource& source) -> CGameObject* {
    auto* maker = new CEffectMaker;
    maker->SendMsg(nullptr, CEffectMaker::kMsgSetSource, reinterpret_cast<intptr_t>(&source), 0, 0, 0);
    return maker;
  };
  world.createSoundMaker = [](const RswSoundSource& source) -> CGameObject* {
    auto* maker = new CSoundMaker;
    maker->SendMsg(nullptr, CSoundMaker::kMsgSetSource, reinterpret_cast<intptr_t>(&source), 0, 0, 0);
    return maker;
  };
  world.effectRegistered = [](int effectId) {
    IEffectRouter* router = GetEffectRouter();
    return router && router->IsRegistered(effectId);
  };
  world.launchEffect = [](int effectId, const C3dVector& pos) {
    if (IEffectRouter* router = GetEffectRouter()) router->LaunchPooled(0, effectId, pos.x, pos.y, pos.z, 0, -1, 0);
  };
  world.clearEffects = [] {
    if (IEffectRouter* router = GetEffectRouter()) router->ClearPooled();
  };
  world.loadEffectToolData = [] {
    if (IEffectRouter* router = GetEffectRouter()) router->LoadPooledToolData();
  };
  world.playerGid = [] { return static_cast<uint32_t>(SessionStatus().m_accountId); };
  // Targets are marked for the companions while one of their AI switches is on.
  world.markedTargetSwitch = [] { return IsCompanionAiOn(0) || IsCompanionAiOn(1); };
  world.resetTeamScores = [] { SessionStatus().Numbers().battlefieldScores = {-1, -1}; };
  world.mapLoaded = [] { SessionCurrentMap().m_mapLoadFlag = 0; };
  world.soundMode = g_soundMode != 0;
  m_world = new CWorld(std::move(world));

  ViewHost view;
  view.ranLogicStep = [] { return g_gameModeGlobals.stepCount > 0; };
  // The pooled effects draw after the world's objects.
  view.renderEffects = [](const C3dMatrix&) {
    if (IEffectRouter* router = GetEffectRouter()) router->RenderPooled();
  };
  view.drawNavigation = [](const C3dMatrix& matrix) {
    if (const auto draw = GetGameNaviHooks().drawRouteMarks) draw(matrix);
  };
  // The cell cursor follows the cell-grid switch: a cell marked before the
  // switch went off is not left standing on the map.
  view.cursorCell = [](int* x, int* y, uint32_t* argb) {
    const GameModeGlobals& g = g_gameModeGlobals;
    if (!g.cellGridSwitch || !g.cursorCell.shown) return false;
    *x = g.cursorCell.x;
    *y = g.cursorCell.y;
    *argb = g.cursorCell.colour;
    return true;
  };
  view.markedCells = [this](const ViewHost::CellMark& mark) { MarkHighlightedCells(mark); };
  view.commandCell = [](int* x, int* y) {
    if (!IsCompanionAiOn(0) && !IsCompanionAiOn(1)) return false;
    *x = g_gameModeGlobals.commandCell.x;
    *y = g_gameModeGlobals.commandCell.y;
    return true;
  };
  // The sprites' depth scale is measured against the camera distance the
  // player last chose (or the map kind's start), not a fixed one.
  view.viewDistanceOption = [] { return g_gameModeGlobals.viewDistance; };
  m_view = new CView(std::move(view));
  m_view->m_world = m_world;
}

void CGameMode::DrawLoadingFrame() {
  if (g_renderer) g_renderer->ClearScreen(true);
  SessionStatus().Numbers().weight = 0;
  SessionRefresh().InvalidateWindows();
  SessionStatus().Numbers().maxWeight = 0;
  SessionRefresh().InvalidateWindows();
  UIWindowMgr& mgr = WindowMgr();
  mgr.SetWallpaper(nullptr);
  // The login's or the previous map's wait boxes end here (each opening of
  // one made a box of its own): the loading window takes over, and a box
  // left standing would offer a Cancel for a wait that is over.
  std::vector<UIWindow*> waits;
  for (const auto& top : mgr.GetTopWindows())
    if (top->IsFrameWnd() && static_cast<const UIFrameWnd&>(*top).m_windowId == kWndWait) waits.push_back(top.get());
  for (UIWindow* wait : waits) mgr.PostDeleteWindow(wait);
  if (UIWindow* chat = mgr.GetWindow(kWndChat)) chat->SetShow(false);
  mgr.MakeWindow(kWndLoading);
  mgr.SendMsg(kMgrMsgLoadingProgress, 0);
  mgr.DrawWallpaper();
  mgr.Render();
  if (g_renderer && g_renderer->DrawScene()) g_renderer->Present(true);
}

// --- Camera ------------------------------------------------------------------

void CGameMode::SetupCamera() {
  if (!m_view) return;
  if (const CGameActor* player = Player()) m_view->m_dest = m_view->m_cur = player->GetPos();
  MapState().m_bMapCamera = 0;
  int found = 0;
  const std::vector<std::string>& values = SessionMapTables().GetViewPointParameters(m_mapName, &found);
  if (found) {
    MapState().m_bMapCamera = 1;
    for (size_t i = 0; i < MapState().m_mapCamera.size(); ++i) {
      const double v = i < values.size() ? std::atof(values[i].c_str()) : 0.0;
      MapState().m_mapCamera[i] = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
    }
  }
  MapState().m_bOpenCameraMap = SessionCurrentMap().IsIndoorMap(m_mapName) ? 0 : 1;
  float span, maxDistance, latitude, distance;
  if (MapState().m_bOpenCameraMap) {
    span = kOutdoorLatitudeSpan;
    maxDistance = g_outdoorViewDistanceMax;
    latitude = g_outdoorViewLatitude;
    distance = g_outdoorViewDistance;
  } else {
    MapState().m_cameraAngle = kIndoorLongitude;
    m_view->m_curLongitude = m_view->m_destLongitude = kIndoorLongitude;
    span = kIndoorLatitudeSpan;
    maxDistance = g_indoorViewDistanceMax;
    latitude = g_indoorViewLatitude;
    distance = g_indoorViewDistance;
  }
  GameModeGlobals& g = g_gameModeGlobals;
  g.viewLatitude = std::clamp(latitude, -45.0f - span, span - 45.0f);
  g.viewDistance = distance < g_viewDistanceMin ? g_viewDistanceMin : distance;
  if (g.viewDistance > maxDistance) g.viewDistance = maxDistance;
  if (MapState().m_bMapCamera) {
    g.viewDistance = static_cast<float>(MapState().m_mapCamera[2]);
    m_view->m_curLongitude = m_view->m_destLongitude = static_cast<float>(MapState().m_mapCamera[5]);
    g.viewLatitude = static_cast<float>(MapState().m_mapCamera[8]);
  }
  m_view->m_curLatitude = m_view->m_destLatitude = g.viewLatitude;
  m_view->m_curDistance = m_view->m_destDistance = g.viewDistance;
}

void CGameMode::SaveCamera() {
  if (MapState().m_bOpenCameraMap) {
    g_outdoorViewLatitude = g_gameModeGlobals.viewLatitude;
    g_outdoorViewDistance = g_gameModeGlobals.viewDistance;
  } else {
    g_indoorViewLatitude = g_gameModeGlobals.viewLatitude;
    g_indoorViewDistance = g_gameModeGlobals.viewDistance;
  }
}

// --- The loop and map exit ---------------------------------------------------

int CGameMode::Run() {
  while (m_loopCond && !g_quitFlag) {
    ApplyPendingSubMode();
    OnUpdate();
    plat::SleepMs(1);
  }
  FadeOut(false);
  return 1;
}

void CGameMode::OnExit() {
  WindowMgr().SetHideAllHook(nullptr);
  WindowMgr().SetHotKeyHook(nullptr);
  CReplayMgr* replay = CReplayMgr::GetInstance();
  if (replay && replay->GetState() == kReplayRecording) m_replaySnapshots->StopRecording();
  CSoundMgr::StopAllSamples();
  if (m_world) {
    m_world->Unload();
    delete m_world;
    m_world = nullptr;
  }
  m_mousePointer = nullptr;  // it went with the world's objects
  if (m_view) {
    m_view->ResetCamera();
    delete m_view;
    m_view = nullptr;
  }
  g_actorPickNode.Clear();
  g_pathFinder.SetAttr(nullptr);
  if (CResMgr* mgr = CResMgr::GetInstance()) {
    mgr->UnloadType("rsm");
    mgr->UnloadType("rsw");
    mgr->UnloadType("gat");
    mgr->UnloadUnused();
  }
  if (CTexMgr* tex = CTexMgr::Instance()) tex->PurgeUnused();
  if (g_renderer) {
    g_renderer->ClearRenderLists();
    g_renderer->FreeSpriteTextures();
  }
  SaveNameBalloonPos();
  if (g_serviceType == 15) SaveProgramPath();
  SaveCamera();
  if (SessionOptions().m_bAutoSaveChat) CloseAutoChatLog();
  if (IEffectRouter* router = GetEffectRouter()) router->ClearPooled();
  SessionSocial().SaveMiniPartyInfo();
  SessionWorld().SetActorNameQuery(nullptr);
  SessionWorld().SetActorLookup(nullptr);
  SetItemCreatorNameQuery(nullptr);
  SetGuildCharNameQuery(nullptr);
  g_crashMapName = "";
  SetGameModeState(nullptr);
}

// --- Clear colour ------------------------------------------------------------

std::string CGameMode::GetBaseMapName(const std::string& name) {
  std::string base = name;
  const size_t at = name.rfind('@');
  if (at != std::string::npos && at >= 4) base = name.substr(0, at - 4) + name.substr(at - 1);
  if (base.size() > 15) base.resize(15);
  return base;
}

uint32_t CGameMode::GetMapBackgroundColour(const std::string& mapName) {
  struct Row {
    uint32_t colour;
    std::initializer_list<const char*> names;
    std::initializer_list<const char*> bases;
  };
  // The first matching row wins.
  static const Row kRows[] = {
      {0xFF99CCFFu,
       {"yuno.rsw",       "valkyrie.rsw",   "rwc01.rsw",      "himinn.rsw",     "airplane.rsw",   "airplane_01.rsw",
        "sch_gld.rsw",    "bat_fild02.rsw", "que_qsch01.rsw", "gld2_ald.rsw",   "que_qsch02.rsw", "que_qsch03.rsw",
        "que_qsch04.rsw", "que_qsch05.rsw", "que_qaru01.rsw", "que_qaru02.rsw", "que_qaru03.rsw", "que_qaru04.rsw",
        "que_qaru05.rsw", "bat_b01.rsw",    "bat_b02.rsw",    "2009rwc_03.rsw", "2009rwc_07.rsw"},
       {"air_evt.rsw"}},
      {0xFF6699CCu,
       {"gonryun.rsw", "gon_dun02.rsw", "ra_temsky.rsw", "que_temsky.rsw", "sky1.rsw", "defence02.rsw"},
       {}},
      {0xFFE0D5C2u, {"thana_boss.rsw"}, {}},
      {0xFF290086u, {"bif_dun01.rsw"}, {}},
      {0xFF0F3A93u, {"bif_fild01.rsw"}, {}},
      {0xFF061523u, {"ecl_fild01.rsw", "dali.rsw", "dali02.rsw"}, {}},
      {0xFF13003Bu, {"bif_fild02.rsw"}, {}},
  };
  const std::string base = GetBaseMapName(mapName);
  uint32_t colour = 0;
  for (const Row& row : kRows) {
    bool match = false;
    for (const char* n : row.names) match = match || mapName == n;
    for (const char* b : row.bases) match = match || base == b;
    if (match) {
      colour = row.colour;
      break;
    }
  }
  // Instance towers and mists keep their own sky.
  if (mapName.size() >= 10 && mapName.compare(3, 7, "5@tower") == 0) {
    colour = 0xFF330033u;
  } else if (mapName.size() >= 9 && mapName.compare(3, 6, "1@mist") == 0) {
    colour = 0xFF290086u;
  } else if (mapName == "t_crack.rsw") {
    colour = 0xFF172A48u;
  }
  return colour;
}
