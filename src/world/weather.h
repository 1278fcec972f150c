#pragma once
// CWeather: the weather of the map (snow, cherry blossoms, fireworks and the
// effects chosen by a weather kind), started on the player's actor when a map
// is entered and stopped with a fade, and the light factors the world drawing
// mixes into its colours (a slow dimming under some statuses and the return
// to full light). One process-wide object, g_weather; its list comes from the
// "weather" lines of etcinfo.txt. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "3dmath/math3d.h"

class CAbleToMakeEffect;
class CTolvEffect;

struct WeatherEntry {
  std::string mapName;
  std::string weatherName;
};

class CWeather {
 public:
  // Effects of the weather.
  static constexpr int kSnowEffect = 162;
  static constexpr int kSakuraEffect = 163;
  static constexpr int kFireworksStart = 301;
  static constexpr int kFireworksEffect = 297;
  static constexpr int kFireworksCount = 160;
  // A stopped effect runs on for this many frames.
  static constexpr int kFadeFrames = 300;

  void AddEntry(WeatherEntry entry) { m_entries.push_back(std::move(entry)); }
  // For every entry of exactly this map name: "snow", "sakura" and "pokjuk"
  // start their weather; only while effects are shown.
  void OnMapEnter(const std::string& mapName);
  void StartSnow() { StartEffect(kSnowEffect); }
  void StartSakura() { StartEffect(kSakuraEffect); }
  void StartFireworks();
  void StartWeatherByKind(uint8_t kind);
  void StopWeather();
  void ForgetEffect() { m_effect = nullptr; }
  void SetDim() { m_bDim = 1; }
  void ClearDim() { m_bDim = 0; }
  // The per-frame step of the light factors; the mixed result is the scene
  // colour the placed models are drawn in.
  void UpdateLight();
  // The light of the map just loaded: its diffuse colour is where the factors
  // start and what they rise back to, its ambient colour their base (and the
  // models' ambient colour).
  void SetMapLight(const C3dVector& diffuse, const C3dVector& ambient);
  // Straight down: (1000 cos 90, -1000 sin 90, 0).
  C3dVector* GetLightDirection(C3dVector* out) const;
  // Where the lens flare puts the sun, from the camera: (1000 cos a,
  // -1000 sin a, 0) with a = (m_sun >> 3) + 90 degrees.
  C3dVector GetSunOffset() const;

  const std::vector<WeatherEntry>& GetEntries() const { return m_entries; }
  CTolvEffect* GetEffect() const { return m_effect; }

  uint8_t m_bDim = 0;
  uint8_t m_bEnabled = 1;
  std::vector<WeatherEntry> m_entries;
  CAbleToMakeEffect* m_owner = nullptr;
  float m_light[3] = {1.0f, 1.0f, 1.0f};
  float m_lightTarget[3] = {0, 0, 0};
  float m_baseColor[3] = {0, 0, 0};
  float m_mixed[3] = {1.0f, 1.0f, 1.0f};
  CTolvEffect* m_effect = nullptr;
  // The sun's place in eighths of a degree past 90 (nothing moves it yet).
  int32_t m_sun = 0;

 private:
  void StartEffect(int effectId);
  // The player's actor of the current world, or null.
  static CAbleToMakeEffect* Player();
  // m_mixed from the factors, handed to the model drawing as its scene colour.
  void Mix();
  // m_effect while its owner is still the world's player and still holds it;
  // otherwise it is forgotten (its object may be gone) and null.
  CTolvEffect* LiveEffect();
};

extern CWeather g_weather;
