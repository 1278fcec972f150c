#include "3dmath/key_track.h"

#include <cmath>

#include "platform/byte_reader.h"

namespace {

constexpr size_t kTrackRecordSize = 20;

// The interpolation factor between two keys; equal frames (a file whose keys
// are not ascending) give the earlier key rather than a division by zero.
float Factor(int32_t frame, int32_t from, int32_t to) {
  const float span = static_cast<float>(to) - static_cast<float>(from);
  if (span == 0.0f) return 0.0f;
  return (static_cast<float>(frame) - static_cast<float>(from)) / span;
}

// The first key after key 0 whose frame is past the asked one, or 0 for none.
template <typename Key>
size_t FindNext(const std::vector<Key>& keys, int32_t frame) {
  for (size_t i = 1; i < keys.size(); ++i) {
    if (keys[i].frame > frame) return i;
  }
  return 0;
}

}  // namespace

C3dRotKey C3dRotKey::Slerp(float t, const C3dRotKey& a, const C3dRotKey& b, int spins) {
  const float c = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  const float x = std::fabs(c);
  float w0, w1;
  if (1.0f - x < 0.000001f) {
    w0 = 1.0f - t;
    w1 = t;
  } else {
    const float theta = std::acos(x);
    const float s = std::sin(theta);
    const float phi = (static_cast<float>(spins) * kPi3d + theta) * t;
    w0 = std::sin(theta - phi) / s;
    w1 = std::sin(phi) / s;
  }
  if (c < 0.0f) w1 = -w1;
  C3dRotKey r;
  r.frame = 0;
  r.x = a.x * w0 + b.x * w1;
  r.y = a.y * w0 + b.y * w1;
  r.z = a.z * w0 + b.z * w1;
  r.w = a.w * w0 + b.w * w1;
  return r;
}

void C3dPosTrack::AddKey(int32_t frame, float x, float y, float z) { m_keys.push_back({frame, x, y, z}); }

bool C3dPosTrack::Read(std::span<const uint8_t> data, size_t& offset) {
  plat::ByteReader r(data);
  int32_t count = 0;
  if (!r.Seek(offset) || !r.ReadCount(kTrackRecordSize, count)) return false;
  m_keys.reserve(m_keys.size() + static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const int32_t frame = r.I32();
    const float x = r.F32(), y = r.F32(), z = r.F32();
    r.Skip(4);  // the fifth float of a position record is not used
    AddKey(frame, x, y, z);
  }
  offset = r.Position();
  return true;
}

void C3dPosTrack::GetMatrix(int32_t frame, C3dMatrix& m) const {
  if (m_keys.empty()) {
    m.MakeIdentity();
    return;
  }
  if (m_keys.size() == 1) {
    m.MakeTranslation(m_keys[0].x, m_keys[0].y, m_keys[0].z);
    return;
  }
  const size_t i = FindNext(m_keys, frame);
  if (i == 0) return;
  const C3dPosKey& a = m_keys[i - 1];
  const C3dPosKey& b = m_keys[i];
  const float t = Factor(frame, a.frame, b.frame);
  m.MakeTranslation(a.x * (1.0f - t) + b.x * t, a.y * (1.0f - t) + b.y * t, a.z * (1.0f - t) + b.z * t);
}

void C3dRotTrack::AddKey(int32_t frame, float axisX, float axisY, float axisZ, float angle) {
  const C3dQuaternion q = C3dQuaternion::FromAxisAngle(axisX, axisY, axisZ, angle);
  AddQuaternionKey(frame, q.x, q.y, q.z, q.w);
}

void C3dRotTrack::AddQuaternionKey(int32_t frame, float x, float y, float z, float w) {
  m_keys.push_back({frame, x, y, z, w});
}

bool C3dRotTrack::Read(std::span<const uint8_t> data, size_t& offset) {
  plat::ByteReader r(data);
  int32_t count = 0;
  if (!r.Seek(offset) || !r.ReadCount(kTrackRecordSize, count)) return false;
  m_keys.reserve(m_keys.size() + static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const int32_t frame = r.I32();
    const float x = r.F32(), y = r.F32(), z = r.F32(), w = r.F32();
    AddQuaternionKey(frame, x, y, z, w);
  }
  offset = r.Position();
  return true;
}

void C3dRotTrack::GetMatrix(int32_t frame, C3dMatrix& m) const {
  if (m_keys.empty()) {
    m.MakeIdentity();
    return;
  }
  if (m_keys.size() == 1) {
    m.MakeFromQuaternion(m_keys[0].x, m_keys[0].y, m_keys[0].z, m_keys[0].w);
    return;
  }
  const size_t i = FindNext(m_keys, frame);
  if (i == 0) return;
  const C3dRotKey& a = m_keys[i - 1];
  const C3dRotKey& b = m_keys[i];
  if (a.w == 1.0f && b.w == 1.0f) {
    m.MakeIdentity();
    return;
  }
  const C3dRotKey q = C3dRotKey::Slerp(Factor(frame, a.frame, b.frame), a, b, 0);
  m.MakeFromQuaternion(q.x, q.y, q.z, q.w);
}

void C3dScaleTrack::AddKey(int32_t frame, float sx, float sy, float sz, float axisX, float axisY, float axisZ,
                           float angle) {
  const C3dQuaternion q = C3dQuaternion::FromAxisAngle(axisX, axisY, axisZ, angle);
  m_keys.push_back({frame, sx, sy, sz, q.x, q.y, q.z, q.w});
}

void C3dScaleTrack::GetMatrix(int32_t frame, C3dMatrix& m) const {
  if (m_keys.empty()) {
    m.MakeIdentity();
  } else if (m_keys.size() == 1) {
    m.MakeScale(m_keys[0].sx, m_keys[0].sy, m_keys[0].sz);
  }
}
