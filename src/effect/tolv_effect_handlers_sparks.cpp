// The spark and streamer handlers of the object effects: bursts of white
// sparks that leap or bounce out of the effect along random headings, and
// squares (light, coins, item pictures) that fly out of the target point.
// Each launch fills all four records with its own random heading, length and
// start delay; the handlers are called on a short run of steps or many
// times in one step, so that one effect throws a whole burst.
#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_handlers.h"

using tolv_handlers::Rand;

namespace {

float RandF(int n) { return static_cast<float>(Rand(n)); }

constexpr int kLeapingSpark = 100;
constexpr int kBouncingSpark = 70;
constexpr int kStreamerPrim = 43;
constexpr const char* kSparkTexture = "effect\\white02.bmp";

// One spark's values, drawn in the order the fields are listed.
struct Spark {
  int frame;
  float tube;
  int16_t alpha;
  int16_t heading;
  float length;
  float heightFactor;  // leaping sparks only
  int segments;        // leaping sparks only, 0 for the bouncing ones
};

// A spark launch: every record a spark from the effect's position, the kind
// as colour type.
CEffectPrim* LaunchSparks(CTolvEffect& e, int primId, int kind, Spark (*draw)(int kind, const CTolvEffect& e)) {
  CEffectPrim* prim = e.LaunchStandard(primId, {kSparkTexture});
  prim->m_size = 0;
  CTolvEffect::ClearRings(prim);
  for (int i = 0; i < 4; ++i) {
    const Spark s = draw(kind, e);
    EffectRing& r = CTolvEffect::StartRing(prim, i, s.frame);
    r.height = s.tube;
    r.alpha = s.alpha;
    r.tilt = s.heading;
    r.radius = s.length;
    r.heights[0] = 0;
    r.vectors[0] = e.m_pos;
    if (s.segments > 0) {
      r.vectors[1].x = s.heightFactor;
      r.vectors[1].y = static_cast<float>(s.segments);
    }
    r.aux = static_cast<int16_t>(kind);
  }
  return prim;
}

Spark TrailSpark(int kind, const CTolvEffect&) {
  Spark s{};
  if (kind == 1) {
    s.frame = -Rand(11);
    s.tube = 0.1f;
    s.alpha = static_cast<int16_t>(125 + Rand(51));
  } else {
    s.frame = -30 - Rand(41);
    s.tube = 0.07f;
    s.alpha = static_cast<int16_t>(125 + Rand(121));
  }
  s.heading = static_cast<int16_t>(Rand(360));
  s.length = kind == 1 ? 5 + RandF(5) : 6 + RandF(6);
  s.segments = kind == 1 ? 3 : 4;
  s.heightFactor = 0.6f + 0.1f * RandF(7);
  return s;
}

Spark LateSpark(int, const CTolvEffect&) {
  Spark s{};
  s.frame = -Rand(31);
  s.tube = 0.05f;
  s.alpha = static_cast<int16_t>(125 + Rand(121));
  s.heading = static_cast<int16_t>(Rand(360));
  s.length = 6 + RandF(6);
  s.heightFactor = 0.8f + 0.1f * RandF(7);
  s.segments = 4;
  return s;
}

// Away from the target point, within 60 degrees of that direction.
Spark RecoilSpark(int, const CTolvEffect& e) {
  Spark s{};
  s.frame = -25 - Rand(21);
  s.tube = 0.06f;
  s.alpha = static_cast<int16_t>(125 + Rand(121));
  const int away = GetDirectionDeg(e.m_pos.x - e.m_target.x, e.m_pos.z - e.m_target.z);
  int heading = away + Rand(121) - 60;
  if (heading >= 360) heading -= 360;
  if (heading < 0) heading += 360;
  s.heading = static_cast<int16_t>(heading);
  s.length = 6 + RandF(7);
  s.heightFactor = 0.8f + 0.1f * RandF(7);
  s.segments = 3;
  return s;
}

Spark PlainSpark(int, const CTolvEffect&) {
  Spark s{};
  s.frame = -Rand(26);
  s.tube = 0.1f;
  s.alpha = static_cast<int16_t>(125 + Rand(51));
  s.heading = static_cast<int16_t>(Rand(360));
  s.length = 6 + RandF(8);
  return s;
}

// The first steps of a leaping spark's trail, so that it starts with a full
// one: the phase climbs 6 a step (at most 180) and the history moves up.
void PreRollTrail(EffectRing& r, int segments) {
  for (int step = 0; step < 10; ++step) {
    r.heights[0] += 6;
    if (r.heights[0] > 180) r.heights[0] = 180;
    for (int j = segments; j >= 1; --j) r.heights[j] = r.heights[j - 1];
  }
}

// A streamer square's values: start delay, colour code, half-diagonal, speed.
struct Streamer {
  int frame;
  uint8_t colour;
  float halfDiagonal;
  float speed;
};

// Every record a square flying out of the target point along its own random
// direction, elevation and spin.
template <class Draw>
void SetStreamers(CTolvEffect& e, CEffectPrim* prim, Draw draw) {
  for (int i = 0; i < 4; ++i) {
    const Streamer s = draw();
    EffectRing& r = CTolvEffect::StartRing(prim, i, s.frame);
    r.vectors[0] = e.m_target;
    r.radius = 12;
    r.heights[0] = s.speed;
    r.heights[1] = s.halfDiagonal;
    r.tilt = static_cast<int16_t>(Rand(360));
    r.arc = static_cast<int16_t>(Rand(360));
    r.startAngle = static_cast<int16_t>(Rand(360));
    r.heights[2] = RandF(360);
    r.alpha = 0;
    r.grown[0] = s.colour;
  }
}

Streamer LightStreamer(int kind) {
  switch (kind) {
    case 2:
      return {-2 * Rand(26), 2, 2.5f, 1.5f};
    case 3: {
      const int frame = -70 - Rand(30);
      return {frame, static_cast<uint8_t>(3 + Rand(3)), 4.0f, 1.5f};
    }
    case 4: {
      const int frame = -30 - Rand(20);
      return {frame, static_cast<uint8_t>(3 + Rand(3)), 3.0f, 1.5f};
    }
    default:
      return {-70 - Rand(30), 0, 3.5f, 1.5f};
  }
}

}  // namespace

