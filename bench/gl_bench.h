#pragma once
// Benchmarks on the real GL device (EGL surfaceless; llvmpipe on our
// machines): the display device opened as the start-up opens it, the
// renderer drawing on it through a pass-through device that can record the
// draws of a frame, and a side-by-side run of a frame against the plain GL
// loop of the same recorded draws (platform/gfx_gl_baseline.h).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gfx_record.h"

class CRenderer;
namespace plat {
class IGfxDevice;
}

class BenchGl {
 public:
  // Opens g_3dDevice headless at width x height and makes g_renderer on it.
  BenchGl(uint32_t width, uint32_t height);
  ~BenchGl();
  BenchGl(const BenchGl&) = delete;
  BenchGl& operator=(const BenchGl&) = delete;

  bool Ok() const { return m_renderer != nullptr; }
  CRenderer& Renderer() { return *m_renderer; }
  plat::IGfxDevice& Device();

  // One whole frame: clear, queue (into g_renderer), draw the scene, present
  // and wait until the GPU has finished it.
  void Frame(const std::function<void()>& queue);
  // Draws one frame and returns the draws it sent to the device.
  std::vector<plat::GfxRecordDevice::Draw> RecordFrame(const std::function<void()>& queue);

 private:
  class Tee;
  std::unique_ptr<Tee> m_tee;
  CRenderer* m_renderer = nullptr;
};

// Alternates frames on the GL device with frames of the plain GL loop drawing
// the same recorded draws (textures, states, triangles), so both see the same
// machine load. The manual time is the device's frame; counters: device_ms,
// raw_gl_ms, ratio (device / raw, wall time), queue_ms (the queue's own part
// of the device's frame), device_cpu_ms, raw_gl_cpu_ms,
// cpu_ratio (the process's CPU time, llvmpipe's threads included),
// gl_draws/frame (draws the device sent to the GPU) and draws/frame (the
// draws the renderer made). The queue must make
// the same draws every frame with no new texels (it is recorded once).
void RunSideBySide(benchmark::State& state, BenchGl& gl, const std::function<void()>& queue);
