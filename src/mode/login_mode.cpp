#include "mode/login_mode.h"

#include <cstdio>
#include <cstring>

#include "3dlib/device.h"
#include "3dlib/overlays.h"
#include "3dlib/overlays_identifier.h"
#include "3dlib/renderer.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "app/json_info_mgr.h"
#include "app/mode_mgr.h"
#include "app/run_report.h"
#include "mode/login_host.h"
#include "net/packet_id_key_stream.h"
#include "net/packet_writer.h"
#include "net/replay_file_list.h"
#include "net/replay_mgr.h"
#include "net/tolv_connection.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "resource/res_mgr.h"
#include "session/guild_data.h"
#include "session/login_records.h"
#include "session/party_booking_data.h"
#include "session/quest_records.h"
#include "session/session.h"
#include "session/session_instance.h"
#include "sound/sound_mgr.h"
#include "ui/controls/controls_host.h"
#include "ui/frame_wnd.h"
#include "ui/login_ids.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/entry_queue_mgr.h"
#include "windows/mail_data_mgr.h"
#include "world/player.h"

namespace {

constexpr uint32_t kAccountWaitMs = 15000;
constexpr uint32_t kAccountLongWaitMs = 120000;  // service types 5 and 7
constexpr uint32_t kCharServerWaitMs = 80000;
constexpr uint32_t kMapServerWaitMs = 15000;
constexpr uint32_t kServerListWaitMs = 15000;
constexpr int kMsgConnectFailed = 1;
constexpr int kMsgWaitConnecting = 122;
constexpr int kMsgWaitMaking = 123;
constexpr int kMsgWaitDeleting = 124;
constexpr int kMsgReplayOpenFailed = 3150;
constexpr char kCashShopKey[] = "\\CashShop";

// Told to the player when the login step finds no launcher token.
constexpr char kNoTokenReason[] =
    "no launcher token (start with -t:<token> <account> <one character> <account type> on the command line)";
constexpr char kNoTokenText[] =
    "The login needs the launcher's token on the command line:\n"
    "-t:<token> <account> <one character> <account type>\n\n"
    "Without it the program ends here.";

constexpr char kReplayListLeftReason[] = "the replay list was left (its Cancel ends a replay start)";

// The login steps a player would name, for the run's report line.
struct LoginStage {
  int state;
  const char* name;
};
constexpr LoginStage kLoginStages[] = {
    {kLoginNotice, "the notice"},
    {kLoginAgreement, "the agreement"},
    {kLoginServiceList, "the service list"},
    {kLoginSubServiceList, "the service list"},
    {kLoginAccount, "the account server"},
    {kLoginCharServer, "the character server"},
    {kLoginServerList, "the server list"},
    {kLoginCharSelect, "the character list"},
    {kLoginCharMake, "making a character"},
    {kLoginMapServer, "the map server"},
    {kLoginReplayNotice, "the replay notice"},
    {kLoginReplayList, "the replay list"},
    {kLoginReplayStart, "the replay start"},
};

const char* StageName(int state) {
  for (const LoginStage& stage : kLoginStages)
    if (stage.state == state) return stage.name;
  return nullptr;
}

bool ShowsTiledBackground(int serviceType) {
  switch (serviceType) {
    case 0:
    case 1:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14:
      return true;
    default:
      return false;
  }
}

std::string InterfacePath(const char* rest) { return std::string(kUiFolder) + rest; }

}  // namespace

std::string LoginBackgroundName() {
  if (!g_loadingScreens.empty()) {
    return g_loadingScreens[static_cast<size_t>(g_loginVariant) % g_loadingScreens.size()];
  }
  return InterfacePath("bgi_temp.bmp");
}

CLoginMode::CLoginMode() : m_keepAliveDue(plat::GetTickMs() + kKeepAliveMs) {
  m_savedMsgPrefix = GetMsgStrPrefixOption() ? 1 : 0;
  SetMsgStrPrefixOption(false);
}

