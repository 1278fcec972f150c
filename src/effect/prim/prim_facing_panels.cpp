// Camera-facing panels between the camera and the owner: 71 is a dark veil
// (a square with a wide border) that thickens slowly, 72 a grid of 42 tinted
// cells that flashes in and out. Both follow the owner effect at every step;
// their launchers put them on the renderer's last list, drawn over the scene.

#include <algorithm>
#include <cstdint>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_routines.h"

namespace {

constexpr int16_t kBlended = 1;
constexpr float kBorder = 50.0f;  // width of the veil's border
constexpr float kCellPitch = 30.0f;

// Turns a quad to face the camera and queues it blended with the whole texture.
void QueuePanelQuad(CEffectPrim& p, int* count, C3dVector c0, C3dVector c1, C3dVector c2, C3dVector c3,
                    const C3dMatrix& view, int alpha, int8_t texture, uint8_t red, uint8_t green, uint8_t blue) {
  RotateQuad(&c0, &c1, &c2, &c3, p.BillboardYaw(), p.BillboardPitch());
  p.AddQuad(count, alpha, c0, c1, c2, c3, view, kBlended, texture, 0, red, green, blue, 0, 1, 0, 1, 0);
}

}  // namespace

namespace prim {

bool Step71(CEffectPrim& p) {
  p.RefreshBillboard();
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    if (r.alpha < 255) ++r.alpha;
  }
  return true;
}

bool Step72(CEffectPrim& p) {
  p.RefreshBillboard();
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    if (r.height >= kCellPitch) r.height -= kCellPitch;  // one step back at a time
    if (r.grown[10] == 1) {
      // Red flashes in, holds and fades after step 65.
      if (r.frame < 10 && r.alpha < 46) r.alpha = static_cast<int16_t>(r.alpha + 10);
      if (r.frame > 65 && r.alpha > 9) r.alpha = static_cast<int16_t>(r.alpha - 10);
    } else if (r.alpha < 46) {
      r.alpha = static_cast<int16_t>(r.alpha + 5);
    }
  }
  return true;
}

void Render71(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  uint8_t dark = 10;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    if (r.grown[0] == 1) dark = 30;  // this ring and the ones after it are lighter
    const float s = r.radius, b = s + kBorder;
    const C3dVector o(0, 0, 0);
    auto quad = [&](C3dVector c0, C3dVector c1, C3dVector c2, C3dVector c3, int8_t texture) {
      QueuePanelQuad(p, &count, c0, c1, c2, c3, view, r.alpha, texture, dark, dark, dark);
    };
    // The inner square in four quarters, the texture mirrored into each.
    quad(o, {0, 0, s}, {s, 0, s}, {s, 0, 0}, 0);
    quad(o, {0, 0, -s}, {s, 0, -s}, {s, 0, 0}, 0);
    quad(o, {0, 0, s}, {-s, 0, s}, {-s, 0, 0}, 0);
    quad(o, {0, 0, -s}, {-s, 0, -s}, {-s, 0, 0}, 0);
    // The border as four overlapping strips.
    quad({s, 0, -s}, {b, 0, -s}, {b, 0, b}, {s, 0, b}, 1);
    quad({s, 0, s}, {s, 0, b}, {-b, 0, b}, {-b, 0, s}, 1);
    quad({-s, 0, s}, {-b, 0, s}, {-b, 0, -b}, {-s, 0, -b}, 1);
    quad({-s, 0, -s}, {-s, 0, -b}, {b, 0, -b}, {b, 0, -s}, 1);
  }
}

void Render72(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    uint8_t red = 0, green = 0, blue = 255;
    if (r.grown[10] == 0 || r.grown[10] == 3) {
      red = green = 255;
    } else if (r.grown[10] == 1) {
      red = 255;
      blue = 0;
    }
    const float o = r.height, s = r.radius;
    for (int column = 0; column < 7; ++column) {
      for (int row = 0; row < 6; ++row) {
        const float u = -120.0f + kCellPitch * static_cast<float>(column) + o;
        const float v = -90.0f + kCellPitch * static_cast<float>(row) + o;
        QueuePanelQuad(p, &count, {u, -10, v}, {u + s, -10, v}, {u + s, -10, v + s}, {u, -10, v + s}, view, r.alpha, 0,
                       red, green, blue);
      }
    }
  }
}

}  // namespace prim
