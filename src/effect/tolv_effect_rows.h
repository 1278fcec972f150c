#pragma once
// The row format of the object-effect dispatch tables and the builders the
// tables are written with. Internal to the effect library.
//
// Builders, by the notation of the tables:
//   Call("Script229", A(0), 40)   the script 40 times in the step
//   Res("Script52")               its false ends the effect
//   S("x.wav", f)                 at frame f: m_pos := the owner's, then the wave at m_pos
//   S("x.wav", f, kListener)      at frame f at the listener; kHere: at m_pos as it is
//   Str(0, -80, true)             one .str step with that screen offset (true: result counts)
//   Bit(0x8, a, b)                in a..b: the owner state bit when clear (once per set)
//   Bit(0x20, a, b, kFrame, fn)   the same, storing fn(frame) in the companion value
//   BitEvery(0x1000, a, b, ...)   or-ed in and stored on every frame of the window
//   Tint(r, g, b, a, b2, bits)    in a..b2: the owner's colour every frame, with the bits
//   Flash(r, g, b, a, b2, extra)  in a..b2: even frames bit 0x1 and the colour, odd frames white; extra bits every
//   frame Quake(f, p)                   at frame f: the game mode's shake request with p Follow() m_pos := the owner's
//   position X(fn)                         a step of its own (rows that fit no builder)

#include <climits>
#include <cstdint>

#include "effect/tolv_effect.h"