CLoginMode::~CLoginMode() { SetMsgStrPrefixOption(m_savedMsgPrefix != 0); }

void CLoginMode::OnInit(const std::string& worldName) {
  CSoundMgr::StopStream();
  m_makeParams = {5, 5, 5, 5, 5, 5, 0, 1};
  m_editText[0] = 0;
  m_backgroundName = LoginBackgroundName();
  m_loopCond = 1;
  m_nextSubMode = -1;
  std::memset(m_deleteCode, 0, sizeof m_deleteCode);
  m_subMode = g_loginStartState;
  m_subModeCnt = 0;
  m_nextSubMode = -1;
  OnChangeState(m_subMode);
  g_loginStartState = kLoginStart;
  g_loginShared.mapEnterEventsDue = true;
  Session().ClearTradeLists();
  Session().PreloadCommonSprites();
  g_guildData.Reset();
  // The login mode's harnesses run without the start-up chain of managers.
  if (CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance()) queue->Reset();
  // The headless mode harnesses run the login mode without a sound manager.
  if (g_soundMgr && g_soundMgr->m_isSoundEnabled) CSoundMgr::PlayBGM("bgm\\01.mp3");
  m_slotInfo.fill(0);
  Session().ClearTabItemLists();
  Session().ClearShortcutSlots();
  m_serverCount = 0;
  CharCountRef() = 0;
  m_blockSeconds = 0;
}

void CLoginMode::OnExit() {
  CSoundMgr::StopAllSamples();
  if (CResMgr* res = CResMgr::GetInstance()) res->UnloadAllUnlocked();
  if (g_renderer) g_renderer->FreeSpriteTextures();
}

void CLoginMode::ChangeToGameMode(const std::string& world) {
  g_modeMgr.ChangeMode(kGameModeType, world);
  m_loopCond = 0;
}

void CLoginMode::BackToLoginStep() {
  g_loginShared.expectRawBytes = false;
  SetPending(kLoginStart);
}

void CLoginMode::QuitProgram() {
  g_modeMgr.Quit();
  m_loopCond = 0;
}

int CLoginMode::Run() {
  while (m_loopCond && !g_quitFlag) Step();
  FadeOut(false);
  return 1;
}

void CLoginMode::Step() {
  if (!IsBoxOpen()) ApplyPendingSubMode();
  OnUpdate();
  ++m_subModeCnt;
}

void CLoginMode::OnUpdate() { Frame(true); }

void CLoginMode::OnUpdateWhileWaiting(bool pollNetwork) {
  if (pollNetwork) {
    Connection().PollAndKeepError();
  } else if (!m_loopCond || g_quitFlag) {
    return;
  }
  Frame(false);
}

void CLoginMode::Frame(bool drawIdentifier) {
  const LoginModeHost& host = GetLoginModeHost();
  if (host.pumpMessages) host.pumpMessages();
  ProcessPackets();
  SendKeepAlive();
  UIWindowMgr& mgr = WindowMgr();
  mgr.OnProcess(host.readMouse ? host.readMouse() : UIMouseInput{});
  if (m_loopCond) {
    CheckStateTimeout(m_subMode);
    ExpireBalloonText();
  }
  if (g_needRestoreSurfaces) {
    g_needRestoreSurfaces = 0;
    g_3dDevice.RestoreAllSurfaces();
    mgr.InvalidateAll();
    SetWallpaper(m_backgroundName);
  }
  if (!g_appActive) return;
  mgr.ProcessWebBrowsers();
  if (g_renderer) {
    g_renderer->ClearScreen(true);
    if (!ShowsTiledBackground(g_serviceType) || m_subMode == kLoginNotice) mgr.DrawWallpaper();
    mgr.Render();
    DrawMouseCursor();
    DrawFadeIn();
    if (g_renderer->DrawScene()) {
      if (drawIdentifier) {
        CReassemblySerialOutput::Draw(g_renderer->GetWidth() - CReassemblySerialOutput::kWidth - 4,
                                      g_renderer->GetHeight() - CReassemblySerialOutput::kHeight - 4);
      }
      g_renderer->Present(true);
    }
  }
  ProcessScreenShot();
}