// a.n[0] the kind: 1 short quick sparks on steps 0 and 1 with a full trail
// from the start, 3 long late ones on steps 0..4; other kinds throw none.
bool CTolvEffect::ScriptTrailSparks(const TolvScriptArgs& a) {
  FollowOwner();
  const int k = a.n[0];
  const int last = k == 1 ? 1 : k == 3 ? 4 : -1;
  if (m_frame > last) return true;
  CEffectPrim* prim = LaunchSparks(*this, kLeapingSpark, k, TrailSpark);
  if (k == 1)
    for (EffectRing& r : prim->m_rings) PreRollTrail(r, 3);
  return true;
}

bool CTolvEffect::ScriptLateSparks(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame < 6 || m_frame > 9) return true;
  LaunchSparks(*this, kLeapingSpark, a.n[0], LateSpark);
  return true;
}

bool CTolvEffect::ScriptRecoilSparks(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame > 2) return true;
  CEffectPrim* prim = LaunchSparks(*this, kLeapingSpark, a.n[0], RecoilSpark);
  prim->m_offset = m_target;
  prim->m_pos = m_pos;
  return true;
}

// a.n[0] the colour type.
bool CTolvEffect::ScriptPlainSparks(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame > 3) return true;
  CEffectPrim* prim = LaunchSparks(*this, kBouncingSpark, a.n[0], PlainSpark);
  for (EffectRing& r : prim->m_rings) r.grown[0] = 0;
  return true;
}

// a.n[0] the kind (2, 3, 4 or 0): delay, colour and size of the squares.
bool CTolvEffect::ScriptLightStreamers(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  FollowOwner();
  const int k = a.n[0];
  CEffectPrim* prim = LaunchStandard(kStreamerPrim, {k == 4 ? "effect\\white03.bmp" : "effect\\white01.bmp"});
  m_pos.y -= 9;
  ClearRings(prim);
  SetStreamers(*this, prim, [k] { return LightStreamer(k); });
  return true;
}

// a.tex the picture, a.f its half-diagonal, a.n[0] the kind (colour 6 for
// kind 1, 7 for kind 7, else 2).
bool CTolvEffect::ScriptPictureStreamers(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  FollowOwner();
  CEffectPrim* prim = LaunchStandard(kStreamerPrim, {a.tex});
  m_pos.y -= 12;
  ClearRings(prim);
  const int kind = a.n[0];
  const uint8_t colour = kind == 1 ? 6 : kind == 7 ? 7 : 2;
  const float halfDiagonal = a.f;
  SetStreamers(*this, prim, [colour, halfDiagonal] { return Streamer{-18 - Rand(30), colour, halfDiagonal, 1.0f}; });
  return true;
}

bool CTolvEffect::ScriptCoinStreamers(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  FollowOwner();
  CEffectPrim* prim = LaunchStandard(kStreamerPrim, {a.tex});
  m_pos.y -= 12;
  ClearRings(prim);
  SetStreamers(*this, prim, [] { return Streamer{-18 - Rand(30), 1, 3.5f, 1.5f}; });
  return true;
}
