// The act sprites: primitives drawn from a sprite and act pair like the
// characters (flying sparks, bouncing coins, orbiting spirits, falling
// petals, a creature circling a point). Each part record is one copy of the
// sprite, so a trail of parts shows fading, shrinking afterimages. One
// drawing serves every id; each id has its own step.

#include <algorithm>
#include <cstdio>

#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "effect/effect.h"
#include "effect/effect_env.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/effect_prim_owner.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "platform/rand.h"
#include "resource/act_res.h"
#include "resource/gat_res.h"
#include "resource/spr_res.h"
#include "world/render_object.h"

using prim::IsMultiple;
using prim::Mod;
using prim::SinDeg;
using prim::Trunc;

namespace {

// Drawing each sprite clip in its own colour instead of the part's.
constexpr uint32_t kFlagClipColour = 0x200;

C3dVector OwnerPos(const CEffectPrim& p) { return p.m_ownerEffect ? p.m_ownerEffect->GetEffectPos() : p.m_basePos; }

float NegatedOnEven(float v) { return plat::Rand() % 2 == 0 ? -v : v; }

// The swaying of 40 and 124: two (angle, target) pairs in heights 0/1 and
// 2/3, each angle wandering by 3 degrees up and 2 down.
void Sway(EffectRing& r) {
  prim::Wander(&r.heights[0], &r.heights[1], 3.0f, 2.0f);
  prim::Wander(&r.heights[2], &r.heights[3], 3.0f, 2.0f);
}

}  // namespace