void CLoginMode::SendKeepAlive() {
  if (m_subMode != kLoginCharSelect && m_subMode != kLoginCharMake && m_subMode != kLoginDeleteRequest &&
      m_subMode != kLoginUnifiedChoice) {
    return;
  }
  const uint32_t now = plat::GetTickMs();
  if (!plat::TimeAfter(now, m_keepAliveDue)) return;
  m_keepAliveDue = now + kKeepAliveMs;
  Send(PacketWriter(0x0187).I32(Session().m_accountId).Finish());
}

void CLoginMode::CheckStateTimeout(int state) {
  const int32_t elapsed = static_cast<int32_t>(plat::GetTickMs() - m_stateEnterTime);
  switch (state) {
    case kLoginAccount: {
      const bool longWait = g_serviceType == 5 || g_serviceType == 7;
      if (longWait && elapsed > static_cast<int32_t>(kAccountWaitMs) && m_waitWnd && IsWndAlive(m_waitWnd)) {
        m_waitWnd->SendMsg(nullptr, kMsgWaitCancelToBottom);
        m_waitWnd->Invalidate();
      }
      if (elapsed > static_cast<int32_t>(longWait ? kAccountLongWaitMs : kAccountWaitMs)) SendMsg(kLoginMsgTimeOut);
      break;
    }
    case kLoginCharServer:
    case kLoginMapServer: {
      const uint32_t limit = state == kLoginCharServer ? kCharServerWaitMs : kMapServerWaitMs;
      if (elapsed <= static_cast<int32_t>(limit)) break;
      Connection().Disconnect();
      if (ShowBox(GetMsgStr(kMsgConnectFailed), kBoxKindOk) == kBoxAnswerKeep) break;
      m_stateEnterTime = plat::GetTickMs();
      BackToLoginStep();
      break;
    }
    case kLoginServerList:
      if (elapsed <= static_cast<int32_t>(kServerListWaitMs)) break;
      Connection().Disconnect();
      if (ShowBox(GetMsgStr(kMsgConnectFailed), kBoxKindOk) != kBoxAnswerKeep) {
        NoteRunEnd("the server list did not come (the connection failed)");
        QuitProgram();
      }
      break;
    default:
      break;
  }
}

int CLoginMode::ShowBox(const std::string& text, int kind, int flag) {
  return UIMessageBox(text, kind, flag, kModeBoxCaption, 280, 120);
}

bool CLoginMode::IsBoxOpen() const { return WindowMgr().IsModalOpen(); }

void CLoginMode::Send(std::vector<uint8_t> packet) {
  Connection().SendPacket(static_cast<int>(packet.size()), packet.data());
}

void CLoginMode::SetWallpaper(const std::string& name) {
  UIWindowMgr& mgr = WindowMgr();
  UIBitmapView bitmap;
  if (GetUiBitmap(ResolveUiPath(name), &bitmap)) {
    mgr.SetWallpaper(&bitmap);
  } else {
    mgr.SetWallpaper(nullptr);
  }
}

void CLoginMode::SetBackground() {
  m_backgroundName = LoginBackgroundName();
  SetWallpaper(m_backgroundName);
}

void CLoginMode::ShowWaitText(int msgId) {
  UIWindow* wait = MakeWnd(kWndWait);
  if (!wait) return;
  const int height = msgId == kMsgWaitConnecting ? 16 : 17;
  wait->SendMsg(nullptr, kMsgWaitText, reinterpret_cast<intptr_t>(GetMsgStr(msgId)), height, 1);
  m_waitWnd = wait;
}

