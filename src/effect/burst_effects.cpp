#include "effect/burst_effects.h"

#include <algorithm>

#include "effect/effect_env.h"
#include "effect/ez2str_effect.h"
#include "effect/particle_list.h"
#include "effect/ring_band.h"
#include "effect/sprite_particle.h"
#include "effect/tolv_effect.h"
#include "platform/rand.h"
#include "resource/trunc_to_int.h"
#include "world/game_actor.h"

namespace {

constexpr float kPi = 3.141592f;
// "이팩트\particle2" and "이팩트\particle7" (code page 949).
constexpr const char kHealSpr[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\particle2.spr";
constexpr const char kHealAct[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\particle2.act";
constexpr const char kStealSpr[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\particle7.spr";
constexpr const char kStealAct[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\particle7.act";
// "effect\대폭발.tga" (code page 949).
constexpr const char kFlame[] = "effect\\\xB4\xEB\xC6\xF8\xB9\xDF.tga";
// The slot of a spark's heading (whole degrees).
constexpr int kHeadingSlot = 5;

CParticle* Quad(const C3dVector& at, int32_t flags, const char* texture, int effectId, int index) {
  CParticle* p = AcquireParticle(at.x, at.y, at.z, flags);
  if (!p) return nullptr;
  p->SetTexture(texture);
  p->m_intParam[0] = effectId;
  p->m_intParam[1] = 1;
  p->m_intParam[2] = index;
  p->m_intParam[3] = 0;
  return p;
}

CSpriteParticle* Spark(const C3dVector& at, const char* spr, const char* act, int effectId, int index) {
  CSpriteParticle* s = AcquireSpriteParticle(at.x, at.y, at.z, 1);
  if (!s) return nullptr;
  s->SetSprite(spr);
  s->SetAct(act);
  s->m_intParam[0] = effectId;
  s->m_intParam[1] = 1;
  s->m_intParam[2] = index;
  s->m_intParam[3] = 0;
  return s;
}

// A quad already in screen pixels: centre, half sizes and a turn in degrees.
void RenderScreenQuad(CParticle& p, float cx, float cy, float halfW, float halfH, int turn) {
  if (!g_renderer) return;
  const float c = GetCosDeg(turn), s = GetSinDeg(turn);
  const float xs[4] = {-halfW, halfW, -halfW, halfW}, ys[4] = {-halfH, -halfH, halfH, halfH};
  p.SetCornerUVs(p.m_corners, 0, 1, 0, 1);
  for (int i = 0; i < 4; ++i) {
    D3DTLVERTEX v = p.m_corners[i];
    v.sx = cx + xs[i] * c - ys[i] * s;
    v.sy = cy + xs[i] * s + ys[i] * c;
    v.sz = 0;
    v.rhw = 1;
    p.m_quad.verts4[i] = v;
  }
  p.m_quad.texture = p.m_texture;
  p.m_quad.reserved = 0;
  p.m_quad.srcAlphaMode = static_cast<uint32_t>(p.m_srcBlend);
  p.m_quad.destAlphaMode = static_cast<uint32_t>(p.m_destBlend);
  p.m_submit(&p.m_quad, static_cast<uint32_t>(p.m_renderFlags));
}

// Billboard matrix: scale, then a place around the position.
void PlaceBillboard(CParticle& p, float size, const C3dVector& offset) {
  p.m_local.MakeScale(size, size, 1);
  p.m_local.AppendTranslation(offset);
}

// Fades in by `in` a step from 0 up to `top` and out to 0 over the last
// `outSteps` steps before `last`.
int RiseAndFade(int frame, int last, float in, int top, int outSteps) {
  const int rising = std::min(top, TruncToInt(in * static_cast<float>(frame + 1)));
  const int left = last - 1 - frame;
  if (left >= outSteps) return rising;
  return std::min(rising, top * left / outSteps);
}

}  // namespace

void CBurstEffect::ReleaseParticles() {
  for (std::vector<CParticle*>* list : m_lists) ReleaseParticleList(*list);
}

// --- Bash: a flash on the screen, 40 pixels above the effect position.

void CBash::Init() {
  float px = 0, py = 0, rhw = 0;
  if (g_renderer) g_renderer->ProjectPoint(m_pos, EffectViewMatrix(), &px, &py, &rhw);
  m_centreX = px;
  m_centreY = py - 40.0f;
  for (int i = 0; i < kRays; ++i) {
    CParticle* p = Quad(m_pos, 1, "effect\\alpha_down.tga", m_effectId, i);
    if (!p) continue;
    p->m_angle = static_cast<float>(36 * i);
    p->m_alpha = 0;
    m_rays.push_back(p);
  }
  const int sparks = CTolvEffect::LighterEffects() ? kLighterSparks : kSparks;
  for (int i = 0; i < sparks; ++i) {
    CParticle* p = Quad(m_pos, 1, "EFFECT\\alpha_center.tga", m_effectId, i);
    if (!p) continue;
    p->m_angle = static_cast<float>(plat::Rand() % 360);
    p->m_speed = static_cast<float>(2 + plat::Rand() % 5);
    p->m_offset = C3dVector();
    p->m_alpha = 255;
    m_sparks.push_back(p);
  }
}

void CBash::Update() {
  const int alpha = RiseAndFade(m_frame, m_lastFrame, 28.333334f, 170, 10);
  for (CParticle* p : m_rays) {
    p->m_alpha = alpha;
    ++p->m_age;
  }
  for (CParticle* p : m_sparks) {
    const int a = TruncToInt(p->m_angle);
    p->m_offset.x += GetCosDeg(a) * p->m_speed;
    p->m_offset.y += GetSinDeg(a) * p->m_speed;
    p->m_alpha = std::max(0, p->m_alpha - 6);
    ++p->m_age;
  }
}

void CBash::Render() {
  for (CParticle* p : m_rays) {
    const int a = TruncToInt(p->m_angle);
    // Each ray runs 30 pixels outward from the centre.
    RenderScreenQuad(*p, m_centreX + GetCosDeg(a) * 30.0f, m_centreY + GetSinDeg(a) * 30.0f, 30.0f, 4.0f, a);
  }
  for (CParticle* p : m_sparks) RenderScreenQuad(*p, m_centreX + p->m_offset.x, m_centreY + p->m_offset.y, 4, 4, 0);
}

// --- Glass wall: four panels boxing the owner, and its own .str effect.

CGlassWall::CGlassWall() : CBurstEffect(13, 9999) { m_lists = {&m_panels}; }

CGlassWall::~CGlassWall() = default;

void CGlassWall::Init() {
  // Two panels 2.6 units away along z, two 3 units away along x.
  const struct {
    float x0, z0, x1, z1;
  } walls[] = {{-3, 2.6f, 3, 2.6f}, {-3, -2.6f, 3, -2.6f}, {3, -2.6f, 3, 2.6f}, {-3, -2.6f, -3, 2.6f}};
  constexpr float kHeight = 12.0f;
  for (int i = 0; i < 4; ++i) {
    CParticle* p = Quad(m_pos, 1, "effect\\ring_blue.tga", m_effectId, i);
    if (!p) continue;
    const auto& w = walls[i];
    const float xs[4] = {w.x0, w.x1, w.x0, w.x1}, zs[4] = {w.z0, w.z1, w.z0, w.z1};
    const float ys[4] = {-kHeight, -kHeight, 0, 0};
    for (int c = 0; c < 4; ++c) {
      p->m_corners[c].sx = xs[c];
      p->m_corners[c].sy = ys[c];
      p->m_corners[c].sz = zs[c];
    }
    p->m_alpha = 150;
    p->m_destBlend = 6;
    m_panels.push_back(p);
  }
  m_child = std::make_unique<CEZ2STREffect>();
  m_child->SetOwner(m_ownerId);
  m_child->SetTarget(m_targetId);
  m_child->m_pos = m_pos;
  m_child->m_effectId = m_effectId;
  m_child->Init();
}

void CGlassWall::Update() {
  const CGameActor* owner = FindOwner(m_ownerId);
  const float facing = owner ? owner->m_angle : 0.0f;
  for (CParticle* p : m_panels) {
    p->m_pos = m_pos;
    // Turned by the owner's facing, kept in world orientation.
    p->m_local.MakeRotationY((facing - CameraLongitude()) * kPi / 180.0f);
    ++p->m_age;
  }
  if (m_child) {
    m_child->m_pos = m_pos;
    m_child->Update();
    ++m_child->m_frame;
  }
}

void CGlassWall::Render() {
  for (CParticle* p : m_panels) p->Render(false, 0, 1, 0, 1, 0, true);
  if (m_child) m_child->Render();
}

void CGlassWall::ReleaseParticles() {
  CBurstEffect::ReleaseParticles();
  if (m_child) m_child->ReleaseParticles();
}

// --- Healing rays with sparks rising on every second step.

void CHealSp::Init() {
  const float sizes[] = {15, 25, 35};
  for (int layer = 0; layer < 3; ++layer) {
    for (int i = 0; i < 10; ++i) {
      CParticle* p = Quad(m_pos, 1, "effect\\alpha_down.tga", m_effectId, i);
      if (!p) continue;
      p->m_intParam[3] = layer;
      p->m_size = sizes[layer];
      p->m_angle = static_cast<float>(36 * i);
      p->m_alpha = 0;
      m_rays.push_back(p);
    }
  }
  m_sparks.reserve(static_cast<size_t>(m_lastFrame / 2 + 1));
}

void CHealSp::Update() {
  const int alpha = RiseAndFade(m_frame, m_lastFrame, 10.0f, 150, 20);
  for (CParticle* p : m_rays) {
    p->m_pos = m_pos;
    p->m_alpha = alpha;
    const int a = TruncToInt(p->m_angle) + m_frame;
    const float r = p->m_size / 5.0f;
    p->m_local.MakeScale(0.5f, p->m_size / 2.0f, 1);
    p->m_local.AppendTranslation(C3dVector(GetCosDeg(a) * r, -p->m_size / 2.0f, GetSinDeg(a) * r));
    ++p->m_age;
  }
  if (m_frame % 2 == 0) {
    if (CSpriteParticle* s = Spark(m_pos, kHealSpr, kHealAct, m_effectId, static_cast<int>(m_sparks.size()))) {
      s->SetParamInt(kHeadingSlot, plat::Rand() % 360);
      s->m_auxVec = C3dVector();
      m_sparks.push_back(s);
    }
  }
  for (CParticle* p : m_sparks) {
    auto& s = static_cast<CSpriteParticle&>(*p);
    const int h = s.ParamInt(kHeadingSlot);
    s.m_pos = m_pos;
    s.m_auxVec += C3dVector(GetCosDeg(h) * 0.2f, -0.8f, GetSinDeg(h) * 0.2f);
    s.m_local.MakeTranslation(s.m_auxVec.x, s.m_auxVec.y, s.m_auxVec.z);
    s.m_alpha = std::max(0, s.m_alpha - 5);
    ++s.m_age;
  }
}

void CHealSp::Render() {
  for (CParticle* p : m_rays) p->Render(false, 0, 1, 0, 1, 0, true);
  for (CParticle* p : m_sparks) static_cast<CSpriteParticle*>(p)->Render();
}

// --- Magnum break: a growing ring and five tiers of flames.

void CMagnumBreak::Init() {
  for (int i = 0; i < 10; ++i) {
    CParticle* p = Quad(m_pos, 513, "effect\\ring_yellow.tga", m_effectId, i);
    if (!p) continue;
    p->m_angle = static_cast<float>(36 * i);
    p->m_alpha = 0;
    m_ring.push_back(p);
  }
  for (int tier = 0; tier < 5; ++tier) {
    for (int i = 0; i < 10; ++i) {
      CParticle* p = Quad(m_pos, 1, kFlame, m_effectId, i);
      if (!p) continue;
      p->m_intParam[3] = tier;
      p->m_angle = static_cast<float>(36 * i + 18 * tier);
      p->m_alpha = 0;
      m_flames.push_back(p);
    }
  }
}

void CMagnumBreak::Update() {
  const int alpha = RiseAndFade(m_frame, m_lastFrame, 51.0f, 255, 15);
  const auto grow = static_cast<float>(m_frame + 1);
  for (CParticle* p : m_ring) {
    const int a = TruncToInt(p->m_angle);
    p->m_pos = m_pos;
    p->m_alpha = alpha;
    PlaceBillboard(*p, 2.0f + grow * 0.2f, C3dVector(GetCosDeg(a) * grow, -2, GetSinDeg(a) * grow));
    ++p->m_age;
  }
  for (CParticle* p : m_flames) {
    const int a = TruncToInt(p->m_angle);
    const auto tier = static_cast<float>(p->m_intParam[3]);
    const float r = grow * (0.6f + 0.1f * tier);
    p->m_pos = m_pos;
    p->m_alpha = alpha;
    PlaceBillboard(*p, 1.5f + grow * 0.15f, C3dVector(GetCosDeg(a) * r, -3.0f * (tier + 1), GetSinDeg(a) * r));
    ++p->m_age;
  }
}

void CMagnumBreak::Render() {
  for (CParticle* p : m_ring) p->Render(false, 0, 1, 0, 1, 0, true);
  for (CParticle* p : m_flames) p->Render(false, 0, 1, 0, 1, 0, true);
}

// --- Steal: sparks thrown out that fall back to the ground.

void CSteal::Init() {
  for (int i = 0; i < kSparks; ++i) {
    CSpriteParticle* s = Spark(m_pos, kStealSpr, kStealAct, m_effectId, i);
    if (!s) continue;
    s->SetParamInt(kHeadingSlot, plat::Rand() % 360);
    s->m_speed = static_cast<float>(5 + plat::Rand() % 5) / 10.0f;
    s->m_velocity = C3dVector(0, -static_cast<float>(10 + plat::Rand() % 10) / 10.0f, 0);
    s->m_auxVec = C3dVector();
    m_sparks.push_back(s);
  }
}

void CSteal::Update() {
  for (CParticle* p : m_sparks) {
    auto& s = static_cast<CSpriteParticle&>(*p);
    const int h = s.ParamInt(kHeadingSlot);
    s.m_pos = m_pos;
    s.m_velocity.y += 0.08f;  // falls back
    s.m_auxVec += C3dVector(GetCosDeg(h) * s.m_speed, s.m_velocity.y, GetSinDeg(h) * s.m_speed);
    s.m_auxVec.y = std::min(s.m_auxVec.y, 0.0f);  // not below the ground height
    s.m_local.MakeTranslation(s.m_auxVec.x, s.m_auxVec.y, s.m_auxVec.z);
    ++s.m_age;
  }
}

void CSteal::Render() {
  for (CParticle* p : m_sparks) static_cast<CSpriteParticle*>(p)->Render();
}
