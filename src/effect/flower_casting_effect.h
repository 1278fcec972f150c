#pragma once
// CFlowerCastingEffect: eight tilted petal bands that open around a caster,
// sway and fade over 400 frames, with a soft chime at the start. No effect
// id selects it. Main thread only.

#include <vector>

#include "effect/effect.h"
#include "effect/ring_band.h"

class CParticle;

class CFlowerCastingEffect : public CEffect {
 public:
  static constexpr int kLastFrame = 400;

  CFlowerCastingEffect() : CEffect(-1) {}
  ~CFlowerCastingEffect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  bool IsAlive() override { return !IsPastLastFrame(); }

  BandEdge m_prevEdge;
  std::vector<CParticle*> m_particles;  // two sets of four bands of 21 segments

 private:
  void AddBandSet(int set);
};
