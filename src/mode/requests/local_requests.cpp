// Request messages that send nothing: connection loss, the ground cursor, the
// map name, reserved cells, minimap marks, the resend queue, the screen
// shake, the player's gauge window, the illustration, back to the login
// screen, and the replay controls of the recorder and player.

#include <cstring>

#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/globals.h"
#include "app/json_info_mgr.h"
#include "app/mode_mgr.h"
#include "mode/game_mode.h"
#include "mode/login_host.h"
#include "net/replay_mgr.h"
#include "net/tolv_connection.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "session/session.h"
#include "sound/sound_mgr.h"
#include "ui/controls/gauge.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/ui_ids.h"
#include "ui/window_mgr.h"
#include "world/game_actor.h"
#include "world/mouse_pointer.h"

namespace {

enum LocalCode : int {
  kConnectionLost = 1,
  kShowGroundCursor = 4,
  kHideGroundCursor = 5,
  kGetMapName = 9,
  kReserveCell = 12,
  kFreeCell = 13,
  kActorHold = 26,
  kEmotionDone = 33,
  kToggleGauge = 41,
  kPartyMark = 63,
  kRemovePartyMark = 64,
  kClearPartyMarks = 65,
  kSaveUserConfig = 88,
  kMusicOption = 90,
  kIllustration = 100,
  kShake = 122,
  kResend = 126,
  kShakeAmplitudes = 135,
  kBackToLogin = kModeMsgBackToLogin,
  kMemberMark = 171,
  kRemoveMemberMark = 172,
  kClearMemberMarks = 173,
  kHomunStay = 190,
  kOpenSeekPartyMb = 262,
  kOpenSeekPartyList = 268,
};

// Codes the game mode accepts and does nothing with.
constexpr int kAcceptedCodes[] = {36, 85, 98, 160, 161, 167, 294};

constexpr int kRequestSaveAll = 128;
constexpr int kMsgConnectionLost = 2;
constexpr int kMsgRecordingSaved = 1991;
constexpr uint32_t kReplayLineColour = 0x62B0FF;
constexpr uint32_t kMemberMarkColour = 0xFFFFA6D2u;
constexpr int kGaugeWidth = 60, kGaugeHeight = 9;
constexpr int kAiStayCommand = 9;
constexpr int kLoginStartReplayStart = 25;
constexpr int kLoginStartReplayList = 26;
constexpr int kReplayPlaying = 6;
constexpr int kReplayIdle = 1;
constexpr int kReplayRecording = 2;

int Nothing(int, intptr_t, intptr_t, intptr_t, intptr_t) { return 0; }

}  // namespace

void CGameMode::RegisterLocalRequests(GameRequestTable& table) {
  for (int code : {kConnectionLost, kShowGroundCursor, kHideGroundCursor, kGetMapName, kReserveCell, kFreeCell,
                   kActorHold, kEmotionDone, kToggleGauge, kPartyMark, kRemovePartyMark, kClearPartyMarks,
                   kSaveUserConfig, kMusicOption, kIllustration, kShake, kResend, kShakeAmplitudes, kBackToLogin,
                   kMemberMark, kRemoveMemberMark, kClearMemberMarks, kHomunStay, kOpenSeekPartyMb,
                   kOpenSeekPartyList})
    table.Add(code, &CGameMode::OnLocalRequest);
  for (int code : kAcceptedCodes) table.Add(code, &CGameMode::OnLocalRequest);
  for (int code : {kReqReplayStartRecording, kReqReplayStopRecording, kReqReplayPlay, kReqReplayPause,
                   kReqReplayToStart, kReqReplaySlower, kReqReplayFaster, kReqReplayToList})
    table.Add(code, &CGameMode::OnReplayRequest);
}

