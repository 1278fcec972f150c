#pragma once
// The world fixture with a game mode that lists the overlays and emotions the
// actors had the world make (real message sprites, owned by the world), a
// window manager for the windows over actors, a text engine of
// fixed metrics, and a sound manager whose wave source counts the waves
// asked for. The actor under test is another player's actor (id kOther);
// the player's own actor (kOwn, the account id) stands beside it.

#include <set>
#include <string>
#include <vector>

#include "session/session_status.h"
#include "sound/sound_mgr.h"
#include "support/counting_wave_source.h"
#include "support/ui_fakes.h"
#include "test_actor.h"
#include "ui/window_mgr.h"
#include "world/msg_effect.h"
#include "world/overlay_maker.h"
#include "world_fixture.h"

class OverlayMode : public FakeGameMode {
 public:
  struct Made {
    int kind;  // the overlay kind, or the emotion's number
    int show;
    CMsgEffect* object;
  };
  // The overlays (or emotions) in the world that came after the last
  // Forget(), in the order they were made.
  std::vector<Made> Overlays() const { return Collect(false); }
  std::vector<Made> Emotions() const { return Collect(true); }
  std::vector<int> Kinds() const {
    std::vector<int> kinds;
    for (const Made& m : Overlays()) kinds.push_back(m.kind);
    return kinds;
  }
  // What the world holds now is left out of the lists from here on.
  void Forget() {
    m_forgotten.clear();
    for (const CGameObject* object : m_world->m_gameObjects) m_forgotten.insert(object);
  }

 private:
  std::vector<Made> Collect(bool emotions) const {
    std::vector<Made> out;
    for (CGameObject* object : m_world->m_gameObjects) {
      auto* sprite = dynamic_cast<CMsgEffect*>(object);
      if (!sprite || sprite->m_madeAs < 0 || m_forgotten.count(object)) continue;
      if ((sprite->m_kind == kEmotionSprite) == emotions) out.push_back({sprite->m_madeAs, sprite->m_show, sprite});
    }
    return out;
  }
  std::set<const CGameObject*> m_forgotten;
};

class OverlayFixture : public WorldFixture {
 protected:
  static constexpr int kOwn = 2000001, kOther = 300;

  void SetUp() override {
    WorldFixture::SetUp();
    m_overlayMode.m_world = &m_world;
    m_overlayMode.m_view = &m_view;
    SetGameModeState(&m_overlayMode);
    ASSERT_TRUE(UIWindowMgr::CreateInstance());
    CSoundMgr::SetWaveSource(&m_waves);
    CSoundMgr::CreateInstance();
    SessionStatus().m_accountId = kOwn;
    own = Add(new TestActor);
    own->SetGid(kOwn);
    m_world.m_player = own;
    actor = Add(new TestActor);
    actor->SetGid(kOther);
    actor->m_job = actor->m_baseJob = 7;
  }
  void TearDown() override {
    m_world.m_player = nullptr;
    m_world.ClearObjects();
    CSoundMgr::DestroyInstance();
    CSoundMgr::SetWaveSource(nullptr);
    UIWindowMgr::DestroyInstance();
    SetGameModeState(&m_mode);
    WorldFixture::TearDown();
  }
  void Msg(CGameActor* to, int msg, intptr_t p1 = 0, intptr_t p2 = 0, intptr_t p3 = 0) {
    to->SendMsg(nullptr, msg, p1, p2, p3, 0);
  }
  // The waves asked for since the last call.
  std::vector<std::string> Waves() {
    std::vector<std::string> out;
    out.swap(m_waves.asked);
    return out;
  }
  uint32_t Rgb(const CGameActor* a) const { return a->m_argb & 0x00FFFFFFu; }

  OverlayMode m_overlayMode;
  testsupport::CountingWaveSource m_waves;
  testsupport::FakeTextEngine m_text;
  TestActor* own = nullptr;
  TestActor* actor = nullptr;
};
