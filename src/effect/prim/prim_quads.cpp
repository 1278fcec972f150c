// The quad writers every drawing of the primitives ends in: they project the
// corners, fill the primitive's own triangle records and queue them.

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "3dlib/project_four.h"
#include "3dlib/renderer.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/effect_prim_owner.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "platform/gfx_types.h"

using prim::PackArgb;

namespace {

namespace d3d = plat::d3d;

// Depth modes of AddQuad.
constexpr uint8_t kDepthAsProjected = 0;
constexpr uint8_t kDepthInFront = 1;
constexpr uint8_t kDepthNudge = 2;
constexpr uint8_t kDepthOverhead = 3;

// Four points projected for a quad writer (the renderer is there), with the
// renderer's depth and the writer's depth mode. The corners are offsets from
// `offset` unless absolute.
void ProjectFour(const C3dVector* const points[4], const C3dVector& offset, uint8_t absolute, const C3dMatrix& view,
                 uint8_t depthMode, CEffectPrim::ProjectedCorner out[4]) {
  float x[4], y[4], z[4];
  for (int i = 0; i < 4; ++i) {
    const C3dVector p = absolute ? *points[i] : *points[i] + offset;
    x[i] = p.x;
    y[i] = p.y;
    z[i] = p.z;
  }
  const ScreenProjection screen{g_renderer->GetHpc(), g_renderer->GetVpc(),
                                static_cast<float>(g_renderer->GetCenterX()),
                                static_cast<float>(g_renderer->GetCenterY())};
  const bool inFront = depthMode == kDepthInFront || depthMode == kDepthOverhead;
  float sx[4], sy[4], sz[4], rhw[4];
  ProjectFourLanes(view, screen, x, y, z, sx, sy, rhw);
  if (depthMode == kDepthNudge)
    for (float& r : rhw) r += 0.000045f;
  for (int i = 0; i < 4; ++i) sz[i] = RhwToDepth(rhw[i]);
  for (int i = 0; i < 4; ++i) out[i] = {sx[i], sy[i], inFront ? 0.0f : sz[i], rhw[i]};
}

void InFront(RPTriangle* t) {
  for (D3DTLVERTEX& v : t->verts) {
    v.sz = 1e-9f;
    v.rhw = 1.0f;
  }
}

// The two depth modes that work per triangle. For the overhead mode, the
// vertices listed in right[] go to cx + h and the others to cx - h, h being
// half the x distance of the first two vertices.
void ApplyTriangleDepthMode(RPTriangle* t, uint8_t mode, float cx, float lift, const bool right[3]) {
  if (mode == kDepthOverhead) {
    const float h = std::abs(t->verts[0].sx - t->verts[1].sx) / 2.0f;
    for (int i = 0; i < 3; ++i) {
      t->verts[i].sx = right[i] ? cx + h : cx - h;
      t->verts[i].sy += lift;
    }
  }
  InFront(t);
}

struct StripScheme {
  int scheme;
  int red, green, blue;
  uint32_t dest;
};

// The colour schemes of the strip writer, by the integer part of m_size;
// every scheme not listed (5, 24..39, 42..99, negative and above 100) is
// white and additive.
constexpr uint32_t kOne = d3d::kBlendOne, kInv = d3d::kBlendInvSrcAlpha;
constexpr StripScheme kStripSchemes[] = {
    {0, 255, 255, 255, kInv}, {1, 255, 175, 175, kOne},  {2, 195, 195, 255, kInv},  {3, 255, 255, 255, kInv},
    {4, 100, 100, 255, kOne}, {6, 255, 100, 100, kOne},  {7, 100, 255, 100, kOne},  {8, 255, 255, 170, kOne},
    {9, 140, 210, 140, kOne}, {10, 255, 89, 182, kOne},  {11, 170, 170, 255, kOne}, {12, 50, 50, 50, kInv},
    {13, 255, 50, 255, kInv}, {14, 120, 120, 255, kInv}, {15, 10, 255, 10, kOne},   {16, 20, 255, 20, kOne},
    {17, 0, 0, 255, kOne},    {18, 255, 0, 0, kOne},     {19, 0, 255, 0, kOne},     {20, 255, 255, 0, kOne},
    {21, 255, 0, 255, kOne},  {22, 0, 255, 255, kOne},   {23, 41, 94, 188, kInv},   {40, 70, 70, 255, kOne},
    {41, 30, 30, 255, kOne},  {100, 250, 250, 255, kInv}};

StripScheme GetStripScheme(int s) {
  for (const StripScheme& k : kStripSchemes)
    if (k.scheme == s) return k;
  return {s, 255, 255, 255, kOne};
}

constexpr int kStripScheme80 = 3;
constexpr int kStripSchemeShortTop = 100;

}  // namespace

