#pragma once
// The floor the GL device is measured against in bench/: a plain OpenGL loop
// that draws a recorded frame (the recording device's draws) with one vertex
// and index upload per frame, the simplest shader for the draw (texture 0 x
// diffuse, times texture 1 where the draw has a second texture) and the
// recorded blend, depth, cull and alpha-test states, one GL draw per recorded
// draw. It draws on the GL device's own context into its
// back buffer, with the texture names the device made: let the device draw
// the same frame once first. Main thread; benchmarks only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx_record.h"

namespace plat {

class IGfxDevice;

class GlBaselineFrame {
 public:
  // device: a device from CreateGlDevice. The draws are copied.
  GlBaselineFrame(IGfxDevice& device, const std::vector<GfxRecordDevice::Draw>& draws);
  ~GlBaselineFrame();
  GlBaselineFrame(const GlBaselineFrame&) = delete;
  GlBaselineFrame& operator=(const GlBaselineFrame&) = delete;

  // False when the shader did not build or a texture has no GL name yet.
  bool Ok() const;
  // Draws the frame; the device sets its own state afresh afterwards.
  void Draw();
  uint32_t DrawCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace plat
