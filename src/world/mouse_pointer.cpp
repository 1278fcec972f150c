#include "world/mouse_pointer.h"

#include "3dlib/world.h"
#include "platform/clock.h"
#include "resource/act_res.h"
#include "resource/gat_res.h"
#include "world/game_mode_state.h"

CMousePointer::CMousePointer() {
  m_isScreenSpace = true;
  m_isVisible = false;
  m_actionStartTime = plat::GetTickMs();
  SetSpr("cursors.spr");
  SetAct("cursors.act");
  SetAction(3, 2, 0);
}

CMousePointer::~CMousePointer() = default;

bool CMousePointer::OnProcess() {
  m_curAction = m_baseAction;
  if (const CActRes* act = GetAct()) {
    const float delay = m_motionDelay > 0.0f ? m_motionDelay : 1.0f;
    const float frames = static_cast<float>(plat::GetTickMs() - m_actionStartTime) / 24.0f / delay;
    m_curMotion = static_cast<int>(frames) % act->GetMotionCount(m_curAction);
  }
  if (m_hideCountdown != 0 && --m_hideCountdown == 0) m_isVisible = false;
  return true;
}

int CMousePointer::SendMsg(CGameObject*, int msg, intptr_t p1, intptr_t p2, intptr_t, intptr_t) {
  if (msg == kMsgShowAt) {
    const auto* cell = reinterpret_cast<const float*>(p1);
    if (!cell) return 0;
    m_pos.x = cell[0];
    m_pos.z = cell[1];
    const CGameModeState* state = GetGameModeState();
    const C3dAttr* grid = state && state->m_world ? state->m_world->m_attr : nullptr;
    m_pos.y = grid ? grid->GetHeight(m_pos.x, m_pos.z) : 0.0f;
    m_isVisible = true;
    m_hideCountdown = 0;
    m_argb = p2 ? 0xFFFF0000u : 0xFFFFFFFFu;
  } else if (msg == kMsgHide) {
    m_hideCountdown = static_cast<int>(p1);
    if (p1 == 0) m_isVisible = false;
  }
  return 0;
}
