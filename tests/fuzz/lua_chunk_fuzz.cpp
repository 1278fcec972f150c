// Lua chunks: the compiled-chunk check and rewrite (either size_t width), then
// the load as the bridge does it, as any chunk and as source only. Nothing is
// run: loading is what a file from outside reaches.

#include <lua.hpp>
#include <string>
#include <vector>

#include "app/lua_chunk.h"
#include "app/nlua_state.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  fuzz::Input in(data, size);
  const int pick = in.Select(3);
  if (pick == 0) {
    std::vector<uint8_t> out;
    std::string error;
    (void)NormaliseLuaChunk(in.Rest(), out, error);
  } else {
    NLuaState state;
    lua_State* L = state.GetState();
    (void)LoadLuaChunk(L, in.Rest(), "fuzz", pick == 2);
    lua_settop(L, 0);
  }
  fuzz::EndInput();
  return 0;
}
