#include "world/weather.h"

#include "3dlib/model_env.h"
#include "3dlib/world.h"
#include "session/session_option_switches.h"
#include "world/able_to_make_effect.h"
#include "world/effect_router.h"
#include "world/mode_services.h"

CWeather g_weather;

CAbleToMakeEffect* CWeather::Player() {
  CWorld* world = RunningWorld();
  return world ? world->GetPlayer<CAbleToMakeEffect>() : nullptr;
}

CTolvEffect* CWeather::LiveEffect() {
  if (m_effect && (!m_owner || m_owner != Player() || !m_owner->IsEffectInList(m_effect))) m_effect = nullptr;
  return m_effect;
}

void CWeather::OnMapEnter(const std::string& mapName) {
  if (!SessionOptions().m_isEffectOn) return;
  for (const WeatherEntry& entry : m_entries) {
    if (entry.mapName != mapName) continue;
    if (entry.weatherName == "snow")
      StartSnow();
    else if (entry.weatherName == "sakura")
      StartSakura();
    else if (entry.weatherName == "pokjuk")
      StartFireworks();
  }
}

void CWeather::StartEffect(int effectId) {
  IEffectRouter* router = GetEffectRouter();
  if (CTolvEffect* running = LiveEffect())
    if (router && router->GetEffectLifetime(running) - router->GetEffectFrame(running) <= kFadeFrames) return;
  m_owner = Player();
  if (!m_owner) return;
  m_effect = m_owner->LaunchEffect(effectId);
}

void CWeather::StartFireworks() {
  m_owner = Player();
  if (!m_owner) return;
  m_owner->LaunchEffect(kFireworksStart);
  for (int i = 0; i < kFireworksCount; ++i) m_owner->LaunchEffect(kFireworksEffect);
}

void CWeather::StartWeatherByKind(uint8_t kind) {
  static constexpr int kByKind[16] = {229, 230, 233, 515, 516, 592, -1, 697, 698, 945, 1045, 1115, -1, -1, -1, 1145};
  if (kind < 16 && kByKind[kind] >= 0) StartEffect(kByKind[kind]);
}

void CWeather::StopWeather() {
  IEffectRouter* router = GetEffectRouter();
  if (CTolvEffect* running = LiveEffect(); running && router)
    router->SetEffectLifetime(running, router->GetEffectFrame(running) + kFadeFrames);
}

void CWeather::UpdateLight() {
  constexpr float kStep = 0.005f;
  if (m_bDim == 1) {
    for (int k = 0; k < 2; ++k)
      if (m_light[k] > 0.5f) m_light[k] -= kStep;
  } else {
    for (int k = 0; k < 3; ++k)
      if (m_light[k] < 1.0f && m_light[k] < m_lightTarget[k]) m_light[k] += kStep;
  }
  LiveEffect();
  Mix();
}

void CWeather::Mix() {
  for (int k = 0; k < 3; ++k) {
    m_mixed[k] = 1.0f - (1.0f - m_baseColor[k]) * (1.0f - m_light[k]);
    g_modelEnv.sceneColor[k] = m_mixed[k];
  }
}

void CWeather::SetMapLight(const C3dVector& diffuse, const C3dVector& ambient) {
  const float light[3] = {diffuse.x, diffuse.y, diffuse.z};
  const float base[3] = {ambient.x, ambient.y, ambient.z};
  for (int k = 0; k < 3; ++k) {
    m_light[k] = m_lightTarget[k] = light[k];
    m_baseColor[k] = g_modelEnv.ambientColor[k] = base[k];
  }
  Mix();
}

C3dVector* CWeather::GetLightDirection(C3dVector* out) const {
  out->Set(1000.0f * GetCosDeg(90), -1000.0f * GetSinDeg(90), 0.0f);
  return out;
}

C3dVector CWeather::GetSunOffset() const {
  const int a = (m_sun >> 3) + 90;
  return C3dVector(1000.0f * GetCosDeg(a), -1000.0f * GetSinDeg(a), 0.0f);
}
