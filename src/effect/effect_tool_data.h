#pragma once
// The effect-tool data of a map: a Lua script that tunes the decorative
// effects the map's effect sources placed. After the map's effects are
// launched the manager loads the map's script when needed, asks it for its
// format version and calls its reader functions with the names of the map's
// tables; the readers call back the "Set...Info" C functions, which land in
// SetEffectToolInfo and write one property of one running effect, found by
// effect id and launch index (CEffectMgr::GetToolEffect). Main thread only.

#include <span>
#include <string>

enum class EffectInfoTable;

// The map's effect-tool name: the map's file name without a three-character
// prefix before a late "@", cut at its first ".".
std::string GetEffectToolMapName();
// "_" + map + "_Effect", "_" + map + "_emitterInfo", "_" + map + "_" + key;
// each without its first "@".
std::string MakeEffectTableName(const std::string& map);
std::string MakeEmitterInfoName(const std::string& map);
std::string MakeEffectValueName(const std::string& map, const std::string& key);
// The map's tables are already in the Lua state.
bool HasEffectToolTables(const std::string& map);
void ReadEffectToolVersion1(const std::string& map);
void ReadEffectToolVersion2(const std::string& map);

// One setting from a "Set...Info" function: the table of the function that
// was called, the effect id, the launch index, the property, the numbers
// after it (missing ones read as 0) and the texture name of the emitters'
// property 10. An effect that does not exist, or a property without a
// meaning, changes nothing.
void SetEffectToolInfo(EffectInfoTable table, int effectId, int index, int property, std::span<const double> values,
                       const char* text);
