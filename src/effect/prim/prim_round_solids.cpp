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

// The table values of a whole-degree angle.
struct AngleValues {
  float cos, sin;
};

// A point at an angle (its table values), distance rho, in the plane of two rows.
C3dVector OnCircle(const C3dMatrix& m, int rowA, int rowB, const C3dVector& centre, const AngleValues& a, float rho) {
  const float c = a.cos * rho, s = a.sin * rho;
  const float* r = m.m;
  return C3dVector(centre.x + c * r[3 * rowA] + s * r[3 * rowB] + r[9],
                   centre.y + c * r[3 * rowA + 1] + s * r[3 * rowB + 1] + r[10],
                   centre.z + c * r[3 * rowA + 2] + s * r[3 * rowB + 2] + r[11]);
}

// At most this many segments of a round fit a drawing's records (two
// triangles each).
constexpr int kMaxRoundSegments = CEffectPrim::kMaxTriangles / 2;

// The edges of the first `segments` segments of a round of angle step s
// (segment k from k * s to k * s + s), in drawing order: a segment starts at
// the edge the previous one ended at when the two angles come out equal, at
// an edge of its own otherwise. The table values are taken once per edge,
// and the shapes project each edge's points once.
struct RoundEdges {
  AngleValues angles[2 * kMaxRoundSegments];
  int start[kMaxRoundSegments], end[kMaxRoundSegments];
  int count = 0;

  RoundEdges(int segments, float s) {
    float last = std::nanf("");
    for (int k = 0; k < segments; ++k) {
      const float a = static_cast<float>(k) * s, b = a + s;
      start[k] = a == last ? count - 1 : Add(a);
      end[k] = Add(b);
      last = b;
    }
  }
  // The edges the first n segments use.
  int UsedBy(int n) const { return n > 0 ? end[n - 1] + 1 : 0; }
  // The two points pointsOf(angle values, C3dVector[2]) gives for each of the
  // first `used` edges, projected into out[2 * edge] and out[2 * edge + 1].
  template <typename PointsOf>
  void Project(const CEffectPrim& p, const C3dMatrix& view, int used, PointsOf pointsOf,
               CEffectPrim::ProjectedCorner* out) const {
    constexpr int kChunk = 32;  // edges at a time (a vector clears itself when made)
    C3dVector points[2 * kChunk];
    for (int first = 0; first < used; first += kChunk) {
      const int n = std::min(kChunk, used - first);
      for (int e = 0; e < n; ++e) pointsOf(angles[first + e], &points[2 * e]);
      p.ProjectCorners(points, 2 * n, view, 1, 0, &out[2 * first]);
    }
  }

 private:
  int Add(float angle) {
    angles[count] = {prim::CosDeg(angle), prim::SinDeg(angle)};
    return count++;
  }
};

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
  const int segments = std::min(SegmentsOf(p.m_angleStep), kMaxRoundSegments);
  const int parts = std::clamp(p.m_partCount, 0, CEffectPrim::kMaxParts);
  if (segments == 0 || parts == 0) return;
  CTexture* texture = p.TextureAt(0);
  // The parts share the matrix and so the edges' angles.
  const RoundEdges edges(segments, p.m_angleStep);
  using Corner = CEffectPrim::ProjectedCorner;
  Corner projected[2 * 2 * kMaxRoundSegments];
  int index = 0;
  float u = 0;
  for (int i = 0; i < parts; ++i) {
    // As many segments as the records have room for.
    const int drawn = std::min(segments, (CEffectPrim::kMaxTriangles - index) / 2);
    if (drawn <= 0) break;
    const PrimPart& part = p.m_parts[i];
    const float outer = part.radius, inner = part.radius - p.m_size;
    // The inner and outer point of each edge.
    edges.Project(
        p, view, edges.UsedBy(drawn),
        [&](const AngleValues& a, C3dVector* points) {
          points[0] = OnCircle(p.m_matrix, 0, 1, part.pos, a, inner);
          points[1] = OnCircle(p.m_matrix, 0, 1, part.pos, a, outer);
        },
        projected);
    for (int k = 0; k < drawn; ++k) {
      const Corner *in0 = &projected[2 * edges.start[k]], *out0 = in0 + 1;
      const Corner *in1 = &projected[2 * edges.end[k]], *out1 = in1 + 1;
      const float u1 = u + 0.25f;
      AddProjectedTriangle(p, index++, {in0, out0, in1}, {{{u, 1}, {u, 0}, {u1, 1}}}, part.argb, texture,
                           p.m_renderFlags);
      AddProjectedTriangle(p, index++, {out1, in1, out0}, {{{u1, 0}, {u1, 1}, {u, 0}}}, part.argb, texture,
                           p.m_renderFlags);
      u = u1 >= 1.0f ? 0.0f : u1;
    }
  }
}

