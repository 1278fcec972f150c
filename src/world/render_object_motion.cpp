// The motion clock of render objects: actions, the three sequence modes and
// the sound events of the frames passed.

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "3dlib/world.h"
#include "net/replay_mgr.h"
#include "platform/clock.h"
#include "resource/act_res.h"
#include "resource/res_mgr.h"
#include "sound/sound_mgr.h"
#include "tables/sprite_data_info_mgr.h"
#include "world/mode_services.h"
#include "world/render_object.h"

namespace {

// In state 45 the clock counts the frames of this act ("인간족\몸통\여\아크비숍_여2.Act").
constexpr const char* kState45Act =
    "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xBF\xA9\\\xBE\xC6\xC5\xA9\xBA\xF1\xBC\xF3_\xBF\xA9"
    "2.Act";

float ReplayFactor() {
  if (!g_replayPlaying) return 1.0f;
  CReplayMgr* replay = CReplayMgr::GetInstance();
  return replay ? replay->GetActionSpeedFactor() : 1.0f;
}

// A frame number from a count of frames; negative, huge and non-finite
// counts give 0 or INT_MAX rather than an undefined conversion.
int FrameOf(float t) {
  if (!(t > 0.0f)) return 0;
  if (t >= static_cast<float>(INT_MAX)) return INT_MAX;
  return static_cast<int>(t);
}

uint8_t TicksPerStep(uint8_t n) { return n ? n : 1; }

}  // namespace

const CActRes* CRenderObject::ClockAct() const {
  if (m_state != 45) return m_act;
  CResMgr* mgr = CResMgr::GetInstance();
  return mgr ? dynamic_cast<const CActRes*>(mgr->GetRes(kState45Act)) : nullptr;
}

int CRenderObject::GetFrameCount(int action) const {
  const CActRes* act = ClockAct();
  if (!act) return 1;
  if (const CSpriteDataInfoMgr* table = CSpriteDataInfoMgr::GetInstance()) {
    const int n = table->GetInt(act->GetFileName(), action);
    if (n > 0) return n;
  }
  return act->GetMotionCount(action);
}

void CRenderObject::ClearSequences() {
  m_stepSeqOn = 0;
  m_doubleRunOn = 0;
  m_timedActionOn = 0;
}

void CRenderObject::SetAction(int action, int, int playMode) {
  const bool replay = g_replayPlaying != 0;
  const float factor = ReplayFactor();
  float delay = 0.0f;
  if (m_act) {
    if (const CSpriteDataInfoMgr* table = CSpriteDataInfoMgr::GetInstance())
      delay = table->GetFloat(m_act->GetFileName(), action);
    if (!(delay > 0.0f)) delay = m_act->GetDelay(action);
  }
  if (replay) delay *= factor;
  if (delay > 0.0f) m_motionDelay = delay;
  if (!(m_motionDelay >= 1.0f)) m_motionDelay = replay && factor > 0.0f ? factor : 1.0f;
  float d = m_motionDelay * m_motionSpeed;
  if (replay) d *= factor;
  if (d > 0.0f) m_motionDelay = d;
  m_baseAction = m_curAction = action;
  m_curMotion = 0;
  m_playMode = playMode;
  m_motionFinished = false;
  m_repeatCount = m_motionSpeed = 1.0f;
  ClearSequences();
}

void CRenderObject::SetMotionSequence(const int actions[5], const int motions[5], int timed, uint32_t duration,
                                      int loop) {
  ClearSequences();
  m_stepSeqOn = 1;
  m_seqEnded = 0;
  for (int i = 0; i < 5; ++i) {
    m_seqStepActions[i] = static_cast<uint8_t>(actions[i]);
    m_seqStepMotions[i] = static_cast<uint8_t>(motions[i]);
  }
  m_seqAction = m_seqStepActions[0];
  m_seqMotion = m_seqStepMotions[0];
  m_seqIndex = 0;
  m_seqEndMotion = 4;
  m_seqLoop = loop;
  m_seqTimed = timed;
  m_seqEndTime = timed ? plat::GetTickMs() + duration : 0;
  m_seqTick = 1;
}

