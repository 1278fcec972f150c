#include "effect/ring_band.h"

#include "effect/particle.h"
#include "resource/trunc_to_int.h"

namespace {

void SetCorner(D3DTLVERTEX& corner, const C3dVector& point) {
  corner.sx = point.x;
  corner.sy = point.y;
  corner.sz = point.z;
}

}  // namespace

BandEdge RingBandEdge(int segment, int arc, float start, float radius, int tilt, float y0, float height) {
  const int step = TruncToInt(static_cast<float>(arc) / 20.0f);
  const int d = TruncToInt(static_cast<float>(segment * step) + start) % 360;
  const float c = GetCosDeg(d), s = GetSinDeg(d);
  const float out = GetCosDeg(tilt) * height;
  BandEdge edge;
  edge.base = C3dVector(radius * c, y0, radius * s);
  edge.rim = C3dVector(radius * c + c * out, y0 - GetSinDeg(tilt) * height, radius * s + s * out);
  return edge;
}

void ChainBandSegment(CParticle& p, int segment, const BandEdge& edge, BandEdge& prev) {
  SetCorner(p.m_corners[1], edge.rim);
  SetCorner(p.m_corners[3], edge.base);
  if (segment > 0) {
    SetCorner(p.m_corners[0], prev.rim);
    SetCorner(p.m_corners[2], prev.base);
  }
  prev = edge;
}

void RenderBandSegment(CParticle& p, int segment, int uShift, uint8_t quadFlag) {
  if (segment <= 0) return;
  const float u = static_cast<float>(segment + uShift);
  p.Render(false, 0, 1, (u - 1) / 21.0f, u / 21.0f, quadFlag, true);
}
