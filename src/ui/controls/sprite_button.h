#pragma once
// UISpriteButton: a button whose face is one motion of a game sprite (a
// sprite file, its action file and an optional palette file), the pictures
// actors are drawn from: the emotion icons, the book, item collection and
// roulette windows. Layer 0 of the motion is centred in the button and every
// other layer keeps its offset to it; an animated button shows the next motion
// at every redraw. UIHeadsprButton shows the second layer of motion 0 at its
// top-left corner (the mini-map). Both keep the button's click rules and pass
// their mouse events on to the top-level window that contains them.

#include <cstdint>
#include <string>

#include "ui/controls/button.h"

class CActRes;
class CSprRes;
class UISurface;
struct SprImg;

// Copies the visible part of a sprite image onto a window surface at (x, y),
// the source starting (sx, sy) pixels into the image, w x h pixels; a
// mirrored image is read right to left. Palette images take their colours
// from colours (256 entries, 1-5-5-5, 0 transparent); true-colour images are
// blended by their alpha. A tint (ARGB) scales each channel of every pixel,
// its alpha included; white leaves the image as it is.
void DrawSprImage(UISurface& surface, const SprImg& image, const uint32_t* colours, int x, int y, int sx, int sy, int w,
                  int h, bool mirrored, uint32_t tint = 0xFFFFFFFFu);
// The whole image with its top-left at (x, y), clipped to the surface.
void DrawSprImageAt(UISurface& surface, const SprImg& image, const uint32_t* colours, int x, int y, bool mirrored,
                    uint32_t tint = 0xFFFFFFFFu);
// The whole image with its top-left at (x, y), stretched by the zoom factors
// (each pixel repeated or left out), clipped to the surface; a zoom that is
// not above 0 draws nothing.
void DrawSprImageZoomedAt(UISurface& surface, const SprImg& image, const uint32_t* colours, int x, int y, float zoomX,
                          float zoomY, bool mirrored, uint32_t tint = 0xFFFFFFFFu);

class UISpriteButton : public UIButton {
 public:
  UISpriteButton();
  ~UISpriteButton() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override;

  // The sprite and action file names from one name (its three-letter
  // extension replaced); a name shorter than 3 or longer than 258 characters
  // is refused.
  void SetSprName(const char* name);
  void SetActName(const char* name);
  void SetPalName(const char* name);
  // The size of the first layer's image of that motion; 0 when a resource is
  // missing or the layer has no image.
  int GetFrameWidth(int action, int motion);
  int GetFrameHeight(int action, int motion);

  int m_unused0 = 0;
  int m_unused1 = 0;
  int m_action = 0;
  int m_motion = 0;
  int m_animate = 0;
  int m_unused2 = 1;
  std::string m_sprName;
  std::string m_actName;
  std::string m_palName;

 protected:
  CActRes* GetAct() const;
  CSprRes* GetSpr() const;
  const SprImg* FirstLayerImage(int action, int motion) const;
  // The 256 colours to draw with (1-5-5-5, 0 transparent): the palette file's
  // when one is named and loads, else the sprite's own.
  const uint32_t* GetColours(const CSprRes& spr) const;
  // DrawSprImage on the button's surface.
  void DrawImage(const SprImg& image, const uint32_t* colours, int x, int y, int sx, int sy, int w, int h,
                 bool mirrored);
  // Hands the event to the top-level window at the point in its coordinates.
  template <class Fn>
  void Forward(int x, int y, Fn fn);
};

class UIHeadsprButton : public UISpriteButton {
 public:
  ~UIHeadsprButton() override;
  void OnDraw() override;
};
