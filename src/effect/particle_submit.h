#pragma once
// Where a particle's filled primitives go: by default the renderer's AddRP;
// an effect may route them elsewhere (a preview window's own list). Plain
// function and context, so that routing never allocates.

#include <cstdint>

struct RPFace;

struct ParticleSubmit {
  void (*fn)(void* context, RPFace* rp, uint32_t flags) = nullptr;
  void* context = nullptr;
  // Calls fn, or without one queues rp on the renderer.
  void operator()(RPFace* rp, uint32_t flags) const;
};
