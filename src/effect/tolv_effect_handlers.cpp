#include "effect/tolv_effect_handlers.h"

#include <bit>
#include <cmath>
#include <cstdio>

#include "3dlib/tex_mgr.h"
#include "3dlib/world.h"
#include "effect/effect_env.h"
#include "effect/tolv_effect.h"
#include "platform/rand.h"
#include "resource/gat_res.h"

namespace tolv_handlers {

int Rand(int n) { return n > 0 ? plat::Rand() % n : 0; }

void SetTextures(CEffectPrim* prim, const std::vector<std::string>& names) {
  CTexMgr* mgr = CTexMgr::Instance();
  prim->m_textureCount = static_cast<int>(names.size());
  prim->m_textures.clear();
  for (const std::string& name : names)
    prim->m_textures.push_back(mgr ? mgr->GetTexture(name.c_str(), false, false) : nullptr);
}

std::vector<std::string> NumberedNames(const char* prefix, int count, const char* suffix, int first, int step) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    char number[12];  // room for any int, though counts stay two-digit
    std::snprintf(number, sizeof number, "%02d", first + i * step);
    names.push_back(std::string(prefix) + number + suffix);
  }
  return names;
}

std::optional<float> MsgNumber(const CTolvEffect& e, int index) {
  if (index < 0 || index > 2) return std::nullopt;
  const float v = std::bit_cast<float>(e.m_aux[index]);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

int16_t TargetDirection(const CTolvEffect& e) {
  return GetDirectionDeg(e.m_target.x - e.m_pos.x, e.m_target.z - e.m_pos.z);
}

float GroundHeight(float x, float z) {
  const CWorld* world = EffectWorld();
  return world && world->m_attr ? world->m_attr->GetHeight(x, z) : 0.0f;
}

int16_t TurnDegrees(int base, int add) {
  int d = base + add;
  if (d > 359) d -= 360;
  return static_cast<int16_t>(d);
}

int WholePart(float v, int lo, int hi) {
  if (!std::isfinite(v)) return lo;
  if (v <= static_cast<float>(lo)) return lo;
  if (v >= static_cast<float>(hi)) return hi;
  return static_cast<int>(v);
}

void SetSparkRecords(CEffectPrim* prim, int kind, int16_t alpha) {
  CTolvEffect::ClearRings(prim);
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = CTolvEffect::StartRing(prim, i, -20 * i);
    r.arc = static_cast<int16_t>(Rand(360));
    r.height = 10;
    r.startAngle = static_cast<int16_t>(Rand(360));
    r.alpha = alpha;
    r.heights[4] = 10;
    r.heights[3] = static_cast<float>(i);
    r.heights[5] = static_cast<float>(kind);
  }
}

void SetFlashRecords(CEffectPrim* prim, int records, float radius, int firstSize, int sizeStep, int style) {
  // Where each of the four flashes keeps its height.
  static constexpr int kHeightVectors[4] = {2, 0, 3, 1};
  for (EffectRing& r : prim->m_rings) r = EffectRing{};
  const int n = records < 0 ? 0 : records > 4 ? 4 : records;
  for (int i = 0; i < n; ++i) {
    EffectRing& r = prim->m_rings[i];
    r.active = 1;
    r.radius = radius;
    for (int j = 0; j < 4; ++j) {
      r.vectors[kHeightVectors[j]].y = -static_cast<float>(Rand(10));
      r.heights[4 * j] = 10;
      r.heights[4 * j + 1] = static_cast<float>(firstSize + sizeStep * j);
      r.heights[4 * j + 2] = static_cast<float>(Rand(5));
      r.heights[4 * j + 3] = static_cast<float>(Rand(360));
    }
    r.grown[4] = static_cast<uint8_t>(style);
  }
}

}  // namespace tolv_handlers