namespace prim {

float GroundHeight(float x, float z) {
  const CWorld* world = EffectWorld();
  return world && world->m_attr ? world->m_attr->GetHeight(x, z) : 0.0f;
}

C3dVector AlongThirdRow(const C3dMatrix& m, float d) {
  return C3dVector(m.m[6] * d + m.m[9], m.m[7] * d + m.m[10], m.m[8] * d + m.m[11]);
}

bool FinishSpriteStep(CEffectPrim& p) {
  p.StepAlpha();
  p.ShiftParts();
  return p.StepActFrame();
}

bool MoveGeneral(CEffectPrim& p, const MoverRules& rules) {
  if (rules.fromOwner && p.m_ownerEffect) p.m_basePos = p.m_ownerEffect->GetEffectPos() + p.m_ownerOffset;
  if (p.m_frame == p.m_changeFrame) {
    p.m_step = p.m_changeVel;
    p.m_velAccel = p.m_changeAccel;
  }
  p.m_speed += p.m_accel;
  p.m_sizeSpeed += p.m_sizeAccel;

  bool moved = false;
  if (p.m_flags & CEffectPrim::kFlagVelocity) {
    p.m_step += p.m_velAccel;
    moved = true;
  } else if ((p.m_flags & CEffectPrim::kFlagMoveAtOnce) || p.m_frame > p.m_moveDelay) {
    p.m_step = AlongThirdRow(p.m_matrix, p.m_speed);
    moved = true;
  }
  if (moved) {
    p.m_offset += p.m_step;
    p.m_spin += p.m_spinSpeed;
    p.m_size += p.m_sizeSpeed;
  }

  // Sideways drift: a new period and drift now and then.
  if (p.m_flags & CEffectPrim::kFlagWobble) {
    if (IsMultiple(p.m_frame, p.m_interval)) {
      p.m_interval = 12 + plat::Rand() % 8;
      p.m_drift.x = static_cast<float>(5 + plat::Rand() % 5) / 100.0f;
      p.m_drift.z = static_cast<float>(5 + plat::Rand() % 5) / 100.0f;
      p.m_drift.x = NegatedOnEven(p.m_drift.x);
      p.m_drift.z = NegatedOnEven(p.m_drift.z);
    }
    p.m_offset.x += p.m_drift.x;
    p.m_offset.z += p.m_drift.z;
  }
  // Random turns share the (possibly new) period.
  if ((p.m_flags & CEffectPrim::kFlagRandomTurns) && IsMultiple(p.m_frame, p.m_interval)) {
    p.m_speed = static_cast<float>(15 + plat::Rand() % 35) / 100.0f;
    p.m_yaw += static_cast<float>(plat::Rand() % 80 - 40);
    p.m_pitch += static_cast<float>(plat::Rand() % 80 - 40);
    p.m_matrix.MakeRotationY(DegToRad(Trunc(p.m_yaw)));
    p.m_matrix.AppendRotationX(DegToRad(Trunc(p.m_pitch)));
    p.m_interval = 5 + plat::Rand() % 10;
  }
  if ((p.m_flags & CEffectPrim::kFlagSmallTurns) && IsMultiple(p.m_frame, p.m_interval)) {
    p.m_yaw += static_cast<float>(plat::Rand() % 10 - 5);
    p.m_pitch += static_cast<float>(plat::Rand() % 10 - 5);
    p.m_matrix.MakeRotationX(DegToRad(Trunc(p.m_pitch)));
    p.m_matrix.AppendRotationY(DegToRad(Trunc(p.m_yaw)));
    p.m_interval = 5 + plat::Rand() % 15;
  }

  p.m_pos = rules.fromOwner ? p.m_basePos + p.m_offset : p.m_basePos + p.m_ownerOffset + p.m_offset;
  if (rules.homing && (p.m_flags & CEffectPrim::kFlagEndAtTarget) && p.m_ownerEffect) {
    const C3dVector target = p.m_ownerEffect->GetEffectTargetPos();
    if (p.GetDistance(target.x, target.z) <= 3.0f) return false;
  }
  if (p.m_flags & CEffectPrim::kFlagFaceCamera) p.m_spin = p.m_angle - CameraLongitude();
  return true;
}

bool Step5(CEffectPrim& p) {
  if (!MoveGeneral(p, {true, true})) return false;
  return FinishSpriteStep(p);
}

// The general mover staying where it was launched.
bool Step21(CEffectPrim& p) {
  MoveGeneral(p, {false, false});
  return FinishSpriteStep(p);
}

// A bouncing object (coins): falls, and bounces off the ground with two
// thirds of its speed.
bool Step6(CEffectPrim& p) {
  p.m_basePos = OwnerPos(p) + p.m_ownerOffset;
  p.m_speed = std::max(p.m_speed + p.m_accel, 0.0f);
  p.m_riseSpeed += p.m_riseAccel;
  p.m_step = AlongThirdRow(p.m_matrix, p.m_speed);
  p.m_offset.x += p.m_step.x;
  p.m_offset.z += p.m_step.z;
  p.m_offset.y += p.m_riseSpeed;
  p.m_pos = p.m_basePos + p.m_offset;
  p.m_size += p.m_sizeSpeed;
  if (p.m_riseSpeed > 0.0f && GroundHeight(p.m_pos.x, p.m_pos.z) < p.m_pos.y) {
    p.m_riseSpeed /= -1.5f;
    if (p.m_bounceSound == 1) {
      char name[32];
      std::snprintf(name, sizeof name, "effect\\EF_Coin%d.wav", 1 + plat::Rand() % 3);
      const C3dVector player = GetPlayerPosition();
      PlayEffectWave(name, p.m_pos.x - player.x, 0.0f, p.m_pos.z - player.z);
    }
  }
  return FinishSpriteStep(p);
}

// An orbit around the owner.
bool Step7(CEffectPrim& p) {
  p.m_basePos = OwnerPos(p);
  p.m_radiusSpeed += p.m_radiusAccel;
  p.m_yawSpeed += p.m_yawAccel;
  p.m_riseSpeed += p.m_riseAccel;
  p.m_radius += p.m_radiusSpeed;
  p.m_yaw += p.m_yawSpeed;
  p.m_ownerOffset.y += p.m_riseSpeed;
  p.m_basePos += p.m_ownerOffset;
  p.m_spin += p.m_spinSpeed;
  if (p.m_frame == p.m_changeFrame) {
    p.m_riseSpeed = p.m_change0;
    p.m_riseAccel = p.m_change1;
  }
  if (p.m_radiusKeysOn) {
    const int keys = static_cast<int>(p.m_keyFrames.size());
    if (p.m_keyCursor < 0 || p.m_keyCursor > keys - 1) p.m_keyCursor = 0;
    const auto k = static_cast<size_t>(p.m_keyCursor);
    if (k < p.m_keyFrames.size() && static_cast<float>(p.m_frame) == p.m_keyFrames[k]) {
      if (k < p.m_keyValues.size()) p.m_radiusSpeed = p.m_keyValues[k];
      if (k < p.m_keyValues2.size()) p.m_radiusAccel = p.m_keyValues2[k];
      ++p.m_keyCursor;
    }
  }
  p.m_matrix.MakeRotationY(DegToRad(Trunc(p.m_yaw)));
  p.m_offset = AlongThirdRow(p.m_matrix, p.m_radius);
  p.m_pos = p.m_basePos + p.m_offset;
  p.m_size += p.m_sizeSpeed;
  p.m_pitch += p.m_pitchSpeed;
  return FinishSpriteStep(p);
}

// A swirl: moves back along its direction while turning a point about an axis.
bool Step8(CEffectPrim& p) {
  p.m_basePos = OwnerPos(p) + p.m_ownerOffset;
  p.m_pitch += p.m_pitchSpeed;
  p.m_pitchSpeed += p.m_pitchAccel;
  p.m_speed += p.m_accel;
  p.m_riseSpeed += p.m_riseAccel;
  p.m_step = AlongThirdRow(p.m_matrix, p.m_speed - p.m_riseSpeed);
  p.m_matrix2.MakeRotationAxis(p.m_axis, DegToRad(Trunc(p.m_spin)));
  p.m_drift = p.m_matrix2.TransformPoint(C3dVector(0, p.m_pitch, 0));
  p.m_size += p.m_sizeSpeed;
  p.m_offset -= p.m_step;
  p.m_pos = p.m_basePos + p.m_offset + p.m_drift;
  FinishSpriteStep(p);
  return true;
}

// A falling, swaying sprite (petals, leaves) that starts again above the
// owner once it fell below it.
bool Step40(CEffectPrim& p) {
  EffectRing& r = p.m_rings[0];
  if (r.active == 1) {
    Sway(r);
    C3dVector& at = r.vectors[2];
    const float sway = r.grown[0] != 0 ? 0.5f : 1.0f;
    at.y += r.height;
    at.x += SinDeg(r.heights[0]) * 0.24f * sway;
    at.z += SinDeg(r.heights[2]) * 0.3f * sway;
    const C3dVector owner = OwnerPos(p);
    if (at.y > owner.y) {
      at.x = owner.x - 150.0f + static_cast<float>(plat::Rand() % 300);
      at.y = owner.y - 200.0f;
      at.z = owner.z - 150.0f + static_cast<float>(plat::Rand() % 300);
    }
    p.m_offset = at;
  }
  p.m_pos = p.m_offset;
  FinishSpriteStep(p);
  return true;
}

// A rising, fading, swaying sprite.
bool Step124(CEffectPrim& p) {
  EffectRing& r = p.m_rings[0];
  if (r.active == 1) {
    Sway(r);
    C3dVector& at = r.vectors[2];
    at.y -= r.height;
    p.m_alpha -= 3.0f;
    if (p.m_alpha < 3.0f) p.m_alpha = 0.0f;
    at.x += SinDeg(r.heights[0]) * 0.15f;
    at.z += SinDeg(r.heights[2]) * 0.15f;
    p.m_offset = at;
    p.m_pos = p.m_offset;
  }
  FinishSpriteStep(p);
  return true;
}

// A sprite placed at ring 0's point.
bool Step46(CEffectPrim& p) {
  if (p.m_rings[0].active == 1) p.m_offset = p.m_rings[0].vectors[2];
  p.m_pos = p.m_offset;
  FinishSpriteStep(p);
  return true;
}

// A sprite on the owner, or at ring 0's point.
bool Step51(CEffectPrim& p) {
  p.m_pos = OwnerPos(p);
  EffectRing& r = p.m_rings[0];
  if (r.active == 1) {
    ++r.frame;
    p.m_pos = r.grown[4] == 1 ? OwnerPos(p) : r.vectors[2];
  }
  FinishSpriteStep(p);
  return true;
}

// A creature circling a centre (a figure eight with grown entry 2 = 2),
// turning its action by the side of the camera it is on.
bool Step84(CEffectPrim& p) {
  EffectRing& r = p.m_rings[0];
  if (r.active == 1 && r.grown[0] >= 1) {
    const int f = ++r.frame;
    const bool eight = r.grown[2] == 2;
    if (f < 251 && p.m_alpha < r.heights[1]) p.m_alpha = std::min(p.m_alpha + 1.0f, r.heights[1]);
    if (f >= 2600) {
      if (r.grown[2] < 2) {
        if (IsMultiple(f, 360 / r.grown[0])) r.grown[0] = static_cast<uint8_t>(r.grown[0] + 1);
        r.radius *= 1.002f;
      }
      if (f % 15 == 0) p.m_alpha = std::max(p.m_alpha - (eight ? 5.0f : 1.0f), 0.0f);
    }
    r.tilt = static_cast<int16_t>(Mod(r.tilt + 3, 360));
    r.startAngle = static_cast<int16_t>(Mod(r.startAngle + r.grown[0], 360));
    const int a = r.startAngle, b = eight ? 2 * r.startAngle : r.startAngle;
    r.vectors[2] =
        r.vectors[0] + C3dVector(GetCosDeg(a) * r.radius, GetSinDeg(r.tilt) * r.height, GetSinDeg(b) * r.radius);
    const int v = Mod(Trunc(CameraLongitude()) + r.startAngle, 360);
    if (r.grown[2] == 0) {
      p.m_curAction = v >= 180 ? 6 : 0;
    } else {
      if (plat::Rand() % 999 == 0) p.m_curAction = 1;
      if (plat::Rand() % 1001 == 0) p.m_curAction = 0;
    }
    p.m_offset = r.vectors[2];
  }
  p.m_pos = p.m_offset;
  FinishSpriteStep(p);
  return true;
}

// A rising puff whose kind (grown entry 0) sets its fade-in, frames and fade-out.
bool Step85(CEffectPrim& p) {
  EffectRing& r = p.m_rings[0];
  if (r.active == 1) {
    const int f = ++r.frame;
    r.vectors[0].y -= 0.1f;
    r.vectors[2] = r.vectors[0];
    p.m_offset = r.vectors[0];
    const int kind = r.grown[0];
    const int quiet = r.grown[1];
    auto rise = [&p](float by, float cap) {
      if (p.m_alpha < cap) p.m_alpha = std::min(p.m_alpha + by, cap);
    };
    if (f < 50) {
      if (quiet > 0)
        rise(1, static_cast<float>(40 - quiet));
      else if (kind == 1)
        rise(5, 200);
      else if (kind == 10)
        rise(10, 255);
      else if (kind == 11)
        p.m_alpha = 0;
      else if (kind == 0)
        rise(5, 245);
      else if (f < 30)
        rise(5, 150);
    }
    if (f >= 31) {
      const bool slow = kind == 10 || kind == 11;
      if (f % (slow ? 4 : 3) == 0 && p.m_curMotion < (slow ? 15 : 29)) ++p.m_curMotion;
    }
    float fade = 0;
    if (kind == 0 && f >= 101)
      fade = 4;
    else if (kind == 2 && f >= 31)
      fade = 3;
    else if (kind == 3 && f >= 61)
      fade = 3;
    else if (kind == 4 && f >= 71)
      fade = 3;
    else if (kind == 10 && f >= 101)
      fade = 6;
    else if (kind != 0 && kind != 2 && kind != 3 && kind != 4 && kind != 10 && f >= 76)
      fade = quiet > 0 ? 3.0f : 6.0f;
    p.m_alpha = std::max(p.m_alpha - fade, 0.0f);
  }
  p.m_pos = p.m_offset;
  p.ShiftParts();
  return true;
}

}  // namespace prim

