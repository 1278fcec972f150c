// The edge-height ring bands: up to four bands of light standing on a circle
// around the primitive, each ring record one band with 21 edges whose heights
// the id's step animates (arches growing out of the ground, ripples, cones,
// expanding waves). One drawing serves every id of the family.

#include <algorithm>

#include "3dlib/view.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "platform/rand.h"
#include "world/mode_services.h"

using prim::Mod;
using prim::SinDeg;
using prim::Trunc;

namespace {

constexpr int kEdges = 21;

float S(int degrees) { return GetSinDeg(degrees); }

// Adds to the alpha, not above cap (an alpha already above stays).
void RaiseAlpha(EffectRing& r, int by, int cap) {
  if (r.alpha < cap) SetRingAlpha(r, std::min(r.alpha + by, cap));
}
void LowerAlpha(EffectRing& r, int by) { SetRingAlpha(r, std::max(r.alpha - by, 0)); }
void Turn(EffectRing& r, int by) { r.startAngle = static_cast<int16_t>(Mod(r.startAngle + by, 360)); }

// The wave angle of ring i at its frame: rings 0 and 1 a quarter turn apart,
// rings 2 and 3 at double speed.
int WaveAngle(const EffectRing& r, int i) {
  return i < 2 ? Mod(r.frame + 90 * i, 360) : Mod(2 * (r.frame + 45 * i), 360);
}

// An arch rising out of the ground over 90 steps; an edge that reached its
// full height keeps it.
void Grow(EffectRing& r) {
  for (int j = 0; j < kEdges; ++j) {
    if (r.grown[j]) continue;
    float& h = r.heights[j];
    const float full = r.height * S(9 * j);
    if (r.frame < 91) h = full * S(r.frame);
    if (h > full) {
      h = full;
      r.grown[j] = 1;
    }
    if (h < 0) h = 0;
  }
}
// An arch that ripples.
void Wave(EffectRing& r, float q, int angle) {
  for (int j = 0; j < kEdges; ++j) r.heights[j] = r.height * S(9 * j) + r.height * S(9 * j) * q * S(angle);
}
// A flat band whose middle ripples.
void FlatWave(EffectRing& r, float q, int angle) {
  for (int j = 0; j < kEdges; ++j) r.heights[j] = r.height + r.height * S(9 * j) * q * S(angle);
}
void Flat(EffectRing& r) {
  for (int j = 0; j < kEdges; ++j)
    if (!r.grown[j]) r.heights[j] = std::max(r.height, 0.0f);
}

bool Active(const EffectRing& r) { return r.active == 1; }

// The arches of 23 and 25: rings 0..2 turn and rise to 180, ring 3 stands
// and rises to its own cap; all fade over the last 40 steps.
void StepArches(CEffectPrim& p, bool pulse) {
  p.FollowOwner();
  const bool onlyLast = Trunc(p.m_size) == 3;
  for (int i = onlyLast ? 3 : 0; i < 4; ++i) {
    EffectRing& r = p.m_rings[i];
    if (!Active(r)) continue;
    const int f = ++r.frame;
    const bool last = i == 3;
    if (!last) Turn(r, 3 + i);
    if (f < 20 && (pulse || r.aux != 1)) RaiseAlpha(r, last ? 8 : 10, last ? (pulse ? 100 : 60) : 180);
    if (f >= p.m_lifetime - 40) LowerAlpha(r, last ? (pulse ? 3 : 2) : 5);
    if (pulse && last && f >= 91) {
      for (int j = 0; j < kEdges; ++j) {
        r.grown[j] = 1;
        r.heights[j] = r.height * S(9 * j) * (0.55f + 0.45f * S(f));
      }
    } else {
      Grow(r);
    }
  }
}

}  // namespace

namespace prim {

bool Step23(CEffectPrim& p) {
  StepArches(p, false);
  return true;
}

bool Step25(CEffectPrim& p) {
  StepArches(p, true);
  return true;
}

bool Step24(CEffectPrim& p) {
  p.FollowOwner();
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p.m_rings[i];
    if (!Active(r)) continue;
    const int f = ++r.frame;
    Turn(r, i % 2 == 0 ? 1 : 2);
    if (f < 100) RaiseAlpha(r, 1, 80);
    if (f >= p.m_lifetime - 20) LowerAlpha(r, 5);
    Wave(r, 0.3f, WaveAngle(r, i));
  }
  return true;
}

bool Step31(CEffectPrim& p) {
  p.FollowOwner();
  const bool slow = p.m_accel == 99.0f;  // the slow mode value
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p.m_rings[i];
    if (!Active(r)) continue;
    const int f = ++r.frame;
    Turn(r, slow ? 3 : 5);
    if (f < 11) {
      SetRingAlpha(r, r.alpha + (r.aux == 1 ? 10 : 20));
    } else {
      const int by = r.aux == 2 ? 8 : (r.aux == 3 || r.aux == 4) ? 5 : 2;
      LowerAlpha(r, by);
    }
    r.tilt = static_cast<int16_t>(std::max<int>(r.tilt - 1, slow ? 30 : 40));
    r.radius += slow ? 0.1f : 0.3f;
    Wave(r, 0.15f, Mod(f + 90 * i, 360));
  }
  return true;
}

