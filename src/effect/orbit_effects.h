#pragma once
// Small pictures circling their owner that show, every tick, the picture or
// sprite frame matching the angle the camera sees them from, so that a flat
// picture looks like a turning object: the owner's coins with a light for
// each coin beyond five (1135), three coloured marbles that bob as they
// circle (1096) and one fish (1097). All run while their owner exists.
// Main thread only.

#include <vector>

#include "effect/effect.h"

class CParticle;
class CSpriteParticle;

class CRichsCoinEffect : public CEffect {
 public:
  static constexpr int kEffectId = 1135;
  // A light per coin beyond five; lights past the fifth stack on the places
  // the first five take. The particle pool bounds how many are made.
  static constexpr int kMaxCoins = 5;

  CRichsCoinEffect() : CEffect(kEffectId) {}
  ~CRichsCoinEffect() override = default;

  // Adds the coins and lights of m_coinCount to those already held (the
  // launch's own Init, at count 0, adds nothing).
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;

  std::vector<CParticle*> m_coins;
  std::vector<CParticle*> m_lights;
  int32_t m_coinCount = 0;  // set by the launching code before its second Init
};

// The sprite orbiters: the effect alone picks the frame shown.
class CSpriteOrbitEffect : public CEffect {
 public:
  explicit CSpriteOrbitEffect(int typeId) : CEffect(typeId) {}
  void Render() override;
  void ReleaseParticles() override;

  std::vector<CSpriteParticle*> m_particles;
};

class CSpriteMableEffect : public CSpriteOrbitEffect {
 public:
  static constexpr int kEffectId = 1096;
  CSpriteMableEffect() : CSpriteOrbitEffect(-1) {}
  void Init() override;
  void Update() override;
  // The motion (0..11) for a view angle in whole degrees.
  static int MotionFor(int viewAngle);
};

class CTunaPartyEffect : public CSpriteOrbitEffect {
 public:
  static constexpr int kEffectId = 1097;
  CTunaPartyEffect() : CSpriteOrbitEffect(-1) {}
  void Init() override;
  void Update() override;
  // The motion (0..7) for a view angle in degrees.
  static int MotionFor(float viewAngle);
};
