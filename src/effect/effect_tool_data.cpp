#include "effect/effect_tool_data.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/lua_bridge.h"
#include "app/lua_bridge_host.h"
#include "effect/effect.h"
#include "effect/effect_env.h"
#include "effect/effect_mgr.h"
#include "effect/emitter_effect.h"
#include "effect/picture_effects.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr const char* kScriptFolder = "Lua Files\\EffectTool\\";
constexpr int kToolIds[] = {974, 1025, 1039, 1073};

// Emitter properties.
enum EmitterProperty {
  kApply = 0,
  kVelocityMin = 1,
  kVelocityMax = 2,
  kAcceleration = 3,
  kPosition = 4,
  kSpread = 5,
  kColour = 6,
  kRate = 7,
  kSize = 8,
  kLife = 9,
  kTexture = 10,
  kSpeed = 11,
  kSrcBlend = 12,
  kDestBlend = 13,
  kCount = 14,
  kKeepDepth = 43,
};

std::string WithoutFirstAt(std::string name) {
  if (const size_t at = name.find('@'); at != std::string::npos) name.erase(at, 1);
  return name;
}

// A map name from the server becomes part of a script path: only a plain file
// name may.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}

// The Lua numbers as the properties read them: missing positions are 0.
struct Values {
  std::span<const double> v;
  double At(size_t i) const { return i < v.size() ? v[i] : 0.0; }
  int Int(size_t i) const { return LuaNumberToInt(At(i)); }
  // Single precision; beyond its range the largest float of the sign.
  float Float(size_t i) const {
    constexpr double kMax = FLT_MAX;
    const double d = At(i);
    return std::isnan(d) ? NAN : static_cast<float>(std::clamp(d, -kMax, kMax));
  }
  void Pair(float (&pair)[2]) const {
    pair[0] = Float(0);
    pair[1] = Float(1);
  }
  C3dVector Vector() const { return C3dVector(Float(0), Float(1), Float(2)); }
};

void SetEmitterProperty(CEmitterEffect& e, int property, const Values& values, const char* text) {
  switch (property) {
    case kApply:
      e.ApplyToolValues();
      break;
    case kVelocityMin:
      e.m_velocityMin = values.Vector();
      break;
    case kVelocityMax:
      e.m_velocityMax = values.Vector();
      break;
    case kAcceleration:
      e.m_acceleration = values.Vector();
      break;
    case kPosition:
      e.m_pos = values.Vector();
      break;
    case kSpread:
      e.m_spawnSpread = values.Vector();
      break;
    case kColour:
      // Only the upper limit: a channel of -1 leaves each particle's own
      // channel as it is, and the particle holds the rest to a byte as it draws.
      for (size_t i = 0; i < 4; ++i) e.m_color[i] = std::min(values.Int(i), 255);
      break;
    case kRate:
      values.Pair(e.m_rateRange);
      break;
    case kSize:
      values.Pair(e.m_sizeRange);
      break;
    case kLife:
      values.Pair(e.m_lifeRange);
      break;
    case kTexture:
      if (text) e.m_textureName = text;
      break;
    case kSpeed:
      e.SetSpeedFactor(values.Float(0));
      break;
    case kSrcBlend:
      e.m_emitSrcBlend = values.Int(0);
      break;
    case kDestBlend:
      e.m_emitDestBlend = values.Int(0);
      break;
    case kCount:
      e.SetInitialCount(values.Int(0));
      break;
    case kKeepDepth:
      e.m_keepDepth = values.Int(0) != 0;
      break;
    default:
      break;
  }
}

// The tool values of the effect base ("SetMagicFloorInfo", "SetOtherEffectInfo").
void SetBaseToolProperty(CEffect& e, int property, const Values& values) {
  if (property == 0) {
    e.ApplyToolValues();
  } else if (property == 16) {
    e.m_toolProp16 = values.Float(0);
  } else if (property == 17) {
    e.m_toolProp17 = values.Int(0);
  } else if (property == 18) {
    e.m_toolProp18 = static_cast<float>(values.Int(0));
  } else if (property == 19) {
    e.m_toolProp19 = values.Int(0);
  } else if (property == 20) {
    e.m_toolProp20 = values.Int(0);
  } else if (property >= 21 && property <= 41) {
    e.m_toolProps[static_cast<size_t>(property - 21)] = static_cast<float>(values.Int(0));
  } else if (property == 42) {
    e.m_toolProp42 = values.Float(0);
  }
}

