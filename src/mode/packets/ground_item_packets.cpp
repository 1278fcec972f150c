#include "mode/packets/ground_item_packets.h"

#include <cstdio>
#include <cstring>

#include "3dlib/world.h"
#include "mode/game_mode.h"
#include "platform/byte_reader.h"
#include "world/actor_msgs.h"
#include "world/item.h"

namespace {

// Offsets of one appear packet's fields.
struct GroundItemLayout {
  uint16_t id;
  size_t length;
  size_t identified, cellX, cellY, subX, subY, amount;
  int32_t falling;
};

constexpr GroundItemLayout kLayouts[] = {
    {0x009D, 17, 8, 9, 11, 15, 16, 13, 0},
    {0x009E, 17, 8, 9, 11, 13, 14, 15, 1},
    {0x084B, 19, 10, 11, 13, 15, 16, 17, 1},
};

}  // namespace

std::span<const PacketRoute<CGroundItemPackets>> CGroundItemPackets::Routes() {
  using C = CGroundItemPackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {0x009D, &C::OnGroundItemAppear}, {0x009E, &C::OnGroundItemAppear}, {0x084B, &C::OnGroundItemAppear}};
  return kRoutes;
}

void CGroundItemPackets::OnGroundItemAppear(const uint8_t* packet, size_t length) {
  if (!m_game.m_world || length < 2) return;
  const uint16_t id = plat::LoadLeU16(packet);
  const GroundItemLayout* layout = nullptr;
  for (const GroundItemLayout& l : kLayouts)
    if (l.id == id) layout = &l;
  if (!layout || length < layout->length) return;
  GroundItemRecord record;
  record.groundId = plat::LoadLeI32(packet + 2);
  std::snprintf(record.idText, sizeof record.idText, "%u", static_cast<unsigned>(plat::LoadLeU16(packet + 6)));
  record.identified = packet[layout->identified];
  record.cellX = plat::LoadLeI16(packet + layout->cellX);
  record.cellY = plat::LoadLeI16(packet + layout->cellY);
  record.subX = packet[layout->subX];
  record.subY = packet[layout->subY];
  record.amount = plat::LoadLeI16(packet + layout->amount);
  record.falling = layout->falling;
  CItem* item = m_game.m_world->GetItem<CItem>(static_cast<uint32_t>(record.groundId));
  if (!item) {
    item = new CItem;
    item->m_groundId = item->m_gid = record.groundId;
    m_game.m_world->AddGameObject(item);
    m_game.m_world->m_items.push_back(item);
  }
  item->SendMsg(nullptr, kActorMsgAppear, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
}
