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
// input: its state holds only what world/script_sandbox.h allows, a step
// that runs past its time is stopped like an error, a C function called
// with arguments of the wrong type does nothing, and each command goes out
// at most once a step (attacks once an attack interval), as often as the
// player's own input could send it; each function writes at most one chat
// line a step. Every call of a host function counts as work of the step
// (ScriptSandbox::Charge), more for those that search the map or write the
// trace file. An error shows the "AI.lua error" box once until one of the
// script's files changes. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/tick_stamp.h"
#include "world/script_sandbox.h"

struct lua_State;

class CMercenaryAI {
 public:
  static constexpr int kKindHomun = 0;
  static constexpr int kKindMerc = 1;
  // The fewest milliseconds between two calls of `AI`.
  static constexpr uint32_t kRunIntervalMs = 140;
  // The wall-clock time one step (a load or a call of `AI`) may run.
  static constexpr int kStepBudgetMs = companion_ai::ScriptSandbox::kStepBudgetMs;
  // The trace file keeps at most this many bytes (its newest lines).
  static constexpr int64_t kTraceFileLimit = 1 << 20;
  // The most bytes of an error text the box shows, and of a text TraceValue
  // adds to the chat window: both lay out every byte they are given.
  static constexpr size_t kMaxShownText = 1024;

  explicit CMercenaryAI(int kind);
  virtual ~CMercenaryAI();
  CMercenaryAI(const CMercenaryAI&) = delete;
  CMercenaryAI& operator=(const CMercenaryAI&) = delete;

  // Loads the script at the game path: 0 on success, 1 for a null path, 2
  // when no state can be made, 3 after a load or run error. The state stays
  // open after an error, so whatever the script defined before it (its
  // `AI`) runs.
  int LoadScript(const char* path);
  // One step of the companion with that actor id: 1 after a run error (the
  // state is closed, so the next step loads the script again), else 0.
  int Run(uint32_t actorId);

  // What a script may do once a step: each kind of request, and the chat
  // lines of SkillGround's refusal and of TraceValue. TakeSendSlot is true,
  // and takes the slot, when the kind has not gone out in this step;
  // SlotTaken only asks.
  enum SendKind : uint8_t {
    kSendMove = 1,
    kSendToOwner = 2,
    kSendSkillOnActor = 4,
    kSendSkillOnCell = 8,
    kSendAttack = 16,       // also once an attack interval
    kLineCellRefused = 32,  // SkillGround's refusal
    kLineTraceValue = 64,
  };
  bool TakeSendSlot(SendKind kind);
  bool SlotTaken(SendKind kind) const { return (m_sentThisStep & kind) != 0; }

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
  plat::TickStamp m_lastRun;  // not set before the first step

 private:
  // Shows the error on the stack's top (once until a file changes) and pops it.
  void ShowError();
  void CloseState();
  // Sets the collector's pause from the state's current size (after a load
  // and after each call of `AI`).
  void PaceCollector();
  // Begins a step: the clock of the budget and the send slots.
  void BeginStep();

  std::unique_ptr<companion_ai::ScriptSandbox> m_sandbox;  // while m_lua is open
  uint8_t m_sentThisStep = 0;
  // The files the failing script read (or missed) since its error was last
  // shown, as they were then: another error shows no box until one of them
  // reads otherwise. At most ScriptSandbox::kMaxScriptFiles of them.
  companion_ai::ScriptVersion m_shownFiles;
  bool m_shownAny = false;
};

// The script's host functions that the tests and the trace file need by name.
namespace companion_ai {
// The trace file's game path: the working folder, cut before its first
// "\data", then "\TraceAI.txt".
std::string TraceFilePath();
// Appends the line to the trace file, first cutting the file to its newest
// half (less when the line is longer) when the line would take it over the
// limit; a line longer than the limit keeps its first limit bytes.
void AppendTraceLine(const std::string& path, const std::string& line, int64_t limit);
// Whether the homunculus may see and act on the target: the player, the
// homunculus, a target the player marked, a party member (not on
// battlegrounds), an actor of the own or a related guild on guild-war maps,
// or a team mate on battlegrounds.
bool PassesTargetFilter(uint32_t targetId);
}  // namespace companion_ai