void CLoginMode::ConnectionFailure() {
  Connection().Disconnect();
  if (ShowBox(GetMsgStr(kMsgConnectFailed), kBoxKindOkAlt) == kBoxAnswerKeep) return;
  BackToLoginStep();
}

bool CLoginMode::ConnectAccountServer() {
  ServerAddress addr{};
  std::snprintf(addr.ip, sizeof addr.ip, "%s", g_serverAddress.c_str());
  addr.port = std::atoi(g_serverPort.c_str());
  std::snprintf(addr.hostPort, sizeof addr.hostPort, "%.128s", g_serverDomain.c_str());
  if (!Connection().Connect(&addr)) {
    ConnectionFailure();
    return false;
  }
  if (CPacketIdKeyStream* keys = CPacketIdKeyStream::GetInstance()) keys->Next(2);
  return true;
}

void CLoginMode::ApplyTextLayoutSwitch() {
  if (g_serviceType == 6 || g_serviceType == 10 || g_serviceType == 12) g_loginShared.textLayoutSwitch = 0;
  ClientInfo::SetTextFlags(g_loginShared.textLayoutSwitch, g_loginShared.textLayoutSwitch);
}

void CLoginMode::ResetPerCharacter(bool reduced) {
  g_screenEffectCount = 0;
  Session().PetClass() = -1;
  Session().SetAmmoIndex(0);
  if (reduced) return;
  Session().ResetCharacterData();
  Session().ClearAchievementState();
  Session().Achievements().clear();
  // No mail of the previous character survives into the next one.
  if (CMailDataMgr* mail = CMailDataMgr::GetInstance()) mail->Clear();
}

void CLoginMode::ShowListScreen(int requestCode, const std::vector<ServerListEntry>& entries) {
  UIWindow* list = MakeWnd(kWndSelectServer);
  if (!list) return;
  list->SendMsg(nullptr, kMsgLoginRequest, requestCode, reinterpret_cast<intptr_t>("NUMACCOUNT"));
  for (const ServerListEntry& entry : entries) {
    list->SendMsg(nullptr, kMsgListAddLine, reinterpret_cast<intptr_t>(entry.display.c_str()),
                  reinterpret_cast<intptr_t>(entry.balloon.c_str()));
  }
  list->SendMsg(nullptr, kMsgListFilled);
  list->SendMsg(nullptr, kMsgListBalloons);
}

