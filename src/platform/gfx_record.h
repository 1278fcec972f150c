#pragma once
// The recording device: draws nothing, logs every call as one line of text
// ("RS 27 1", "TSS 0 1 4", "TEX 0 grass", "DRAWI 4 1c4 8 12", ...) and keeps a
// copy of each draw's vertices and indices, so tests can assert the exact
// order of states and draws. With logging off it only counts (draw calls and
// the triangles they make), for benchmarks of the code above it (no
// allocation per call).
//
// Render targets: SetRenderTarget takes 8888 textures only (as the GL device
// does) and logs "TARGET <name>" ("TARGET null" back to the back buffer);
// every draw remembers the target it went to, and a clear of a texture target
// leaves the CPU back buffer alone.

#include <map>
#include <string>
#include <vector>

#include "platform/gfx_device.h"

namespace plat {

class GfxRecordDevice final : public IGfxDevice {
 public:
  struct Draw {
    uint32_t type = 0;
    uint32_t fvf = 0;
    std::vector<uint8_t> vertices;  // vertexCount records of the format's stride
    std::vector<uint16_t> indices;  // empty for a non-indexed draw
    GfxTexture* textures[2] = {nullptr, nullptr};
    // The fixed-function states the draw was made with (a plain GL loop
    // replays the draws with these; the combiners are not kept).
    bool alphaBlend = false;
    uint32_t srcBlend = 0, destBlend = 0;
    bool zEnable = false, zWrite = false;
    uint32_t zFunc = 0;
    bool alphaTest = false;
    uint32_t alphaFunc = 0, alphaRef = 0;
    uint32_t cullMode = 0;
    GfxTexture* target = nullptr;  // the render target it went to; null: the back buffer
  };

  // A draw as `states` would make it: the vertices and indices copied, the
  // textures and fixed-function states read from the device (benchmarks
  // that record draws passing through another device use it too).
  static Draw CaptureDraw(const IGfxDevice& states, uint32_t type, uint32_t fvf, const void* vertices,
                          uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount);

  GfxRecordDevice(uint32_t width, uint32_t height);
  ~GfxRecordDevice() override;

  uint32_t Width() const override { return m_width; }
  uint32_t Height() const override { return m_height; }

  void SetRenderState(uint32_t state, uint32_t value) override;
  void SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) override;
  void SetTexture(uint32_t stage, GfxTexture* texture) override;
  void SetTransform(uint32_t which, const float matrix[16]) override;
  void SetLight(uint32_t index, const GfxLight& light) override;
  void LightEnable(uint32_t index, bool on) override;
  void DrawPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount) override;
  void DrawIndexedPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount,
                            const uint16_t* indices, uint32_t indexCount) override;
  void Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) override;
  bool BeginScene() override;
  void EndScene() override;
  bool Present(bool waitForVerticalBlank) override;
  bool LockBackBuffer(GfxBackBufferLock* lock, bool readOnly) override;
  void UnlockBackBuffer() override;
  void SaveScreen() override;
  void RestoreScreen() override;
  void BlitPixels(const uint32_t* pixels, uint32_t pitchPixels, const GfxRect& src, const GfxRect& dst,
                  bool colorKey) override;
  bool SetRenderTarget(GfxTexture* target) override;
  GfxTexture* GetRenderTarget() const override { return m_target; }

  // Test controls.
  void SetLogging(bool on) { m_logging = on; }
  void NameTexture(const GfxTexture* texture, std::string name) { m_names[texture] = std::move(name); }
  void FailBeginScene(bool fail) { m_failBeginScene = fail; }
  void FailRenderTarget(bool fail) { m_failTarget = fail; }
  void ClearLog() {
    m_log.clear();
    m_draws.clear();
  }

  const std::vector<std::string>& Log() const { return m_log; }
  const std::vector<Draw>& Draws() const { return m_draws; }
  uint32_t DrawCalls() const { return m_drawCalls; }
  // The triangles of every draw: the renderer joins faces that share a
  // texture into one call, so this, not the calls, tells what was drawn.
  uint64_t Triangles() const { return m_triangles; }
  uint32_t Presents() const { return m_presents; }
  // Of those, the presents that asked to wait for the vertical blank.
  uint32_t WaitedPresents() const { return m_waitedPresents; }
  uint32_t ReadBacks() const { return m_readBacks; }
  void ResetCounters() {
    m_drawCalls = m_presents = m_waitedPresents = m_readBacks = 0;
    m_triangles = 0;
  }
  // The CPU back buffer (ARGB, top-down) that locks, clears and blits use.
  std::vector<uint32_t>& BackBuffer() { return m_backBuffer; }

 private:
  void Add(std::string line);
  std::string TextureName(const GfxTexture* texture) const;

  uint32_t m_width;
  uint32_t m_height;
  bool m_logging = true;
  bool m_failBeginScene = false;
  bool m_failTarget = false;
  GfxTexture* m_target = nullptr;
  bool m_locked = false;
  uint32_t m_drawCalls = 0;
  uint64_t m_triangles = 0;
  uint32_t m_presents = 0;
  uint32_t m_waitedPresents = 0;
  uint32_t m_readBacks = 0;
  std::vector<std::string> m_log;
  std::vector<Draw> m_draws;
  std::map<const GfxTexture*, std::string> m_names;
  std::vector<uint32_t> m_backBuffer;
  std::vector<uint32_t> m_screenCopy;
};

}  // namespace plat
