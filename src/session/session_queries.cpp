// Answers that live in the game's Lua scripts rather than in the session:
// each query calls one script function of the session's Lua state and turns
// a failed call, or an answer meaning "nothing", into a fixed fall-back.
// Results are preset before each call; the call stores them only when it ran.

#include "session/session_queries.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/lua_bridge.h"
#include "app/text_util.h"
#include "resource/res_mgr.h"
#include "session/session_groups.h"
#include "session/session_scripts.h"
#include "session/session_shortcuts.h"
#include "session/session_skills.h"
#include "session/session_status.h"

namespace {

// "몬스터\chocho_방독면.act" (CP949): the accessory drawn when a pet's own one is missing.
constexpr const char* kDefaultPetAccAct = "\xB8\xF3\xBD\xBA\xC5\xCD\\chocho_\xB9\xE6\xB5\xB6\xB8\xE9.act";
constexpr const char* kNoPetIllust = "UserInterface\\illust\\PET_NOIMAGE.bmp";
// Inheritance chains are a handful of jobs deep; a script answer beyond this
// is treated as this many steps rather than looping for ever.
constexpr int kMaxInheritSteps = 1000;

// The session's Lua state; null before the scripts start.
CLuaBridge* Lua(CSessionQueries& queries) { return SameSession<CSessionScripts>(queries).m_luaBridge; }

}  // namespace

int CSessionQueries::GetDefaultOptionValue(const char* key, int defaultValue) {
  int value = -1;
  CallLuaFunction(Lua(*this), "l_GetDefaultOptionValue", "s>d", key ? key : "", &value);
  return value == -1 ? defaultValue : value;
}

float CSessionQueries::GetDefaultOptionValueFloat(const char* key, float defaultValue) {
  double value = -1.0;
  CallLuaFunction(Lua(*this), "l_GetDefaultOptionValue", "s>l", key ? key : "", &value);
  return value == -1.0 ? defaultValue : static_cast<float>(value);
}

std::string* CSessionQueries::GetDefaultOptionValueText(std::string* out, const char* key, const char* defaultValue) {
  const char* value = "-1";
  CallLuaFunction(Lua(*this), "l_GetDefaultOptionValue", "s>s", key ? key : "", &value);
  if (!value || std::strcmp(value, "-1") == 0) value = defaultValue ? defaultValue : "";
  *out = value;
  return out;
}

CHotKeyInfo CSessionQueries::GetHotKey(int tab, int index) {
  CHotKeyInfo info;
  const char* text1 = nullptr;
  const char* text2 = nullptr;
  if (CallLuaFunction(Lua(*this), "GetHotKey", "dd>ddss", tab + 1, index, &info.a, &info.b, &text1, &text2)) {
    info.text1 = text1 ? text1 : "";
    info.text2 = text2 ? text2 : "";
  }
  return info;
}

int CSessionQueries::GetBehaviorOfHotKey(int key, int modifier) {
  int behavior = -1;
  if (!CallLuaFunction(Lua(*this), "GetBehaviorOfHotKey", "dd>d", key, modifier, &behavior)) return -1;
  return behavior;
}

int CSessionQueries::GetOriginalHotKeyListSize(int tab) {
  int size = 0;
  if (!CallLuaFunction(Lua(*this), "GetOriginalHotKeyListSize", "d>d", tab + 1, &size)) return 0;
  return size - CSessionShortcuts::CountReservedHotKeys(tab, size);
}

void CSessionQueries::ResetHotKeys() {
  CallLuaFunction(Lua(*this), "ResetTheHotKey", "dddd", 1, 132, 192, 18);
  CallLuaFunction(Lua(*this), "ResetTheHotKey", "dddd", 1, 135, 36, 18);
}

bool CSessionQueries::IsEmotionWord(const char* text) {
  std::vector<std::string> words = SplitWords(text);
  if (words.empty()) return false;
  StrLowerMB(words[0]);
  int emotion = -1;
  return CallLuaFunction(Lua(*this), "ReqEmotionByMsgStr", "s>d", words[0].c_str(), &emotion) && emotion >= 0;
}

