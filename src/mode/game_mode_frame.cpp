// One frame of the game mode: window messages, server packets, the replay
// clock, then (while the loop runs) schedules, input, following, repeating
// sounds, the keep-alive and the due logic steps, and last the drawing. The
// world, the effects, the water and the camera move only in fixed logic steps
// of 1000/60 ms; everything else runs once per frame.

#include <vector>

#include "3dlib/device.h"
#include "3dlib/ground15.h"
#include "3dlib/picking.h"
#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/globals.h"
#include "app/time_scheduler.h"
#include "mode/game_mode.h"
#include "mode/login_host.h"
#include "mode/map_screen_values.h"
#include "mode/minimap_overlay.h"
#include "mode/screen_overlays.h"
#include "net/connection.h"
#include "net/frame_timer.h"
#include "net/replay_mgr.h"
#include "net/tolv_connection.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "resource/res_mgr.h"
#include "session/session_current_map.h"
#include "session/session_map_tables.h"
#include "session/session_option_switches.h"
#include "sound/sound_mgr.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "world/actor_msgs.h"
#include "world/effect_router.h"
#include "world/game_actor.h"
#include "world/mode_entry_state.h"
#include "world/mode_map_state.h"
#include "world/mode_requests.h"
#include "world/weather.h"

namespace {

constexpr uint16_t kKeepAlivePacket = 0x035F;
constexpr uint16_t kStatRaisePacket = 0x00BB;
constexpr int kStateSitting = 6;
constexpr uint32_t kFollowRequestMs = 1000;
constexpr uint32_t kFollowGiveUpMs = 10000;
// The status ids the six stat-raise counters ask for, in counter order.
constexpr uint16_t kStatIds[6] = {13, 14, 18, 16, 15, 17};

}  // namespace

void CGameMode::OnUpdate() {
  GameModeGlobals& g = g_gameModeGlobals;
  if (const auto& pump = GetLoginModeHost().pumpMessages) pump();
  ProcessPackets();
  // Failed loads of the model-loader thread and of loads nested in another
  // load waited for a frame of the main thread: their chat lines go now.
  if (CResMgr* resources = CResMgr::GetInstance()) resources->DeliverQueuedReports();
  if (CReplayMgr* replay = CReplayMgr::GetInstance(); replay && replay->AdvanceClock() == 0) {
    if (UIWindow* control = GetWnd(kWndReplayControl)) control->SendMsg(nullptr, kMsgReplayEnded, 0, 0, 0, 0);
  }
  if (m_loopCond) {
    if (CTimeScheduler* schedules = CTimeScheduler::GetInstance()) schedules->Run();
    ProcessInput();
    ProcessFollow();
    ProcessRepeatingSounds();
    // The headless mode harnesses run the game mode without a sound manager.
    if (g_soundMgr && g_soundMgr->m_isRestartBGM) {
      g_soundMgr->m_isRestartBGM = 0;
      CSoundMgr::SetBGMName(SessionMapTables().GetMapBgmName(m_mapName));
    }
    // g.stepCount still holds the previous frame's steps here.
    if (g.stepCount > 0) {
      SendKeepAlive(false);
      const uint32_t now = plat::GetTickMs();
      if (plat::TimeReached(now, g.nextSpritePurge)) {
        g.nextSpritePurge = now + kSpritePurgeMs;
        if (g_renderer) g_renderer->PurgeSpriteTextures();
      }
    }
    const int steps = static_cast<int>(GetElapsedFrames());
    g.stepCount = steps;
    // What the world's objects (effects, footprint trails) tell a pass that
    // carries a logic step by.
    g_dueStepCount = steps;
    ProcessInput();
    for (int i = 0; i < steps; ++i) RunLogicStep();
    if (steps == 0) {
      // No step due: the world and the camera still move once.
      if (m_world) m_world->Process();
      if (m_view) m_view->Update();
    }
  }
  if (g_needRestoreSurfaces) {
    g_needRestoreSurfaces = 0;
    g_3dDevice.RestoreAllSurfaces();
    WindowMgr().InvalidateAll();
  }
  g_weather.UpdateLight();
  const bool fullScreen = SessionOptions().Display().isFullScreen != 0;
  if (!g_appActive && fullScreen) return;
  DrawFrame();
  ProcessScreenShot();
  SendStatRaises();
}

void CGameMode::RunLogicStep() {
  if (IEffectRouter* router = GetEffectRouter()) router->ProcessPooled();
  if (m_world) m_world->Process();
  if (m_world && m_world->m_ground) m_world->m_ground->NextWaterFrame();
  if (m_view) m_view->Update();
}

void CGameMode::DrawFrame() {
  UIWindowMgr& mgr = WindowMgr();
  if (g_renderer) g_renderer->ClearBackground();
  g_actorPickNode.Clear();
  if (m_view) m_view->Render();
  DrawMinimap(*this);
  m_screenOverlays->UpdateIllustration();
  mgr.DrawWallpaper();
  mgr.ProcessWebBrowsers();
  mgr.Render();
  m_screenOverlays->DrawOverWindows();
  DrawMouseCursor();
  m_screenOverlays->DrawTargetLevel();
  DrawFadeIn();
  if (g_renderer && g_renderer->DrawScene()) {
    g_renderer->DrawOverlays();
    g_renderer->Present(true);
  }
}

