#include "mode/requests/local_requests.h"

#include <cstring>

#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/globals.h"
#include "app/json_info_mgr.h"
#include "app/mode_mgr.h"
#include "mode/chat/command_switches.h"
#include "mode/game_mode.h"
#include "mode/login_host.h"
#include "mode/replay_snapshots.h"
#include "net/replay_mgr.h"
#include "net/tolv_connection.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "session/session_companions.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "sound/sound_mgr.h"
#include "ui/chat_line.h"
#include "ui/controls/gauge.h"
#include "ui/game_requests.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/game_actor.h"
#include "world/mode_balloons.h"
#include "world/mode_entry_state.h"
#include "world/mode_marks.h"
#include "world/mode_picking.h"
#include "world/mode_requests.h"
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

constexpr int kRequestSaveAll = 128;
constexpr int kMsgConnectionLost = 2;
constexpr int kMsgRecordingSaved = 1991;
constexpr uint32_t kMemberMarkColour = 0xFFFFA6D2u;
constexpr int kGaugeWidth = 60, kGaugeHeight = 9;
constexpr int kAiStayCommand = 9;
constexpr int kLoginStartReplayStart = 25;
constexpr int kLoginStartReplayList = 26;
constexpr int kReplayPlaying = 6;
constexpr int kReplayIdle = 1;
constexpr int kReplayRecording = 2;

using C = CLocalRequests;
constexpr RequestRoute<C> kRoutes[] = {
    {kConnectionLost, &C::OnConnectionLost},
    {kShowGroundCursor, &C::OnShowGroundCursor},
    {kHideGroundCursor, &C::OnHideGroundCursor},
    {kGetMapName, &C::OnGetMapName},
    {kReserveCell, &C::OnReserveCell},
    {kFreeCell, &C::OnFreeCell},
    {kActorHold, &C::OnActorHold},
    {kEmotionDone, &C::OnEmotionDone},
    {kToggleGauge, &C::OnToggleGauge},
    {kPartyMark, &C::OnPartyMark},
    {kRemovePartyMark, &C::OnRemovePartyMark},
    {kClearPartyMarks, &C::OnClearPartyMarks},
    {kSaveUserConfig, &C::OnSaveUserConfig},
    {kMusicOption, &C::OnMusicOption},
    {kIllustration, &C::OnIllustration},
    {kShake, &C::OnShake},
    {kResend, &C::OnResend},
    {kShakeAmplitudes, &C::OnShakeAmplitudes},
    {kBackToLogin, &C::OnBackToLogin},
    {kMemberMark, &C::OnMemberMark},
    {kRemoveMemberMark, &C::OnRemoveMemberMark},
    {kClearMemberMarks, &C::OnClearMemberMarks},
    {kHomunStay, &C::OnHomunStay},
    {kOpenSeekPartyMb, &C::OnOpenSeekPartyMb},
    {kOpenSeekPartyList, &C::OnOpenSeekPartyList},
    // Codes the game mode accepts and does nothing with.
    {36, &C::OnAccepted},
    {85, &C::OnAccepted},
    {98, &C::OnAccepted},
    {160, &C::OnAccepted},
    {161, &C::OnAccepted},
    {167, &C::OnAccepted},
    {294, &C::OnAccepted},
    {kReqReplayStartRecording, &C::OnReplayStartRecording},
    {kReqReplayStopRecording, &C::OnReplayStopRecording},
    {kReqReplayPlay, &C::OnReplayPlay},
    {kReqReplayPause, &C::OnReplayPause},
    {kReqReplayToStart, &C::OnReplayToStart},
    {kReqReplaySlower, &C::OnReplaySlower},
    {kReqReplayFaster, &C::OnReplayFaster},
    {kReqReplayToList, &C::OnReplayToList},
};

}  // namespace

std::span<const RequestRoute<C>> CLocalRequests::Routes() { return kRoutes; }

int CLocalRequests::OnConnectionLost(const RequestArgs&) {
  m_mode.EntryState().m_bLeaving = 1;
  m_mode.EntryState().m_leaveTime = plat::GetTickMs();
  Connection().Disconnect();
  const int answer = UIMessageBox(GetMsgStr(kMsgConnectionLost), kBoxKindOk, 0, kModeBoxCaption, 280, 120);
  if (answer != kBoxAnswerKeep) m_mode.SendMsg(kBackToLogin);
  return 0;
}

int CLocalRequests::OnShowGroundCursor(const RequestArgs& r) {
  m_mode.ShowGroundCursor(static_cast<float>(r.a1), static_cast<float>(r.a2), static_cast<int>(r.a3));
  return 0;
}

