#pragma once
// CParticle: the smallest drawable of the pooled effects, one textured,
// coloured quad that an effect positions and animates and asks to draw once
// per drawn frame. The sprite and .str kinds derive from it. Particles never
// draw by themselves: they fill render primitives and hand them to the
// renderer with their render flags (which choose the draw list).
//
// Ownership: particles are made and kept by the particle pools
// (effect_memory_mgr.h) and lent to one effect between an acquire and a
// release. A reused particle keeps what its last user left in the slots Reset
// does not clear, so an effect sets every slot it reads. Main thread only.

#include <array>
#include <bit>
#include <cstdint>

#include "3dlib/renderer.h"
#include "3dmath/math3d.h"
#include "effect/particle_submit.h"

class CTexture;

// The arguments of CParticle::Render as one record.
struct ParticleDrawParams {
  bool useLocalOnly = false;
  float vPlusY = 0, vMinusY = 1, uMinusX = 0, uPlusX = 1;
  uint8_t quadFlag = 0;
  bool keepDepth = true;
};

// The particle kinds, which are also the pool indexes.
enum ParticleKind : int32_t { kParticleQuad = 0, kParticleSprite = 1, kParticleStr = 2 };

class CParticle {
 public:
  static constexpr int kParams = 30;

  CParticle(float x, float y, float z, int32_t renderFlags);
  virtual ~CParticle();
  CParticle(const CParticle&) = delete;
  CParticle& operator=(const CParticle&) = delete;

  // Back to the defaults of a fresh particle (see the fields).
  void Reset();
  // The texture cache's texture of that name (the fallback when it is missing).
  void SetTexture(const char* name);
  // Sets each channel that is not -1.
  void SetColor(int16_t r, int16_t g, int16_t b);
  // The unit corners (-1, 1, 1), (1, 1, 1), (-1, -1, 1), (1, -1, 1); colour and
  // u, v untouched.
  static void MakeUnitCorners(D3DTLVERTEX corners[4]);
  // The particle's colour into every corner; v = vPlusY for corners 0 and 1
  // (y = +1), vMinusY for 2 and 3; u = uMinusX for corners 0 and 2 (x = -1),
  // uPlusX for 1 and 3.
  void SetCornerUVs(D3DTLVERTEX corners[4], float vPlusY, float vMinusY, float uMinusX, float uPlusX) const;
  // Queues the quad: unless useLocalOnly, the corners go through m_local, the
  // camera's turn and the position (a billboard); keepDepth false draws at
  // depth 0. All-zero corners draw nothing.
  void Render(bool useLocalOnly, float vPlusY, float vMinusY, float uMinusX, float uPlusX, uint8_t quadFlag,
              bool keepDepth);
  void RenderWith(const ParticleDrawParams& p) {
    Render(p.useLocalOnly, p.vPlusY, p.vMinusY, p.uMinusX, p.uPlusX, p.quadFlag, p.keepDepth);
  }

  int32_t ParamInt(int i) const { return std::bit_cast<int32_t>(m_param[static_cast<size_t>(i)]); }
  float ParamFloat(int i) const { return std::bit_cast<float>(m_param[static_cast<size_t>(i)]); }
  void SetParamInt(int i, int32_t v) { m_param[static_cast<size_t>(i)] = std::bit_cast<uint32_t>(v); }
  void SetParamFloat(int i, float v) { m_param[static_cast<size_t>(i)] = std::bit_cast<uint32_t>(v); }

  // --- Fields, in order. "Reset:" gives the value Reset sets; the others
  // keep what the last user left.
  std::array<int32_t, 5> m_intParam{};  // Reset: only the fifth is cleared
  CTexture* m_texture = nullptr;        // Reset: null
  int32_t m_renderFlags = -1;           // set by every acquire
  float m_size = 1.0f;                  // Reset: 1
  C3dVector m_pos;
  C3dVector m_velocity;                              // zeroed by the constructor only
  int16_t m_red = 255, m_green = 255, m_blue = 255;  // Reset: 255
  int32_t m_alpha = 255;                             // Reset: 255
  // General 32-bit slots, each read as an integer or a float by the owning
  // effect (the accessors below); never cleared by Reset.
  std::array<uint32_t, kParams> m_param{};
  float m_speed = 0;                   // Reset: 0
  float m_angle = 0;                   // degrees; Reset: 0
  float m_angle2 = 0;                  // Reset: 0
  float m_lifetime = 0;                // seconds (compared as x 60 with m_age); -1 a one-shot animation ended; Reset: 0
  C3dVector m_offset;                  // Reset: 0
  C3dVector m_offset2;                 // zeroed by the constructor only
  int32_t m_age = 0;                   // ticks lived, counted by the effect; Reset: 0
  int32_t m_flags = 0;                 // 0x200: sprite layers keep their own colour; Reset: 0
  RPQuadFace m_quad;                   // the particle's own primitive
  C3dMatrix m_orient;                  // for the effect; the particle does not read it
  C3dMatrix m_local;                   // applied to the corners first; Reset: identity
  D3DTLVERTEX m_corners[4];            // Reset: the unit corners, colour 0, specular 0xFF000000
  int32_t m_srcBlend = 5;              // Reset: 5 (SRCALPHA)
  int32_t m_destBlend = 2;             // Reset: 2 (ONE)
  int32_t m_poolKind = kParticleQuad;  // set by the acquire call
  float m_depthBias = 0;               // added to each vertex's rhw by the sprite kind; Reset: 0
  ParticleSubmit m_submit;             // Reset: the renderer's AddRP
  // True while the particle waits in its pool; written only by the pool, so a
  // second release is refused. Reset leaves it alone.
  bool m_idleInPool = false;
};

// Clears the vertex (colour 0, specular 0xFF000000, u = v = 0) and projects
// the point into x, y, z and rhw; returns it.
D3DTLVERTEX& ProjectToTLVertex(D3DTLVERTEX& out, const C3dMatrix& view, const C3dVector& point);
