#pragma once
// The skills the session knows: the lists of the character, homunculus,
// mercenary and guild, the three skill-tree tiers, the skills in none of
// them, the chosen casting levels, the raised-skill marks, the two per-skill
// effect tables and the running cool-downs with the icons that show them.
// Part of CSession; code that needs only the skills includes this header and
// uses SessionSkills().

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "session/shortcut_records.h"
#include "session/skill_data.h"

class CSessionSkills {
 public:
  static constexpr int kSkillIdCount = 5071;

  // Skill lists and per-skill effect tables. A merge updates the record of
  // the same id or appends; true when appended. Look-ups return copies, a
  // record with id -1 when nothing matches.
  bool UpdatePlayerSkill(CSkillData rec, bool notify);
  bool UpdatePlayerSkillB(CSkillData rec, bool notify);  // also takes the target type
  bool UpdateHomunSkill(CSkillData rec, bool notify);
  bool UpdateMercSkill(CSkillData rec, bool notify);
  bool UpdateGuildSkill(CSkillData rec);
  // A skill record from the server against the chosen casting level of its
  // skill (the character's, homunculus's or mercenary's table by the id),
  // before the record is merged: for a skill whose level can be chosen, a
  // level not chosen yet becomes the record's level and a chosen one above
  // it comes down to it. A record of level 0 changes nothing.
  void SyncSkillUseLevel(const CSkillData& rec);
  void MergeExtraSkill(CSkillData rec, bool notify);
  void MergeOtherSkill(CSkillData rec, bool notify);
  void DeleteSkill(int skillId);
  void RemoveSkillEntries(int skillId);
  void RefreshSkillWindows();
  // The homunculus's (mercenary's) skill list window and the shortcut bar
  // read their lists again.
  void RefreshHomunSkillWindows();
  void RefreshMercSkillWindows();
  CSkillData GetSkillInfo(int skillId) const;
  int GetAnySkillUseLevel(int skillId) const;
  CSkillData GetPlayerSkillInfo(int skillId) const;
  CSkillData GetHomunSkillInfo(int skillId) const;
  CSkillData GetMercSkillInfo(int skillId) const;
  CSkillData GetPlayerSkillByPosition(int n) const;
  CSkillData GetHomunSkillByPosition(int n) const;
  CSkillData GetMercSkillByPosition(int n) const;
  CSkillData GetGuildSkillByPosition(int n) const;
  CSkillData* FindSkillInLists(int skillId);  // into the extra lists; null when absent
  void FillSkillEffectTables();
  // The skill-tree script's entries (c_AddSkillList, c_AddNeedSkillList): a
  // new entry of tier list 0..2 (another list number adds nothing), its name
  // kept by the session; a prerequisite pair appended to the first tree
  // entry of the skill (none: nothing).
  void AddTreeSkill(int list, int skillId, const char* name, int column, int row, int value);
  void AddTreeSkillNeed(int skillId, int needSkillId, int needLevel);

  // Chosen casting levels and effects. Ids outside the tables give 0
  // (levels) or -1 (effects); setting one outside its table does nothing.
  int GetSkillUseLevel(int id) const;
  int GetHomunSkillUseLevel(int id) const;
  int GetMercSkillUseLevel(int id) const;
  int GetSkillSecondEffect(int id) const;
  int GetSkillFirstEffect(int id) const;
  void SetSkillUseLevel(int id, int level);       // ids 1 to 5070
  void SetHomunSkillUseLevel(int id, int level);  // ids 8000 to 8044
  void SetMercSkillUseLevel(int id, int level);   // ids 8200 to 8442
  // Gives the level tables their sizes again (entries within keep their values).
  void SizeSkillUseLevelTables();

  // Raised-skill marks: a raise the player asked for in the skill tree shows
  // the old level until the server's record catches up. A skill record from
  // the server against its pending raise: a partial raise keeps the rest
  // pending (the record shows the final level); a caught-up or overtaken
  // raise is queued for clearing. The queue is flushed either way.
  void RecordSkillRaise(const CSkillData& skill);
  void FlushRaisedSkillMarks();
  void UpdateRaisedSkill(CSkillData& skill);
  void ShowRaisedSkillOldLevel(const CSkillData& current, CSkillData* shown);
  // The old level of a raised skill: for key == id only while its mark is
  // set (handed out once), for another key always.
  void TakeRaisedSkillOldLevel(int* out, int id, int key);
  // The raise of the smallest skill id shows old level 0 (nothing without
  // raises); a skill reset request does this through ClearFirstEntryFlag.
  void ResetFirstRaisedSkillOldLevel();
  void ClearFirstEntryFlag() { ResetFirstRaisedSkillOldLevel(); }
  // Id -> {old level, new level}, the marks still to hand out, the ids to clear.
  std::map<int, std::pair<int32_t, int32_t>>& RaisedSkills() { return m_raisedSkills; }
  std::map<int, uint8_t>& RaisedSkillFlags() { return m_raisedSkillFlags; }
  std::vector<int>& RaisedSkillClearQueue() { return m_raisedSkillClearQueue; }
  // Every raised skill's mark set again: each may hand out its old level
  // once more (the skill tree window does this when it rebuilds its preview).
  void SetAllSkillMarks();

