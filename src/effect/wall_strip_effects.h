#pragma once
// Upright walls of textured quads whose corners the effect computes, each
// quad taking its left edge from the quad before it, so that the run of
// quads forms a seamless band: Frigg's song (1059), a green cylinder of
// light around the owner that rises, turns and sinks away over 350 ticks,
// and the fire columns (1088), a 3 x 3 grid of square yellow tubes that
// breathe in height and colour while their owner exists. Main thread only.

#include <vector>

#include "effect/effect.h"
#include "effect/ring_band.h"

class CParticle;

class CFriggSongEffect : public CEffect {
 public:
  static constexpr int kEffectId = 1059;
  static constexpr int kSegments = 22;
  static constexpr int kRunTicks = 350;
  static constexpr float kRadius = 2.5f;
  static constexpr float kHeight = 120.0f;

  CFriggSongEffect() : CEffect(kEffectId) { m_lastFrame = kRunTicks; }
  ~CFriggSongEffect() override = default;

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  bool IsAlive() override { return !IsPastLastFrame(); }
  // Only the song's own wave id sounds; 1059 is silent.
  void InitSoundCues() override;

  // The height factor k of a segment at that age; past age 140 it also
  // shrinks the segment's height (m_speed).
  static float HeightFactor(CParticle& p, int age);

  BandEdge m_prev;  // the edge computed last (rim = top, base = bottom)
  std::vector<CParticle*> m_particles;
};

class CRectUpEffect : public CEffect {
 public:
  static constexpr int kEffectId = 1088;
  static constexpr int kWallsPerColumn = 5;
  static constexpr int32_t kFadeFrame = 1880;

  CRectUpEffect() : CEffect(kEffectId) {}
  ~CRectUpEffect() override = default;

  virtual void UpdateColor(CParticle* p);
  virtual void SetColumnTexture(CParticle* p);

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  void InitSoundCues() override;

  BandEdge m_prev;
  int32_t m_fadeFrame = 0;
  std::vector<CParticle*> m_particles;

 private:
  void ColumnStep(CParticle& p, float longitude);
};

// Sixteen white streaks that burst from the effect position; no effect id
// selects it.
class CHitLineEffect : public CEffect {
 public:
  static constexpr int kStreaks = 16;
  static constexpr int kSegments = 20;

  CHitLineEffect() : CEffect(330) { m_lastFrame = 200; }
  ~CHitLineEffect() override = default;

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  bool IsAlive() override { return !IsPastLastFrame(); }

  // kSegments particles per streak, streak by streak.
  std::vector<CParticle*> m_particles;
};
