#include "effect/billboard_effects.h"

#include <algorithm>
#include <cstdio>

#include "effect/effect_env.h"
#include "effect/particle_list.h"
#include "platform/rand.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr float kPi = 3.141592f;

// Up is -y: the light ball's centre and the fireworks' launch height.
constexpr float kSphereLift = 10.0f;
constexpr float kShellLift = 15.0f;

CParticle* Quad(const C3dVector& at, const char* texture, int effectId, int index) {
  CParticle* p = AcquireParticle(at.x, at.y, at.z, 1);
  if (!p) return nullptr;
  p->SetTexture(texture);
  p->m_intParam[0] = effectId;
  p->m_intParam[1] = 1;
  p->m_intParam[2] = index;
  p->m_intParam[3] = 0;
  return p;
}

int RandIn(int low, int high) { return low + plat::Rand() % (high - low + 1); }
int RandomSign() { return plat::Rand() % 2 ? 1 : -1; }

// The size swings 5 percent either side of its base with the phase (degrees).
float Pulse(float base, int phase) { return base * (1.0f + 0.05f * GetSinDeg(phase % 360)); }

bool AnyShows(const std::vector<CParticle*>& list) {
  return std::any_of(list.begin(), list.end(), [](const CParticle* p) { return p->m_alpha >= 1; });
}

void RenderShown(const std::vector<CParticle*>& list, bool useLocalOnly) {
  for (CParticle* p : list)
    if (p->m_alpha >= 1) p->Render(useLocalOnly, 0, 1, 0, 1, 0, true);
}

// --- Light ball slots.
constexpr int kGlowFadeAge = 299;  // glows brighten before this age, dim after
constexpr int kRayFadeAge = 500;   // rays hold their alpha until this age
constexpr float kRayGrowthLimit = 10.0f;

// --- Star slots.
constexpr int kStarLifeSlot = 0;  // int: the age from which it fades out
constexpr int kStarBaseSlot = 1;  // float: its size before the pulse
constexpr int kStarFadeInAge = 80;

// --- Firework slots.
constexpr int kWaitSlot = 0;     // int: ticks left before the shell rises
constexpr int kFadeSlot = 1;     // int: alpha lost a tick after the burst
constexpr int kFallSlot = 2;     // float: the fall built up since the burst
constexpr int kTwinkleSlot = 3;  // int: where the spark's twinkle window starts
constexpr int kEchoSteps = 3;    // the echo takes the spark's place this often
constexpr float kEchoSize = 0.6f;
constexpr float kSparkSize = 1.5f;

struct Rgb {
  int16_t r, g, b;
};
constexpr Rgb kSparkColours[] = {{255, 70, 70}, {70, 255, 70}, {255, 255, 90}, {255, 70, 255}, {70, 70, 255}};

}  // namespace

// ---------------------------------------------------------------- light ball

void CLightSphereEffect::Init() {
  const C3dVector centre(m_pos.x, m_pos.y - kSphereLift, m_pos.z);
  m_glows.reserve(kGlows);
  for (int i = 0; i < kGlows; ++i) {
    CParticle* p = Quad(centre, "effect\\thunder_center.bmp", m_effectId, i);
    if (!p) continue;
    p->m_alpha = 0;
    p->m_size = 3.5f;
    p->m_angle = static_cast<float>(90 * i);  // pulse phase
    m_glows.push_back(p);
  }
  m_rays.reserve(2 * kRaysPerPlane);
  for (int i = 0; i < 2 * kRaysPerPlane; ++i) {
    CParticle* p = Quad(centre, "effect\\white02.bmp", m_effectId, i);
    if (!p) continue;
    p->m_alpha = 40;
    p->m_size = 1.0f;
    p->m_angle = static_cast<float>(plat::Rand() % 360);   // the ray's heading in its plane
    p->m_angle2 = static_cast<float>(plat::Rand() % 360);  // the wander of its length
    if (plat::Rand() % 2)
      p->SetColor(55, 55, 255);
    else
      p->SetColor(105, 105, 255);
    PlaceRay(*p);
    m_rays.push_back(p);
  }
}

