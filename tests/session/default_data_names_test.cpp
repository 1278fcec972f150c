// The generated default data answers every Lua function the program calls by
// name and holds every wave the program plays by name: the names are read
// from the program's sources, so a call or a sound added later without its
// data fails here.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern "C" {
#include <lua.h>
}

#include "app/client_info.h"
#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/lua_bridge_host.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "resource/wave_decode.h"
#include "session/quest_mgr.h"
#include "session/session.h"
#include "session/session_fixture.h"
#include "session/skill_data.h"
#include "tools/default_data_writer.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A source file with its comments taken out (texts kept), and the texts in
// it decoded, adjacent texts joined as the compiler joins them.
struct ScannedSource {
  std::string code;
  std::vector<std::string> texts;
};

ScannedSource Scan(const std::string& source) {
  ScannedSource out;
  std::string joined;
  bool inText = false;  // a text was read and no other token came since
  const size_t n = source.size();
  for (size_t i = 0; i < n;) {
    const char c = source[i];
    if (source.compare(i, 2, "//") == 0) {
      i = source.find('\n', i);
      if (i == std::string::npos) i = n;
      continue;
    }
    if (source.compare(i, 2, "/*") == 0) {
      const size_t end = source.find("*/", i + 2);
      i = end == std::string::npos ? n : end + 2;
      continue;
    }
    if (c == '\'' || c == '"') {
      const bool raw = c == '"' && i > 0 && source[i - 1] == 'R';
      size_t j = i + 1;
      std::string text;
      if (raw) {
        const size_t open = source.find('(', j);
        const std::string close = ")" + source.substr(j, open - j) + "\"";
        const size_t end = source.find(close, open);
        text = source.substr(open + 1, end - open - 1);
        j = end + close.size() - 1;
      } else {
        while (j < n && source[j] != c) {
          if (source[j] != '\\' || j + 1 >= n) {
            text += source[j++];
            continue;
          }
          const char e = source[j + 1];
          if (e == 'x') {
            size_t k = j + 2;
            while (k < n && std::isxdigit(static_cast<unsigned char>(source[k]))) ++k;
            text += static_cast<char>(std::stoi(source.substr(j + 2, k - j - 2), nullptr, 16) & 0xFF);
            j = k;
            continue;
          }
          text += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e == '0' ? '\0' : e;
          j += 2;
        }
      }
      out.code.append(source, i, j + 1 - i);
      if (c == '"') {
        joined = inText ? joined + text : text;
        inText = true;
      }
      i = j + 1;
      continue;
    }
    if (!std::isspace(static_cast<unsigned char>(c)) && inText) {
      out.texts.push_back(joined);
      inText = false;
    }
    out.code += c;
    ++i;
  }
  if (inText) out.texts.push_back(joined);
  return out;
}

std::vector<ScannedSource> ScanProgramSources() {
  std::vector<ScannedSource> sources;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(TOLV_SOURCE_DIR) / "src")) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) sources.push_back(Scan(ReadText(entry.path())));
  }
  return sources;
}

// The Lua functions called by a fixed name: the first text given to
// CallLuaFunction, or to the helpers that pass their first text on as the
// function's name.
std::set<std::string> CalledLuaFunctions(const std::vector<ScannedSource>& sources) {
  static const std::regex kCall(R"re(\b(CallLuaFunction|PlayLuaWave|LuaEffectId|AskNames)\s*\([^;"]*"(\w+)")re");
  std::set<std::string> names;
  for (const ScannedSource& source : sources) {
    if (source.code.find("Lua") == std::string::npos && source.code.find("AskNames") == std::string::npos) continue;
    for (auto it = std::sregex_iterator(source.code.begin(), source.code.end(), kCall); it != std::sregex_iterator();
         ++it) {
      const std::string name = (*it)[2];
      // A text made of signature letters is a signature: the name was a variable.
      if (name.find_first_not_of("bdls") != std::string::npos) names.insert(name);
    }
  }
  return names;
}

// Every wave the program names in full (patterns such as "EF_Coin%d.wav"
// are left to the writer's list).
std::set<std::string> NamedWaves(const std::vector<ScannedSource>& sources) {
  std::set<std::string> names;
  for (const ScannedSource& source : sources) {
    for (const std::string& text : source.texts) {
      std::string ending = text.size() > 4 ? text.substr(text.size() - 4) : std::string();
      for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (ending == ".wav" && text.find('%') == std::string::npos) {
        names.insert(text);
      }
    }
  }
  return names;
}

class GeneratedData : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLuaErrorBoxes();
    plat::ClearMessageBoxLog();
    std::string error;
    ASSERT_TRUE(tools::WriteDefaultData(m_folder.Path() + "/data", m_folder.Path(), &error)) << error;
  }
  void TearDown() override {
    SetLuaBridgeHost(m_oldLuaHost);
    CQuestMgr::DestroyInstance();
    CSession::DestroyInstance();
    ClientInfo::Reset();
  }
  void StartSession() {
    ASSERT_TRUE(CSession::CreateInstance());
    LoadClientInfo("clientinfo.xml");
    g_session->Init();
    ASSERT_TRUE(g_session->LoadStartupData());
    // The world map's scripts are run by the navigation's start-up hook,
    // which the session alone does not have.
    for (const char* script : {"worldviewdata_Language", "worldviewdata_list", "worldviewdata_table", "worldviewdata_f",
                               "worldviewdata_Info"}) {
      const std::string name = std::string("Lua Files\\worldviewdata\\") + script;
      EXPECT_TRUE(g_session->m_luaBridge->LoadScript(name.c_str(), true, false)) << name;
    }
    // The quest texts come with the quest scripts, loaded after start-up.
    ASSERT_TRUE(CQuestMgr::CreateInstance());
    EXPECT_TRUE(CQuestMgr::GetInstance()->LoadQuestFiles());
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& box : plat::GetMessageBoxLog()) texts.push_back(box.caption + ": " + box.text);
    return texts;
  }
  SessionFolder m_folder;
  LuaBridgeHost m_oldLuaHost = GetLuaBridgeHost();
};

