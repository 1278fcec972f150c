// Calls by name through the bridge against the bare Lua calls they wrap, on
// trivial functions: start-up makes about 60,000 such calls.

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include "app/lua_bridge.h"

namespace {

constexpr int kCalls = 59865;

const char kScript[] =
    "local names = {} for i = 0, 999 do names[i] = 'name' .. i end\n"
    "function GetName(id) return names[id % 1000] end\n"
    "function GetReal(id) return id * 0.5 end\n";

CLuaBridge& Bridge() {
  static CLuaBridge* bridge = [] {
    auto* b = new CLuaBridge;
    b->Create();
    luaL_dostring(b->GetState(), kScript);
    return b;
  }();
  return *bridge;
}

void BridgeText(benchmark::State& state) {
  CLuaBridge& bridge = Bridge();
  for (auto _ : state) {
    for (int i = 0; i < kCalls; ++i) {
      const char* name = nullptr;
      CallLuaFunction(&bridge, "GetName", "d>s", i, &name);
      benchmark::DoNotOptimize(name);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
}

void BareText(benchmark::State& state) {
  lua_State* L = Bridge().GetState();
  for (auto _ : state) {
    for (int i = 0; i < kCalls; ++i) {
      lua_getglobal(L, "GetName");
      lua_pushnumber(L, i);
      lua_pcall(L, 1, 1, 0);
      const char* name = lua_tostring(L, -1);
      benchmark::DoNotOptimize(name);
      lua_pop(L, 1);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
}

void BridgeReal(benchmark::State& state) {
  CLuaBridge& bridge = Bridge();
  for (auto _ : state) {
    for (int i = 0; i < kCalls; ++i) {
      double value = 0;
      CallLuaFunction(&bridge, "GetReal", "d>l", i, &value);
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
}

void BareReal(benchmark::State& state) {
  lua_State* L = Bridge().GetState();
  for (auto _ : state) {
    for (int i = 0; i < kCalls; ++i) {
      lua_getglobal(L, "GetReal");
      lua_pushnumber(L, i);
      lua_pcall(L, 1, 1, 0);
      double value = lua_tonumber(L, -1);
      benchmark::DoNotOptimize(value);
      lua_pop(L, 1);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
}

}  // namespace

BENCHMARK(BareText)->Unit(benchmark::kMillisecond);
BENCHMARK(BridgeText)->Unit(benchmark::kMillisecond);
BENCHMARK(BareReal)->Unit(benchmark::kMillisecond);
BENCHMARK(BridgeReal)->Unit(benchmark::kMillisecond);
