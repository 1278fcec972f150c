#include "client/win_main.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/granny_model_res.h"
#include "3dlib/overlays_identifier.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dmath/math3d.h"
#include "app/client_info.h"
#include "app/error_msg.h"
#include "app/globals.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/run_report.h"
#include "client/crash_handler.h"
#include "client/hooks.h"
#include "client/input_script.h"
#include "client/main_window.h"
#include "client/managers.h"
#include "client/mouse.h"
#include "client/program_windows.h"
#include "client/startup_steps.h"
#include "client/startup_trace.h"
#include "mode/game_mode.h"
#include "mode/login_mode.h"
#include "mode/mode_hosts.h"
#include "navigation/navi_install.h"
#include "net/connection.h"
#include "net/frame_timer.h"
#include "net/replay_file_list.h"
#include "net/replay_mgr.h"
#include "net/tolv_connection.h"
#include "platform/clock.h"
#include "platform/env.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/web_view.h"
#include "platform/window.h"
#include "resource/file_mgr.h"
#include "resource/res_mgr.h"
#include "session/session.h"
#include "session/session_instance.h"
#include "session/session_name_tables.h"
#include "sound/opening_video.h"
#include "sound/sound_mgr.h"
#include "ui/msg_str.h"
#include "ui/window_mgr.h"
#include "windows/settings/skin_mgr.h"
#include "world/world_hosts.h"

namespace {

constexpr int kHeadlessDefaultFrames = 180;

// The mouse as the windows see it this frame.
UIMouseInput ReadMouseForWindows() {
  g_mouse.ReadState();
  UIMouseInput input;
  input.x = g_mouse.GetXPos();
  input.y = g_mouse.GetYPos();
  input.lDown = g_mouse.GetLBtn() == CMouse::kPressed;
  input.lUp = g_mouse.GetLBtn() == CMouse::kReleased;
  input.lDblClk = g_mouse.GetLBtn() == CMouse::kDoubleClick;
  input.rDown = g_mouse.GetRBtn() == CMouse::kPressed;
  input.rUp = g_mouse.GetRBtn() == CMouse::kReleased;
  input.wheel = g_mouse.GetWheel();
  return input;
}

// The set-up program's device choice as the device sees it: hex text.
std::string GuidText(const SetupGuid& guid) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t b : guid) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

// A start-up step that failed: its error box, and its words as the reason on
// the run's report line.
int FailStartup(const char* text, int exitCode) {
  ErrorMsg(text);
  NoteRunEnd(text);
  return exitCode;
}

int CloseAfterFrames() {
  const std::string value = plat::GetEnv("TOLV_CLOSE_AFTER_FRAMES");
  if (!value.empty()) return std::atoi(value.c_str());
  return plat::IsHeadless() ? kHeadlessDefaultFrames : 0;
}

