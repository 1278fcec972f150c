#include "effect/client_effect_router.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "effect/effect.h"
#include "effect/effect_mgr.h"
#include "effect/emitter_effect.h"
#include "effect/energy_orb_effect.h"
#include "effect/orbit_effects.h"
#include "effect/particle_submit.h"
#include "effect/tolv_effect.h"
#include "effect/warning_plane_effect.h"
#include "world/able_to_make_effect.h"

CTolvEffect* CClientEffectRouter::CreateObjectEffect(CAbleToMakeEffect* owner, int effectId, const C3dVector& offset,
                                                     bool forceRender) {
  if (!owner) return nullptr;
  auto* effect = new CTolvEffect;
  effect->m_forceRender = forceRender ? 1 : 0;
  effect->Init(owner, effectId, offset.x, offset.y, offset.z);
  return effect;
}

CGameObject* CClientEffectRouter::AsGameObject(CTolvEffect* effect) { return effect; }

CTolvEffect* CClientEffectRouter::AsObjectEffect(CGameObject* object) { return dynamic_cast<CTolvEffect*>(object); }

int CClientEffectRouter::GetEffectId(const CTolvEffect* effect) { return effect ? effect->m_effectId : -1; }

int CClientEffectRouter::GetEffectFrame(const CTolvEffect* effect) { return effect ? effect->m_frame : 0; }

int CClientEffectRouter::GetEffectLifetime(const CTolvEffect* effect) { return effect ? effect->m_lifetime : 0; }
int CClientEffectRouter::GetTableLifetime(int effectId) { return CTolvEffect::TableLifetime(effectId); }

void CClientEffectRouter::SetEffectLifetime(CTolvEffect* effect, int frames) {
  if (effect) effect->m_lifetime = frames;
}

void CClientEffectRouter::RenderPooled() { EffectMgr().RenderAll(); }

void CClientEffectRouter::LoadPooledToolData() { EffectMgr().LoadEffectToolData(); }

bool CClientEffectRouter::IsRegistered(int effectId) { return EffectMgr().IsRegistered(effectId); }

CEffect* CClientEffectRouter::LaunchPooled(int ownerId, int effectId, float x, float y, float z, int targetId,
                                           int param, int reuse) {
  return EffectMgr().LaunchEffect(ownerId, effectId, x, y, z, targetId, param, reuse != 0);
}

void CClientEffectRouter::StopPooled(int ownerId, int effectId) { EffectMgr().StopEffect(ownerId, effectId); }

bool CClientEffectRouter::HasPooled(int ownerId, int effectId) { return EffectMgr().HasEffect(ownerId, effectId); }

bool CClientEffectRouter::RestartPooled(int ownerId, int effectId) {
  CEffect* effect = EffectMgr().FindEffect(ownerId, effectId);
  if (!effect) return false;
  effect->Init();
  return true;
}

void CClientEffectRouter::SetOrbCount(CEffect* effect, int count) {
  if (auto* orbs = dynamic_cast<CEnergyOrbEffect*>(effect)) orbs->SetOrbCount(count);
  // The coins come from a second Init with the count (the launch's saw none).
  if (auto* coins = dynamic_cast<CRichsCoinEffect*>(effect)) {
    coins->m_coinCount = count;
    coins->Init();
  }
}

void CClientEffectRouter::AddWarningPlane(CEffect* effect, float x, float y, float z, uint32_t endTime) {
  auto* area = dynamic_cast<CWarningPlaneEffect*>(effect);
  if (!area) return;
  // The square first, then the end time: a square only draws once the end
  // time is set.
  area->AddPlane(x, y, z);
  area->SetEndTime(endTime);
}

void CClientEffectRouter::SetWarningEndTime(CEffect* effect, uint32_t endTime) {
  if (auto* area = dynamic_cast<CWarningPlaneEffect*>(effect)) area->SetEndTime(endTime);
}

void CClientEffectRouter::SetEmitterSettings(CEffect* effect, const EmitterSettings& s) {
  auto* emitter = dynamic_cast<CEmitterEffect*>(effect);
  if (!emitter) return;
  const auto vec = [](const float(&v)[3]) { return C3dVector(v[0], v[1], v[2]); };
  emitter->m_velocityMin = vec(s.velocityMin);
  emitter->m_velocityMax = vec(s.velocityMax);
  emitter->m_acceleration = vec(s.acceleration);
  emitter->m_spawnSpread = vec(s.spawnSpread);
  for (int i = 0; i < 2; ++i) {
    emitter->m_sizeRange[i] = s.sizeRange[i];
    emitter->m_lifeRange[i] = s.lifeRange[i];
    emitter->m_rateRange[i] = s.rateRange[i];
  }
  for (int i = 0; i < 4; ++i) emitter->m_color[i] = s.colour[i];
  emitter->m_emitSrcBlend = s.srcBlend;
  emitter->m_emitDestBlend = s.destBlend;
  emitter->m_textureName = s.texture;
  emitter->m_lastFrame = s.lastFrame;
  emitter->SetInitialCount(s.initialCount);
  emitter->SetSpeedFactor(s.speedFactor);
  // Particles made before the new values start again with them.
  emitter->ApplyToolValues();
}

void CClientEffectRouter::SetEffectParam(CEffect* effect, int value) {
  if (effect && value != -1) effect->m_count = value;
}

void CClientEffectRouter::LaunchLevel99(CGameActor* actor, bool show, int skip) {
  EffectMgr().LaunchLevel99Effect(actor, show, skip);
}

void CClientEffectRouter::EndPooledIfFinished(int ownerId, int effectId) {
  if (CEffect* effect = EffectMgr().FindEffect(ownerId, effectId)) effect->EndIfFinished();
}

void CClientEffectRouter::ProcessPooled() { EffectMgr().ProcessAll(); }

bool CClientEffectRouter::SetPooledRenderSink(CEffect* effect, RenderSink sink) {
  if (!effect || !sink) return false;
  // The particle's submit takes a context pointer; the sink itself is the
  // only context it needs, kept where it outlives every effect.
  static std::vector<std::unique_ptr<RenderSink>> sinks;
  auto found = std::find_if(sinks.begin(), sinks.end(), [sink](const auto& held) { return *held == sink; });
  if (found == sinks.end()) found = sinks.insert(sinks.end(), std::make_unique<RenderSink>(sink));
  ParticleSubmit submit;
  submit.fn = [](void* context, RPFace* face, uint32_t) { (*static_cast<RenderSink*>(context))(face); };
  submit.context = found->get();
  effect->SetParam(submit);
  return true;
}

void CClientEffectRouter::RemovePooled(CEffect* effect) { EffectMgr().RemoveEffect(effect); }

void CClientEffectRouter::ClearPooled() { EffectMgr().Clear(); }
