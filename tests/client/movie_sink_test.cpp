// The opening movie's pictures reach the screen: a texture of the movie's
// size, filled with the picture in ARGB order, drawn over the whole screen and
// presented once per picture.

#include "client/movie_sink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "3dlib/render_fixture.h"
#include "3dlib/texture.h"
#include "platform/gfx_texture.h"

namespace {

class MovieSink : public RenderFixture {};

TEST_F(MovieSink, EachPictureIsUploadedDrawnOverTheScreenAndPresented) {
  CMovieFrameSink sink;
  ASSERT_TRUE(sink.CreateFrameTexture(4, 2));
  // Rows padded beyond the picture's width, as decoders hand them out.
  const int pitch = 4 * 4 + 8;
  std::vector<uint8_t> rgba(static_cast<size_t>(pitch) * 2, 0xEE);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      uint8_t* p = &rgba[static_cast<size_t>(y) * pitch + x * 4];
      p[0] = 0x11, p[1] = 0x22, p[2] = static_cast<uint8_t>(0x30 + x), p[3] = 0x00;  // alpha is ignored
    }
  m_device->ClearLog();
  const uint32_t presents = m_device->Presents();
  sink.ShowFrame(rgba.data(), 4, 2, pitch);

  EXPECT_EQ(m_device->Presents(), presents + 1);
  ASSERT_EQ(m_device->Draws().size(), 1u);
  EXPECT_EQ(m_device->Draws()[0].textures[0], sink.GetTexture()->GetGfxTexture());
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  const auto& bytes = m_device->Draws()[0].vertices;
  for (size_t i = 0; i + sizeof(D3DTLVERTEX) <= bytes.size(); i += sizeof(D3DTLVERTEX)) {
    D3DTLVERTEX v;
    std::memcpy(&v, bytes.data() + i, sizeof v);
    minX = std::min(minX, v.sx), maxX = std::max(maxX, v.sx), minY = std::min(minY, v.sy), maxY = std::max(maxY, v.sy);
  }
  EXPECT_LE(minX, 0.5f);
  EXPECT_GE(maxX, kWidth - 0.5f);
  EXPECT_LE(minY, 0.5f);
  EXPECT_GE(maxY, kHeight - 0.5f);

  plat::GfxTexture* texture = sink.GetTexture()->GetGfxTexture();
  const auto* texels = reinterpret_cast<const uint32_t*>(texture->LockRead(0));
  const uint32_t pitchTexels = texture->Pitch(0) / 4;
  EXPECT_EQ(texels[0], 0xFF112230u);
  EXPECT_EQ(texels[pitchTexels + 3], 0xFF112233u);
  texture->UnlockRead();
  sink.ReleaseFrameTexture();
  EXPECT_EQ(sink.GetTexture(), nullptr);
}

TEST_F(MovieSink, BadPicturesDrawNothing) {
  CMovieFrameSink sink;
  EXPECT_FALSE(sink.CreateFrameTexture(0, 10));
  ASSERT_TRUE(sink.CreateFrameTexture(4, 4));
  std::vector<uint8_t> rgba(64, 0);
  m_device->ClearLog();
  sink.ShowFrame(nullptr, 4, 4, 16);
  sink.ShowFrame(rgba.data(), 4, 4, 8);  // pitch shorter than a row
  EXPECT_TRUE(m_device->Draws().empty());
}

}  // namespace
