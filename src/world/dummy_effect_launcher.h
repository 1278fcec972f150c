#pragma once
// CDummyEffectLauncher: an invisible carrier that places one effect at a
// point of the map (CGameMode::LaunchEffectAt). Message 14 places it and
// launches the effect: a pooled effect when the effect manager takes the id,
// otherwise an object effect attached to the carrier, which lives for the
// given number of 24 ms frames. Main thread only.

#include "world/able_to_make_effect.h"

class CDummyEffectLauncher : public CAbleToMakeEffect {
 public:
  static constexpr int kDefaultLifetime = 300;
  // A lifetime of this value passes the parameter on to the effect.
  static constexpr int kParamLifetime = 333;

  CDummyEffectLauncher();
  ~CDummyEffectLauncher() override;

  bool OnProcess() override;
  // 14: p1 const C3dVector* position, p2 effect id, p3 lifetime in frames
  // (0: 300), p4 an integer parameter.
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;

  int m_lifetime = 0;  // frames
};