void CRenderObject::SetDoubleRun(int action, int startMotion, int endMotion, int timed, uint32_t duration, int loop) {
  ClearSequences();
  m_doubleRunOn = 1;
  m_seqEnded = 0;
  m_seqAction = m_seqNextAction = static_cast<uint8_t>(action);
  m_seqMotion = m_seqIndex = static_cast<uint8_t>(startMotion);
  m_seqEndMotion = m_seqNextMotion = static_cast<uint8_t>(endMotion);
  m_doubleRunState = 2;
  m_seqLoop = loop;
  m_seqTimed = timed;
  m_seqEndTime = timed ? plat::GetTickMs() + duration : 0;
  m_seqTick = 1;
}

void CRenderObject::SetTimedAction(int action, int startMotion, int endMotion, int nextAction, int nextMotion,
                                   int timed, uint32_t duration, int loop) {
  ClearSequences();
  m_timedActionOn = 1;
  m_seqEnded = 0;
  m_seqAction = static_cast<uint8_t>(action);
  m_seqMotion = m_seqIndex = static_cast<uint8_t>(startMotion);
  m_seqEndMotion = static_cast<uint8_t>(endMotion);
  m_seqNextAction = static_cast<uint8_t>(nextAction);
  m_seqNextMotion = static_cast<uint8_t>(nextMotion);
  m_seqLoop = loop;
  m_seqTimed = timed;
  m_seqEndTime = timed ? plat::GetTickMs() + duration : 0;
  m_seqTick = 1;
}

void CRenderObject::SetSeqEndTime(uint32_t msFromNow) { m_seqEndTime = plat::GetTickMs() + msFromNow; }

void CRenderObject::ProcessMotion() {
  m_curAction = m_baseAction + GetDirection(m_angle);
  const uint32_t now = plat::GetTickMs();
  const float elapsed = static_cast<float>(now - m_actionStartTime) / 24.0f;
  const CActRes* act = ClockAct();
  if (!act) return;
  if (m_stepSeqOn) {
    StepSequence(now);
    return;
  }
  if (m_doubleRunOn) {
    StepDoubleRun(now, elapsed);
    return;
  }
  if (m_timedActionOn) {
    StepTimedAction(now);
    return;
  }
  const float delay = m_motionDelay > 0.0f ? m_motionDelay : 1.0f;
  if (m_motionFinished || m_holdMotion) {
    m_curMotion = std::min(m_curMotion, act->GetMotionCount(m_curAction) - 1);
    return;
  }
  if (m_playMode == 0) {
    m_curMotion = FrameOf(elapsed / delay) % act->GetMotionCount(m_curAction);
  } else if (m_playMode == 1) {
    const int n = std::max(GetFrameCount(m_curAction), 1);
    const float t = elapsed / delay;
    m_curMotion = FrameOf(t) % n;
    const float passes = t / static_cast<float>(n);
    if (passes >= 1.0f) {
      m_curMotion = n - 1;
      if (passes >= m_repeatCount) m_motionFinished = true;
    }
  }
}

void CRenderObject::StepSequence(uint32_t now) {
  const int shown = m_seqEnded ? 4 : std::min<int>(m_seqIndex, 4);
  m_seqAction = m_seqStepActions[shown];
  m_seqMotion = m_seqStepMotions[shown];
  if (m_seqEnded && m_seqEndTime == 0) {
    m_stepSeqOn = 0;
    m_playMode = 1;
  }
  m_baseAction = m_seqAction;
  m_curAction = m_baseAction + GetDirection(m_angle);
  m_curMotion = m_seqMotion;
  if (!m_seqTimed || !m_stepSeqOn) return;
  if (plat::TimeReached(now, m_seqEndTime)) {
    m_stepSeqOn = 0;
    m_seqEndTime = 0;
    m_playMode = 1;
    m_motionFinished = true;
    return;
  }
  if (!m_seqEnded && m_seqTick % TicksPerStep(m_seqTicksPerStep) == 0) {
    if (m_seqIndex >= 4) {
      if (m_seqLoop) {
        m_seqIndex = 0;
        return;
      }
      m_seqIndex = 4;
      m_seqEnded = 1;
    } else {
      ++m_seqIndex;
    }
  }
  ++m_seqTick;
}

