#pragma once

#include "world/script_sandbox.h"

namespace testsupport {

// Gives every companion script step the budget while it lives.
class ScriptStepBudget {
 public:
  explicit ScriptStepBudget(int ms) { companion_ai::ScriptSandbox::SetStepBudgetMs(ms); }
  ~ScriptStepBudget() { companion_ai::ScriptSandbox::SetStepBudgetMs(companion_ai::ScriptSandbox::kStepBudgetMs); }
  ScriptStepBudget(const ScriptStepBudget&) = delete;
  ScriptStepBudget& operator=(const ScriptStepBudget&) = delete;
};

// A long time budget: for tests whose scripts do heavy but bounded work
// (megabyte strings, a state filled to its memory cap), which a sanitizer
// build on a loaded machine can take past the real budget. Tests of the
// budget itself do not use it.
class RoomyScriptSteps : public ScriptStepBudget {
 public:
  RoomyScriptSteps() : ScriptStepBudget(10000) {}
};

// No time at all: the first look at the clock stops the step, so a test sees
// how much work runs before a step's checks look.
class ExpiredScriptSteps : public ScriptStepBudget {
 public:
  ExpiredScriptSteps() : ScriptStepBudget(0) {}
};

}  // namespace testsupport