void CGameMode::ProcessFollow() {
  GameModeGlobals& g = g_gameModeGlobals;
  if (g.followId == 0) return;
  const GameModeHost& host = GetGameModeHost();
  if (host.leftButtonState && host.leftButtonState() != 0) {
    g.followId = 0;
    g.followRequestTime.Clear();
    g.followMissingSince = 0;
    return;
  }
  const uint32_t now = plat::GetTickMs();
  CGameActor* followed = m_world ? m_world->GetGameActor(static_cast<uint32_t>(g.followId)) : nullptr;
  if (!followed) {
    if (g.followMissingSince == 0) g.followMissingSince = now;
    if (now - g.followMissingSince > kFollowGiveUpMs) {
      g.followId = 0;
      g.followRequestTime.Clear();
      g.followMissingSince = 0;
    }
    return;
  }
  g.followMissingSince = 0;
  if (!g.followRequestTime.PassedMoreThan(now, kFollowRequestMs)) return;
  g.followRequestTime.Set(now);
  int x = 0, y = 0;
  const C3dVector pos = followed->GetPos();
  WorldToCell(pos.x, pos.z, &x, &y);
  CGameActor* player = Player();
  if (!player) return;
  UIWindowMgr& mgr = WindowMgr();
  const bool chatRoom = mgr.GetWindow(kWndChatRoom);
  if (!chatRoom && player->m_state != kStateSitting) {
    if (!IsWalkableCell(x, y) && !FindWalkableCellNear(&x, &y)) return;
    mgr.DeleteWindow(kWndMenu);
    player->SendMsg(nullptr, kActorMsgWalkToCell, x, y, 0, 0);
  } else {
    player->SendMsg(nullptr, kActorMsgTurnTo, x, y, 0, 0);
  }
}

void CGameMode::SetFollowTimes(int lastRequest, int missingSince) {
  // The actor code passes 0 to let the next follow request go at once.
  if (lastRequest == 0)
    g_gameModeGlobals.followRequestTime.Clear();
  else if (lastRequest != -1)
    g_gameModeGlobals.followRequestTime.Set(static_cast<uint32_t>(lastRequest));
  if (missingSince != -1) g_gameModeGlobals.followMissingSince = static_cast<uint32_t>(missingSince);
}

void CGameMode::ProcessRepeatingSounds() {
  const uint32_t now = plat::GetTickMs();
  const CGameActor* player = Player();
  for (LoopSound& sound : MapState().m_loopSounds) {
    if (!plat::TimeReached(now, sound.nextPlay)) continue;
    if (sound.actorId == 0) {
      CSoundMgr::PlayWave(sound.waveName, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
    } else if (const CGameActor* actor =
                   m_world ? m_world->GetGameActor(static_cast<uint32_t>(sound.actorId)) : nullptr) {
      const C3dVector a = actor->GetPos();
      const C3dVector p = player ? player->GetPos() : a;
      CSoundMgr::PlayWave(sound.waveName, p.x - a.x, 0.0f, p.z - a.z, 250, 40, 1.0f);
    }
    sound.nextPlay = now + static_cast<uint32_t>(sound.intervalMs);
  }
}

void CGameMode::SendKeepAlive(bool force) {
  const uint32_t now = plat::GetTickMs();
  if (!force && !plat::TimeAfter(now, PendingRequests().m_lastKeepAliveTime + kKeepAliveMs)) return;
  PendingRequests().m_bKeepAliveAnswered = 0;
  PendingRequests().m_lastKeepAliveTime = now;
  plat::ByteWriter packet;
  packet.U16(kKeepAlivePacket);
  packet.U32(now);
  SendPacket(packet.Data().data(), packet.Size());
  GameModeGlobals& g = g_gameModeGlobals;
  if (g.pingLogOn) {
    g.pingSendTimes.push_back(now);
    if (g.pingFirstSendTime == 0) g.pingFirstSendTime = g.pingSendTimes.front();
  }
}

void CGameMode::SendStatRaises() {
  if (EntryState().m_bPlayerDead) return;
  for (size_t i = 0; i < PendingRequests().m_statRaiseCounts.size(); ++i) {
    if (PendingRequests().m_statRaiseCounts[i] == 0) continue;
    plat::ByteWriter packet;
    packet.U16(kStatRaisePacket);
    packet.U16(kStatIds[i]);
    packet.U8(1);
    SendPacket(packet.Data().data(), packet.Size());
    --PendingRequests().m_statRaiseCounts[i];
  }
}

void CGameMode::SendPacket(const void* packet, size_t length) {
  if (length < 2 || length > 0xFFFF) return;
  // The connection scrambles the id in place: never the caller's buffer.
  std::vector<uint8_t> copy(static_cast<const uint8_t*>(packet), static_cast<const uint8_t*>(packet) + length);
  Connection().SendPacket(static_cast<int>(length), copy.data());
}
