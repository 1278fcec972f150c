#include "3dmath/math3d.h"

#include <cmath>

const C3dMatrix g_identityMatrix{};

float g_degTables[6][kDegTableSize];

float C3dVector::Length() const { return FloatSqrt(x * x + y * y + z * z); }

void C3dVector::Normalize() { *this *= 1.0f / Length(); }

C3dQuaternion C3dQuaternion::FromAxisAngle(float ax, float ay, float az, float angle) {
  const float s = FloatSin(angle / 2.0f);
  return {ax * s, ay * s, az * s, FloatCos(angle / 2.0f)};
}

void C3dMatrix::MakeIdentity() { *this = g_identityMatrix; }

void C3dMatrix::MakeTranslation(float x, float y, float z) {
  *this = g_identityMatrix;
  m[9] = x;
  m[10] = y;
  m[11] = z;
}

void C3dMatrix::MakeScale(float x, float y, float z) {
  for (float& v : m) v = 0.0f;
  m[0] = x;
  m[4] = y;
  m[8] = z;
}

void C3dMatrix::MakeRotationX(float a) {
  const float c = FloatCos(a), s = FloatSin(a);
  *this = g_identityMatrix;
  m[4] = c;
  m[5] = s;
  m[7] = -s;
  m[8] = c;
}

void C3dMatrix::MakeRotationY(float a) {
  const float c = FloatCos(a), s = FloatSin(a);
  *this = g_identityMatrix;
  m[0] = c;
  m[2] = -s;
  m[6] = s;
  m[8] = c;
}

void C3dMatrix::MakeRotationZ(float a) {
  const float c = FloatCos(a), s = FloatSin(a);
  *this = g_identityMatrix;
  m[0] = c;
  m[1] = s;
  m[3] = -s;
  m[4] = c;
}

void C3dMatrix::MakeRotationAxis(const C3dVector& axis, float a) {
  const C3dQuaternion q = C3dQuaternion::FromAxisAngle(axis.x, axis.y, axis.z, a);
  MakeFromQuaternion(q.x, q.y, q.z, q.w);
}

void C3dMatrix::MakeFromQuaternion(float x, float y, float z, float w) {
  m[0] = 1.0f - 2.0f * (y * y + z * z);
  m[1] = 2.0f * (x * y + w * z);
  m[2] = 2.0f * (x * z - w * y);
  m[3] = 2.0f * (x * y - w * z);
  m[4] = 1.0f - 2.0f * (x * x + z * z);
  m[5] = 2.0f * (y * z + w * x);
  m[6] = 2.0f * (x * z + w * y);
  m[7] = 2.0f * (y * z - w * x);
  m[8] = 1.0f - 2.0f * (x * x + y * y);
  m[9] = m[10] = m[11] = 0.0f;
}

void C3dMatrix::MakeLookAt(const C3dVector& eye, const C3dVector& target, const C3dVector& up) {
  C3dVector f = target - eye;
  f.Normalize();
  C3dVector r = Cross(up, f);
  r.Normalize();
  C3dVector u = Cross(f, r);
  u.Normalize();
  m[0] = r.x;
  m[3] = r.y;
  m[6] = r.z;
  m[1] = u.x;
  m[4] = u.y;
  m[7] = u.z;
  m[2] = f.x;
  m[5] = f.y;
  m[8] = f.z;
  m[9] = -Dot(eye, r);
  m[10] = -Dot(eye, u);
  m[11] = -Dot(eye, f);
}

void C3dMatrix::AppendScale(float x, float y, float z) {
  C3dMatrix s;
  s.MakeScale(x, y, z);
  SetProduct(*this, s);
}

void C3dMatrix::AppendTranslation(const C3dVector& v) {
  m[9] += v.x;
  m[10] += v.y;
  m[11] += v.z;
}

void C3dMatrix::AppendRotationX(float a) {
  C3dMatrix r;
  r.MakeRotationX(a);
  SetProduct(*this, r);
}

void C3dMatrix::AppendRotationY(float a) {
  C3dMatrix r;
  r.MakeRotationY(a);
  SetProduct(*this, r);
}

void C3dMatrix::AppendRotationZ(float a) {
  C3dMatrix r;
  r.MakeRotationZ(a);
  SetProduct(*this, r);
}

void C3dMatrix::SetProduct(const C3dMatrix& a, const C3dMatrix& b) {
  const float* A = a.m;
  const float* B = b.m;
  float r[12];
  r[0] = A[0] * B[0] + A[1] * B[3] + A[2] * B[6];
  r[1] = A[0] * B[1] + A[1] * B[4] + A[2] * B[7];
  r[2] = A[0] * B[2] + A[1] * B[5] + A[2] * B[8];
  r[3] = A[3] * B[0] + A[4] * B[3] + A[5] * B[6];
  r[4] = A[3] * B[1] + A[4] * B[4] + A[5] * B[7];
  r[5] = A[3] * B[2] + A[4] * B[5] + A[5] * B[8];
  r[6] = A[6] * B[0] + A[7] * B[3] + A[8] * B[6];
  r[7] = A[6] * B[1] + A[7] * B[4] + A[8] * B[7];
  r[8] = A[6] * B[2] + A[7] * B[5] + A[8] * B[8];
  r[9] = A[9] * B[0] + A[10] * B[3] + A[11] * B[6] + B[9];
  r[10] = A[9] * B[1] + A[10] * B[4] + A[11] * B[7] + B[10];
  r[11] = A[9] * B[2] + A[10] * B[5] + A[11] * B[8] + B[11];
  for (int i = 0; i < 12; ++i) m[i] = r[i];
}

