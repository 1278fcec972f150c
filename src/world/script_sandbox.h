#pragma once
// The Lua state a companion script runs in. A script is outside input (a
// player downloads them), so its state is built from an allow-list: the base
// functions without the loaders, `string` (no `dump`), `table`, `math`,
// `coroutine`, `os.clock`, `os.time`, `os.date`, `debug.traceback`, and the
// host's functions; `print` prints nothing. `require` and `dofile` load
// source files of the AI folder only (ScriptFileName). Nothing else reads or
// writes a file, starts a program, loads native code or compiled chunks, or
// reaches the debug library.
//
// A step (the main chunk, or one call of `AI`) may run kStepBudgetMs of
// wall-clock time. Three checks see the end of it, on the main thread, with
// nothing written into the interpreter from elsewhere: a count hook, armed
// once with the state, every kHookInstructions instructions; the library
// functions whose work grows with their arguments (pattern matching, `rep`,
// `concat`, `sort`, `sub`, `format`, ...), which count that work and look at
// the clock as it adds up; and the allocator, every kAllocCheckBytes of
// growth. The step's clock starts at its first check, so the usual step (a
// few dozen instructions) never reads it. Past the end the step fails with
// kTooLongText, and every later instruction fails at once, so a script that
// catches the error cannot run on. Memory is capped at kMemoryLimit. Main
// thread only.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct lua_State;

namespace companion_ai {

// A file a script state read, as it was read. A script whose files all read
// the same again is the same script.
struct ScriptFile {
  std::string path;  // game path
  bool present = false;
  uint64_t size = 0;
  uint64_t hash = 0;
  bool operator==(const ScriptFile&) const = default;
};
using ScriptVersion = std::vector<ScriptFile>;

// Reads the files again: true when any of them differs from the record (or
// appeared, or went away).
bool ScriptVersionChanged(const ScriptVersion& version);

// The game path of a file that `require` or `dofile` may load, from the name
// the script gives: a relative path ('/' or '\\') whose first folder is "AI",
// "." parts dropped; no "..", no absolute path, no drive, no NUL, and no
// symbolic link below the AI folder. False for any other name.
bool ScriptFileName(std::string_view name, std::string* gamePath);

class ScriptSandbox {
 public:
  static constexpr size_t kMemoryLimit = 64u << 20;
  // Scripts are small: a bigger file is not one (and parsing runs unbudgeted).
  static constexpr int64_t kMaxScriptBytes = 1 << 20;
  static constexpr int kStepBudgetMs = 50;
  // The armed hook costs every instruction a countdown, and each call a look
  // at the clock: every 1000 instructions that is a few percent of the
  // default script's step (every 100, about ten).
  static constexpr int kHookInstructions = 1000;
  static constexpr size_t kAllocCheckBytes = 1u << 20;
  // The library work (bytes or elements) between two looks at the clock.
  static constexpr size_t kWorkCheck = 64u << 10;
  static constexpr char kTooLongText[] = "the AI script ran too long";

  ScriptSandbox() = default;
  ~ScriptSandbox();
  ScriptSandbox(const ScriptSandbox&) = delete;
  ScriptSandbox& operator=(const ScriptSandbox&) = delete;

  // Makes the state with the allow-listed libraries; null when no state can
  // be made. The sandbox must not move while the state is open.
  lua_State* Open();
  lua_State* State() const { return m_state; }

  // Loads a script file (a game path the host chose) as source text: its
  // chunk is pushed and 0 returned, or a Lua error code with the message
  // pushed. The file is recorded in the version.
  int LoadFile(const std::string& gamePath);

  // A step begins: its clock starts at its first check.
  void BeginStep();
  // Whether the step's time is over (noted once seen).
  bool TimeIsUp();
  // Whether a check of this step found its time over.
  bool StepStopped() const { return m_timeUp; }
  // The files read by the state so far.
  const ScriptVersion& Version() const { return m_version; }

  // --- For the library functions (main thread, inside a step).
  static ScriptSandbox& Of(lua_State* L);
  // Counts work; raises the budget error once the time is over.
  void Charge(lua_State* L, size_t work);
  // Raises the budget error (and makes every later instruction raise it).
  void Expire(lua_State* L);
  // Reads, checks and loads a file for `require` or `dofile`: 0 with the
  // chunk pushed, else a Lua error code with the message in error.
  int LoadNamed(lua_State* L, std::string_view gamePath, const char* chunkName, char* error, size_t errorSize);
  // Notes that a file was looked for and not found.
  void RecordMissing(const std::string& gamePath);

 private:
  static void* Alloc(void* ud, void* ptr, size_t oldSize, size_t newSize);
  void Record(const std::string& gamePath, const std::vector<uint8_t>* bytes);

  lua_State* m_state = nullptr;
  size_t m_used = 0;
  size_t m_grownSinceCheck = 0;
  size_t m_work = 0;
  std::chrono::steady_clock::time_point m_deadline;
  bool m_clockStarted = false;
  bool m_timeUp = false;
  bool m_rearm = false;  // the hook counts every instruction since a stop
  ScriptVersion m_version;
};

}  // namespace companion_ai
