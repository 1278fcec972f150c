#pragma once
// CEmitterEffect (effect 974): the particle emitter that map designers place
// with the effect tool. A fixed set of quads is born at the emitter, drifts
// with a random velocity under a constant acceleration, fades in and out and
// is born again. Its numbers start at the defaults below; the map's
// effect-tool data overwrites them one group at a time (effect_tool_data.h).
// The animated emitter derives from it and replaces the particle set-up and
// step. Main thread only.

#include <string>
#include <vector>

#include "effect/effect.h"
#include "effect/particle_activation_set.h"

class CParticle;
class CTexture;

class CEmitterEffect : public CEffect {
 public:
  static constexpr int kEffectId = 974;
  // The most particles one emitter may own, whatever the map data asks for.
  static constexpr int kMaxParticles = 1000;

  CEmitterEffect();
  ~CEmitterEffect() override;

  // --- CEffect.
  // Acquires m_initialCount particles at the emitter, all dead.
  void Init() override;
  // Far emitters stop spawning (m_bOutOfRange) and are culled once their last
  // particle has died; returns whether the player is near.
  bool Cull() override;
  void Update() override;
  // Every particle, alive or not (the dead ones are transparent).
  void Render() override;
  void ReleaseParticles() override;
  // Restarts every particle with the current values.
  void ApplyToolValues() override;

  // --- Virtual operations of the emitters, in slot order.
  virtual void ResetParticle(CParticle* p);
  virtual void UpdateParticle(CParticle* p);

  // A changed count (limited to 0..kMaxParticles) replaces every particle.
  void SetInitialCount(int n);
  // A changed factor goes into every particle's speed.
  void SetSpeedFactor(float s);
  const std::vector<CParticle*>& GetParticles() const { return m_particles; }
  const ParticleActivationSet& GetActiveSet() const { return m_active; }

  // --- Fields, in order. RandomRange draws between the two bounds of each
  // pair, counting upward from the first.
  C3dVector m_velocityMin{-2, 2, -2};
  C3dVector m_velocityMax{2, -1, 2};
  C3dVector m_acceleration{0.7f, -2, 1};  // per second
  C3dVector m_spawnSpread{-1, 2, -1};     // spawn offset half-range per axis
  float m_emitCarry = 0;                  // a fraction of a birth carried between ticks
  float m_stepSeconds = 1.0f / 60.0f;
  float m_sizeRange[2] = {3, 8};
  float m_lifeRange[2] = {5, 10};             // seconds
  float m_rateRange[2] = {20, 100};           // births per second
  int32_t m_color[4] = {255, 255, 255, 255};  // the fourth is kept, not used
  std::string m_textureName = "smoke2.bmp";
  int32_t m_emitSrcBlend = 5;   // -1 leaves the particle's own
  int32_t m_emitDestBlend = 2;  // -1 leaves the particle's own
  int32_t m_initialCount = 40;
  float m_speedFactor = 1.0f;
  bool m_keepDepth = true;

 protected:
  // The texture of m_textureName, looked up again only when the name changes.
  CTexture* Texture();
  void Spawn();
  void StepParticle(CParticle* p);

  std::vector<CParticle*> m_particles;  // lent by the pools, in acquisition order
  ParticleActivationSet m_active;
  CTexture* m_texture = nullptr;
  std::string m_textureOf;  // the name m_texture was looked up for
};
