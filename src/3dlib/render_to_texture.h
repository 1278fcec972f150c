#pragma once
// Drawing a window's render primitives into a texture of the window's size:
// the texture becomes the device's render target for the draw, so the window
// is then shown by putting that texture on the screen. Main thread only.

#include <memory>
#include <vector>

class CTexture;
struct RPFace;

class RenderToTextureHelper {
 public:
  // Draws the primitives in order, each with its own texture and blend
  // factors (CRenderer::DrawFacesNow), into *texture after clearing it to
  // transparent black; depth testing is off meanwhile and the previous render
  // target and depth test come back afterwards. A texture of width x height
  // (32 bits with alpha) is made first when *texture holds none.
  //
  // False when there is no texture and none can be made, or no renderer.
  // True otherwise, also when the device refuses the texture as a target or
  // cannot begin a scene: the texture then keeps its previous picture.
  bool RenderWindowToTexture(int width, int height, const std::vector<RPFace*>& primitives,
                             std::unique_ptr<CTexture>& texture) const;
};
