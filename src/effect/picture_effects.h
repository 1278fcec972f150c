#pragma once
// Prepared animations shown at a place in the world: the paw (effect 1039), a
// sequence of twenty pictures flipped on one camera-facing quad above its
// owner and placed by the map's effect-tool data; the grass field (1125), a
// square of looping .str animations on the ground; the fallen angel (1140),
// one .str animation that drifts toward where it started; and two bobbing
// pictures no id launches (the kiss and the pocket). Main thread only.

#include <string>
#include <vector>

#include "effect/effect.h"

class CParticle;
class CEZ2STRParticle;

class CEvilsPawEffect : public CEffect {
 public:
  static constexpr int kEffectId = 1039;

  CEvilsPawEffect() : CEffect(kEffectId) {}
  ~CEvilsPawEffect() override = default;

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  // The paw lasts until the manager stops or clears it.
  bool IsAlive() override { return true; }
  // Back to the first picture with a full hold, the quad with the tool's size
  // and place.
  void ApplyToolValues() override;

  std::vector<CParticle*> m_particles;
  int32_t m_frameHold = 5;  // ticks a picture stays, less one
  int32_t m_pawSize = 50;   // half width of the quad
  int32_t m_holdCount = 5;  // countdown to the next picture
  C3dVector m_pawOffset{0, -40, 0};
  std::vector<std::string> m_frameNames;
  int32_t m_frameIndex = 0;
};

class CNyanggrassEffect : public CEffect {
 public:
  static constexpr int kEffectId = 1125;

  CNyanggrassEffect() : CEffect(-1) {}
  ~CNyanggrassEffect() override = default;

  // n x n animations 5 units apart around the launch point; n from the launch
  // parameter (1-2: 5, 3-4: 7, 5: 9, others: none).
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;

  std::vector<CEZ2STRParticle*> m_particles;
  int32_t m_gridSize = 0;
};

class CFallenAngelEffect : public CEffect {
 public:
  static constexpr int kEffectId = 1140;
  // Units a tick the animation drifts toward where the effect started.
  static constexpr float kDrift = 0.09f;

  CFallenAngelEffect() : CEffect(kEffectId) {}
  ~CFallenAngelEffect() override = default;

  // Also run again on a running effect: the animation starts over.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  // Until the animation has played through; never without its particle.
  bool IsAlive() override;
  // Shows the animation at (x, y, z) raised by 10 units plus a sixteenth of
  // how far the camera is zoomed out beyond its nearest.
  void SetPlacement(float x, float y, float z, float zoomBeyondNearest);

  CEZ2STRParticle* m_particle = nullptr;
  C3dVector m_destination;
};

// One bobbing picture: the quad rises and falls and breathes in width.
class CBobbingPicture : public CEffect {
 public:
  struct Look {
    const char* texture;
    int alpha;
    int16_t grey;   // the three colour channels
    float rise;     // A: height change per unit of the cosine
    float breathe;  // B: width change per unit of the cosine
    float width, height;
  };
  CBobbingPicture(int typeId, const Look& look) : CEffect(typeId), m_look(look) {}

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;

  CParticle* m_particle = nullptr;
  int32_t m_phase = 0;  // degrees, 0..360

 private:
  Look m_look;
};

class CFortuneKiss : public CBobbingPicture {
 public:
  CFortuneKiss() : CBobbingPicture(293, {"effect\\kiss.bmp", 255, 255, 0.05f, 0.02f, 10, 20}) {}
};

class CRichManKim : public CBobbingPicture {
 public:
  CRichManKim() : CBobbingPicture(279, {"effect\\pocket.bmp", 200, 200, 0.08f, 0.003f, 2, 5}) {}
};
