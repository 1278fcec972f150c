#include "gl_bench.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "3dlib/device.h"
#include "3dlib/renderer.h"
#include "frame_stats.h"
#include "platform/gfx_device.h"
#include "platform/gfx_gl_baseline.h"

namespace d3d = plat::d3d;

TeeDevice::TeeDevice(plat::IGfxDevice& target) : m_t(target) {
  m_caps = target.Caps();
  for (uint32_t s = 0; s < d3d::kRenderStateCount; ++s) IGfxDevice::SetRenderState(s, target.GetRenderState(s));
  for (uint32_t stage = 0; stage < d3d::kStageCount; ++stage) {
    for (uint32_t s = 0; s < d3d::kTextureStageStateCount; ++s)
      if (s != d3d::kTssAddress) IGfxDevice::SetTextureStageState(stage, s, target.GetTextureStageState(stage, s));
    IGfxDevice::SetTexture(stage, target.GetTexture(stage));
  }
}

TeeDevice::TeeDevice(std::unique_ptr<plat::IGfxDevice> target) : TeeDevice(*target) { m_owned = std::move(target); }

TeeDevice::~TeeDevice() = default;

void TeeDevice::SetRenderState(uint32_t state, uint32_t value) {
  IGfxDevice::SetRenderState(state, value);
  m_t.SetRenderState(state, value);
}
void TeeDevice::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
  IGfxDevice::SetTextureStageState(stage, state, value);
  m_t.SetTextureStageState(stage, state, value);
}
void TeeDevice::SetTexture(uint32_t stage, plat::GfxTexture* texture) {
  IGfxDevice::SetTexture(stage, texture);
  m_t.SetTexture(stage, texture);
}
void TeeDevice::DrawPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount) {
  if (recording)
    draws.push_back(plat::GfxRecordDevice::CaptureDraw(*this, type, fvf, vertices, vertexCount, nullptr, 0));
  m_t.DrawPrimitive(type, fvf, vertices, vertexCount);
}
void TeeDevice::DrawIndexedPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount,
                                     const uint16_t* indices, uint32_t indexCount) {
  if (recording)
    draws.push_back(plat::GfxRecordDevice::CaptureDraw(*this, type, fvf, vertices, vertexCount, indices, indexCount));
  m_t.DrawIndexedPrimitive(type, fvf, vertices, vertexCount, indices, indexCount);
}
bool TeeDevice::Present(bool wait) {
  const bool ok = m_t.Present(wait);
  if (afterPresent) afterPresent();
  return ok;
}

BenchGl::BenchGl(uint32_t width, uint32_t height) {
  C3dDisplayMode mode{width, height, 32, 0};
  if (g_3dDevice.Initialize(C3dDevice::kHeadlessWindow, "", "bench", &mode, 6) != k3dOk) return;
  m_tee = std::make_unique<TeeDevice>(*g_3dDevice.GetDevice());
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
  benchsupport::FrameTimes deviceFrames, rawFrames;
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
    const double r = std::chrono::duration<double>(t2 - t1).count();
    deviceSeconds += d;
    rawSeconds += r;
    deviceFrames.Add(d);
    rawFrames.Add(r);
    deviceCpu += c1 - c0;
    rawCpu += c2 - c1;
    state.SetIterationTime(d);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["device_ms"] = deviceSeconds * 1000.0 / frames;
  state.counters["raw_gl_ms"] = rawSeconds * 1000.0 / frames;
  state.counters["ratio"] = deviceSeconds / rawSeconds;
  deviceFrames.Report(state);
  rawFrames.Report(state, "raw_gl_");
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