const char* CSessionQueries::GetTitleString(int titleId) {
  const char* title = nullptr;
  if (!CallLuaFunction(Lua(*this), "GetTitleString", "d>s", titleId, &title)) return nullptr;
  return title;
}

int CSessionQueries::GetSkillBeginEffect(int skillId, int* motion) {
  bool has = false;
  if (!CallLuaFunction(Lua(*this), "HaveSkillEffectInfo", "d>b", skillId, &has) || !has) return -1;
  int effect = -1;
  CallLuaFunction(Lua(*this), "GetBeginEffectID", "d>d", skillId, &effect);
  int motionType = -1;
  CallLuaFunction(Lua(*this), "GetBeginMotionType", "d>d", skillId, &motionType);
  if (motionType != -1 && motion) *motion = motionType;
  return effect;
}

const char* CSessionQueries::GetPetAccActName(int accessoryId) {
  const char* name = nullptr;
  if (CallLuaFunction(Lua(*this), "GetPetAccActName", "d>s", accessoryId, &name) && name) {
    CResMgr* mgr = CResMgr::GetInstance();
    if (mgr && mgr->IsExist(name)) return name;
  }
  return kDefaultPetAccAct;
}

int CSessionQueries::GetPetFood(int petClass) {
  int food = 0;
  if (!CallLuaFunction(Lua(*this), "GetPetFood", "d>d", petClass, &food)) return -1;
  return food;
}

void CSessionQueries::GetPetIllustName(int petClass, char* out, size_t outSize) {
  if (!out || outSize == 0) return;
  const char* name = nullptr;
  if (!CallLuaFunction(Lua(*this), "GetPetIllustName_V3", "db>s", petClass, true, &name) || !name) {
    name = kNoPetIllust;
  }
  // Byte for byte, cut to the caller's buffer.
  const size_t length = std::min(std::strlen(name), outSize - 1);
  std::memcpy(out, name, length);
  out[length] = '\0';
}

int CSessionQueries::GetPetJobByEggItem(int eggItemId) {
  int job = 0;
  if (!CallLuaFunction(Lua(*this), "GetPetJTID_by_PetEggITID", "d>d", eggItemId, &job)) return -1;
  return job;
}

const char* CSessionQueries::GetPetString(int id) {
  const char* text = nullptr;
  if (!CallLuaFunction(Lua(*this), "GetPetString", "d>s", id, &text)) return nullptr;
  return text;
}

bool CSessionQueries::IsPetAccessory(int itemId) {
  bool accessory = false;
  if (!CallLuaFunction(Lua(*this), "IsPetAccessory", "d>b", itemId, &accessory)) return false;
  return accessory;
}

int CSessionQueries::GetJobInheritValue(int n) {
  CLuaBridge* lua = Lua(*this);
  if (!lua) return -1;
  const int v = lua->GetTableInt("JobInheritTable", n);
  const int w = lua->GetTableInt("JOB_INHERIT_LIST2", v);
  return w != -1 ? w : v;
}

void CSessionQueries::GetInheritJob() {
  CSessionSkills& skills = SameSession<CSessionSkills>(*this);
  int count = 0;
  if (!CallLuaFunction(Lua(*this), "GetInheritJob", "d>d", SameSession<CSessionStatus>(*this).m_job, &count) ||
      count == -1)
    return;
  for (auto& list : skills.ExtraSkillLists()) list.clear();
  skills.OtherSkillList().clear();
  for (int n = std::min(count, kMaxInheritSteps); n >= 1; --n) {
    const int c = GetJobInheritValue(n);
    int kind = 1;
    if (c == 0 || GetJobInheritValue(n + 1) == 0 || c == 4218 || c == 4220) {
      kind = 0;
    } else if (c >= 4054 && c <= 4112) {
      kind = 2;
    }
    CallLuaFunction(Lua(*this), "InitSkillTreeView", "dd", c, kind);
  }
}