void CLoginMode::OnChangeState(int state) {
  if (const char* stage = StageName(state)) NoteRunReached(stage);
  m_stateEnterTime = plat::GetTickMs();
  UIWindowMgr& mgr = WindowMgr();
  mgr.DeleteAllWindows();
  m_waitWnd = nullptr;
  switch (state) {
    case kLoginNotice:
      m_backgroundName =
          InterfacePath(g_serviceType == 0 ? "login_interface\\warning2.bmp" : "login_interface\\warning.bmp");
      SetWallpaper(m_backgroundName);
      if (UIWindow* notice = mgr.MakeWindow(kWndNoticeConfirm)) {
        notice->SendMsg(nullptr, kMsgLoginRequest, kLoginMsgNoticeConfirmed);
      }
      break;
    case kLoginAgreement:
      SetBackground();
      if (UIWindow* say = mgr.MakeWindow(kWndSayDialog)) {
        say->Resize(400, 300);
        say->Move((mgr.GetScreenWidth() - 640) / 2 + 120, (mgr.GetScreenHeight() - 480) / 2 + 90);
        say->SendMsg(nullptr, kMsgLoginButtonBitmap, 178, reinterpret_cast<intptr_t>("btn_disagree"));
        say->SendMsg(nullptr, kMsgLoginButtonBitmap, 195, reinterpret_cast<intptr_t>("btn_agree"));
        // No NPC speaks here: the wrap length goes where the dialogue takes it.
        say->SendMsg(nullptr, kMsgSayDialogText, reinterpret_cast<intptr_t>(GetEulaText().c_str()), 0,
                     g_serviceType == 6 ? 53 : 58);
        say->SendMsg(nullptr, kMsgLoginRequest, kLoginMsgNoticeConfirmed);
      }
      break;
    case kLoginServiceList:
      if (!LoadConnectionList()) {
        SendMsg(kLoginMsgBackToLogin);
        break;
      }
      SetBackground();
      ShowListScreen(kLoginMsgChooseConnection, m_connections);
      break;
    case kLoginStart:
      SetBackground();
      if (g_useLoginToken) {
        g_useLoginToken = false;
        SetPending(kLoginAccount);
      } else if (g_isReplayMode) {
        // A replay start never logs in (it takes no token): the login step is
        // where leaving the replay list (its Cancel) ends the program.
        NoteRunEnd(kReplayListLeftReason);
        QuitProgram();
      } else {
        // The login itself belongs to the launcher: without its token the
        // program ends here, and says so.
        NoteRunEnd(kNoTokenReason);
        plat::ShowMessageBox(plat::BoxText::Program("Tolvaren"), plat::BoxText::Program(kNoTokenText),
                             plat::MsgButtons::Ok, plat::MsgIcon::Information);
        QuitProgram();
      }
      break;
    case kLoginAccount:
      SetBackground();
      if (ConnectAccountServer()) SendLoginRequest();
      break;
    case kLoginCharServer:
      SetBackground();
      if (Session().PartyBooking()) Session().PartyBooking()->Reset();
      Connection().Disconnect();
      if (!Connection().Connect(&g_loginShared.charServer)) {
        ConnectionFailure();
        break;
      }
      if (CPacketIdKeyStream* keys = CPacketIdKeyStream::GetInstance()) keys->Next(2);
      {
        const CSessionLoginData& login = Session().Login();
        Send(PacketWriter(0x0065)
                 .I32(Session().m_accountId)
                 .U32(login.loginKey1)
                 .U32(login.loginKey2)
                 .U16(0)
                 .U8(login.sexByte)
                 .Finish());
      }
      g_loginShared.expectRawBytes = true;
      ShowWaitText(kMsgWaitConnecting);
      break;
    case kLoginServerList:
      if (CReplayMgr* replay = CReplayMgr::GetInstance()) replay->SetState(1);
      SetBackground();
      if (UIWindow* list = mgr.MakeWindow(kWndSelectServer)) {
        list->SendMsg(nullptr, kMsgLoginRequest, kLoginMsgChooseServer, reinterpret_cast<intptr_t>("NUMSERVER"));
        AddServerLines(list);
        list->SendMsg(nullptr, kMsgListFilled);
      }
      break;
    case kLoginCharSelect:
      ResetPerCharacter(false);
      SetBackground();
      mgr.MakeWindow(kWndNewSelectChar);
      Session().ResetStoreSearchResults();
      Session().ResetCompanionTargets(true, true, true);
      mgr.DeleteWindow(kWndReplayRecControl);
      mgr.DeleteWindow(kWndRoulette);
      Session().ReturnPendingItems();
      Session().ClearPendingItems();
      if (JsonInfoMgr* json = JsonInfoMgr::GetInstance()) json->LoadUserConfig();
      // The keypad reads the new-PIN flag when it is made, so it is set first.
      if (g_loginShared.secondPasswordMode == 2 || g_loginShared.secondPasswordMode == 3) {
        g_loginShared.keypadMode = false;
      } else if (g_loginShared.secondPasswordMode == 4 || g_loginShared.secondPasswordMode == 5) {
        g_loginShared.keypadMode = true;
      }
      switch (g_loginShared.secondPasswordMode) {
        case 2:
          mgr.MakeWindow(kWndSecondPasswordInput);
          break;
        case 3:
          if (UIWindow* w = mgr.MakeWindow(kWndSecondPasswordInput)) w->SendMsg(nullptr, kMsgButtonClick, 269);
          break;
        case 4:
          if (UIWindow* w = mgr.MakeWindow(kWndSecondPasswordEdit)) {
            w->SendMsg(nullptr, kMsgButtonClick, 269);
            w->SendMsg(nullptr, kMsgButtonClick, 161, 1);
          }
          break;
        case 5:
          mgr.MakeWindow(kWndSecondPasswordEdit);
          break;
        default:
          break;
      }
      break;
    case kLoginCharMake:
      SetBackground();
      mgr.MakeWindow(kWndNewMakeChar);
      break;
    case kLoginCharChosen:
      SetBackground();
      Send(PacketWriter(0x0066).U8(g_loginShared.current.Slot()).Finish());
      ShowWaitText(kMsgWaitConnecting);
      break;
    case kLoginMakeRequest: {
      SetBackground();
      const CharacterInfo& c = g_loginShared.current;
      Send(PacketWriter(0x0a39)
               .Fixed(c.Name(), 24)
               .U8(c.Slot())
               .U16(c.U16(84))
               .U16(c.U16(66))
               .I32(c.Job())
               .U8(c.Sex())
               .Finish());
      if (mgr.MakeWindow(kWndWait)) ShowWaitText(kMsgWaitMaking);
      break;
    }
    case kLoginDeleteRequest: {
      SetBackground();
      const CharacterInfo* target = FindCharBySlot(g_loginShared.current.Slot());
      const int32_t charId = target ? target->CharId() : 0;
      if (g_serviceType == 1 || g_serviceType == 10 || g_serviceType == 12) {
        Send(PacketWriter(0x01fb)
                 .I32(charId)
                 .Fixed(std::string_view(m_deleteCode, strnlen(m_deleteCode, 49)), 49)
                 .U8(0)
                 .Finish());
      } else {
        PacketWriter w(0x0829);
        w.I32(charId);
        const size_t codeLength = strnlen(m_deleteCode, sizeof m_deleteCode);
        uint8_t code[6] = {};
        std::memcpy(code, m_deleteCode, 6);
        if (g_serviceType == 0 && codeLength < 6) code[0] = 0;
        w.Bytes(code, 6);
        Send(w.Finish());
      }
      ShowWaitText(kMsgWaitDeleting);
      break;
    }
    case kLoginMapServer: {
      // The memorial-dungeon window starts from no state on the new map
      // server: the server's first dungeon packet decides whether it opens.
      SessionQuestData().dungeonState = 0;
      // The new character's status visuals are refreshed again by its first
      // option messages.
      g_statusRefreshCounter = 0;
      SetBackground();
      if (!Connection().Connect(&g_loginShared.mapServer)) {
        ConnectionFailure();
        break;
      }
      if (CPacketIdKeyStream* keys = CPacketIdKeyStream::GetInstance()) keys->Next(1);
      if (auto key = plat::RegKey::Create(plat::RegRoot::LocalMachine, g_programKey + kCashShopKey)) {
        key->SetDword("CASH_CATEGORY", 0);
      }
      const int32_t accountId = Session().m_accountId;
      const int32_t charId = Session().Character().charId;
      const uint32_t key1 = Session().Login().loginKey1;
      const uint8_t sex = Session().Login().sexByte;
      Send(PacketWriter(0x0888).I32(accountId).I32(charId).U32(key1).U32(plat::GetTickMs()).U8(sex).Finish());
      Connection().SetHold(true);
      ShowWaitText(kMsgWaitConnecting);
      break;
    }
    case kLoginSubServiceList:
      if (!LoadServerList(m_connectionIndex)) {
        SendMsg(kLoginMsgBackToLogin);
        break;
      }
      SetBackground();
      ShowListScreen(kLoginMsgChooseSubConnection, m_subConnections);
      break;
    case kLoginUnifiedChoice:
      ResetPerCharacter(true);
      SetBackground();
      mgr.MakeWindow(kWndSelCharForUServer);
      break;
    case kLoginReplayOpen: {
      CReplayFileList* files = CReplayFileList::GetInstance();
      if (files && files->OpenFile(32) == 1) {
        SetPending(kLoginReplayStart);
      } else {
        ShowBox(GetMsgStr(kMsgReplayOpenFailed), kBoxKindCancel);
        SetPending(kLoginReplayServers);
      }
      break;
    }
    case kLoginReplayServers:
      m_serverCount = 0;
      if (CReplayFileList* files = CReplayFileList::GetInstance()) {
        m_serverCount = files->RestoreServerList(m_servers.data(), sizeof(ServerRecord), kMaxServers);
      }
      SendMsg(kLoginMsgReplayNotice);
      [[fallthrough]];
    case kLoginReplayList: {
      SetBackground();
      CReplayFileList* files = CReplayFileList::GetInstance();
      UIWindow* list = mgr.MakeWindow(kWndSelectReplayData);
      if (files) {
        files->Scan();
        for (int i = 0; list && i < files->GetEntryCount(); ++i) {
          list->SendMsg(nullptr, kMsgListAddLine, reinterpret_cast<intptr_t>(files->GetEntryName(i)));
        }
        if (list) list->SendMsg(nullptr, kMsgListFilled);
        files->SaveServerList(m_serverCount, m_servers.data(), sizeof(ServerRecord));
      }
      break;
    }
    case kLoginReplayStart: {
      CReplayMgr* replay = CReplayMgr::GetInstance();
      if (!replay) break;
      replay->SetState(6);
      const auto& info = replay->GetInfo();
      char name[64] = {};
      std::memcpy(name, info.characterName.data(), sizeof name - 1);
      const std::string mapName(info.mapName.data(), strnlen(info.mapName.data(), info.mapName.size()));
      CSession& session = Session();
      session.SetCharacterName(name);
      std::snprintf(session.m_mapName, sizeof session.m_mapName, "%.15s", mapName.c_str());
      // The map's number keys its properties (what the map allows) until a
      // played packet names the map again.
      session.m_mapId = info.mapNumber;
      session.SetStartPosition(info.cellX, info.cellY, info.direction);
      session.ResetForPlayback();
      session.ApplyCharacterSnapshot(replay->ReadChunk(3));
      char world[64];
      std::snprintf(world, sizeof world, "%s.rsw", mapName.c_str());
      ChangeToGameMode(world);
      break;
    }
    case kLoginReplayNotice:
      ApplyTextLayoutSwitch();
      if (CReplayFileList* files = CReplayFileList::GetInstance()) files->SetReplayMgr(CReplayMgr::GetInstance());
      m_backgroundName = InterfacePath("login_interface\\warning2.bmp");
      SetWallpaper(m_backgroundName);
      if (UIWindow* notice = mgr.MakeWindow(kWndNoticeConfirm)) {
        notice->SendMsg(nullptr, kMsgLoginRequest, kLoginMsgReplayNotice);
      }
      break;
    case kLoginZoneChoice:
      if (UIWindow* list = mgr.MakeWindow(kWndSelectServer)) {
        list->SendMsg(nullptr, kMsgLoginRequest, kLoginMsgChooseZone, reinterpret_cast<intptr_t>("NUMZONE"));
        for (const ZoneRecord& zone : m_zones) {
          const std::string line = Session().GetMapDisplayName(Session().MakeRswName(zone.mapName.c_str()));
          list->SendMsg(nullptr, kMsgListAddLine, reinterpret_cast<intptr_t>(line.c_str()));
        }
        list->SendMsg(nullptr, kMsgListFilled);
      }
      break;
    case kLoginZoneChosen:
      Send(PacketWriter(0x0841)
               .U8(g_loginShared.current.Slot())
               .U8(m_zones.empty() ? 0 : static_cast<uint32_t>(m_zones.front().index))
               .Finish());
      break;
    default:
      break;
  }
}
