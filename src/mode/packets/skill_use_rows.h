#pragma once
// The row format of the skill-use visuals and the builders the rows are
// written with. Internal to the skill-use packets.
//
// A row names its skill ids and its steps, run in order; a row without steps
// shows nothing. The actors: kSource, kTarget, kGround (the ground unit the
// target field names) and kPlayer. A step that acts on an actor that is not
// in view does nothing.
//
// Builders, by the notation of the rows:
//   Need(kSource, kTarget)        the row ends here unless both are in view
//   Fx(kTarget, 67)               object effect 67 on the target
//   Renew(kSource, 130)           the same, after one copy of it has gone
//   Off(kSource, 254)             one copy of the effect goes
//   AllOff(kSource, 445)          every copy goes
//   Once(kSource, 394)            the effect, unless the actor carries it
//   FxIfPlayer(kSource, 295)      the effect, when the actor is the player
//   Aimed(kSource, 378, kTarget)  the effect, flying to the target's position
//   AimedId(kSource, 384, kTarget) the same, told the target's id instead
//   Made()                        the row ends unless the last effect was made
//   S("x.wav")                    the wave at the listener; S("x.wav", dx, dy, dz) offset from it
//   SFrom("x.wav", kTarget, kPlayer) offset by the target's position less the player's
//   Quake()                       the camera shakes
//   Timed(kSource, 3, 3, 3, 3000) a timed action: first and last motion, the next motion, ms
//   Number(kTarget, kAmount, kBlue) a floating number of the amount (or kLevel)
//   Msg(kSource, kActorMsgSmoke)  an actor message (p1 optional)
//   Pool(kTarget, 1063)           a pooled effect at the actor's position, no owner, no end
//   PoolOwn(kTarget, 1113)        the same, owned by the actor
//   PoolFor(kTarget, 1099)        the same as Pool, lasting `amount` frames
//   ToTarget(299, kLevel)         the game mode's effect from the source to the target (or a number)
//   X(fn)                         a step of its own (rows that fit no builder)

#include <cstdint>

#include "mode/packets/skill_use_effects.h"

class CTolvEffect;
struct C3dVector;