// A thin triangle in world space: a base 1 unit wide at the centre and both
// far corners at the tip.
void CLightSphereEffect::PlaceRay(CParticle& ray) const {
  const int heading = TruncToInt(ray.m_angle);
  const float c = GetCosDeg(heading), s = GetSinDeg(heading);
  const bool alongX = ray.m_intParam[2] < kRaysPerPlane;
  const C3dVector dir = alongX ? C3dVector(c, s, 0) : C3dVector(0, s, c);
  const C3dVector side = alongX ? C3dVector(-s * 0.5f, c * 0.5f, 0) : C3dVector(0, c * 0.5f, -s * 0.5f);
  const float length = ray.m_size * (1.0f + GetSinDeg(TruncToInt(ray.m_angle2) % 360));
  const C3dVector& base = ray.m_pos;
  const C3dVector tip(base.x + dir.x * length, base.y + dir.y * length, base.z + dir.z * length);
  const C3dVector corners[4] = {C3dVector(base.x + side.x, base.y + side.y, base.z + side.z), tip,
                                C3dVector(base.x - side.x, base.y - side.y, base.z - side.z), tip};
  for (int i = 0; i < 4; ++i) {
    ray.m_corners[i].sx = corners[i].x;
    ray.m_corners[i].sy = corners[i].y;
    ray.m_corners[i].sz = corners[i].z;
  }
}

void CLightSphereEffect::Update() {
  const C3dVector centre(m_pos.x, m_pos.y - kSphereLift, m_pos.z);
  const float tilt = CameraLatitude() / 180.0f * kPi;
  for (CParticle* p : m_glows) {
    p->m_pos = centre;
    p->m_alpha = p->m_age < kGlowFadeAge ? std::min(255, p->m_alpha + 1) : std::max(0, p->m_alpha - 1);
    p->m_angle = static_cast<float>((TruncToInt(p->m_angle) + 2) % 360);
    const float size = Pulse(p->m_size, TruncToInt(p->m_angle));
    p->m_local.MakeScale(size, size, 1);
    p->m_local.AppendRotationX(tilt);
    ++p->m_age;
  }
  ForEachParticle(m_rays, [&](CParticle* p) {
    p->m_pos = centre;
    if (p->m_size < kRayGrowthLimit) p->m_size *= 1.02f;
    p->m_angle2 = static_cast<float>((TruncToInt(p->m_angle2) + 1 + plat::Rand() % 2) % 360);
    if (p->m_age >= kRayFadeAge) p->m_alpha = std::max(0, p->m_alpha - 1);
    PlaceRay(*p);
    ++p->m_age;
  });
}

void CLightSphereEffect::Render() {
  RenderShown(m_glows, false);
  // The rays' corners are already in world space.
  RenderShown(m_rays, true);
}

void CLightSphereEffect::ReleaseParticles() {
  // The rays' corners are not unit corners; the next acquire resets them.
  ReleaseParticleList(m_glows);
  ReleaseParticleList(m_rays);
}

bool CLightSphereEffect::IsAlive() { return AnyShows(m_glows) || AnyShows(m_rays); }

// ---------------------------------------------------------------- stars

void CStarEffect::Init() {
  m_stars.reserve(kStars);
  for (int i = 0; i < kStars; ++i) {
    CParticle* p = Quad(m_pos, "effect\\star01.bmp", m_effectId, i);
    if (!p) continue;
    StartStar(*p);
    m_stars.push_back(p);
  }
}

void CStarEffect::StartStar(CParticle& star) const {
  star.m_age = 0;
  star.m_alpha = 0;
  star.SetTexture("effect\\star01.bmp");
  star.SetParamFloat(kStarBaseSlot, static_cast<float>(RandIn(20, 39)));
  star.SetParamInt(kStarLifeSlot, RandIn(300, 499));
  star.m_angle = static_cast<float>(plat::Rand() % 360);  // pulse phase
  star.m_offset = C3dVector(static_cast<float>(RandomSign() * RandIn(25, 224)), 0,
                            static_cast<float>(RandomSign() * RandIn(25, 224)));
  // A slow drift of up to a tenth of a unit a tick along x and z.
  star.m_velocity =
      C3dVector(static_cast<float>(RandIn(-10, 10)) / 100.0f, 0, static_cast<float>(RandIn(-10, 10)) / 100.0f);
}

void CStarEffect::Update() {
  char name[32];
  for (CParticle* p : m_stars) {
    if (p->m_age < kStarFadeInAge) p->m_alpha = std::min(255, p->m_alpha + 3);
    if (p->m_age >= p->ParamInt(kStarLifeSlot)) {
      p->m_alpha -= 1;
      if (p->m_alpha <= 0) StartStar(*p);
    }
    if (p->m_age > 0 && p->m_age % kPictureSteps == 0) {
      std::snprintf(name, sizeof name, "effect\\star%02d.bmp", 1 + (p->m_age / kPictureSteps) % kPictures);
      p->SetTexture(name);
    }
    p->m_offset += p->m_velocity;
    p->m_pos = m_pos + p->m_offset;
    p->m_angle = static_cast<float>((TruncToInt(p->m_angle) + 3) % 360);
    const float size = Pulse(p->ParamFloat(kStarBaseSlot), TruncToInt(p->m_angle));
    p->m_local.MakeScale(size, size, 1);
    ++p->m_age;
  }
}

void CStarEffect::Render() { RenderShown(m_stars, false); }

