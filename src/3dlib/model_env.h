#pragma once
// Process-wide values that placed models read while lighting and drawing,
// kept by higher subsystems (weather, world file, game mode, options) and
// copied in by them. Main thread writes them between frames.

#include <cstdint>

#include "3dmath/math3d.h"

struct C3dModelEnv {
  float sceneColor[3] = {1, 1, 1};    // the weather's scene colour
  float ambientColor[3] = {1, 1, 1};  // the map's ambient colour
  bool alternateLighting = false;     // model colours times the ambient colour
  uint8_t modelLightmap = 0;          // model colours from the ground light
  bool isVoodoo = false;              // the "ISVOODOO" 3D-card flag
  // The ground colour at a world point ((255, 255, 255) without a ground).
  void (*groundColorAt)(const C3dVector& p, int* r, int* g, int* b) = nullptr;
  // The weather's sun offset for the lens flare.
  C3dVector (*sunOffset)() = nullptr;
};

extern C3dModelEnv g_modelEnv;
