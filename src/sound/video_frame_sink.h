#pragma once
// Where movie pictures go. The renderer implements this with a texture drawn
// over the whole window; CVideoFrameBuffer keeps them in memory (tests, and
// the fallback when no renderer is set up).

#include <cstdint>
#include <vector>

class IVideoFrameSink {
 public:
  virtual ~IVideoFrameSink() = default;
  // A movie of that size starts: make its frame texture (RGBA8). False: the
  // movie is not shown and ReleaseFrameTexture is not called.
  virtual bool CreateFrameTexture(int width, int height) = 0;
  // One picture: height top-down rows of width RGBA8 pixels, pitch bytes
  // apart, valid during the call. Upload it, draw it over the window, present.
  virtual void ShowFrame(const uint8_t* rgba, int width, int height, int pitch) = 0;
  // The movie is over: free the frame texture. Called exactly once after a
  // successful CreateFrameTexture, however the movie ended.
  virtual void ReleaseFrameTexture() = 0;
};

// Keeps the last picture in a CPU buffer.
class CVideoFrameBuffer final : public IVideoFrameSink {
 public:
  bool CreateFrameTexture(int width, int height) override;
  void ShowFrame(const uint8_t* rgba, int width, int height, int pitch) override;
  void ReleaseFrameTexture() override;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  const std::vector<uint8_t>& Pixels() const { return m_pixels; }  // tightly packed RGBA8
  int FramesShown() const { return m_framesShown; }

 private:
  int m_width = 0;
  int m_height = 0;
  bool m_hasTexture = false;
  int m_framesShown = 0;
  std::vector<uint8_t> m_pixels;
};
