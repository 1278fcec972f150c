// The companion AI on an entered map: scripts written into the test's AI
// folder, the homunculus (or mercenary) a sprite actor of the world, and what
// the scripted map server receives from the script's commands, byte for byte.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

extern "C" {
#include <lua.h>
}

#include "actor_packets_fixture.h"
#include "mode/chat/command_switches.h"
#include "mode/game_mode_hosts.h"
#include "platform/byte_reader.h"
#include "platform/message_box.h"
#include "session/session_clock.h"
#include "session/session_companions.h"
#include "session/session_option_switches.h"
#include "support/roomy_script_steps.h"
#include "support/thread_cpu_time.h"
#include "tools/companion_ai_writer.h"
#include "ui/msg_str.h"
#include "ui/window_mgr.h"
#include "world/mercenary_ai.h"
#include "world/mode_marks.h"
#include "world/mode_requests.h"
#include "world/npc.h"

using namespace mapfix;

namespace {

constexpr int32_t kCompanion = 130001;
constexpr int32_t kMonster = 130002;

// A sprite actor that notes the actions it is given.
class NotedNpc : public CNpc {
 public:
  void SetAction(int action, int ignored, int playMode) override {
    actions.push_back({action, playMode});
    CNpc::SetAction(action, ignored, playMode);
  }
  std::vector<std::pair<int, int>> actions;
};

class CompanionAI : public ActorPackets {
 protected:
  void SetUp() override {
    ActorPackets::SetUp();
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += "text" + std::to_string(id) + "#\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    SetNpcActorMakers({nullptr, nullptr, []() -> CGameActor* { return new NotedNpc; }});
    m_companion = Appear(kCompanion, 6002, CGameActor::kKindHomun, kStartX + 1, kStartY);
    ASSERT_NE(m_companion, nullptr);
    SessionCompanions().m_homunId = kCompanion;
    plat::ClearMessageBoxLog();
    m_seen = m_peer->Received().size();
  }
  void TearDown() override {
    m_ai.reset();
    SetNpcActorMakers({});
    ResetGameCommandSwitches();
    ClearMsgStringTable();
    ActorPackets::TearDown();
  }
  // A sprite actor of the class and kind made by its entry packet.
  NotedNpc* Appear(int32_t id, int job, int kind, int x, int y) {
    Bytes p = EntryPacket(kEntries[8], id, x, y);
    p[4] = static_cast<uint8_t>(kind);
    p[23] = static_cast<uint8_t>(job), p[24] = static_cast<uint8_t>(job >> 8);
    Handle(p);
    return dynamic_cast<NotedNpc*>(Actor(static_cast<uint32_t>(id)));
  }
  // The companion is the player's mercenary instead.
  void MakeMercenary() {
    SessionCompanions().m_homunId = -1;
    SessionCompanions().m_mercId = kCompanion;
  }
  void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(m_dir.File(path)).parent_path());
    std::ofstream(m_dir.File(path), std::ios::binary) << text;
  }
  std::string ReadFile(const std::string& path) {
    std::ifstream in(m_dir.File(path), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  int Load(const std::string& script, int kind = CMercenaryAI::kKindHomun) {
    WriteFile("AI/test.lua", script);
    m_ai = std::make_unique<CMercenaryAI>(kind);
    return m_ai->LoadScript("./AI/test.lua");
  }
  int Run() { return m_ai->Run(kCompanion); }
  // A global number of the script (NaN when it is not one).
  double Global(const char* name) {
    lua_State* L = m_ai->m_lua;
    lua_getglobal(L, name);
    const double v = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : std::nan("");
    lua_pop(L, 1);
    return v;
  }
  // A global text of the script (empty when it is not one).
  std::string GlobalText(const char* name) {
    lua_State* L = m_ai->m_lua;
    lua_getglobal(L, name);
    const std::string v = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return v;
  }
  // A global list of numbers (empty when it is not a table).
  std::vector<double> GlobalList(const char* name) {
    lua_State* L = m_ai->m_lua;
    std::vector<double> out;
    lua_getglobal(L, name);
    if (lua_istable(L, -1))
      for (int i = 1; i <= static_cast<int>(lua_objlen(L, -1)); ++i) {
        lua_rawgeti(L, -1, i);
        out.push_back(lua_tonumber(L, -1));
        lua_pop(L, 1);
      }
    lua_pop(L, 1);
    return out;
  }
  // The companion packets the server got since the last call.
  std::vector<Bytes> Sent() {
    ReceivedIds();
    std::vector<Bytes> out;
    const auto& all = m_peer->Received();
    for (size_t i = m_seen; i < all.size(); ++i)
      if (all[i].id >= 0x0232 && all[i].id <= 0x0234) out.push_back(all[i].bytes);
    m_seen = all.size();
    return out;
  }
  size_t Boxes() const {
    size_t n = 0;
    for (const auto& box : plat::GetMessageBoxLog()) n += box.caption == "AI.lua error";
    return n;
  }
  static Bytes Packed(int x, int y) {
    uint8_t out[3] = {};
    CGameModeState::PackCellPosition(x, y, 0, out);
    return Bytes(out, out + 3);
  }

  NotedNpc* m_companion = nullptr;
  std::unique_ptr<CMercenaryAI> m_ai;
  size_t m_seen = 0;
};

TEST_F(CompanionAI, TheActorPicksTheDefaultOrTheUsersScript) {
  const std::string def = "which = 'default'\nfunction AI(id) end\n";
  const std::string user = "which = 'user'\nfunction AI(id) end\n";
  struct Case {
    const char* what;
    bool merc, custom, userCopy, folderIsFile;
    const char* expected;
  };
  const Case cases[] = {
      {"homunculus, default script", false, false, true, false, "default"},
      {"homunculus, the user's copy kept", false, true, true, false, "user"},
      {"homunculus, the copy made", false, true, false, false, "default"},
      {"mercenary, the copy made", true, true, false, false, "default"},
      {"the user's folder cannot be made", false, true, false, true, "default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(m_dir.File("AI"));
    const std::string file = c.merc ? "AI_M.lua" : "AI.lua";
    WriteFile("AI/" + file, def);
    if (c.userCopy) WriteFile("AI/USER_AI/" + file, user);
    if (c.folderIsFile) WriteFile("AI/USER_AI", "not a folder");
    SessionCompanions().m_homunId = c.merc ? -1 : kCompanion;
    SessionCompanions().m_mercId = c.merc ? kCompanion : -1;
    SessionOptions().m_onHoUserAI = !c.merc && c.custom;
    SessionCompanions().MercCounters()[4] = c.merc && c.custom;
    CMercenaryAI*& ai = c.merc ? m_companion->m_mercAI : m_companion->m_homunAI;
    delete ai;
    ai = nullptr;
    m_companion->OnProcess();  // made
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->m_lua, nullptr);
    m_companion->OnProcess();  // loaded
    ASSERT_NE(ai->m_lua, nullptr);
    lua_getglobal(ai->m_lua, "which");
    EXPECT_STREQ(lua_tostring(ai->m_lua, -1), c.expected);
    lua_pop(ai->m_lua, 1);
    if (c.custom && !c.folderIsFile) {
      EXPECT_EQ(ReadFile("AI/USER_AI/" + file), c.userCopy ? user : def);
    }
    EXPECT_NE(m_companion->m_companionGage, nullptr);  // the gauge comes with the script
    EXPECT_EQ(Boxes(), 0u);
  }
}

// A script that fails is reported once until one of its files changes (no
// box at every step, even for a script that looks for a new name at each
// load); its state stays open after a load error, so what it defined runs.
TEST_F(CompanionAI, ABrokenScriptIsReportedOnceUntilItsFilesChange) {
  m_ai = std::make_unique<CMercenaryAI>(CMercenaryAI::kKindHomun);
  EXPECT_EQ(m_ai->LoadScript(nullptr), 1);

  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> files;   // written before the first step
    std::vector<std::pair<const char*, const char*>> change;  // a change that must be reported again
  };
  const Case cases[] = {
      {"a syntax error", {{"AI/AI.lua", "function AI(id"}}, {{"AI/AI.lua", "function AI(id) x("}}},
      {"an error of the main chunk", {{"AI/AI.lua", "error('at load')"}}, {{"AI/AI.lua", "error('still')"}}},
      {"no AI function", {{"AI/AI.lua", "x = 1"}}, {{"AI/AI.lua", "y = 1"}}},
      {"a missing file", {}, {{"AI/AI.lua", "function AI("}}},
      {"a broken required file",
       {{"AI/AI.lua", "require 'AI.Lib'\nfunction AI(id) end"}, {"AI/Lib.lua", "local x = "}},
       {{"AI/Lib.lua", "local y = "}}},
      {"a new missing name at each load",
       {{"AI/AI.lua", "pcall(require, 'AI.Gone' .. math.random(1e9) .. os.clock())\nfunction AI(id) error('x') end"}},
       {{"AI/AI.lua", "pcall(require, 'AI.Gone' .. math.random(1e9) .. os.clock())\nfunction AI(id) error() end"}}},
      {"a missing required file that appears broken",
       {{"AI/AI.lua", "require 'AI.Lib'\nfunction AI(id) end"}},
       {{"AI/Lib.lua", "local x = "}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(m_dir.File("AI"));
    std::filesystem::create_directories(m_dir.File("AI"));
    for (const auto& [path, text] : c.files) WriteFile(path, text);
    delete m_companion->m_homunAI;
    m_companion->m_homunAI = nullptr;
    plat::ClearMessageBoxLog();
    for (int step = 0; step < 120; ++step) {  // two seconds of steps
      m_companion->OnProcess();
      m_clock->Advance(16);
    }
    EXPECT_EQ(Boxes(), 1u);
    ASSERT_NE(m_companion->m_homunAI, nullptr);
    // Another broken version: one more report.
    for (const auto& [path, text] : c.change) WriteFile(path, text);
    for (int step = 0; step < 60; ++step) {
      m_companion->OnProcess();
      m_clock->Advance(16);
    }
    EXPECT_EQ(Boxes(), 2u);
    // Mended: it loads and runs.
    WriteFile("AI/AI.lua", "function AI(id) ran = 1 end");
    for (int step = 0; step < 30; ++step) {
      m_companion->OnProcess();
      m_clock->Advance(16);
    }
    ASSERT_NE(m_companion->m_homunAI->m_lua, nullptr);
    lua_getglobal(m_companion->m_homunAI->m_lua, "ran");
    EXPECT_EQ(lua_tonumber(m_companion->m_homunAI->m_lua, -1), 1);
    lua_pop(m_companion->m_homunAI->m_lua, 1);
    EXPECT_EQ(Boxes(), 2u);
    const auto log = plat::GetMessageBoxLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().text.back(), '\n');
  }
}

// A main chunk that fails after defining AI: the box once, and AI runs on
// in the state the load left open, step after step.
TEST_F(CompanionAI, AScriptWhoseLoadFailsAfterDefiningAIRunsIt) {
  WriteFile("AI/AI.lua", "function AI(id) runs = (runs or 0) + 1 end\nerror('after AI')\n");
  for (int step = 0; step < 60; ++step) {  // one second of steps
    m_companion->OnProcess();
    m_clock->Advance(16);
  }
  EXPECT_EQ(Boxes(), 1u);
  ASSERT_NE(m_companion->m_homunAI, nullptr);
  ASSERT_NE(m_companion->m_homunAI->m_lua, nullptr);
  m_ai.reset(m_companion->m_homunAI);
  m_companion->m_homunAI = nullptr;
  EXPECT_GE(Global("runs"), 6);
  m_ai.reset();

  // The host's own answer: 3 with the state open.
  m_ai = std::make_unique<CMercenaryAI>(CMercenaryAI::kKindHomun);
  EXPECT_EQ(m_ai->LoadScript("./AI/AI.lua"), 3);
  ASSERT_NE(m_ai->m_lua, nullptr);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Global("runs"), 1);
}

