#pragma once
// Character sprites painted onto a window's own surface: one sprite image
// (palette or 32-bit) with its magnification, mirroring and clipping, and the
// garment layer of a character picture. Main thread only.

#include <cstdint>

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

// The garment layer of a character picture: the first layer of the motion
// of the action of the garment sprite for job, sex and robe, drawn onto the
// window at (x + layer x, y + layer y); nothing for robe 0 or less or when
// the garment's files or its image are missing. asPrimitive asks for the
// render-primitive form, which no window needs yet: nothing is drawn then.
void DrawCharacterSprite(UIWindow& wnd, int job, int sex, int robe, int x, int y, bool asPrimitive, int action,
                         int motion);
