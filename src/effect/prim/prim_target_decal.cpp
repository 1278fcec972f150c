// The ground target decal (112): a turning, breathing target mark laid over
// the 7 x 7 ground cells centred on the cell under the primitive, each cell
// drawn by the ground itself so that the mark follows the relief; a brighter
// copy and a slightly smaller faint one. The mark turns a degree a step and
// its scale swings between 1 and 2 (a larger scale shows a smaller image).
//
// Ring fields: active (1 = drawn and turning), height the scale k,
// startAngle the turn r. Every active ring is a mark of its own.

#include <cstdint>

#include "3dlib/ground15.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/world.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "world/game_mode_state.h"

namespace {

constexpr char kTexture[] = "effect\\magic_target.tga";
constexpr uint32_t kBright = 0xAA9999FFu, kFaint = 0x559999FFu;
constexpr int kCells = 7;

// The texture corners of cell (i, j) of the block, the image turned by the
// angle whose cosine and sine are c and s and scaled by k about the block's
// centre: corners (i, j), (i + 1, j), (i, j + 1), (i + 1, j + 1).
void DecalCellUv(int i, int j, float k, float c, float s, float uv[8]) {
  static constexpr int kCorner[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int n = 0; n < 4; ++n) {
    const float a = static_cast<float>(i + kCorner[n][0]) - 3.5f;
    const float b = static_cast<float>(j + kCorner[n][1]) - 3.5f;
    uv[2 * n] = (k * (a * c + b * s) + 3.5f) / 7.0f;
    uv[2 * n + 1] = (k * (b * c - a * s) + 3.5f) / 7.0f;
  }
}

}  // namespace

namespace prim {

bool Step112(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    r.startAngle = Wrap360(r.startAngle + 1);
    r.height = 0.5f * GetSinDeg(r.startAngle) + 1.5f;
  }
  return true;
}

void Render112(CEffectPrim& p, const C3dMatrix& view) {
  const CGameModeState* mode = GetGameModeState();
  C3dGround* ground = mode && mode->m_world ? mode->m_world->m_ground : nullptr;
  CTexMgr* textures = CTexMgr::Instance();
  if (!ground || !textures || !mode->m_world->m_attr) return;
  int cx = 0, cy = 0;
  mode->WorldToCell(p.m_pos.x, p.m_pos.z, &cx, &cy);
  // One look-up a drawing: the manager hands out the same cached texture for
  // every cell.
  CTexture* texture = textures->GetTexture(kTexture, false, false);
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const float c = GetCosDeg(r.startAngle), s = GetSinDeg(r.startAngle);
    float uv[8];
    for (int j = 0; j < kCells; ++j)
      for (int i = 0; i < kCells; ++i) {
        // Cells beyond the map's grid are the ground's to refuse.
        DecalCellUv(i, j, r.height, c, s, uv);
        ground->DrawCellQuad(view, cx - 3 + i, cy - 3 + j, kBright, texture, uv);
        DecalCellUv(i, j, r.height + 0.1f, c, s, uv);
        ground->DrawCellQuad(view, cx - 3 + i, cy - 3 + j, kFaint, texture, uv);
      }
  }
}

}  // namespace prim