int CGameMode::OnLocalRequest(int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  (void)a4;
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  switch (code) {
    case kConnectionLost: {
      m_bLeaving = 1;
      m_leaveTime = plat::GetTickMs();
      CTolvConnection::GetInstance()->Disconnect();
      const int answer =
          mgr ? mgr->MessageBox(GetMsgStr(kMsgConnectionLost), kBoxKindOk, 0, kModeBoxCaption, 280, 120) : 0;
      if (answer != kBoxAnswerKeep) SendMsg(kBackToLogin);
      return 0;
    }
    case kShowGroundCursor:
      ShowGroundCursor(static_cast<float>(a1), static_cast<float>(a2), static_cast<int>(a3));
      return 0;
    case kHideGroundCursor:
      if (m_mousePointer) m_mousePointer->SendMsg(nullptr, CMousePointer::kMsgHide, a1, 0, 0, 0);
      return 0;
    case kGetMapName:
      // An address does not fit the int result: it goes to *a1 (const char**).
      if (auto** out = reinterpret_cast<const char**>(a1)) *out = m_mapName;
      return 1;
    case kReserveCell:
      m_reservedCells[static_cast<int>(a1)] = {static_cast<int>(a2), static_cast<int>(a3)};
      return 0;
    case kFreeCell:
      m_reservedCells.erase(static_cast<int>(a1));
      return 0;
    case kActorHold:
      m_actorHold = static_cast<int>(a1);
      if (a1 == 0) m_pressedObjectId = m_pressedActorId = 0;
      return 0;
    case kEmotionDone:
      m_bEmotionPending = 0;
      return 0;
    case kToggleGauge: {
      if (!mgr) return 0;
      if (m_movingWnd) {
        mgr->PostDeleteWindow(m_movingWnd);
        m_movingWnd = nullptr;
        return 0;
      }
      auto* gauge = new UIPlayerGage;
      gauge->Create(kGaugeWidth, kGaugeHeight);
      if (g_session) {
        gauge->SetHpSource(&g_session->m_hp, &g_session->m_maxHp);
        gauge->SetSpSource(&g_session->m_sp, &g_session->m_maxSp);
      }
      if (const CGameActor* player = Player()) {
        const float rowScale = g_renderer ? static_cast<float>(g_renderer->GetHeight()) / 480.0f : 1.0f;
        gauge->Move(player->m_screenX - 30,
                    player->m_screenY + ToScreenInt(12.0f * rowScale * player->m_perspScale));
      }
      mgr->AddWindowToBottom(gauge);
      m_movingWnd = gauge;
      return 0;
    }
    case kPartyMark: {
      const uint32_t colour = g_session ? g_session->GetPartyMemberById(static_cast<int>(a1)).m_color : 0;
      m_minimapMarksA[static_cast<int>(a1)] = {static_cast<int>(a2), static_cast<int>(a3), colour};
      return 0;
    }
    case kRemovePartyMark:
      m_minimapMarksA.erase(static_cast<int>(a1));
      return 0;
    case kClearPartyMarks:
      m_minimapMarksA.clear();
      return 0;
    case kMemberMark:
      m_minimapMarksB[static_cast<int>(a1)] = {static_cast<int>(a2), static_cast<int>(a3), kMemberMarkColour};
      return 0;
    case kRemoveMemberMark:
      m_minimapMarksB.erase(static_cast<int>(a1));
      return 0;
    case kClearMemberMarks:
      m_minimapMarksB.clear();
      return 0;
    case kSaveUserConfig:
      if (JsonInfoMgr* config = JsonInfoMgr::GetInstance()) config->SaveUserConfig();
      SendMsg(kRequestSaveAll);
      return 0;
    case kMusicOption:
      if (g_soundMgr && g_soundMgr->m_isPlayBGM)
        CSoundMgr::PlayBGM();
      else
        CSoundMgr::StopStream();
      return 0;
    case kIllustration: {
      m_cutinPos = static_cast<int>(a2);
      const char* name = reinterpret_cast<const char*>(a1);
      m_cutinName = name ? name : "";
      if (m_cutinName.find(".bmp") == std::string::npos && m_cutinName.find(".BMP") == std::string::npos)
        m_cutinName += ".bmp";
      return 0;
    }
    case kShake: {
      if (!g_gameModeGlobals.shakeOption || !m_view) return 0;
      const int duration = a1 == 1 ? 200 : a1 < 650 ? 650 : static_cast<int>(a1);
      m_view->StartQuake(1, duration, 1.0f, 0.24f, 0.2f);
      return 0;
    }
    case kShakeAmplitudes: {
      const auto* x = reinterpret_cast<const float*>(a1);
      const auto* y = reinterpret_cast<const float*>(a2);
      const auto* z = reinterpret_cast<const float*>(a3);
      if (m_view && x && y && z) m_view->SetQuakeAmplitudes(*x, *y, *z);
      return 0;
    }
    case kResend:
      m_resendQueue.push_back({0, 0, static_cast<int>(a1), 0});
      return 0;
    case kBackToLogin:
      m_loopCond = 0;  // also when the manager does not run this mode (tests)
      g_modeMgr.ChangeMode(kLoginModeType, "login.rsw");
      return 0;
    case kHomunStay: {
      CGameActor* homun = m_world && g_session ? m_world->GetGameActor(static_cast<uint32_t>(g_session->m_homunId))
                                                : nullptr;
      if (homun && homun->m_homunAI) {
        AIMsgRecord command;
        command.words[0] = kAiStayCommand;
        homun->SetAIMsg(command, 0);
      }
      return 0;
    }
    case kOpenSeekPartyMb:
      if (mgr) mgr->MakeWindow(kWndSeekPartyMb);
      return 0;
    case kOpenSeekPartyList:
      if (mgr) mgr->MakeWindow(kWndPartyFinder);
      return 0;
    default:
      return Nothing(code, a1, a2, a3, a4);  // accepted without effect
  }
}

