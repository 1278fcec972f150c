#pragma once
// Looping sprite animations flown from the owner to the target actor in a
// fixed 16 ticks: four stem spears leaving 4 ticks apart (1100) and one
// spirit (1128). The course (heading and speed) is fixed at launch; the
// direction is aimed again every tick at where the target stands then, or at
// its last known place once it is gone (only its id is kept). Each sprite
// fades out from the effect's tenth tick on. Main thread only.

#include <vector>

#include "effect/effect.h"

class CSpriteParticle;

// The flight both kinds share.
class CHomingSpriteEffect : public CEffect {
 public:
  static constexpr int kFlightTicks = 16;

  explicit CHomingSpriteEffect(int typeId) : CEffect(typeId) {}

  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  // While a sprite has not flown its 16 ticks; false without one.
  bool IsAlive() override;

  // The whole-degree heading (0..359) of a flight along (dx, dz).
  static int HeadingFor(float dx, float dz);

  std::vector<CSpriteParticle*> m_particles;

 protected:
  // A sprite at the effect position aimed at the target, waiting `delay`
  // ticks; null when the pool has none.
  CSpriteParticle* Launch(const char* spr, const char* act, int index, int delay);

 private:
  void FlightStep(CSpriteParticle& s, float longitude);
};

class CStemSpearEffect : public CHomingSpriteEffect {
 public:
  static constexpr int kEffectId = 1100;
  static constexpr int kSpears = 4;
  CStemSpearEffect() : CHomingSpriteEffect(kEffectId) {}
  ~CStemSpearEffect() override = default;
  void Init() override;
};

class CSvgSpiritEffect : public CHomingSpriteEffect {
 public:
  static constexpr int kEffectId = 1128;
  CSvgSpiritEffect() : CHomingSpriteEffect(kEffectId) {}
  ~CSvgSpiritEffect() override = default;
  // Run again it starts a new flight with a new sprite.
  void Init() override;
};
