#pragma once
// Three kinds of free-standing quads that no effect id launches: a glowing
// ball of light with hundreds of flickering rays, a field of twinkling stars
// around the owner, and fireworks. The stars and the fireworks go on while
// their owner exists; the light ball fades out by itself.
// Main thread only.

#include <vector>

#include "effect/effect.h"

class CParticle;

// Four pulsing glows and 640 thin rays in two crossed planes, all from one
// point 10 units above the position.
class CLightSphereEffect : public CEffect {
 public:
  static constexpr int kGlows = 4;
  static constexpr int kRaysPerPlane = 4 * 80;

  CLightSphereEffect() : CEffect(348) {}
  ~CLightSphereEffect() override = default;

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  // While any glow or ray still shows.
  bool IsAlive() override;

  std::vector<CParticle*> m_glows;
  // The rays of the plane along x, then those of the plane along z.
  std::vector<CParticle*> m_rays;

 private:
  void PlaceRay(CParticle& ray) const;
};

// 65 stars around the owner, each fading in, living a random while, fading
// out and starting afresh somewhere else.
class CStarEffect : public CEffect {
 public:
  static constexpr int kStars = 65;
  static constexpr int kPictures = 6;
  static constexpr int kPictureSteps = 14;

  CStarEffect() : CEffect(945) {}
  ~CStarEffect() override = default;

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;

  std::vector<CParticle*> m_stars;

 private:
  void StartStar(CParticle& star) const;
};

// Four shells of 160 sparks: each shell waits, rises as one from 15 units
// above the position and bursts into coloured sparks that slow down, fall
// and fade, each drawn with a smaller, fainter echo at a place it passed.
class CPokJukEffect : public CEffect {
 public:
  static constexpr int kShells = 4;
  static constexpr int kSparksPerShell = 160;
  // The age at which a shell bursts, and at which a spark starts over.
  static constexpr int kBurstAge = 155, kRestartAge = 2001;

  CPokJukEffect() : CEffect(297) {}
  ~CPokJukEffect() override = default;

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;

  // Spark i's echo is m_echoes[i].
  std::vector<CParticle*> m_sparks;
  std::vector<CParticle*> m_echoes;

 private:
  void StartSpark(CParticle& spark, int wait) const;
  void Burst(CParticle& spark) const;
};
