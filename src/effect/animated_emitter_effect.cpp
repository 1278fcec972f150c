#include "effect/animated_emitter_effect.h"

#include "effect/particle.h"
#include "platform/rand.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr const char* kShockwave[] = {"EFFECT\\shockwave_a.bmp", "EFFECT\\shockwave_b.bmp", "EFFECT\\shockwave_c.bmp",
                                      "EFFECT\\shockwave_d.bmp", "EFFECT\\shockwave_e.bmp"};
// The flicker runs a, b, c and then a, b again.
constexpr const char* kPlasma[] = {"EFFECT\\plazma_a.bmp", "EFFECT\\plazma_b.bmp", "EFFECT\\plazma_c.bmp",
                                   "EFFECT\\plazma_a.bmp", "EFFECT\\plazma_b.bmp"};

}  // namespace

CAnimatedEmitterEffect::CAnimatedEmitterEffect() {
  m_velocityMin = C3dVector(-3, -1, -3);
  m_velocityMax = C3dVector(3, 1, 3);
  m_acceleration = C3dVector(0, 0, 0);
  m_spawnSpread = C3dVector(0, 0, 0);
  m_sizeRange[0] = 10;
  m_sizeRange[1] = 20;
  m_lifeRange[0] = 3;
  m_lifeRange[1] = 4;
  m_rateRange[0] = 1;
  m_rateRange[1] = 3;
  m_initialCount = 4;
}

void CAnimatedEmitterEffect::Init() {
  m_frameNames[0].insert(m_frameNames[0].end(), std::begin(kShockwave), std::end(kShockwave));
  m_frameNames[1].insert(m_frameNames[1].end(), std::begin(kPlasma), std::end(kPlasma));
  CEmitterEffect::Init();
}

void CAnimatedEmitterEffect::ResetParticle(CParticle* p) {
  p->SetParamFloat(kSequenceSlot, static_cast<float>(plat::Rand() % 2));
  CEmitterEffect::ResetParticle(p);
}

void CAnimatedEmitterEffect::UpdateParticle(CParticle* p) {
  // A slot that is neither sequence (never written so) falls back to the first.
  const int sequence = TruncToInt(p->ParamFloat(kSequenceSlot)) == 1 ? 1 : 0;
  const std::vector<std::string>& names = m_frameNames[static_cast<size_t>(sequence)];
  const auto picture = static_cast<size_t>((p->m_age / kPictureSteps) % kPictures);
  if (picture < names.size()) p->SetTexture(names[picture].c_str());
  CEmitterEffect::UpdateParticle(p);
}
