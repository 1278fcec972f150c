#pragma once
// What the ground decal kinds share: a square of pool 0 set up as one of an
// effect's flat layers, the matrix that lays a square flat on the ground
// with its edges along the world axes, and handing a list of squares back.
// Main thread only.

#include <vector>

#include "3dmath/math3d.h"

class CParticle;

// A quarter turn in radians and the pi that degrees convert with.
inline constexpr float kDecalQuarterTurn = 1.570796f;
inline constexpr float kDecalPi = 3.141592f;

// A quad from pool 0 at pos with render flags 5, the texture, the effect's
// id in m_intParam[0], drawn (m_intParam[1] = 1), the layer index in
// m_intParam[2], 0 in m_intParam[3] and the unit corners; null when the
// pool has none.
CParticle* AcquireDecal(const C3dVector& pos, const char* texture, int effectId, int layer);
// Scales the unit square to half width size in x and y, turns it flat about
// X and cancels the billboard turn of the camera longitude, so the square
// lies on the ground with its edges along the world x and z axes.
C3dMatrix FlatWorldAlignedMatrix(float size);
// Draws every square whole, billboard-placed, depth kept.
void RenderDecals(const std::vector<CParticle*>& decals);
// Gives every square back to the pools and empties the list.
void ReleaseDecals(std::vector<CParticle*>& decals);