// The objects that live for the whole process (the program's static objects):
// made before the first step, deleted after the last, so that the routine
// can run again in tests.
class ProcessObjects {
 public:
  ProcessObjects() {
    // "1", or the milliseconds each slept millisecond moves the clock (17 makes every frame of the mode loop
    // one logic step).
    if (const int scale = std::atoi(plat::GetEnv("TOLV_MANUAL_CLOCK").c_str()); scale > 0) {
      m_clock = std::make_unique<plat::ManualClock>();
      m_clock->SetSleepScale(static_cast<uint32_t>(scale));
      plat::SetClock(m_clock.get());
    }
    std::string error;
    if (!m_input.Parse(plat::GetEnv("TOLV_INPUT_SCRIPT"), &error)) {
      TOLV_LOG(kError, "tolvaren", "TOLV_INPUT_SCRIPT: %s", error.c_str());
    }
    InstallClientHooks();
    CFileMgr::CreateInstance();
    CResMgr::CreateInstance();
    InstallResourceHooks();
    CTexMgr::CreateInstance();
    C3dGrannyAnimLib::CreateInstance();
    // A model kind's standing animation is the file its job class names in
    // the session's tables (read when the animation is first asked for).
    C3dGrannyAnimLib::Instance()->SetJobClassNameFunc(
        [](int job) { return std::string(SessionLive() ? SessionNameTables().GetJobClassName(job) : ""); });
    CReplayMgr::CreateInstance();
    CReplayFileList::CreateInstance();
    UIWindowMgr::CreateInstance();
    // Every mode frame pumps the messages first: the frame count for the
    // test hook that closes the window is kept there.
    ModeClientHooks modeHooks{[this] { PumpFrame(); }, ReadMouseForWindows};
    modeHooks.leftButtonState = [] { return g_mouse.GetLBtn(); };
    modeHooks.resetMouseButtons = [] { g_mouse.ResetButtons(); };
    modeHooks.readMapMouse = [](MapMouseState* out) {
      out->x = g_mouse.GetXPos();
      out->y = g_mouse.GetYPos();
      out->left = g_mouse.GetLBtn();
      out->right = g_mouse.GetRBtn();
      out->wheel = g_mouse.GetWheel();
    };
    InstallModeHosts(WindowMgr(), std::move(modeHooks));
    RegisterProgramWindows(WindowMgr());
    CSession::CreateInstance();
    // The navigation exists before the session loads its tables at start-up
    // and after the session is gone.
    CreateNaviManager();
    g_modeMgr.SetModeFactory(MakeMode);
  }
  ~ProcessObjects() {
    g_modeMgr.SetModeFactory(nullptr);
    ClearModeHosts();
    ClearSessionUiHooks();
    CSession::DestroyInstance();
    DestroyNaviManager();
    ClearRenderHooks();
    UIWindowMgr::DestroyInstance();
    // The browsers went with the window manager: their toolkit's thread ends
    // now, while every library it uses is still whole.
    plat::ShutdownWebViews();
    CReplayFileList::DestroyInstance();
    CReplayMgr::DestroyInstance();
    C3dGrannyAnimLib::DestroyInstance();
    CTexMgr::DestroyInstance();
    CResMgr::DestroyInstance();
    CFileMgr::DestroyInstance();
    CReassemblySerialOutput::DestroyInstance();
    if (g_renderer) DeleteRenderer(g_renderer);
    g_renderer = nullptr;
    g_3dDevice.DestroyObjects();
    if (plat::HasMainWindow()) plat::DestroyMainWindow();
    CSoundMgr::DestroyInstance();
    ClearClientHooks();
    if (m_clock) plat::SetClock(nullptr);
    // Last of all: a fault anywhere in the teardown above is still reported.
    CUnhandledExceptionHandler::RemoveFilter();
  }

 private:
  void PumpFrame() {
    // The first frame of the first mode has ended when the second one begins.
    if (m_frames == 1) MarkStartupTime("first frame");
    PumpMessages();
    ++m_frames;
    if (m_closeAfterFrames > 0 && m_frames == m_closeAfterFrames) {
      NoteRunEnd("TOLV_CLOSE_AFTER_FRAMES: " + std::to_string(m_closeAfterFrames) + " frames" +
                 (plat::GetEnv("TOLV_CLOSE_AFTER_FRAMES").empty() ? " (the headless default)" : ""));
      plat::PostWindowMessage(plat::WindowMessage{plat::kWmClose, 0, 0, {}});
    }
    if (std::find(m_screenShotFrames.begin(), m_screenShotFrames.end(), m_frames) != m_screenShotFrames.end()) {
      if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(kModeMsgScreenShot);
    }
    m_input.PostDue(m_frames);
    ReportHostsOnTheWay();
  }

  // The start-up check's later looks: the player may choose a character
  // (the login is through), and the game mode runs on its map.
  static void ReportHostsOnTheWay() {
    if (const CLoginMode* login = g_modeMgr.GetLoginMode<CLoginMode>();
        login && login->GetSubMode() == kLoginCharSelect)
      ReportUnsetHosts(HostCheck::kLogin);
    if (const CGameMode* game = g_modeMgr.GetGameMode<CGameMode>(); game && game->GetWorld())
      ReportUnsetHosts(HostCheck::kMap);
  }

  std::unique_ptr<plat::ManualClock> m_clock;
  int m_closeAfterFrames = CloseAfterFrames();
  std::vector<int> m_screenShotFrames = ParseFrameList(plat::GetEnv("TOLV_SCREENSHOT_AT_FRAME"));
  CInputScript m_input;
  int m_frames = 0;
};

}  // namespace

