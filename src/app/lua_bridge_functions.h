#pragma once
// The C functions that scripts of the shared Lua state may call. Each checks
// its arguments (count and types) and raises the usual Lua argument error in
// the calling script before it uses them; what reaches other subsystems goes
// through the hooks of lua_bridge_host.h.

struct lua_State;

// Registers every function as a global, in the client's fixed order.
void RegisterLuaBridgeFunctions(lua_State* L);

// True for a relative game path without "..", drive letters or a leading
// separator: the only kind of path a script may move data files between.
bool IsSafeScriptPath(const char* path);