int CLocalRequests::OnHideGroundCursor(const RequestArgs& r) {
  if (m_mode.m_mousePointer) m_mode.m_mousePointer->SendMsg(nullptr, CMousePointer::kMsgHide, r.a1, 0, 0, 0);
  return 0;
}

int CLocalRequests::OnGetMapName(const RequestArgs& r) {
  if (auto** out = reinterpret_cast<const char**>(r.a1)) *out = m_mode.m_mapName;
  return 1;
}

int CLocalRequests::OnReserveCell(const RequestArgs& r) {
  m_mode.Picking().m_reservedCells[static_cast<int>(r.a1)] = {static_cast<int>(r.a2), static_cast<int>(r.a3)};
  return 0;
}

int CLocalRequests::OnFreeCell(const RequestArgs& r) {
  m_mode.Picking().m_reservedCells.erase(static_cast<int>(r.a1));
  return 0;
}

int CLocalRequests::OnActorHold(const RequestArgs& r) {
  m_mode.m_actorHold = static_cast<int>(r.a1);
  if (r.a1 == 0) m_mode.Picking().m_pressedObjectId = m_mode.Picking().m_pressedActorId = 0;
  return 0;
}

int CLocalRequests::OnEmotionDone(const RequestArgs&) {
  m_mode.PendingRequests().m_bEmotionPending = 0;
  return 0;
}

int CLocalRequests::OnToggleGauge(const RequestArgs&) {
  if (m_mode.Balloons().m_movingWnd) {
    PostDeleteWnd(m_mode.Balloons().m_movingWnd);
    m_mode.Balloons().m_movingWnd = nullptr;
    return 0;
  }
  auto* gauge = new UIPlayerGage;
  gauge->Create(kGaugeWidth, kGaugeHeight);
  gauge->SetHpSource(&SessionStatus().m_hp, &SessionStatus().m_maxHp);
  gauge->SetSpSource(&SessionStatus().m_sp, &SessionStatus().m_maxSp);
  if (const CGameActor* player = m_mode.m_world ? m_mode.m_world->GetPlayer<CGameActor>() : nullptr) {
    const float rowScale = g_renderer ? static_cast<float>(g_renderer->GetHeight()) / 480.0f : 1.0f;
    gauge->Move(player->m_screenX - 30, player->m_screenY + ToScreenInt(12.0f * rowScale * player->m_perspScale));
  }
  AddWndToBottom(gauge);
  m_mode.Balloons().m_movingWnd = gauge;
  return 0;
}

int CLocalRequests::OnPartyMark(const RequestArgs& r) {
  const uint32_t colour = SessionSocial().GetPartyMemberById(static_cast<int>(r.a1)).m_color;
  m_mode.Marks().m_minimapMarksA[static_cast<int>(r.a1)] = {static_cast<int>(r.a2), static_cast<int>(r.a3), colour};
  return 0;
}

int CLocalRequests::OnRemovePartyMark(const RequestArgs& r) {
  m_mode.Marks().m_minimapMarksA.erase(static_cast<int>(r.a1));
  return 0;
}

int CLocalRequests::OnClearPartyMarks(const RequestArgs&) {
  m_mode.Marks().m_minimapMarksA.clear();
  return 0;
}

int CLocalRequests::OnMemberMark(const RequestArgs& r) {
  m_mode.Marks().m_minimapMarksB[static_cast<int>(r.a1)] = {static_cast<int>(r.a2), static_cast<int>(r.a3),
                                                            kMemberMarkColour};
  return 0;
}

int CLocalRequests::OnRemoveMemberMark(const RequestArgs& r) {
  m_mode.Marks().m_minimapMarksB.erase(static_cast<int>(r.a1));
  return 0;
}

int CLocalRequests::OnClearMemberMarks(const RequestArgs&) {
  m_mode.Marks().m_minimapMarksB.clear();
  return 0;
}

int CLocalRequests::OnSaveUserConfig(const RequestArgs&) {
  if (JsonInfoMgr* config = JsonInfoMgr::GetInstance()) config->SaveUserConfig();
  m_mode.SendMsg(kRequestSaveAll);
  return 0;
}

int CLocalRequests::OnMusicOption(const RequestArgs&) {
  if (SoundMgr().m_isPlayBGM)
    CSoundMgr::PlayBGM();
  else
    CSoundMgr::StopStream();
  return 0;
}

int CLocalRequests::OnIllustration(const RequestArgs& r) {
  m_mode.Balloons().m_cutinPos = static_cast<int>(r.a2);
  const char* name = reinterpret_cast<const char*>(r.a1);
  m_mode.Balloons().m_cutinName = name ? name : "";
  if (m_mode.Balloons().m_cutinName.find(".bmp") == std::string::npos &&
      m_mode.Balloons().m_cutinName.find(".BMP") == std::string::npos)
    m_mode.Balloons().m_cutinName += ".bmp";
  return 0;
}

