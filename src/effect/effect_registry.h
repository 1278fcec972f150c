#pragma once
// The registry of pooled effect kinds: each registered effect id has an
// allocator that makes a new, unfiled effect of one CEffect class. An id
// missing here is not a pooled effect; callers then use the object effects.
// CEffectMgr fills its registry once, in its constructor.

#include <map>
#include <memory>
#include <new>

class CEffect;

struct CAllocator {
  virtual ~CAllocator() = default;
  // A new effect with its constructor's defaults, not filed anywhere; null
  // when memory runs out.
  virtual CEffect* Create() = 0;
};

template <class T>
struct CEffectAllocator : CAllocator {
  CEffect* Create() override { return new (std::nothrow) T(); }
};

using EffectRegistry = std::map<int, std::unique_ptr<CAllocator>>;

// Inserts the pair; false (the allocator is dropped) when the id is present.
bool Register(EffectRegistry& registry, int effectId, std::unique_ptr<CAllocator> allocator);
// Registers every pooled effect id, with the head-gear ids 1196 .. 1195 + N
// right after id 1161, N being the size of the Lua table "hatEffectTable"
// (0 when the Lua call fails). False at the first id already present; the
// ids after it stay unregistered.
bool RegisterAll(EffectRegistry& registry);