// What a script can raise: a number as its error from a state at its memory
// cap (making its text would need memory the state has not got), and a text
// of megabytes, which the box would lay out byte by byte.
TEST_F(CompanionAI, AnyErrorAScriptRaisesIsShownCutAndNeverEndsTheProgram) {
  testsupport::RoomyScriptSteps roomy;
  // Fills the state over many light steps (a loaded machine is slow), a
  // megabyte each; the step that first finds it full goes on, halving the
  // piece at each refusal, until not even one byte fits, then raises a
  // number. (A step that began with the state that full could fail for the
  // little memory its own call needs.)
  ASSERT_EQ(Load("slots = {} for i = 1, 4096 do slots[i] = false end\n"
                 "size, used = 1048576, 0\n"
                 "function Fill() used = used + 1 slots[used] = string.rep('y', size) .. used end\n"
                 "function AI(id)\n"
                 "  repeat\n"
                 "    if size < 1 then error(-1.2345678901234e-300, 0) end\n"
                 "    if not pcall(Fill) then used = used - 1 size = math.floor(size / 2) full = true end\n"
                 "  until not full\n"
                 "end\n"),
            0);
  int result = 0;
  for (int step = 0; step < 4000 && result == 0; ++step) {
    m_clock->Advance(CMercenaryAI::kRunIntervalMs);
    result = Run();
  }
  EXPECT_EQ(result, 1);
  ASSERT_EQ(Boxes(), 1u);
  EXPECT_EQ(plat::GetMessageBoxLog().back().text, "-1.2345678901234e-300\n");

  ASSERT_EQ(Load("function AI(id) error(string.rep('x', 1000000), 0) end\n"), 0);
  EXPECT_EQ(Run(), 1);
  ASSERT_EQ(Boxes(), 2u);
  EXPECT_EQ(plat::GetMessageBoxLog().back().text, std::string(CMercenaryAI::kMaxShownText, 'x') + "\n");
}

// TraceValue lays out what it shows in the chat window: a text of a
// megabyte shows its first kMaxShownText bytes, and the script still gets it
// whole.
TEST_F(CompanionAI, TraceValueShowsTheStartOfALongText) {
  testsupport::RoomyScriptSteps roomy;
  const auto& lines = UIWindowMgr::GetInstance()->GetPendingChatLines();
  const size_t before = lines.size();
  ASSERT_EQ(Load("function AI(id) local s = string.rep('x', 1000000) back = #TraceValue(s) end\n"), 0);
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(Global("back"), 1000000);
  ASSERT_GT(lines.size(), before);
  std::string shown;
  for (size_t i = before; i < lines.size(); ++i) shown += lines[i].text;
  EXPECT_EQ(shown, std::string(CMercenaryAI::kMaxShownText, 'x'));
}

