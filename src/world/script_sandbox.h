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
// wall-clock time, counted from the step's start. Three checks see the end
// of it, on the main thread, with nothing written into the interpreter from
// elsewhere: a count hook every few instructions; the library functions
// whose work grows with their arguments (pattern matching, `rep`, `concat`,
// `sort`, `insert`, `sub`, `format`, `os.date`, loading files, ...) and
// every host function, which count their work (Count, Charge) and look at
// the clock as it adds up over the step's calls; and the allocator, every
// kAllocCheckBytes of growth. One instruction can compare two strings whole,
// so no block may pass kMaxBlockBytes, the hook comes every
// kHookInstructions instructions only while the state holds no big block,
// and more often the bigger its biggest block is; coroutines resume through
// the sandbox, which arms each thread as it runs. Past the end the step
// fails with kTooLongText and every later instruction fails at once; a
// protected call or a resume that ends in the stop passes it on, and no
// message handler of the script runs for it (the interpreter would run one
// inside the hook, where no hook runs), so a script that catches the error
// cannot run on. Memory is capped at kMemoryLimit. Main thread only.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct lua_State;

namespace companion_ai {

// The longest name a script may give a file (a path of the AI folder).
constexpr size_t kMaxNameBytes = 260;

// A file a script state read, as it was read, or a name it looked for and
// did not find. A script whose files all read the same again is the same
// script. A state keeps at most kMaxScriptFiles of them.
struct ScriptFile {
  std::string path;  // game path
  bool present = false;
  uint64_t size = 0;
  uint64_t hash = 0;
  bool operator==(const ScriptFile&) const = default;
};
using ScriptVersion = std::vector<ScriptFile>;

// The game path of a file that `require` or `dofile` may load, from the name
// the script gives: a relative path ('/' or '\\') whose first folder is "AI",
// "." parts dropped, at most kMaxNameBytes long; no "..", no absolute path,
// no drive, no NUL, and no symbolic link from the AI folder down (a
// downloaded folder could plant one to reach any file). False for any other
// name.
bool ScriptFileName(std::string_view name, std::string* gamePath);

class ScriptSandbox {
 public:
  static constexpr size_t kMemoryLimit = 64u << 20;
  // The biggest single block (a string, a part of a table, the stack) a
  // state may hold. One instruction compares two strings whole, a part
  // between two NULs at a time (about 10 ns a byte of NULs): a string of
  // this size is a few milliseconds of one instruction, where one at the
  // memory cap was half a second. Scripts need nothing near as big.
  static constexpr size_t kMaxBlockBytes = 1u << 20;
  // Scripts are small: a bigger file is not one (and parsing runs unbudgeted).
  static constexpr int64_t kMaxScriptBytes = 1 << 20;
  static constexpr int kStepBudgetMs = 50;
  // The wall-clock time each step gets from now on (kStepBudgetMs unless
  // changed): tests of heavy scripts on a loaded machine give them room.
  static void SetStepBudgetMs(int ms) { s_stepBudgetMs = ms; }
  // The armed hook costs every instruction a countdown, and each call a look
  // at the clock: every 1000 instructions that is a few percent of the
  // default script's step (every 100, about ten).
  static constexpr int kHookInstructions = 1000;
  // Blocks from kBigBlockBytes on make the hook come more often: about
  // kHookWorkBytes of the biggest block between two calls (a string compare
  // reads both strings, a part between two NULs at a time).
  static constexpr size_t kBigBlockBytes = 4u << 10;
  static constexpr size_t kHookWorkBytes = 4u << 20;
  static constexpr size_t kAllocCheckBytes = 1u << 20;
  // The library work (bytes or elements) between two looks at the clock.
  static constexpr size_t kWorkCheck = 64u << 10;
  // The most files and names one state's version keeps (later ones are
  // read, or looked for, without a record).
  static constexpr size_t kMaxScriptFiles = 256;
  // The collector's step multiplier a script may set: beyond it one step of
  // the collector, inside any allocation, could work through the whole heap.
  static constexpr int kMaxGcStepMul = 1000;
  static constexpr char kTooLongText[] = "the AI script ran too long";

  ScriptSandbox() = default;
  ~ScriptSandbox();
  ScriptSandbox(const ScriptSandbox&) = delete;
  ScriptSandbox& operator=(const ScriptSandbox&) = delete;

  // Makes the state with the allow-listed libraries; null when no state can
  // be made. The sandbox must not move while the state is open.
  lua_State* Open();
  lua_State* State() const { return m_state; }

  // Loads a script file (a game path the host chose, which ScriptFileName
  // must take: inside the AI folder, no link) as source text: its chunk is
  // pushed and 0 returned, or a Lua error code with the message pushed. The
  // file is recorded in the version.
  int LoadFile(const std::string& gamePath);

  // A step begins: its clock starts.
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
  // Counts work without raising: true once the time is over.
  bool Count(size_t work);
  // Raises the budget error (and makes every later instruction raise it).
  void Expire(lua_State* L);
  // Sets the hook of a thread (the state or a coroutine) to the count the
  // state's blocks ask for.
  void Arm(lua_State* L);
  int HookCount() const;
  // The thread that runs now (coroutines resume through the sandbox).
  lua_State* Running() const { return m_running; }
  void SetRunning(lua_State* L) { m_running = L; }
  // Reads, checks and loads a file for `require` or `dofile`: 0 with the
  // chunk pushed, else a Lua error code with the message in error. Its bytes
  // are counted as work; a step whose time is over loads nothing.
  int LoadNamed(lua_State* L, std::string_view gamePath, const char* chunkName, char* error, size_t errorSize);
  // Notes that a file was looked for and not found.
  void RecordMissing(const std::string& gamePath);

 private:
  static inline int s_stepBudgetMs = kStepBudgetMs;
  static void* Alloc(void* ud, void* ptr, size_t oldSize, size_t newSize);
  void NoteBlock(size_t size, int change);
  void Record(const std::string& gamePath, const std::vector<uint8_t>* bytes);

  static constexpr int kBlockClasses = 16;

  lua_State* m_state = nullptr;
  lua_State* m_running = nullptr;
  size_t m_used = 0;
  size_t m_grownSinceCheck = 0;
  size_t m_work = 0;
  // Live blocks of kBigBlockBytes and more, by powers of two from it.
  size_t m_bigBlocks[kBlockClasses] = {};
  int m_topClass = -1;  // the biggest class with a live block
  std::chrono::steady_clock::time_point m_deadline;
  bool m_timeUp = false;
  ScriptVersion m_version;
};

}  // namespace companion_ai
