#pragma once
// The talk and monster tables read from XML at start-up (again after a
// language switch): what pets and monsters say, the actions of monster
// skills, and the monster sprite files named by the class-name table.
// Part of CSession; code that needs only these includes this header and
// uses SessionTalkTables().

#include <string>

#include "app/xml_node.h"

class CSessionTalkTables {
 public:
  // Missing files or elements give empty lines and action -1.
  static const char* GetPetTalkName(int petClass);
  static const char* GetPetFullnessWord(int band);
  static const char* GetPetTalkEventWord(int event);
  static const char* GetMonsterTalkEventWord(int event);  // null for an event without a word
  void LoadXmlTables();
  void GetPetTalkText(int petClass, int fullnessBand, int event, std::string& out);
  void GetMonsterTalkText(int monsterClass, int event, int skillId, std::string& out, int actorId);
  void GetMonsterActionInfo(const char* monsterName, int skillId, int* action, int* loopType);
  // "speaker : line"; empty when the speaker has no name and is not the own pet.
  void FormatTalkText(const char* line, std::string& out, int actorId, bool swapAddress);
  std::string GetMonsterActName(int monsterClass) const;
  std::string GetMonsterSprName(int monsterClass) const;
  std::string MonsterSpriteFile(int monsterClass, const char* extension) const;

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionTalkTables() = default;
  ~CSessionTalkTables() = default;

 private:
  CXmlNode m_xmlDoc1, m_xmlDoc2, m_xmlDoc3;  // pet talk, monster skill actions, monster talk
};

// The live session seen as its talk tables; asserts that the session is live.
CSessionTalkTables& SessionTalkTables();
