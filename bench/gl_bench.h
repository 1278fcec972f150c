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

#include "platform/gfx_device.h"
#include "platform/gfx_record.h"

class CRenderer;

// Passes every call on to a device (owned when given as a unique_ptr),
// keeping the same states itself so a draw can be recorded as the device
// receives it; afterPresent runs after each Present.
class TeeDevice final : public plat::IGfxDevice {
 public:
  explicit TeeDevice(plat::IGfxDevice& target);
  explicit TeeDevice(std::unique_ptr<plat::IGfxDevice> target);
  ~TeeDevice() override;

  bool recording = false;
  std::vector<plat::GfxRecordDevice::Draw> draws;
  std::function<void()> afterPresent;
  plat::IGfxDevice& Target() { return m_t; }

  uint32_t Width() const override { return m_t.Width(); }
  uint32_t Height() const override { return m_t.Height(); }
  bool IsFullScreen() const override { return m_t.IsFullScreen(); }
  void SetRenderState(uint32_t state, uint32_t value) override;
  void SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) override;
  void SetTexture(uint32_t stage, plat::GfxTexture* texture) override;
  void SetTransform(uint32_t which, const float matrix[16]) override { m_t.SetTransform(which, matrix); }
  void SetLight(uint32_t index, const plat::GfxLight& light) override { m_t.SetLight(index, light); }
  void LightEnable(uint32_t index, bool on) override { m_t.LightEnable(index, on); }
  void DrawPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount) override;
  void DrawIndexedPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount,
                            const uint16_t* indices, uint32_t indexCount) override;
  void Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) override {
    m_t.Clear(flags, color, z, stencil);
  }
  bool BeginScene() override { return m_t.BeginScene(); }
  void EndScene() override { m_t.EndScene(); }
  bool Present(bool wait) override;
  bool LockBackBuffer(plat::GfxBackBufferLock* lock, bool readOnly) override {
    return m_t.LockBackBuffer(lock, readOnly);
  }
  void UnlockBackBuffer() override { m_t.UnlockBackBuffer(); }
  void SaveScreen() override { m_t.SaveScreen(); }
  void RestoreScreen() override { m_t.RestoreScreen(); }
  void BlitPixels(const uint32_t* pixels, uint32_t pitchPixels, const plat::GfxRect& src, const plat::GfxRect& dst,
                  bool colorKey) override {
    m_t.BlitPixels(pixels, pitchPixels, src, dst, colorKey);
  }
  bool SetRenderTarget(plat::GfxTexture* target) override { return m_t.SetRenderTarget(target); }
  plat::GfxTexture* GetRenderTarget() const override { return m_t.GetRenderTarget(); }
  void CollectGarbage() override { m_t.CollectGarbage(); }
  void Finish() override { m_t.Finish(); }
  uint64_t BackEndDraws() const override { return m_t.BackEndDraws(); }
  uint32_t FramesInFlight() const override { return m_t.FramesInFlight(); }
  void ResetBackEndState() override { m_t.ResetBackEndState(); }

 private:
  std::unique_ptr<plat::IGfxDevice> m_owned;
  plat::IGfxDevice& m_t;
};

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
  std::unique_ptr<TeeDevice> m_tee;
  CRenderer* m_renderer = nullptr;
};

// Alternates frames on the GL device with frames of the plain GL loop drawing
// the same recorded draws (textures, states, triangles), so both see the same
// machine load. The manual time is the device's frame; counters: device_ms,
// raw_gl_ms, ratio (device / raw, wall time), queue_ms (the queue's own part
// of the device's frame), median_ms and worst_ms (the device's frames),
// raw_gl_median_ms and raw_gl_worst_ms, device_cpu_ms, raw_gl_cpu_ms,
// cpu_ratio (the process's CPU time, llvmpipe's threads included),
// gl_draws/frame (draws the device sent to the GPU) and draws/frame (the
// draws the renderer made). The queue must make
// the same draws every frame with no new texels (it is recorded once).
void RunSideBySide(benchmark::State& state, BenchGl& gl, const std::function<void()>& queue);