void C3dMatrix::SetInverse(const C3dMatrix& src) {
  const float* s = src.m;
  const float det =
      s[0] * (s[4] * s[8] - s[5] * s[7]) - s[1] * (s[3] * s[8] - s[5] * s[6]) + s[2] * (s[3] * s[7] - s[4] * s[6]);
  const float inv = 1.0f / det;
  float r[12];
  r[0] = (s[4] * s[8] - s[5] * s[7]) * inv;
  r[1] = (s[2] * s[7] - s[1] * s[8]) * inv;
  r[2] = (s[1] * s[5] - s[2] * s[4]) * inv;
  r[3] = (s[5] * s[6] - s[3] * s[8]) * inv;
  r[4] = (s[0] * s[8] - s[2] * s[6]) * inv;
  r[5] = (s[2] * s[3] - s[0] * s[5]) * inv;
  r[6] = (s[3] * s[7] - s[4] * s[6]) * inv;
  r[7] = (s[1] * s[6] - s[0] * s[7]) * inv;
  r[8] = (s[0] * s[4] - s[1] * s[3]) * inv;
  r[9] = -(s[9] * r[0] + s[10] * r[3] + s[11] * r[6]);
  r[10] = -(s[9] * r[1] + s[10] * r[4] + s[11] * r[7]);
  r[11] = -(s[9] * r[2] + s[10] * r[5] + s[11] * r[8]);
  for (int i = 0; i < 12; ++i) m[i] = r[i];
}

bool C3dMatrix::IsIdentity() const {
  for (int i = 0; i < 12; ++i) {
    if (std::fabs(m[i] - g_identityMatrix.m[i]) > 0.00001f) return false;
  }
  return true;
}

C3dVector C3dMatrix::TransformPoint(const C3dVector& p) const {
  return {p.x * m[0] + p.y * m[3] + p.z * m[6] + m[9], p.x * m[1] + p.y * m[4] + p.z * m[7] + m[10],
          p.x * m[2] + p.y * m[5] + p.z * m[8] + m[11]};
}

C3dVector C3dMatrix::TransformDirection(const C3dVector& p) const {
  return {p.x * m[0] + p.y * m[3] + p.z * m[6], p.x * m[1] + p.y * m[4] + p.z * m[7],
          p.x * m[2] + p.y * m[5] + p.z * m[8]};
}

void InitTrigTables() {
  for (int i = 0; i < kDegTableSize; ++i) {
    const float rad = static_cast<float>(i) / 180.0f * kPi3d;
    const float s = FloatSin(rad), c = FloatCos(rad);
    g_degTables[kDegRadian][i] = rad;
    g_degTables[kDegNegRadian][i] = -rad;
    g_degTables[kDegSine][i] = s;
    g_degTables[kDegNegSine][i] = -s;
    g_degTables[kDegCosine][i] = c;
    g_degTables[kDegNegCosine][i] = -c;
  }
}

float WrapDegrees(float degrees) {
  if (!std::isfinite(degrees)) return 0.0f;
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // A tiny negative remainder plus 360 rounds to 360 itself.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

float DegToRad(int d) {
  d = ReduceTableDegrees(d);
  return d >= 0 ? g_degTables[kDegRadian][d] : g_degTables[kDegNegRadian][-d];
}

float FloatSin(float a) { return std::sin(a); }
float FloatCos(float a) { return std::cos(a); }
float FloatSqrt(float x) { return std::sqrt(x); }

bool RayIntersectsBox(const C3dRay& ray, float maxDistance, const C3dOBB& box) {
  float tmin = -999999.0f;
  float tmax = 999999.0f;
  const C3dVector toCenter = box.center - ray.origin;
  for (int k = 0; k < 3; ++k) {
    const float e = box.halfSize[k];
    const float f = Dot(box.axis[k], ray.dir);
    const float g = Dot(box.axis[k], toCenter);
    if (std::fabs(f) > 0.00001f) {
      float t1 = (g + e) / f;
      float t2 = (g - e) / f;
      if (t1 > t2) {
        const float tmp = t1;
        t1 = t2;
        t2 = tmp;
      }
      if (t1 > tmin) tmin = t1;
      if (t2 < tmax) tmax = t2;
      if (tmax < tmin || tmax < 0.0f) return false;
    } else if (-g - e > 0.0f || e - g < 0.0f) {
      return false;
    }
  }
  // Beyond the reach of the ray: the entry point when it starts outside, the
  // exit point when it starts inside.
  if (tmin > 0.0f) return !(maxDistance < tmin);
  return !(maxDistance < tmax);
}

bool RayIntersectsTriangle(const C3dRay& ray, const C3dVector& p0, const C3dVector& p1, const C3dVector& p2, float* u,
                           float* v, float* t) {
  const C3dVector e1 = p1 - p0;
  const C3dVector e2 = p2 - p0;
  const C3dVector p = Cross(ray.dir, e2);
  const float det = Dot(e1, p);
  // Written so that a NaN anywhere counts as a miss.
  if (!(det <= -0.00001f || det >= 0.00001f)) return false;
  const C3dVector s = ray.origin - p0;
  *u = Dot(s, p) / det;
  if (!(*u >= 0.0f && *u <= 1.0f)) return false;
  const C3dVector q = Cross(s, e1);
  *v = Dot(ray.dir, q) / det;
  if (!(*v >= 0.0f && *u + *v <= 1.0f)) return false;
  *t = Dot(e2, q) / det;
  return *t == *t;
}
