// Two composite drawings built from the quad writer: the flash cluster (four
// sprites circling each ring) and the spiral column (36 squares along a
// rising helix).

#include <utility>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"

using prim::CosDeg;
using prim::SinDeg;
using prim::Trunc;

void CEffectPrim::RenderFlashCluster(const C3dMatrix& view, float scale, int red, int green, int blue) {
  int count = 0;
  for (EffectRing& ring : m_rings) {
    if (ring.active != 1) continue;
    // A red ring also colours every ring drawn after it in this frame.
    if (ring.grown[4] == 1) {
      red = 255;
      green = 20;
      blue = 20;
    }
    const float s = ring.radius * scale;
    // Flash j: alpha heights[1 + 4j], texture heights[2 + 4j], angle around
    // the primitive heights[3 + 4j].
    C3dVector* points[4] = {&ring.vectors[2], &ring.vectors[0], &ring.vectors[3], &ring.vectors[1]};
    for (int j = 0; j < 4; ++j) {
      const float angle = ring.heights[3 + 4 * j];
      points[j]->x = CosDeg(angle) * 4.0f;
      points[j]->z = SinDeg(angle) * 4.0f;
    }
    C3dVector q[4];
    for (int i = 0; i < 4; ++i) q[i] = C3dVector(GetCosDeg(45 + 90 * i) * s, 0.0f, GetSinDeg(45 + 90 * i) * s);
    RotateQuad(&q[0], &q[1], &q[2], &q[3], BillboardYaw(), BillboardPitch());
    for (int j = 0; j < 4; ++j) {
      const float angle = ring.heights[3 + 4 * j];
      const float texture = ring.heights[2 + 4 * j];
      // A flash turns to face its way round the owner: those of textures 0
      // and 2 are drawn straight on the camera's side and mirrored beyond it,
      // the others the other way round.
      const int d = Trunc(angle - static_cast<float>(BillboardYaw()));
      const bool front = (d > -80 && d < 70) || d > 270 || d < -270;
      const bool plain = texture == 0.0f || texture == 2.0f;
      const bool mirrored = front != plain;
      const C3dVector& p = *points[j];
      C3dVector c[4] = {p + q[0], p + q[1], p + q[2], p + q[3]};
      if (mirrored) {
        std::swap(c[0], c[1]);
        std::swap(c[2], c[3]);
      }
      for (C3dVector& corner : c) corner.y -= ring.heights[20];
      AddQuad(&count, Trunc(ring.heights[1 + 4 * j]), c[0], c[1], c[2], c[3], view, kBlendAdditive,
              static_cast<int8_t>(Trunc(texture)), 0, static_cast<uint8_t>(red), static_cast<uint8_t>(green),
              static_cast<uint8_t>(blue), 0.0f, 1.0f, 0.0f, 1.0f, 2);
    }
  }
}

void CEffectPrim::AddSpiralColumn(const C3dMatrix& view, int* count, float scale, int16_t ringIndex, int16_t blend,
                                  uint8_t red, uint8_t green, uint8_t blue) {
  if (ringIndex < 0 || ringIndex > 3) return;
  EffectRing& ring = m_rings[ringIndex];
  if (!(ring.heights[8] >= 0.0f && ring.heights[8] < 360.0f)) ring.heights[8] = 0.0f;
  // The square breathes by 5 % of the ring's size around scale times it.
  const float r = SinDeg(ring.heights[8]) * ring.radius * 0.05f + ring.radius * scale;
  C3dVector q[4];
  for (int i = 0; i < 4; ++i) {
    const int phi = prim::Mod(ring.arc + 90 * i, 360);
    q[i] = C3dVector(GetCosDeg(phi) * r, 0.0f, GetSinDeg(phi) * r);
  }
  RotateQuad(&q[0], &q[1], &q[2], &q[3], BillboardYaw(), BillboardPitch());
  for (C3dVector& corner : q) corner += ring.vectors[0];
  // Eight squares make one turn of radius 10; the column climbs 2 units a
  // square and turns one degree a frame as the ring's counter grows.
  const int turn = static_cast<int16_t>(ring.frame);
  for (int k = 0; k < 36; ++k) {
    const int t = prim::Mod(45 * k + turn, 360);
    const C3dVector offset(10.0f * GetCosDeg(t), -2.0f * static_cast<float>(k), 10.0f * GetSinDeg(t));
    AddQuad(count, ring.alpha, q[0] + offset, q[1] + offset, q[2] + offset, q[3] + offset, view, blend,
            static_cast<int8_t>(ring.grown[0]), 1, red, green, blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
  }
}