// GetV 4: the homunculus's attack range, none while it is unknown (0) or
// the actor is missing; the mercenary's as the session holds it.
TEST_F(CompanionAI, GetVFourAnswersEachCompanionsAttackRange) {
  struct Case {
    const char* what;
    bool merc;
    int range;
    double expected;
  };
  const Case cases[] = {
      {"homunculus", false, 2, 2},
      {"homunculus, range unknown", false, 0, -1},
      {"mercenary", true, 9, 9},
      {"mercenary, range 0", true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.merc) MakeMercenary();
    SessionCompanions().m_homunAttackRange = c.range;
    SessionCompanions().MercWord(CSessionCompanions::kMercAttackRange) = c.range;
    ASSERT_EQ(
        Load("function AI(id) range = GetV(4, id) end\n", c.merc ? CMercenaryAI::kKindMerc : CMercenaryAI::kKindHomun),
        0);
    m_clock->Advance(CMercenaryAI::kRunIntervalMs);
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Global("range"), c.expected);
  }
}

// A downloaded AI folder can hold links: the user's copy, its folder or the
// default script pointing outside, or the trace file in the program folder.
// Nothing is written or loaded through them; a link in place of a script is
// reported as a load error.
TEST_F(CompanionAI, NothingIsWrittenOrLoadedThroughAPlantedLink) {
  const std::string outside = m_dir.Path() + "-outside";
  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  struct Case {
    const char* what;
    const char* link;        // under the program folder
    std::string target;      // outside it
    const char* targetText;  // written there before; null: nothing there
  };
  const Case cases[] = {
      {"the user's copy dangles outside", "AI/USER_AI/AI.lua", outside + "/made.lua", nullptr},
      {"the user's copy points outside", "AI/USER_AI/AI.lua", outside + "/kept.lua", "which = 'outside'\n"},
      {"the user's folder points outside", "AI/USER_AI", outside, nullptr},
      {"the default script points outside", "AI/AI.lua", outside + "/kept.lua", "which = 'outside'\n"},
  };
  SessionOptions().m_onHoUserAI = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(m_dir.File("AI"));
    std::filesystem::remove_all(outside);
    std::filesystem::create_directories(outside);
    if (c.targetText) std::ofstream(c.target, std::ios::binary) << c.targetText;
    if (std::string(c.link) != "AI/AI.lua") WriteFile("AI/AI.lua", "which = 'default'\nfunction AI(id) end\n");
    std::filesystem::create_directories(std::filesystem::path(m_dir.File(c.link)).parent_path());
    std::filesystem::create_symlink(c.target, m_dir.File(c.link));
    delete m_companion->m_homunAI;
    m_companion->m_homunAI = nullptr;
    plat::ClearMessageBoxLog();
    m_companion->OnProcess();  // made
    m_companion->OnProcess();  // loaded
    ASSERT_NE(m_companion->m_homunAI, nullptr);
    std::vector<std::string> outsideFiles;
    for (const auto& entry : std::filesystem::directory_iterator(outside))
      outsideFiles.push_back(entry.path().filename().string());
    EXPECT_EQ(outsideFiles, c.targetText ? std::vector<std::string>{"kept.lua"} : std::vector<std::string>{});
    if (c.targetText) {
      EXPECT_EQ(read(c.target), c.targetText);
    }
    lua_State* L = m_companion->m_homunAI->m_lua;
    ASSERT_NE(L, nullptr);  // the state stays open after the error
    lua_getglobal(L, "which");
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);
    EXPECT_EQ(Boxes(), 1u);
  }

  // The trace file, by the script and by the cut of a full file.
  g_commandSwitches.traceAi = 1;
  enum class Plant { kPointsOutside, kDanglesOutside, kSecondNameOfAnOutsideFile };
  for (const Plant plant : {Plant::kPointsOutside, Plant::kDanglesOutside, Plant::kSecondNameOfAnOutsideFile}) {
    SCOPED_TRACE(static_cast<int>(plant));
    const bool dangling = plant == Plant::kDanglesOutside;
    std::filesystem::remove_all(outside);
    std::filesystem::create_directories(outside);
    const std::string target = outside + "/trace.txt";
    if (!dangling) std::ofstream(target, std::ios::binary) << std::string(300, 'k');
    std::filesystem::remove(m_dir.File("TraceAI.txt"));
    if (plant == Plant::kSecondNameOfAnOutsideFile) {
      std::filesystem::create_hard_link(target, m_dir.File("TraceAI.txt"));
    } else {
      std::filesystem::create_symlink(target, m_dir.File("TraceAI.txt"));
    }
    ASSERT_EQ(Load(std::string("function AI(id) TraceAI('line") + static_cast<char>('a' + static_cast<int>(plant)) +
                   "') end\n"),
              0);
    Run();
    companion_ai::AppendTraceLine(m_dir.File("TraceAI.txt"), std::string(100, 'z'), 200);
    EXPECT_EQ(std::filesystem::exists(target), !dangling);
    if (!dangling) {
      EXPECT_EQ(read(target), std::string(300, 'k'));
    }
  }
  std::filesystem::remove_all(outside);
}

TEST_F(CompanionAI, TheScriptRunsAtMostEvery140Milliseconds) {
  ASSERT_EQ(Load("calls = 0\nfunction AI(id) calls = calls + 1 seen = id end\n"), 0);
  for (int step = 0; step < 60; ++step) {
    EXPECT_EQ(Run(), 0);
    m_clock->Advance(16);
  }
  // Steps at 0, 16, ... 944 ms: a call at 0, 144, 288, 432, 576, 720 and 864.
  EXPECT_EQ(Global("calls"), 7);
  EXPECT_EQ(Global("seen"), kCompanion);
}

TEST_F(CompanionAI, AStepOrAnAttackAtTheClocksZeroHoldsTheNextBack) {
  // The clock wraps through 0: a time of 0 is as real as any other.
  NotedNpc* monster = Appear(kMonster, 1002, CGameActor::kKindMonster, kStartX + 3, kStartY);
  ASSERT_NE(monster, nullptr);
  MakeMercenary();
  SessionCompanions().MercWord(CSessionCompanions::kMercAttackInterval) = 500;
  ASSERT_EQ(Load("calls = 0\nfunction AI(id) calls = calls + 1 Attack(id, " + std::to_string(kMonster) + ") end\n",
                 CMercenaryAI::kKindMerc),
            0);
  m_clock->Advance(0u - plat::GetTickMs());
  Run();
  m_clock->Advance(16);
  Run();  // within 140 ms of the step at 0
  EXPECT_EQ(Global("calls"), 1);
  m_clock->Advance(200);
  Run();  // a step, but within the attack interval of the attack at 0
  EXPECT_EQ(Global("calls"), 2);
  m_clock->Advance(300);
  Run();
  EXPECT_EQ(Global("calls"), 3);
  const Bytes attack = Pkt(0x0233).I32(kCompanion).I32(kMonster).U8(0).Finish();
  EXPECT_EQ(Sent(), (std::vector<Bytes>{attack, attack}));
}

