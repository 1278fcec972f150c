// The map weather: the etcinfo list started on map entry, stopping with a
// fade, and the light factors.

#include "world/weather.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "3dlib/model_env.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "session/session_option_switches.h"
#include "test_actor.h"
#include "world/world_hosts.h"
#include "world_fixture.h"

namespace {

class Weather : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    m_player = Add(new TestActor);
    m_world.m_player = m_player;
  }
  int Made(int id) const {
    const auto ids = m_router.MadeIds();
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
  }
  TestActor* m_player = nullptr;
  CWeather m_weather;
};

TEST_F(Weather, TheEtcinfoWeatherOfAMapStartsOnEntryWhileEffectsAreShown) {
  testsupport::WriteHostFile(m_dir.File("data/etcinfo.txt"),
                             "weather#prontera#snow#\r\nweather#prontera#pokjuk#\r\nweather#payon#sakura#\r\n");
  ClientInfo::ReadGlobalSettings();
  LoadWeatherTable(g_weatherTable);
  ClientInfo::Reset();
  ASSERT_EQ(g_weather.GetEntries().size(), 3u);
  SessionOptions().m_isEffectOn = 0;
  g_weather.OnMapEnter("prontera");
  EXPECT_TRUE(m_router.made.empty());
  SessionOptions().m_isEffectOn = 1;
  g_weather.OnMapEnter("prontera");
  // Both entries of the map: the snow, then the fireworks.
  EXPECT_EQ(Made(CWeather::kSnowEffect), 1);
  EXPECT_EQ(Made(CWeather::kFireworksStart), 1);
  EXPECT_EQ(Made(CWeather::kFireworksEffect), CWeather::kFireworksCount);
  EXPECT_EQ(Made(CWeather::kSakuraEffect), 0);
  EXPECT_EQ(g_weather.m_owner, m_player);
  EXPECT_EQ(AsFake(g_weather.GetEffect())->m_effectId, CWeather::kSnowEffect);  // the fireworks leave it
  g_weather.OnMapEnter("Prontera");  // names compare whole and case-sensitively
  g_weather.OnMapEnter("prontera.rsw");
  EXPECT_EQ(Made(CWeather::kSnowEffect), 1);
  g_weather.ForgetEffect();
  LoadWeatherTable({});
  EXPECT_TRUE(g_weather.GetEntries().empty());
}

TEST_F(Weather, SnowStartsAgainOnlyOnceTheStoppedSnowHasEnded) {
  m_weather.StartSnow();
  FakeObjectEffect* snow = AsFake(m_weather.GetEffect());
  ASSERT_NE(snow, nullptr);
  snow->m_frame = 40;
  m_weather.StopWeather();
  EXPECT_EQ(snow->m_lifetime, 40 + CWeather::kFadeFrames);
  m_weather.StartSnow();
  EXPECT_EQ(Made(CWeather::kSnowEffect), 1);  // still fading out
  // The effect ends: it tells its owner, and the next frame forgets it.
  m_player->SendMsg(snow, CAbleToMakeEffect::kMsgEffectEnded, 0, 0, 0, 0);
  m_weather.UpdateLight();
  EXPECT_EQ(m_weather.GetEffect(), nullptr);
  m_weather.StartSnow();
  EXPECT_EQ(Made(CWeather::kSnowEffect), 2);
  // A running weather of a kind is replaced; unknown kinds start nothing.
  m_weather.StartWeatherByKind(3);
  EXPECT_EQ(AsFake(m_weather.GetEffect())->m_effectId, 515);
  m_weather.StartWeatherByKind(6);
  m_weather.StartWeatherByKind(200);
  EXPECT_EQ(m_router.made.size(), 3u);
}

