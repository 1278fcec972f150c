#pragma once
// Key-frame tracks of a model node: position (linear), rotation (slerp of
// quaternions) and scale (not interpolated). Keys are kept in the order added;
// evaluation assumes ascending frames. Filled once when a node is built, then
// only read (the model-loader thread reads them before the node is linked).

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "3dmath/math3d.h"

struct C3dPosKey {
  int32_t frame = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct C3dRotKey {
  int32_t frame = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

  // Spherical interpolation the short way round; the result's frame is 0.
  static C3dRotKey Slerp(float t, const C3dRotKey& a, const C3dRotKey& b, int spins);
};

struct C3dScaleKey {
  int32_t frame = 0;
  float sx = 1.0f, sy = 1.0f, sz = 1.0f;
  // Orientation of the scale axes: stored, not used by the evaluation.
  float qx = 0.0f, qy = 0.0f, qz = 0.0f, qw = 1.0f;
};

// The readers take the model file's bytes and a cursor into them: a 32-bit
// count and count records of 20 bytes. A count that is negative or runs past
// the data appends nothing, leaves the cursor where it was and returns false,
// so the loader can refuse the node instead of animating half a track.

class C3dPosTrack {
 public:
  void AddKey(int32_t frame, float x, float y, float z);
  bool Read(std::span<const uint8_t> data, size_t& offset);
  // The translation for the frame; at or past the last key (with two or more
  // keys) the matrix is left as passed.
  void GetMatrix(int32_t frame, C3dMatrix& m) const;
  const std::vector<C3dPosKey>& Keys() const { return m_keys; }

 private:
  std::vector<C3dPosKey> m_keys;
};

class C3dRotTrack {
 public:
  void AddKey(int32_t frame, float axisX, float axisY, float axisZ, float angle);
  // A key from a stored quaternion (model files keep them this way).
  void AddQuaternionKey(int32_t frame, float x, float y, float z, float w);
  bool Read(std::span<const uint8_t> data, size_t& offset);
  void GetMatrix(int32_t frame, C3dMatrix& m) const;
  const std::vector<C3dRotKey>& Keys() const { return m_keys; }

 private:
  std::vector<C3dRotKey> m_keys;
};

class C3dScaleTrack {
 public:
  void AddKey(int32_t frame, float sx, float sy, float sz, float axisX, float axisY, float axisZ, float angle);
  // Only a single key has an effect; the frame is not used.
  void GetMatrix(int32_t frame, C3dMatrix& m) const;
  const std::vector<C3dScaleKey>& Keys() const { return m_keys; }

 private:
  std::vector<C3dScaleKey> m_keys;
};