TEST_F(CompanionAI, CommandWordsPauseTheHomunculus) {
  ASSERT_EQ(Load("calls = 0\nfunction AI(id) calls = calls + 1 end\n"), 0);
  int32_t& word = SessionCompanions().HomunCommandWord();
  word = 29;
  Run();
  EXPECT_EQ(Global("calls"), 0);
  ASSERT_FALSE(m_companion->actions.empty());
  EXPECT_EQ(m_companion->actions.back(), (std::pair<int, int>{56, 0}));  // the performance, looping
  m_clock->Advance(1000);
  Run();  // the script goes on while the performance lasts
  EXPECT_EQ(Global("calls"), 1);
  EXPECT_EQ(word, 29);
  m_clock->Advance(2100);
  Run();  // the performance ends and the script runs again
  EXPECT_EQ(word, 0);
  EXPECT_EQ(m_companion->m_state, CGameActor::kStateStand);
  EXPECT_EQ(Global("calls"), 2);

  // Any other word holds the script for one step.
  word = 5;
  m_clock->Advance(200);
  Run();
  EXPECT_EQ(Global("calls"), 2);
  m_clock->Advance(16);
  Run();
  EXPECT_EQ(word, 0);
  EXPECT_EQ(Global("calls"), 3);

  // The mercenary never pauses for its word.
  MakeMercenary();
  ASSERT_EQ(Load("calls = 0\nfunction AI(id) calls = calls + 1 end\n", CMercenaryAI::kKindMerc), 0);
  SessionCompanions().MercCommandWord() = 29;
  Run();
  EXPECT_EQ(Global("calls"), 1);
}

TEST_F(CompanionAI, EachCommandIsReportedOnce) {
  AIMsgRecord move;
  move.words[0] = 1, move.words[1] = 10, move.words[2] = 12;
  m_companion->SetAIMsg(move, 0);
  AIMsgRecord attack;
  attack.words[0] = 3, attack.words[5] = kMonster;
  m_companion->SetAIResMsg(attack, 0);
  ASSERT_EQ(Load("function AI(id) first = GetMsg(id) again = GetMsg(id) reserved = GetResMsg(id) end\n"), 0);
  Run();
  EXPECT_EQ(GlobalList("first"), (std::vector<double>{1, 10, 12}));
  EXPECT_EQ(GlobalList("again"), (std::vector<double>{0}));
  // The homunculus may not attack what the player did not mark.
  EXPECT_EQ(GlobalList("reserved"), (std::vector<double>{3, 0}));
  const auto& lines = UIWindowMgr::GetInstance()->GetPendingChatLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, "text3286");
}

TEST_F(CompanionAI, NoCommandReadsFreshAfterTheScriptChangedTheAnswer) {
  // Each step spoils the answer it got in another way; the next step still
  // reads {0} and nothing more.
  ASSERT_EQ(Load("step = 0\n"
                 "function AI(id)\n"
                 "  step = step + 1\n"
                 "  local msg = GetMsg(id)\n"
                 "  seen = table.concat({tostring(msg[1]), tostring(msg[2]), tostring(msg[3]), #msg,\n"
                 "                       tostring(getmetatable(msg))}, ' ')\n"
                 "  if step == 1 then msg[1] = 1 msg[2] = 10 msg[3] = 12\n"
                 "  elseif step == 2 then msg[1] = nil\n"
                 "  elseif step == 3 then table.insert(msg, 3) rawset(msg, 2, 7)\n"
                 "  elseif step == 4 then setmetatable(msg, {__index = function() return 9 end})\n"
                 "  end\n"
                 "end\n"),
            0);
  for (int step = 1; step <= 5; ++step) {
    SCOPED_TRACE(step);
    m_clock->Advance(CMercenaryAI::kRunIntervalMs);
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(GlobalText("seen"), "0 nil nil 1 nil");
    EXPECT_EQ(Global("step"), step);
  }
  // A command after all that is still told once, in a table of its own.
  AIMsgRecord move;
  move.words[0] = 1, move.words[1] = 10, move.words[2] = 12;
  m_companion->SetAIMsg(move, 0);
  m_clock->Advance(CMercenaryAI::kRunIntervalMs);
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(GlobalText("seen"), "1 10 12 3 nil");
}

TEST_F(CompanionAI, MovesGoOutPackedAndNotFarther24Cells) {
  ASSERT_EQ(Load("function AI(id) Move(id, 25, 22) Move(id, 34, 34) MoveToOwner(id) MoveToOwner(4) end\n"), 0);
  Run();
  // From (21, 22): 4 cells is near enough, 25 cells is not; an id that is
  // no companion moves nothing.
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Pkt(0x0232).I32(kCompanion).Bytes(Packed(25, 22)).Finish(),
                                        Pkt(0x0234).I32(kCompanion).Finish()}));
}

TEST_F(CompanionAI, OnlyTheMercenaryActsOnAnUnmarkedMonster) {
  NotedNpc* monster = Appear(kMonster, 1002, CGameActor::kKindMonster, kStartX + 3, kStartY);
  ASSERT_NE(monster, nullptr);
  const std::string script = "function AI(id) x, y = GetV(1, " + std::to_string(kMonster) + ") Attack(id, " +
                             std::to_string(kMonster) + ") enemy = IsMonster(" + std::to_string(kMonster) + ") end\n";
  ASSERT_EQ(Load(script), 0);
  Run();
  EXPECT_EQ(Global("x"), -1);
  EXPECT_EQ(Global("y"), -1);
  EXPECT_EQ(Global("enemy"), 1);
  EXPECT_TRUE(Sent().empty());

  MakeMercenary();
  ASSERT_EQ(Load(script, CMercenaryAI::kKindMerc), 0);
  Run();
  EXPECT_EQ(Global("x"), kStartX + 3);
  EXPECT_EQ(Global("y"), kStartY);
  EXPECT_EQ(Sent(), std::vector<Bytes>{Pkt(0x0233).I32(kCompanion).I32(kMonster).U8(0).Finish()});
}

TEST_F(CompanionAI, RepeatedTracesWriteOneLineAndTheFileStaysBounded) {
  g_commandSwitches.traceAi = 1;
  ASSERT_EQ(Load("function AI(id) TraceAI('near') TraceAI('near') TraceAI('far') TraceAI('near') end\n"), 0);
  Run();
  std::istringstream lines(ReadFile("TraceAI.txt"));
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line.substr(line.rfind(' ') + 1));
  EXPECT_EQ(got, (std::vector<std::string>{"near\r", "far\r", "near\r"}));

  const std::string path = m_dir.File("bounded.txt");
  for (int i = 0; i < 40; ++i)
    companion_ai::AppendTraceLine(path, std::string(30, 'a') + std::to_string(i) + "\r\n", 200);
  const std::string kept = ReadFile("bounded.txt");
  EXPECT_LE(kept.size(), 200u);
  EXPECT_EQ(kept.substr(kept.size() - 4), "39\r\n");
}

