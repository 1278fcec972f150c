// Rings, cones and spheres: closed textured surfaces built from angle steps
// of m_angleStep degrees. 12 is a flat ring flying along its direction with a
// trail of copies in the part records, 13 a cone band whose radii and height
// grow, 14 a sphere; 18 moves like 13 and draws nothing.

#include <algorithm>
#include <cmath>

#include "3dlib/renderer.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/effect_prim_owner.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"

using prim::Trunc;

namespace {

constexpr uint32_t kFlagDisc = 0x1;  // 12: a full disc; 13: the top closes at the fade

// The owner's position plus the fixed offset; the last base once the owner went.
C3dVector OwnerBase(const CEffectPrim& p) {
  return p.m_ownerEffect ? p.m_ownerEffect->GetEffectPos() + p.m_ownerOffset : p.m_basePos;
}

void PitchThenYaw(C3dMatrix* m, float pitch, float yaw) {
  m->MakeRotationX(DegToRad(Trunc(pitch)));
  m->AppendRotationY(DegToRad(Trunc(yaw)));
}

// The number of segments of a closed round of angle step s: angles 0, s, ...
// while at most 360 - s; none for a step that is not a positive number.
int SegmentsOf(float s) {
  if (!(s > 0.0f) || !std::isfinite(s)) return 0;
  int n = 0;
  while (n < CEffectPrim::kMaxTriangles && static_cast<float>(n) * s <= 360.0f - s) ++n;
  return n;
}

// A point at whole-degree angle a, distance rho, in the plane of two rows.
C3dVector OnCircle(const C3dMatrix& m, int rowA, int rowB, const C3dVector& centre, float a, float rho) {
  const float c = prim::CosDeg(a) * rho, s = prim::SinDeg(a) * rho;
  const float* r = m.m;
  return C3dVector(centre.x + c * r[3 * rowA] + s * r[3 * rowB] + r[9],
                   centre.y + c * r[3 * rowA + 1] + s * r[3 * rowB + 1] + r[10],
                   centre.z + c * r[3 * rowA + 2] + s * r[3 * rowB + 2] + r[11]);
}

// The cone's motion shared by 13 and 18 up to the move along its axis.
void MoveAlongAxis(CEffectPrim& p) {
  PitchThenYaw(&p.m_matrix, p.m_pitch, p.m_yaw);
  const float* r = p.m_matrix.m;
  p.m_step = C3dVector(r[3] * -p.m_speed + r[9], r[4] * -p.m_speed + r[10], r[5] * -p.m_speed + r[11]);
  p.m_offset += p.m_step;
  p.m_pos = p.m_basePos + p.m_offset;
}

void GrowCone(CEffectPrim& p) { p.m_topRadius += p.m_topRadiusSpeed; }

void FinishCone(CEffectPrim& p) {
  p.m_innerRadius += p.m_innerRadiusSpeed;
  p.m_height = std::fmin(p.m_height + p.m_heightSpeed, p.m_heightMax);
  // The top closes to a point by the last step.
  if ((p.m_flags & kFlagDisc) && p.m_frame == p.m_fadeOutFrame)
    p.m_topRadiusSpeed = -p.m_topRadius / static_cast<float>(std::max(p.m_lifetime - p.m_frame + 1, 1));
  p.StepAlpha();
  p.StepTextureFrame();
}

}  // namespace