PrimColorOverride CEffectPrim::OwnerOverride() const {
  return m_ownerEffect ? m_ownerEffect->GetColorOverride() : PrimColorOverride{};
}

inline void CEffectPrim::ApplyOverrides(int* red, int* green, int* blue, uint32_t* destBlend) const {
  const PrimColorOverride o = m_drawing ? m_drawOverride : OwnerOverride();
  if (o.red != -1) *red = o.red;
  if (o.green != -1) *green = o.green;
  if (o.blue != -1) *blue = o.blue;
  if (o.destBlend != -1) *destBlend = static_cast<uint32_t>(o.destBlend);
}

void CEffectPrim::ProjectCorners(const C3dVector* points, int n, const C3dMatrix& view, uint8_t absolute,
                                 uint8_t depthMode, ProjectedCorner* out) const {
  if (!g_renderer) {
    std::fill_n(out, std::max(n, 0), ProjectedCorner{});
    return;
  }
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const C3dVector* const four[4] = {&points[i], &points[i + 1], &points[i + 2], &points[i + 3]};
    ProjectFour(four, m_pos, absolute, view, depthMode, &out[i]);
  }
  if (i == n) return;
  // The last one to three points, the last of them repeated to make four.
  const C3dVector* four[4];
  for (int k = 0; k < 4; ++k) four[k] = &points[std::min(i + k, n - 1)];
  ProjectedCorner projected[4];
  ProjectFour(four, m_pos, absolute, view, depthMode, projected);
  std::copy_n(projected, n - i, &out[i]);
}

void CEffectPrim::QueueQuad(int* count, const C3dVector corners[4], const float uv[4][2], const C3dMatrix& view,
                            uint32_t argb, CTexture* texture, uint32_t srcBlend, uint32_t destBlend,
                            uint8_t depthMode) {
  // The two triangles share two corners: each corner is projected once
  // (the projection's divisions are most of a quad's cost).
  ProjectedCorner projected[4];
  ProjectCorners(corners, 4, view, 1, depthMode, projected);
  const ProjectedCorner* const order[4] = {&projected[0], &projected[1], &projected[2], &projected[3]};
  QueueProjectedQuad(count, order, uv, view, argb, texture, srcBlend, destBlend, depthMode);
}

inline void CEffectPrim::QueueProjectedQuad(int* count, const ProjectedCorner* const corners[4], const float uv[4][2],
                                            const C3dMatrix& view, uint32_t argb, CTexture* texture, uint32_t srcBlend,
                                            uint32_t destBlend, uint8_t depthMode) {
  float cx = 0, lift = 0;
  if (depthMode == kDepthOverhead) {
    float cy = 0, rhw = 0;
    g_renderer->ProjectPoint(m_pos, view, &cx, &cy, &rhw);
    // 30 pixels of a 480-pixel-high screen, scaled to whole pixels of the
    // real one, then by the object's zoom.
    lift = static_cast<float>(-30 * g_renderer->GetHeight() / 480) * m_scale;
  }
  // Inside Render the records are the drawing's run.
  RPTriangle* records = TriangleRecords();
  RPTriangle* first = &records[*count];
  RPTriangle* second = first + 1;
  auto put = [argb](D3DTLVERTEX& v, const ProjectedCorner& c, const float texel[2]) {
    CEffectPrim::PutCorner(v, c, argb, texel[0], texel[1]);
  };
  put(first->verts[0], *corners[0], uv[0]);
  put(first->verts[1], *corners[1], uv[1]);
  put(first->verts[2], *corners[2], uv[2]);
  put(second->verts[0], *corners[3], uv[3]);
  put(second->verts[1], *corners[2], uv[2]);
  put(second->verts[2], *corners[0], uv[0]);
  for (RPTriangle* t : {first, second}) {
    t->texture = texture;
    t->srcAlphaMode = srcBlend;
    t->destAlphaMode = destBlend;
  }
  if (depthMode == kDepthInFront || depthMode == kDepthOverhead) {
    // The overhead mode puts these vertices right of the centre.
    static constexpr bool kRight[2][3] = {{true, false, false}, {true, false, true}};
    ApplyTriangleDepthMode(first, depthMode, cx, lift, kRight[0]);
    ApplyTriangleDepthMode(second, depthMode, cx, lift, kRight[1]);
  }
  g_renderer->AddTriangleRP(first, m_renderFlags);
  g_renderer->AddTriangleRP(second, m_renderFlags);
  *count += 2;
}

