#pragma once
// Shows the opening movie's pictures: one 32-bit texture of the movie's size,
// drawn over the whole screen as an interface quad and presented per picture.
// Main thread only; needs the renderer.

#include <memory>
#include <vector>

#include "sound/video_frame_sink.h"

class CTexture;

class CMovieFrameSink final : public IVideoFrameSink {
 public:
  CMovieFrameSink();
  ~CMovieFrameSink() override;
  bool CreateFrameTexture(int width, int height) override;
  void ShowFrame(const uint8_t* rgba, int width, int height, int pitch) override;
  void ReleaseFrameTexture() override;

  const CTexture* GetTexture() const { return m_texture.get(); }

 private:
  std::unique_ptr<CTexture> m_texture;
  std::vector<uint32_t> m_argb;  // one picture converted to the texture's ARGB layout
};