void CStarEffect::ReleaseParticles() { ReleaseParticleList(m_stars); }

// ---------------------------------------------------------------- fireworks

void CPokJukEffect::Init() {
  m_sparks.reserve(kShells * kSparksPerShell);
  m_echoes.reserve(kShells * kSparksPerShell);
  for (int shell = 0; shell < kShells; ++shell) {
    // The sparks of a shell rise together and burst at once.
    const int wait = RandIn(300, 349);
    for (int i = 0; i < kSparksPerShell; ++i) {
      const int index = shell * kSparksPerShell + i;
      CParticle* spark = Quad(m_pos, "effect\\pok1.tga", m_effectId, index);
      if (!spark) continue;
      CParticle* echo = Quad(m_pos, "effect\\pok1.tga", m_effectId, index);
      if (!echo) {
        ReleaseParticle(spark);
        continue;
      }
      StartSpark(*spark, wait);
      echo->m_alpha = 0;
      echo->m_pos = spark->m_pos;
      m_sparks.push_back(spark);
      m_echoes.push_back(echo);
    }
  }
}

void CPokJukEffect::StartSpark(CParticle& spark, int wait) const {
  spark.m_age = 0;
  spark.m_alpha = 0;
  spark.m_speed = 0;
  spark.m_size = kSparkSize;
  spark.m_velocity = C3dVector();
  spark.m_offset = C3dVector(0, -kShellLift, 0);
  spark.m_pos = m_pos + spark.m_offset;
  spark.SetParamInt(kWaitSlot, wait);
  spark.SetParamFloat(kFallSlot, 0);
  spark.SetParamInt(kFadeSlot, 1 + plat::Rand() % 2);
  spark.SetParamInt(kTwinkleSlot, plat::Rand() % 20);
  spark.SetTexture("effect\\pok1.tga");
}

void CPokJukEffect::Burst(CParticle& spark) const {
  spark.m_alpha = 250;
  spark.m_speed = static_cast<float>(RandIn(40, 80)) / 100.0f;
  // A random direction on the sphere.
  const int around = plat::Rand() % 360, up = plat::Rand() % 360;
  spark.m_velocity = C3dVector(GetCosDeg(up) * GetCosDeg(around), GetSinDeg(up), GetCosDeg(up) * GetSinDeg(around));
  const Rgb& c = kSparkColours[plat::Rand() % std::size(kSparkColours)];
  spark.SetColor(c.r, c.g, c.b);
}

void CPokJukEffect::Update() {
  for (size_t i = 0; i < m_sparks.size(); ++i) {
    CParticle& p = *m_sparks[i];
    CParticle& echo = *m_echoes[i];
    const int wait = p.ParamInt(kWaitSlot);
    if (wait > 0) {
      p.SetParamInt(kWaitSlot, wait - 1);
      p.m_pos = m_pos + p.m_offset;
      continue;
    }
    if (p.m_age < kBurstAge) {
      p.m_offset.y -= 0.25f;
    } else {
      if (p.m_age == kBurstAge) Burst(p);
      p.m_offset += p.m_velocity * p.m_speed;
      p.m_speed *= 0.98f;
      p.SetParamFloat(kFallSlot, p.ParamFloat(kFallSlot) + 0.02f);
      p.m_offset.y += p.ParamFloat(kFallSlot);
      p.m_alpha = std::max(0, p.m_alpha - p.ParamInt(kFadeSlot));
      // The twinkle: a tick of each 20 shows the third picture, another the second.
      const int twinkle = (p.m_age + p.ParamInt(kTwinkleSlot)) % 20;
      if (twinkle == 0) p.SetTexture("effect\\pok3.tga");
      if (twinkle == 10) p.SetTexture("effect\\pok2.tga");
      if (twinkle == 1 || twinkle == 11) p.SetTexture("effect\\pok1.tga");
    }
    p.m_pos = m_pos + p.m_offset;
    p.m_local.MakeScale(p.m_size, p.m_size, 1);
    if (p.m_age % kEchoSteps == 0) echo.m_pos = p.m_pos;
    echo.m_texture = p.m_texture;
    echo.SetColor(p.m_red, p.m_green, p.m_blue);
    echo.m_alpha = p.m_alpha / 2;
    echo.m_local.MakeScale(p.m_size * kEchoSize, p.m_size * kEchoSize, 1);
    ++p.m_age;
    if (p.m_age >= kRestartAge) StartSpark(p, RandIn(300, 349));
  }
}

void CPokJukEffect::Render() {
  RenderShown(m_echoes, false);
  RenderShown(m_sparks, false);
}

void CPokJukEffect::ReleaseParticles() {
  ReleaseParticleList(m_sparks);
  ReleaseParticleList(m_echoes);
}
