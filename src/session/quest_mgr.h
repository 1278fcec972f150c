#pragma once
// The quest data of the quest windows. The quest scripts (a fixed set and
// every script of the quest script list) are loaded once into the session's
// shared Lua state; afterwards the manager answers the windows by calling
// Lua query functions, and builds the one-line text of a hunting condition
// from message texts. One instance per process (g_questMgr), made by the
// start-up chain of managers after the session's scripts, deleted by its
// teardown. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The outcome of a load, with the source unit and line that made it.
struct CLocatedResult {
  int32_t m_line = 0;
  std::string m_file;
  std::string m_message = "good";
  bool m_bOk = true;
};

// "LuaFiles514\lua files\quest\QuestLuaFileList": the names of the quest
// scripts, read at construction with a Lua state of its own.
class CQuestLuaFileList {
 public:
  CQuestLuaFileList();
  virtual ~CQuestLuaFileList() = default;
  CLocatedResult GetResult() const { return m_result; }
  CLocatedResult Load();

  CLocatedResult m_result;
  std::vector<std::string> m_fileList;
};

struct CQuestTabText {
  std::string m_text = "Error";
  std::string m_text2 = "Error";
  int32_t m_number = 0;
};

struct CQuestDesc {
  std::string m_npc1Name;
  std::string m_npc1Map;
  std::string m_npc1Sprite;
  int32_t m_npc1X = -1;
  int32_t m_npc1Y = -1;
  std::string m_npc2Name;
  std::string m_npc2Map;
  std::string m_npc2Sprite;
  int32_t m_npc2X = -1;
  int32_t m_npc2Y = -1;
  std::string m_infoText1;
  std::string m_infoText2;
  std::string m_title;
  std::string m_summary;
  std::array<std::string, 3> m_targets;
  int32_t m_timeLimit = 0;
  bool m_valid = false;
};

class CQuestMgr {
 public:
  // The target names of the player's own record of a quest (at most three
  // are used); empty when the player has no such record or it lists none.
  // Filled at start-up by the program (the quest list lives in the windows'
  // part of the session); unset means no records.
  using PlayerQuestTargets = std::vector<std::string> (*)(int questId);
  static void SetPlayerQuestTargets(PlayerQuestTargets query);
  static PlayerQuestTargets GetPlayerQuestTargets();

  // Creates the manager and loads the quest scripts; false (no manager) when
  // one exists or the script list could not be read (a box says why).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CQuestMgr* GetInstance();

  bool LoadQuestFiles();

  // The queries of the quest window: (found, answer). Not found gives the
  // defaults ("Error", "Error", 0 / an empty description).
  std::pair<bool, CQuestTabText> GetEpisodeName(const std::string& tab, int episode) const;
  std::pair<bool, CQuestTabText> GetChapterName(const std::string& tab, int episode, int chapter) const;
  std::pair<bool, CQuestTabText> GetSummary(const std::string& tab, int episode, int chapter, int index) const;
  // From the quest scripts, else from the quest display table.
  std::pair<bool, CQuestDesc> GetQuestDesc(int questId) const;

  // The monster properties of the flags as words, each followed by a blank,
  // then the level range (" Lv.10▲", " Lv.10~Lv.20", " Lv.30▼").
  static std::string MakeConditionText(uint32_t flags, int minLevel, int maxLevel);

  virtual ~CQuestMgr();
  CQuestMgr(const CQuestMgr&) = delete;
  CQuestMgr& operator=(const CQuestMgr&) = delete;

  bool m_ready = false;

 private:
  CQuestMgr();
};

extern CQuestMgr* g_questMgr;
