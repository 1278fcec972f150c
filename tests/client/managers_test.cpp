#include "client/managers.h"

#include "app/time_scheduler.h"
#include "client/startup_trace.h"
#include "client_fixture.h"
#include "effect/effect_memory_mgr.h"
#include "effect/effect_mgr.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "resource/file_mgr.h"
#include "session/champion_monster_mgr.h"
#include "session/clan_info_mgr.h"
#include "session/cooltimer_mgr.h"
#include "session/login_records.h"
#include "session/map_property_mgr.h"
#include "session/map_state.h"
#include "session/quest_mgr.h"
#include "session/session.h"
#include "session/session_instance.h"
#include "session/town_info_mgr.h"
#include "sound/sound_fixture.h"
#include "sound/sound_mgr.h"
#include "tables/sprite_data_info_mgr.h"
#include "tools/lua_table_data_writer.h"
#include "tools/session_data_writer.h"
#include "ui/window_mgr.h"
#include "windows/entry_queue_mgr.h"
#include "windows/mail_data_mgr.h"
#include "windows/roullette_mgr.h"
#include "world/ui_resource_mgr.h"

namespace {

struct Step {
  const char* trace;
  const char* failText;  // null: a failed creation does not stop the chain
  bool (*create)();
  bool (*exists)();
};

template <class T>
bool Exists() {
  return T::GetInstance() != nullptr;
}

const Step kSteps[] = {
    {"CReassemblyPacketMgr::CreateInstance", "CReassemblyPacketMgr::CreateInstance()",
     CReassemblyPacketMgr::CreateInstance, Exists<CReassemblyPacketMgr>},
    {"CEffectMgr::CreateInstance", "CEffectMgr::CreateInstance()", CEffectMgr::CreateInstance, Exists<CEffectMgr>},
    {"CEffectMemoryMgr::CreateInstance", "CEffectMemoryMgr::CreateInstance()", CEffectMemoryMgr::CreateInstance,
     Exists<CEffectMemoryMgr>},
    {"CEntryQueueMgr::CreateInstance", "CEntryQueueMgr::CreateInstance()", CEntryQueueMgr::CreateInstance,
     Exists<CEntryQueueMgr>},
    {"CTimeScheduler::CreateInstance", "CTimeScheduler::CreateInstance()", CTimeScheduler::CreateInstance,
     Exists<CTimeScheduler>},
    {"CUIResourceMgr::CreateInstance", "CUIResourceMgr::CreateInstance()", CUIResourceMgr::CreateInstance,
     Exists<CUIResourceMgr>},
    {"CTownInfoMgr::CreateInstance", nullptr, CTownInfoMgr::CreateInstance, Exists<CTownInfoMgr>},
    {"CCooltimerMgr::CreateInstance", "CCooltimerMgr::CreateInstance()", CCooltimerMgr::CreateInstance,
     Exists<CCooltimerMgr>},
    {"CQuestMgr::CreateInstance", "CQuestMgr::CreateInstance()", CQuestMgr::CreateInstance, Exists<CQuestMgr>},
    {"CClanInfoMgr::CreateInstance", "CClanInfoMgr::CreateInstance()", CClanInfoMgr::CreateInstance,
     Exists<CClanInfoMgr>},
    {"CChampionMonsterMgr::CreateInstance", nullptr, CChampionMonsterMgr::CreateInstance, Exists<CChampionMonsterMgr>},
    {"CSpriteDataInfoMgr::CreateInstance", nullptr, CSpriteDataInfoMgr::CreateInstance, Exists<CSpriteDataInfoMgr>},
    {"CMapPropertyMgr::CreateInstance", "CMapPropertyMgr::CreateInstance()", CMapPropertyMgr::CreateInstance,
     Exists<CMapPropertyMgr>},
    {"CMailDataMgr::CreateInstance", "CTqdexSystemMgr::CreateInstance()", CMailDataMgr::CreateInstance,
     Exists<CMailDataMgr>},
    {"CRoulletteMgr::CreateInstance", "CRoulletteMgr::CreateInstance()", CRoulletteMgr::CreateInstance,
     Exists<CRoulletteMgr>},
};

class ManagerChain : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The tables loaded by the chain come with the default data.
    std::string error;
    ASSERT_TRUE(tools::WriteLuaTableDefaultData(WorkPath() + "/data", WorkPath(), &error)) << error;
    ASSERT_TRUE(tools::WriteSessionDefaultData(WorkPath() + "/data", WorkPath(), &error)) << error;
    CFileMgr::CreateInstance();
    // The program makes the session before this chain; some managers read
    // its scripts and tables when made.
    ASSERT_TRUE(CreateSession());
    SetStartupTraceSink(&m_trace);
  }
  void TearDown() override {
    SetStartupTraceSink(nullptr);
    DestroyManagers();
    DestroySession();
    CFileMgr::DestroyInstance();
    ClientFixture::TearDown();
  }
  std::vector<std::string> m_trace;
};

