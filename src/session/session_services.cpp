// Small services of the session: the automatic feeding switches of the
// homunculus and the pet, forgetting the pet, and a five-second throttle.

#include <string>

#include "app/feeding_schedule.h"
#include "app/schedule_host.h"
#include "app/time_scheduler.h"
#include "net/connection.h"
#include "net/packet_writer.h"
#include "net/tolv_connection.h"
#include "platform/clock.h"
#include "session/login_records.h"
#include "session/session_companions.h"
#include "session/session_groups.h"
#include "ui/chat_line.h"
#include "ui/msg_str.h"

namespace {

constexpr uint16_t kFeedingConfigPacket = 0x02D8;
constexpr int kFeedingIntervalSeconds = 60;
constexpr uint32_t kThrottleMs = 5000;

struct FeedingKind {
  int schedulerKind;  // the scheduler's mark of a feeding schedule of this creature
  int msgOn, msgOff;
  uint32_t configKind;  // the packet's kind field
};
constexpr FeedingKind kHomun{2, 3282, 3283, 3};
constexpr FeedingKind kPet{1, 2579, 2580, 2};

void FeedingLine(int msgId) { ShowChatLine(GetMsgStr(msgId), kChatLightYellow); }

template <class Schedule>
void SwitchFeeding(const FeedingKind& kind, bool on, uint8_t* flag, int32_t* scheduleId) {
  CTimeScheduler* scheduler = CTimeScheduler::GetInstance();
  CSchedule* schedule = scheduler && *scheduleId != 0 ? scheduler->FindSchedule(*scheduleId) : nullptr;
  if (!on) {
    // The flag is what the schedule and the "feeding off" reports to the
    // server go by: switched off, neither acts on it any more.
    if (schedule) {
      schedule->SetHold(true);
      *flag = 0;
    }
    FeedingLine(kind.msgOff);
    return;
  }
  if (schedule) {
    schedule->SetHold(false);
  } else if (scheduler) {
    if (scheduler->IsScheduled(kind.schedulerKind)) return;  // another one feeds already
    CSchedule* added =
        scheduler->InsertSchedule(std::make_unique<Schedule>(0, kFeedingIntervalSeconds, CSchedule::kPeriodic));
    if (added) *scheduleId = added->GetID();
  }
  *flag = 1;
  FeedingLine(kind.msgOn);
}

void SendFeedingConfig(uint32_t kind, bool on) {
  std::vector<uint8_t> packet = PacketWriter(kFeedingConfigPacket).U32(kind).U32(on ? 1 : 0).Finish();
  const int length = CConnection::GetPacketSize(kFeedingConfigPacket);
  if (length != static_cast<int>(packet.size())) return;  // the length table disagrees: not ours to send
  Connection().SendPacket(length, packet.data());
}

}  // namespace

void CSessionCompanions::SetHomunAutoFeeding(bool on) {
  CSessionCharacterData& character = CharacterOf(WholeSessionOf(*this));
  SwitchFeeding<CHomunSelfFeedingSchedule>(kHomun, on, &character.homunAutoFeed, &character.homunFeedScheduleId);
}

void CSessionCompanions::SetPetAutoFeeding(bool on) {
  CSessionCharacterData& character = CharacterOf(WholeSessionOf(*this));
  SwitchFeeding<CPetAutoFeedingSchedule>(kPet, on, &character.petAutoFeed, &character.petFeedScheduleId);
}

void CSessionCompanions::HoldAutoFeeding() {
  CSessionCharacterData& character = CharacterOf(WholeSessionOf(*this));
  if (CTimeScheduler* scheduler = CTimeScheduler::GetInstance()) {
    for (const int32_t id : {character.homunFeedScheduleId, character.petFeedScheduleId})
      if (CSchedule* schedule = id != 0 ? scheduler->FindSchedule(id) : nullptr) schedule->SetHold(true);
  }
  character.homunAutoFeed = character.petAutoFeed = 0;
}

void CSessionCompanions::SendHomunAutoFeedingConfig(bool on) { SendFeedingConfig(kHomun.configKind, on); }
void CSessionCompanions::SendPetAutoFeedingConfig(bool on) { SendFeedingConfig(kPet.configKind, on); }

void CSessionCompanions::ResetPetClass() {
  PetItemIndex() = -1;
  m_petClass = -1;
  if (CharacterOf(WholeSessionOf(*this)).petAutoFeed == 1) SendPetAutoFeedingConfig(false);
}

bool CSessionCompanions::ThrottleFiveSeconds() {
  CSessionCharacterData& character = CharacterOf(WholeSessionOf(*this));
  const uint32_t now = plat::GetTickMs();
  if (!character.throttleTime.PassedAtLeast(now, kThrottleMs)) return false;
  character.throttleTime.Set(now);
  return true;
}
