#pragma once
// Four points through the view matrix and the screen projection at once,
// lane by lane in the arithmetic of the renderer's vertex projection (every
// sum in its order, so the values are the same). One array per coordinate
// lets the compiler make each step one vector operation over the four
// points, the divisions being most of a projection's cost. Effects that
// queue quads project their corners this way.

#include "3dmath/math3d.h"

struct ScreenProjection {
  float hpc = 0, vpc = 0;          // the renderer's projection scales
  float centerX = 0, centerY = 0;  // the screen centre
};

inline void ProjectFourLanes(const C3dMatrix& view, const ScreenProjection& screen, const float (&x)[4],
                             const float (&y)[4], const float (&z)[4], float (&sx)[4], float (&sy)[4],
                             float (&rhw)[4]) {
  const float* m = view.m;
  for (int i = 0; i < 4; ++i) {
    const float vx = x[i] * m[0] + y[i] * m[3] + z[i] * m[6] + m[9];
    const float vy = x[i] * m[1] + y[i] * m[4] + z[i] * m[7] + m[10];
    const float vz = x[i] * m[2] + y[i] * m[5] + z[i] * m[8] + m[11];
    const float r = 1.0f / vz;
    sx[i] = vx * r * screen.hpc + screen.centerX;
    sy[i] = vy * r * screen.vpc + screen.centerY;
    rhw[i] = r;
  }
}