  // The skills the server lists apart from the others.
  bool UpdateExtraSkill(const CSkillData& skill);  // true when appended
  CSkillData GetExtraSkillInfo(int id) const;

  // The lists the skill windows walk and edit in place.
  std::list<CSkillData>& SkillList() { return m_skillList; }
  const std::list<CSkillData>& SkillList() const { return m_skillList; }
  std::list<CSkillData>& HomunSkillList() { return m_homunSkillList; }
  const std::list<CSkillData>& HomunSkillList() const { return m_homunSkillList; }
  std::list<CSkillData>& MercSkillList() { return m_mercSkillList; }
  const std::list<CSkillData>& MercSkillList() const { return m_mercSkillList; }
  std::list<CSkillData>& GuildSkillList() { return m_guildSkillList; }
  std::list<CSkillData>& OtherSkillList() { return m_otherSkillList; }
  std::list<CSkillData>& ExtraSkillList() { return m_extraSkillList; }
  // The skill-tree tiers, searched in order.
  std::array<std::list<CSkillData>, 3>& ExtraSkillLists() { return m_extraSkillLists; }
  // Skill id -> level restored when a tree skill is deleted.
  std::map<int, int>& SavedSkillLevels() { return m_savedSkillLevels; }
  // The level and effect tables by id (the homunculus's from 8000, the
  // mercenary's from 8200, the guild's from 10000).
  std::vector<int>& SkillUseLevels() { return m_skillUseLevel; }
  std::vector<int>& HomunSkillUseLevels() { return m_homunSkillUseLevel; }
  std::vector<int>& MercSkillUseLevels() { return m_mercSkillUseLevel; }
  std::vector<int>& GuildSkillUseLevels() { return m_guildSkillUseLevel; }
  std::vector<int>& SkillSecondEffects() { return m_skillSecondEffect; }

  // Running cool-downs, in the order they started, and the icons that show
  // them, registered by the shortcut bar and the quick-slot window as they draw.
  std::list<CSkillCooldown>& SkillCooldowns() { return m_skillCooldowns; }
  std::vector<CCooldownIcon>& ShortcutCooldownIcons() { return m_shortcutCooldownIcons; }
  std::vector<CCooldownIcon>& QuickSlotCooldownIcons() { return m_quickSlotCooldownIcons; }

  // What the skill requests keep between uses: the actor the slot-machine
  // skills (10000, 40000) open no window for, the pair of words skill 2036
  // copies (the second into the first) and the target skill 93 was last
  // used on.
  int32_t SlotSkillSkipId() const { return m_slotSkillSkipId; }
  void SetSlotSkillSkipId(int32_t actorId) { m_slotSkillSkipId = actorId; }
  std::array<int32_t, 2>& Skill2036Words() { return m_skill2036Words; }
  int32_t Skill93Target() const { return m_skill93Target; }
  void SetSkill93Target(int32_t actorId) { m_skill93Target = actorId; }

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionSkills();
  ~CSessionSkills();

 private:
  std::vector<int> m_skillUseLevel;
  std::vector<int> m_skillSecondEffect;
  std::vector<int> m_skillFirstEffect;
  std::vector<int> m_guildSkillUseLevel;
  std::vector<int> m_homunSkillUseLevel;
  std::vector<int> m_mercSkillUseLevel;
  std::list<CSkillData> m_skillList, m_homunSkillList, m_mercSkillList, m_guildSkillList;
  std::list<CSkillData> m_extraSkillList;
  std::array<std::list<CSkillData>, 3> m_extraSkillLists;  // searched in order
  // The names of the tree entries: script texts, kept while any copy may
  // point at them (never emptied; there are as many as distinct names).
  std::set<std::string, std::less<>> m_treeSkillNames;
  std::list<CSkillData> m_otherSkillList;  // skills in none of the extra lists
  std::map<int, int> m_savedSkillLevels;
  std::map<int, std::pair<int32_t, int32_t>> m_raisedSkills;
  std::map<int, uint8_t> m_raisedSkillFlags;
  std::vector<int> m_raisedSkillClearQueue;
  std::list<CSkillCooldown> m_skillCooldowns;
  std::vector<CCooldownIcon> m_shortcutCooldownIcons, m_quickSlotCooldownIcons;
  int32_t m_slotSkillSkipId = 0;
  std::array<int32_t, 2> m_skill2036Words{};
  int32_t m_skill93Target = 0;
};

// The live session seen as its skills; asserts that the session is live.
CSessionSkills& SessionSkills();