TEST_F(CompanionAI, BadScriptsAreStoppedOrRefusedWithoutHarm) {
  struct Case {
    const char* what;
    std::string script;
    int result;
  };
  const Case cases[] = {
      {"never returns", "function AI(id) while true do end end", 1},
      {"catches its own stop", "function AI(id) while true do pcall(function() while true do end end) end end", 1},
      {"takes the hook off", "function AI(id) if debug.sethook then debug.sethook() end while true do end end", 1},
      {"loops in a coroutine", "function AI(id) coroutine.wrap(function() while true do end end)() end", 1},
      // A message handler runs where the error is raised: for the stop, that
      // is inside the count hook, where no hook runs.
      {"loops in its message handler",
       "function AI(id) xpcall(function() while true do end end, function(e) while true do end end) end", 1},
      {"loops in the message handler of its own error",
       "function AI(id) xpcall(function() error('x') end, function(e) while true do end end) end", 1},
      {"loops in a message handler in a coroutine",
       "function AI(id) coroutine.wrap(function() xpcall(function() while true do end end, "
       "function(e) while true do end end) end)() end",
       1},
      {"loops in a message handler of a sort's comparison",
       "function AI(id) table.sort({3, 2, 1}, function(a, b) xpcall(function() while true do end end, "
       "function(e) while true do end end) return a < b end) end",
       1},
      {"catches its stop in coroutines and goes on",
       "function AI(id) while true do coroutine.resume(coroutine.create(function() while true do end end)) end end", 1},
      {"fails with an object that loops when made text",
       "function AI(id) error(setmetatable({}, {__tostring = function() while true do end end})) end", 1},
      {"makes coroutines without end", "function AI(id) while true do coroutine.create(AI) end end", 1},
      {"swaps the host of a function",
       "function AI(id) if debug.setupvalue then debug.setupvalue(Attack, 1, newproxy()) end Attack(id, 4) end", 0},
      {"fails", "function AI(id) error('boom') end", 1},
      {"no AI at all", "x = 1", 1},
      {"eats memory", "function AI(id) local t = {} while true do t[#t + 1] = string.rep('x', 1000000) .. #t end end",
       1},
      {"wrong arguments",
       "function AI(id) Move('a', {}, nil) GetV() GetV(1) GetV(1, 'x') GetV(2, id) GetV(99, id) Attack() "
       "Attack(id, 'x') SkillObject(1) SkillGround() GetMsg('x') GetResMsg() TraceAI(5) TraceValue({}) "
       "MoveToOwner(nil) IsMonster() GetV(1 / 0, id) Move(id, 1e300, 0) Move(id, 0 / 0, 1) "
       "SkillGround(id, 1, 8001, 1e300, 2) end",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ClearMessageBoxLog();
    ASSERT_EQ(Load(c.script), 0);
    EXPECT_EQ(Run(), c.result);
    EXPECT_EQ(Boxes(), c.result == 1 ? 1u : 0u);
    EXPECT_EQ(m_ai->m_lua == nullptr, c.result == 1);
    EXPECT_TRUE(Sent().empty());
  }

  // Finalizers run outside every step: a script cannot give one to a
  // userdata (no newproxy, no file handles, no debug.setmetatable), so
  // closing the state ends.
  ASSERT_EQ(Load("local endless = function() while true do end end\n"
                 "if newproxy then keep = newproxy(true) getmetatable(keep).__gc = endless end\n"
                 "if io then getmetatable(io.stdout).__gc = endless end\n"
                 "if debug.setmetatable then debug.setmetatable(1, {__gc = endless}) end\n"
                 "function AI(id) end\n"),
            0);
  EXPECT_EQ(Run(), 0);
  m_ai.reset();

  // Through the actor: a failing script is loaded again on the next step.
  WriteFile("AI/AI.lua", "function AI(id) error('again') end");
  m_companion->OnProcess();
  m_companion->OnProcess();
  ASSERT_NE(m_companion->m_homunAI->m_lua, nullptr);
  plat::ClearMessageBoxLog();
  m_companion->OnProcess();
  EXPECT_EQ(m_companion->m_homunAI->m_lua, nullptr);
  EXPECT_EQ(Boxes(), 1u);
  m_companion->OnProcess();
  EXPECT_NE(m_companion->m_homunAI->m_lua, nullptr);
  // The reloaded script fails the same way: its box is not shown again.
  m_clock->Advance(200);
  m_companion->OnProcess();
  EXPECT_EQ(m_companion->m_homunAI->m_lua, nullptr);
  EXPECT_EQ(Boxes(), 1u);
}

// What a downloaded script tries beyond its allow-list: each probe runs in
// a protected call and must fail there, with nothing written, removed,
// read or run outside the state.
TEST_F(CompanionAI, HostileScriptsAreRefused) {
  WriteFile("AI/keep.txt", "kept");
  WriteFile("outside.lua", "escaped = 1");
  WriteFile("AI/compiled.lua", std::string("\x1bLua\x51", 5) + std::string(40, '\0'));
  const char* const probes[] = {
      "io.open('AI/written.txt', 'w'):write('x')",
      "for line in io.lines('/proc/self/cmdline') do end",
      "io.read()",
      "io.output('AI/written.txt')",
      "os.remove('AI/keep.txt')",
      "os.rename('AI/keep.txt', 'AI/moved.txt')",
      "os.tmpname()",
      "assert(os.getenv('HOME'))",
      "os.execute('touch AI/written.txt')",
      "os.exit(1)",
      "package.loadlib('libc.so.6', 'system')",
      "require('socket.core')",
      "require('io')",
      "dofile('/etc/hostname')",
      "dofile('outside.lua')",
      "dofile('AI/../outside.lua')",
      "dofile('./AI/USER_AI/../../outside.lua')",
      "require('../outside')",
      "loadfile('AI/keep.txt')",
      "loadstring(string.dump(function() end))()",
      "load(function() return nil end)",
      "string.dump(function() end)",
      "('x'):dump()",
      "dofile('AI/compiled.lua')",
      "require('AI.compiled')",
      "debug.setlocal(1, 1, {})",
      "debug.getinfo(2, 'f').func()",
      "debug.sethook()",
      "debug.getregistry()",
      "debug.getupvalue(Attack, 1)",
      "debug.setupvalue(Attack, 1, 0)",
      "newproxy(true)",
      "getmetatable('').__index.dump(print)",
  };
  for (const char* probe : probes) {
    SCOPED_TRACE(probe);
    plat::ClearMessageBoxLog();
    ASSERT_EQ(Load(std::string("ok, err = pcall(function() ") + probe + " end)\nfunction AI(id) end\n"), 0);
    lua_getglobal(m_ai->m_lua, "ok");
    EXPECT_FALSE(lua_toboolean(m_ai->m_lua, -1));
    lua_pop(m_ai->m_lua, 1);
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(std::isnan(Global("escaped")));
  }
  EXPECT_FALSE(std::filesystem::exists(m_dir.File("AI/written.txt")));
  EXPECT_FALSE(std::filesystem::exists(m_dir.File("AI/moved.txt")));
  EXPECT_EQ(ReadFile("AI/keep.txt"), "kept");
  EXPECT_EQ(Boxes(), 0u);

  // The host's own caller of AI is out of reach (it reads its argument as
  // a pointer): asking for it is an error, not a crash.
  ASSERT_EQ(Load("function AI(id) debug.getinfo(2, 'f').func() end"), 0);
  EXPECT_EQ(Run(), 1);

  // What a script may use still works.
  ASSERT_EQ(Load("t = {os.time() > 0, os.clock() >= 0, #os.date('%Y') == 4, math.floor(2.5) == 2,\n"
                 "  string.format('%d', 7) == '7', select('#', 1, 2) == 2, type(debug.traceback()) == 'string',\n"
                 "  coroutine.wrap(function() coroutine.yield(5) end)() == 5, pcall(error) == false,\n"
                 "  setmetatable({}, {__index = function() return 1 end}).x == 1, tonumber('12') == 12,\n"
                 "  (' a '):gsub(' ', '') == 'a', print('nothing') == nil}\n"
                 "good = 0 for _, v in ipairs(t) do if v then good = good + 1 end end\n"
                 "function AI(id) end\n"),
            0);
  EXPECT_EQ(Global("good"), 13);
}

// A script split over files of its folder: require by module name and by
// path (each file once), dofile by path, and the script's results.
TEST_F(CompanionAI, AScriptSplitOverFilesRuns) {
  WriteFile("AI/USER_AI/Const.lua", "loads = (loads or 0) + 1\nreturn {follow = 3}\n");
  WriteFile("AI/USER_AI/Util.lua", "function Far(a, b) return math.abs(a - b) > Const.follow end\n");
  WriteFile("AI/USER_AI/Extra.lua", "return 'extra', 2\n");
  ASSERT_EQ(Load("Const = require 'AI.USER_AI.Const'\n"
                 "again = require('AI.USER_AI.Const') == Const\n"
                 "require './AI/USER_AI/Util.lua'\n"
                 "word, number = dofile('AI\\\\USER_AI\\\\Extra.lua')\n"
                 "function AI(id) far = Far(1, 5) and 1 or 0 end\n"),
            0);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Global("loads"), 1);
  EXPECT_EQ(Global("far"), 1);
  EXPECT_EQ(GlobalText("word"), "extra");
  EXPECT_EQ(Global("number"), 2);
  lua_getglobal(m_ai->m_lua, "again");
  EXPECT_TRUE(lua_toboolean(m_ai->m_lua, -1));
  lua_pop(m_ai->m_lua, 1);
  EXPECT_EQ(Boxes(), 0u);
}

