#pragma once
// How loud, and where, a wave effect is heard: the distance rules of
// CSoundMgr::PlayWave as a pure function, so they can be checked on their own.

// The offset (x, y, z) is always the source's position minus the listener's;
// x and z span the ground plane, y is height. With listener angle 0 the
// listener faces +z and +x is to its right.
struct WaveRequest {
  float x = 0;
  float y = 0;
  float z = 0;
  int maxDistance = 250;  // silent at or beyond this length
  int minDistance = 40;   // full volume within this length
  float volumeFactor = 1.0f;
};

struct WavePlacement {
  bool audible = false;
  int volume = 0;  // 0..127, after the factor
  bool positioned = false;
  int angle = 0;     // 0..359 degrees clockwise from where the listener faces
  int distance = 0;  // 0 (at or within the minimum distance) .. 255 (at the maximum)
};

// Plain mode: the sound volume setting, times minDistance / length beyond the
// minimum distance. Positional mode: the 3D volume setting, and the offset
// becomes an angle and a distance around the listener. Both: silent at or
// beyond the maximum distance; the factor applies last and the result is
// clamped to 0..127. Offsets or factors that are not finite are silent.
WavePlacement PlaceWave(const WaveRequest& request, int volumeSetting, bool positional, float listenerAngle);
