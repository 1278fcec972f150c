// The built per-id scripts of the object effects: the plain animation
// script, the sound-and-animation family, the casting and ground-ring
// families with their two launch routines, and the owner burst of id 16.
#include <algorithm>

#include "3dlib/tex_mgr.h"
#include "effect/effect_env.h"
#include "effect/particle.h"
#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_handlers.h"
#include "effect/tolv_effect_rows.h"
#include "effect/tolv_effect_script_kit.h"
#include "platform/rand.h"
#include "world/able_to_make_effect.h"

namespace {

constexpr float kStrOffsetY = -80.0f;
constexpr int kCastCircleLifetime = 70;
constexpr int kCastCirclePrim = 23;
constexpr int kCastCircleWidePrim = 25;  // variant 33

CTexture* GetEffectTexture(const char* name) {
  CTexMgr* mgr = CTexMgr::Instance();
  return mgr && name ? mgr->GetTexture(name, false, false) : nullptr;
}

}  // namespace

void CTolvEffect::RaiseLifetime(int floor) { m_lifetime = std::max(m_lifetime, floor); }

CEffectPrim* CTolvEffect::LaunchStandard(int primId, std::initializer_list<const char*> textures,
                                         uint32_t renderFlags) {
  CEffectPrim* prim = m_lastPrim = LaunchPrim(primId, 0, 0, 0);
  prim->m_renderFlags = renderFlags;
  prim->m_lifetime = m_lifetime;
  if (textures.size() > 0) {
    prim->m_textureCount = static_cast<int>(textures.size());
    prim->m_textures.clear();
    for (const char* name : textures) prim->m_textures.push_back(GetEffectTexture(name));
  }
  return prim;
}

void CTolvEffect::SetPrimTexture(CEffectPrim* prim, const char* name) {
  prim->m_textures.assign(static_cast<size_t>(std::max(prim->m_textureCount, 1)), nullptr);
  prim->m_textures[0] = GetEffectTexture(name);
}

void CTolvEffect::ClearRings(CEffectPrim* prim) {
  for (EffectRing& ring : prim->m_rings) ring = EffectRing{};
}

EffectRing& CTolvEffect::StartRing(CEffectPrim* prim, int index, int frame) {
  EffectRing& ring = prim->m_rings[static_cast<size_t>(std::clamp(index, 0, 3))];
  ring.active = 1;
  ring.frame = frame;
  return ring;
}

void CTolvEffect::SetupSprite(CEffectPrim* prim, const char* spr, const char* act, int action, int loop) {
  prim->SetSpr(spr);
  prim->SetAct(act);
  prim->SetAction(action, 16, loop);
  prim->InitParts();
}

void CTolvEffect::WrapLongFrame(bool setLifetime) {
  if (m_frame != kWrapFrame) return;
  m_frame = 0;
  if (setLifetime) m_lifetime = kWrapFrame + 1;
}

bool CTolvEffect::Script52(const TolvScriptArgs&) { return StepStrAnimation(0.0f, kStrOffsetY, 0.0f); }

// a.tex the wave ("*": one of the two fire hit waves), a.n[0] its frame,
// a.n[1] the frame of a quake (-1 none), sent before that frame's .str step.
bool CTolvEffect::ScriptSoundAndStr(const TolvScriptArgs& a) {
  if (a.tex && m_frame == a.n[0]) {
    if (a.tex[0] == '*')
      PlaySound(plat::Rand() % 2 == 0 ? "_enemy_hit_fire1.wav" : "_enemy_hit_fire2.wav");
    else
      PlaySound(a.tex);
  }
  if (a.n[1] >= 0 && m_frame == a.n[1]) tolv_rows::SendQuake(0);
  return StepStrAnimation(0.0f, kStrOffsetY, 0.0f);
}

// a.tex the texture, a.n[0] the variant, a.n[1] 0 for one casting circle,
// 1 for two nested ring sets.
bool CTolvEffect::ScriptCasting(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  PlaySound("effect\\EF_BeginSpell.wav");
  if (a.n[1] == 0) {
    LaunchColumnRings(a.tex, a.n[0]);
  } else {
    LaunchRingSetPair(a.tex, a.tex, a.n[0]);
  }
  return true;
}

bool CTolvEffect::ScriptGroundRing(const TolvScriptArgs& a) {
  if (m_frame == 0) LaunchColumnRings(a.tex, 3);
  return true;
}

void CTolvEffect::LaunchColumnRings(const char* texture, int kind) {
  RaiseLifetime(kCastCircleLifetime);
  FollowOwner();
  const bool wide = kind == 33;
  if (wide) kind = 0;
  CEffectPrim* prim = LaunchStandard(wide ? kCastCircleWidePrim : kCastCirclePrim, {texture});
  prim->m_size = static_cast<float>(kind);
  ClearRings(prim);
  // Three open bands of decreasing height and growing radius, and the column.
  static constexpr tolv_handlers::Band kBands[4] = {{315, 25, 0, 180, 4.5f, 70},
                                                    {315, 22, 90, 180, 5.0f, 57},
                                                    {315, 19, 180, 180, 5.5f, 45},
                                                    {360, 250, 0, 70, 4.0f, 89}};
  for (int i = 0; i < 4; ++i) tolv_handlers::SetBand(StartRing(prim, i), kBands[i]);
}

bool CTolvEffect::Script16(const TolvScriptArgs&) {
  if (LighterEffects()) return true;
  tolv_kit::Anchor(*this);
  if (m_frame != 0) return true;
  PlaySound("effect\\EF_Bash.wav");
  m_lastPrim = LaunchPrim(4, 0, 0, 0);
  m_lastPrim->m_lifetime = 40;
  m_lastPrim->m_flags |= CEffectPrim::kFlagMoveAtOnce;
  m_lastPrim->m_ownerOffset.y = -40;
  m_lastPrim->m_radius = 100;
  m_lastPrim->m_alpha = 0;
  m_lastPrim->m_alphaMax = 170;
  m_lastPrim->m_alphaSpeed = m_lastPrim->m_alphaMax / 6;
  m_lastPrim->m_fadeOutFrame = m_lastPrim->m_lifetime - 10;
  SetPrimTexture(m_lastPrim, "effect\\alpha_down.tga");
  for (int i = 0; i < 20; ++i) {
    CEffectPrim* p = m_lastPrim = LaunchPrim(3, 0, 0, 0);
    p->m_lifetime = 40;
    p->m_ownerOffset.y = -40;
    p->m_yaw = static_cast<float>(plat::Rand() % 360);
    p->m_yawSpeed = static_cast<float>(plat::Rand() % 60 + 10) / 10.0f;
    p->m_yawAccel = p->m_yawSpeed / static_cast<float>(p->m_lifetime) / -1.5f;
    p->m_angleStep = static_cast<float>(plat::Rand() % 25 + 5) / 10.0f;
    p->m_height = static_cast<float>(plat::Rand() % 40 + 20);
    p->m_heightSpeed = static_cast<float>(plat::Rand() % 30 + 20) / 10.0f;
    p->m_alpha = 0;
    p->m_alphaMax = 200;
    p->m_alphaSpeed = p->m_alphaMax / 10;
    p->m_fadeOutFrame = p->m_lifetime - p->m_lifetime / 3;
    SetPrimTexture(p, "EFFECT\\alpha_center.tga");
  }
  return true;
}
