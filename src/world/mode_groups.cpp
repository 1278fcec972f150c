// The small operations of the game mode's field groups (world/mode_*.h).

#include <cstring>
#include <string>

#include "platform/clock.h"
#include "world/mode_map_state.h"
#include "world/mode_marks.h"
#include "world/mode_names.h"
#include "world/mode_picking.h"

namespace {

constexpr uint32_t kNeverRequestedAge = 2500;

}  // namespace

std::string CModeNames::GetActorName(int id) const {
  auto it = m_actorNames.find(id);
  return it == m_actorNames.end() ? std::string() : it->second;
}

int CModeNames::FindActorIdByName(const char* name) const {
  if (!name) return 0;
  const size_t length = std::strlen(name);
  for (const auto& [id, stored] : m_actorNames)
    if (stored.size() == length && std::memcmp(stored.data(), name, length) == 0) return id;
  return 0;
}

uint32_t CModeNames::GetNameRequestAge(int charId) const {
  auto it = m_charNameRequestTimes.find(charId);
  return it == m_charNameRequestTimes.end() ? kNeverRequestedAge : plat::GetTickMs() - it->second;
}

uint32_t CModeNames::GetCharInfoRequestAge(int id) const {
  auto it = m_charInfoRequestTimes.find(id);
  return it == m_charInfoRequestTimes.end() ? kNeverRequestedAge : plat::GetTickMs() - it->second;
}

bool CModePicking::IsPickupPending(int id) const {
  for (int queued : m_pickupQueue)
    if (queued == id) return true;
  return false;
}

QuestMark* CModeMarks::FindQuestMark(unsigned id) {
  const auto it = m_questMarks.find(static_cast<int>(id));
  return it == m_questMarks.end() ? nullptr : &it->second;
}

CModeMapState::CModeMapState()
    : m_indexStatusIds{0, 875, 876, 877, 878, 0, 880, 881, 882}, m_bitStatusIds{883, 884, 885, 886, 887,
                                                                                888, 889, 890, 891} {}
