#pragma once
// Five short bursts on a timer, each ending at its last frame: the bash
// flash drawn on the screen above the effect position, the glass wall (four
// panels around the owner with a .str animation of its own), the healing
// rays with rising sparks, the magnum break's ring and flames, and the steal
// sparks that fall back to the ground. No effect id makes them.
// Main thread only.

#include <memory>
#include <vector>

#include "effect/effect.h"

class CParticle;
class CEZ2STREffect;

// The common shape: alive until the last frame, every list given back.
class CBurstEffect : public CEffect {
 public:
  CBurstEffect(int typeId, int lastFrame) : CEffect(typeId) { m_lastFrame = lastFrame; }
  bool IsAlive() override { return !IsPastLastFrame(); }
  void ReleaseParticles() override;

 protected:
  // Every list the burst draws from, released together.
  std::vector<std::vector<CParticle*>*> m_lists;
};

class CBash : public CBurstEffect {
 public:
  static constexpr int kRays = 10, kSparks = 20, kLighterSparks = 10;
  CBash() : CBurstEffect(16, 40) { m_lists = {&m_rays, &m_sparks}; }
  void Init() override;
  void Update() override;
  void Render() override;

  float m_centreX = 0, m_centreY = 0;  // screen pixels
  std::vector<CParticle*> m_rays;
  std::vector<CParticle*> m_sparks;
};

class CGlassWall : public CBurstEffect {
 public:
  CGlassWall();
  ~CGlassWall() override;
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;

  std::vector<CParticle*> m_panels;
  // Made and deleted with the wall; its particles go back with the wall's.
  std::unique_ptr<CEZ2STREffect> m_child;
};

class CHealSp : public CBurstEffect {
 public:
  CHealSp() : CBurstEffect(14, 100) { m_lists = {&m_rays, &m_sparks}; }
  void Init() override;
  void Update() override;
  void Render() override;

  std::vector<CParticle*> m_rays;    // three layers of ten
  std::vector<CParticle*> m_sparks;  // sprite sparks, one every second step
};

class CMagnumBreak : public CBurstEffect {
 public:
  CMagnumBreak() : CBurstEffect(17, 30) { m_lists = {&m_ring, &m_flames}; }
  void Init() override;
  void Update() override;
  void Render() override;

  std::vector<CParticle*> m_ring;    // ten quads around the position
  std::vector<CParticle*> m_flames;  // five tiers of ten
};

class CSteal : public CBurstEffect {
 public:
  static constexpr int kSparks = 10;
  CSteal() : CBurstEffect(18, 50) { m_lists = {&m_sparks}; }
  void Init() override;
  void Update() override;
  void Render() override;

  std::vector<CParticle*> m_sparks;
};
