#pragma once
// Answers that live in the game's Lua scripts rather than in the session:
// default option values, hot keys, emotion words, titles, skill effects and
// motions, pets, job inheritance and status-effect icons. Each query calls
// script functions of the session's Lua state and turns a failed call into
// the stated fall-back. Part of CSession; code that needs only these
// includes this header and uses SessionQueries().
//
// Text answers belong to the Lua state (or to a table compiled in); callers
// copy them before the next call.

#include <cstddef>
#include <string>

#include "session/shortcut_records.h"

class CSessionQueries {
 public:
  int GetDefaultOptionValue(const char* key, int defaultValue);
  float GetDefaultOptionValueFloat(const char* key, float defaultValue);
  std::string* GetDefaultOptionValueText(std::string* out, const char* key, const char* defaultValue);
  CHotKeyInfo GetHotKey(int tab, int index);
  int GetOriginalHotKeyListSize(int tab);
  // What the scripts' key bindings do for the key with its modifier (0, or
  // the held Shift 16, Ctrl 17 or Alt 18): a behaviour number, -1 for none.
  int GetBehaviorOfHotKey(int key, int modifier);
  void ResetHotKeys();
  bool IsEmotionWord(const char* text);
  const char* GetTitleString(int titleId);  // null when the call fails
  int GetSkillBeginEffect(int skillId, int* motion);
  // The effect and the state of an actor that starts casting the skill (the
  // cast's element colours the plain casting circle; the job picks one
  // skill's effect) and of one that uses it. Effect -1: none; motion -1: the
  // state stays. The Lua skill-effect entry answers first.
  void GetSkillCastMotion(int skillId, int* effect, int* motion, int element, int job);
  void GetSkillUseMotion(int skillId, int* effect, int* motion);
  const char* GetPetAccActName(int accessoryId);
  int GetPetFood(int petClass);
  // Copies the illustration's file name into out (cut to outSize - 1 bytes).
  void GetPetIllustName(int petClass, char* out, size_t outSize);
  int GetPetJobByEggItem(int eggItemId);
  const char* GetPetString(int id);  // null when the call fails
  bool IsPetAccessory(int itemId);
  int GetJobInheritValue(int n);
  // Sets up the skill tree view of the current job.
  void GetInheritJob();
  // The image file of a status-effect icon: the scripts' answer, else the
  // built-in file of (icon type 0..4, status id), else null.
  const char* GetEFSTImgFileName(int statusId, int iconType);

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionQueries() = default;
  ~CSessionQueries() = default;
};

// The live session's script queries; asserts that the session is live.
CSessionQueries& SessionQueries();
