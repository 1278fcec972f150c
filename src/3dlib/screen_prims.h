#pragma once
// Flat shapes on the screen in pixel coordinates (origin top-left): each is
// one quad of the renderer's pool, vertices top-left, top-right, bottom-left,
// bottom-right, queued for the interface pass (flags 0x201: blended, after
// the scene, no depth test). Without a texture a quad takes the texture
// manager's fallback texture and draws untextured. Nothing happens without a
// renderer. Main thread only.

#include <cstdint>

class CTexture;
class CActRes;
class CSprRes;

// Nothing when the colour's alpha is 0 (these three).
void DrawScreenRect(int x, int y, int width, int height, uint32_t colour);
void DrawScreenTexture(int x, int y, int width, int height, uint32_t colour, CTexture* texture);
// The texture's image part with the texel offset.
void DrawScreenImage(float x, float y, float width, float height, uint32_t colour, CTexture* texture);
// Arbitrary corners; blended with source factor one and destination
// inverse-source-colour.
void DrawScreenQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, CTexture* texture,
                    uint32_t colour);
// A band 2 x halfWidth wide along the segment; nothing for a zero length.
void DrawScreenLine(float x0, float y0, float x1, float y1, int halfWidth, CTexture* texture, uint32_t colour);

// One quad per layer of the motion at the anchor (x, y): palette layers from
// the sprite atlas, true-colour layers from their own texture; rotated by the
// angle (whole degrees) about the anchor.
void DrawScreenActSprite(int x, int y, const CActRes* act, const CSprRes* spr, int action, int motion, float scale,
                         int angle, uint32_t argb);
// A textured rectangle (left, top, right, bottom), rotated about its centre;
// u and v address the used part of a padded texture.
void DrawScreenTextureRect(int left, int top, int right, int bottom, int angle, float rhw, uint32_t argb,
                           CTexture* texture, float u0, float v0, float u1, float v1);

struct ModeDrawHost;
// Fills the engine's members of the mode's drawing host (app/mode_draw_host.h)
// with the functions above, the renderer's frame, screen text and
// screenshots; the start-up adds the members of the libraries above.
void FillModeDrawHost(ModeDrawHost* host);
