#pragma once
// The step and render routines of the primitive ids, by family; the id table
// (prim_table.cpp) lists them. Each is a free function over the primitive,
// whose fields are public because the launching effects write them directly.

#include <cstdint>

#include "3dmath/math3d.h"

class CEffectPrim;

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
  bool driftZ;     // the sideways drift moves z too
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

// Free motion and trails (prim_free_motion.cpp).
bool Step152(CEffectPrim& p);
bool Step153(CEffectPrim& p);
bool Step167(CEffectPrim& p);
bool Step168(CEffectPrim& p);

}  // namespace prim
