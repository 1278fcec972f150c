#include "3dlib/sprite_texture_host.h"

#include <memory>

#include "3dlib/texture.h"

namespace {
constexpr int kTrueColourKind = 4;  // 8-8-8-8: the frames keep their alpha
}

CTexture* C3dTextureHost::CreateTexture(int width, int height, const uint32_t* argb, int srcWidth, int srcHeight) {
  if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0 || !argb) return nullptr;
  auto texture =
      std::make_unique<CTexture>(static_cast<uint32_t>(width), static_cast<uint32_t>(height), kTrueColourKind);
  if (!texture->HasSurface()) return nullptr;
  texture->Update(0, 0, srcWidth, srcHeight, argb, false, 0);
  return texture.release();
}

void C3dTextureHost::ReleaseTexture(CTexture* texture) { delete texture; }

void Install3dTextureHost() {
  static C3dTextureHost host;
  SetTextureHost(&host);
}
