// Scrolling column: an upright strip of five stacked quads (a column or
// curtain of light) whose texture scrolls along it while it cycles through
// three texture frames. The end quads are clipped by the scroll position, so
// the column keeps its height while the pattern slides through it. Each ring
// record holds one column, standing in a fixed plane relative to m_pos.

#include <algorithm>
#include <cstdint>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"

using prim::Mod;
using prim::Trunc;

namespace {

constexpr int16_t kBlended = 1, kAdditive = 0;
// One pattern is this high in scroll units.
constexpr int kPattern = 40;

// Types 1 (blue) and 10 (violet) scroll the other way and add their light.
bool ScrollsBack(int type) { return type == 1 || type == 10; }

}  // namespace

namespace prim {

bool Step79(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings)
    if (r.active > 0) ++r.frame;
  return true;
}

void Render79(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    // A period below 1 is the still, collapsed column of period 0.
    const int n = std::max(Trunc(r.height), 0);
    int scroll = kPattern, phase = 0;
    if (n > 0) {
      phase = Mod(r.frame, 3 * n);
      scroll = Mod(r.frame, n) * kPattern / n;
    }
    const int type = r.grown[1];
    const bool back = ScrollsBack(type);
    if (back) scroll = kPattern - scroll;
    const float s = static_cast<float>(scroll);
    const float t = s * 0.025f;
    const int divisor = static_cast<int8_t>(r.grown[2]);  // a signed byte
    const float scale = divisor > 10 ? 10.0f / static_cast<float>(divisor) : 1.0f;
    const int k = n > 0 ? phase / n : 0;
    const float half = r.radius / 2, depth = r.vectors[0].z;
    const bool acrossX = r.grown[0] == 1;
    auto corner = [&](float side, float y) { return acrossX ? C3dVector(depth, y, side) : C3dVector(side, y, depth); };
    uint8_t red = 255, green = 255, blue = 255;
    if (type == 1) red = green = 55;
    if (type == 10) green = 55;
    const int quads = n <= 1 ? 1 : 5;
    for (int u = 0; u < quads; ++u) {
      const float yA = (s - r.heights[u]) * scale, yB = (s - r.heights[u + 1]) * scale;
      float bottom = yA, top = yB, vBottom = 0, vTop = 1;
      if (u == 0) {  // cut where the column starts
        bottom = yA - (yA - yB) * t;
        vBottom = t;
      }
      if (u == 4) {  // and where it ends
        top = yB + (yA - yB) * (1 - t);
        vTop = t;
      }
      const int texture = back ? Mod(u % 3 - k, 3) : (u % 3 + k) % 3;
      p.AddQuad(&count, r.alpha, corner(-half, top), corner(half, top), corner(half, bottom), corner(-half, bottom),
                view, back ? kAdditive : kBlended, static_cast<int8_t>(texture), 0, red, green, blue, vBottom, vTop, 0,
                1, 0);
    }
  }
}

}  // namespace prim