int WinMain(void* instance, void* prevInstance, const char* rawCmdLine, int showCmd) {
  MarkStartupTime("WinMain");
  const std::string cmdLine = rawCmdLine ? rawCmdLine : "";
  ResetRunReport();
  ProcessObjects objects;

  TraceStartupStep("CUnhandledExceptionHandler::Install");
  if (!CUnhandledExceptionHandler::Install(nullptr)) return FailStartup("minidump install fail", 0);
  TraceStartupStep("ParseCommandLine");
  ParseCommandLine(cmdLine);
  if (CReplayMgr* replay = CReplayMgr::GetInstance()) replay->SetState(1);
  TraceStartupStep("CFileMgr::AddPak");
  CFileMgr::GetInstance()->AddPak("data.hpf");
  TraceStartupStep("LoadClientInfo");
  bool namedInfo = false;
  const std::string infoName = ClientInfoFileName(cmdLine, &namedInfo);
  LoadClientInfo(infoName.c_str(), namedInfo);
  LoadWeatherTable(g_weatherTable);
  TraceStartupStep("CheckSelfUpdate");
  switch (CheckSelfUpdate(g_programFile, g_updateFile)) {
    case SelfUpdate::kRestarted:
      NoteRunEnd("the updated program was started in this one's place");
      return 0;
    case SelfUpdate::kFailed:
      NoteRunEnd("the update is in place, but the updated program " + ProgramFilePath(g_programFile) +
                 " could not be started");
      return 1;
    case SelfUpdate::kNone:
      break;
  }
  TraceStartupStep("CSession::Init");
  Session().Init();
  TraceStartupStep("ReadSetupOptions");
  LoadSetupOptions();
  TraceStartupStep("CreateFolder savedata");
  CreateFolderIfMissing("savedata");
  TraceStartupStep("ResetFrameTimer");
  ResetFrameTimer();
  TraceStartupStep("CSoundMgr::CreateInstance");
  // Without a sound device the start ends here, as the game does; the
  // README says how to start with SDL's silent driver instead.
  if (!CSoundMgr::CreateInstance()) return FailStartup("Audio System Init Failed", 0);
  TraceStartupStep("CSession::InitGameData");
  if (!Session().LoadStartupData()) {
    // The box has said which font is missing; the program ends as a regular exit.
    NoteRunEnd("the start-up data did not load (an embedded font is missing)");
    return 0;
  }
  InstallSessionUiHooks();
  // The window and device settings: the session's option values, loaded with the start-up data.
  LoadDisplayOptions();
  TraceStartupStep("CResMgr::LoadResNameTable");
  CResMgr::GetInstance()->LoadResNameTable();
  TraceStartupStep("CreateMainWindow");
  if (!CreateMainWindow()) {
    NoteRunEnd("Window Creation Failed");
    return 1;
  }
  TraceStartupStep("InitDisplayDevice");
  C3dDisplayMode mode;
  mode.width = static_cast<uint32_t>(g_displayOptions.width);
  mode.height = static_cast<uint32_t>(g_displayOptions.height);
  mode.bitCount = static_cast<uint32_t>(g_displayOptions.bitsPerPixel);
  void* deviceWindow = plat::GetMainWindowHandle() ? plat::GetMainWindowHandle() : C3dDevice::kHeadlessWindow;
  const uint32_t deviceFlags = g_displayOptions.fullScreen ? 7 : 6;
  const std::string driverId = GuidText(g_guidDriver), deviceId = GuidText(g_guidDevice);
  if (g_3dDevice.Initialize(deviceWindow, driverId.c_str(), deviceId.c_str(), &mode, deviceFlags) < 0) {
    return FailStartup("Cannot init d3d OR hpf file has problem.", 1);
  }
  TraceStartupStep("CreateManagers");
  const CResultMsg managers = CreateManagers();
  if (!managers.m_bOk) {
    plat::ShowMessageBox("ERROR", managers.m_message, plat::MsgButtons::Ok, plat::MsgIcon::Error);
    NoteRunEnd(plat::BoxText(managers.m_message).Utf8());
    return 1;
  }
  TraceStartupStep("C3dDevice::InitRenderer");
  g_renderer = g_3dDevice.InitRenderer();
  // The identifier the login screen shows at its lower right; without it the
  // screen shows none, and the game goes on.
  TraceStartupStep("CReassemblySerialOutput::CreateInstance");
  CReassemblySerialOutput::CreateInstance();
  TraceStartupStep("InstallRenderHooks");
  InstallRenderHooks(&WindowMgr());
  if (!g_isReplayMode) {
    TraceStartupStep("InitWinsock");
    if (!InitWinsock()) {
      NoteRunEnd("the network did not start");
      return 1;
    }
  }
  TraceStartupStep("InitFrameTimer");
  InitFrameTimer(60);
  plat::FocusMainWindow();
  if (g_displayOptions.fullScreen) plat::ShowSystemCursor(false);
  TraceStartupStep("UIWindowMgr::LoadUIRectInfo");
  UIWindowMgr& windowMgr = WindowMgr();
  windowMgr.SetScreenSize(g_renderer ? g_renderer->GetWidth() : g_displayOptions.width,
                          g_renderer ? g_renderer->GetHeight() : g_displayOptions.height);
  windowMgr.LoadUIRectInfo();
  TraceStartupStep("C3dGrannyAnimLib::Load");
  C3dGrannyAnimLib::Instance()->Load("model\\3dmob\\guildflag90_1.gr2", 5, 0);
  // The options were loaded with the start-up data: the saved skin is known
  // before the skins are listed.
  TraceStartupStep("CSkinMgr::ScanSkins");
  g_skinMgr.SetSavedName(Session().SkinName());
  g_skinMgr.ScanSkins();
  InstallSkinResolver();
  TraceStartupStep("InitTrigTables");
  InitTrigTables();
  g_loginStartState = ChooseLoginStartState(g_serviceType, g_serverType, g_isReplayMode);
  TraceStartupStep("CreateFolders");
  CreateFolderIfMissing("memo");
  CreateFolderIfMissing("Replay");
  CreateFolderIfMissing("Navigationdata");
  ReportUnsetHosts(HostCheck::kStartUp);
  TraceStartupStep("COpeningVideo::Play");
  COpeningVideo::Play(1);
  TraceStartupStep("CModeMgr::Run");
  NoteRunReached("the login mode");
  g_modeMgr.Run(kLoginModeType, "login.rsw");
  NoteRunEnd("the mode loop ended");

  // Shutdown.
  TraceStartupStep("UIWindowMgr::ReleaseWallpaper");
  windowMgr.ReleaseWallpaper();
  TraceStartupStep("CConnection::Disconnect");
  Connection().Disconnect();
  ShutdownWinsock();
  TraceStartupStep("UIWindowMgr::SaveUIRectInfo");
  windowMgr.DeleteAllWindows();
  windowMgr.SaveUIRectInfo();
  TraceStartupStep("ClearRenderHooks");
  ClearRenderHooks();
  TraceStartupStep("CSession::SaveOptions");
  Session().SkinName() = g_skinMgr.GetCurrentName();
  Session().SaveOptions();
  g_skinMgr.RemoveUnpacked();
  TraceStartupStep("CResMgr::Reset");
  CResMgr::GetInstance()->Reset();
  TraceStartupStep("CTexMgr::Clear");
  CTexMgr::Instance()->Clear();
  CReassemblySerialOutput::DestroyInstance();
  DeleteRenderer(g_renderer);
  g_renderer = nullptr;
  g_3dDevice.DestroyObjects();
  CloseMainWindow();
  DestroyManagers();
  TraceStartupStep("CSoundMgr::DestroyInstance");
  CSoundMgr::DestroyInstanceAtExit();
  TraceStartupStep("CUnhandledExceptionHandler::Uninstall");
  CUnhandledExceptionHandler::Uninstall();
  if (g_restartAtExit) {
    TraceStartupStep("OpenUrl 3445");
    plat::OpenUrl(GetMsgStr(3445));
  }
  MarkStartupTime("WinMain end");
  (void)instance;
  (void)prevInstance;
  (void)showCmd;
  return 0;
}
