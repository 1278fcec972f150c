#pragma once
// The achievement catalogue of "system\Achievement_list.lub": per id three
// texts and a number, the rewards, the resource (goal) entries, the UI type,
// and the ids each tab and sub-tab of the achievement window lists. The
// player's progress lives in the session. Made and loaded together by
// CreateInstance when the session is constructed (a failed load leaves no
// instance), destroyed with the session. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "session/achievement_records.h"
#include "session/result_msg.h"

struct lua_State;

class CAchievementMgr : public IAchievementSource {
 public:
  struct AchieveResource {
    std::string m_text;  // unique within one achievement
    int32_t m_value1 = 0;
    int32_t m_value2 = 0;
  };

  struct AchieveInfo {
    std::string m_text1;
    std::string m_text2;
    std::string m_text3;
    int32_t m_number = 0;
    int32_t m_rewardItem = -1;
    int32_t m_rewardTitle = -1;
    int32_t m_rewardBuff = -1;
    std::vector<AchieveResource> m_resources;
    int32_t m_uiType = 0;
    std::string m_uiTypeText;
  };

  // Whether the player completed an achievement (the session's progress
  // records); set by the program. Unset: nothing counts as completed.
  using CompletedQuery = bool (*)(int32_t id);
  static void SetCompletedQuery(CompletedQuery query);
  static CompletedQuery GetCompletedQuery();

  // Creates and loads; false (no instance) when one exists or the load fails.
  static bool CreateInstance();
  static void DestroyInstance();
  static CAchievementMgr* GetInstance();

  CResultMsg InsertAchieveInfo(int32_t id, const std::string& text1, const std::string& text2, const std::string& text3,
                               int32_t number);
  CResultMsg InsertAchieveResource(int32_t id, const std::string& text, int32_t value1, int32_t value2);
  CResultMsg SetRewardItem(int32_t id, int32_t value);
  CResultMsg SetRewardTitle(int32_t id, int32_t value);
  CResultMsg SetRewardBuff(int32_t id, int32_t value);
  CResultMsg SetUIType(int32_t id, int32_t type, const std::string& text);
  // Lists the id under tab * 10 + subTab (once per key).
  CResultMsg SetAchieveIDByTab(int32_t id, int32_t tab, int32_t subTab);

  // False (out untouched) for an id without a record.
  bool GetAchieveInfo(AchieveInfo& out, int32_t id) const;
  std::string GetInfoText2(int32_t id) const;
  int32_t GetInfoNumber(int32_t id) const;  // -1 without a record
  std::string GetUITypeText(int32_t id) const;
  // The session's questions (IAchievementSource); an id without a record
  // gives -1, UI type 0, an empty text and no resources.
  int32_t GetRewardTitle(int32_t id) const override;
  int GetUiType(int achievementId) const override;
  std::string GetFirstText(int achievementId) const override;
  std::vector<CAchievementResource> GetResources(int achievementId) const override;
  bool HasReward(int32_t id) const;
  // The ids (with copies of their records) of a sub-tab, or of the whole tab
  // with subTab -1. A listed id without a record gets a default record. False
  // at the first id listed twice in the tab; the ids met before stay in out.
  bool GetTabIds(std::map<int32_t, AchieveInfo>& out, int32_t tab, int32_t subTab);
  // Tab 0 counts every record.
  int32_t CountInTab(int32_t tab, int32_t subTab) const;
  int32_t CountCompletedInTab(int32_t tab, int32_t subTab) const;
  // The first tab position (ascending key) that lists the id.
  bool FindTabPosition(int32_t id, int32_t& tab, int32_t& subTab) const;

  static int Lua_InsertAchieveInfo(lua_State* L);
  static int Lua_InsertAchieveResource(lua_State* L);
  static int Lua_InsertAchieveRewardItem(lua_State* L);
  static int Lua_InsertAchieveRewardTitle(lua_State* L);
  static int Lua_InsertAchieveRewardBuff(lua_State* L);
  static int Lua_InsertAchieveUIType(lua_State* L);
  static int Lua_SetAchieveIDByTab(lua_State* L);

  ~CAchievementMgr() override;
  CAchievementMgr(const CAchievementMgr&) = delete;
  CAchievementMgr& operator=(const CAchievementMgr&) = delete;

  bool m_bOk = false;
  int32_t m_tabWidth = 10;
  std::map<int32_t, AchieveInfo> m_infoMap;
  std::map<int32_t, std::vector<int32_t>> m_tabMap;

 private:
  CAchievementMgr();
  bool Load();
  std::vector<int32_t> KeysOf(int32_t tab, int32_t subTab) const;
  // The ids CountInTab counts, in order.
  std::vector<int32_t> IdsInTab(int32_t tab, int32_t subTab) const;
};
