// Floating camera-facing sprites and the flash cluster's step. 94 throws
// each of its sprites along a hop, 96 lets its sprites rise with a gentle
// random sideways drift, and 35 and 99 keep four twinkling flashes per ring
// around the owner's head, each swelling for nine steps, shrinking away and
// reappearing at a new random angle, height and texture (35 draws them as
// the flash cluster, 99 in three glowing layers). One sprite per ring for 94
// and 96, four for 35 and 99.

#include <algorithm>
#include <cstdint>
#include <utility>

#include "effect/prim/effect_prim.h"
#include "effect/prim/effect_prim_owner.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "platform/rand.h"
#include "world/game_actor.h"

using prim::SinDeg;
using prim::Trunc;

namespace {

constexpr int16_t kBlended = 1;
constexpr int16_t kAdditive = CEffectPrim::kBlendAdditive;

// The vector slots of the four flashes of a ring, in flash order.
constexpr int kFlashSlots[4] = {2, 0, 3, 1};
constexpr int kFlashTextures = 5;

// A flash: four floats from heights[4k]: timer, alpha (its size), texture, angle.
struct Flash {
  float* f;
  float& Timer() { return f[0]; }
  float& Alpha() { return f[1]; }
  float& Texture() { return f[2]; }
  float& Angle() { return f[3]; }
};

// A texture index from a float, -1 (the fallback texture) outside the byte
// range rather than a wrapped index that would pick another texture.
int8_t TextureIndex(float v) {
  const int i = Trunc(v);
  return static_cast<int8_t>(i >= 0 && i <= 127 ? i : -1);
}

// The three glow layers of 99: size factor and colour by the ring's scheme.
struct SwarmLayer {
  float factor;
  uint8_t colour[3][3];  // schemes 0, 1, other
};
constexpr SwarmLayer kSwarmLayers[3] = {
    {1.0f, {{100, 100, 255}, {90, 90, 80}, {255, 100, 100}}},
    {1.2f, {{0, 0, 120}, {60, 60, 50}, {120, 0, 0}}},
    {2.0f, {{0, 0, 120}, {30, 30, 20}, {120, 0, 0}}},
};

}  // namespace

namespace prim {

bool Step35(CEffectPrim& p) {
  p.RefreshBillboard();
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    for (int k = 0; k < 4; ++k) {
      Flash flash{&r.heights[4 * k]};
      flash.Timer() += 1.0f;
      if (flash.Timer() >= 10.0f) {
        flash.Alpha() -= 12.0f;
        if (flash.Alpha() < 12.0f) {
          flash.Timer() = 0.0f;
          flash.Alpha() = 0.0f;
          flash.Angle() = static_cast<float>(plat::Rand() % 360);
          flash.Texture() = static_cast<float>(plat::Rand() % kFlashTextures);
          r.vectors[kFlashSlots[k]].y = static_cast<float>(-3 - plat::Rand() % 8);
        }
      } else {
        flash.Alpha() += 25.0f;
      }
    }
  }
  // Without an owner actor the head height keeps its last value.
  const CRenderObject* owner = p.m_ownerEffect ? p.m_ownerEffect->GetEffectOwner() : nullptr;
  if (const auto* actor = dynamic_cast<const CGameActor*>(owner)) {
    const float head = actor->GetHeadHeightOffset();
    for (EffectRing& r : p.m_rings) r.heights[20] = head;
  }
  return true;
}

bool Step94(CEffectPrim& p) {
  p.RefreshBillboard();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    if (r.frame <= 0) continue;
    const float v = r.height;
    C3dVector& pos = r.vectors[2];
    if (r.frame < 91) {
      // Forward along the heading and up and down once over 90 steps.
      pos.x += v * GetCosDeg(r.tilt);
      pos.z += v * GetSinDeg(r.tilt);
      pos.y = r.vectors[0].y - GetSinDeg(2 * r.frame) * v * 50.0f;
    }
    if (r.frame < 26) SetRingAlpha(r, r.alpha + 2);
    if (r.frame > 70) SetRingAlpha(r, r.alpha - 1);
    if (r.alpha < 0) r.alpha = 0;
  }
  return true;
}

