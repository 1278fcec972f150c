// The weather and spray handlers of the object effects: clouds, fog banks
// and stars spread around the local player (not the owner) that can run for
// ever, a sparkle spray launched every second step around the owner, and a
// debris burst that shakes the view and throws stones and ice shards.
#include <cstring>
#include <string>

#include "3dlib/world.h"
#include "effect/effect_env.h"
#include "effect/particle.h"
#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_handlers.h"
#include "platform/rand.h"
#include "resource/gat_res.h"
#include "world/able_to_make_effect.h"
#include "world/mode_services.h"

using tolv_handlers::Rand;

namespace {

float RandF(int n) { return static_cast<float>(Rand(n)); }

// 25 .. 25 + spread - 1 units away, on a random side.
float AwayOnRandomSide(int spread) {
  float v = 25 + RandF(spread);
  if (Rand(2) == 0) v = -v;
  return v;
}

// The style each weather kind draws its clouds with (0 for the rest).
uint8_t WeatherStyle(int k) {
  static constexpr int kStyles[][2] = {{3, 12},  {5, 14},  {7, 16},  {8, 17},  {9, 23},
                                       {11, 14}, {12, 16}, {13, 17}, {14, 24}, {15, 25}};
  for (const auto& s : kStyles)
    if (s[0] == k) return static_cast<uint8_t>(s[1]);
  return 0;
}

constexpr const char* kStarMap = "ecl_fild01.rsw";
// The game mode's request that sets the view shake's amplitudes (a pointer to each of three floats).
constexpr int kRequestShakeAmplitudes = 135;

}  // namespace

// a.n[0] the kind: 0 low clouds (already passed when the player stands
// higher), 3 fog on the ground, 9 and 15 stars, the rest clouds overhead.
bool CTolvEffect::ScriptWeather(const TolvScriptArgs& a) {
  const CWorld* world = EffectWorld();
  if (world && world->m_player) m_pos = world->m_player->GetPos();
  if (m_frame == kWrapFrame) {
    m_frame = 0;
    m_lifetime = kWrapFrame + 1;
  }
  if (m_frame != 0) return true;
  const int k = a.n[0];
  CEffectPrim* prim = LaunchStandard(33);
  if (k == 9 || k == 15) {
    tolv_handlers::SetTextures(prim, tolv_handlers::NumberedNames("effect\\star", 6, ".bmp"));
  } else {
    prim->m_textureCount = 3;
    static constexpr const char* kFog[3] = {"effect\\fog1.tga", "effect\\fog2.tga", "effect\\fog3.tga"};
    static constexpr const char* kCloud[3] = {"effect\\cloud4.tga", "effect\\cloud1.tga", "effect\\cloud2.tga"};
    SetPrimTexture(prim, (k == 3 ? kFog : kCloud)[Rand(3)]);
  }
  const float x = m_pos.x, z = m_pos.z;
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.heights[7] = static_cast<float>(k);
    r.arc = 45;
    if (k == 0) {
      r.heights[6] = -152;
      if (m_pos.y > -152) r.frame = 300;
    }
    r.alpha = 0;
    r.grown[0] = 0;
    r.startAngle = static_cast<int16_t>(300 + Rand(200));
    float ox = 0, oy = 0, oz = 0;
    if (k == 0 || k == 2 || k == 5) {
      oy = k == 0 ? RandF(10) - 125 : k == 2 ? RandF(10) : 20 + RandF(10);
      ox = RandF(300) - 150;
      oz = RandF(300) - 150;
    } else if (k == 3) {
      ox = RandF(300) - 150;
      oz = RandF(300) - 150;
      const float ground = world && world->m_attr ? world->m_attr->GetHeight(x + ox, z + oz) : 0.0f;
      oy = ground - 20 - RandF(5);
    } else if (k == 9 || k == 15) {
      oy = 80 + RandF(10);
      ox = 25 + RandF(200);
      oz = 25 + RandF(200);
      if (std::strcmp(EffectMapName(), kStarMap) == 0) {
        ox = 25 + RandF(400);
        oz = 25 + RandF(400);
      }
      if (Rand(2) == 0) ox = -ox;
      if (Rand(2) == 0) oz = -oz;
    } else {
      oy = 40 + RandF(10);
      ox = AwayOnRandomSide(200);
      oz = AwayOnRandomSide(200);
    }
    // The height is absolute, not from the player.
    r.vectors[0] = C3dVector(x + ox, oy, z + oz);
    for (int h = 0; h < 4; ++h) r.heights[h] = RandF(360);
    r.radius = k == 3 ? 35 + RandF(10) : 30 + RandF(20);
    r.heights[8] = RandF(360);
    r.grown[2] = WeatherStyle(k);
  }
  return true;
}