inline uint32_t CEffectPrim::QuadLook(int alpha, int16_t blend, uint8_t red, uint8_t green, uint8_t blue,
                                      uint32_t* srcBlend, uint32_t* destBlend) const {
  int r = red, g = green, b = blue;
  uint32_t src = d3d::kBlendSrcAlpha;
  uint32_t dest = blend == kBlendAdditive ? d3d::kBlendOne : d3d::kBlendInvSrcAlpha;
  ApplyOverrides(&r, &g, &b, &dest);
  if (blend == kBlendOpaque) {
    src = d3d::kBlendOne;
    dest = d3d::kBlendZero;
  }
  *srcBlend = src;
  *destBlend = dest;
  return PackArgb(alpha, r, g, b);
}

void CEffectPrim::AddQuad(int* count, int alpha, const C3dVector& c1, const C3dVector& c2, const C3dVector& c3,
                          const C3dVector& c4, const C3dMatrix& view, int16_t blend, int8_t textureIndex,
                          uint8_t absolute, uint8_t red, uint8_t green, uint8_t blue, float vBottom, float vTop,
                          float uLeft, float uRight, uint8_t depthMode) {
  if (*count > kLastQuadCount || *count < 0 || !g_renderer) return;
  // AddProjectedQuad after ProjectCorners, in one piece: most quads are
  // drawn through here.
  ProjectedCorner corners[4];
  const C3dVector* const points[4] = {&c1, &c2, &c3, &c4};
  ProjectFour(points, m_pos, absolute, view, depthMode, corners);
  uint32_t src = 0, dest = 0;
  const uint32_t argb = QuadLook(alpha, blend, red, green, blue, &src, &dest);
  const float uv[4][2] = {{uLeft, vTop}, {uRight, vTop}, {uRight, vBottom}, {uLeft, vBottom}};
  const ProjectedCorner* const order[4] = {&corners[0], &corners[1], &corners[2], &corners[3]};
  QueueProjectedQuad(count, order, uv, view, argb, TextureAt(textureIndex), src, dest, depthMode);
}

void CEffectPrim::AddProjectedQuad(int* count, int alpha, const ProjectedCorner& c1, const ProjectedCorner& c2,
                                   const ProjectedCorner& c3, const ProjectedCorner& c4, const C3dMatrix& view,
                                   int16_t blend, int8_t textureIndex, uint8_t red, uint8_t green, uint8_t blue,
                                   float vBottom, float vTop, float uLeft, float uRight, uint8_t depthMode) {
  if (*count > kLastQuadCount || *count < 0 || !g_renderer) return;
  uint32_t src = 0, dest = 0;
  const uint32_t argb = QuadLook(alpha, blend, red, green, blue, &src, &dest);
  const float uv[4][2] = {{uLeft, vTop}, {uRight, vTop}, {uRight, vBottom}, {uLeft, vBottom}};
  const ProjectedCorner* const corners[4] = {&c1, &c2, &c3, &c4};
  QueueProjectedQuad(count, corners, uv, view, argb, TextureAt(textureIndex), src, dest, depthMode);
}

CEffectPrim::QuadStyle CEffectPrim::StyleOf(int alpha, int16_t blend, int8_t textureIndex, uint8_t red, uint8_t green,
                                            uint8_t blue) const {
  QuadStyle style;
  style.argb = QuadLook(alpha, blend, red, green, blue, &style.srcBlend, &style.destBlend);
  style.texture = TextureAt(textureIndex);
  return style;
}

