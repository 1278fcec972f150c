#pragma once
// CLevel150Effect: the level-150 aura, standing on its owner for as long as
// the owner exists: eight animated bubble ring bands that swell and fade in a
// loop over four flat pulsing shock discs; blue for 978, yellow for 1022.
// Main thread only.

#include <vector>

#include "effect/effect.h"
#include "effect/ring_band.h"

class CParticle;

class CLevel150Effect : public CEffect {
 public:
  static constexpr int kEffectIds[] = {978, 1022};
  static constexpr int kBubbleFrames = 27;

  CLevel150Effect() : CEffect(-1) {}
  ~CLevel150Effect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  void SetParticleColor(int r, int g, int b) override;
  void SetDestBlend(int blend) override;

  BandEdge m_prev;
  std::vector<CParticle*> m_bubbleParticles;  // eight rings of 22, in creation order
  std::vector<CParticle*> m_discParticles;

 private:
  void AddBubbleRings(int startAlpha);
  void AddDiscs(int variant);
};

// The tint of the blue and yellow level-150 kinds from the level of the
// other two channels; any other id keeps the particle's colour.
void TintAura(CParticle& p, int effectId, int blueId, int yellowId, int level);
