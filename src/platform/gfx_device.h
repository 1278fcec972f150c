#pragma once
// The graphics device in the shape the engine was written against: render
// states and texture-stage states by their Direct3D 7 numbers, textures bound
// per stage, pre-transformed vertices drawn as (indexed) primitives, clears,
// scenes, presenting, back-buffer locks and render targets.
//
// Two back ends: OpenGL 2.1 (on an SDL window or a headless EGL surfaceless
// context), and a recording device that logs every call for tests.
//
// All calls run on the thread that created the device (the main thread);
// textures may be made and filled on any thread (gfx_texture.h).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gfx_types.h"

namespace plat {

class GfxTexture;

class IGfxDevice {
 public:
  IGfxDevice();
  virtual ~IGfxDevice();
  IGfxDevice(const IGfxDevice&) = delete;
  IGfxDevice& operator=(const IGfxDevice&) = delete;

  // The back buffer's size in pixels.
  virtual uint32_t Width() const = 0;
  virtual uint32_t Height() const = 0;
  virtual bool IsFullScreen() const { return false; }
  const GfxCaps& Caps() const { return m_caps; }

  // Out-of-range state numbers and stages are ignored (read back as 0).
  virtual void SetRenderState(uint32_t state, uint32_t value);
  uint32_t GetRenderState(uint32_t state) const;
  virtual void SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value);
  uint32_t GetTextureStageState(uint32_t stage, uint32_t state) const;
  // The texture is not owned; null binds none (the stage samples opaque white).
  virtual void SetTexture(uint32_t stage, GfxTexture* texture);
  GfxTexture* GetTexture(uint32_t stage) const { return stage < d3d::kStageCount ? m_textures[stage] : nullptr; }
  virtual void SetTransform(uint32_t which, const float matrix[16]) = 0;
  virtual void SetLight(uint32_t index, const GfxLight& light) = 0;
  virtual void LightEnable(uint32_t index, bool on) = 0;

  // vertices: vertexCount records of the format's stride (GfxVertexStride).
  virtual void DrawPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount) = 0;
  virtual void DrawIndexedPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount,
                                    const uint16_t* indices, uint32_t indexCount) = 0;

  // flags: d3d::kClearTarget | kClearZBuffer | kClearStencil; colour ARGB.
  // Clears the whole target and ignore the write masks.
  virtual void Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) = 0;
  virtual bool BeginScene() = 0;
  virtual void EndScene() = 0;
  // Shows the back buffer; the back buffer keeps the frame. Never reads back.
  virtual bool Present(bool waitForVerticalBlank) = 0;

  // Locks the whole current back buffer for the CPU (a read-back); a write
  // lock copies the buffer back on unlock. False when it cannot be locked.
  virtual bool LockBackBuffer(GfxBackBufferLock* lock, bool readOnly) = 0;
  virtual void UnlockBackBuffer() = 0;
  // The screen copy: the back buffer saved and put back (the mode fade).
  virtual void SaveScreen() = 0;
  virtual void RestoreScreen() = 0;
  // Puts 32-bit ARGB pixels (rows pitchPixels apart) on the back buffer:
  // the src rectangle stretched onto dst, pixels whose low 24 bits are
  // magenta skipped when colorKey is set. Ignores the render states.
  virtual void BlitPixels(const uint32_t* pixels, uint32_t pitchPixels, const GfxRect& src, const GfxRect& dst,
                          bool colorKey) = 0;
  // Draws into a texture of format 8888 instead of the back buffer until
  // called again with null. False when the texture cannot be a target.
  virtual bool SetRenderTarget(GfxTexture* target) = 0;
  // The texture being drawn into; null while the back buffer is.
  virtual GfxTexture* GetRenderTarget() const = 0;

  // Frees back-end objects of textures destroyed since the last call; the
  // back ends call it themselves on scene boundaries.
  virtual void CollectGarbage() {}

  // A back end may hold consecutive draws with the same state and texture and
  // send them as one; everything that reads or changes the target sends them
  // first. Finish sends them and waits until the GPU has done all it was sent
  // (benchmarks time whole frames with it).
  virtual void Finish() {}
  // Draws sent to the GPU so far: held draws sent together count once.
  virtual uint64_t BackEndDraws() const { return 0; }
  // Presented frames the GPU has not finished yet (a present lets it work on
  // at most two while the next is made).
  virtual uint32_t FramesInFlight() const { return 0; }
  // For code that draws on the back end's own context (the benchmarks' plain
  // GL loop), before and after it draws: sends the held draws and sets every
  // back-end state afresh on the next draw.
  virtual void ResetBackEndState() {}

 protected:
  GfxCaps m_caps;
  void ForgetTexture(GfxTexture* texture);

 private:
  uint32_t m_renderStates[d3d::kRenderStateCount] = {};
  uint32_t m_stageStates[d3d::kStageCount][d3d::kTextureStageStateCount] = {};
  GfxTexture* m_textures[d3d::kStageCount] = {};
};

// Options for opening a device.
struct GfxDeviceConfig {
  uint32_t width = 640;
  uint32_t height = 480;
  bool fullScreen = false;  // the window covers the desktop; the frame is letterboxed
  bool stencil = false;     // 24-bit depth with 8-bit stencil instead of 16-bit depth
  // The SDL window (SDL_Window*) of the window module, or null for a headless
  // EGL surfaceless context. Kept untyped so callers need no SDL header.
  void* nativeWindow = nullptr;
};

// Opens the OpenGL device; null with a reason in *error when it cannot.
std::unique_ptr<IGfxDevice> CreateGlDevice(const GfxDeviceConfig& config, std::string* error);

}  // namespace plat