TEST_F(Weather, AGonePlayerTakesTheWeatherEffectWithIt) {
  m_weather.StartSakura();
  ASSERT_NE(m_weather.GetEffect(), nullptr);
  m_world.RemoveGameObject(m_player);  // the owner and its list are gone
  m_player = nullptr;
  m_world.m_player = nullptr;
  m_weather.UpdateLight();
  EXPECT_EQ(m_weather.GetEffect(), nullptr);
  m_weather.StopWeather();  // nothing to stop, nothing touched
  m_weather.StartSnow();    // no player: nothing starts
  EXPECT_EQ(Made(CWeather::kSnowEffect), 0);
}

TEST_F(Weather, DimmingSettlesAtOneHalfAndTheLightClimbsBackToItsTarget) {
  m_weather.m_lightTarget[0] = m_weather.m_lightTarget[1] = m_weather.m_lightTarget[2] = 1.0f;
  m_weather.m_baseColor[0] = 0.5f;
  m_weather.SetDim();
  for (int i = 0; i < 200; ++i) m_weather.UpdateLight();
  EXPECT_LE(m_weather.m_light[0], 0.5f);
  EXPECT_GT(m_weather.m_light[0], 0.495f);
  EXPECT_FLOAT_EQ(m_weather.m_light[2], 1.0f);  // the third factor is not dimmed
  EXPECT_FLOAT_EQ(m_weather.m_mixed[0], 1.0f - 0.5f * (1.0f - m_weather.m_light[0]));
  const float low = m_weather.m_light[1];
  m_weather.ClearDim();
  m_weather.UpdateLight();
  EXPECT_NEAR(m_weather.m_light[1], low + 0.005f, 1e-6);
  for (int i = 0; i < 200; ++i) m_weather.UpdateLight();
  EXPECT_GE(m_weather.m_light[1], 1.0f - 1e-4f);
  EXPECT_LT(m_weather.m_light[1], 1.005f);
  C3dVector down;
  m_weather.GetLightDirection(&down);
  EXPECT_NEAR(down.x, 0.0f, 0.1f);
  EXPECT_FLOAT_EQ(down.y, -1000.0f);
}

// The map's light starts the factors and is their target; the mixed light is
// the scene colour the models are drawn in, frame by frame.
TEST_F(Weather, TheMapsLightIsTheSceneColourOfTheModelsAndTheSunSitsOverTheCamera) {
  m_weather.SetMapLight(C3dVector(0.8f, 0.8f, 0.8f), C3dVector(0.5f, 0.25f, 0.0f));
  EXPECT_FLOAT_EQ(g_modelEnv.ambientColor[1], 0.25f);
  EXPECT_FLOAT_EQ(g_modelEnv.sceneColor[0], 1.0f - 0.5f * 0.2f);
  EXPECT_FLOAT_EQ(g_modelEnv.sceneColor[2], 0.8f);
  m_weather.SetDim();
  for (int i = 0; i < 100; ++i) m_weather.UpdateLight();
  EXPECT_NEAR(g_modelEnv.sceneColor[0], 1.0f - 0.5f * 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(g_modelEnv.sceneColor[0], m_weather.m_mixed[0]);
  EXPECT_FLOAT_EQ(g_modelEnv.sceneColor[2], 0.8f);
  m_weather.ClearDim();
  for (int i = 0; i < 100; ++i) m_weather.UpdateLight();
  EXPECT_NEAR(m_weather.m_light[0], 0.8f, 0.006f);  // back up to the map's light, not beyond

  struct Case {
    int32_t sun;
    float x, y;
  };
  for (const Case& c : {Case{0, 0.0f, -1000.0f}, Case{90 * 8, -1000.0f, 0.0f}, Case{-90 * 8, 1000.0f, 0.0f}}) {
    m_weather.m_sun = c.sun;
    const C3dVector o = m_weather.GetSunOffset();
    EXPECT_NEAR(o.x, c.x, 0.1f) << c.sun;
    EXPECT_NEAR(o.y, c.y, 0.1f) << c.sun;
    EXPECT_FLOAT_EQ(o.z, 0.0f);
  }
  for (int k = 0; k < 3; ++k) g_modelEnv.sceneColor[k] = g_modelEnv.ambientColor[k] = 1.0f;
}

}  // namespace