// a.n[0] the kind: 0 small slow sparkles, 2 and 3 larger quick ones (3 with
// its own sound).
bool CTolvEffect::ScriptSparkleSpray(const TolvScriptArgs& a) {
  D3DTLVERTEX projected;
  ProjectToTLVertex(projected, EffectViewMatrix(), m_owner ? m_owner->m_pos : m_pos);
  m_anchor.x = projected.sx;
  m_anchor.y = projected.sy;
  FollowOwner();
  const int k = a.n[0];
  if (m_frame == 0)
    PlaySound(k == 3 ? "effect\\\xBC\xD2\xBF\xEF \xC3\xBC\xC0\xCE\xC1\xF6.wav" : "effect\\EF_IncAgility.wav");
  if (m_frame % 2 != 0) return true;
  CEffectPrim* prim = m_lastPrim = LaunchPrim(16, 0, 0, 0);
  prim->m_lifetime = 50;
  prim->m_matrix.MakeRotationY(DegToRad(Rand(360)));
  const float d = static_cast<float>(2 + Rand(7));
  const float* m = prim->m_matrix.m;
  prim->m_ownerOffset = C3dVector(m[6] * d + m[9], m[7] * d + m[10], m[8] * d + m[11]);
  prim->m_matrix.MakeRotationX(DegToRad(90));
  if (k < 2) {
    prim->m_speed = (20 + RandF(50)) / 100;
    prim->m_width = (20 + RandF(100)) / 10;
    prim->m_height = 0.1f + 0.1f * RandF(4);
  } else {
    prim->m_speed = (40 + RandF(50)) / 100;
    prim->m_width = (40 + RandF(100)) / 10;
    prim->m_height = 0.1f + 0.05f * RandF(6);
  }
  prim->m_alpha = 0;
  prim->m_alphaMax = 60;
  prim->m_alphaSpeed = prim->m_alphaMax / 20;
  prim->m_fadeOutFrame = prim->m_lifetime - 20;
  SetPrimTexture(prim, "effect\\ac_center2.tga");
  return true;
}

// Shakes the view, then throws two stones and two ice shards on tilted paths.
bool CTolvEffect::ScriptDebrisBurst(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  if (GetGameModeState()) {
    SendModeRequest(kRequestQuake, 1);
    // One pointer per strength, as the game mode reads them.
    static const float kAmplitudes[3] = {1.0f, 0.24f, 0.2f};
    SendModeRequest(kRequestShakeAmplitudes, reinterpret_cast<intptr_t>(&kAmplitudes[0]),
                    reinterpret_cast<intptr_t>(&kAmplitudes[1]), reinterpret_cast<intptr_t>(&kAmplitudes[2]));
  }
  for (int i = 0; i < 4; ++i) {
    CEffectPrim* prim = m_lastPrim = LaunchPrim(117, 0, 0, 0);
    prim->m_lifetime = m_lifetime;
    prim->m_flags = 1;
    // Two values the launch draws and does not use; drawn all the same so
    // that the ones after them stay as they are.
    Rand(360);
    plat::Rand();
    prim->m_ownerOffset = C3dVector(0, 10, 0);
    prim->m_size = (300 + RandF(50)) / 100;
    prim->m_height = 18;
    prim->m_yaw = RandF(360);
    prim->m_pitch = 60 + RandF(40);
    prim->m_matrix.MakeRotationX(DegToRad(static_cast<int>(prim->m_pitch)));
    prim->m_matrix.AppendRotationY(DegToRad(static_cast<int>(prim->m_yaw)));
    prim->m_matrix2 = prim->m_matrix;
    prim->m_speed = 1;
    prim->m_accel = 0.01f;
    prim->m_alpha = 20;
    prim->m_interval = 15;
    prim->m_changeFrame = 12;
    prim->m_change0 = -1.2f;
    prim->m_change1 = 0;
    prim->m_fadeOutFrame = prim->m_lifetime - 10;
    SetPrimTexture(prim, i < 2 ? "effect\\stone.bmp" : "effect\\ice.tga");
  }
  return true;
}
