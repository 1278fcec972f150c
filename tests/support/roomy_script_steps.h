#pragma once

#include "world/script_sandbox.h"

namespace testsupport {

// Gives every companion script step a long time budget while it lives: for
// tests whose scripts do heavy but bounded work (megabyte strings, a state
// filled to its memory cap), which a sanitizer build on a loaded machine can
// take past the real budget. Tests of the budget itself do not use it.
class RoomyScriptSteps {
 public:
  RoomyScriptSteps() { companion_ai::ScriptSandbox::SetStepBudgetMs(10000); }
  ~RoomyScriptSteps() { companion_ai::ScriptSandbox::SetStepBudgetMs(companion_ai::ScriptSandbox::kStepBudgetMs); }
  RoomyScriptSteps(const RoomyScriptSteps&) = delete;
  RoomyScriptSteps& operator=(const RoomyScriptSteps&) = delete;
};

// Gives every companion script step no time at all while it lives: the
// first look at the clock stops the step, so a test sees how much work runs
// before a step's checks look.
class ExpiredScriptSteps {
 public:
  ExpiredScriptSteps() { companion_ai::ScriptSandbox::SetStepBudgetMs(0); }
  ~ExpiredScriptSteps() { companion_ai::ScriptSandbox::SetStepBudgetMs(companion_ai::ScriptSandbox::kStepBudgetMs); }
  ExpiredScriptSteps(const ExpiredScriptSteps&) = delete;
  ExpiredScriptSteps& operator=(const ExpiredScriptSteps&) = delete;
};

}  // namespace testsupport
