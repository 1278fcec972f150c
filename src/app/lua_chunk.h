#pragma once
// Loading of Lua 5.1 chunks from memory: source text, compiled chunks of this
// build, and compiled chunks made by a 32-bit compiler (4-byte size_t), which
// are rewritten to this build's size_t width before Lua sees them. Every
// compiled chunk is walked with bounds checks first, so a truncated or corrupt
// one is refused with a load error instead of reaching Lua's undumper.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct lua_State;

// True when the bytes start like a compiled chunk (ESC "Lua").
bool IsCompiledLuaChunk(std::span<const uint8_t> data);

// Checks a compiled Lua 5.1 chunk (little-endian, 4-byte int and instruction,
// 8-byte double, size_t of 4 or 8 bytes) and writes it out with this build's
// size_t width. False, with a reason in error, for anything else.
bool NormaliseLuaChunk(std::span<const uint8_t> data, std::vector<uint8_t>& out, std::string& error);

// Loads a chunk as lua_load does (the function is pushed; 0 on success, else a
// Lua error code with the message pushed). With sourceOnly set, compiled
// chunks are refused: scripts from folders the player can write are loaded
// this way, because Lua 5.1 does not verify bytecode well enough to trust it.
int LoadLuaChunk(lua_State* L, std::span<const uint8_t> data, const char* chunkName, bool sourceOnly);

// Replaces the loaders a script of the state can call (loadstring, load,
// loadfile, dofile, and require's search of Lua files) with ones that take
// source text only: the game's state also runs the saved options file, which
// the player can write, so no compiled chunk may come in through a script.
// Files are named by game paths. Call after the libraries are opened.
void MakeLoadersSourceOnly(lua_State* L);