// The paw's size (8), picture hold (11) and place (44); size and hold go
// through single precision before they are cut to whole numbers.
void SetPawProperty(CEvilsPawEffect& e, int property, const Values& values) {
  switch (property) {
    case 0:
      e.ApplyToolValues();
      break;
    case 8:
      e.m_pawSize = TruncToInt(values.Float(0));
      break;
    case 11:
      e.m_frameHold = TruncToInt(values.Float(0));
      break;
    case 44:
      e.m_pawOffset = values.Vector();
      break;
    default:
      break;
  }
}

void CallReader(CLuaBridge* lua, const char* reader, const std::string& table) {
  CallLuaFunction(lua, reader, "s", table.c_str());
}

}  // namespace

std::string GetEffectToolMapName() {
  std::string s = EffectMapName();
  if (const size_t at = s.rfind('@'); at != std::string::npos && at >= 4) s.erase(at - 4, 3);
  if (const size_t dot = s.find('.'); dot != std::string::npos) s.erase(dot);
  return s;
}

std::string MakeEffectTableName(const std::string& map) { return WithoutFirstAt("_" + map + "_Effect"); }

std::string MakeEmitterInfoName(const std::string& map) { return WithoutFirstAt("_" + map + "_emitterInfo"); }

std::string MakeEffectValueName(const std::string& map, const std::string& key) {
  return WithoutFirstAt("_" + map + "_" + key);
}

bool HasEffectToolTables(const std::string& map) {
  CLuaBridge* lua = EffectLua();
  bool exists = false;
  if (CallLuaFunction(lua, "IsExistValue", "s>b", MakeEffectValueName(map, "effect_version").c_str(), &exists) &&
      exists)
    return true;
  exists = false;
  return CallLuaFunction(lua, "IsExistValue", "s>b", MakeEffectValueName(map, "emitterInfo").c_str(), &exists) &&
         exists;
}

void ReadEffectToolVersion1(const std::string& map) {
  CLuaBridge* lua = EffectLua();
  CallReader(lua, "ReadEmitterInfoz_ver_1_0", MakeEmitterInfoName(map));
  CallReader(lua, "ReadEffectInfoz", MakeEffectTableName(map));
}

void ReadEffectToolVersion2(const std::string& map) {
  CLuaBridge* lua = EffectLua();
  CallReader(lua, "ReadEmitterInfoz", MakeEffectValueName(map, "emitterInfo"));
  CallReader(lua, "ReadMagicFloorInfoz", MakeEffectValueName(map, "magicfloorInfo"));
  CallReader(lua, "ReadEvilsPawInfoz", MakeEffectValueName(map, "evilsPawInfo"));
  CallReader(lua, "ReadAnimatedEmitterInfoz", MakeEffectValueName(map, "animatedEmitterInfo"));
}

void CEffectMgr::LoadEffectToolData() {
  const bool any = std::any_of(std::begin(kToolIds), std::end(kToolIds), [this](int id) {
    const auto it = m_toolEffects.find(id);
    return it != m_toolEffects.end() && !it->second.empty();
  });
  if (!any) return;
  CLuaBridge* lua = EffectLua();
  const std::string map = GetEffectToolMapName();
  if (!lua || !IsPlainName(map)) return;
  if (!HasEffectToolTables(map) && !lua->LoadScript((kScriptFolder + map).c_str(), true, false)) return;
  int version = 0;
  if (!CallLuaFunction(lua, "GetValue", "s>d", MakeEffectValueName(map, "effect_version").c_str(), &version))
    version = 0;
  if (version == 0 || version == 1)
    ReadEffectToolVersion1(map);
  else if (version == 2)
    ReadEffectToolVersion2(map);
}

void SetEffectToolInfo(EffectInfoTable table, int effectId, int index, int property, std::span<const double> values,
                       const char* text) {
  CEffect* effect = EffectMgr().GetToolEffect(effectId, static_cast<unsigned>(index));
  if (!effect) return;
  const Values v{values};
  switch (table) {
    case EffectInfoTable::kEmitter:
    case EffectInfoTable::kAnimatedEmitter:
      if (auto* emitter = dynamic_cast<CEmitterEffect*>(effect)) SetEmitterProperty(*emitter, property, v, text);
      break;
    case EffectInfoTable::kEvilsPaw:
      if (auto* paw = dynamic_cast<CEvilsPawEffect*>(effect)) SetPawProperty(*paw, property, v);
      break;
    case EffectInfoTable::kMagicFloor:
    case EffectInfoTable::kOther:
      SetBaseToolProperty(*effect, property, v);
      break;
  }
}
