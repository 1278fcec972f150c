#pragma once
// The engine's small math library: a three-float vector, a 4 x 3 affine matrix
// used with row vectors (p' = p * R + t, so A * B applies A first), rotation
// quaternions, whole-degree sine/cosine tables and two ray tests. All
// arithmetic is single precision, as everything the renderer draws expects.

#include <cstdint>

// pi as the engine has always used it: slightly below the true value, so that
// table entries and angles computed elsewhere agree bit for bit.
inline constexpr float kPi3d = 3.141592f;

struct C3dVector {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  C3dVector() = default;
  C3dVector(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}

  void Set(float vx, float vy, float vz) {
    x = vx;
    y = vy;
    z = vz;
  }
  C3dVector& operator+=(const C3dVector& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  C3dVector& operator-=(const C3dVector& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  C3dVector& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  float Length() const;
  // Multiplies by 1 / length; a zero vector becomes non-finite, as callers
  // never normalise one.
  void Normalize();
};

inline C3dVector operator+(C3dVector a, const C3dVector& b) { return a += b; }
inline C3dVector operator-(C3dVector a, const C3dVector& b) { return a -= b; }
inline C3dVector operator*(C3dVector a, float s) { return a *= s; }
inline float Dot(const C3dVector& a, const C3dVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline C3dVector Cross(const C3dVector& a, const C3dVector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A rotation quaternion (x, y, z, w); w = 1 with a zero vector part is the
// identity.
struct C3dQuaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  // The rotation by angle (radians) about a unit axis.
  static C3dQuaternion FromAxisAngle(float ax, float ay, float az, float angle);
};

class C3dMatrix {
 public:
  // m[0..8]: rows r0, r1, r2 of rotation and scale; m[9..11]: translation.
  float m[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

  void MakeIdentity();
  void MakeTranslation(float x, float y, float z);
  void MakeScale(float x, float y, float z);
  void MakeRotationX(float a);
  void MakeRotationY(float a);
  void MakeRotationZ(float a);
  void MakeRotationAxis(const C3dVector& axis, float a);
  void MakeFromQuaternion(float x, float y, float z, float w);
  void MakeLookAt(const C3dVector& eye, const C3dVector& target, const C3dVector& up);

  // C = C * M: the new transform applies after the existing one.
  void AppendScale(float x, float y, float z);
  void AppendTranslation(const C3dVector& v);
  void AppendRotationX(float a);
  void AppendRotationY(float a);
  void AppendRotationZ(float a);

  // C = a * b (a first, then b). a or b may be this matrix.
  void SetProduct(const C3dMatrix& a, const C3dMatrix& b);
  // C = inverse of the affine matrix; no check for a singular rotation part.
  void SetInverse(const C3dMatrix& src);
  bool IsIdentity() const;

  C3dVector TransformPoint(const C3dVector& p) const;
  C3dVector TransformDirection(const C3dVector& p) const;
};

// The one identity every reset copies.
extern const C3dMatrix g_identityMatrix;

// Whole-degree tables, 361 entries each (degrees 0 to 360), one after the
// other: radians, negated radians, sine, negated sine, cosine, negated cosine.
// Effect, actor and game code read the sine and cosine tables directly, so
// they are shared data. Filled once by InitTrigTables before other threads
// exist; read-only afterwards.
inline constexpr int kDegTableSize = 361;
enum DegTableKind { kDegRadian = 0, kDegNegRadian, kDegSine, kDegNegSine, kDegCosine, kDegNegCosine };
extern float g_degTables[6][kDegTableSize];

void InitTrigTables();
// d is any whole number of degrees: beyond +-360 it is reduced with C's
// remainder first; negative degrees give the value for that degree. Sine and
// radians are odd, so -d reads the negated table; cosine is even and reads
// its own table. Inline: effects ask for them per vertex.
inline int ReduceTableDegrees(int d) { return (d > 360 || d < -360) ? d % 360 : d; }
inline float GetSinDeg(int d) {
  d = ReduceTableDegrees(d);
  return d >= 0 ? g_degTables[kDegSine][d] : g_degTables[kDegNegSine][-d];
}
inline float GetCosDeg(int d) {
  d = ReduceTableDegrees(d);
  return d >= 0 ? g_degTables[kDegCosine][d] : g_degTables[kDegCosine][-d];
}
float DegToRad(int d);
// An angle in degrees brought into [0, 360) by a remainder, so any finite
// value takes the same few steps; an angle that is not finite gives 0.
float WrapDegrees(float degrees);

float FloatSin(float a);
float FloatCos(float a);
float FloatSqrt(float x);

struct C3dRay {
  C3dVector origin;
  C3dVector dir;
};

// Oriented bounding box, the form placed models keep their bounds in.
struct C3dOBB {
  float halfSize[3] = {0, 0, 0};
  C3dVector center;
  C3dVector axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

// Slab test; a hit must also lie within maxDistance along the ray.
bool RayIntersectsBox(const C3dRay& ray, float maxDistance, const C3dOBB& box);
// Hit parameter t is in units of the direction's length and is not tested
// for sign: callers compare it. On a miss u and v may already be written.
bool RayIntersectsTriangle(const C3dRay& ray, const C3dVector& p0, const C3dVector& p1, const C3dVector& p2, float* u,
                           float* v, float* t);
