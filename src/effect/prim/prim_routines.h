#pragma once
// The step and render routines of the primitive ids, by family; the id table
// (prim_table.cpp) lists them. Each is a free function over the primitive,
// whose fields are public because the launching effects write them directly.

#include <array>
#include <cstdint>

#include "3dmath/math3d.h"
#include "effect/prim/effect_prim.h"
#include "platform/gfx_types.h"

class CEffectPrim;
class CGameObject;
class CTexture;
struct EffectRing;

namespace prim {

// Ids without a family of their own (prim_basic.cpp).
bool Step20(CEffectPrim& p);  // falls 5 units a step
void Render20(CEffectPrim& p, const C3dMatrix& view);
void Render35(CEffectPrim& p, const C3dMatrix& view);  // the flash cluster

// A band drawn edge by edge: from the second edge on, each edge queues the
// strip segment between the previous edge's foot and top and its own
// (prim_ring_bands.cpp).
class BandStrip {
 public:
  BandStrip(CEffectPrim& prim, const C3dMatrix& view, int* count, int16_t alpha, int8_t texture = 0)
      : m_prim(prim), m_view(view), m_count(count), m_alpha(alpha), m_texture(texture) {}
  void Edge(int index, const C3dVector& foot, const C3dVector& top);

 private:
  CEffectPrim& m_prim;
  const C3dMatrix& m_view;
  int* m_count;
  int16_t m_alpha;
  int8_t m_texture;
  C3dVector m_prevFoot, m_prevTop;
};

// Shared by the families: an angle wandering towards a target that jumps to
// the far side on reaching it, rise degrees a step upwards and fall degrees
// downwards (prim_layer_steps.cpp); the map's ground height, 0 outside a map
// (prim_act_sprites.cpp).
void Wander(float* angle, float* target, float rise = 1.0f, float fall = 1.0f);
float GroundHeight(float x, float z);
// The actor an id kept as a float names: the local player's actor for the
// logged-in account's id, else the world's actor of that id; null for none
// (prim_beams.cpp).
CGameObject* ActorOfId(float id);

// One triangle of three world points queued as triangle record index, with
// its texture coordinates (u, v) per point; nothing for an index outside the
// records (prim_quads.cpp).
struct TriangleUv {
  float u, v;
};
void AddWorldTriangle(CEffectPrim& p, int index, const std::array<C3dVector, 3>& points,
                      const std::array<TriangleUv, 3>& uv, uint32_t argb, CTexture* texture, const C3dMatrix& view,
                      uint32_t flags, uint32_t srcBlend = plat::d3d::kBlendSrcAlpha,
                      uint32_t destBlend = plat::d3d::kBlendInvSrcAlpha);
// The same from points projected by CEffectPrim::ProjectCorners (world
// points, depth mode 0), for shapes whose triangles share their points
// (inline: the round shapes queue hundreds a drawing).
inline void AddProjectedTriangle(CEffectPrim& p, int index,
                                 const std::array<const CEffectPrim::ProjectedCorner*, 3>& points,
                                 const std::array<TriangleUv, 3>& uv, uint32_t argb, CTexture* texture, uint32_t flags,
                                 uint32_t srcBlend = plat::d3d::kBlendSrcAlpha,
                                 uint32_t destBlend = plat::d3d::kBlendInvSrcAlpha) {
  if (index < 0 || index >= CEffectPrim::kMaxTriangles || !g_renderer) return;
  RPTriangle* t = &p.TriangleRecords()[index];
  for (size_t i = 0; i < 3; ++i) CEffectPrim::PutCorner(t->verts[i], *points[i], argb, uv[i].u, uv[i].v);
  t->texture = texture;
  t->srcAlphaMode = srcBlend;
  t->destAlphaMode = destBlend;
  g_renderer->AddTriangleRP(t, flags);
}

// Screen-space shapes (prim_screen.cpp): 0 and 2 step alike, 1 orbits, 3 and
// 19 are one wedge, 4 a flat ring; 0 and 1 draw one quad.
bool Step0(CEffectPrim& p);
bool Step1(CEffectPrim& p);
bool Step3(CEffectPrim& p);
bool Step4(CEffectPrim& p);
void Render0(CEffectPrim& p, const C3dMatrix& view);
void Render2(CEffectPrim& p, const C3dMatrix& view);
void Render3(CEffectPrim& p, const C3dMatrix& view);
void Render4(CEffectPrim& p, const C3dMatrix& view);

// Act sprites (prim_act_sprites.cpp).
// What the general mover of 5, 21 and 167 does differently.
struct MoverRules {
  bool fromOwner;  // the base follows the owner effect (21 stays at its launch place)
  bool homing;     // flag 0x100 ends the primitive near the target
};
// One step of the general mover; false when a homing primitive arrived.
bool MoveGeneral(CEffectPrim& p, const MoverRules& rules);
// The alpha step, the trail shift and the act-frame advance, whose result it returns.
bool FinishSpriteStep(CEffectPrim& p);
// A point d along the matrix's third row plus its translation.
C3dVector AlongThirdRow(const C3dMatrix& m, float d);
bool Step5(CEffectPrim& p);
bool Step6(CEffectPrim& p);
bool Step7(CEffectPrim& p);
bool Step8(CEffectPrim& p);
bool Step21(CEffectPrim& p);
bool Step40(CEffectPrim& p);
bool Step46(CEffectPrim& p);
bool Step51(CEffectPrim& p);
bool Step84(CEffectPrim& p);
bool Step85(CEffectPrim& p);
bool Step124(CEffectPrim& p);
void RenderActSprite(CEffectPrim& p, const C3dMatrix& view);
// The outlined sprite copies.
void Render152(CEffectPrim& p, const C3dMatrix& view);
void Render153(CEffectPrim& p, const C3dMatrix& view);
void Render167(CEffectPrim& p, const C3dMatrix& view);
void Render168(CEffectPrim& p, const C3dMatrix& view);

// Edge-height ring bands (prim_ring_bands.cpp; 30 with the layer steps).
bool Step23(CEffectPrim& p);
bool Step24(CEffectPrim& p);
bool Step25(CEffectPrim& p);
bool Step30(CEffectPrim& p);
bool Step31(CEffectPrim& p);
bool Step41(CEffectPrim& p);
bool Step50(CEffectPrim& p);
bool Step57(CEffectPrim& p);
bool Step60(CEffectPrim& p);
bool Step63(CEffectPrim& p);
bool Step65(CEffectPrim& p);
bool Step107(CEffectPrim& p);
bool Step108(CEffectPrim& p);
bool Step113(CEffectPrim& p);
bool Step118(CEffectPrim& p);
void RenderRingBands(CEffectPrim& p, const C3dMatrix& view);  // all of them and 139

// Segmented bands (prim_segment_bands.cpp; 110 steps as 60).
bool Step34(CEffectPrim& p);
bool Step36(CEffectPrim& p);
bool Step62(CEffectPrim& p);
bool Step169(CEffectPrim& p);
void Render34(CEffectPrim& p, const C3dMatrix& view);
void Render36(CEffectPrim& p, const C3dMatrix& view);  // also 110 and 169
void Render62(CEffectPrim& p, const C3dMatrix& view);

// Ring walls and the funnel (prim_ring_walls.cpp; 137 and 144 step with the layer steps).
bool Step121(CEffectPrim& p);
bool Step129(CEffectPrim& p);
void Render121(CEffectPrim& p, const C3dMatrix& view);
void Render129(CEffectPrim& p, const C3dMatrix& view);
void Render137(CEffectPrim& p, const C3dMatrix& view);
void Render144(CEffectPrim& p, const C3dMatrix& view);

// Layer animation steps (prim_layer_steps.cpp).
bool Step135(CEffectPrim& p);
bool Step136(CEffectPrim& p);
bool Step137(CEffectPrim& p);
bool Step138(CEffectPrim& p);
bool Step139(CEffectPrim& p);
bool Step140(CEffectPrim& p);
bool Step141(CEffectPrim& p);
bool Step142(CEffectPrim& p);
bool Step143(CEffectPrim& p);
bool Step144(CEffectPrim& p);
bool Step145(CEffectPrim& p);
bool Step146(CEffectPrim& p);
bool Step147(CEffectPrim& p);
bool Step148(CEffectPrim& p);  // also 162
bool Step149(CEffectPrim& p);
bool Step150(CEffectPrim& p);
bool Step151(CEffectPrim& p);
bool Step154(CEffectPrim& p);
bool Step155(CEffectPrim& p);
bool Step156(CEffectPrim& p);
bool Step157(CEffectPrim& p);
bool Step158(CEffectPrim& p);
bool Step159(CEffectPrim& p);
bool Step160(CEffectPrim& p);
bool Step161(CEffectPrim& p);
bool Step163(CEffectPrim& p);
bool Step164(CEffectPrim& p);
bool Step165(CEffectPrim& p);
bool Step166(CEffectPrim& p);
bool Step170(CEffectPrim& p);

// Ground squares and sparkles (prim_ground_squares.cpp; 161 steps with the layer steps).
bool Step26(CEffectPrim& p);
bool Step27(CEffectPrim& p);
bool Step28(CEffectPrim& p);
bool Step39(CEffectPrim& p);
bool Step67(CEffectPrim& p);
bool Step88(CEffectPrim& p);
void RenderGroundSquares(CEffectPrim& p, const C3dMatrix& view);  // 26, 28, 39, 67, 88, 161
void Render27(CEffectPrim& p, const C3dMatrix& view);

// Oriented and crossed quads (prim_oriented_quads.cpp).
bool Step15(CEffectPrim& p);  // also 16
bool Step22(CEffectPrim& p);
void Render15(CEffectPrim& p, const C3dMatrix& view);
void Render16(CEffectPrim& p, const C3dMatrix& view);
void Render22(CEffectPrim& p, const C3dMatrix& view);

// Rings, cones and spheres (prim_round_solids.cpp; 18 draws nothing).
bool Step12(CEffectPrim& p);
bool Step13(CEffectPrim& p);
bool Step14(CEffectPrim& p);
bool Step18(CEffectPrim& p);
void Render12(CEffectPrim& p, const C3dMatrix& view);
void Render13(CEffectPrim& p, const C3dMatrix& view);
void Render14(CEffectPrim& p, const C3dMatrix& view);

// Pyramids and ribbons (prim_pyramids.cpp).
bool Step9(CEffectPrim& p);
bool Step10(CEffectPrim& p);  // also 11
bool Step117(CEffectPrim& p);
void RenderPyramid(CEffectPrim& p, const C3dMatrix& view);  // 9, 117
void RenderRibbon(CEffectPrim& p, const C3dMatrix& view);   // 10, 11

// Ground strips, needles and wave walls (prim_ground_strips.cpp).
bool Step48(CEffectPrim& p);
bool Step54(CEffectPrim& p);
bool Step55(CEffectPrim& p);
bool Step56(CEffectPrim& p);
void Render48(CEffectPrim& p, const C3dMatrix& view);
void Render54(CEffectPrim& p, const C3dMatrix& view);
void Render55(CEffectPrim& p, const C3dMatrix& view);
void Render56(CEffectPrim& p, const C3dMatrix& view);

// Light boxes (prim_light_boxes.cpp), beam and light column (prim_beams.cpp).
bool Step37(CEffectPrim& p);
bool Step64(CEffectPrim& p);
bool Step38(CEffectPrim& p);
bool Step66(CEffectPrim& p);
void Render37(CEffectPrim& p, const C3dMatrix& view);
void Render64(CEffectPrim& p, const C3dMatrix& view);
void Render38(CEffectPrim& p, const C3dMatrix& view);
void Render66(CEffectPrim& p, const C3dMatrix& view);

// Outward-flying squares and sparks (prim_flying_squares.cpp).
bool Step43(CEffectPrim& p);
bool Step44(CEffectPrim& p);
bool Step52(CEffectPrim& p);
void Render43(CEffectPrim& p, const C3dMatrix& view);
void Render44(CEffectPrim& p, const C3dMatrix& view);
void Render52(CEffectPrim& p, const C3dMatrix& view);

// Shield dome and flapping wings (prim_shield_wings.cpp).
bool Step61(CEffectPrim& p);
bool Step76(CEffectPrim& p);
void Render61(CEffectPrim& p, const C3dMatrix& view);
void Render76(CEffectPrim& p, const C3dMatrix& view);

// Free motion and trails (prim_free_motion.cpp).
bool Step152(CEffectPrim& p);
bool Step153(CEffectPrim& p);
bool Step167(CEffectPrim& p);
bool Step168(CEffectPrim& p);

// Camera-facing sprite layers, hovering and travelling (prim_sprite_layers.cpp).
bool Step33(CEffectPrim& p);
bool Step42(CEffectPrim& p);
bool Step45(CEffectPrim& p);
bool Step47(CEffectPrim& p);
bool Step49(CEffectPrim& p);
bool Step53(CEffectPrim& p);
bool Step58(CEffectPrim& p);
bool Step59(CEffectPrim& p);
bool Step87(CEffectPrim& p);
bool Step97(CEffectPrim& p);
bool Step116(CEffectPrim& p);
bool Step123(CEffectPrim& p);
bool Step127(CEffectPrim& p);
void RenderSpriteLayers(CEffectPrim& p, const C3dMatrix& view);  // all thirteen

// The orbiting orb (prim_orbiting_orb.cpp).
bool Step32(CEffectPrim& p);
void Render32(CEffectPrim& p, const C3dMatrix& view);

// Particle sheets (prim_particle_sheets.cpp).
bool Step29(CEffectPrim& p);
bool Step80(CEffectPrim& p);
void RenderParticleSheets(CEffectPrim& p, const C3dMatrix& view);  // 29, 80

// The flash cluster's step, shared with 99, and the floating sprites
// (prim_floating_sprites.cpp).
bool Step35(CEffectPrim& p);  // also 99
bool Step94(CEffectPrim& p);
bool Step96(CEffectPrim& p);
void Render94(CEffectPrim& p, const C3dMatrix& view);
void Render96(CEffectPrim& p, const C3dMatrix& view);
void Render99(CEffectPrim& p, const C3dMatrix& view);

// Camera-facing glow layers (prim_glow_layers.cpp; 147 steps with the layer steps).
bool Step68(CEffectPrim& p);
void RenderGlowLayers(CEffectPrim& p, const C3dMatrix& view);  // 68, 147

// Camera-facing panels (prim_facing_panels.cpp).
bool Step71(CEffectPrim& p);
bool Step72(CEffectPrim& p);
void Render71(CEffectPrim& p, const C3dMatrix& view);
void Render72(CEffectPrim& p, const C3dMatrix& view);

// Camera-facing sprite quads (prim_sprite_quads.cpp; 140 steps with the layer steps).
bool Step82(CEffectPrim& p);
bool Step95(CEffectPrim& p);
bool Step128(CEffectPrim& p);
void RenderSpriteQuads(CEffectPrim& p, const C3dMatrix& view);  // 82, 95, 128, 140
// Ring bands along circles and arcs (prim_arc_bands.cpp; 77 and 91 share the drawing).
bool Step73(CEffectPrim& p);
bool Step74(CEffectPrim& p);
bool Step77(CEffectPrim& p);
bool Step91(CEffectPrim& p);
bool Step93(CEffectPrim& p);
void Render73(CEffectPrim& p, const C3dMatrix& view);
void Render74(CEffectPrim& p, const C3dMatrix& view);
void Render77(CEffectPrim& p, const C3dMatrix& view);
void Render93(CEffectPrim& p, const C3dMatrix& view);

// Tubes around a path of points (prim_tube_trails.cpp), shared by the trails
// and the wavy tubes. A ring tube has ring points every step degrees around
// each segment end; the offset of ring point t across a segment whose cross
// direction is cross is (cos cross cos t, sin t, sin cross cos t) times w.
C3dVector TubeOffset(int cross, int t, float w);
// The same with the cross direction's cosine and sine already looked up.
inline C3dVector TubeOffset(float crossCos, float crossSin, int t, float w) {
  const float c = GetCosDeg(t) * w;
  return C3dVector(crossCos * c, GetSinDeg(t) * w, crossSin * c);
}
// The cross direction of a segment from a to b: the ground direction of a - b
// plus 90, kept in 0..359.
int TubeCross(const C3dVector& a, const C3dVector& b);
// Calls face(a + o(t'), a + o(t), b + o(t), b + o(t')) for t = step, 2 step,
// ... 360, t' being the ring point before t.
template <typename Face>
void ForTubeFaces(const C3dVector& a, const C3dVector& b, int cross, float w, int step, Face&& face) {
  const float crossCos = GetCosDeg(cross), crossSin = GetSinDeg(cross);
  C3dVector prev = TubeOffset(crossCos, crossSin, 0, w);
  for (int t = step; t <= 360; t += step) {
    const C3dVector o = TubeOffset(crossCos, crossSin, t, w);
    face(a + prev, a + o, b + o, b + prev);
    prev = o;
  }
}
// ForTubeFaces with each ring point projected once (world points, depth mode
// 0) instead of once per face that touches it: face(a + o(t'), a + o(t),
// b + o(t), b + o(t')) with the corners projected (step 40 or more).
template <int Step, typename Face>
void ForProjectedTubeFaces(const CEffectPrim& p, const C3dMatrix& view, const C3dVector& a, const C3dVector& b,
                           int cross, float w, Face&& face) {
  static_assert(Step >= 40 && Step <= 360);
  constexpr int kPoints = 360 / Step + 1;
  const float crossCos = GetCosDeg(cross), crossSin = GetSinDeg(cross);
  C3dVector ring[2 * kPoints];
  int n = 0;
  for (int t = 0; t <= 360; t += Step, ++n) {
    const C3dVector o = TubeOffset(crossCos, crossSin, t, w);
    ring[n] = a + o;
    ring[kPoints + n] = b + o;
  }
  CEffectPrim::ProjectedCorner projected[2 * kPoints];
  p.ProjectCorners(ring, 2 * kPoints, view, 1, 0, projected);
  const CEffectPrim::ProjectedCorner* from = projected;
  const CEffectPrim::ProjectedCorner* to = projected + kPoints;
  for (int k = 1; k < n; ++k) face(from[k - 1], from[k], to[k], to[k - 1]);
}
// Random offsets of the points of a shaking path, one per axis and point.
struct PathJitter {
  float x[21], y[21], z[21];
};
// Fresh jitter for points 0..n-1 (n clamped to 0..20), each (rand() % span)
// / 10 - half, drawn y, x, z per point when yFirst, else x, y, z; the points
// from n on get none.
void DrawJitter(PathJitter* jitter, int n, int span, float half, bool yFirst);
// The point count of a path kept in a ring (its vectors[1].y), 0..20: the
// histories hold 21 entries.
int PathCount(const EffectRing& r);
bool Step69(CEffectPrim& p);
bool Step70(CEffectPrim& p);
bool Step100(CEffectPrim& p);
bool Step101(CEffectPrim& p);
void Render69(CEffectPrim& p, const C3dMatrix& view);
void Render70(CEffectPrim& p, const C3dMatrix& view);
void Render100(CEffectPrim& p, const C3dMatrix& view);
void Render101(CEffectPrim& p, const C3dMatrix& view);

// Flat quads in the world (prim_flat_quads.cpp; 86 and 92 share the drawing).
bool Step75(CEffectPrim& p);
bool Step78(CEffectPrim& p);
bool Step86(CEffectPrim& p);
bool Step92(CEffectPrim& p);
bool Step98(CEffectPrim& p);
void Render75(CEffectPrim& p, const C3dMatrix& view);
void Render78(CEffectPrim& p, const C3dMatrix& view);
void Render86(CEffectPrim& p, const C3dMatrix& view);
void Render98(CEffectPrim& p, const C3dMatrix& view);

// Rays and spikes (prim_rays.cpp).
bool Step81(CEffectPrim& p);
bool Step89(CEffectPrim& p);
void Render81(CEffectPrim& p, const C3dMatrix& view);
void Render89(CEffectPrim& p, const C3dMatrix& view);

// Scrolling column (prim_scroll_column.cpp) and square fence (prim_fence.cpp).
bool Step79(CEffectPrim& p);
void Render79(CEffectPrim& p, const C3dMatrix& view);
bool Step90(CEffectPrim& p);
void Render90(CEffectPrim& p, const C3dMatrix& view);

// Wavy tubes (prim_wavy_tubes.cpp; 135 steps with the layer steps).
bool Step102(CEffectPrim& p);
void Render102(CEffectPrim& p, const C3dMatrix& view);
void Render135(CEffectPrim& p, const C3dMatrix& view);

// Facing arcs and dome (prim_facing_arcs.cpp).
bool Step104(CEffectPrim& p);
bool Step105(CEffectPrim& p);
bool Step106(CEffectPrim& p);
void Render104(CEffectPrim& p, const C3dMatrix& view);
void Render105(CEffectPrim& p, const C3dMatrix& view);
void Render106(CEffectPrim& p, const C3dMatrix& view);

// Squares, boxes and panels (prim_square_panels.cpp; 142 and 143 step with the layer steps).
bool Step103(CEffectPrim& p);
bool Step114(CEffectPrim& p);
bool Step132(CEffectPrim& p);
void Render103(CEffectPrim& p, const C3dMatrix& view);
void Render114(CEffectPrim& p, const C3dMatrix& view);
void Render132(CEffectPrim& p, const C3dMatrix& view);
void Render142(CEffectPrim& p, const C3dMatrix& view);
void Render143(CEffectPrim& p, const C3dMatrix& view);
// Drifting glow sprites (prim_drifting_glows.cpp).
bool Step109(CEffectPrim& p);
bool Step111(CEffectPrim& p);
bool Step115(CEffectPrim& p);
bool Step130(CEffectPrim& p);
void Render109(CEffectPrim& p, const C3dMatrix& view);
void RenderWisps(CEffectPrim& p, const C3dMatrix& view);  // 111, 115
void Render130(CEffectPrim& p, const C3dMatrix& view);

// Camera-facing squares shared by the glow families (prim_bound_glows.cpp):
// the corners (s cos x, 0, s sin x) at x = 45, 135, 225, 315 turned by the
// billboard angles; and the four corner angles of a shape kind from a first
// angle, each the one before less (90, 90, 90) for kind 0, (60, 120, 60) for
// kind 1, (130, 50, 130) for kind 2, plus 360 when negative; any other kind
// puts all four at the first angle.
void BillboardCorners(const CEffectPrim& p, float s, C3dVector c[4]);
void ShapeAngles(int first, float kind, int a[4]);

// Flying squares and movers (prim_homing_squares.cpp).
bool Step119(CEffectPrim& p);
bool Step120(CEffectPrim& p);
bool Step122(CEffectPrim& p);
bool Step125(CEffectPrim& p);
bool Step126(CEffectPrim& p);
void RenderFlatSquares(CEffectPrim& p, const C3dMatrix& view);  // 119, 122, 125
void Render120(CEffectPrim& p, const C3dMatrix& view);
void Render126(CEffectPrim& p, const C3dMatrix& view);

// Billboard beams, projectiles and rays (prim_billboard_beams.cpp; 141 steps with the layer steps).
bool Step133(CEffectPrim& p);
bool Step134(CEffectPrim& p);
void Render133(CEffectPrim& p, const C3dMatrix& view);
void Render134(CEffectPrim& p, const C3dMatrix& view);
void Render141(CEffectPrim& p, const C3dMatrix& view);

// Spinning billboards (prim_spinning_billboards.cpp; 136 and 138 step with the layer steps).
bool Step131(CEffectPrim& p);
void Render131(CEffectPrim& p, const C3dMatrix& view);
void Render136(CEffectPrim& p, const C3dMatrix& view);
void Render138(CEffectPrim& p, const C3dMatrix& view);

// Ground target decal (prim_target_decal.cpp).
bool Step112(CEffectPrim& p);
void Render112(CEffectPrim& p, const C3dMatrix& view);

// Owner-bound glow billboards (prim_bound_glows.cpp; 145, 156 and 160 step with the layer steps).
bool Step171(CEffectPrim& p);
void Render171(CEffectPrim& p, const C3dMatrix& view);
void Render145(CEffectPrim& p, const C3dMatrix& view);
void Render156(CEffectPrim& p, const C3dMatrix& view);
void Render160(CEffectPrim& p, const C3dMatrix& view);

// Wandering and falling glow orbs (prim_glow_orbs.cpp; their steps are layer steps).
void Render150(CEffectPrim& p, const C3dMatrix& view);
void Render151(CEffectPrim& p, const C3dMatrix& view);
void RenderOrbs(CEffectPrim& p, const C3dMatrix& view);  // 155, 170
void Render157(CEffectPrim& p, const C3dMatrix& view);

// Petal arc crowns (prim_petal_crowns.cpp; their steps are layer steps).
void Render146(CEffectPrim& p, const C3dMatrix& view);
void Render149(CEffectPrim& p, const C3dMatrix& view);
void Render158(CEffectPrim& p, const C3dMatrix& view);

// Tilted-disc rays and chains (prim_disc_rays.cpp; their steps are layer steps).
void Render159(CEffectPrim& p, const C3dMatrix& view);
void Render162(CEffectPrim& p, const C3dMatrix& view);
void Render163(CEffectPrim& p, const C3dMatrix& view);
void Render164(CEffectPrim& p, const C3dMatrix& view);
void Render165(CEffectPrim& p, const C3dMatrix& view);

// Flat ground shapes (prim_ground_shapes.cpp; their steps are layer steps).
void Render148(CEffectPrim& p, const C3dMatrix& view);
void Render154(CEffectPrim& p, const C3dMatrix& view);
void Render166(CEffectPrim& p, const C3dMatrix& view);

}  // namespace prim
