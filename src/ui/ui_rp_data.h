#pragma once
// UIRPData: the render primitives a window in render mode 1 draws instead of
// its surface, in order: flat and textured quads in window coordinates, and
// primitives of the 3D engine (sprite and effect quads, pre-transformed to
// window pixels). The screen compositor draws them into the window's texture.

#include <cstdint>
#include <string>
#include <vector>

struct RPFace;

struct UIRenderQuad {
  int x = 0, y = 0, width = 0, height = 0;
  uint32_t argb = 0xFFFFFFFF;
  std::string texture;  // empty for a flat quad
  // The part of the texture's image the quad shows, in image pixels; a width
  // or height of 0 shows the whole image.
  float srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
  // An engine primitive instead of the quad above; not owned (the renderer's
  // per-frame pool: valid until the frame is drawn).
  RPFace* face = nullptr;
};

struct UITextureQuadRequest {
  int x = 0, y = 0;
  std::string texturePath;
  uint32_t argb = 0xFFFFFFFF;
  int width = 0, height = 0;  // 0 = the texture's own size
};

// Finds a texture by path in the renderer's cache: its size, or false when
// there is none. Set at start-up by the renderer; null finds nothing.
using UITextureLookup = bool (*)(const std::string& path, int* width, int* height);
void SetUITextureLookup(UITextureLookup lookup);
UITextureLookup GetUITextureLookup();

class UIRPData {
 public:
  virtual ~UIRPData() = default;
  // Empties the list and adds one flat quad at (0, 0).
  void SetColorQuad(int width, int height, uint32_t argb);
  // Queues a textured quad when the texture is found; false otherwise.
  bool AddTextureQuadByName(const UITextureQuadRequest& request);
  // Queues the texture at (x, y) scaled by percent / 100, its scaled picture
  // cut to start (u, v) scaled pixels in and to be at most clipWidth x
  // clipHeight: the quad shows only that part of the image. False when the
  // texture is not found or nothing of it is left to show.
  bool AddTextureQuadClipped(int x, int y, const std::string& texturePath, uint32_t argb, int clipWidth, int clipHeight,
                             int percent, int u, int v);
  // Appends an engine primitive (null: nothing).
  void AddRP(RPFace* face);
  void ClearRP() { m_quads.clear(); }
  const std::vector<UIRenderQuad>& GetQuads() const { return m_quads; }

 protected:
  std::vector<UIRenderQuad> m_quads;
};
