#pragma once
// The engine's texture host for resource loaders: true-colour sprite frames
// become 8-8-8-8 textures, so sprite buttons, actors and cursors that use
// such frames draw them. Installed once at start-up (before any sprite loads)
// with Install3dTextureHost; the host lives for the whole process.

#include "resource/texture_host.h"

class C3dTextureHost final : public ITextureHost {
 public:
  // Null for an empty size or a texture that cannot be made. Any thread may
  // call: textures keep their texels on the CPU and upload on the main thread.
  CTexture* CreateTexture(int width, int height, const uint32_t* argb, int srcWidth, int srcHeight) override;
  void ReleaseTexture(CTexture* texture) override;
};

// Sets the process's C3dTextureHost as the loaders' texture host.
void Install3dTextureHost();