// Library and host calls that would hold the game loop for seconds (the
// matcher backtracking or comparing back-references, 2^31 empty copies, huge
// formats, sorts and joins, long comparisons, far inserts, loads, the
// collector's pace, long chat and trace lines, searches from far off the map,
// dates of many conversions, message handlers after the stop) end within the
// step's time, stopped or refused, whether AI makes them or the main chunk as
// the script loads. The trace file keeps its limit.
TEST_F(CompanionAI, LongLibraryCallsEndWithinTheStepsTime) {
  // A file as big as a script may be: a long comment.
  WriteFile("AI/Big.lua", "--[[" + std::string(size_t{1} << 20, 'c').substr(8) + "]]\n");
  g_commandSwitches.traceAi = 1;
  struct Case {
    const char* what;
    const char* body;
    const char* refusal = nullptr;  // the error it is refused with; null: stopped
  };
  const Case cases[] = {
      {"a backtracking pattern", "string.find(string.rep('a', 5000), '.-.-.-.-.-.-b')"},
      {"a backtracking gsub", "string.gsub(string.rep('a', 3000), '(.-)(.-)(.-)(.-)b', '%1')"},
      {"a backtracking gmatch", "for w in string.gmatch(string.rep('a', 3000), '.-.-.-.-b') do end"},
      // Each start and each step of 'a-' compares every back-reference.
      {"back-references", "string.find(string.rep('a', 30), '(b*)a-' .. string.rep('%1', 2 ^ 19 - 64) .. 'c')"},
      // A pattern too short to make the hook come more often, in calls too
      // short to look at the clock by their own count.
      {"back-references in many short calls",
       "local find, s, p = string.find, string.rep('a', 22), '(b*)a-' .. string.rep('%1', 2000) .. 'c' "
       "while true do find(s, p) find(s, p) find(s, p) find(s, p) end"},
      {"a deep pattern", "string.find(string.rep('a', 100000), string.rep('a?', 100000))", "pattern too complex"},
      {"a plain find of a long needle",
       "local s = string.rep('a', 1000000) string.find(s, string.rep('a', 500000) .. 'b', 1, true)"},
      {"the huge rep", "string.rep('', 2^31 - 1) string.rep('x', 2^31 - 1)", "resulting string too large"},
      {"reps without end", "while true do local s = string.rep('xy', 500000) end"},
      {"a huge format width", "string.format('%99999999d', 1)", "invalid format"},
      {"formats without end", "local s = string.rep('x', 500000) while true do string.format('%s%s', s, s) end"},
      {"a long concat",
       "local t = {} for i = 1, 10000 do t[i] = 'x' end while true do table.concat(t, string.rep(',', 100)) end"},
      {"a long sort", "local t = {} for i = 1, 60000 do t[i] = -i end while true do table.sort(t) end"},
      {"long comparisons",
       "local a = string.rep('a', 500000) .. 'b' local b = string.rep('a', 500000) .. 'c' "
       "while true do local x = a < b end"},
      {"long subs", "local s = string.rep('a', 1000000) while true do local x = s:sub(1) end"},
      {"numbers from long texts", "local s = string.rep('1', 1000000) while true do local x = tonumber(s) end"},
      {"a caught stop", "while true do pcall(string.find, string.rep('a', 5000), '.-.-.-.-.-.-b') end"},
      {"full collections", "local t = {} for i = 1, 50000 do t[i] = {} end while true do collectgarbage() end"},
      {"an insert at a far position", "table.insert({}, -2 ^ 31 + 2, 1)"},
      {"long comparisons of NULs",
       "local a = string.rep('\\0', 1000000) local b = a .. 'x' while true do local x = a < b end"},
      {"comparisons of NULs a coroutine made",
       "local a, b = coroutine.wrap(function() local s = string.rep('\\0', 1000000) return s, s .. 'x' end)() "
       "while true do local x = a < b end"},
      {"comparisons of NULs in a coroutine made before the strings",
       "local co = coroutine.wrap(function(a, b) while true do local x = a < b end end) "
       "local a = string.rep('\\0', 1000000) co(a, a .. 'x')"},
      // A text of megabytes would make one comparison a long instruction.
      {"comparisons of the longest NULs a rep makes",
       "local s = string.rep('\\0', 2 ^ 24) while true do local x = s < s end", "resulting string too large"},
      {"comparisons of NULs joined past the longest text",
       "local s = string.rep('\\0', 2 ^ 19) s = s .. s .. s while true do local x = s < s end", "not enough memory"},
      {"a sort of texts of NULs",
       "local s = string.rep('\\0', 1000000) local t = {} for i = 1, 100 do t[i] = s end while true do table.sort(t) "
       "end"},
      {"a long set in a pattern", "string.find(string.rep('b', 4000), '[' .. string.rep('a', 1000000) .. ']')"},
      {"long chat lines", "local s = string.rep('x', 1000000) while true do TraceValue(s) end"},
      {"long trace lines", "local s = string.rep('t', 1000000) while true do TraceAI(s) TraceAI(s .. 'x') end"},
      {"moves far off the map",
       "local x, y = GetV(1, GetV(0)) while true do Move(id, x - 1e8, y - 3e7) Move(id, 2 ^ 31 - 1, y) end"},
      {"loads of a big file", "while true do dofile('AI/Big.lua') dofile('AI/Big.lua') dofile('AI/Big.lua') end"},
      // Each %s is a call of mktime: the format's length is no measure of
      // its work.
      {"a date of many conversions", "os.date(string.rep('%s', 2 ^ 19 - 64), 0)"},
      // No handler of the script runs once the step is stopped (these would
      // set `handled`), whatever stopped it.
      {"a message handler after the hook's stop",
       "xpcall(function() while true do end end, function(e) handled = 1 return e end)"},
      {"a message handler after a library call's stop",
       "xpcall(function() string.find(string.rep('a', 5000), '.-.-.-.-.-.-b') end, "
       "function(e) handled = 1 return e end)"},
      {"a message handler after a stop in a coroutine",
       "xpcall(coroutine.wrap(function() while true do end end), function(e) handled = 1 return e end)"},
      {"a failing message handler after a stop",
       "xpcall(function() while true do end end, function(e) handled = 1 error(e) end)"},
      {"a message handler of a caught stop",
       "while true do pcall(xpcall, function() while true do end end, function(e) handled = 1 end) end"},
      {"the collector without a step limit",
       "local head for i = 1, 40000 do head = {head} end collectgarbage('setpause', 0) "
       "collectgarbage('setstepmul', 0) while true do local a, b, c, d, e, f, g, h = {}, {}, {}, {}, {}, {}, {}, {} "
       "end"},
  };
  for (const Case& c : cases) {
    for (const bool atLoad : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (atLoad ? ", as the main chunk" : ", in AI"));
      plat::ClearMessageBoxLog();
      m_ai.reset();
      std::chrono::nanoseconds start{};
      if (atLoad) {
        start = testsupport::ThreadCpuTime();
        EXPECT_EQ(Load("local id = " + std::to_string(kCompanion) + "\n" + c.body + "\nfunction AI(id) end\n"), 3);
        // The state stays open after a failed load.
        EXPECT_TRUE(std::isnan(Global("handled")));
      } else {
        ASSERT_EQ(Load(std::string("function AI(id) ") + c.body + " end\n"), 0);
        start = testsupport::ThreadCpuTime();
        EXPECT_EQ(Run(), 1);
      }
      // The step's work, on the processor: the budget and the work of one
      // library call beyond it, with room for a sanitizer build. Unbounded,
      // each of these works for five seconds or more. (The processor time
      // leaves out the waits of a loaded machine, which only end the step
      // sooner in work.)
      const auto workMs = std::chrono::duration_cast<std::chrono::milliseconds>(testsupport::ThreadCpuTime() - start);
      EXPECT_LE(workMs.count(), CMercenaryAI::kStepBudgetMs + 1000);
      ASSERT_EQ(Boxes(), 1u);
      const std::string shown = plat::GetMessageBoxLog().back().text;
      if (c.refusal) {
        EXPECT_NE(shown.find(c.refusal), std::string::npos) << shown;
      } else {
        EXPECT_EQ(shown, std::string(companion_ai::ScriptSandbox::kTooLongText) + "\n");
      }
    }
  }
  // On a loaded machine a step may end before its first trace line, so the
  // file may not exist; when it does, it keeps its limit.
  std::error_code missing;
  const uintmax_t traced = std::filesystem::file_size(m_dir.File("TraceAI.txt"), missing);
  if (!missing) {
    EXPECT_LE(traced, uintmax_t{CMercenaryAI::kTraceFileLimit});
  }
}

