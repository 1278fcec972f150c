#include "effect/tolv_effect_script_kit.h"

#include <bit>
#include <cmath>
#include <string>

#include "3dlib/tex_mgr.h"
#include "effect/effect_env.h"
#include "effect/particle.h"
#include "effect/prim/prim_math.h"
#include "platform/rand.h"
#include "world/able_to_make_effect.h"

namespace tolv_kit {

int R(int n, int from) { return plat::Rand() % n + from; }

float RF(int n, int from, float div) { return static_cast<float>(R(n, from)) / div; }

CEffectPrim* Launch(CTolvEffect& e, int primId, float p1, float p2, float p3) {
  return e.m_lastPrim = e.LaunchPrim(primId, p1, p2, p3);
}

void Texture(CEffectPrim* p, const char* name) { CTolvEffect::SetPrimTexture(p, name); }

void NumberedTextures(CEffectPrim* p, const char* stem, const char* ext) {
  const int n = p->m_textureCount < 1 ? 1 : p->m_textureCount;
  p->m_textures.assign(static_cast<size_t>(n), nullptr);
  CTexMgr* mgr = CTexMgr::Instance();
  for (int i = 0; i < n && mgr; ++i) {
    const std::string name = stem + std::to_string(i + 1) + ext;
    p->m_textures[static_cast<size_t>(i)] = mgr->GetTexture(name.c_str(), false, false);
  }
}

void Sprite(CEffectPrim* p, const char* base) {
  const std::string stem = std::string(TOLV_FX_DIR) + base;
  SpriteFiles(p, (stem + ".spr").c_str(), (stem + ".act").c_str());
}

void SpriteFiles(CEffectPrim* p, const char* spr, const char* act) {
  p->SetSpr(spr);
  p->SetAct(act);
  p->InitParts();
}

void Anchor(CTolvEffect& e) {
  D3DTLVERTEX projected;
  ProjectToTLVertex(projected, EffectViewMatrix(), e.m_owner ? e.m_owner->m_pos : e.m_pos);
  e.m_anchor.x = projected.sx;
  e.m_anchor.y = projected.sy;
}

void YawPitch(C3dMatrix& m, float yaw, float pitch) {
  m.MakeRotationX(DegToRad(prim::Trunc(pitch)));
  m.AppendRotationY(DegToRad(prim::Trunc(yaw)));
}

void YawFirst(C3dMatrix& m, float yaw, float pitch) {
  m.MakeRotationY(DegToRad(prim::Trunc(yaw)));
  m.AppendRotationX(DegToRad(prim::Trunc(pitch)));
}

void Yaw(C3dMatrix& m, float yaw) { m.MakeRotationY(DegToRad(prim::Trunc(yaw))); }

C3dVector Along(const C3dMatrix& m, float x, float y, float z) { return m.TransformPoint(C3dVector(x, y, z)); }

float OwnerFacing(const CTolvEffect& e) { return e.m_owner ? e.m_owner->m_angle : e.m_angle; }

void SetUpSwirlBolt(CEffectPrim* p, int swirl) {
  p->m_lifetime = 60;
  const float life = Life(p);
  p->m_yaw = -p->m_angle;
  p->m_speed = p->m_radius / life * 2.0f;
  p->m_riseSpeed = 2.0f;
  p->m_riseAccel = p->m_riseSpeed / life * -2.0f;
  p->m_pitchSpeed = -2.0f;
  p->m_pitchAccel = p->m_pitchSpeed / life * -2.0f;
  p->m_spin = static_cast<float>(swirl);
  Yaw(p->m_matrix, p->m_yaw);
  p->m_drift = Along(p->m_matrix, 0, 0, 1);
  p->m_axis = p->m_drift;
}

void SetGlowAlphaKeys(CEffectPrim* p) {
  p->m_alphaKeysOn = 1;
  p->m_keyFrames = {40, 100};
  p->m_keyValues = {120, 0};
  p->m_keyValues2 = {200, 80};
}

CEffectPrim* LaunchSoulBolt(CTolvEffect& e, float swirl) {
  constexpr int kLife = 40;
  CEffectPrim* p = Launch(e, 8);
  p->m_lifetime = kLife;
  p->m_ownerOffset = C3dVector(0, -10, 0);
  p->m_radius = p->GetDistance(e.m_target.x, e.m_target.z);
  p->SetDirectionTo(e.m_target.x, e.m_target.z);
  p->m_yaw = -p->m_angle;
  p->m_speed = p->m_radius / kLife;
  p->m_riseSpeed = 3.5f;
  p->m_riseAccel = -2 * 3.5f / kLife;
  p->m_pitchSpeed = -2;
  p->m_pitchAccel = 2.0f * 2 / kLife;
  p->m_spin = swirl;
  Yaw(p->m_matrix, p->m_yaw);
  p->m_drift = Along(p->m_matrix, 0, 0, 1);
  p->m_axis = p->m_drift;
  p->m_partCount = 12;
  return p;
}

CEffectPrim* LaunchBurstRay(CTolvEffect& e, int life) {
  CEffectPrim* p = Launch(e, 3);
  p->m_lifetime = life;
  p->m_ownerOffset.y = -40;
  p->m_yaw = static_cast<float>(R(360));
  p->m_yawSpeed = RF(60, 10, 10);
  p->m_yawAccel = p->m_lifetime > 0 ? p->m_yawSpeed / Life(p) / -1.5f : 0.0f;
  p->m_angleStep = RF(25, 5, 10);
  return p;
}

CEffectPrim* LaunchSmokePuff(CTolvEffect& e, const C3dVector& displacement) {
  CEffectPrim* p = Launch(e, 5, displacement.x, displacement.y, displacement.z);
  p->m_lifetime = e.m_lifetime;
  p->m_spinSpeed = 0.75f;
  p->m_matrix.MakeRotationX(DegToRad(R(30, 75)));
  p->m_matrix.AppendRotationY(DegToRad(R(360)));
  p->m_ownerOffset.y = -9;
  p->m_speed = RF(3, 3, 10);
  p->m_size = 1.5f;
  p->m_fadeOutFrame = FadeLess(p, 3);
  Sprite(p, "\xB1\xBC\xB6\xD2\xBF\xAC\xB1\xE2");
  return p;
}

float CorrectAuxValues(CTolvEffect& e) {
  float first = std::bit_cast<float>(e.m_aux[0]);
  float second = std::bit_cast<float>(e.m_aux[1]);
  if (!(first > 0)) first = 1.0f;
  if (!(second >= 1)) second = 1.0f;
  e.m_aux[0] = std::bit_cast<int32_t>(first);
  e.m_aux[1] = std::bit_cast<int32_t>(second);
  return second < 1e6f ? second : 1e6f;
}

CEffectPrim* LaunchVolleyArrow(CTolvEffect& e) {
  CEffectPrim* p = Launch(e, 16);
  p->m_lifetime = 70;
  p->m_flags = 0x14;
  // The x of the start is drawn before its z.
  const float startX = static_cast<float>(R(10, 25));
  const float startZ = static_cast<float>(R(10, 15));
  p->m_ownerOffset = C3dVector(startX, -60, startZ);
  const float aimX = static_cast<float>(R(4) - 2);
  const float aimZ = static_cast<float>(R(4) - 2);
  const C3dVector& o = p->m_ownerOffset;
  e.m_yaw = p->m_yaw = -CRenderObject::GetAngleBetween(o.x, o.z, aimX, aimZ);
  const float ground = std::sqrt(o.x * o.x + o.z * o.z);
  e.m_pitch = p->m_pitch = CRenderObject::GetAngleBetween(o.y, ground, 0, 0);
  YawPitch(p->m_matrix, p->m_yaw, p->m_pitch);
  p->m_speed = -2.75f;
  p->m_fadeOutFrame = p->m_lifetime - 20;
  return p;
}

void LaunchVolleySplash(CTolvEffect& e, const char* texture, bool initParts) {
  CEffectPrim* p = Launch(e, 12);
  p->m_lifetime = 30;
  p->m_pitch = 90;
  p->m_radiusSpeed = 1.2f;
  p->m_radiusAccel = p->m_radiusSpeed / (Life(p) + 40) * -2;
  p->m_innerRadius = 10;
  p->m_alpha = 0;
  p->m_alphaSpeed = p->m_alphaMax / 10;
  p->m_fadeOutFrame = p->m_lifetime - 10;
  if (initParts) p->InitParts();
  Texture(p, texture);
}

}  // namespace tolv_kit
