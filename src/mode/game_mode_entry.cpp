// The map-entry reset: the per-map state of the game mode, the session's
// per-map lists, the windows every map shows, the map-loaded packet and the
// map's weather; and the small map operations around it (name-balloon
// position, fog).

#include <cstdlib>

#include "3dlib/path_finder.h"
#include "3dlib/picking.h"
#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/globals.h"
#include "mode/chat/command_switches.h"
#include "mode/game_mode.h"
#include "mode/game_mode_hosts.h"
#include "mode/login_host.h"
#include "mode/map_screen_values.h"
#include "mode/requests/npc_talk_requests.h"
#include "net/replay_mgr.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "session/party_booking_data.h"
#include "session/quest_records.h"
#include "session/session.h"
#include "session/session_instance.h"
#include "session/session_records.h"
#include "session/session_social.h"
#include "session/tip_box_store.h"
#include "sound/sound_mgr.h"
#include "ui/chat_line.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/mileage_wnd.h"
#include "windows/social/camera_info_wnd.h"
#include "world/mode_balloons.h"
#include "world/mode_drag.h"
#include "world/mode_entry_state.h"
#include "world/mode_map_state.h"
#include "world/mode_marks.h"
#include "world/mode_names.h"
#include "world/mode_picking.h"
#include "world/mode_requests.h"
#include "world/mode_social.h"
#include "world/sign_board_mgr.h"
#include "world/weather.h"