bool Step41(CEffectPrim& p) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (!Active(r)) continue;
    const int f = ++r.frame;
    Turn(r, 1);
    if (f > 250 && r.aux == 1) LowerAlpha(r, 1);
    if (f > 799) r.height = std::max(r.height - 1.0f, 0.0f);
    const float h = f < 200 ? 0.0f : f < 291 ? r.height * S(f - 200) : r.height;
    std::fill(std::begin(r.heights), std::end(r.heights), h);
  }
  return true;
}

bool Step50(CEffectPrim& p) {
  p.FollowOwner();
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p.m_rings[i];
    if (!Active(r)) continue;
    ++r.frame;
    Turn(r, 3);
    r.aux = static_cast<int16_t>(Mod(r.aux + 1, 360));
    r.radius = 3.0f + S(r.aux);
    Wave(r, 0.3f, WaveAngle(r, i));
  }
  return true;
}

// The teleport rings stay where they were launched; each band rises, then
// fades once its phase flag (grown entry 0) is set at half a turn.
bool Step57(CEffectPrim& p) {
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p.m_rings[i];
    if (!Active(r)) continue;
    const int f = ++r.frame;
    Turn(r, 5 - i);
    if (f <= 0) continue;
    if (!r.grown[0]) {
      r.height = static_cast<float>(static_cast<int8_t>(r.grown[1])) * S(2 * f);
      if (2 * f >= 180)
        r.grown[0] = 1;
      else if (2 * f >= 135)
        LowerAlpha(r, 1);
    } else {
      LowerAlpha(r, 10);
    }
    FlatWave(r, 0.3f, i < 2 ? Mod(f + 90 * i, 360) : Mod(3 * (f + 30 * i), 360));
  }
  return true;
}

bool Step60(CEffectPrim& p) {
  p.FollowOwner();
  if (p.m_rings[0].grown[0] == '!') {
    if (const CView* view = RunningView()) p.m_rings[2].aux = static_cast<int16_t>(360 - Trunc(view->m_curLongitude));
  }
  static constexpr int kWaveSpeed[4] = {4, 3, 2, 2};
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p.m_rings[i];
    if (!Active(r)) continue;
    const int f = ++r.frame;
    const int code = r.grown[0];
    if (code == 1)
      Turn(r, i + 8);
    else if (code == 2)
      Turn(r, i < 2 ? i + 4 : i + 2);
    else if (code == 3)
      Turn(r, i + 6);
    if (f < r.aux || r.aux < 0) {
      if (f <= 15) RaiseAlpha(r, code == 3 ? 2 : code == 2 ? 3 : 5, 180);
    } else {
      LowerAlpha(r, 2);
    }
    for (int j = 0; j < kEdges; ++j) {
      const int kind = r.grown[j];
      float h = r.heights[j];
      if (kind == 0 || kind == '!') {
        h = r.height * (0.75f + 0.25f * S(34 * j + kWaveSpeed[i] * f));
        if (f < 91) h *= S(f);
        h = std::max(h, 0.0f);
      } else if (kind == 1 || kind == 3) {
        h = r.height;
        if (f < 91) h *= S(f);
      } else if (kind == 2) {
        h = f < 46 ? r.height * S(4 * f) : 0.0f;
      }
      r.heights[j] = h;
    }
  }
  return true;
}

// Ripples spreading out (or closing in, mode 3) and starting again until
// ring 3's shared counter passes 1400 steps.
bool Step63(CEffectPrim& p) {
  p.FollowOwner();
  EffectRing& shared = p.m_rings[3];
  const int mode = shared.aux;
  if (Active(p.m_rings[0])) ++shared.frame;
  const int c = shared.frame;
  for (int i = 0; i < 3; ++i) {
    EffectRing& r = p.m_rings[i];
    if (!Active(r)) continue;
    if (++r.frame <= 0) continue;
    if (mode == 3) {
      r.radius = std::max(r.radius - 0.25f, 0.0f);
      if (r.radius < 7.0f) {
        SetRingAlpha(r, r.alpha - 7);
        if (r.alpha < 0) {
          r.alpha = 0;
          if (c < 1401) {
            r.frame = 0;
            r.radius = 14.0f;
          } else {
            r.active = 0;
          }
        }
      }
    } else {
      r.radius += 0.5f;
      if (r.radius > 7.0f) {
        SetRingAlpha(r, r.alpha - (mode == 4 ? 5 : 15));
        if (r.alpha < 0) {
          r.alpha = 0;
          if ((mode == 1 || mode == 4) && c >= 121) {
            r.active = 0;
          } else if (c < 1401) {
            r.frame = 0;
            r.radius = 0.0f;
          } else {
            r.active = 0;
          }
        }
      }
    }
    const int f = r.frame;
    if (mode == 3) {
      if (f < 20) RaiseAlpha(r, 12, 240);
    } else if (mode == 4) {
      if (f < 10) RaiseAlpha(r, 4, 40);
    } else if (f < 10) {
      RaiseAlpha(r, 24, 240);
    }
    std::fill(std::begin(r.heights), std::end(r.heights), f < 11 ? r.height * S(9 * f) : r.height);
  }
  return true;
}

