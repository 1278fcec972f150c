#pragma once
// The game mode's requests in flight (a group of CGameModeState, reached
// through PendingRequests()): the flags that hold a request until the
// server's answer, the times requests were last sent (each is sent at most
// so often), the keep-alive, the queue of requests sent again and the stat
// raises still to send. Per entry: the map-entry reset clears the flags and
// stamps the times. Main thread only.

#include <array>
#include <cstdint>
#include <list>

#include "platform/tick_stamp.h"

class CModeRequests {
 public:
  int m_bRequest45Pending = 0;
  uint32_t m_request45Time = 0;
  int m_bTradeAddPending = 0;
  int m_tradeAddAmount = 0;
  // The request throttles: never stamped before the first request (or the
  // map-entry reset), so the first request of a session always goes.
  plat::TickStamp m_lastActionRequestTime;
  plat::TickStamp m_lastRequest20Time;
  plat::TickStamp m_lastRequest31Time;
  plat::TickStamp m_lastRequest84Time;
  int m_bKeepAliveAnswered = 1;
  uint32_t m_lastKeepAliveTime = 0;
  int m_bEmotionPending = 0;
  int m_bItemUsePending = 0;
  int m_bItemUse2Pending = 0;
  int m_bStatusRequestPending = 0;
  int m_bSkillUpPending = 0;  // a guild skill level-up was asked for; the skill list's answer clears it
  // A whisper-block request by name (the social group's m_blockName) waits
  // for its answer.
  int m_bBlockRequestPending = 0;
  std::list<std::array<int, 4>> m_resendQueue;  // the third word is an id
  uint32_t m_lastResendTime = 0;
  uint32_t m_lastSecondTick = 0;
  int m_request105Value = 0;
  int m_serverTimeCount = 0;
  std::array<uint8_t, 6> m_statRaiseCounts{};
  // The card whose use was asked last (handed to the card-target window).
  int m_cardComposeIndex = 0;
};
