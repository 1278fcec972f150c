#pragma once
// The animated emitter (effect 1073): an emitter whose particles flip through
// a short picture sequence instead of showing one texture. Each particle
// picks, when it is born, the shock wave or the plasma flicker and steps to
// the next of its five pictures every 8 ticks while it drifts and fades like
// any emitter particle. Map designers place it with the effect tool, which
// sets its emitter numbers as for the plain emitter; the texture name the
// tool sets is never shown. Main thread only.

#include <array>
#include <string>
#include <vector>

#include "effect/emitter_effect.h"

class CAnimatedEmitterEffect : public CEmitterEffect {
 public:
  static constexpr int kEffectId = 1073;
  static constexpr int kPictures = 5;
  static constexpr int kPictureSteps = 8;
  // The particle slot that holds its sequence, 0.0 or 1.0.
  static constexpr int kSequenceSlot = 3;

  CAnimatedEmitterEffect();
  ~CAnimatedEmitterEffect() override = default;

  void Init() override;
  void ResetParticle(CParticle* p) override;
  void UpdateParticle(CParticle* p) override;

  // Sequence 0 (the shock wave) and sequence 1 (the plasma flicker); a second
  // Init appends the names again and only the first five of each are read.
  std::array<std::vector<std::string>, 2> m_frameNames;
};
