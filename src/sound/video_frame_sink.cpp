#include "sound/video_frame_sink.h"

#include <algorithm>
#include <cstddef>

bool CVideoFrameBuffer::CreateFrameTexture(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  m_width = width;
  m_height = height;
  m_pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  m_hasTexture = true;
  m_framesShown = 0;
  return true;
}

void CVideoFrameBuffer::ShowFrame(const uint8_t* rgba, int width, int height, int pitch) {
  if (!m_hasTexture || width != m_width || height != m_height || pitch < width * 4) return;
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(rgba + static_cast<size_t>(y) * pitch, row, m_pixels.begin() + static_cast<std::ptrdiff_t>(y * row));
  ++m_framesShown;
}

void CVideoFrameBuffer::ReleaseFrameTexture() { m_hasTexture = false; }