void Render94(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;  // drawn at any alpha, 0 included
    C3dVector c[4];
    BillboardCorners(p, r.radius, c);
    for (C3dVector& corner : c) corner += r.vectors[2];
    p.AddQuad(&count, r.alpha, c[0], c[1], c[2], c[3], view, kBlended, 0, 0, 255, 255, 255, 0, 1, 0, 1, 0);
  }
}

bool Step96(CEffectPrim& p) {
  p.RefreshBillboard();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    if (r.frame <= 0) continue;
    SetRingAlpha(r, r.alpha + (r.frame < 30 ? 5 : -2));
    if (r.alpha < 0) r.alpha = 0;
    Wander(&r.heights[0], &r.heights[1], 3.0f, 2.0f);
    Wander(&r.heights[2], &r.heights[3], 3.0f, 2.0f);
    C3dVector& offset = r.vectors[2];
    if (offset.y < 0.0f) {
      offset.x += 0.03f * SinDeg(r.heights[0]);
      offset.z += 0.03f * SinDeg(r.heights[2]);
    }
    offset.y -= r.height;
  }
  return true;
}

void Render96(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    C3dVector c[4];
    BillboardCorners(p, r.radius, c);
    for (C3dVector& corner : c) corner += r.vectors[2];
    if (!(c[0].y <= 0.0f)) continue;  // below the primitive's own level
    uint8_t rgb[3] = {255, 255, 255};
    if (r.grown[0] == 2) {
      rgb[0] = rgb[1] = 105;
      rgb[2] = 225;
    } else if (r.grown[0] == 3) {
      rgb[0] = rgb[1] = rgb[2] = 55;
    }
    p.AddQuad(&count, r.alpha, c[0], c[1], c[2], c[3], view, kAdditive, 0, 0, rgb[0], rgb[1], rgb[2], 0, 1, 0, 1, 0);
  }
}

void Render99(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const int scheme = std::min<int>(r.grown[4], 2);
    const float head = r.heights[20];
    for (const SwarmLayer& layer : kSwarmLayers) {
      C3dVector q[4];
      BillboardCorners(p, r.radius * layer.factor, q);
      const uint8_t* rgb = layer.colour[scheme];
      for (int k = 0; k < 4; ++k) {
        Flash flash{&r.heights[4 * k]};
        C3dVector& pos = r.vectors[kFlashSlots[k]];
        pos.x = 4.0f * CosDeg(flash.Angle());
        pos.z = 4.0f * SinDeg(flash.Angle());
        C3dVector c[4];
        for (int i = 0; i < 4; ++i) c[i] = pos + q[i] - C3dVector(0.0f, head, 0.0f);
        // Sprites behind the owner, seen from the camera, are mirrored for
        // textures 0 and 2 and straight for the others.
        const int rel = Trunc(flash.Angle() - static_cast<float>(p.BillboardYaw()));
        const bool far = (rel > 69 || rel < -79) && rel >= -270 && rel <= 270;
        const int texture = Trunc(flash.Texture());
        const bool plainTexture = texture == 0 || texture == 2;
        if (far == plainTexture) {
          std::swap(c[0], c[1]);
          std::swap(c[2], c[3]);
        }
        // The ring's age caps the flash: the swarm fades in.
        const int alpha = std::min(Trunc(flash.Alpha()), r.frame);
        p.AddQuad(&count, alpha, c[0], c[1], c[2], c[3], view, kAdditive, TextureIndex(flash.Texture()), 0, rgb[0],
                  rgb[1], rgb[2], 0, 1, 0, 1, 2);
      }
    }
  }
}

}  // namespace prim