void CEffectPrim::AddStyledQuad(int* count, const QuadStyle& style, const ProjectedCorner& c1,
                                const ProjectedCorner& c2, const ProjectedCorner& c3, const ProjectedCorner& c4,
                                const C3dMatrix& view) {
  if (*count > kLastQuadCount || *count < 0 || !g_renderer) return;
  static constexpr float kWhole[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const ProjectedCorner* const corners[4] = {&c1, &c2, &c3, &c4};
  QueueProjectedQuad(count, corners, kWhole, view, style.argb, style.texture, style.srcBlend, style.destBlend,
                     kDepthAsProjected);
}

void CEffectPrim::AddStripQuad(int* count, int strip, int16_t alpha, const C3dVector& c1, const C3dVector& c2,
                               const C3dVector& c3, const C3dVector& c4, const C3dMatrix& view, int8_t textureIndex) {
  if (*count > kLastQuadCount || *count < 0 || !g_renderer) return;
  const int scheme = prim::Trunc(m_size);
  const StripScheme colours = GetStripScheme(scheme);
  int r = colours.red, g = colours.green, b = colours.blue;
  uint32_t dest = colours.dest;
  ApplyOverrides(&r, &g, &b, &dest);
  const float topV = scheme == kStripSchemeShortTop ? 0.9f : 1.0f;
  const int a = scheme == kStripScheme80 ? 80 : alpha;
  // The texture holds 21 strips side by side; 100 and above are fixed ranges.
  float uLeft = 0.55f, uRight = 0.65f;
  if (strip < 100) {
    uLeft = static_cast<float>(strip) / 21.0f;
    uRight = static_cast<float>(strip + 1) / 21.0f;
  } else if (strip == 100) {
    uLeft = 0.35f;
    uRight = 0.45f;
  } else if (strip == 101) {
    uLeft = 0.45f;
    uRight = 0.55f;
  }
  const C3dVector corners[4] = {c1 + m_pos, c2 + m_pos, c3 + m_pos, c4 + m_pos};
  const float uv[4][2] = {{uLeft, topV}, {uRight, topV}, {uRight, 0.0f}, {uLeft, 0.0f}};
  QueueQuad(count, corners, uv, view, PackArgb(a, r, g, b), TextureAt(textureIndex), d3d::kBlendSrcAlpha, dest,
            kDepthAsProjected);
}

void CEffectPrim::AddColorStripQuad(int* count, int strip, int16_t alpha, const C3dVector& c1, const C3dVector& c2,
                                    const C3dVector& c3, const C3dVector& c4, const C3dMatrix& view, uint8_t blend,
                                    uint8_t red, uint8_t green, uint8_t blue) {
  if (*count > kLastQuadCount || *count < 0 || !g_renderer) return;
  int r = red, g = green, b = blue;
  uint32_t dest = blend == 0 ? d3d::kBlendOne : d3d::kBlendInvSrcAlpha;
  ApplyOverrides(&r, &g, &b, &dest);
  // 21 strips stacked vertically.
  const float vTop = static_cast<float>(strip) / 21.0f;
  const float vBottom = static_cast<float>(strip + 1) / 21.0f;
  const C3dVector corners[4] = {c1 + m_pos, c2 + m_pos, c3 + m_pos, c4 + m_pos};
  const float uv[4][2] = {{1.0f, vTop}, {1.0f, vBottom}, {0.0f, vBottom}, {0.0f, vTop}};
  QueueQuad(count, corners, uv, view, PackArgb(alpha, r, g, b), TextureAt(0), d3d::kBlendSrcAlpha, dest,
            kDepthAsProjected);
}

void prim::AddWorldTriangle(CEffectPrim& p, int index, const std::array<C3dVector, 3>& points,
                            const std::array<TriangleUv, 3>& uv, uint32_t argb, CTexture* texture,
                            const C3dMatrix& view, uint32_t flags, uint32_t srcBlend, uint32_t destBlend) {
  if (index < 0 || index >= CEffectPrim::kMaxTriangles || !g_renderer) return;
  RPTriangle* t = &p.TriangleRecords()[index];
  CEffectPrim::ProjectedCorner projected[3];
  p.ProjectCorners(points.data(), 3, view, 1, kDepthAsProjected, projected);
  for (size_t i = 0; i < 3; ++i) CEffectPrim::PutCorner(t->verts[i], projected[i], argb, uv[i].u, uv[i].v);
  t->texture = texture;
  t->srcAlphaMode = srcBlend;
  t->destAlphaMode = destBlend;
  g_renderer->AddTriangleRP(t, flags);
}

void RotateQuad(C3dVector* p1, C3dVector* p2, C3dVector* p3, C3dVector* p4, int16_t yaw, int16_t pitch) {
  const float sp = GetSinDeg(pitch), cp = GetCosDeg(pitch);
  const float sw = GetSinDeg(yaw), cw = GetCosDeg(yaw);
  for (C3dVector* p : {p1, p2, p3, p4}) {
    const float z = p->z * cp - p->y * sp;
    const float y = p->z * sp + p->y * cp;
    const float x = p->x * cw - z * sw;
    p->z = p->x * sw + z * cw;
    p->x = x;
    p->y = y;
  }
}
