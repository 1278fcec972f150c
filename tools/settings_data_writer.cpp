#include "tools/settings_data_writer.h"

#include "tools/data_writer.h"

namespace tools {

namespace {

// The tables the client reads through GetTableIntValueForC and its
// companions (defined by the common script).
const char kSettings[] = R"(MaxLevelTable = {
  BaseLevel = 99, BaseLevel3rd = 175, BaseLevelExtend2 = 160, BaseLevelUpperJob = 99, BaseLevelHomun = 150,
  JobLevelNovice = 10, JobLevelSuperNovice = 99, JobLevelBase = 50, JobLevel2nd = 50, JobLevel3rd = 60,
  JobLevelExtend2 = 70, JobLevelUpperJob = 70, BaseLevelDoram = 175, JobLevelDoram = 60,
}
Level99AuraTable = {
  Default99LvAura = 99, Default99LvAura_sub = 99, Baby99LvAura = 99, Baby99LvAura_sub = 99,
  SecondHigh99LvAura = 99, SecondHigh99LvAura_sub = 99, Homun99LvAura = 99, Homun99LvAura_sub = 99,
  Boss99LvAura_sub = 99,
}
MaxLevelAuraTable = {
  Default150LvAura = 150, Default150LvAura_sub = 150, Default160LvAura = 160, Default160LvAura_sub = 160,
  HomunMaxLvAura = 150, HomunMaxLvAura_sub = 150,
}
MakeableRace = { Doram = true }
TwitterUrl = { Url = "https://www.meridox.example/share" }
)";

const char* const kScripts[] = {"ExternalSettings_kr.lua", "ExternalSettings_kr_pel.lua",
                                "ExternalSettings_kr_indoor.lua"};

}  // namespace

bool WriteSettingsDefaultData(const std::string& dataFolder, std::string* error) {
  for (const char* name : kScripts) {
    if (!WriteHostFile(dataFolder, std::string("LuaFiles514/Lua Files/service_korea/") + name, kSettings)) {
      if (error) *error = std::string("cannot write ") + name;
      return false;
    }
  }
  return true;
}

}  // namespace tools
