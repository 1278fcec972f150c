#pragma once
// Gives a session a Lua state that has run the given script (the session
// owns and closes it).

#include <cstdint>
#include <cstring>
#include <span>

#include "app/lua_bridge.h"
#include "session/session_scripts.h"

inline bool GiveSessionLua(CSessionScripts& session, const char* script) {
  session.m_luaBridge = new CLuaBridge();
  session.m_luaBridge->Create();
  const auto* bytes = reinterpret_cast<const uint8_t*>(script);
  return session.m_luaBridge->RunBuffer(std::span<const uint8_t>(bytes, std::strlen(script)), "test", true);
}
