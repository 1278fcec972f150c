#pragma once
// The one shared Lua 5.1 state of the client: game tables and interface
// scripts are loaded into it, and the rest of the program calls its global
// functions by name with a signature text:
//
//   letters before '>' are the arguments, letters after it the results;
//   'b' bool (int slot, low byte used) / bool*; 'd' int32 / int*;
//   'l' double / double*; 's' const char* / const char**.
//
//   CallLuaFunction(bridge, "GetSkillName", "d>s", id, &name);
//
// Text results point into the state and stay valid until the state is closed:
// every returned text is anchored in the state, so a computed string or a
// converted number is never collected under a caller that keeps the pointer.
// Int results saturate to the 32-bit range (NaN gives 0). Every call and query
// leaves the value stack as it found it. Main thread only.

#include <array>
#include <cstdarg>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct lua_State;

// A table key: a number (kind 0) or a text (kind 1).
struct LuaTableKey {
  LuaTableKey(int number) : kind(0), number(number) {}    // NOLINT: implicit by design
  LuaTableKey(const char* text) : kind(1), text(text) {}  // NOLINT
  int kind;
  int number = 0;
  const char* text = nullptr;
};

class CLuaBridge {
 public:
  CLuaBridge() = default;
  ~CLuaBridge();
  CLuaBridge(const CLuaBridge&) = delete;
  CLuaBridge& operator=(const CLuaBridge&) = delete;

  // Starts from a fresh state with the standard libraries and the client's C
  // functions; the bridge stays empty when the state cannot be created.
  void Create();
  void Close();
  lua_State* GetState() const { return m_state; }

  // Finds "LuaFiles514\" + name + ".lub", then ".lua" (no prefix with the
  // disk-only flag) through the file manager, and runs it. Missing or
  // unopenable: false silently; a load or run error: a box captioned with the
  // name. Scripts the player can write (disk-only) run only as source.
  bool LoadScript(const char* name, bool normalise, bool diskOnly) {
    return LoadScript(name, normalise, diskOnly, diskOnly);
  }
  // The same with the compiled-chunk mode given: sourceOnly refuses compiled
  // chunks (for any folder the player can write).
  bool LoadScript(const char* name, bool normalise, bool diskOnly, bool sourceOnly);
  // Runs one chunk from memory under the chunk name "buf"; errors are boxed
  // with caption. sourceOnly refuses compiled chunks.
  bool RunBuffer(std::span<const uint8_t> chunk, const char* caption, bool sourceOnly);
  // A file the player can write that only declares data (the chat layout):
  // found as LoadScript finds it, run as source in a separate state with no
  // library at all and bounded memory and steps, then only the globals that
  // wanted accepts and that hold numbers, texts, booleans or tables of those
  // (nested at most kDataDepth deep) are copied into this state. Nothing the
  // file does reaches this state otherwise. Missing: false silently; a load or
  // run error: a box captioned with the name (once per caption) and nothing
  // copied.
  static constexpr int kDataDepth = 4;
  static constexpr size_t kDataMemoryLimit = size_t{4} << 20;
  static constexpr int kDataStepLimit = 1000000;
  bool LoadDataScript(const char* name, bool normalise, bool diskOnly, bool (*wanted)(const char* global));
  bool RunDataBuffer(std::span<const uint8_t> chunk, const char* caption, bool (*wanted)(const char* global));

  // 0 without a state; -1 when the global is not a number; else the number
  // truncated (saturated to 32 bits).
  int GetGlobalNumber(const char* name);
  // A copy of the global's text (numbers converted); empty when absent.
  std::string GetGlobalString(const char* name);
  bool IsGlobalTable(const char* name);
  // A field of a global table: the int (-1 when the table or a number value is
  // missing) or a copy of the text (empty when missing).
  int GetTableInt(const char* tableName, const LuaTableKey& key);
  std::string GetTableString(const char* tableName, const LuaTableKey& key);
  // Indexes the table on the stack top. signature[0] is the key kind ('d' or
  // 's'), signature[1] the wanted value ('d' int*, 's' const char**, 'l'
  // double*); the value is stored only when it has that type. Pops what it
  // pushed. Always true.
  bool GetTableField(const char* signature, const LuaTableKey& key, void* result);
  // Pushes field key of the table on the stack top (it stays there, for
  // walking down) and tells whether it is a table.
  bool SelectSubTable(const LuaTableKey& key);
  void ClearStack();
  // A new coroutine anchored in the registry (its reference written to *ref);
  // null without a state.
  lua_State* NewThread(int* ref);

  // The call behind CallLuaFunction / CallLuaTableFunction (tableName null
  // for a global function).
  bool CallV(const char* tableName, const char* funcName, const char* signature, va_list args);

 private:
  const char* AnchorText(int index);
  // The file LoadScript would run: its bytes, or false when missing.
  bool ReadScript(const char* name, bool normalise, bool diskOnly, std::vector<uint8_t>* out);

  lua_State* m_state = nullptr;
  int m_anchorRef = -1;  // registry table whose keys keep returned texts alive
  // Texts known to be anchored, so that repeated results skip the table.
  std::array<const char*, 4096> m_anchorCache{};
};

// Names are taken as they are, with no copy: the calls run often (tens of
// thousands at start-up).
bool CallLuaFunction(CLuaBridge* bridge, const char* funcName, const char* signature, ...);
bool CallLuaFunction(CLuaBridge* bridge, const std::string& funcName, const char* signature, ...);
bool CallLuaTableFunction(CLuaBridge* bridge, const std::string& tableName, const std::string& funcName,
                          const char* signature, ...);

// A modal box with caption and a printf-style text (cut to 500 bytes), shown
// each time. (A failed call of a script function is boxed once per function
// and run, since some are called every frame; later failures are logged.)
void LuaErrorBox(const char* caption, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Forgets which functions' failed calls were boxed (tests).
void ResetLuaErrorBoxes();

// 32-bit int of a Lua number: truncated toward zero, saturated, NaN gives 0.
int32_t LuaNumberToInt(double value);
