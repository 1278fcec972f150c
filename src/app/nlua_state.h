#pragma once
// Owners of private Lua 5.1 states for the data managers that run one table
// file each: construct, test IsOpen, use the state, let the destructor close it
// (so an early return loses nothing). Nothing is opened or registered here:
// each user opens the libraries and registers its own C functions.

struct lua_State;

class NLuaState {
 public:
  NLuaState();
  virtual ~NLuaState();
  NLuaState(const NLuaState&) = delete;
  NLuaState& operator=(const NLuaState&) = delete;

  // Replaces the state with a new one (the old one is closed first, so nothing
  // leaks). True when the new state was created.
  bool Open();
  // Closes the state when there is one.
  void Close();

  lua_State* GetState() const { return m_state; }
  bool IsOpen() const { return m_open; }

 private:
  lua_State* m_state = nullptr;
  bool m_open = false;  // the last creation succeeded
};

// A Lua thread (coroutine state) of an NLuaState. The thread value stays on
// the parent's stack, which keeps it alive; it ends with the parent state, so
// this object must not outlive its parent.
class NLuaThread {
 public:
  explicit NLuaThread(NLuaState& parent);
  virtual ~NLuaThread();
  NLuaThread(const NLuaThread&) = delete;
  NLuaThread& operator=(const NLuaThread&) = delete;

  lua_State* GetThread() const { return m_thread; }
  bool IsOpen() const { return m_open; }

 private:
  lua_State* m_thread = nullptr;
  bool m_open = false;
};
