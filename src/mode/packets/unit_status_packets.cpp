#include "mode/packets/unit_status_packets.h"

#include <algorithm>
#include <string>

#include "3dlib/world.h"
#include "3dlib/world_objects.h"
#include "mode/game_mode_hosts.h"
#include "mode/status_change.h"
#include "platform/byte_reader.h"
#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"

namespace {

constexpr int kUnitMsgDescribe = 45;
constexpr int kGraffitiMsgId = 22;
constexpr int kGraffitiMsgText = 117;
constexpr int kGraffitiType = 176;

SkillUnitMakers g_unitMakers;

bool IsUnitType(int type) {
  return (type >= 45 && type <= 999) || (type >= 1001 && type <= 3998) || (type >= 20021 && type <= 31999);
}

// Where the fields of one version lie (-1: absent, passed as 0).
struct UnitLayout {
  uint16_t packetId;
  int unit, creator, x, y, type, typeSize, range, visible, level, text;
  bool visibleAlways;
};
constexpr UnitLayout kUnitLayouts[] = {
    {0x011F, 2, 6, 10, 12, 14, 1, -1, 15, -1, -1, true},  {0x01C9, 2, 6, 10, 12, 14, 1, -1, 15, -1, 17, true},
    {0x08C7, 4, 8, 12, 14, 16, 1, 17, 18, -1, 19, false}, {0x099F, 4, 8, 12, 14, 16, 4, 20, 21, -1, 22, false},
    {0x09CA, 4, 8, 12, 14, 16, 4, 20, 21, 22, 23, false},
};

}  // namespace

void SetSkillUnitMakers(const SkillUnitMakers& makers) { g_unitMakers = makers; }
const SkillUnitMakers& GetSkillUnitMakers() { return g_unitMakers; }

std::span<const PacketRoute<CUnitStatusPackets>> CUnitStatusPackets::Routes() {
  using C = CUnitStatusPackets;
  static constexpr PacketRoute<C> kRoutes[] = {{0x011F, &C::OnSkillUnitAppear}, {0x01C9, &C::OnSkillUnitAppear},
                                               {0x08C7, &C::OnSkillUnitAppear}, {0x099F, &C::OnSkillUnitAppear},
                                               {0x09CA, &C::OnSkillUnitAppear}, {0x0196, &C::OnStatusChange}};
  return kRoutes;
}

void CUnitStatusPackets::OnSkillUnitAppear(const uint8_t* packet, size_t length) {
  const uint16_t id = plat::LoadLeU16(packet);
  const UnitLayout* found = nullptr;
  for (const UnitLayout& l : kUnitLayouts)
    if (l.packetId == id) found = &l;
  if (!found || !m_game.m_world) return;
  const UnitLayout& l = *found;
  // Every field lies inside the fixed part, which the dispatcher checked.
  const int32_t unitId = plat::LoadLeI32(packet + l.unit);
  const int32_t x = plat::LoadLeI16(packet + l.x);
  const int32_t y = plat::LoadLeI16(packet + l.y);
  const int32_t type = l.typeSize == 4 ? plat::LoadLeI32(packet + l.type) : packet[l.type];
  const bool graffiti =
      id == 0x01C9 ? packet[16] == 1 : (type == kGraffitiType && length > static_cast<size_t>(l.text));
  if (graffiti) {
    if (!g_unitMakers.graffiti) return;
    CGameObject* unit = g_unitMakers.graffiti();
    m_game.m_world->AddGameObject(unit);
    m_game.m_world->m_skills.push_back(unit);
    const size_t width = id == 0x01C9 ? 80 : length - static_cast<size_t>(l.text);
    const std::string text(plat::FixedTextView(packet + l.text, std::min(width, length - static_cast<size_t>(l.text))));
    unit->SendMsg(nullptr, kGraffitiMsgId, unitId, 0, 0, 0);
    unit->SendMsg(nullptr, kGraffitiMsgText, reinterpret_cast<intptr_t>(text.c_str()), x, y, 0);
    return;
  }
  CGameObject* unit = m_game.m_world->FindSkill(static_cast<uint32_t>(unitId));
  if (!unit) {
    if (!IsUnitType(type) || !g_unitMakers.unit) return;
    unit = g_unitMakers.unit();
    m_game.m_world->AddGameObject(unit);
    m_game.m_world->m_skills.push_back(unit);
  }
  const SkillUnitRecord record{unitId,
                               plat::LoadLeI32(packet + l.creator),
                               type,
                               x,
                               y,
                               l.visibleAlways ? 1 : packet[l.visible],
                               l.range >= 0 ? static_cast<int8_t>(packet[l.range]) : 0,
                               l.level >= 0 ? packet[l.level] : 0};
  unit->SendMsg(nullptr, kUnitMsgDescribe, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
}

void CUnitStatusPackets::OnStatusChange(const uint8_t* packet, size_t) {
  ApplyOldStatusChange(m_game, plat::LoadLeI16(packet + 2), plat::LoadLeI32(packet + 4), packet[8] != 0);
}
