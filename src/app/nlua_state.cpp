#include "app/nlua_state.h"

#include <lua.hpp>

NLuaState::NLuaState() {
  m_state = luaL_newstate();
  m_open = m_state != nullptr;
}

NLuaState::~NLuaState() { Close(); }

bool NLuaState::Open() {
  Close();
  m_state = luaL_newstate();
  m_open = m_state != nullptr;
  return m_open;
}

void NLuaState::Close() {
  if (m_state) {
    lua_close(m_state);
    m_state = nullptr;
  }
}

NLuaThread::NLuaThread(NLuaState& parent) {
  lua_State* L = parent.GetState();
  if (!L || !lua_checkstack(L, 1)) return;
  m_thread = lua_newthread(L);
  m_open = m_thread != nullptr;
}

NLuaThread::~NLuaThread() { m_thread = nullptr; }
