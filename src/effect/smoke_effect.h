#pragma once
// Sprite animations pushed through the air around the owner: chimney smoke
// that rises from the owner in 50-step cycles for as long as the owner lives
// (one to four puffs shown per cycle), and a shower of cherry-blossom petals
// that drift down and fade. Each particle sits at the effect position and is
// moved away from it through its own matrix. Main thread only.

#include <vector>

#include "effect/effect.h"

class CParticle;

class CSmokeEffect : public CEffect {
 public:
  static constexpr int kEffectId = 44;
  static constexpr int kPuffs = 4;

  CSmokeEffect() : CEffect(kEffectId) {}
  ~CSmokeEffect() override = default;

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  // Only with the owner: the smoke never ends by itself.
  bool IsAlive() override { return HasOwner(); }

  // Puffs with an index below this are drawn.
  int32_t m_visiblePuffs = 1;
  std::vector<CParticle*> m_puffs;

 private:
  void PuffStep(CParticle& p);
};

class CScatterEffect : public CEffect {
 public:
  static constexpr int kEffectId = 1002;
  static constexpr int kPetals = 50;

  CScatterEffect() : CEffect(-1) {}
  ~CScatterEffect() override = default;

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  bool IsAlive() override { return !IsPastLastFrame(); }

  std::vector<CParticle*> m_petals;

 private:
  void SetUpPetal(CParticle& p);
};