namespace {

constexpr uint16_t kMapLoadedPacket = 0x007D;
constexpr int kRequestToggleGauge = 41;
constexpr int kHelpCommand = 14;
constexpr int kMsgWelcome = 22;
constexpr uint32_t kWelcomeColour = 0xFFE6E6;

// Window ids of the map entry.

// Replay states (net/replay_mgr.h).
constexpr int kReplayRecording = 2;
constexpr int kReplayRecordRequested = 3;
constexpr int kReplayPlaying = 7;
constexpr int kReplayPlayPaused = 8;

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Characters first..first+length-1 (0-based) of the name equal the text.
bool At(const std::string& name, size_t first, const char* text) {
  const std::string_view t(text);
  return name.size() >= first + t.size() && name.compare(first, t.size(), t) == 0;
}

bool OneOf(const std::string& name, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

// The windows that belong to a conversation on the map just left: an NPC's
// dialogue, menu, number and text inputs and the shops it opened (the same
// windows request 40 closes), the item conversion lists, the storage, a
// trade asked of the player, and the chat room with its settings box. On the
// new map nothing stands behind them any more: the NPC and the shop owner
// stayed behind, and the server ends the storage session and the chat room
// with the move. Everything else stays as the player left it (the inventory,
// the status windows, the party and guild windows, an open trade and the own
// shop follow the server's packets, which close them when they end).
void CloseConversationWindows(UIWindowMgr& mgr) {
  for (const int id : kNpcDealWindows) mgr.DeleteWindow(id);
  for (const int id : {kWndNpcNumberInput, kWndNpcTextInput, kWndItemShop2, kWndItemSell2, kWndStorage,
                       kWndTradeRequest, kWndChatRoom, kWndChatRoomChange})
    mgr.DeleteWindow(id);
}

}  // namespace

void CGameMode::OnMapEnterEvents() {
  HideBalloonText();
  NameCache().m_charInfos.clear();
  NameCache().m_charInfoRequestTimes.clear();
  Picking().m_reservedCells.clear();
  Picking().m_pickupQueue.clear();
  Picking().m_menuCommands.clear();
  Marks().m_minimapMarksA.clear();
  Marks().m_blinkMarks.clear();
  MapState().m_replayList.clear();
  Marks().m_questMarks.clear();
  ResetMapScreenForMap();
  UIWindowMgr& mgr = WindowMgr();
  if (UIWindow* minimap = mgr.GetWindow(kWndMinimap)) minimap->SendMsg(nullptr, kMsgMinimapForget, 0, 0, 0, 0);
  // The load is over: its window goes, and the chat window hidden for the
  // load shows again.
  mgr.DeleteWindow(kWndLoading);
  CloseConversationWindows(mgr);
  if (UIWindow* chat = mgr.GetWindow(kWndChat)) chat->SetShow(true);
  mgr.SetWallpaper(nullptr);
  OpenMapWindows();

  m_subModeCnt = 1;
  m_cursorOffsetX = m_cursorOffsetY = 0.0f;
  if (g_renderer) g_actorPickNode.Build(1, 0, 0, g_renderer->GetWidth(), g_renderer->GetHeight());
  g_pathFinder.SetAttr(m_world ? m_world->m_attr : nullptr);
  if (const auto use = GetGameNaviHooks().useWorldCells) use();

  ApplyMapEntryFields();
  LoadNameBalloonPos();
  if (GetGameModeHost().resetMouseButtons) GetGameModeHost().resetMouseButtons();
  if (m_view) CSoundMgr::SetListenerAngle(m_view->m_curLongitude);
  SendMsg(kRequestToggleGauge, 0, 0, 0, 0);
  // The first map after the login greets the player (the guild store was
  // reset when the login began).
  if (g_loginShared.mapEnterEventsDue) {
    g_loginShared.mapEnterEventsDue = false;
    if (g_serviceType == 0) {
      SendMsg(kReqChatLine, kHelpCommand, 0, 0, 0);
      SendMsg(kReqPacket01C0, 0, 0, 0, 0);
    }
    RaiseChatWindow();
    ShowChatLine(GetMsgStr(kMsgWelcome), kWelcomeColour);
  }

  Session().ClearInventoryAndEquip();
  Session().ClearListsForNewMap();
  Session().ClearSlotsForNewMap();
  if (!g_gameModeGlobals.tipBoxShown && !g_replayPlaying) {
    g_gameModeGlobals.tipBoxShown = true;  // a failed load is not tried again
    if (LoadTipBox() && g_showTipsAtStartup) mgr.MakeWindow(kWndTipBox);
  }
  plat::ByteWriter loaded;
  loaded.U16(kMapLoadedPacket);
  SendPacket(loaded.Data().data(), loaded.Size());
  SendKeepAlive(true);
  StartMapWeather();

  Session().m_homunId = Session().m_mercId = -1;
  Session().ResetHomunCounters();
  Session().ResetMercCounters();
  Session().m_ownHomunOnMap = Session().m_ownMercOnMap = 0;
  if (CReplayMgr* replay = CReplayMgr::GetInstance()) {
    if (g_replayPlaying) {
      UIWindow* control = mgr.MakeWindow(kWndReplayControl);
      // A playback that a map change held plays on in the new map.
      if (replay->GetState() == kReplayPlayPaused) {
        if (control) control->SendMsg(nullptr, kMsgReplayEnded, 0, 0, 0, 0);
        replay->SetState(kReplayPlaying);
      }
    } else if (replay->GetState() == kReplayRecordRequested) {
      replay->SetState(kReplayRecording);
      if (UIWindow* rec = mgr.MakeWindow(kWndReplayRecControl)) rec->SendMsg(nullptr, kMsgReplayRecStart, 0, 0, 0, 0);
    }
  }
  Balloons().m_timedWnd = nullptr;
  Balloons().m_timedWndTime = 0;
  Balloons().m_expiringWnd = nullptr;
  Balloons().m_expiringWndTime = 0;
  // The route's next step on the map just entered.
  if (const auto refresh = GetGameNaviHooks().refreshAfterMapEnter) refresh();
  // Last: the map's own decorations, made anew at every entry.
  if (CSignBoardMgr* signBoards = CSignBoardMgr::GetInstance()) signBoards->PlaceSignBoards();
}

void CGameMode::OpenMapWindows() {
  UIWindowMgr& mgr = WindowMgr();
  auto make = [&mgr](int id) {
    if (!mgr.GetWindow(id)) mgr.MakeWindow(id);
  };
  make(kWndBasicInfo);
  make(kWndQuestDisplay);
  if (SessionRecords().HasAchievementEntries()) make(kWndAchTracing);
  // The mileage window does not outlive the map: the last known state is
  // replayed into a new one while the service is active.
  if (const CMileageState& mileage = MileageState(); mileage.active) {
    if (UIWindow* window = mgr.MakeWindow(kWndMileage))
      window->SendMsg(nullptr, kMsgFeatureValues, mileage.active, mileage.points, mileage.elapsedSeconds,
                      mileage.background);
  }
  if (std::string(m_mapName) != "new_event.rsw") {
    make(kWndCashCall);
    // The cash-shop button follows its option, which the chat command flips.
    if (UIWindow* call = mgr.GetWindow(kWndCashCall)) call->SetShow(g_commandSwitches.cashShop != 0);
  }
  // The memorial dungeon's window comes back on the new map while the
  // dungeon's entry deadline runs or the dungeon is open.
  if (SessionQuestData().dungeonState != 0) make(kWndMemorialDun);
  if (!g_replayPlaying) make(kWndQuickSlot);
  // The player's own party-finder entry stays on show from map to map, and
  // through the character list, until it is cancelled or closed.
  if (const CPartyBookingData* board = SessionSocial().PartyBooking(); board && board->m_ownEntryWndOpen == 1)
    make(kWndSeekParty);
  // The camera values stay on display from map to map, and through the
  // character list, while the server has the display on.
  if (IsCameraInfoShown()) make(kWndCameraInfo);
}

void CGameMode::ApplyMapEntryFields() {
  const uint32_t now = plat::GetTickMs();
  int mouseX = 0, mouseY = 0;
  mouseX = UIMouseX();
  mouseY = UIMouseY();
  Picking().m_lastLButtonTime = 0;
  Picking().m_prevMouseX = Picking().m_rClickX = mouseX;
  Picking().m_prevMouseY = Picking().m_rClickY = mouseY;
  Picking().m_pressedObjectId = Picking().m_pressedActorId = Picking().m_attackTargetId = 0;
  Picking().m_bNoHeldAttack = 1;
  PendingRequests().m_bRequest45Pending = 0;
  PendingRequests().m_bTradeAddPending = 0;
  PendingRequests().m_tradeAddAmount = 0;
  Social().m_bTradeOpen = 0;
  ClearDrag();
  EntryState().m_bLeaving = 0;
  EntryState().m_bNpcTalk = 0;
  EntryState().m_bPlayerDead = 0;
  PendingRequests().m_bKeepAliveAnswered = 1;
  PendingRequests().m_bEmotionPending = 0;
  Balloons().m_nameBalloon = Balloons().m_nameBalloon2 = nullptr;
  Balloons().m_noticeWnd = nullptr;
  Balloons().m_movingWnd = Balloons().m_targetWnd = nullptr;
  Balloons().m_targetNameBalloon = nullptr;
  Balloons().m_bRefreshHoverBalloon = Balloons().m_bRefreshClickBalloon = 1;
  PendingRequests().m_bItemUsePending = PendingRequests().m_bItemUse2Pending =
      PendingRequests().m_bStatusRequestPending = 0;
  Picking().m_hoverActorId = Picking().m_menuTargetId = 0;
  Balloons().m_nameBalloonWidth = Balloons().m_nameBalloonHeight = 0;
  Picking().m_targetMode = Picking().m_targetSkillId = 0;
  Balloons().m_cutinPos = -1;
  Social().m_lastChatLine.clear();
  Social().m_chatRepeatCount = 0;
  PendingRequests().m_serverTimeCount = 0;
  PendingRequests().m_request105Value = 0;
  Balloons().m_targetNameSkillId = -1;
  Balloons().m_nameBalloonPos = 0;
  Drag().m_bItemMoveReady = 1;
  PendingRequests().m_statRaiseCounts.fill(0);
  // The time stamps last.
  PendingRequests().m_lastActionRequestTime.Set(now - 2000);
  PendingRequests().m_lastRequest20Time.Set(now - 2000);
  PendingRequests().m_lastResendTime = now;
  PendingRequests().m_lastSecondTick = now;
  EntryState().m_leaveTime = now;
  PendingRequests().m_lastKeepAliveTime = now;
  PendingRequests().m_lastRequest31Time.Set(now);
  PendingRequests().m_request45Time = now;
  PendingRequests().m_lastRequest84Time.Set(now);
  Balloons().m_noticeTime = now;
}

// --- Weather -----------------------------------------------------------------

void CGameMode::StartMapWeather() {
  const std::string map = m_mapName;
  const std::string base = GetBaseMapName(map);
  std::string plain = LowerAscii(map);
  if (plain.size() > 4 && plain.compare(plain.size() - 4, 4, ".rsw") == 0) plain.resize(plain.size() - 4);
  g_weather.ForgetEffect();
  g_weather.OnMapEnter(plain);
  // The weather lines of "etcinfo.txt" switch the map table on.
  const bool on = !g_weatherTable.empty();
  if (OneOf(map, {"xmas_fild01.rsw", "xmas.rsw"})) {
    if (on)
      g_weather.StartSnow();
    else
      g_weather.StopWeather();
  } else if (map == "t_crack.rsw") {
    g_weather.StartWeatherByKind(11);
    g_weather.StartWeatherByKind(9);
  } else if (on) {
    if (OneOf(map, {"gef_fild07.rsw", "mjolnir_01.rsw"})) {
      g_weather.StartWeatherByKind(0);
    } else if (OneOf(map, {"yuno.rsw", "gonryun.rsw", "gon_dun02.rsw", "ra_temsky.rsw", "que_temsky.rsw", "sch_gld.rsw",
                           "bat_fild02.rsw", "bat_b01.rsw", "bat_b02.rsw", "gld2_ald.rsw", "2009rwc_03.rsw",
                           "2009rwc_07.rsw", "sky1.rsw"}) ||
               base == "air_evt.rsw") {
      g_weather.StartWeatherByKind(1);
    } else if (OneOf(map, {"valkyrie.rsw", "rwc01.rsw", "himinn.rsw", "que_qsch01.rsw", "que_qsch02.rsw",
                           "que_qsch03.rsw", "que_qsch04.rsw", "que_qsch05.rsw", "que_qaru01.rsw", "que_qaru02.rsw",
                           "que_qaru03.rsw", "que_qaru04.rsw", "que_qaru05.rsw"})) {
      g_weather.StartWeatherByKind(2);
    } else if (map == "einbroch.rsw") {
      g_weather.StartWeatherByKind(3);
    } else if (OneOf(map, {"airplane.rsw", "airplane_01.rsw"})) {
      g_weather.StartWeatherByKind(4);
    } else if (OneOf(map, {"thana_boss.rsw", "moc_fild22.rsw", "moc_fild22b.rsw"})) {
      g_weather.StartWeatherByKind(5);
    } else if (OneOf(map, {"bif_fild01.rsw", "bif_fild02.rsw", "bif_dun01.rsw", "ecl_fild01.rsw", "dali.rsw",
                           "dali02.rsw", "d_mond03.rsw"})) {
      g_weather.StartWeatherByKind(9);
    } else if (map == "first_sp.rsw") {
      g_weather.StartWeatherByKind(15);
    }
  }
  if (on) {
    if (At(map, 3, "6@tower")) g_weather.StartWeatherByKind(7);
    if (At(map, 3, "5@tower")) g_weather.StartWeatherByKind(8);
    if (At(map, 3, "1@mist")) g_weather.StartWeatherByKind(9);
    if (map == "comodo.rsw" && (g_serviceType == 8 || g_serviceType == 9)) g_weather.StartFireworks();
  }
}

// --- Name balloons and fog ---------------------------------------------------

void CGameMode::LoadNameBalloonPos() {
  const std::string key = g_programKey + "\\NameBaloon\\" + Session().GetCharacterName();
  const std::optional<plat::RegKey> reg = plat::RegKey::Open(plat::RegRoot::LocalMachine, key);
  uint32_t value = 0;
  if (!reg || !reg->GetDword("POS", value)) return;
  Balloons().m_nameBalloonPos = value == 0 || value == 1 ? static_cast<int>(value) : 0;
}

void CGameMode::SaveNameBalloonPos() {
  const std::string key = g_programKey + "\\NameBaloon\\" + Session().GetCharacterName();
  if (std::optional<plat::RegKey> reg = plat::RegKey::Create(plat::RegRoot::LocalMachine, key))
    reg->SetDword("POS", static_cast<uint32_t>(Balloons().m_nameBalloonPos));
}

void CGameMode::SaveProgramPath() {
  if (std::optional<plat::RegKey> reg = plat::RegKey::Create(plat::RegRoot::LocalMachine, g_programKey + "\\"))
    reg->SetString("TOLVPATH", g_programFolder);
}

void CGameMode::ApplyMapFog(int fogSwitch) {
  if (!g_renderer) return;
  int found = 0;
  const std::vector<std::string>* values = fogSwitch ? &Session().GetFogParameters(m_mapName, &found) : nullptr;
  if (!values || !found || values->size() < 4) {
    g_renderer->SetFog(false);
    return;
  }
  g_fogStart = static_cast<float>(std::atof((*values)[0].c_str()));
  g_fogEnd = static_cast<float>(std::atof((*values)[1].c_str()));
  const std::string& colour = (*values)[2];
  g_fogColor = colour.size() > 2 ? static_cast<uint32_t>(std::strtoul(colour.c_str() + 2, nullptr, 16)) : 0;
  g_fogDensity = static_cast<float>(std::atof((*values)[3].c_str()));
  g_renderer->SetFog(true);
}
