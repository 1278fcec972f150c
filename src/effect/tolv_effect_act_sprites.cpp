// The act-sprite scripts of the object effects: a strike picture turned by
// the view to one of four actions, a demonstration flash, ghosts and bats
// circling over the owner, and two sprays of particle sprites thrown up and
// away from the target.
#include <string>

#include "effect/effect_env.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_rows.h"
#include "effect/tolv_effect_script_kit.h"
#include "platform/rand.h"

namespace {

constexpr int kPlacedPrim = 46;
constexpr int kAttachedPrim = 51;
constexpr int kCirclingPrim = 84;
constexpr int kSwirlPrim = 8;
// Each clip in its own colour (render flags and the mover's flags alike).
constexpr uint32_t kClipColour = 0x200;
constexpr int kSprayParts = 7;

#define FX_DIR "\xC0\xCC\xC6\xD1\xC6\xAE\\"

std::string Spr(const char* base) { return std::string(FX_DIR) + base + ".spr"; }
std::string Act(const char* base) { return std::string(FX_DIR) + base + ".act"; }

void RingsAfterFirstOff(CEffectPrim* p) {
  for (size_t i = 1; i < 4; ++i) p->m_rings[i].active = 0;
}

// The action of the strike picture by the view angle e (0..359) of the way
// from the target to the effect.
int StrikeAction(int e) {
  static constexpr int kByQuarter[4] = {2, 1, 0, 3};  // 0..89, 90..179, 180..269, 270..359
  return kByQuarter[prim::Mod(e, 360) / 90];
}

void FinishParticle(CEffectPrim* p) {
  p->SetSpr(Spr("particle1").c_str());
  p->SetAct(Act("particle1").c_str());
  p->m_partCount = kSprayParts;
  p->InitParts();
}

constexpr int kSwirls[3] = {-90, 0, 90};

}  // namespace

bool CTolvEffect::ScriptDirectionalStrike(const TolvScriptArgs& a) {
  const int k = a.n[0];
  FollowOwner();
  if (m_frame != 0) return true;
  if (k == 0) PlaySound("effect\\mon_\xC4\xA7\xC5\xF5\xB0\xE6.wav");
  CEffectPrim* p = m_lastPrim = LaunchPrim(kPlacedPrim, 0, 0, 0);
  p->m_lifetime = m_lifetime;
  EffectRing& r = p->m_rings[0];
  r.active = 1;
  r.height = 0;
  r.vectors[2] = m_target;
  switch (k) {
    case 0:
      p->m_alpha = 200;
      p->SetSpr(Spr("\xC4\xA7\xC5\xF5\xB0\xE6_").c_str());
      p->SetAct(Act("\xC4\xA7\xC5\xF5\xB0\xE6_").c_str());
      p->m_frameDelay = 2;
      p->m_size = 2.5f;
      break;
    default: {
      const char* base = k == 1   ? "wink"
                         : k == 2 ? "fvoice"
                                  : "\xC7\xE5\xB5\xE5\xB7\xB9\xB5\xE5\xBD\xBA\xC7\xC7\xBE\xEE";
      p->SetSpr(Spr(base).c_str());
      p->SetAct(Act(base).c_str());
      p->m_frameDelay = 6;
      p->m_size = 1;
      p->m_loopFrames = false;
      p->m_flags |= kClipColour;
      break;
    }
  }
  p->m_renderFlags |= kClipColour;
  const int d = GetDirectionDeg(m_pos.x - m_target.x, m_pos.z - m_target.z);
  p->SetAction(StrikeAction(d + prim::Trunc(CameraLongitude())), 16, 1);
  p->InitParts();
  RingsAfterFirstOff(p);
  return true;
}

