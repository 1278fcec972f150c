#include "world/character_npc.h"

#include <vector>

#include "3dlib/renderer.h"
#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world/character_render.h"

namespace {

// The seven appearance words the renderer takes, as the records carry them:
// body palette, head palette, the three headgears, garment, body costume.
void StandingLooks(const StandingAppearRecord& r, int32_t out[7]) {
  const int32_t v[7] = {r.subclassB[4], r.subclassB[3], r.subclassA[1], r.subclassB[1],
                        r.subclassB[2], r.subclassC,    r.subclassD};
  for (int i = 0; i < 7; ++i) out[i] = v[i];
}
void MovingLooks(const MovingAppearRecord& r, int32_t out[7]) {
  const int32_t v[7] = {r.subclassB[4], r.subclassB[3], r.subclassA[1], r.subclassB[1],
                        r.subclassB[2], r.subclassC,    r.body};
  for (int i = 0; i < 7; ++i) out[i] = v[i];
}

}  // namespace

CCharacterNpc::CCharacterNpc() = default;
CCharacterNpc::~CCharacterNpc() = default;

void CCharacterNpc::EnsureRenderer() {
  if (!m_charRender) m_charRender = std::make_unique<CCharacterRender>(0, 0);
}

void CCharacterNpc::UpdateRenderer(const int32_t looks[7]) {
  CCharacterRender& r = *m_charRender;
  r.m_target = m_pos;
  r.m_job = m_baseJob;
  r.m_sex = m_sex;
  r.m_head = m_appearance[2];
  r.m_bodyPalette = looks[0];
  r.m_headPalette = looks[1];
  r.m_accessoryBottom = looks[2];
  r.m_accessoryTop = looks[3];
  r.m_accessoryMid = looks[4];
  r.m_robe = looks[5];
  r.m_costume = looks[6];
}

int CCharacterNpc::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  int32_t looks[7] = {};
  switch (msg) {
    case kActorMsgReappear:
    case kActorMsgAppear: {
      CGameActor::SendMsg(sender, msg, p1, p2, p3, p4);
      const auto* record = reinterpret_cast<const StandingAppearRecord*>(p1);
      if (!record) return 0;
      if (msg == kActorMsgAppear) {
        m_isVisible = !IsHiddenNpcClass(record->job);
        SetGuildEmblem(record->guildId, record->emblemVersion);
        EnsureRenderer();
      }
      if (!m_charRender) return 0;
      StandingLooks(*record, looks);
      UpdateRenderer(looks);
      return 0;
    }
    case kActorMsgMoveKnown:
    case kActorMsgMoveKnown2:
    case kActorMsgAppearMoving:
    case kActorMsgAppearMoving2: {
      CGameActor::SendMsg(sender, msg, p1, p2, p3, p4);
      const auto* record = reinterpret_cast<const MovingAppearRecord*>(p1);
      if (!record) return 0;
      if (msg == kActorMsgAppearMoving || msg == kActorMsgAppearMoving2) EnsureRenderer();
      if (!m_charRender) return 0;
      MovingLooks(*record, looks);
      UpdateRenderer(looks);
      return 0;
    }
    default:
      return CNpc::SendMsg(sender, msg, p1, p2, p3, p4);
  }
}

void CCharacterNpc::Render(const C3dMatrix&) {
  if (!m_isVisible || !m_isBodyVisible || !m_charRender || !g_renderer) return;
  m_charRender->m_target = m_pos;
  m_charRender->m_action = m_curAction;
  m_charRender->m_frame = m_curMotion;
  std::vector<RPQuadFace*> prims;
  bool drawn = false;
  m_charRender->RenderInWorld(&prims, m_isPickable, &drawn);
  const int sx = ToScreenInt(m_charRender->m_screenX), sy = ToScreenInt(m_charRender->m_screenY);
  m_screenRhw = m_charRender->m_pickDepth;
  if (drawn)
    SetRenderedRect(m_charRender->m_pickBox, sx, sy);
  else
    SetScreenPos(static_cast<float>(sx), static_cast<float>(sy));
  for (RPQuadFace* prim : prims) g_renderer->AddRP(prim, kBlendEarlyAlpha);
}