namespace prim {

bool Step12(CEffectPrim& p) {
  p.m_basePos = OwnerBase(p);
  if (p.m_frame == p.m_changeFrame) {
    p.m_radiusAccel = p.m_change1;
    p.m_radiusSpeed = p.m_change0;
  }
  p.m_yawSpeed += p.m_yawAccel;
  p.m_radiusSpeed += p.m_radiusAccel;
  p.m_innerRadiusSpeed += p.m_innerRadiusAccel;
  p.m_speed += p.m_accel;
  p.m_yaw += p.m_yawSpeed;
  p.m_radius += p.m_radiusSpeed;
  p.m_innerRadius += p.m_innerRadiusSpeed;
  PitchThenYaw(&p.m_matrix, p.m_pitch, p.m_yaw);
  p.m_step = AlongThirdRow(p.m_matrix, p.m_speed);
  p.m_offset += p.m_step;
  p.m_pos = p.m_basePos + p.m_offset;
  // A ring widens up to its cap; flag 0x1 makes it a disc.
  p.m_size = (p.m_flags & kFlagDisc) || p.m_radius < p.m_innerRadius ? p.m_radius : p.m_innerRadius;
  p.StepAlpha();
  p.ShiftParts();
  return true;
}

bool Step13(CEffectPrim& p) {
  p.m_basePos = OwnerBase(p);
  p.m_pitchSpeed += p.m_pitchAccel;
  p.m_pitch += p.m_pitchSpeed;
  p.m_speed += p.m_accel;
  p.m_heightSpeed += p.m_heightAccel;
  p.m_topRadiusSpeed += p.m_topRadiusAccel;
  p.m_innerRadiusSpeed += p.m_innerRadiusAccel;
  p.m_yawSpeed += p.m_yawAccel;
  p.m_yaw += p.m_yawSpeed;
  MoveAlongAxis(p);
  GrowCone(p);
  p.m_yaw += p.m_yawSpeed;  // the cone turns by twice its yaw speed a step
  FinishCone(p);
  return true;
}

bool Step18(CEffectPrim& p) {
  p.m_basePos = OwnerBase(p);
  p.m_speed += p.m_accel;
  p.m_heightSpeed += p.m_heightAccel;
  p.m_topRadiusSpeed += p.m_topRadiusAccel;
  p.m_innerRadiusSpeed += p.m_innerRadiusAccel;
  MoveAlongAxis(p);
  GrowCone(p);
  p.m_yaw += p.m_yawSpeed;
  FinishCone(p);
  return true;
}

bool Step14(CEffectPrim& p) {
  p.m_basePos = OwnerBase(p);
  p.m_pos = p.m_basePos;
  p.m_radiusSpeed += p.m_radiusAccel;
  p.m_radius += p.m_radiusSpeed;
  p.m_yaw += p.m_yawSpeed;
  p.StepAlpha();
  return true;
}

// The ring and its trail: each part a ring around its own position, in the
// plane facing the direction of travel.
void Render12(CEffectPrim& p, const C3dMatrix& view) {
  const float s = p.m_angleStep;
  const int segments = SegmentsOf(s);
  const int parts = std::clamp(p.m_partCount, 0, CEffectPrim::kMaxParts);
  CTexture* texture = p.TextureAt(0);
  int index = 0;
  float u = 0;
  for (int i = 0; i < parts; ++i) {
    const PrimPart& part = p.m_parts[i];
    const float outer = part.radius, inner = part.radius - p.m_size;
    // The inner and outer points at an angle, projected; a segment's end
    // serves as the next one's start when the two angles come out equal.
    using Corner = CEffectPrim::ProjectedCorner;
    auto edge = [&](float angle, Corner out[2]) {
      const C3dVector points[2] = {OnCircle(p.m_matrix, 0, 1, part.pos, angle, inner),
                                   OnCircle(p.m_matrix, 0, 1, part.pos, angle, outer)};
      p.ProjectCorners(points, 2, view, 1, 0, out);
    };
    Corner edges[2][2];
    int start = 0;
    float startAngle = std::nanf("");  // the angle edges[start] holds
    for (int k = 0; k < segments && index + 1 < CEffectPrim::kMaxTriangles; ++k) {
      const float a = static_cast<float>(k) * s, b = a + s;
      if (!(a == startAngle)) edge(a, edges[start]);
      const int end = 1 - start;
      edge(b, edges[end]);
      const Corner *in0 = &edges[start][0], *out0 = &edges[start][1];
      const Corner *in1 = &edges[end][0], *out1 = &edges[end][1];
      const float u1 = u + 0.25f;
      AddProjectedTriangle(p, index++, {in0, out0, in1}, {{{u, 1}, {u, 0}, {u1, 1}}}, part.argb, texture,
                           p.m_renderFlags);
      AddProjectedTriangle(p, index++, {out1, in1, out0}, {{{u1, 0}, {u1, 1}, {u, 0}}}, part.argb, texture,
                           p.m_renderFlags);
      u = u1 >= 1.0f ? 0.0f : u1;
      start = end;
      startAngle = b;
    }
  }
}

// The cone: a band from the bottom circle to the top circle, its axis the
// matrix's second row.
void Render13(CEffectPrim& p, const C3dMatrix& view) {
  const float s = p.m_angleStep;
  const int segments = SegmentsOf(s);
  CTexture* texture = p.TextureAt(p.m_curMotion);
  const float* r = p.m_matrix.m;
  const C3dVector topCentre = p.m_pos - C3dVector(r[3], r[4], r[5]) * p.m_height;
  int index = 0;
  float u = 0;
  for (int k = 0; k < segments && index + 1 < CEffectPrim::kMaxTriangles; ++k) {
    const float a = static_cast<float>(k) * s, b = a + s;
    const C3dVector bottom0 = OnCircle(p.m_matrix, 0, 2, p.m_pos, a, p.m_innerRadius);
    const C3dVector bottom1 = OnCircle(p.m_matrix, 0, 2, p.m_pos, b, p.m_innerRadius);
    const C3dVector top0 = OnCircle(p.m_matrix, 0, 2, topCentre, a, p.m_topRadius);
    const C3dVector top1 = OnCircle(p.m_matrix, 0, 2, topCentre, b, p.m_topRadius);
    const float u1 = u + 0.25f;
    AddWorldTriangle(p, index++, {bottom0, top0, bottom1}, {{{u, 1}, {u, 0}, {u1, 1}}}, p.m_argb, texture, view,
                     kRpBlended);
    AddWorldTriangle(p, index++, {top1, bottom1, top0}, {{{u1, 0}, {u1, 1}, {u, 0}}}, p.m_argb, texture, view,
                     kRpBlended);
    u = u1 >= 1.0f ? 0.0f : u1;
  }
}

// The sphere: cells between latitudes and longitudes; each cell's far
// longitude reaches a quarter degree further so that no seam shows. The
// sines and cosines are taken once per row and once per column.
void Render14(CEffectPrim& p, const C3dMatrix& view) {
  const float s = p.m_angleStep;
  if (!(s > 0.0f) || !std::isfinite(s)) return;
  constexpr float kRadPerDeg = kPi3d / 180.0f;
  const float radius = p.m_radius;
  struct Latitude {
    float cos, sin;
  };
  struct Longitude {
    float sin, cos;
  };
  auto latitude = [&](float b) {
    const float lat = b * kRadPerDeg;
    return Latitude{FloatCos(lat), FloatSin(lat)};
  };
  auto longitude = [&](float l) {
    const float lon = (p.m_yaw + l) * kRadPerDeg;
    return Longitude{FloatSin(lon), FloatCos(lon)};
  };
  auto point = [&](const Latitude& b, const Longitude& l) {
    return p.m_pos + C3dVector(b.cos * l.sin, -b.sin, b.cos * l.cos) * radius;
  };
  // The near and far longitudes of each column (at most one cell per
  // triangle pair, so never more columns than the records allow).
  constexpr int kMaxColumns = CEffectPrim::kMaxTriangles / 2;
  Longitude nearLon[kMaxColumns], farLon[kMaxColumns];
  int columns = 0;
  for (; columns < kMaxColumns && static_cast<float>(columns) * s <= 360.0f - s; ++columns) {
    const float l = static_cast<float>(columns) * s;
    nearLon[columns] = longitude(l);
    farLon[columns] = longitude(l + s + 0.25f);
  }
  if (columns == 0) return;
  CTexture* texture = p.TextureAt(0);
  const float du = s / 360.0f, dv = s / 180.0f;
  // The points of a latitude, near and far longitude of each column,
  // projected once: a row's upper latitude is the next row's lower one
  // (taken over when the two angles come out equal).
  using Corner = CEffectPrim::ProjectedCorner;
  struct ProjectedLatitude {
    Corner nearLon[kMaxColumns], farLon[kMaxColumns];
  };
  ProjectedLatitude rows[2];
  auto project = [&](ProjectedLatitude& out, const Latitude& lat) {
    C3dVector points[2 * kMaxColumns];
    for (int col = 0; col < columns; ++col) {
      points[col] = point(lat, nearLon[col]);
      points[columns + col] = point(lat, farLon[col]);
    }
    p.ProjectCorners(points, columns, view, 1, 0, out.nearLon);
    p.ProjectCorners(points + columns, columns, view, 1, 0, out.farLon);
  };
  int index = 0;
  int low = 0;
  float projectedAngle = std::nanf("");  // the latitude rows[low] holds
  for (int row = 0; - 90.0f + static_cast<float>(row) * s <= 90.0f - s; ++row) {
    const float b = -90.0f + static_cast<float>(row) * s;
    if (!(b == projectedAngle)) project(rows[low], latitude(b));
    const int high = 1 - low;
    project(rows[high], latitude(b + s));
    const ProjectedLatitude &lat0 = rows[low], &lat1 = rows[high];
    for (int col = 0; col < columns; ++col) {
      if (index + 1 >= CEffectPrim::kMaxTriangles) return;
      const Corner *p00 = &lat0.nearLon[col], *p10 = &lat1.nearLon[col];
      const Corner *p01 = &lat0.farLon[col], *p11 = &lat1.farLon[col];
      const float u0 = static_cast<float>(col) * du, v0 = static_cast<float>(row) * dv;
      const float u1 = u0 + du, v1 = v0 + dv;
      AddProjectedTriangle(p, index++, {p00, p10, p01}, {{{u0, v0}, {u0, v1}, {u1, v0}}}, p.m_argb, texture,
                           kRpBlended);
      AddProjectedTriangle(p, index++, {p11, p01, p10}, {{{u1, v1}, {u1, v0}, {u0, v1}}}, p.m_argb, texture,
                           kRpBlended);
    }
    low = high;
    projectedAngle = b + s;
  }
}

}  // namespace prim
