#include "windows/styling/styling_goods.h"

#include <algorithm>

#include "app/lua_bridge.h"
#include "session/login_records.h"
#include "session/session_ids.h"
#include "session/session_scripts.h"
#include "session/session_status.h"

namespace styling {

namespace {

CLuaBridge* Lua() { return SessionScripts().m_luaBridge; }

// A step's value for the job: 1 stands for "the own look" only where the
// job's tables start at 1.
void KeepValueOneForOwnJobs(int* value) {
  if (*value != 1 || IsDoramCharacter()) return;
  const int job = SessionStatus().GetDisplayJob();
  if (job < 4001 || job > 4007) *value = 0;
}

}  // namespace

const char* TableName(int kind, bool doram) {
  switch (kind) {
    case kPartHairColour:
      return "HeadPalette";
    case kPartHairStyle:
      return doram ? "DoramHeadStyle" : "HeadStyle";
    case kPartClothesColour:
      return doram ? "DoramBodyPalette" : "BodyPalette";
    case kPartTop:
      return "TopAccessory";
    case kPartMid:
      return "MidAccessory";
    case kPartLower:
      return "BottomAccessory";
    default:
      return nullptr;
  }
}

bool IsDoramCharacter() { return CSessionIds::IsDoramJob(SessionStatus().GetDisplayJob()); }

int GetSizeInTable(const char* table) {
  int size = 0;
  CallLuaFunction(Lua(), "StylingShop_GetSizeInTable", "s>d", table, &size);
  return std::clamp(size, 0, kMaxGoods);
}

int GetGoods(const char* table, int position) {
  int value = 0;
  CallLuaFunction(Lua(), "StylingShop_GetGoods", "sd>d", table, position, &value);
  return value;
}

bool GetIsDoram(const char* table, int position) {
  bool doram = false;
  CallLuaFunction(Lua(), "StylingShop_GetIsDoram", "sd>b", table, position, &doram);
  return doram;
}

bool GetIsColoring(int hairStylePosition) {
  bool colouring = false;
  CallLuaFunction(Lua(), "StylingShop_GetIsColoring", "d>b", hairStylePosition, &colouring);
  return colouring;
}

void GetPayment(const char* table, int position, int* zizu, int* item, int* alternative) {
  int z = 0, i = 0, a = 0;
  CallLuaFunction(Lua(), "StylingShop_GetPayment", "sd>ddd", table, position, &z, &i, &a);
  if (z < 0 || i < 0 || a < 0) z = i = a = 0;
  *zizu = z;
  *item = i;
  *alternative = a;
}

void StepGoodsBack(const char* table, int* position, int* value) {
  *position -= 1;
  if (*position < 1) *position = GetSizeInTable(table);
  *value = GetGoods(table, *position);
  if (*position < 1) *position = 1;
  KeepValueOneForOwnJobs(value);
}

void StepGoodsForward(const char* table, int* position, int* value) {
  if (GetSizeInTable(table) == 0) return;
  *position += 1;
  *value = GetGoods(table, *position);
  if (*value < 1) {
    *position = 1;
    *value = GetGoods(table, 1);
  }
  KeepValueOneForOwnJobs(value);
}

CurrentLook GetCurrentLook() {
  const CSessionStatus& status = SessionStatus();
  const CSessionCharacterData& data = SessionCharacterData();
  CurrentLook look;
  look.hairColour = status.m_hairColor;
  look.hairStyle = status.m_hairStyle;
  look.clothesColour = data.bodyPalette;
  look.top = data.headTop;
  look.mid = data.headMid;
  look.lower = data.headBottom;
  look.garment = status.m_robeView;
  look.costume = data.bodyStyle;
  return look;
}

}  // namespace styling
