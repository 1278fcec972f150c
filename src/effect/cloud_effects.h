#pragma once
// Soft puffs kept around the owner that fade in, drift and fade out, each
// finished one replaced by a fresh random one while the owner exists:
// powdering (1104), a square field of green smoke puffs and falling dust
// grains; the dust burst (1080), puffs rising from the owner every 5 ticks
// and a carpet of puffs rising around it every 9 ticks; and one drifting
// cloud picture (1146). Main thread only.

#include <cstdint>
#include <vector>

#include "effect/effect.h"

class CParticle;
class CSpriteParticle;

class CPowderingEffect : public CEffect {
 public:
  static constexpr int kEffectId = 1104;
  // A puff's or grain's phase.
  static constexpr int32_t kFadingIn = 0, kFadingOut = 1, kFinished = 2;

  CPowderingEffect() : CEffect(-1) {}
  ~CPowderingEffect() override = default;

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  // While a puff or grain has not finished.
  bool IsAlive() override;
  void InitSoundCues() override;

  // The field's side n for a launch parameter: 1 or 2 -> 3, 3 or 4 -> 5,
  // 5 -> 7, anything else 0 (no field).
  static int GridSizeFor(int param);
  static int32_t Phase(const CParticle& p);

  std::vector<CParticle*> m_puffs;
  std::vector<CSpriteParticle*> m_grains;
  int32_t m_gridSize = 0;

 private:
  void ResetPuff(CParticle& p);
  void ResetGrain(CSpriteParticle& s);
  void PuffStep(CParticle& p, bool ownerHere, float latitude);
  void GrainStep(CSpriteParticle& s, bool ownerHere);
};

class CCloudKillEffect : public CEffect {
 public:
  static constexpr int kEffectId = 1080;
  static constexpr int kCarpetSide = 6;

  CCloudKillEffect() : CEffect(kEffectId) { m_lastFrame = 9999; }
  ~CCloudKillEffect() override = default;

  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  bool IsAlive() override { return !IsPastLastFrame(); }

  std::vector<CSpriteParticle*> m_risingPuffs;
  std::vector<CSpriteParticle*> m_groundPuffs;
  int32_t m_risingLife = 10;
  int32_t m_groundLife = 40;
  bool m_bSpawning = true;

 private:
  void AddRisingPuff();
  void AddCarpet();
  // Steps every living puff of the list and releases those whose life is
  // over, keeping the order of the rest.
  void StepPuffs(std::vector<CSpriteParticle*>& puffs, int life, bool carpet);
};

// The cloud's look. All zero by default: such a cloud has size 0 and alpha
// 0, so it shows nothing until its launcher sets the values.
struct CloudTuning {
  float baseSize = 0;     // mean size
  float sizePulse = 0;    // relative amplitude of the size pulse
  int32_t fadeInEnd = 0;  // the alpha rises while the age is below it
  int32_t fadeOutStart = 0;
  float fadeInStep = 0, fadeOutStep = 0;     // alpha change per tick
  float spreadBase = 0;                      // least horizontal distance from the effect
  float heightBase = 0;                      // world height (y) of the cloud
  int32_t spreadRange = 0, heightRange = 0;  // random additions (0 none)
};

class CCloud : public CEffect {
 public:
  static constexpr int kEffectId = 1146;

  CCloud() : CEffect(-1) {}
  ~CCloud() override = default;

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;

  void SetTuning(const CloudTuning& tuning);

  CParticle* m_particle = nullptr;
  int32_t m_wobbleX = 0, m_wobbleXTarget = 0;
  int32_t m_wobbleZ = 0, m_wobbleZTarget = 0;
  float m_alphaLevel = 0;
  int32_t m_sizePhase = 0;
  float m_baseSize = 0;
  float m_sizePulse = 0;
  uint8_t m_color[4] = {255, 255, 255, 0};
  int32_t m_fadeInEnd = 0;
  int32_t m_fadeOutStart = 0;
  float m_fadeInStep = 0, m_fadeOutStep = 0;
  float m_spreadBase = 0;
  float m_heightBase = 0;
  int32_t m_spreadRange = 0, m_heightRange = 0;

 private:
  void ResetCloud();
  void CloudStep(float latitude);
};