// Every host call counts as work of the step: once its time is over (here
// from the start), a script that calls any of them in a loop is stopped
// within 64 calls, before the count hook's thousand instructions would stop
// it. The main chunk runs the loop, so the state stays open to be read.
TEST_F(CompanionAI, EveryHostCallCountsTowardTheStepsEnd) {
  testsupport::ExpiredScriptSteps expired;
  const char* const calls[] = {
      "GetActors()",
      "Trace('x')",
      "GetTick()",
      "SkillGround(id, 1, 8001, 30, 30)",
      "IsMonster(id)",
      "TraceAI('x')",
      "MoveToOwner(id)",
      "Move(id, 1, 1)",
      "GetMsg(id)",
      "GetResMsg(id)",
      "SkillObject(id, 1, 8001, id)",
      "Attack(id, id)",
      "TraceValue('x')",
      "GetV(1, id)",
  };
  for (const char* call : calls) {
    SCOPED_TRACE(call);
    plat::ClearMessageBoxLog();
    EXPECT_EQ(Load("local id = " + std::to_string(kCompanion) + "\nmade = 0\nwhile true do made = made + 1 " + call +
                   " end\n"),
              3);
    EXPECT_LE(Global("made"), 64);
    EXPECT_EQ(plat::GetMessageBoxLog().back().text, std::string(companion_ai::ScriptSandbox::kTooLongText) + "\n");
  }
}

// A script asks for a command as often as it likes; the server gets what
// the player's own input could send: one request of each kind per step,
// attacks once an attack interval.
TEST_F(CompanionAI, EachCommandGoesOutOncePerStep) {
  MakeMercenary();
  NotedNpc* monster = Appear(kMonster, 1002, CGameActor::kKindMonster, kStartX + 3, kStartY);
  ASSERT_NE(monster, nullptr);
  m_mode->PendingRequests().m_bSkillUpPending = 1;
  Handle(Pkt(0x07e1).U16(8210).U32(16).U16(5).U16(9).U16(3).U8(0).Finish());
  const std::string id = std::to_string(kCompanion), target = std::to_string(kMonster);
  ASSERT_EQ(Load("function AI(id) for i = 1, 50 do\n"
                 "  Move(id, " +
                     std::to_string(kStartX + 2) + " + i % 3, " + std::to_string(kStartY) +
                     ")\n"
                     "  MoveToOwner(id) Attack(id, " +
                     target +
                     ")\n"
                     "  SkillObject(id, 1, 8210, " +
                     target +
                     ") SkillGround(id, 1, 8210, 30, 30)\n"
                     "end end\n",
                 CMercenaryAI::kKindMerc),
            0);
  ReceivedIds();
  size_t before = m_peer->Received().size();
  auto countSent = [&](std::map<int, int>* counts) {
    ReceivedIds();
    const auto& all = m_peer->Received();
    for (size_t i = before; i < all.size(); ++i) ++(*counts)[all[i].id];
    before = all.size();
  };
  ASSERT_EQ(Run(), 0);
  std::map<int, int> first;
  countSent(&first);
  EXPECT_EQ(first, (std::map<int, int>{{0x0232, 1}, {0x0233, 1}, {0x0234, 1}, {0x083C, 1}, {0x0438, 1}}));
  // The next step may send again (the attack waits for its interval).
  m_clock->Advance(CMercenaryAI::kRunIntervalMs);
  ASSERT_EQ(Run(), 0);
  std::map<int, int> second;
  countSent(&second);
  EXPECT_EQ(second[0x0232], 1);
  EXPECT_EQ(second[0x0234], 1);
  EXPECT_EQ(second[0x083C], 1);
  EXPECT_EQ(second[0x0438], 1);
  EXPECT_LE(second[0x0233], 1);
}

// However often a script calls them, SkillGround's refusal (a homunculus
// without a marked target) and TraceValue each write one chat line a step.
TEST_F(CompanionAI, EachFunctionWritesOneChatLineAStep) {
  const auto& lines = UIWindowMgr::GetInstance()->GetPendingChatLines();
  ASSERT_EQ(Load("step = 0\n"
                 "function AI(id) step = step + 1\n"
                 "  for i = 1, 500 do SkillGround(id, 1, 8001, 30, 30) TraceValue('trace ' .. step .. ' ' .. i) end\n"
                 "end\n"),
            0);
  for (int step = 1; step <= 2; ++step) {
    SCOPED_TRACE(step);
    const size_t before = lines.size();
    m_clock->Advance(CMercenaryAI::kRunIntervalMs);
    ASSERT_EQ(Run(), 0);
    std::vector<std::string> shown;
    for (size_t i = before; i < lines.size(); ++i) shown.push_back(lines[i].text);
    EXPECT_EQ(shown, (std::vector<std::string>{"text3287", "trace " + std::to_string(step) + " 1"}));
  }
}

