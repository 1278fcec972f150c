#include "mode/game_mode.h"

#include <span>
#include <vector>

#include "3dlib/renderer.h"
#include "app/globals.h"
#include "mode/login_host.h"
#include "mode/packets/equip_swap_packets.h"
#include "mode/requests/equip_swap_requests.h"
#include "net/tolv_connection.h"
#include "platform/clock.h"
#include "ui/window_mgr.h"

CGameMode::CGameMode() = default;
CGameMode::~CGameMode() = default;

void CGameMode::OnInit(const std::string& worldName) {
  m_worldName = worldName;
  m_loopCond = 1;
  m_nextSubMode = -1;
}

void CGameMode::OnExit() {}

int CGameMode::SendMsg(int message, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  int answer = 0;
  if (HandleEquipSwapRequest(message, p1, p2, &answer)) return answer;
  return CMode::SendMsg(message, p1, p2, p3, p4);
}

int CGameMode::Run() {
  while (m_loopCond && !g_quitFlag) {
    ApplyPendingSubMode();
    OnUpdate();
    plat::SleepMs(1);
  }
  return 1;
}

void CGameMode::ProcessPackets() {
  CTolvConnection* conn = CTolvConnection::GetInstance();
  conn->Poll();
  std::vector<uint8_t> packet(CConnection::kMaxPacketLength);
  uint16_t length = 0;
  while (conn->RecvPacket(packet.data(), &length)) {
    ++m_packets;
    HandleEquipSwapPacket(std::span<const uint8_t>(packet.data(), length));
  }
}

void CGameMode::OnUpdate() {
  const LoginModeHost& host = GetLoginModeHost();
  if (host.pumpMessages) host.pumpMessages();
  ProcessPackets();
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  if (mgr) mgr->OnProcess(host.readMouse ? host.readMouse() : UIMouseInput{});
  ++m_frames;
  ++m_subModeCnt;
  if (!g_appActive || !g_renderer || !mgr) return;
  g_renderer->ClearScreen(true);
  mgr->Render();
  if (g_renderer->DrawScene()) g_renderer->Present(true);
  ProcessScreenShot();
}

void CGameMode::OnUpdateWhileWaiting(bool pollNetwork) {
  if (!pollNetwork && (!m_loopCond || g_quitFlag)) return;
  OnUpdate();
}
