#pragma once
// Character sprites painted onto a window's own surface: one sprite image
// (palette or 32-bit) with its magnification, mirroring and clipping, and the
// garment layer of a character picture. Main thread only.

#include <cstdint>

struct CSprClip;
class UISurface;
class UIWindow;
struct SprImg;

// Copies the image from source row `cut` down onto the surface at (x, y),
// each texel repeated by the image's magnification, mirrored when asked;
// transparent texels are skipped, translucent ones blended, and everything
// outside the surface is clipped. kind 0 is a palette image (drawn with the
// palette; nothing without one), else a 32-bit image.
void PaintSprImage(UISurface& surface, int x, int y, const SprImg& image, int kind, const uint32_t* palette, int cut,
                   bool mirrored);

// Queues one sprite image as a textured quad of the window's primitives (a
// window drawn in render-primitive mode): its top-left at (x, y) plus the
// layer's offset times scale in window pixels, its size the image's times
// its magnification, the layer's zoom and scale, mirrored as the layer says,
// in argb (0xFFFFFFFF: as it is). A palette image (kind 0) takes its texture
// from the renderer's sprite-texture cache, made on a miss; a 32-bit image
// its own. Nothing without a renderer, a texture or a palette for kind 0.
void DrawSpriteRP(UIWindow& wnd, int x, int y, const SprImg& image, int kind, const CSprClip& layer, float scale,
                  uint32_t argb, const uint32_t* palette);

// The garment layer of a character picture: the first layer of the motion
// of the action of the garment sprite for job, sex and robe, drawn onto the
// window at (x + layer x, y + layer y); nothing for robe 0 or less or when
// the garment's files or its image are missing. asPrimitive queues it as a
// primitive instead (DrawSpriteRP at (x, y), scaled to the job's body, in
// the window's fade colour).
void DrawCharacterSprite(UIWindow& wnd, int job, int sex, int robe, int x, int y, bool asPrimitive, int action,
                         int motion);
