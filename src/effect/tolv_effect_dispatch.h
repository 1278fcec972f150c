#pragma once
// The per-step work of each object-effect id, as tables. Three tables cover
// the ids: the low ids (0..299 and 374..490), the range 300..373 and the high
// ids (491..1185). A row lists the steps an id runs each processed step, in
// order: script calls with constant arguments (some repeated n times in one
// step), sound cues at a frame, changes of the owner's effect-state bits and
// colour, camera quakes and .str steps. A step whose result counts ends the
// effect when it yields false.
//
// Scripts are named by the lowest effect id that runs them ("Script570");
// the tables name every script the ids call, and the registry of scripts in
// tolv_effect_dispatch.cpp holds every name they call. A call of a name the
// registry lacks is an error: logged once per name, and the call answers
// false.
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

class CTolvEffect;

// The per-step entries CTolvEffect::OnProcess uses. Low ids: false as well
// for an id without a row (after the "Invalid Effect Id %d" box).
bool RunLowIdStep(CTolvEffect& effect);
bool RunRange300Step(CTolvEffect& effect);
bool RunHighIdStep(CTolvEffect& effect);

// Which table an id is looked up in.
enum class TolvTable : uint8_t { kLow, kRange300, kHigh };
TolvTable TableOf(int effectId);
// Whether the id has a row in its table (an empty row counts: it does nothing
// but is valid).
bool HasDispatchRow(int effectId);
// The scripts a row calls, in order, once each (for the launch logs).
std::vector<std::string> ScriptsOfRow(int effectId);
// Whether a script of that name is built.
bool IsScriptBuilt(const char* name);