namespace skill_rows {

enum class Who : uint8_t { kNone, kSource, kTarget, kGround, kPlayer };
enum class Value : uint8_t { kNone, kLevel, kAmount };
enum class Op : uint8_t {
  kEnd,
  kNeed,
  kLaunch,
  kRenew,
  kRemove,
  kRemoveAll,
  kOnce,
  kIfPlayer,
  kAimed,
  kAimedId,
  kMade,
  kSound,
  kSoundFrom,
  kQuake,
  kTimed,
  kNumber,
  kMessage,
  kPool,
  kToTarget,
  kCustom,
};

inline constexpr Who kSource = Who::kSource;
inline constexpr Who kTarget = Who::kTarget;
inline constexpr Who kGround = Who::kGround;
inline constexpr Who kPlayer = Who::kPlayer;
inline constexpr Value kLevel = Value::kLevel;
inline constexpr Value kAmount = Value::kAmount;

// Floating-number colours (ARGB).
inline constexpr uint32_t kGreen = 0xFF00FF00u;
inline constexpr uint32_t kBlue = 0xFF0000FFu;
// The action of the timed actions, and whether the action loops.
inline constexpr int kTimedAction = 96;
inline constexpr int kNoLoop = 0;
inline constexpr int kLoop = 1;

using CustomFn = void (*)(const SkillUseVisuals& visuals);

struct Step {
  Op op = Op::kEnd;
  Who who = Who::kNone;
  Who other = Who::kNone;  // the second actor of Need, Aimed and SFrom
  int effect = 0;
  const char* wave = nullptr;
  float dx = 0, dy = 0, dz = 0;
  int msg = 0;
  intptr_t p1 = 0;
  int action = 0, first = 0, last = 0, next = 0, loop = 0;
  uint32_t ms = 0;
  uint32_t colour = 0;
  Value value = Value::kNone;
  bool owned = false;  // a pooled effect owned by the actor
  CustomFn custom = nullptr;
};

inline constexpr int kMaxIds = 20;
inline constexpr int kMaxSteps = 10;

struct Row {
  int ids[kMaxIds] = {};  // ends at the first 0
  Step steps[kMaxSteps] = {};
};

// --- Steps.
constexpr Step Need(Who who, Who other = Who::kNone) { return {.op = Op::kNeed, .who = who, .other = other}; }
constexpr Step Fx(Who who, int effect) { return {.op = Op::kLaunch, .who = who, .effect = effect}; }
constexpr Step Renew(Who who, int effect) { return {.op = Op::kRenew, .who = who, .effect = effect}; }
constexpr Step Off(Who who, int effect) { return {.op = Op::kRemove, .who = who, .effect = effect}; }
constexpr Step AllOff(Who who, int effect) { return {.op = Op::kRemoveAll, .who = who, .effect = effect}; }
constexpr Step Once(Who who, int effect) { return {.op = Op::kOnce, .who = who, .effect = effect}; }
constexpr Step FxIfPlayer(Who who, int effect) { return {.op = Op::kIfPlayer, .who = who, .effect = effect}; }
constexpr Step Aimed(Who who, int effect, Who at) {
  return {.op = Op::kAimed, .who = who, .other = at, .effect = effect};
}
constexpr Step AimedId(Who who, int effect, Who at) {
  return {.op = Op::kAimedId, .who = who, .other = at, .effect = effect};
}
constexpr Step Made() { return {.op = Op::kMade}; }
constexpr Step S(const char* wave, float dx = 0, float dy = 0, float dz = 0) {
  return {.op = Op::kSound, .wave = wave, .dx = dx, .dy = dy, .dz = dz};
}
constexpr Step SFrom(const char* wave, Who from, Who less) {
  return {.op = Op::kSoundFrom, .who = from, .other = less, .wave = wave};
}
constexpr Step Quake() { return {.op = Op::kQuake}; }
constexpr Step Timed(Who who, int first, int last, int next, uint32_t ms, int loop = kNoLoop,
                     int action = kTimedAction) {
  return {.op = Op::kTimed,
          .who = who,
          .action = action,
          .first = first,
          .last = last,
          .next = next,
          .loop = loop,
          .ms = ms};
}
constexpr Step Number(Who who, Value value, uint32_t colour) {
  return {.op = Op::kNumber, .who = who, .colour = colour, .value = value};
}
constexpr Step Msg(Who who, int msg, intptr_t p1 = 0) { return {.op = Op::kMessage, .who = who, .msg = msg, .p1 = p1}; }
constexpr Step Pool(Who who, int effect) { return {.op = Op::kPool, .who = who, .effect = effect}; }
constexpr Step PoolOwn(Who who, int effect) { return {.op = Op::kPool, .who = who, .effect = effect, .owned = true}; }
constexpr Step PoolFor(Who who, int effect) {
  return {.op = Op::kPool, .who = who, .effect = effect, .value = Value::kAmount};
}
constexpr Step ToTarget(int effect, int parameter) { return {.op = Op::kToTarget, .effect = effect, .p1 = parameter}; }
constexpr Step ToTarget(int effect, Value parameter) {
  return {.op = Op::kToTarget, .effect = effect, .value = parameter};
}
constexpr Step X(CustomFn fn) { return {.op = Op::kCustom, .custom = fn}; }

// The rows, each skill id in one row only.
struct Table {
  const Row* rows;
  int count;
};
Table SkillUseRows();
// The row of the skill id; null when it has none.
const Row* FindSkillUseRow(int skillId);

// The shared steps the custom rows use; each does nothing without its actor.
void Remove(CGameActor* actor, int effectId);
void RemoveAll(CGameActor* actor, int effectId);
void AimAt(CTolvEffect* effect, const CGameActor* at);
void PooledAt(int effectId, const C3dVector& at, int ownerId, int lastFrame);
void FloatNumber(CGameActor* actor, int value, uint32_t colour);
void SendTo(CGameActor* actor, int msg, intptr_t p1 = 0);

}  // namespace skill_rows