int CGameMode::OnReplayRequest(int code, intptr_t, intptr_t, intptr_t, intptr_t) {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  if (!replay) return 0;
  switch (code) {
    case kReqReplayStopRecording: {
      const std::string path = replay->GetFilePath();
      if (StopReplayRecording() == 0) return 0;
      const std::string line = plat::GetCurrentFolder() + "\\" + path + " " + GetMsgStr(kMsgRecordingSaved);
      if (UIWindowMgr* mgr = UIWindowMgr::GetInstance())
        mgr->SendMsg(kMgrMsgChatLine, reinterpret_cast<intptr_t>(line.c_str()), kReplayLineColour);
      return 0;
    }
    case kReqReplayToStart:
      g_loginStartState = kLoginStartReplayStart;
      replay->SetState(kReplayPlaying);
      g_modeMgr.ChangeMode(kLoginModeType, "login.rsw");
      return 0;
    case kReqReplayToList:
      g_loginStartState = kLoginStartReplayList;
      replay->SetState(kReplayIdle);
      g_modeMgr.ChangeMode(kLoginModeType, "login.rsw");
      return 0;
    case kReqReplayStartRecording:
      // A recording runs at most once, and never during a playback.
      if (g_replayPlaying || replay->GetState() == kReplayRecording || replay->GetState() == CReplayMgr::kRecordSuspended)
        return 0;
      return StartReplayRecording();
    case kReqReplayPlay:
      SetReplayPaused(true);
      replay->SetState(CReplayMgr::kPlaying);
      return 0;
    case kReqReplayPause:
      SetReplayPaused(false);
      replay->SetState(CReplayMgr::kStopped);
      return 0;
    case kReqReplaySlower:
      replay->SpeedDown();
      ApplyReplaySpeed();
      return 0;
    case kReqReplayFaster:
      replay->SpeedUp();
      ApplyReplaySpeed();
      return 0;
    default:
      return 0;
  }
}

int CGameMode::StopReplayRecording() {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  if (!replay || replay->GetState() != kReplayRecording) return 0;
  replay->StopRecording(false);
  return 1;
}
