#pragma once
// CMercenaryAI: the Lua host that steers the player's homunculus (kind 0) or
// mercenary (kind 1). It owns one Lua 5.1 state, loads the user's script,
// offers it the fixed set of C functions below (its view of the world and its
// commands) and calls the script's global `AI` with the companion's actor id
// at most every 140 ms. Commands become packets on the game connection
// (move, attack, return to the owner) or game-mode requests (skills).
//
// The companion's actor (CNpc) owns the host: it creates it, loads the
// script when no state is open and runs it every step. A script is outside
// input: a load or run error shows the "AI.lua error" box, a run that takes
// too long is stopped like an error (see kInstructionBudget), and a C
// function called with arguments of the wrong type does nothing. Main
// thread only.

#include <cstdint>
#include <string>

struct lua_State;

class CMercenaryAI {
 public:
  static constexpr int kKindHomun = 0;
  static constexpr int kKindMerc = 1;
  // The fewest milliseconds between two calls of `AI`.
  static constexpr uint32_t kRunIntervalMs = 140;
  // A load or a call of `AI` runs freely at first: a watchdog thread that
  // looks every kWatchdogPollMs and sees it still running at two looks in a
  // row leaves it kInstructionBudget more Lua instructions before it is
  // stopped as an error (a script that never returns).
  static constexpr int kWatchdogPollMs = 25;
  static constexpr int kInstructionBudget = 2'000'000;
  // The trace file keeps at most this many bytes (its newest lines).
  static constexpr int64_t kTraceFileLimit = 1 << 20;

  explicit CMercenaryAI(int kind);
  virtual ~CMercenaryAI();
  CMercenaryAI(const CMercenaryAI&) = delete;
  CMercenaryAI& operator=(const CMercenaryAI&) = delete;

  // Loads the script at the game path: 0 on success, 1 for a null path, 2
  // when no state can be made, 3 after a load or run error (shown in the
  // box; the state stays open).
  int LoadScript(const char* path);
  // One step of the companion with that actor id: 1 after a run error (the
  // state is closed, so the next step loads the script again), else 0.
  int Run(uint32_t actorId);

  // What the functions given to the script need of their host.
  lua_State* GetState() const { return m_lua; }
  int GetKind() const { return m_kind; }
  // The last traced text (two equal texts in a row write one line).
  std::string m_lastTrace;

  // --- Fields, in order.
  lua_State* m_lua = nullptr;
  uint32_t m_pauseStart = 0;  // 0: no pause
  uint32_t m_pauseLength = 0;
  int m_kind = kKindHomun;
  uint32_t m_lastRun = 0;

 private:
  void ShowError();
  void CloseState();
  // Arms the instruction budget outside a step (for the finalizers a
  // script's error text or the state's close may run).
  void StartBudget();
  // Sets the collector's pause from the state's current size (after a load
  // and after each call of `AI`).
  void PaceCollector();

  void* m_allowance = nullptr;  // what the open state may still allocate
  // The error text last shown: a script that fails the same way at every
  // reload (a missing file, a broken AI) shows its box once, not every step.
  std::string m_shownError;
};

// The script's host functions that the tests and the trace file need by name.
namespace companion_ai {
// The trace file's game path: the working folder, cut before its first
// "\data", then "\TraceAI.txt".
std::string TraceFilePath();
// Appends the line to the trace file, first cutting the file to its newest
// half when the line would take it over the limit.
void AppendTraceLine(const std::string& path, const std::string& line, int64_t limit);
// Whether the homunculus may see and act on the target: the player, the
// homunculus, a target the player marked, a party member (not on
// battlegrounds), an actor of the own or a related guild on guild-war maps,
// or a team mate on battlegrounds.
bool PassesTargetFilter(uint32_t targetId);
}  // namespace companion_ai