bool CTolvEffect::ScriptDemonstration(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  FollowOwner();
  CEffectPrim* p = m_lastPrim = LaunchPrim(kAttachedPrim, 0, 0, 0);
  p->m_lifetime = m_lifetime;
  EffectRing& r = p->m_rings[0];
  r.active = 1;
  r.frame = 0;
  r.height = 0;
  r.vectors[2] = C3dVector(m_pos.x, m_pos.y - 1.0f, m_pos.z);
  r.grown[4] = 0;
  p->m_size = 1.2f;
  p->m_alpha = 200;
  const char* base = "\xB5\xA5\xB8\xF3\xBD\xBA\xC6\xAE\xB7\xB9\xC0\xCC\xBC\xC7";
  p->SetSpr(Spr(base).c_str());
  p->SetAct(Act(base).c_str());
  p->m_frameDelay = 4;
  p->SetAction(0, 16, 0);
  p->InitParts();
  RingsAfterFirstOff(p);
  return true;
}

bool CTolvEffect::ScriptGhostsAndBats(const TolvScriptArgs& a) {
  const int k = a.n[0];
  FollowOwner();
  if (m_frame < 0 || m_frame > 9) return true;
  CEffectPrim* p = m_lastPrim = LaunchPrim(kCirclingPrim, 0, 0, 0);
  p->m_lifetime = m_lifetime;
  EffectRing& r = p->m_rings[0];
  r.frame = 0;
  r.active = 1;
  p->m_size = 1.5f;
  r.vectors[0] = m_pos;
  r.startAngle = 0;
  r.tilt = 0;
  // Each later one fades in to a fainter alpha; the bats of kind 2 start with one bright leader.
  r.heights[1] = k == 2 && m_frame == 0 ? 250.0f : static_cast<float>((10 - m_frame) * 3);
  r.grown[0] = k == 2 ? 2 : 1;
  r.grown[2] = static_cast<uint8_t>(k);
  r.radius = 16;
  r.height = 4;
  p->m_alpha = 0;
  const char* base = k == 0 ? "\xC0\xAF\xB7\xC9" : "\xB9\xDA\xC1\xE3";
  p->SetSpr(Spr(base).c_str());
  p->SetAct(Act(base).c_str());
  p->m_frameDelay = 2;
  p->m_renderFlags |= kClipColour;
  p->SetAction(0, 16, 1);
  p->InitParts();
  RingsAfterFirstOff(p);
  return true;
}

bool CTolvEffect::ScriptParticleFan(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  const float x = m_pos.x, z = m_pos.z, tx = m_target.x, tz = m_target.z;
  for (int s : kSwirls) {
    CEffectPrim* p = m_lastPrim = LaunchPrim(kSwirlPrim, 0, 0, 0);
    p->m_ownerOffset = C3dVector(tx - x, -10.0f, tz - z);
    p->m_radius = p->GetDistance((x + tx) / 2.0f, (z + tz) / 2.0f);
    p->SetDirectionTo(2.0f * x - tx, 2.0f * z - tz);  // away from the target
    tolv_kit::SetUpSwirlBolt(p, s);
    p->m_red = 160 + plat::Rand() % 81;
    p->m_green = 160 + plat::Rand() % 81;
    p->m_blue = 255;
    p->m_size = 1.5f + 0.1f * static_cast<float>(plat::Rand() % 6);
    FinishParticle(p);
  }
  return true;
}

bool CTolvEffect::ScriptParticleFountain(const TolvScriptArgs&) {
  if (m_frame < 0 || m_frame > 4) return true;
  const float x = m_pos.x, z = m_pos.z;
  for (int s : kSwirls) {
    CEffectPrim* p = m_lastPrim = LaunchPrim(kSwirlPrim, 0, 0, 0);
    p->m_ownerOffset = C3dVector(0.0f, -10.0f, 0.0f);
    p->m_radius = p->GetDistance(x, z);
    const int r2 = plat::Rand() % 7;
    const int r1 = plat::Rand() % 7;
    p->SetDirectionTo(x + static_cast<float>(r1 - 3), z + static_cast<float>(r2 - 3));
    tolv_kit::SetUpSwirlBolt(p, s);
    p->m_red = 160 + plat::Rand() % 81;
    p->m_green = 255;
    p->m_blue = 160 + plat::Rand() % 81;
    p->m_size = 1.0f + 0.1f * static_cast<float>(plat::Rand() % 6);
    FinishParticle(p);
  }
  return true;
}
