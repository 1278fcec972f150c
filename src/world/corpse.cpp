#include "world/corpse.h"

#include "platform/clock.h"
#include "resource/act_res.h"

CCorpse::CCorpse() {
  m_isVisible = true;
  m_altDepth = true;
  m_actionStartTime = plat::GetTickMs();
}

CCorpse::~CCorpse() = default;

bool CCorpse::OnProcess() {
  const float t = static_cast<float>(plat::GetTickMs() - m_actionStartTime) / 24.0f;
  m_curAction = GetDirection(m_angle) + m_baseAction;
  const CActRes* act = GetAct();
  const int count = act ? act->GetMotionCount(m_curAction) : 0;
  m_curMotion = count > 0 ? count - 1 : 0;
  SetArgb(t < kLifeFrames ? static_cast<int>(255.0f - t) : 0, -1, -1, -1);
  return t < kLifeFrames;
}
