// The small packets of no larger family and the ids read and dropped.

#include "mode/packets/core_packets.h"

#include "3dlib/world.h"
#include "app/error_msg.h"
#include "mode/game_mode_hosts.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "session/character_numbers.h"
#include "session/session_records.h"
#include "session/session_skills.h"
#include "session/session_status.h"
#include "session/session_trade.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/game_mode_state.h"
#include "world/mode_social.h"

namespace {

GamePacketHooks g_packetHooks;

}  // namespace

std::span<const PacketRoute<CCorePackets>> CCorePackets::Routes() {
  using C = CCorePackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {0x0075, &C::OnDropped},         {0x0076, &C::OnDropped},           {0x0077, &C::OnDropped},
      {0x007A, &C::OnDropped},         {0x0083, &C::OnDropped},           {0x0084, &C::OnDropped},
      {0x0098, &C::OnDropped},         {0x0164, &C::OnDropped},           {0x0187, &C::OnDropped},
      {0x01CC, &C::OnDropped},         {0x01E0, &C::OnDropped},           {0x01E9, &C::OnDropped},
      {0x0227, &C::OnDropped},         {0x0283, &C::OnDropped},           {0x0851, &C::OnDropped},
      {0x0853, &C::OnDropped},         {0x0855, &C::OnDropped},           {0x090D, &C::OnDropped},
      {0x09B7, &C::OnDropped},         {0x09B9, &C::OnDropped},           {0x09CC, &C::OnDropped},
      {0x09CF, &C::OnDropped},         {0x0A7B, &C::OnDropped},           {0x0AB1, &C::OnDropped},
      {0x0AD2, &C::OnDropped},         {0x0AD3, &C::OnDropped},           {0x0AD4, &C::OnDropped},
      {0x0AD6, &C::OnDropped},         {0x0AD9, &C::OnDropped},           {0x00F1, &C::OnTradeEnded},
      {0x0120, &C::OnGroundSkillGone}, {0x013A, &C::OnAttackRange},       {0x09BD, &C::OnWindowById},
      {0x0AA0, &C::OnWindowById},      {0x01C7, &C::OnEncryptionMissing}, {0x02DE, &C::OnTeamScores},
      {0x0441, &C::OnSkillEntryReset}, {0x083D, &C::OnSearchStoreShop},   {0x08D8, &C::OnEntryQueue},
      {0x08D9, &C::OnEntryQueue},      {0x08DB, &C::OnEntryQueue},        {0x08DC, &C::OnEntryQueue},
      {0x08DE, &C::OnEntryQueue},      {0x08DF, &C::OnEntryQueue},        {0x08E1, &C::OnEntryQueue},
      {0x090E, &C::OnEntryQueue}};
  return kRoutes;
}

void SetGamePacketHooks(const GamePacketHooks& hooks) { g_packetHooks = hooks; }
const GamePacketHooks& GetGamePacketHooks() { return g_packetHooks; }

void CCorePackets::OnDropped(const uint8_t*, size_t) {}

void CCorePackets::OnEncryptionMissing(const uint8_t*, size_t) { ErrorMsg("No Packet Encryption !!!"); }

void CCorePackets::OnTeamScores(const uint8_t* packet, size_t) {
  auto& scores = SessionStatus().Numbers().battlefieldScores;
  scores[0] = plat::LoadLeI16(packet + 2);
  scores[1] = plat::LoadLeI16(packet + 4);
}

void CCorePackets::OnSkillEntryReset(const uint8_t* packet, size_t) {
  SessionSkills().DeleteSkill(plat::LoadLeU16(packet + 2));
}

// The cell of the shop chosen in the store-search window: the first two
// values of the session's store-search choice.
void CCorePackets::OnSearchStoreShop(const uint8_t* packet, size_t) {
  SessionRecords().StoreSearchSelection()[0] = plat::LoadLeI16(packet + 2);
  SessionRecords().StoreSearchSelection()[1] = plat::LoadLeI16(packet + 4);
}

void CCorePackets::OnEntryQueue(const uint8_t* packet, size_t length) {
  if (g_packetHooks.entryQueue) g_packetHooks.entryQueue(packet, length);
}

void CCorePackets::OnTradeEnded(const uint8_t*, size_t) {
  m_game.Social().m_bTradeOpen = 0;
  SessionTrade().ReturnOfferedItems();
}

void CCorePackets::OnGroundSkillGone(const uint8_t* packet, size_t) {
  if (m_game.m_world) m_game.m_world->RemoveSkill(plat::LoadLeU32(packet + 2));
}

void CCorePackets::OnAttackRange(const uint8_t* packet, size_t) {
  SessionStatus().Numbers().attackRange = static_cast<int16_t>(plat::LoadLeU16(packet + 2));
}

void CCorePackets::OnWindowById(const uint8_t* packet, size_t) {
  if (plat::LoadLeU16(packet) == 0x09BD)
    DeleteWnd(kWndBargainSaleTool);
  else
    MakeWnd(kWndRefining);
}
