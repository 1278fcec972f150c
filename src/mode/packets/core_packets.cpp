// The few packets the dispatcher answers itself (server ready, trade end,
// a ground skill gone, the attack range, window openers) and the ids that
// are read and dropped, so that they do not empty the connection's queues.

#include "3dlib/world.h"
#include "mode/game_mode.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "session/character_numbers.h"
#include "session/session.h"
#include "ui/ui_ids.h"
#include "ui/window_mgr.h"

namespace {

constexpr uint16_t kDroppedIds[] = {0x0075, 0x0076, 0x0077, 0x007a, 0x0083, 0x0084, 0x0098, 0x0164, 0x0187, 0x01cc,
                                    0x01e0, 0x01e9, 0x0227, 0x0283, 0x0851, 0x0853, 0x0855, 0x090d, 0x09b7, 0x09b9,
                                    0x09cc, 0x09cf, 0x0a7b, 0x0ab1, 0x0ad2, 0x0ad3, 0x0ad4, 0x0ad6, 0x0ad9};

void Drop(const uint8_t*, size_t) {}

}  // namespace

void CGameMode::RegisterCorePackets(GamePacketTable& table) {
  for (uint16_t id : kDroppedIds) table.Add(id, &Drop);
  table.Add(0x0093, &CGameMode::OnPacketServerReady);
  table.Add(0x00f1, &CGameMode::OnPacketTradeEnded);
  table.Add(0x0120, &CGameMode::OnPacketGroundSkillGone);
  table.Add(0x013a, &CGameMode::OnPacketAttackRange);
  table.Add(0x09bd, &CGameMode::OnPacketWindowById);
  table.Add(0x0aa0, &CGameMode::OnPacketWindowById);
}

void CGameMode::SetWaitingServer(bool on) {
  m_isWaitingServer = on;
  if (on) m_waitingServerTime = plat::GetTickMs();
}

void CGameMode::OnPacketServerReady(const uint8_t*, size_t) { m_isWaitingServer = false; }

void CGameMode::OnPacketTradeEnded(const uint8_t*, size_t) {
  m_bTradeOpen = 0;
  if (g_session) g_session->ReturnOfferedItems();
}

void CGameMode::OnPacketGroundSkillGone(const uint8_t* packet, size_t) {
  if (m_world) m_world->RemoveSkill(plat::LoadLeU32(packet + 2));
}

void CGameMode::OnPacketAttackRange(const uint8_t* packet, size_t) {
  if (g_session) g_session->Numbers().attackRange = static_cast<int16_t>(plat::LoadLeU16(packet + 2));
}

void CGameMode::OnPacketWindowById(const uint8_t* packet, size_t) {
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  if (!mgr) return;
  if (plat::LoadLeU16(packet) == 0x09bd)
    mgr->DeleteWindow(kWndBargainSaleTool);
  else
    mgr->MakeWindow(kWndRefining);
}
