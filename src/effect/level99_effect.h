#pragma once
// CLevel99Effect: the level-99 aura, standing on its owner for as long as
// the owner exists: three spinning ring bands that open upward and outward
// like a flower, each leaving a gap, over two flat glints pulsing in
// opposite phase on the ground. The manager's level-99 launch retextures and
// recolours every particle. Main thread only.

#include <string>
#include <vector>

#include "effect/effect.h"
#include "effect/ring_band.h"

class CParticle;

class CLevel99Effect : public CEffect {
 public:
  static constexpr int kEffectId = 200;
  static constexpr int kRings = 3, kSegments = 22;

  CLevel99Effect() : CEffect(kEffectId) {}
  ~CLevel99Effect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  void SetParticleColor(int r, int g, int b) override;
  void SetParticleName(std::string textureName) override;

  BandEdge m_prev;  // the edge of the ring segment computed last
  std::vector<CParticle*> m_glintParticles;
  std::vector<CParticle*> m_ringParticles;  // ring 0 segments 0..21, then ring 1, ring 2
};
