// Answers that live in the game's Lua scripts rather than in the session:
// each query calls one script function of the session's Lua state and turns
// a failed call, or an answer meaning "nothing", into a fixed fall-back.
// Results are preset before each call; the call stores them only when it ran.

#include <algorithm>
#include <cctype>
#include <cstring>

#include "app/lua_bridge.h"
#include "app/text_util.h"
#include "resource/res_mgr.h"
#include "session/session.h"

namespace {

// "몬스터\chocho_방독면.act" (CP949): the accessory drawn when a pet's own one is missing.
constexpr const char* kDefaultPetAccAct = "\xB8\xF3\xBD\xBA\xC5\xCD\\chocho_\xB9\xE6\xB5\xB6\xB8\xE9.act";
constexpr const char* kNoPetIllust = "UserInterface\\illust\\PET_NOIMAGE.bmp";
// Inheritance chains are a handful of jobs deep; a script answer beyond this
// is treated as this many steps rather than looping for ever.
constexpr int kMaxInheritSteps = 1000;

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

int CSession::GetDefaultOptionValue(const char* key, int defaultValue) {
  int value = -1;
  CallLuaFunction(m_luaBridge, "l_GetDefaultOptionValue", "s>d", key ? key : "", &value);
  return value == -1 ? defaultValue : value;
}

float CSession::GetDefaultOptionValueFloat(const char* key, float defaultValue) {
  double value = -1.0;
  CallLuaFunction(m_luaBridge, "l_GetDefaultOptionValue", "s>l", key ? key : "", &value);
  return value == -1.0 ? defaultValue : static_cast<float>(value);
}

std::string* CSession::GetDefaultOptionValueText(std::string* out, const char* key, const char* defaultValue) {
  const char* value = "-1";
  CallLuaFunction(m_luaBridge, "l_GetDefaultOptionValue", "s>s", key ? key : "", &value);
  if (!value || std::strcmp(value, "-1") == 0) value = defaultValue ? defaultValue : "";
  *out = value;
  return out;
}

CHotKeyInfo CSession::GetHotKey(int tab, int index) {
  CHotKeyInfo info;
  const char* text1 = nullptr;
  const char* text2 = nullptr;
  if (CallLuaFunction(m_luaBridge, "GetHotKey", "dd>ddss", tab + 1, index, &info.a, &info.b, &text1, &text2)) {
    info.text1 = text1 ? text1 : "";
    info.text2 = text2 ? text2 : "";
  }
  return info;
}

int CSession::GetOriginalHotKeyListSize(int tab) {
  int size = 0;
  if (!CallLuaFunction(m_luaBridge, "GetOriginalHotKeyListSize", "d>d", tab + 1, &size)) return 0;
  return size - CountReservedHotKeys(tab, size);
}

void CSession::ResetHotKeys() {
  CallLuaFunction(m_luaBridge, "ResetTheHotKey", "dddd", 1, 132, 192, 18);
  CallLuaFunction(m_luaBridge, "ResetTheHotKey", "dddd", 1, 135, 36, 18);
}

bool CSession::IsEmotionWord(const char* text) {
  if (!text) return false;
  const char* start = text;
  while (*start && IsBlank(*start)) ++start;
  if (!*start) return false;
  const char* end = start;
  while (*end && !IsBlank(*end)) ++end;
  std::string word(start, end);
  StrLowerMB(word);
  int emotion = -1;
  return CallLuaFunction(m_luaBridge, "ReqEmotionByMsgStr", "s>d", word.c_str(), &emotion) && emotion >= 0;
}

const char* CSession::GetTitleString(int titleId) {
  const char* title = nullptr;
  if (!CallLuaFunction(m_luaBridge, "GetTitleString", "d>s", titleId, &title)) return nullptr;
  return title;
}

int CSession::GetSkillBeginEffect(int skillId, int* motion) {
  bool has = false;
  if (!CallLuaFunction(m_luaBridge, "HaveSkillEffectInfo", "d>b", skillId, &has) || !has) return -1;
  int effect = -1;
  CallLuaFunction(m_luaBridge, "GetBeginEffectID", "d>d", skillId, &effect);
  int motionType = -1;
  CallLuaFunction(m_luaBridge, "GetBeginMotionType", "d>d", skillId, &motionType);
  if (motionType != -1 && motion) *motion = motionType;
  return effect;
}

const char* CSession::GetPetAccActName(int accessoryId) {
  const char* name = nullptr;
  if (CallLuaFunction(m_luaBridge, "GetPetAccActName", "d>s", accessoryId, &name) && name) {
    CResMgr* mgr = CResMgr::GetInstance();
    if (mgr && mgr->IsExist(name)) return name;
  }
  return kDefaultPetAccAct;
}

int CSession::GetPetFood(int petClass) {
  int food = 0;
  if (!CallLuaFunction(m_luaBridge, "GetPetFood", "d>d", petClass, &food)) return -1;
  return food;
}

void CSession::GetPetIllustName(int petClass, char* out, size_t outSize) {
  if (!out || outSize == 0) return;
  const char* name = nullptr;
  if (!CallLuaFunction(m_luaBridge, "GetPetIllustName_V3", "db>s", petClass, true, &name) || !name) {
    name = kNoPetIllust;
  }
  // Byte for byte, cut to the caller's buffer.
  const size_t length = std::min(std::strlen(name), outSize - 1);
  std::memcpy(out, name, length);
  out[length] = '\0';
}

int CSession::GetPetJobByEggItem(int eggItemId) {
  int job = 0;
  if (!CallLuaFunction(m_luaBridge, "GetPetJTID_by_PetEggITID", "d>d", eggItemId, &job)) return -1;
  return job;
}

const char* CSession::GetPetString(int id) {
  const char* text = nullptr;
  if (!CallLuaFunction(m_luaBridge, "GetPetString", "d>s", id, &text)) return nullptr;
  return text;
}

bool CSession::IsPetAccessory(int itemId) {
  bool accessory = false;
  if (!CallLuaFunction(m_luaBridge, "IsPetAccessory", "d>b", itemId, &accessory)) return false;
  return accessory;
}

int CSession::GetJobInheritValue(int n) {
  if (!m_luaBridge) return -1;
  const int v = m_luaBridge->GetTableInt("JobInheritTable", n);
  const int w = m_luaBridge->GetTableInt("JOB_INHERIT_LIST2", v);
  return w != -1 ? w : v;
}

void CSession::GetInheritJob() {
  int count = 0;
  if (!CallLuaFunction(m_luaBridge, "GetInheritJob", "d>d", m_job, &count) || count == -1) return;
  for (auto& list : ExtraSkillLists()) list.clear();
  OtherSkillList().clear();
  for (int n = std::min(count, kMaxInheritSteps); n >= 1; --n) {
    const int c = GetJobInheritValue(n);
    int kind = 1;
    if (c == 0 || GetJobInheritValue(n + 1) == 0 || c == 4218 || c == 4220) {
      kind = 0;
    } else if (c >= 4054 && c <= 4112) {
      kind = 2;
    }
    CallLuaFunction(m_luaBridge, "InitSkillTreeView", "dd", c, kind);
  }
}
