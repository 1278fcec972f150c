#include "effect/sprite_particle.h"

#include "3dlib/texture.h"
#include "effect/effect_env.h"
#include "resource/act_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr float kDegToRad = kPi3d / 180.0f;
constexpr float kByteToUnit = 0.003921569f;  // 1 / 255 as the layers' colours have always used it
constexpr uint32_t kAdditiveFlags = 5;

template <class Res>
Res* Swap(Res* held, const char* name) {
  if (held) held->Unlock();
  CResMgr* mgr = CResMgr::GetInstance();
  Res* res = mgr && name ? dynamic_cast<Res*>(mgr->GetRes(name)) : nullptr;
  if (res) res->Lock();
  return res;
}

}  // namespace

CSpriteParticle::CSpriteParticle(float x, float y, float z, int32_t renderFlags) : CParticle(x, y, z, renderFlags) {
  Reset();
}

CSpriteParticle::~CSpriteParticle() = default;

void CSpriteParticle::Reset() {
  CParticle::Reset();
  m_auxVec = C3dVector();
  m_aux0 = m_frameDelay = m_aux1 = 0;
  m_spr = nullptr;
  m_act = nullptr;
  m_action = m_motion = 0;
  m_playMode = kPlayLoop;
}

void CSpriteParticle::SetSprite(const char* name) { m_spr = Swap(m_spr, name); }

void CSpriteParticle::SetAct(const char* name) { m_act = Swap(m_act, name); }

void CSpriteParticle::DropResources() {
  if (m_spr) m_spr->Unlock();
  if (m_act) m_act->Unlock();
  m_spr = nullptr;
  m_act = nullptr;
}

void CSpriteParticle::Render() {
  if (!m_spr || !m_act || !g_renderer) return;
  if (m_playMode != kPlayFrozen) {
    const int count = m_act->GetMotionCount(m_action);
    const int delay = TruncToInt(m_frameDelay);
    if (delay == 0 || (m_age >= delay && m_age % delay == 0)) ++m_motion;
    if (m_motion >= count) {
      if (m_playMode == kPlayLoop) {
        m_motion = 0;
      } else if (m_playMode == kPlayOnce) {
        m_lifetime = -1.0f;
        return;
      } else if (m_playMode == kPlayHoldLast) {
        m_motion = count - 1;
      }
    }
  }

  const C3dMatrix view = EffectViewMatrix();
  float px = 0, py = 0, rhw = 0;
  g_renderer->ProjectPoint(m_pos, view, &px, &py, &rhw);
  const float scale = g_renderer->GetSpriteScale(rhw);

  // Size, roll, the camera's pitch and heading, the position, then the
  // effect's own matrix: the placement of every layer, and the view.
  C3dMatrix placement, step;
  placement.MakeScale(m_size, m_size, 1.0f);
  placement.AppendRotationZ(m_angle * kDegToRad);
  placement.AppendRotationX(CameraLatitude() * kDegToRad);
  placement.AppendRotationY(CameraLongitude() * kDegToRad);
  placement.AppendTranslation(m_pos);
  placement.SetProduct(placement, m_local);
  step.SetProduct(placement, view);

  const uint32_t* palette = m_spr->GetPalette();
  const CMotion* motion = m_act->GetMotion(m_action, m_motion);
  for (const CSprClip& clip : motion->sprClips) {
    if (clip.sprIndex == -1) continue;
    const SprImg* image = m_spr->GetSprite(clip.clipType, clip.sprIndex);
    if (!image) continue;
    CTexture* texture = image->tex;
    float uv[4] = {0, 0, 0, 0};  // left, top, right, bottom
    if (texture) {
      uv[2] = texture->GetWidth() ? static_cast<float>(image->width) / static_cast<float>(texture->GetWidth()) : 0;
      uv[3] = texture->GetHeight() ? static_cast<float>(image->height) / static_cast<float>(texture->GetHeight()) : 0;
    } else {
      texture = g_renderer->FindSpriteTexture(image, palette, uv);
      if (!texture) texture = g_renderer->GetSpriteTexture(image, palette, uv);
    }
    const bool mirrored = (clip.flags & 1) != 0;
    SetCornerUVs(m_corners, uv[3], uv[1], mirrored ? uv[2] : uv[0], mirrored ? uv[0] : uv[2]);
    RPQuadFace* rp = g_renderer->GetQuadRP();
    for (int i = 0; i < 4; ++i) rp->verts4[i] = m_corners[i];
    rp->texture = texture;
    rp->reserved = 0;
    rp->mtPreset = 0;
    if (m_flags & 0x200) {
      const uint32_t alpha =
          static_cast<uint32_t>(TruncToInt(static_cast<float>(m_alpha) * kByteToUnit * clip.a * kByteToUnit * 255.0f)) &
          0xFF;
      const uint32_t colour = (alpha << 24) | (uint32_t{clip.r} << 16) | (uint32_t{clip.g} << 8) | clip.b;
      for (D3DTLVERTEX& v : rp->verts4) v.color = colour;
    }
    const float sx = clip.zoomx * scale / (g_renderer->GetHpc() * rhw);
    const float sy = clip.zoomy * scale / (g_renderer->GetVpc() * rhw);
    const float w = image->width, h = image->height;
    C3dMatrix layer, full;
    layer.MakeScale(sx * w / 2, sy * h / 2, 1.0f);
    layer.AppendRotationZ(static_cast<float>(clip.angle) * kDegToRad);
    layer.AppendTranslation(
        C3dVector((static_cast<float>(clip.x) + w / 2) * sx, (static_cast<float>(clip.y) + h / 2) * sy, 0));
    full.SetProduct(layer, step);
    for (D3DTLVERTEX& v : rp->verts4) {
      g_renderer->ProjectVertex(C3dVector(v.sx, v.sy, v.sz), full, &v);
      if (m_depthBias != 0) {
        v.rhw += m_depthBias;
        v.sz = RhwToDepth(v.rhw);
      }
    }
    rp->srcAlphaMode = 5;
    rp->destAlphaMode = static_cast<uint32_t>(m_renderFlags) == kAdditiveFlags ? 2 : 6;
    g_renderer->AddRP(rp, static_cast<uint32_t>(m_renderFlags));
  }
}
