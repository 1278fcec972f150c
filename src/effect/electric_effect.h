#pragma once
// CElectricEffect: short lightning arches that spring up around a point,
// grow outward, flicker and fade, with a crackle; no effect id selects it.
// It lives 300 frames. Main thread only.

#include <array>
#include <vector>

#include "effect/effect.h"

class CParticle;

class CElectricEffect : public CEffect {
 public:
  static constexpr int kLastFrame = 300;
  static constexpr int kSegments = 20, kPerSegment = 4, kArcsPerBuild = 4;

  CElectricEffect() : CEffect(-1) {}
  ~CElectricEffect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  bool IsAlive() override { return !IsPastLastFrame(); }

  // The edges of the segment before and of the current one (outer, inner).
  std::array<float, 12> m_work{};
  std::vector<CParticle*> m_particles;
  int m_tick = 0;

 private:
  void BuildArcs(int angle);
  void ArcStep(CParticle& p);
};