namespace tolv_rows {

enum class Op : uint8_t { kNone, kSound, kCall, kStr, kBits, kTint, kFlash, kQuake, kFollow, kCustom };
enum class Where : uint8_t { kOwner, kListener, kHere };
// The owner's companion values of its effect-state bits.
enum class Field : uint8_t { kNone, kFrame, kAlpha, kFade, kFade2, kLevel };

using FrameFn = int (*)(int frame);
using CustomFn = bool (*)(CTolvEffect& effect);

inline constexpr Where kOwner = Where::kOwner;
inline constexpr Where kListener = Where::kListener;
inline constexpr Where kHere = Where::kHere;
inline constexpr Field kFrame = Field::kFrame;
inline constexpr Field kAlpha = Field::kAlpha;
inline constexpr Field kFade = Field::kFade;
inline constexpr Field kFade2 = Field::kFade2;
inline constexpr Field kLevel = Field::kLevel;

struct Step {
  Op op = Op::kNone;
  const char* name = nullptr;  // script or wave
  TolvScriptArgs args{};
  int times = 1;
  int from = 0, to = INT_MAX;  // the frames it runs on (a sound: from)
  float x = 0, y = 0;          // a sound's height (y); a .str step's offset (x, y)
  Where where = Where::kOwner;
  bool counts = false;  // a false result ends the effect
  bool every = false;   // bits or-ed in every frame, not only when clear
  uint32_t bits = 0;
  Field field = Field::kNone;
  FrameFn value = nullptr;
  int rgb[3] = {-1, -1, -1};
  CustomFn custom = nullptr;
};

inline constexpr int kMaxSteps = 16;

struct Row {
  int id = -1;
  Step steps[kMaxSteps] = {};
};

// --- Arguments.
constexpr TolvScriptArgs A() { return {}; }
// A texture and two floats (a point x, z).
constexpr TolvScriptArgs AP(const char* t, float x, float z) { return {t, nullptr, {0, 0, 0, 0}, x, z}; }
constexpr TolvScriptArgs A(int a, int b = 0, int c = 0, int d = 0) { return {nullptr, nullptr, {a, b, c, d}, 0, 0}; }
constexpr TolvScriptArgs A(const char* t, int a = 0, int b = 0, int c = 0) { return {t, nullptr, {a, b, c, 0}, 0, 0}; }
constexpr TolvScriptArgs A(const char* t, const char* t2, int a = 0) { return {t, t2, {a, 0, 0, 0}, 0, 0}; }
constexpr TolvScriptArgs AF(const char* t, float f, int a) { return {t, nullptr, {a, 0, 0, 0}, f, 0}; }
// An integer first, then a texture and an integer (Script805 and its kind).
constexpr TolvScriptArgs AI(int a, const char* t, int b = 0) { return {t, nullptr, {a, b, 0, 0}, 0, 0}; }

// --- Steps.
constexpr Step Call(const char* script, TolvScriptArgs args = {}, int times = 1) {
  Step s;
  s.op = Op::kCall;
  s.name = script;
  s.args = args;
  s.times = times;
  return s;
}
constexpr Step Res(const char* script, TolvScriptArgs args = {}) {
  Step s = Call(script, args);
  s.counts = true;
  return s;
}
constexpr Step S(const char* wave, int frame, Where where = kOwner, float height = 0) {
  Step s;
  s.op = Op::kSound;
  s.name = wave;
  s.from = s.to = frame;
  s.where = where;
  s.y = height;
  return s;
}
constexpr Step Str(float dx, float dy, bool counts) {
  Step s;
  s.op = Op::kStr;
  s.x = dx;
  s.y = dy;
  s.counts = counts;
  return s;
}
constexpr Step Bit(uint32_t bits, int from = 0, int to = INT_MAX, Field field = Field::kNone, FrameFn value = nullptr) {
  Step s;
  s.op = Op::kBits;
  s.bits = bits;
  s.from = from;
  s.to = to;
  s.field = field;
  s.value = value;
  return s;
}
constexpr Step BitEvery(uint32_t bits, int from = 0, int to = INT_MAX, Field field = Field::kNone,
                        FrameFn value = nullptr) {
  Step s = Bit(bits, from, to, field, value);
  s.every = true;
  return s;
}
constexpr Step Tint(int r, int g, int b, int from = 0, int to = INT_MAX, uint32_t bits = 0) {
  Step s;
  s.op = Op::kTint;
  s.rgb[0] = r;
  s.rgb[1] = g;
  s.rgb[2] = b;
  s.from = from;
  s.to = to;
  s.bits = bits;
  return s;
}
constexpr Step Flash(int r, int g, int b, int from, int to, uint32_t extraBits = 0) {
  Step s = Tint(r, g, b, from, to, extraBits);
  s.op = Op::kFlash;
  return s;
}
constexpr Step Quake(int frame, int p = 0) {
  Step s;
  s.op = Op::kQuake;
  s.from = s.to = frame;
  s.times = p;
  return s;
}
constexpr Step Follow() {
  Step s;
  s.op = Op::kFollow;
  return s;
}
constexpr Step X(CustomFn fn) {
  Step s;
  s.op = Op::kCustom;
  s.custom = fn;
  return s;
}
// A .str step of the common tail: (0, -80, 0), answer ignored.
constexpr Step Tail() { return Str(0, -80, false); }

// The tables, each sorted by id.
struct Table {
  const Row* rows;
  int count;
};
Table LowRows();
Table Range300Rows();
Table HighRows();

// The shared steps the custom rows use.
void SetOwnerBits(CTolvEffect& effect, uint32_t bits, Field field, int value, bool every);
void SetOwnerColour(CTolvEffect& effect, int r, int g, int b);
void SendQuake(int p);
// The short quake (request 122 with 1) and the shake's strength 1.0 with its
// two timings 0.24 and 0.2 (request 135, read through pointers).
void SendQuakeWithStrength();
// Runs the registered script of that name with the arguments (a bound
// script uses its own); an unknown name is logged once per name and answers
// false.
bool CallScript(CTolvEffect& effect, const char* script, const TolvScriptArgs& args);
// Thirty rising sprites, then at each quarter turn the four hopping pictures
// (kind 0 on step 35, kind 1 on step 0).
bool HoppingCrowd(CTolvEffect& effect, int kind);
// Turns the owner by the degrees, less 360 when it passes 360.
void TurnOwner(CTolvEffect& effect, float degrees);

}  // namespace tolv_rows