// A cone closing into a column.
bool Step65(CEffectPrim& p) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (!Active(r)) continue;
    const int f = ++r.frame;
    RaiseAlpha(r, 1, 70);
    if (f >= p.m_lifetime - 40) LowerAlpha(r, 3);
    r.radius -= 0.05f;
    if (r.radius <= 0.0f) {
      r.radius = 10.0f;
      r.alpha = 0;
    }
    r.height = r.radius;
    r.tilt = static_cast<int16_t>(Trunc(90.0f - 9.0f * r.radius));
    Flat(r);
  }
  return true;
}

// An expanding wave whose wall rises and falls as it leans outwards.
bool Step107(CEffectPrim& p) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (!Active(r)) continue;
    const int f = ++r.frame;
    if (r.radius - 3.0f <= 5.0f)
      SetRingAlpha(r, r.alpha + 2);
    else if (r.alpha > 0)
      LowerAlpha(r, 2);
    r.radius += 0.1f;
    if (r.radius >= 13.0f) {
      r.radius = 3.0f;
      r.alpha = 0;
      if (f > 50) r.active = 0;
    }
    const float g = r.radius - 3.0f;
    r.height = g <= 5.0f ? 2.0f * g : 2.0f * (10.0f - g);
    r.tilt = static_cast<int16_t>(Trunc(90.0f - 5.0f * g));
    Flat(r);
  }
  return true;
}

bool Step108(CEffectPrim& p) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (!Active(r)) continue;
    const int f = ++r.frame;
    r.startAngle = static_cast<int16_t>(Mod(r.startAngle, 360));
    if (f < 20) RaiseAlpha(r, 5, 180);
    if (f >= 111) LowerAlpha(r, 1);
    r.height = 2.5f * S(4 * Mod(f, 90)) + r.vectors[1].y;
    if (r.tilt < 0) r.tilt = static_cast<int16_t>(r.tilt + 360);
    r.tilt = static_cast<int16_t>(Mod(r.tilt, 360));
    if (f < 91) {
      Grow(r);
    } else {
      for (int j = 0; j < kEdges; ++j) r.heights[j] = r.height * S(9 * j);
    }
  }
  return true;
}

bool Step113(CEffectPrim& p) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (!Active(r)) continue;
    const int f = ++r.frame;
    Turn(r, 4);
    if (f < 31) RaiseAlpha(r, 8, 160);
    r.radius -= 0.2f;
    Grow(r);
  }
  return true;
}

bool Step118(CEffectPrim& p) {
  p.FollowOwner();
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p.m_rings[i];
    if (!Active(r)) continue;
    const int f = ++r.frame;
    Turn(r, i < 3 ? 4 + plat::Rand() % 3 : 2 + plat::Rand() % 2);
    if (f < 20) RaiseAlpha(r, 5, 80);
    if (f >= 40) LowerAlpha(r, 15);
    r.height *= i < 3 ? 1.005f : 1.025f;
    Grow(r);
    if (f >= 91) std::fill(std::begin(r.grown), std::end(r.grown), uint8_t{1});
  }
  return true;
}

// The shared drawing: each active ring with an arc of 20 degrees or more is
// 20 strip segments from its start angle; a closed ring's last edge is its
// first, so the ring closes exactly. An arc below 20 would give a segment
// step of 0 and draws nothing.
void RenderRingBands(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (!Active(r) || r.arc < 20) continue;
    const int step = r.arc / 20;
    const float lift = r.height == 6.001f ? 2.0f : r.height == 24.001f ? 1.0f : 0.0f;
    const float ct = GetCosDeg(r.tilt), st = GetSinDeg(r.tilt);
    BandStrip strip(p, view, &count, r.alpha);
    for (int k = 0; k < kEdges && k * step <= r.arc; ++k) {
      const int t = k * step;
      const int a = r.arc == 360 && k == 20 ? r.startAngle : Mod(r.startAngle + t, 360);
      const float ca = GetCosDeg(a), sa = GetSinDeg(a);
      const float h = r.heights[k];
      const float out = r.radius + ct * h;
      strip.Edge(k, C3dVector(r.radius * ca, -lift, r.radius * sa), C3dVector(out * ca, -(st * h + lift), out * sa));
    }
  }
}

void BandStrip::Edge(int index, const C3dVector& foot, const C3dVector& top) {
  if (index > 0) m_prim.AddStripQuad(m_count, index - 1, m_alpha, m_prevFoot, foot, top, m_prevTop, m_view, m_texture);
  m_prevFoot = foot;
  m_prevTop = top;
}

}  // namespace prim
