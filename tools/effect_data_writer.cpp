#include "tools/effect_data_writer.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/data_writer.h"
#include "tools/picture_writer.h"

namespace tools {

namespace {

struct Script {
  const char* path;
  const char* text;
};

constexpr Script kScripts[] = {
    {"Lua Files/EffectTool/effectfunc.lua",
     R"(-- What the client asks about the Lua state's globals: whether one exists,
-- its whole-number value, and the size of a table (the head-gear table).
function IsExistValue(name)
  return _G[name] ~= nil
end
function GetValue(name)
  local v = _G[name]
  if type(v) ~= "number" then return 0 end
  return v
end
function GetTableSizeForC(name)
  local t = _G[name]
  if type(t) ~= "table" then return 0 end
  return #t
end
)"},
    {"Lua Files/EffectTool/EffectToolUtil_ver_2.lua",
     R"(-- A map's effect-tool tables are lists of records { index, property,
-- value, ... }: the index of the effect among the map's effects of that
-- kind, the property number and its values. Each reader hands the records of
-- its table, in order, to the client's setter.
local function ReadRecords(name, setter)
  local t = _G[name]
  if type(t) ~= "table" then return end
  for _, record in ipairs(t) do setter(unpack(record)) end
end
function ReadEmitterInfoz_ver_1_0(name) ReadRecords(name, SetEmitterInfo) end
function ReadEmitterInfoz(name) ReadRecords(name, SetEmitterInfo) end
function ReadMagicFloorInfoz(name) ReadRecords(name, SetMagicFloorInfo) end
function ReadEvilsPawInfoz(name) ReadRecords(name, SetEvilsPawInfo) end
function ReadAnimatedEmitterInfoz(name) ReadRecords(name, SetAnimatedEmitterInfo) end
-- Records of the other effects start with the effect id.
function ReadEffectInfoz(name) ReadRecords(name, SetOtherEffectInfo) end
)"},
    {"Lua Files/HatEffectInfo/HatEffectInfo.lua",
     R"(-- The head-gear effects: entry i is effect 1195 + i. Each entry names its
-- animation and may move it on the head: posX to the right, pos upward,
-- ignoreRiding keeps it at the unmounted height, beforeCharacter draws it
-- before the characters.
hatEffectTable = hatEffectTable or {}
local function Entry(i) return hatEffectTable[i] or {} end
function GetHatEfResName(i) return Entry(i).res or "" end
function GetHatEfPosX(i) return Entry(i).posX or 0 end
function GetHatEfPos(i) return Entry(i).pos or 0 end
function IsIgnoredRidingState(i) return Entry(i).ignoreRiding == true end
function IsRenderBeforeCharacter(i) return Entry(i).beforeCharacter == true end
)"},
};

// A soft white puff: opaque at the centre, fading to black at the edge (the
// emitter adds it onto the scene).
std::vector<uint8_t> SmokePicture() {
  constexpr int kSize = 32;
  std::vector<uint32_t> pixels(kSize * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      const auto level = static_cast<uint32_t>(d >= 1 ? 0 : (1 - d) * (1 - d) * 255);
      pixels[static_cast<size_t>(y * kSize + x)] = 0xFF000000u | (level << 16) | (level << 8) | level;
    }
  }
  return WriteBmp24(kSize, kSize, pixels);
}

}  // namespace

bool WriteEffectDefaultData(const std::string& dataFolder, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  for (const Script& script : kScripts) {
    if (!WriteHostFile(dataFolder, std::string("LuaFiles514/") + script.path, script.text))
      return fail(std::string("cannot write ") + script.path);
  }
  const std::vector<uint8_t> smoke = SmokePicture();
  if (!WriteHostFile(dataFolder, "texture/smoke2.bmp", smoke.data(), smoke.size()))
    return fail("cannot write texture/smoke2.bmp");
  return true;
}

}  // namespace tools