int CLocalRequests::OnShake(const RequestArgs& r) {
  // "/quake" turns the shake off and on.
  if (!g_commandSwitches.quake || !m_mode.m_view) return 0;
  const int duration = r.a1 == 1 ? 200 : r.a1 < 650 ? 650 : static_cast<int>(r.a1);
  m_mode.m_view->StartQuake(1, duration, 1.0f, 0.24f, 0.2f);
  return 0;
}

int CLocalRequests::OnShakeAmplitudes(const RequestArgs& r) {
  const auto* x = reinterpret_cast<const float*>(r.a1);
  const auto* y = reinterpret_cast<const float*>(r.a2);
  const auto* z = reinterpret_cast<const float*>(r.a3);
  if (m_mode.m_view && x && y && z) m_mode.m_view->SetQuakeAmplitudes(*x, *y, *z);
  return 0;
}

int CLocalRequests::OnResend(const RequestArgs& r) {
  m_mode.PendingRequests().m_resendQueue.push_back({0, 0, static_cast<int>(r.a1), 0});
  return 0;
}

int CLocalRequests::OnBackToLogin(const RequestArgs&) {
  m_mode.ReturnToLogin();
  return 0;
}

int CLocalRequests::OnHomunStay(const RequestArgs&) {
  CWorld* world = m_mode.m_world;
  CGameActor* homun = world ? world->GetGameActor(static_cast<uint32_t>(SessionCompanions().m_homunId)) : nullptr;
  if (homun && homun->m_homunAI) {
    AIMsgRecord command;
    command.words[0] = kAiStayCommand;
    homun->SetAIMsg(command, 0);
  }
  return 0;
}

int CLocalRequests::OnOpenSeekPartyMb(const RequestArgs&) {
  MakeWnd(kWndSeekPartyMb);
  return 0;
}

int CLocalRequests::OnOpenSeekPartyList(const RequestArgs&) {
  MakeWnd(kWndPartyFinder);
  return 0;
}

int CLocalRequests::OnAccepted(const RequestArgs&) { return 0; }

// --- The replay controls: nothing without the replay manager.

int CLocalRequests::OnReplayStopRecording(const RequestArgs&) {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  if (!replay) return 0;
  const std::string path = replay->GetFilePath();
  if (m_mode.ReplaySnapshots().StopRecording() == 0) return 0;
  const std::string line = plat::GetCurrentFolder() + "\\" + path + " " + GetMsgStr(kMsgRecordingSaved);
  ShowChatLine(line, kChatLightOrange);
  return 0;
}

int CLocalRequests::OnReplayToStart(const RequestArgs&) {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  if (!replay) return 0;
  g_loginStartState = kLoginStartReplayStart;
  replay->SetState(kReplayPlaying);
  g_modeMgr.ChangeMode(kLoginModeType, "login.rsw");
  return 0;
}

int CLocalRequests::OnReplayToList(const RequestArgs&) {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  if (!replay) return 0;
  g_loginStartState = kLoginStartReplayList;
  replay->SetState(kReplayIdle);
  g_modeMgr.ChangeMode(kLoginModeType, "login.rsw");
  return 0;
}

int CLocalRequests::OnReplayStartRecording(const RequestArgs&) {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  if (!replay) return 0;
  // A recording runs at most once, and never during a playback.
  if (g_replayPlaying || replay->GetState() == kReplayRecording || replay->GetState() == CReplayMgr::kRecordSuspended)
    return 0;
  return m_mode.ReplaySnapshots().StartRecording();
}

int CLocalRequests::OnReplayPlay(const RequestArgs&) {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  if (!replay) return 0;
  m_mode.ReplaySnapshots().SetPaused(true);
  replay->SetState(CReplayMgr::kPlaying);
  return 0;
}

int CLocalRequests::OnReplayPause(const RequestArgs&) {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  if (!replay) return 0;
  m_mode.ReplaySnapshots().SetPaused(false);
  replay->SetState(CReplayMgr::kStopped);
  return 0;
}

int CLocalRequests::OnReplaySlower(const RequestArgs&) {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  if (!replay) return 0;
  replay->SpeedDown();
  m_mode.ReplaySnapshots().ApplySpeed();
  return 0;
}

int CLocalRequests::OnReplayFaster(const RequestArgs&) {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  if (!replay) return 0;
  replay->SpeedUp();
  m_mode.ReplaySnapshots().ApplySpeed();
  return 0;
}