// --- Drawing. Every layer of the current motion is placed at each part
// record's projection, standing upright in the depth buffer; the members
// differ in the passes they draw of each layer.

namespace {

// One layer of one part, placed on the screen.
struct PlacedLayer {
  SpriteQuad rect;  // corners only
  float anchorY = 0;
  float depth = 0;  // view depth of the part
  const CSprClip* clip = nullptr;
  const PrimPart* part = nullptr;
  const uint32_t* palette = nullptr;
};

// Calls draw(layer) for every drawn layer of every part at the part's
// position plus shift; layers with no image and layers wholly off the
// screen are skipped.
template <class Draw>
void ForEachLayer(CEffectPrim& p, const C3dMatrix& view, const C3dVector& shift, Draw draw) {
  const CActRes* act = p.GetAct();
  const CSprRes* spr = p.GetSpr();
  if (!g_renderer || !act || !spr) return;
  const CMotion* motion = act->GetMotion(p.m_curAction, p.m_curMotion);
  if (!motion) return;
  const float* m = view.m;
  const float width = static_cast<float>(g_renderer->GetWidth());
  const float height = static_cast<float>(g_renderer->GetHeight());
  const int parts = std::clamp(p.m_partCount, 0, CEffectPrim::kMaxParts);
  for (int i = 0; i < parts; ++i) {
    const PrimPart& part = p.m_parts[i];
    const C3dVector at = part.pos + shift;
    PlacedLayer layer;
    layer.part = &part;
    layer.depth = at.x * m[2] + at.y * m[5] + at.z * m[8] + m[11];
    float sx = 0, rhw = 0;
    g_renderer->ProjectPoint(at, view, &sx, &layer.anchorY, &rhw);
    const float sy = layer.anchorY;
    const float f = part.size * g_renderer->GetSpriteScale(rhw);
    for (const CSprClip& clip : motion->sprClips) {
      if (clip.sprIndex == -1) continue;
      const SprImg* image = spr->GetSprite(clip.clipType, clip.sprIndex);
      if (!image) continue;
      const float w = static_cast<float>(image->width * (image->isHalfW + 1));
      const float h = static_cast<float>(image->height * (image->isHalfH + 1));
      SpriteQuad& q = layer.rect;
      q = SpriteQuad{};
      q.top = sy + static_cast<float>(clip.y) * clip.zoomy * f;
      q.bottom = sy + (static_cast<float>(clip.y) + h) * clip.zoomy * f;
      q.left = sx + static_cast<float>(clip.x) * clip.zoomx * f;
      q.right = sx + (static_cast<float>(clip.x) + w) * clip.zoomx * f;
      if (clip.flags & 1) std::swap(q.left, q.right);
      if (!(q.top < height && q.bottom > 0 && std::min(q.left, q.right) < width && std::max(q.left, q.right) > 0))
        continue;
      q.image = image;
      q.imageKind = clip.clipType;
      layer.clip = &clip;
      layer.palette = clip.clipType == 0 ? spr->GetPalette() : nullptr;
      draw(layer);
    }
  }
}

// One pass of a placed layer: grown by some pixels on every side, moved by
// (dx, dy), its depths biased towards the camera.
void DrawPass(CEffectPrim& p, const PlacedLayer& layer, float grow, float dx, float dy, float bias, uint32_t colour,
              int flags) {
  SpriteQuad q = layer.rect;
  const float out = q.left <= q.right ? grow : -grow;  // a mirrored layer has left > right
  q.left = q.left - out + dx;
  q.right = q.right + out + dx;
  q.top = q.top - grow + dy;
  q.bottom = q.bottom + grow + dy;
  // Each screen row above the anchor lies nearer the camera by the factor the
  // renderer publishes with its viewport, so that the sprite stands upright
  // in the depth buffer at any window height.
  const float lean = g_actorSpriteScale;
  q.depthTop = 1.0f / ((q.top - layer.anchorY) * lean + layer.depth) + bias;
  q.depthBottom = 1.0f / ((q.bottom - layer.anchorY) * lean + layer.depth) + bias;
  q.colour = colour;
  q.angle = layer.clip->angle + Trunc(p.m_spin);
  p.DrawQuad(q, layer.palette, flags, 0, 0);
}

uint32_t ClipColour(const CSprClip& c) { return prim::PackArgb(c.a, c.r, c.g, c.b); }
uint32_t WithAlpha(int alpha, int r, int g, int b) { return prim::PackArgb(alpha, r, g, b); }

bool AnyRingDrawn(const CEffectPrim& p) {
  for (const EffectRing& r : p.m_rings)
    if (r.active > 0) return true;
  return false;
}

}  // namespace