// The cone: a band from the bottom circle to the top circle, its axis the
// matrix's second row.
void Render13(CEffectPrim& p, const C3dMatrix& view) {
  const int segments = std::min(SegmentsOf(p.m_angleStep), kMaxRoundSegments);
  if (segments == 0) return;
  CTexture* texture = p.TextureAt(p.m_curMotion);
  const float* r = p.m_matrix.m;
  const C3dVector topCentre = p.m_pos - C3dVector(r[3], r[4], r[5]) * p.m_height;
  // The bottom and top point of each edge.
  const RoundEdges edges(segments, p.m_angleStep);
  using Corner = CEffectPrim::ProjectedCorner;
  Corner projected[2 * 2 * kMaxRoundSegments];
  edges.Project(
      p, view, edges.UsedBy(segments),
      [&](const AngleValues& a, C3dVector* points) {
        points[0] = OnCircle(p.m_matrix, 0, 2, p.m_pos, a, p.m_innerRadius);
        points[1] = OnCircle(p.m_matrix, 0, 2, topCentre, a, p.m_topRadius);
      },
      projected);
  int index = 0;
  float u = 0;
  for (int k = 0; k < segments; ++k) {
    const Corner *bottom0 = &projected[2 * edges.start[k]], *top0 = bottom0 + 1;
    const Corner *bottom1 = &projected[2 * edges.end[k]], *top1 = bottom1 + 1;
    const float u1 = u + 0.25f;
    AddProjectedTriangle(p, index++, {bottom0, top0, bottom1}, {{{u, 1}, {u, 0}, {u1, 1}}}, p.m_argb, texture,
                         kRpBlended);
    AddProjectedTriangle(p, index++, {top1, bottom1, top0}, {{{u1, 0}, {u1, 1}, {u, 0}}}, p.m_argb, texture,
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
  // The points of a latitude, near and far longitude of each column (at 2
  // col and 2 col + 1), projected once: a row's upper latitude is the next
  // row's lower one (taken over when the two angles come out equal).
  using Corner = CEffectPrim::ProjectedCorner;
  struct ProjectedLatitude {
    Corner lon[2 * kMaxColumns];
  };
  ProjectedLatitude rows[2];
  auto project = [&](ProjectedLatitude& out, const Latitude& lat) {
    constexpr int kChunk = 32;  // columns at a time (a vector clears itself when made)
    C3dVector points[2 * kChunk];
    for (int first = 0; first < columns; first += kChunk) {
      const int n = std::min(kChunk, columns - first);
      for (int col = 0; col < n; ++col) {
        points[2 * col] = point(lat, nearLon[first + col]);
        points[2 * col + 1] = point(lat, farLon[first + col]);
      }
      p.ProjectCorners(points, 2 * n, view, 1, 0, &out.lon[2 * first]);
    }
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
      const Corner *p00 = &lat0.lon[2 * col], *p10 = &lat1.lon[2 * col];
      const Corner *p01 = &lat0.lon[2 * col + 1], *p11 = &lat1.lon[2 * col + 1];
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
