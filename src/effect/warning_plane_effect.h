#pragma once
// CWarningPlaneEffect: red pulsing squares, one per ground cell of an area
// the server warns of, until an end time. The launching code adds the
// squares and then sets the end time; until the end time is set the squares
// are neither animated nor drawn. Main thread only.

#include <cstdint>
#include <vector>

#include "effect/effect.h"

class CParticle;

class CWarningPlaneEffect : public CEffect {
 public:
  static constexpr int kEffectId = 1114;
  static constexpr float kPlaneSize = 2.5f;
  static constexpr int kStartAlpha = 150;

  CWarningPlaneEffect() : CEffect(kEffectId) {}
  ~CWarningPlaneEffect() override = default;

  // --- CEffect.
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  bool IsAlive() override;

  // One more square at a world point; it stays there. Nothing when the pool
  // has no particle.
  void AddPlane(float x, float y, float z);
  // Milliseconds of the system clock; 0 means not set.
  void SetEndTime(uint32_t endTime) { m_endTime = endTime; }

  const std::vector<CParticle*>& GetPlanes() const { return m_planes; }

  std::vector<CParticle*> m_planes;
  int32_t m_bAlphaRising = 0;  // shared by every square: 1 rising, 0 falling
  uint32_t m_endTime = 0;
};
