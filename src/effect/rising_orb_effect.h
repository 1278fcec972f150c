#pragma once
// The rising-orb effects: sixteen small lights that float up from below the
// owner's feet, sway sideways while they climb, fade near the top and start
// again from below at a random depth, so the stream never stops while the
// owner exists. One engine, CRisingOrbEffect, serves three kinds that differ
// only in the picture (texture, size, tint and whether the quad is turned
// upside down). Main thread only.

#include <array>
#include <vector>

#include "effect/effect.h"

class CParticle;

// The picture of a rising-orb kind.
struct RisingOrbLook {
  const char* texture;
  float size;
  bool tinted;  // (80, 80, 255); otherwise the particle's white
  bool upsideDown;
};

class CRisingOrbEffect : public CEffect {
 public:
  static constexpr int kGroups = 4, kPerGroup = 4, kOrbs = kGroups * kPerGroup;

  CRisingOrbEffect(int effectId, const RisingOrbLook& look) : CEffect(effectId), m_look(look) {}
  ~CRisingOrbEffect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;

  // Offset of orb n = index + 4 x group from the effect position; the slot
  // is fixed by index and group, not by list position.
  std::array<C3dVector, kOrbs> m_orbOffsets{};
  std::vector<CParticle*> m_orbParticles;

 private:
  void OrbStep(CParticle& p);
  RisingOrbLook m_look;
};

class CLevel99Orb1Effect : public CRisingOrbEffect {
 public:
  static constexpr int kEffectId = 976;
  CLevel99Orb1Effect() : CRisingOrbEffect(kEffectId, {"effect\\whitelight.tga", 1.8f, true, false}) {}
};

class CLevel99Orb2Effect : public CRisingOrbEffect {
 public:
  static constexpr int kEffectId = 977;
  CLevel99Orb2Effect() : CRisingOrbEffect(kEffectId, {"effect\\freezing_circle.bmp", 0.55f, false, true}) {}
};

class CCherryBlossomEffect : public CRisingOrbEffect {
 public:
  static constexpr int kEffectId = 1013;
  CCherryBlossomEffect() : CRisingOrbEffect(kEffectId, {"effect\\cherry_circle.bmp", 0.55f, false, true}) {}
};