// The double run and the timed action show the running pair, or once ended
// the next pair; an ended run without an end time switches the timed-action
// flag off (the double run too: its own flag stays, as it always has).
void CRenderObject::ShowRunOrNextPair() {
  if (!m_seqEnded) {
    m_baseAction = m_seqAction;
    m_curMotion = m_seqMotion;
  } else {
    m_baseAction = m_seqNextAction;
    m_curMotion = m_seqNextMotion;
    if (m_seqEndTime == 0) {
      m_timedActionOn = 0;
      m_playMode = 1;
    }
  }
  m_curAction = m_baseAction + GetDirection(m_angle);
}

void CRenderObject::StepDoubleRun(uint32_t now, float elapsed) {
  ShowRunOrNextPair();
  if (!m_seqTimed) return;
  // A cleared end time counts as passed: once timed out the run holds.
  if (plat::TimeReached(now, m_seqEndTime)) {
    m_seqEndTime = 0;
    m_playMode = 1;
    m_motionFinished = true;
    return;
  }
  if (!m_seqEnded) {
    const float delay = m_motionDelay > 0.0f ? m_motionDelay : 1.0f;
    uint8_t motion = m_seqMotion;
    if (m_doubleRunState == 2)
      motion = static_cast<uint8_t>(FrameOf(elapsed * 2.0f / delay));
    else if (m_doubleRunState == 3)
      motion = static_cast<uint8_t>(int64_t{255} + FrameOf(elapsed * 2.0f / delay) - m_seqEndMotion);
    if (motion > m_seqEndMotion) {
      if (m_doubleRunState == 2) {
        ++m_seqTick;
        m_doubleRunState = 3;
        m_seqMotion = 0;
        return;
      }
      m_doubleRunState = 0;
      motion = m_seqEndMotion;
      m_seqEnded = 1;
    }
    m_seqMotion = motion;
  }
  ++m_seqTick;
}

void CRenderObject::StepTimedAction(uint32_t now) {
  ShowRunOrNextPair();
  if (!m_seqTimed || !m_timedActionOn) return;
  if (plat::TimeReached(now, m_seqEndTime)) {
    m_timedActionOn = 0;
    m_seqEndTime = 0;
    m_playMode = 1;
    m_motionFinished = true;
    return;
  }
  if (!m_seqEnded) {
    if (m_seqTick % TicksPerStep(m_seqTicksPerStep) == 0) {
      if (m_seqLoop && m_seqNextAction == 0 && m_seqNextMotion != 0) {
        --m_seqMotion;
        m_seqNextMotion = 0;
      } else {
        ++m_seqMotion;
      }
    }
    if (m_seqMotion > m_seqEndMotion) {
      if (!m_seqLoop) {
        m_seqMotion = m_seqEndMotion;
        m_seqEnded = 1;
      } else if (m_seqNextAction != 0) {
        m_seqMotion = m_seqIndex;
      } else {
        m_seqMotion = static_cast<uint8_t>(m_seqIndex + 1);
        m_seqNextMotion = 1;
        ++m_seqTick;
        return;
      }
    }
  }
  ++m_seqTick;
}

void CRenderObject::PlayMotionSounds() {
  if (m_baseAction != m_soundAction) m_soundMotion = 0;
  const CActRes* act = m_act;
  const int current = m_curMotion;
  int remembered = m_soundMotion;
  if (act && current != remembered) {
    float px = 0.0f, pz = 0.0f;
    const CWorld* world = RunningWorld();
    if (world && world->m_player) {
      const C3dVector p = world->m_player->GetPos();
      px = p.x;
      pz = p.z;
    }
    auto play = [&](int frame) {
      const CMotion* motion = act->GetMotion(m_curAction, frame);
      if (!motion || motion->eventId < 0) return;
      const std::string& name = act->GetEventName(motion->eventId);
      if (name.find(".wav") != std::string::npos)
        CSoundMgr::PlayWave(name, m_pos.x - px, 0.0f, m_pos.z - pz, 250, 40, 1.0f);
    };
    if (current > remembered) {
      for (int f = remembered + 1; f <= current; ++f) play(f);
    } else {
      const int last = act->GetMotionCount(m_curAction) - 1;
      remembered = std::min(remembered, last);
      for (int f = remembered + 1; f <= last; ++f) play(f);
      for (int f = 0; f <= current; ++f) play(f);
    }
  }
  m_soundMotion = current;
  m_soundAction = m_baseAction;
}
