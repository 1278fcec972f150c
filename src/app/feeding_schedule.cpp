#include "app/feeding_schedule.h"

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/schedule_host.h"
#include "ui/window_ids.h"

namespace {

void FeedOrWarn(int msgMailOpen, int feedRequest) {
  const ScheduleHost& host = GetScheduleHost();
  // Feeding would take the item the player may be attaching to a mail.
  if (host.isWindowOpen && host.isWindowOpen(kWndMailCompose)) {
    AddChatLine(GetScheduleMsgStr(msgMailOpen), kChatRed);
    return;
  }
  if (CMode* game = g_modeMgr.GetGameMode<CMode>()) game->SendMsg(feedRequest, 1);
}

FeedingState ReadFeedingState() {
  const ScheduleHost& host = GetScheduleHost();
  return host.getFeedingState ? host.getFeedingState() : FeedingState{};
}

}  // namespace

CHomunSelfFeedingSchedule::CHomunSelfFeedingSchedule(int32_t lastTime, int interval, int kind)
    : CSchedule(lastTime, interval, kind, CSchedulerIDAlocator::GetNewID(), 0) {}

void CHomunSelfFeedingSchedule::OnTime(int32_t now) {
  m_lastTime = now;  // repeats every interval whatever its kind
  const FeedingState state = ReadFeedingState();
  if (state.homunId == 0 || !state.homunAutoFeed || state.homunHunger >= kHungerLimit) return;
  FeedOrWarn(kMsgMailOpen, kFeedRequest);
}

CPetAutoFeedingSchedule::CPetAutoFeedingSchedule(int32_t lastTime, int interval, int kind)
    : CSchedule(lastTime, interval, kind, CSchedulerIDAlocator::GetNewID(), 0) {}

void CPetAutoFeedingSchedule::OnTime(int32_t now) {
  m_lastTime = now;
  const FeedingState state = ReadFeedingState();
  if (state.petId == -1 || !state.petAutoFeed || state.petHunger >= kHungerLimit) return;
  FeedOrWarn(kMsgMailOpen, kFeedRequest);
}
