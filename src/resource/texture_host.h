#pragma once
// How resource loaders make textures without including the 3D engine: the
// engine fills this host at start-up (its texture manager creates an empty
// texture and fills it). Without a host, true-colour sprite frames load with
// no texture and draw nothing.

#include <cstdint>

class CTexture;

class ITextureHost {
 public:
  virtual ~ITextureHost() = default;
  // A new texture of width x height filled from a full-size ARGB block of
  // srcWidth x srcHeight pixels, top row first (the texture's update
  // operation reduces it when the sizes differ). Null on failure. The caller
  // owns it and gives it back through ReleaseTexture. Any thread may call.
  virtual CTexture* CreateTexture(int width, int height, const uint32_t* argb, int srcWidth, int srcHeight) = 0;
  virtual void ReleaseTexture(CTexture* texture) = 0;
};

// Installed once at start-up (before the model-loader thread exists); nullptr
// removes it. The host must outlive every resource made while it was set.
void SetTextureHost(ITextureHost* host);
ITextureHost* GetTextureHost();
