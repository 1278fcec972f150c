#pragma once
// The world fixture with a game mode whose overlay and emotion makers hand
// out real message sprites (owned by the world) and record what they were
// asked for, a window manager for the windows over actors, a text engine of
// fixed metrics, and a sound manager whose wave source counts the waves
// asked for. The actor under test is another player's actor (id kOther);
// the player's own actor (kOwn, the account id) stands beside it.

#include <string>
#include <vector>

#include "session/session_status.h"
#include "sound/sound_mgr.h"
#include "support/counting_wave_source.h"
#include "support/ui_fakes.h"
#include "ui/window_mgr.h"
#include "world/msg_effect.h"
#include "world_fixture.h"

class OverlayMode : public FakeGameMode {
 public:
  struct Made {
    int kind;
    int show;
    CMsgEffect* object;
  };
  CGameObject* CreateOverlay(int kind, const C3dVector&, int, int show) override {
    auto* overlay = new CMsgEffect;
    overlay->m_show = static_cast<uint8_t>(show);
    m_world->AddGameObject(overlay);
    overlays.push_back({kind, show, overlay});
    return overlay;
  }
  CGameObject* CreateEmotion(const C3dVector&, int emotion, int) override {
    auto* sprite = new CMsgEffect;
    m_world->AddGameObject(sprite);
    emotions.push_back({emotion, 1, sprite});
    return sprite;
  }
  std::vector<int> Kinds() const {
    std::vector<int> kinds;
    for (const Made& m : overlays) kinds.push_back(m.kind);
    return kinds;
  }
  std::vector<Made> overlays, emotions;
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
