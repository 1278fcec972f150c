#include "gl_bench.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "3dlib/device.h"
#include "3dlib/renderer.h"
#include "platform/gfx_device.h"
#include "platform/gfx_gl_baseline.h"

namespace d3d = plat::d3d;

// Passes every call on to the GL device, keeping the same states itself so a
// draw can be recorded as the GL device receives it.
class BenchGl::Tee final : public plat::IGfxDevice {
 public:
  explicit Tee(plat::IGfxDevice& target) : m_t(target) {
    m_caps = target.Caps();
    for (uint32_t s = 0; s < d3d::kRenderStateCount; ++s) IGfxDevice::SetRenderState(s, target.GetRenderState(s));
    for (uint32_t stage = 0; stage < d3d::kStageCount; ++stage) {
      for (uint32_t s = 0; s < d3d::kTextureStageStateCount; ++s)
        if (s != d3d::kTssAddress) IGfxDevice::SetTextureStageState(stage, s, target.GetTextureStageState(stage, s));
      IGfxDevice::SetTexture(stage, target.GetTexture(stage));
    }
  }

  bool recording = false;
  std::vector<plat::GfxRecordDevice::Draw> draws;

  uint32_t Width() const override { return m_t.Width(); }
  uint32_t Height() const override { return m_t.Height(); }
  bool IsFullScreen() const override { return m_t.IsFullScreen(); }
  void SetRenderState(uint32_t state, uint32_t value) override {
    IGfxDevice::SetRenderState(state, value);
    m_t.SetRenderState(state, value);
  }
  void SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) override {
    IGfxDevice::SetTextureStageState(stage, state, value);
    m_t.SetTextureStageState(stage, state, value);
  }
  void SetTexture(uint32_t stage, plat::GfxTexture* texture) override {
    IGfxDevice::SetTexture(stage, texture);
    m_t.SetTexture(stage, texture);
  }
  void SetTransform(uint32_t which, const float matrix[16]) override { m_t.SetTransform(which, matrix); }
  void SetLight(uint32_t index, const plat::GfxLight& light) override { m_t.SetLight(index, light); }
  void LightEnable(uint32_t index, bool on) override { m_t.LightEnable(index, on); }
  void DrawPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount) override {
    if (recording)
      draws.push_back(plat::GfxRecordDevice::CaptureDraw(*this, type, fvf, vertices, vertexCount, nullptr, 0));
    m_t.DrawPrimitive(type, fvf, vertices, vertexCount);
  }
  void DrawIndexedPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount,
                            const uint16_t* indices, uint32_t indexCount) override {
    if (recording)
      draws.push_back(
          plat::GfxRecordDevice::CaptureDraw(*this, type, fvf, vertices, vertexCount, indices, indexCount));
    m_t.DrawIndexedPrimitive(type, fvf, vertices, vertexCount, indices, indexCount);
  }
  void Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) override {
    m_t.Clear(flags, color, z, stencil);
  }
  bool BeginScene() override { return m_t.BeginScene(); }
  void EndScene() override { m_t.EndScene(); }
  bool Present(bool wait) override { return m_t.Present(wait); }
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
  void ResetBackEndState() override { m_t.ResetBackEndState(); }

 private:
  plat::IGfxDevice& m_t;
};

BenchGl::BenchGl(uint32_t width, uint32_t height) {
  C3dDisplayMode mode{width, height, 32, 0};
  if (g_3dDevice.Initialize(C3dDevice::kHeadlessWindow, "", "bench", &mode, 6) != k3dOk) return;
  m_tee = std::make_unique<Tee>(*g_3dDevice.GetDevice());
  m_renderer = new CRenderer(k3dPixel8888, m_tee.get());
  m_renderer->SetViewport(static_cast<int>(width), static_cast<int>(height));
  g_renderer = m_renderer;
}

BenchGl::~BenchGl() {
  if (m_renderer) DeleteRenderer(m_renderer);
  m_tee.reset();
  g_3dDevice.DestroyObjects();
}

plat::IGfxDevice& BenchGl::Device() { return *g_3dDevice.GetDevice(); }

void BenchGl::Frame(const std::function<void()>& queue) {
  m_renderer->ClearBackground();
  queue();
  m_renderer->DrawScene();
  m_renderer->Present(false);
  m_tee->Finish();
}

std::vector<plat::GfxRecordDevice::Draw> BenchGl::RecordFrame(const std::function<void()>& queue) {
  m_tee->draws.clear();
  m_tee->recording = true;
  Frame(queue);
  m_tee->recording = false;
  return std::move(m_tee->draws);
}

void RunSideBySide(benchmark::State& state, BenchGl& gl, const std::function<void()>& queue) {
  if (!gl.Ok()) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  for (int warm = 0; warm < 3; ++warm) gl.Frame(queue);  // textures uploaded, shaders built
  const std::vector<plat::GfxRecordDevice::Draw> draws = gl.RecordFrame(queue);
  plat::IGfxDevice& device = gl.Device();
  plat::GlBaselineFrame raw(device, draws);
  if (!raw.Ok()) {
    state.SkipWithError("the plain GL loop cannot draw the frame");
    return;
  }
  auto rawFrame = [&] {
    gl.Renderer().ClearBackground();
    raw.Draw();
    device.Present(false);
    device.Finish();
  };
  for (int warm = 0; warm < 3; ++warm) rawFrame();
  using Clock = std::chrono::steady_clock;
  double deviceSeconds = 0, rawSeconds = 0, queueSeconds = 0;
  std::clock_t deviceCpu = 0, rawCpu = 0;
  // The scene's own work (culling, projecting, queueing) inside the device's frame.
  auto timedQueue = [&] {
    const auto t0 = Clock::now();
    queue();
    queueSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
  };
  const uint64_t glDrawsBefore = device.BackEndDraws();
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const std::clock_t c0 = std::clock();
    gl.Frame(timedQueue);
    const auto t1 = Clock::now();
    const std::clock_t c1 = std::clock();
    rawFrame();
    const auto t2 = Clock::now();
    const std::clock_t c2 = std::clock();
    const double d = std::chrono::duration<double>(t1 - t0).count();
    deviceSeconds += d;
    rawSeconds += std::chrono::duration<double>(t2 - t1).count();
    deviceCpu += c1 - c0;
    rawCpu += c2 - c1;
    state.SetIterationTime(d);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["device_ms"] = deviceSeconds * 1000.0 / frames;
  state.counters["raw_gl_ms"] = rawSeconds * 1000.0 / frames;
  state.counters["ratio"] = deviceSeconds / rawSeconds;
  state.counters["queue_ms"] = queueSeconds * 1000.0 / frames;
  // The CPU time of the whole process (llvmpipe's threads included): the
  // work each side costs, which shared machines disturb much less than the
  // wall time.
  state.counters["device_cpu_ms"] = static_cast<double>(deviceCpu) * 1000.0 / CLOCKS_PER_SEC / frames;
  state.counters["raw_gl_cpu_ms"] = static_cast<double>(rawCpu) * 1000.0 / CLOCKS_PER_SEC / frames;
  state.counters["cpu_ratio"] = static_cast<double>(deviceCpu) / static_cast<double>(std::max<std::clock_t>(rawCpu, 1));
  state.counters["gl_draws/frame"] = static_cast<double>(device.BackEndDraws() - glDrawsBefore) / frames;
  state.counters["draws/frame"] = raw.DrawCount();
}