namespace prim {

// The sprites of 5, 6, 7, 8, 21, 40, 46, 51, 84, 85 and 124.
void RenderActSprite(CEffectPrim& p, const C3dMatrix& view) {
  ForEachLayer(p, view, C3dVector(), [&p](const PlacedLayer& l) {
    const uint32_t colour = (p.m_flags & kFlagClipColour) ? ClipColour(*l.clip) : l.part->argb;
    DrawPass(p, l, 0, 0, 0, 0.0001f, colour, static_cast<int>(p.m_renderFlags));
  });
}

// Three copies at wandering screen offsets, each with a green outline; the
// second at half alpha.
void Render152(CEffectPrim& p, const C3dMatrix& view) {
  const int a8 = Trunc(p.m_alpha);
  for (const EffectRing& r : p.m_rings) {
    if (r.active == 0 || !(p.m_alpha > 0)) continue;
    const C3dVector offsets[3] = {r.vectors[2], r.vectors[0], r.vectors[3]};
    const int outlineGreen = r.grown[0] == 2 ? 10 : 100;
    ForEachLayer(p, view, C3dVector(), [&](const PlacedLayer& l) {
      for (int copy = 0; copy < 3; ++copy) {
        const float dx = offsets[copy].x, dy = offsets[copy].y;
        const int alpha = copy == 1 ? a8 / 2 : a8;
        DrawPass(p, l, 0, dx, dy, 0.0001f, WithAlpha(alpha, l.clip->r, l.clip->g, l.clip->b), kBlendEarlyAlpha);
        DrawPass(p, l, 2, dx, dy, 0.0002f, WithAlpha(a8, outlineGreen, 255, outlineGreen), kBlendAdditive);
      }
    });
  }
}

// The picture tinted by the owner effect's colour with a one-pixel halo.
void Render153(CEffectPrim& p, const C3dMatrix& view) {
  const int a8 = Trunc(p.m_alpha);
  for (const EffectRing& r : p.m_rings) {
    if (r.active == 0 || !(p.m_alpha > 0)) continue;
    const int mainFlags = r.grown[2] == 1 ? kBlendAdditive : kBlendEarlyAlpha;
    ForEachLayer(p, view, C3dVector(), [&](const PlacedLayer& l) {
      int red = l.clip->r, green = l.clip->g, blue = l.clip->b;
      p.GetOwnerColor(&red, &green, &blue);
      const uint32_t colour = WithAlpha(a8, red, green, blue);
      DrawPass(p, l, 0, 0, 0, 0.0f, colour, mainFlags);
      DrawPass(p, l, 1, 0, 0, 0.0001f, colour, kBlendAdditive);
    });
  }
}

// Four copies at the rings' drifting points with a four-pixel outline.
void Render167(CEffectPrim& p, const C3dMatrix& view) {
  const bool tinted = (p.m_flags & kFlagClipColour) != 0;
  for (const EffectRing& r : p.m_rings) {
    ForEachLayer(p, view, r.vectors[0], [&](const PlacedLayer& l) {
      const CSprClip& c = *l.clip;
      uint32_t main = l.part->argb, outline = l.part->argb;
      if (tinted) {
        const int mainAlpha = Trunc(0.85f * static_cast<float>(c.a));
        const int outlineAlpha = Trunc(0.5f * static_cast<float>(c.a));
        if (r.grown[0] == 0) {
          main = WithAlpha(mainAlpha, c.r, c.g, c.b);
          outline = WithAlpha(outlineAlpha, c.r, 55, 55);
        } else if (r.grown[0] == 1) {
          main = WithAlpha(mainAlpha, 55, 55, 255);
          outline = WithAlpha(outlineAlpha, 55, 55, 255);
        }
      }
      DrawPass(p, l, 0, 0, 0, 0.0001f, main, kBlendAdditive);
      DrawPass(p, l, 4, 0, 0, 0.0002f, outline, kBlendAdditive);
    });
  }
}

// The owner's character effect in its own colours.
void Render168(CEffectPrim& p, const C3dMatrix& view) {
  if (!AnyRingDrawn(p) || !(p.m_alpha > 0)) return;
  for (const EffectRing& r : p.m_rings) {
    if (r.active == 0) continue;
    ForEachLayer(p, view, C3dVector(), [&p](const PlacedLayer& l) {
      DrawPass(p, l, 0, 0, 0, 0.001f, ClipColour(*l.clip), static_cast<int>(p.m_renderFlags));
    });
  }
}

}  // namespace prim
