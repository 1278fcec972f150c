#include "effect/ring_band.h"

#include "effect/effect_memory_mgr.h"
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

CParticle* AcquireBandSegment(const C3dVector& pos, const char* texture, int effectId, int segment, int ring) {
  CParticle* p = AcquireParticle(pos.x, pos.y, pos.z, 5);
  if (!p) return nullptr;
  if (texture) p->SetTexture(texture);
  p->m_intParam[0] = effectId;
  p->m_intParam[1] = 1;
  p->m_intParam[2] = segment;
  p->m_intParam[3] = ring;
  CParticle::MakeUnitCorners(p->m_corners);
  return p;
}

BandEdge UprightRingEdge(int d, float radius, int heading, float y0, float halfWidth) {
  const C3dVector ring(radius * GetSinDeg(heading) * GetCosDeg(d), radius * GetSinDeg(d) + y0,
                       radius * GetCosDeg(heading) * GetCosDeg(d));
  const C3dVector normal(GetCosDeg(heading) * halfWidth, 0, -GetSinDeg(heading) * halfWidth);
  BandEdge edge;
  edge.rim = C3dVector(ring.x - normal.x, ring.y, ring.z - normal.z);
  edge.base = C3dVector(ring.x + normal.x, ring.y, ring.z + normal.z);
  return edge;
}

void KeepWorldOrientation(CParticle& p, float longitude) { p.m_local.MakeRotationY(-longitude * kPi3d / 180.0f); }
