#pragma once
// CHealEffect: rising glowing bands and sparkles for heals and similar
// buffs. Two groups of bands (A upright, B leaning) rise, sway and fade on
// their own fade schedules while sparkles float up and twinkle; what is made
// and when depends on the effect id. It lives 100 frames. Main thread only.

#include <vector>

#include "effect/effect.h"
#include "effect/ring_band.h"

class CParticle;

class CHealEffect : public CEffect {
 public:
  static constexpr int kEffectIds[] = {253, 312, 313, 320, 325, 1113, 1143, 1144};

  CHealEffect() : CEffect(-1) {}
  ~CHealEffect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  bool IsAlive() override { return !IsPastLastFrame(); }
  void InitSoundCues() override;

  BandEdge m_prevEdgeA;
  BandEdge m_prevEdgeB;
  int m_fadeStartA = -1;
  int m_fadeStartB = -1;
  int m_tick = 0;  // updates run so far
  std::vector<CParticle*> m_ringsA;
  std::vector<CParticle*> m_ringsB;
  std::vector<CParticle*> m_sparkles;

 private:
  void Spawn(int tick);
  void BuildRingsA(int kind);
  void BuildRingsB(int kind);
  void Sparkles(int kind);
  void SparkleStep(CParticle& p) const;
};
