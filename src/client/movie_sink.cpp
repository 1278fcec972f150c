#include "client/movie_sink.h"

#include "3dlib/renderer.h"
#include "3dlib/screen_prims.h"
#include "3dlib/texture.h"

CMovieFrameSink::CMovieFrameSink() = default;
CMovieFrameSink::~CMovieFrameSink() = default;

bool CMovieFrameSink::CreateFrameTexture(int width, int height) {
  if (!g_renderer || width <= 0 || height <= 0) return false;
  m_texture = std::make_unique<CTexture>(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 4);
  return true;
}

void CMovieFrameSink::ShowFrame(const uint8_t* rgba, int width, int height, int pitch) {
  if (!m_texture || !g_renderer || !rgba || width <= 0 || height <= 0 || pitch < width * 4) return;
  m_argb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = rgba + static_cast<size_t>(y) * static_cast<size_t>(pitch);
    uint32_t* dst = m_argb.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x, src += 4)
      dst[x] = 0xFF000000u | uint32_t{src[0]} << 16 | uint32_t{src[1]} << 8 | uint32_t{src[2]};
  }
  m_texture->Update(0, 0, width, height, m_argb.data(), false, width);
  DrawScreenImage(0.0f, 0.0f, static_cast<float>(g_renderer->GetWidth()), static_cast<float>(g_renderer->GetHeight()),
                  0xFFFFFFFF, m_texture.get());
  if (g_renderer->DrawScene()) g_renderer->Present(true);
}

void CMovieFrameSink::ReleaseFrameTexture() {
  m_texture.reset();
  m_argb = {};
}
