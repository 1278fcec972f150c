// The few packets the dispatcher answers itself (server ready, trade end,
// a ground skill gone, the attack range, window openers) and the ids that
// are read and dropped, so that they do not empty the connection's queues.

#include "3dlib/world.h"
#include "app/error_msg.h"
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

GamePacketHooks g_packetHooks;

constexpr uint16_t kEntryQueueIds[] = {0x08d8, 0x08d9, 0x08db, 0x08dc, 0x08de, 0x08df, 0x08e1, 0x090e};

void OnEncryptionMissing(const uint8_t*, size_t) { ErrorMsg("No Packet Encryption !!!"); }

void OnTeamScores(const uint8_t* packet, size_t) {
  if (!g_session) return;
  auto& scores = g_session->Numbers().battlefieldScores;
  scores[0] = plat::LoadLeI16(packet + 2);
  scores[1] = plat::LoadLeI16(packet + 4);
}

void OnSkillEntryReset(const uint8_t* packet, size_t) {
  if (g_session) g_session->DeleteSkill(plat::LoadLeU16(packet + 2));
}

// The cell of the shop chosen in the store-search window: the first two
// values of the session's store-search choice.
void OnSearchStoreShop(const uint8_t* packet, size_t) {
  if (!g_session) return;
  g_session->m_storeSearchSelection[0] = plat::LoadLeI16(packet + 2);
  g_session->m_storeSearchSelection[1] = plat::LoadLeI16(packet + 4);
}

void OnEntryQueue(const uint8_t* packet, size_t length) {
  if (g_packetHooks.entryQueue) g_packetHooks.entryQueue(packet, length);
}

}  // namespace

void CGameMode::RegisterCorePackets(GamePacketTable& table) {
  for (uint16_t id : kDroppedIds) table.Add(id, &Drop);
  table.Add(0x0093, &CGameMode::OnPacketServerReady);
  table.Add(0x00f1, &CGameMode::OnPacketTradeEnded);
  table.Add(0x0120, &CGameMode::OnPacketGroundSkillGone);
  table.Add(0x013a, &CGameMode::OnPacketAttackRange);
  table.Add(0x09bd, &CGameMode::OnPacketWindowById);
  table.Add(0x0aa0, &CGameMode::OnPacketWindowById);
  table.Add(0x01c7, &OnEncryptionMissing);
  table.Add(0x02de, &OnTeamScores);
  table.Add(0x0441, &OnSkillEntryReset);
  table.Add(0x083d, &OnSearchStoreShop);
  for (uint16_t id : kEntryQueueIds) table.Add(id, &OnEntryQueue);
}

void SetGamePacketHooks(const GamePacketHooks& hooks) { g_packetHooks = hooks; }
const GamePacketHooks& GetGamePacketHooks() { return g_packetHooks; }

AttackNotice CGameMode::ReadAttackNotice(const uint8_t* p) {
  AttackNotice n;
  n.sourceId = plat::LoadLeI32(p + 2);
  n.targetId = plat::LoadLeI32(p + 6);
  n.serverTime = plat::LoadLeU32(p + 10);
  n.attackMotion = plat::LoadLeI32(p + 14);
  n.damageMotion = plat::LoadLeI32(p + 18);
  switch (plat::LoadLeU16(p)) {
    case 0x02e1:
      n.damage = plat::LoadLeI32(p + 22);
      n.count = plat::LoadLeI16(p + 26);
      n.action = p[28];
      n.secondDamage = plat::LoadLeI32(p + 29);
      break;
    case 0x08c8:
      n.damage = plat::LoadLeI32(p + 22);
      n.flag = p[26] != 0;
      n.count = plat::LoadLeI16(p + 27);
      n.action = p[29];
      n.secondDamage = plat::LoadLeI32(p + 30);
      break;
    default:  // 0x008a
      n.damage = plat::LoadLeI16(p + 22);
      n.count = plat::LoadLeI16(p + 24);
      n.action = p[26];
      n.secondDamage = plat::LoadLeI16(p + 27);
      break;
  }
  return n;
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
