#pragma once
// The game mode's map of game_mode_base.h with the world tests' recording
// effect router, which stands a fake object effect in for the real one.

#include <vector>

#include "game_mode_base.h"
#include "mode/player_statuses.h"
#include "world/world_fixture.h"

// The world tests' recording effect router, noting the pooled manager's steps.
class StepRouter : public FakeEffectRouter {
 public:
  void ProcessPooled() override { log->push_back('E'); }
  void RenderPooled() override { ++renders; }
  void LoadPooledToolData() override { ++toolDataLoads; }
  int renders = 0;
  int toolDataLoads = 0;
  std::vector<char>* log = nullptr;
};

// A world object that notes each logic tick.
class TickRecorder : public CGameObject {
 public:
  explicit TickRecorder(std::vector<char>* log) : m_log(log) {}
  bool OnProcess() override {
    m_log->push_back('W');
    return true;
  }
  std::vector<char>* m_log;
};

class GameModeFixture : public GameModeBase {
 protected:
  void SetUp() override {
    GameModeBase::SetUp();
    m_router.log = &m_log;
    SetEffectRouter(&m_router);
  }
  void TearDown() override {
    if (m_mode) {
      m_mode->OnExit();
      m_mode.reset();
    }
    SetEffectRouter(nullptr);
    // The player's status icons outlive the mode (map entry empties them); a
    // condition packet of one test must not show its icons in the next.
    g_statusIconList.clear();
    GameModeBase::TearDown();
  }

  std::vector<char> m_log;
  StepRouter m_router;
};