// The default data's script, one step from a fresh state each: it follows
// the owner when more than three cells away on an axis (unless already
// walking) and obeys the player's move and attack commands.
TEST_F(CompanionAI, TheDefaultScriptFollowsAndObeys) {
  NotedNpc* monster = Appear(kMonster, 1002, CGameActor::kKindMonster, kStartX + 3, kStartY);
  ASSERT_NE(monster, nullptr);
  const Bytes toOwner = Pkt(0x0234).I32(kCompanion).Finish();
  struct Case {
    const char* what;
    int dx, dy;
    bool walking, merc;
    AIMsgRecord command;
    std::vector<Bytes> sent;
    uint32_t options = 0;  // 2: hidden, its own cell unknown to the script
  };
  const Case cases[] = {
      {"beside the owner", 1, 0, false, false, {}, {}},
      {"three cells away on both axes", -3, 3, false, false, {}, {}},
      {"four cells east", 4, 0, false, false, {}, {toOwner}},
      {"four cells north", 0, -4, false, false, {}, {toOwner}},
      {"far but already walking", 6, 0, true, false, {}, {}},
      {"a move command",
       1,
       0,
       false,
       false,
       {{1, kStartX + 4, kStartY}},
       {Pkt(0x0232).I32(kCompanion).Bytes(Packed(kStartX + 4, kStartY)).Finish()}},
      {"a move command, far away",
       6,
       0,
       false,
       false,
       {{1, kStartX + 5, kStartY}},
       {Pkt(0x0232).I32(kCompanion).Bytes(Packed(kStartX + 5, kStartY)).Finish()}},
      {"its own cell unknown", 6, 0, false, false, {}, {}, 2},
      {"the mercenary attacks",
       6,
       0,
       false,
       true,
       {{3, 0, 0, 0, 0, kMonster}},
       {Pkt(0x0233).I32(kCompanion).I32(kMonster).U8(0).Finish()}},
      // The homunculus is told no target for an unmarked monster: it follows.
      {"the homunculus may not attack", 6, 0, false, false, {{3, 0, 0, 0, 0, kMonster}}, {toOwner}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.merc)
      MakeMercenary();
    else
      SessionCompanions().m_homunId = kCompanion, SessionCompanions().m_mercId = -1;
    m_mode->CellToWorld(kStartX + c.dx, kStartY + c.dy, &m_companion->m_pos.x, &m_companion->m_pos.z);
    m_companion->m_state = c.walking ? CGameActor::kStateWalk : CGameActor::kStateStand;
    m_companion->m_options = c.options;
    m_companion->SetAIMsg({}, 0);
    m_companion->SetAIMsg({}, 1);
    m_companion->SetAIMsg(c.command, c.merc ? 1 : 0);
    ASSERT_EQ(Load(tools::CompanionAIScript(), c.merc ? CMercenaryAI::kKindMerc : CMercenaryAI::kKindHomun), 0);
    m_clock->Advance(1000);  // past the attack interval of the case before
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(Boxes(), 0u);
  }
}

TEST_F(CompanionAI, TheNpcMarkFollowsTheMarkTable) {
  constexpr int32_t kGuide = 130003;
  NotedNpc* guide = Appear(kGuide, 100, CGameActor::kKindNpc, kStartX + 2, kStartY + 2);
  ASSERT_NE(guide, nullptr);
  guide->OnProcess();
  EXPECT_EQ(guide->m_markEffect, nullptr);
  m_mode->Marks().m_questMarks[kGuide] = QuestMark{10, 10, 2, 1};
  guide->OnProcess();
  CGameObject* first = guide->m_markEffect;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(guide->m_markKind, 2);
  guide->OnProcess();  // the same mark: kept
  EXPECT_EQ(guide->m_markEffect, first);
  m_mode->Marks().m_questMarks[kGuide].icon = 3;
  guide->OnProcess();
  EXPECT_NE(guide->m_markEffect, first);
  EXPECT_EQ(guide->m_markSubKind, 3);
  m_mode->Marks().m_questMarks[kGuide].kind = CNpc::kNoMark;
  guide->OnProcess();
  EXPECT_EQ(guide->m_markEffect, nullptr);
  EXPECT_EQ(guide->m_markKind, CNpc::kNoMark);
}

}  // namespace

namespace {

// The whole road with the default data's script: the server names the
// homunculus, sends its status and its entry; the player walks away and the
// homunculus's script asks to follow within 300 ms of the walk's end.
class CompanionRoad : public ActorPackets {
 protected:
  void SetUp() override {
    ActorPackets::SetUp();
    SetNpcActorMakers({nullptr, nullptr, []() -> CGameActor* { return new CNpc; }});
  }
  void TearDown() override {
    SetNpcActorMakers({});
    ActorPackets::TearDown();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      m_clock->Advance(1000 / 60);
      m_mode->RunLogicStep();
    }
  }
};

TEST_F(CompanionRoad, TheHomunculusFollowsItsOwnerWithItsGaugeOverIt) {
  std::string error;
  ASSERT_TRUE(tools::WriteCompanionAIDefaultData(m_dir.Path(), &error)) << error;
  Handle(Pkt(0x0230).U8(0).U8(0).I32(kCompanion).I32(0).Finish());
  auto status = Pkt(0x022e).Fixed("Lif", 24).U8(0).U16(3).U16(80).U16(250).U16(0);
  for (int i = 0; i < 8; ++i) status.U16(10);
  Handle(status.U16(90).U16(100).U16(20).U16(40).U32(0).U32(100).U16(0).U16(1).Finish());
  Bytes entry = EntryPacket(kEntries[8], kCompanion, kStartX, kStartY + 1);
  entry[4] = CGameActor::kKindHomun;
  entry[23] = 6002 & 0xFF, entry[24] = 6002 >> 8;
  Handle(entry);
  EXPECT_EQ(SessionCompanions().m_ownHomunOnMap, 1);
  auto* homun = dynamic_cast<CNpc*>(Actor(kCompanion));
  ASSERT_NE(homun, nullptr);
  Steps(3);  // the script is made and loaded
  ASSERT_NE(homun->m_homunAI, nullptr);
  ASSERT_NE(homun->m_homunAI->m_lua, nullptr);
  EXPECT_NE(homun->m_companionGage, nullptr);
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());

  // Six cells east.
  const int toX = kStartX + 6;
  Handle(Pkt(0x0087)
             .U32(SessionClock().GetServerTick())
             .U8(kStartX >> 2)
             .U8((kStartX & 3) << 6 | kStartY >> 4)
             .U8((kStartY & 15) << 4 | toX >> 6)
             .U8((toX & 63) << 2 | kStartY >> 8)
             .U8(kStartY)
             .U8(0x88)
             .Finish());
  CGameActor* player = m_mode->m_world->GetPlayer<CGameActor>();
  int px = 0, py = 0;
  for (int i = 0; i < 180 && px != toX; ++i) {
    Steps(1);
    m_mode->GetPlayerCell(&px, &py);
  }
  ASSERT_EQ(px, toX);
  ASSERT_NE(player, nullptr);
  const size_t before = m_peer->Received().size();
  Steps(18);  // 300 ms
  ReceivedIds();
  bool follows = false;
  const auto& all = m_peer->Received();
  for (size_t i = before; i < all.size(); ++i) {
    const Bytes& p = all[i].bytes;
    if ((all[i].id == 0x0234 || all[i].id == 0x0232) && p.size() >= 6 && plat::LoadLeI32(p.data() + 2) == kCompanion)
      follows = true;
  }
  EXPECT_TRUE(follows);
  EXPECT_NE(homun->m_companionGage, nullptr);
}

}  // namespace