TEST_F(GeneratedData, DefinesEveryLuaFunctionTheProgramCalls) {
  StartSession();
  const std::set<std::string> names = CalledLuaFunctions(ScanProgramSources());
  // The scan finds the calls (a broken scan must not pass by finding none).
  for (const char* known : {"GetSkillName", "GetSkillDescript", "IsLevelUseSkill", "GetSkillScale", "GetEffectID",
                            "ReqJobName", "GetUserHotKeyInfo", "query_quest_desc"})
    EXPECT_TRUE(names.count(known)) << known;
  lua_State* L = g_session->m_luaBridge->GetState();
  ASSERT_NE(L, nullptr);
  for (const std::string& name : names) {
    lua_getglobal(L, name.c_str());
    EXPECT_TRUE(lua_isfunction(L, -1)) << name << " is not defined by the default data";
    lua_pop(L, 1);
  }
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

// The skill table answers the skill windows' and packets' questions with
// its own entries, and "nothing known" for other skills.
TEST_F(GeneratedData, TheSkillScriptsAnswerForTheirSkillsAndFallBackForOthers) {
  StartSession();
  CLuaBridge* lua = g_session->m_luaBridge;
  struct Case {
    int skillId;
    const char* name;
    bool levelUse;
    int columns, rows;
  };
  for (const Case& c : {Case{1, "Basics", false, 0, 0}, Case{14, "Frost Bolt", true, 0, 0},
                        Case{12, "Ward Wall", false, 3, 3}, Case{9999, "Unknown-Skill", false, 0, 0}}) {
    SCOPED_TRACE(c.skillId);
    EXPECT_STREQ(GetSkillName(c.skillId), c.name);
    EXPECT_EQ(IsLevelUseSkill(c.skillId), c.levelUse);
    int columns = -1, rows = -1;
    EXPECT_TRUE(CallLuaFunction(lua, "GetSkillScale", "dd>dd", c.skillId, 1, &columns, &rows));
    EXPECT_EQ(columns, c.columns);
    EXPECT_EQ(rows, c.rows);
  }
  const char* text = nullptr;
  ASSERT_TRUE(CallLuaFunction(lua, "GetSkillDescript", "ddd>s", 2, 14, 0, &text));
  EXPECT_STREQ(text, "Frost Bolt\nMax Lv: 10\nShards of ice, one per level, on one target.");
  ASSERT_TRUE(CallLuaFunction(lua, "GetSkillDescript", "ddd>s", 2, 14, 1, &text));
  EXPECT_STREQ(text, "Frost Bolt");  // the hover box: the name line
  ASSERT_TRUE(CallLuaFunction(lua, "GetSkillDescript", "ddd>s", 2, 9999, 0, &text));
  EXPECT_STREQ(text, "");
  EXPECT_EQ(CSkillData(14).GetLevelUseSpAmount(3), 16);
  EXPECT_EQ(CSkillData(9999).GetLevelUseSpAmount(3), 0);

  // The skill-tree scripts fill the session's tier lists, as in the program.
  LuaBridgeHost host = m_oldLuaHost;
  host.addSkill = [](int list, int skillId, const char* name, int column, int row, int value) {
    g_session->AddTreeSkill(list, skillId, name, column, row, value);
  };
  host.addNeedSkill = [](int skillId, int needSkillId, int needLevel) {
    g_session->AddTreeSkillNeed(skillId, needSkillId, needLevel);
  };
  SetLuaBridgeHost(host);
  // A second job's tree: the novice's skills in list 0, the first job's in
  // list 1, the job's own in list 1 too (its tier is the last), with needs.
  g_session->m_job = 7;
  g_session->GetInheritJob();
  ASSERT_EQ(g_session->ExtraSkillLists()[0].size(), 3u);
  EXPECT_STREQ(g_session->ExtraSkillLists()[0].front().m_name, "Basics");
  EXPECT_EQ(g_session->ExtraSkillLists()[1].size(), 5u);
  const CSkillData* rush = g_session->FindSkillInLists(57);
  ASSERT_NE(rush, nullptr);
  EXPECT_EQ(rush->m_extraValues, (std::vector<int>{5, 5}));
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

TEST_F(GeneratedData, HoldsEveryWaveTheProgramPlaysAsAPcmTone) {
  const std::set<std::string> waves = NamedWaves(ScanProgramSources());
  EXPECT_GT(waves.size(), 100u);
  for (const char* known : {"_hit_fist1.wav", "effect\\EF_Bash.wav", "effect\\T_\xBA\xAE\xC6\xA8\xB1\xE8.wav"})
    EXPECT_TRUE(waves.count(known)) << known;
  for (const std::string& name : waves) {
    const std::string path = "data\\wav\\" + name;
    if (!plat::IsRegularFile(path)) {
      ADD_FAILURE() << "no wave for " << plat::ToUtf8(name, 949);
      continue;
    }
    const std::string host = plat::MapPath(path);
    const std::string bytes = ReadText(host);
    WaveFormat format;
    EXPECT_TRUE(ParseWave(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &format)) << host;
  }
}

}  // namespace
