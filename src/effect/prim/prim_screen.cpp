// The screen-space primitives 0, 1, 2, 3, 4 and 19: flat shapes in pixels
// drawn in front of the scene at their owner effect's screen position (an
// icon that moves, grows and spins, one that orbits, a four-pointed shine, a
// fan wedge and a widening flat ring).
#include <algorithm>

#include "3dlib/renderer.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/effect_prim_owner.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "net/replay_mgr.h"
#include "platform/gfx_types.h"
#include "platform/rand.h"
#include "session/cooltimer_mgr.h"
#include "session/status_icons.h"

namespace prim {
namespace {

// Bits of m_flags read here.
constexpr uint32_t kFlagStandOnBase = 0x1;  // 0, 1: the quad stands on its base point; 3, 4: see the steps
constexpr uint32_t kFlagGrowthStops = 0x2;  // 0, 2: growth stops at m_interval
constexpr uint32_t kFlagAbsolute = 0x4;     // 0, 2: m_ownerOffset is the screen position itself
constexpr uint32_t kFlagWander = 0x8;       // 0, 2: a wandering heading
constexpr float kUnset = 0.0001f;           // a change value that was not set
constexpr float kFrontDepth = 0.000001f;
constexpr float kFrontRhw = 0.999999f;
constexpr uint32_t kScreenFlags = kRpBlended;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

C3dVector OwnerScreen(const CEffectPrim& p) {
  return p.m_ownerEffect ? p.m_ownerEffect->GetEffectScreenPos() : C3dVector();
}

struct ScreenPoint {
  float x, y;
  float u, v;
  uint32_t color;
};

// One triangle of screen points in front of the scene; nothing once the
// primitive's triangle records are used up.
void QueueTriangle(CEffectPrim& p, int* count, const ScreenPoint (&pts)[3], int textureIndex) {
  if (!g_renderer || *count >= CEffectPrim::kMaxTriangles) return;
  RPTriangle& t = p.TriangleRecords()[*count];
  for (int i = 0; i < 3; ++i) {
    D3DTLVERTEX& v = t.verts[i];
    v.sx = pts[i].x;
    v.sy = pts[i].y;
    v.sz = kFrontDepth;
    v.rhw = kFrontRhw;
    v.color = pts[i].color;
    v.specular = 0xFF000000u;
    v.tu = pts[i].u;
    v.tv = pts[i].v;
  }
  t.texture = p.TextureAt(textureIndex);
  t.srcAlphaMode = plat::d3d::kBlendSrcAlpha;
  t.destAlphaMode = plat::d3d::kBlendInvSrcAlpha;
  g_renderer->AddTriangleRP(&t, kScreenFlags);
  ++*count;
}

// A local point turned by the spin (whole degrees) and moved to (cx, cy).
ScreenPoint Turned(float x, float y, float spin, float cx, float cy, float u, float v, uint32_t color) {
  const float c = CosDeg(spin), s = SinDeg(spin);
  return {x * c - y * s + cx, x * s + y * c + cy, u, v, color};
}

// Countdown icons: ring 0's startAngle holds a status id, its frame the
// seconds left (999: no end known).
constexpr int kNoCountdown = 999;
constexpr uint32_t kEndless = 999999;
constexpr int kClockHalfSize = 16;

// The end time (ms on the cool-down clock) of a status icon record.
uint32_t EndOf(const StatusIconRecord& record) { return static_cast<uint32_t>(record.endTime); }

void StepCountdown(CEffectPrim& p) {
  EffectRing& r = p.m_rings[0];
  r.frame = kNoCountdown;
  const auto it = std::find_if(g_statusIconList.begin(), g_statusIconList.end(),
                               [&](const StatusIconRecord& rec) { return rec.statusId == r.startAngle; });
  if (it == g_statusIconList.end()) return;
  // While a replay plays, the clock is the replay's.
  const uint32_t now = static_cast<uint32_t>(CooltimerNow());
  const uint32_t end = EndOf(*it);
  if (!(end > now || g_replayPlaying)) return;
  if (end == kEndless || end == 0) return;
  if (g_replayPlaying) {
    // A status that ended before the replay's time shows 0, not a wrapped count.
    r.frame = end > now ? static_cast<int32_t>((end - now) / 1000) : 0;
  } else {
    r.frame = static_cast<int32_t>(end / 1000 - now / 1000);
  }
}

// The clock sweep over each running status of the icon's id.
void DrawCountdownClocks(const CEffectPrim& p) {
  CCooltimerMgr* mgr = CCooltimerMgr::GetInstance();
  if (!mgr) return;
  const uint32_t now = static_cast<uint32_t>(CooltimerNow());
  for (const StatusIconRecord& rec : g_statusIconList) {
    if (rec.statusId != p.m_rings[0].startAngle) continue;
    const uint32_t end = EndOf(rec);
    const bool running = g_replayPlaying ? end > now : end > now && end != kEndless && end != 0;
    if (!running) continue;
    const auto timer = mgr->m_timers.find(static_cast<uint32_t>(rec.statusId));
    if (timer == mgr->m_timers.end()) continue;
    timer->second.m_x = Trunc(p.m_pos.x);
    timer->second.m_y = Trunc(p.m_pos.y);
    mgr->BuildOverlay(0, 0, kClockHalfSize, kClockHalfSize, timer->second, 0, 0, 0);
  }
  mgr->SubmitOverlays();
}

void ApplyChangeValues(CEffectPrim& p) {
  if (p.m_frame != p.m_changeFrame) return;
  const auto take = [](float change, float& field) {
    if (change != kUnset) field = change;
  };
  take(p.m_change3, p.m_widthSpeed);
  take(p.m_change4, p.m_heightSpeed);
  take(p.m_change0, p.m_speed);
  take(p.m_change2, p.m_widthAccel);
  take(p.m_change5, p.m_heightAccel);
  take(p.m_change1, p.m_accel);
}

}  // namespace

bool Step0(CEffectPrim& p) {
  if (p.IsCountdown()) StepCountdown(p);
  ApplyChangeValues(p);
  const C3dVector base = (p.m_flags & kFlagAbsolute) ? p.m_ownerOffset : OwnerScreen(p) + p.m_ownerOffset;
  p.m_spinSpeed += p.m_spinAccel;
  p.m_speed += p.m_accel;
  p.m_widthSpeed += p.m_widthAccel;
  p.m_heightSpeed += p.m_heightAccel;
  if ((p.m_flags & kFlagGrowthStops) && p.m_frame >= p.m_interval) {
    p.m_widthSpeed = p.m_widthAccel = 0;
    p.m_heightSpeed = p.m_heightAccel = 0;
  }
  // (The alpha bounce of flag 0x80 is the alpha step's own.)
  p.m_width += p.m_widthSpeed;
  p.m_spin += p.m_spinSpeed;
  p.m_height += p.m_heightSpeed;
  // Screen heading: 0 is up, clockwise.
  p.m_offset.x += SinDeg(p.m_yaw) * p.m_speed;
  p.m_offset.y -= CosDeg(p.m_yaw) * p.m_speed;
  p.m_red += p.m_redStep;
  p.m_green += p.m_greenStep;
  p.m_blue += p.m_blueStep;
  p.m_pos.x = base.x + p.m_offset.x;
  p.m_pos.y = base.y + p.m_offset.y;
  // Red cycles, green and blue stop at the ends.
  if (p.m_red > 255) p.m_red = 0;
  if (p.m_red < 0) p.m_red = 255;
  p.m_green = std::clamp(p.m_green, 0, 255);
  p.m_blue = std::clamp(p.m_blue, 0, 255);
  if ((p.m_flags & kFlagWander) && IsMultiple(p.m_frame, p.m_interval)) {
    p.m_yaw += static_cast<float>(plat::Rand() % 16 - 8);
    p.m_interval = 10 + plat::Rand() % 10;
  }
  p.StepAlpha();
  return p.StepTextureFrame();
}

bool Step1(CEffectPrim& p) {
  p.m_yawSpeed += p.m_yawAccel;
  p.m_radiusSpeed += p.m_radiusAccel;
  p.m_widthSpeed += p.m_widthAccel;
  p.m_heightSpeed += p.m_heightAccel;
  p.m_spinSpeed += p.m_spinAccel;
  p.m_radius += p.m_radiusSpeed;
  p.m_yaw += p.m_yawSpeed;
  p.m_width += p.m_widthSpeed;
  p.m_spin += p.m_spinSpeed;
  p.m_height += p.m_heightSpeed;
  const C3dVector owner = OwnerScreen(p);
  p.m_basePos.x = owner.x + p.m_ownerOffset.x;
  p.m_basePos.y = owner.y + p.m_ownerOffset.y;
  p.m_pos.x = p.m_basePos.x + SinDeg(p.m_yaw) * p.m_radius;
  p.m_pos.y = p.m_basePos.y - CosDeg(p.m_yaw) * p.m_radius;
  p.StepAlpha();
  return p.StepTextureFrame();
}

bool Step3(CEffectPrim& p) {
  const C3dVector owner = OwnerScreen(p);
  p.m_pos.x = owner.x + p.m_ownerOffset.x;
  p.m_pos.y = owner.y + p.m_ownerOffset.y;
  if ((p.m_flags & kFlagStandOnBase) && p.m_height <= 0) p.m_heightSpeed = p.m_heightAccel = 0;
  if (p.m_frame == p.m_changeFrame) {
    p.m_heightSpeed = p.m_change4;
    p.m_yawSpeed = p.m_change0;
    p.m_yawAccel = p.m_change1;
  }
  if (p.m_height < 0) {  // a bounce off the tip
    p.m_height = 0;
    p.m_heightSpeed = -p.m_heightSpeed;
  }
  p.m_yawSpeed += p.m_yawAccel;
  p.m_heightSpeed += p.m_heightAccel;
  p.m_yaw += p.m_yawSpeed;
  p.m_height += p.m_heightSpeed;
  p.m_angleStep += p.m_widthSpeed;
  p.StepAlpha();
  return true;
}

bool Step4(CEffectPrim& p) {
  const C3dVector owner = OwnerScreen(p);
  p.m_pos.x = owner.x + p.m_ownerOffset.x;
  p.m_pos.y = owner.y + p.m_ownerOffset.y;
  p.m_radiusSpeed += p.m_radiusAccel;
  p.m_radius += p.m_radiusSpeed;
  // The ring's width grows with its radius up to a cap.
  p.m_size = ((p.m_flags & kFlagStandOnBase) || p.m_radius < p.m_innerRadius) ? p.m_radius : p.m_innerRadius;
  p.StepAlpha();
  return true;
}

void Render0(CEffectPrim& p, const C3dMatrix&) {
  if (p.IsCountdown()) p.m_curMotion = 0;
  const float w = p.m_width;
  const bool standing = p.m_flags & kFlagStandOnBase;
  const float top = standing ? -2.0f * p.m_height : -p.m_height;
  const float bottom = standing ? 0.0f : p.m_height;
  const float cx = p.m_pos.x - 0.5f, cy = p.m_pos.y - 0.5f;  // pixel centres
  const uint32_t c = p.m_argb;
  const ScreenPoint leftBottom = Turned(-w, bottom, p.m_spin, cx, cy, 0, 1, c);
  const ScreenPoint leftTop = Turned(-w, top, p.m_spin, cx, cy, 0, 0, c);
  const ScreenPoint rightBottom = Turned(w, bottom, p.m_spin, cx, cy, 1, 1, c);
  const ScreenPoint rightTop = Turned(w, top, p.m_spin, cx, cy, 1, 0, c);
  int count = 0;
  QueueTriangle(p, &count, {leftBottom, leftTop, rightBottom}, p.m_curMotion);
  QueueTriangle(p, &count, {rightBottom, leftTop, rightTop}, p.m_curMotion);
  if (p.IsCountdown()) DrawCountdownClocks(p);
}

void Render2(CEffectPrim& p, const C3dMatrix&) {
  const float w = p.m_width / 2.0f, h = p.m_height / 2.0f;
  const float cx = p.m_pos.x, cy = p.m_pos.y;
  const uint32_t c = p.m_argb;
  const ScreenPoint lower = Turned(0, h, p.m_spin, cx, cy, 0.5f, 1, kWhite);
  const ScreenPoint upper = Turned(0, -h, p.m_spin, cx, cy, 0.5f, 0, c);
  int count = 0;
  QueueTriangle(p, &count, {Turned(-w, -h / 6.0f, p.m_spin, cx, cy, 0, 0.5f, c), lower, upper}, p.m_curMotion);
  QueueTriangle(p, &count, {Turned(w, h / 6.0f, p.m_spin, cx, cy, 1, 0.5f, c), lower, upper}, p.m_curMotion);
}

void Render3(CEffectPrim& p, const C3dMatrix&) {
  const float x = p.m_pos.x, y = p.m_pos.y, r = p.m_height;
  const uint32_t c = p.m_argb;
  const auto at = [&](float a, float u, float v) { return ScreenPoint{x + CosDeg(a) * r, y - SinDeg(a) * r, u, v, c}; };
  int count = 0;
  QueueTriangle(p, &count, {{x, y, 0.5f, 0, c}, at(p.m_yaw - p.m_angleStep, 1, 1), at(p.m_yaw + p.m_angleStep, 0, 1)},
                0);
}

void Render4(CEffectPrim& p, const C3dMatrix&) {
  const float step = p.m_angleStep;
  if (!(step > 0.0f)) return;  // a ring of no segments (and no endless loop)
  const float x = p.m_pos.x, y = p.m_pos.y;
  const float inner = p.m_radius - p.m_size, outer = p.m_radius;
  const uint32_t c = p.m_argb;
  const auto at = [&](float a, float rho, float u, float v) {
    return ScreenPoint{x + CosDeg(a) * rho, y - SinDeg(a) * rho, u, v, c};
  };
  int count = 0;
  float u = 0;
  for (float a = 0; a <= 360.0f - step && count < CEffectPrim::kMaxTriangles; a += step) {
    const float u2 = u + 0.25f;
    QueueTriangle(p, &count, {at(a, inner, u, 1), at(a + step, outer, u2, 0), at(a, outer, u, 0)}, 0);
    QueueTriangle(p, &count, {at(a, inner, u, 1), at(a + step, inner, u2, 1), at(a + step, outer, u2, 0)}, 0);
    u = u2 >= 1.0f ? 0.0f : u2;  // the texture repeats every four segments
  }
}

}  // namespace prim
