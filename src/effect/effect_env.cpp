#include "effect/effect_env.h"

#include "3dlib/view.h"
#include "session/session_option_switches.h"
#include "session/session_scripts.h"
#include "sound/sound_mgr.h"
#include "world/mode_services.h"

namespace {

constexpr int kRequestViewShake = 122;
constexpr int kWaveFarDistance = 250;
constexpr int kWaveNearDistance = 40;

EffectWavePlayer g_wavePlayer = nullptr;

}  // namespace

CWorld* EffectWorld() { return RunningWorld(); }

CView* EffectView() { return RunningView(); }

float CameraLongitude() {
  const CView* view = EffectView();
  return view ? view->m_curLongitude : 0.0f;
}

float CameraLatitude() {
  const CView* view = EffectView();
  return view ? view->m_curLatitude : -45.0f;
}

C3dMatrix EffectViewMatrix() {
  const CView* view = EffectView();
  return view ? view->GetViewMatrix() : g_identityMatrix;
}

const char* EffectMapName() {
  // A copy of the running map's name, kept until the next call.
  static std::string name;
  name = RunningMapName();
  return name.c_str();
}

void SendViewShake() { SendModeRequest(kRequestViewShake, 0, 0, 0, 0); }

bool EffectsShown() { return SessionOptions().m_isEffectOn != 0; }

CLuaBridge* EffectLua() { return SessionScripts().m_luaBridge; }

void SetEffectWavePlayer(EffectWavePlayer player) { g_wavePlayer = player; }

void PlayEffectWave(const char* name, float x, float y, float z) {
  if (g_wavePlayer) {
    g_wavePlayer(name, x, y, z);
    return;
  }
  CSoundMgr::PlayWave(name, x, y, z, kWaveFarDistance, kWaveNearDistance, 1.0f);
}
