#pragma once
// One sprite animation (a picture set with its motion list) played at or
// above the owner; the effect id alone chooses the animation, its speed, its
// placement and when the effect ends: a fixed 100 steps, one play-through,
// or as long as the owner lives (the markers above a character). A sprite
// whose files cannot be loaded ends the effect. Main thread only.

#include <vector>

#include "effect/effect.h"

class CParticle;

class CSpriteEffect : public CEffect {
 public:
  static constexpr int kEffectIds[] = {990,  1130, 1147, 1151, 1152, 1153, 1154,
                                       1155, 1156, 1157, 1158, 1159, 1160, 1184};

  CSpriteEffect() : CEffect(-1) {}
  ~CSpriteEffect() override = default;

  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  bool IsAlive() override;

  // The one sprite particle (empty when the pool had none).
  std::vector<CParticle*> m_sprites;
};
