#pragma once
// The chained band that the ribbon, aura, floor and ring-band kinds draw: a
// row of particle quads whose corners are overwritten with model points
// around the particle position, each segment taking its trailing edge from
// the segment before it, so the band has no seams. Segment 0 only seeds the
// chain and is never drawn. Main thread only.

#include "3dmath/math3d.h"

class CParticle;

// One edge of a band: the point on the ring and the far point of the band.
struct BandEdge {
  C3dVector rim;
  C3dVector base;
};

// The edge of segment i of a ring band at heading d = trunc(i x trunc(arc /
// 20) + start) mod 360: the base point on the circle of the radius at height
// y0, and the rim point height units outward and upward from it at the tilt
// (whole degrees; world y grows downward).
BandEdge RingBandEdge(int segment, int arc, float start, float radius, int tilt, float y0, float height);
// Corner (+x, +y) becomes the edge's rim point, (+x, -y) its base point; for
// a segment after the first, (-x, +y) and (-x, -y) become prev's points.
// Then prev is the edge.
void ChainBandSegment(CParticle& p, int segment, const BandEdge& edge, BandEdge& prev);
// Draws a segment after the first (segment 0 draws nothing): v 0 on the rim
// edge and 1 on the base edge, u from (segment - 1 + uShift) / 21 to
// (segment + uShift) / 21.
void RenderBandSegment(CParticle& p, int segment, int uShift = 0, uint8_t quadFlag = 0);
