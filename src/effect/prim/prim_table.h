#pragma once
// The primitive id table: for each id 0..171 its step routine, whether the
// step's result ends the primitive, whether the process entry copies the owner
// effect's position before it in every pass, and which of the 112 render
// routines draws it (routine 111 draws nothing). Several ids share a render
// routine; the table is the one place where ids meet their routines.
//
// The step and render routines of each family of ids are free functions over
// the primitive (prim_routines.h) listed here. Every id has a step but 17,
// which only ages, and 83, which has no routine; every render routine draws
// but 111.

#include <cstdint>

class C3dMatrix;
class CEffectPrim;

// A step: one logic step of the primitive; false where the id's result counts
// ends it.
using PrimStepFn = bool (*)(CEffectPrim& prim);
// A drawing: queues the primitive's triangles with the view's matrix.
using PrimRenderFn = void (*)(CEffectPrim& prim, const C3dMatrix& view);

struct PrimIdEntry {
  PrimStepFn step = nullptr;  // null: nothing to do but age
  bool noRoutine = false;     // the id has no step routine: one error box, at its first step
  bool resultCounts = false;
  bool followsOwner = false;
  uint8_t renderRoutine = 0;  // 0..111
};

inline constexpr int kPrimRenderRoutineCount = 112;
inline constexpr int kPrimRenderNothing = 111;

// The entry of an id; null for ids outside 0..171.
const PrimIdEntry* GetPrimIdEntry(int primId);
// The render routine of an index; null for 111, which draws nothing, and for
// an index out of range.
PrimRenderFn GetPrimRenderRoutine(int index);