TEST_F(ManagerChain, CreatesEveryManagerInOrderAndDestroysThemAll) {
  const CResultMsg result = CreateManagers();
  EXPECT_TRUE(result.m_bOk);
  EXPECT_EQ(result.m_message, "good");
  std::vector<std::string> expected;
  for (const Step& step : kSteps) {
    expected.push_back(step.trace);
    EXPECT_TRUE(step.exists()) << step.trace;
  }
  EXPECT_EQ(m_trace, expected);
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
  DestroyManagers();
  for (const Step& step : kSteps) EXPECT_FALSE(step.exists()) << step.trace;
  // Again after a teardown.
  EXPECT_TRUE(CreateManagers().m_bOk);
}

TEST_F(ManagerChain, AFailingStepGivesItsTextAndStopsTheChain) {
  for (size_t failing = 0; failing < std::size(kSteps); ++failing) {
    const Step& step = kSteps[failing];
    SCOPED_TRACE(step.trace);
    DestroyManagers();
    m_trace.clear();
    // A second instance is refused: the one made here makes the step fail.
    ASSERT_TRUE(step.create());
    const CResultMsg result = CreateManagers();
    if (!step.failText) {
      // The tables whose creation or load may fail do not stop the chain.
      EXPECT_TRUE(result.m_bOk);
      EXPECT_TRUE(kSteps[std::size(kSteps) - 1].exists());
      continue;
    }
    EXPECT_FALSE(result.m_bOk);
    EXPECT_EQ(result.m_message, step.failText);
    EXPECT_EQ(m_trace.back(), step.trace);
    for (size_t i = 0; i < failing; ++i) EXPECT_TRUE(kSteps[i].exists()) << kSteps[i].trace;
    for (size_t i = failing + 1; i < std::size(kSteps); ++i) EXPECT_FALSE(kSteps[i].exists()) << kSteps[i].trace;
  }
}

// The accessors hand out the live managers; the connection is always there.
TEST(ManagerAccessors, GiveTheLiveManagers) {
  ASSERT_TRUE(UIWindowMgr::CreateInstance());
  ASSERT_TRUE(CreateSession());
  ASSERT_TRUE(CEffectMgr::CreateInstance());
  soundtest::UseDummyAudioDriver();
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  EXPECT_EQ(&WindowMgr(), UIWindowMgr::GetInstance());
  EXPECT_EQ(&Session(), g_session);
  EXPECT_EQ(&EffectMgr(), CEffectMgr::GetInstance());
  EXPECT_EQ(&SoundMgr(), g_soundMgr);
  EXPECT_EQ(&Connection(), CTolvConnection::GetInstance());
  CSoundMgr::DestroyInstance();
  CEffectMgr::DestroyInstance();
  DestroySession();
  UIWindowMgr::DestroyInstance();
}

// A manager reached before start-up made it stops the program where that
// happens, with the check that failed in the log and the crash report.
TEST(ManagerAccessorsDeathTest, AManagerUsedBeforeStartUpStopsTheProgram) {
  setenv("TOLV_HEADLESS", "1", 1);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_EQ(UIWindowMgr::GetInstance(), nullptr);
  ASSERT_EQ(g_session, nullptr);
  ASSERT_EQ(CEffectMgr::GetInstance(), nullptr);
  ASSERT_EQ(g_soundMgr, nullptr);
  EXPECT_EXIT(WindowMgr(), ::testing::KilledBySignal(SIGABRT), "assertion failed: g_windowMgr != nullptr");
  EXPECT_EXIT(Session(), ::testing::KilledBySignal(SIGABRT), "assertion failed: g_session != nullptr");
  EXPECT_EXIT(EffectMgr(), ::testing::KilledBySignal(SIGABRT), "assertion failed: s_instance != nullptr");
  EXPECT_EXIT(SoundMgr(), ::testing::KilledBySignal(SIGABRT), "assertion failed: g_soundMgr != nullptr");
  // The session's groups and its per-login, per-character and per-map parts
  // are the session seen through narrower headers: none of them is there
  // before it either.
  EXPECT_EXIT(SessionInventory(), ::testing::KilledBySignal(SIGABRT), "assertion failed: g_session != nullptr");
  EXPECT_EXIT(SessionStatus(), ::testing::KilledBySignal(SIGABRT), "assertion failed: g_session != nullptr");
  EXPECT_EXIT(SessionLoginData(), ::testing::KilledBySignal(SIGABRT), "assertion failed: g_session != nullptr");
  EXPECT_EXIT(SessionMapState(), ::testing::KilledBySignal(SIGABRT), "assertion failed: g_session != nullptr");
}

}  // namespace
