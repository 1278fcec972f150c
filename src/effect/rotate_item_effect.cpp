#include "effect/rotate_item_effect.h"

#include "effect/effect_env.h"
#include "effect/particle_list.h"
#include "resource/trunc_to_int.h"
#include "world/game_actor.h"

namespace {

constexpr float kPi = 3.141592f;
// "유저인터페이스\item\쿠나이_독.bmp" (code page 949).
constexpr const char kItemPicture[] =
    "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xC4\xED\xB3\xAA\xC0\xCC_\xB5\xB6.bmp";
constexpr int kRadiusSlot = 3;
constexpr int kStillFrames = 5;
// Alpha each copy loses against the quad before it.
constexpr int kFirstCopyFade = 150, kLaterCopyFade = 25;

// Whole degrees brought into 0..359.
int Wrap360(int d) { return ((d % 360) + 360) % 360; }

}  // namespace

void CRotateItemEffect::Init() {
  m_quads.reserve(kQuads);
  for (int i = 0; i < kQuads; ++i) {
    CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
    if (!p) continue;
    p->m_intParam[0] = m_effectId;
    p->m_intParam[1] = 1;
    p->m_intParam[2] = i;
    p->m_intParam[3] = 0;
    p->SetTexture(kItemPicture);
    p->m_size = 2.5f;
    p->SetColor(255, 200, 255);
    p->m_angle = 360.0f;
    p->m_speed = 0.4f;
    p->m_alpha = 255;
    p->SetParamFloat(kRadiusSlot, 13.0f);
    p->m_destBlend = 6;
    p->m_offset = C3dVector();
    p->m_local.MakeIdentity();
    m_quads.push_back(p);
  }
}

void CRotateItemEffect::Update() {
  for (CParticle* p : m_quads) {
    p->m_pos = m_pos;
    OrbitStep(*p);
    ++p->m_age;
  }
}

void CRotateItemEffect::OrbitStep(CParticle& p) {
  if (m_frame < kStillFrames) return;
  const int index = p.m_intParam[2];
  if (index == 0) {
    const float turn = 45.0f * p.m_speed;
    p.m_angle = static_cast<float>(TruncToInt(turn + p.m_angle) % 360);
    if (CGameActor* owner = FindOwner(m_ownerId))
      owner->m_angle = static_cast<float>(TruncToInt(turn + owner->m_angle) % 360);
  } else {
    m_trailAlpha -= index == 1 ? kFirstCopyFade : kLaterCopyFade;
    p.m_alpha = m_trailAlpha;
    p.m_angle = m_trailAngle;
  }
  const int a = TruncToInt(p.m_angle);
  const float r = p.ParamFloat(kRadiusSlot);
  p.m_offset = C3dVector(GetCosDeg(a) * r, -8.0f, GetSinDeg(a) * r);
  m_trailAngle = static_cast<float>(Wrap360(a - 5));
  m_trailAlpha = p.m_alpha;
  // A copy that has faded out keeps the matrix it had.
  if (p.m_alpha <= 0) return;
  p.m_local.MakeScale(p.m_size, p.m_size, 1);
  p.m_local.AppendRotationX(CameraLatitude() / 180.0f * kPi);
  p.m_local.AppendRotationY(static_cast<float>(Wrap360(a + 45)) / 180.0f * kPi);
  p.m_local.AppendTranslation(p.m_offset);
}

void CRotateItemEffect::Render() {
  for (CParticle* p : m_quads) p->Render(false, 0, 1, 0, 1, 0, true);
}

void CRotateItemEffect::ReleaseParticles() { ReleaseParticleList(m_quads); }
