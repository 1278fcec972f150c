#pragma once
// CRotateBgEffect: the four cloud rings of the rotating-line kind, rising
// from nothing (start alpha 0, no lip on their lower edge), inside two
// spinning columns of ten flat storm quads that narrow and turn as they
// descend and fade in over the first 40 frames. No effect id selects it. It
// ends after 60 counted frames. Main thread only.

#include <vector>

#include "effect/rotate_line_effect.h"

class CParticle;

class CRotateBgEffect : public CRotateLineEffect {
 public:
  static constexpr int kColumns = 2, kQuadsPerColumn = 10;

  CRotateBgEffect() {
    m_bandStartAlpha = 0;
    m_bandLip = 0;
  }
  ~CRotateBgEffect() override = default;

  // --- CEffect.
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;

  // Column 0 quads 0..9, then column 1; the top quad first.
  std::vector<CParticle*> m_columnQuads;
  int m_columnAlpha = 0;
};
