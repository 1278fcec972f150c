#pragma once
// The world objects of the map decorations (pictures, animated icons and
// sign boards that the client places on its own) and the two small windows
// that show pictures and boards over the 3D scene.
//
// C3DCooRendering draws nothing in the scene: it projects its point every
// frame and keeps its window centred over it (one frame behind, since the
// logic step runs before the frame's drawing). The window belongs to the
// window manager, pushed under every other window; the object and its window
// know each other, so whichever goes first unlinks the other, and an object
// deleted while its window is still listed hands the window back to the
// manager for deletion (a map re-entered without a mode change clears the
// world's objects but not the windows). Main thread only.

#include <cstdint>
#include <string>

#include "ui/ui_window.h"
#include "world/render_object.h"

class UIStaticText;
class C3DCooRendering;

// The board's text colour from its colour text: "#RRGGBB" (the hexadecimal
// text after the first "#" wins over everything else), else up to three
// decimal numbers separated by "," (only read when there is a ","); empty or
// unreadable parts give 0.
struct SignBoardColour {
  int red = 0, green = 0, blue = 0;
  bool operator==(const SignBoardColour&) const = default;
};
SignBoardColour ParseSignBoardColour(std::string_view text);

// The base of the two windows: the link back to the object that moves it.
class UISignBoardBaseWnd : public UIWindow {
 public:
  ~UISignBoardBaseWnd() override;
  C3DCooRendering* m_owner = nullptr;  // not owned; cleared by whichever goes first
};

// A picture over a map point; the window takes the bitmap's size.
class CBmpObjWnd : public UISignBoardBaseWnd {
 public:
  void OnCreate(int width, int height) override {}
  void OnDraw() override;
  // Resizes the window to its bitmap; a missing bitmap keeps the size it has.
  void FitToBitmap();

  std::string m_bitmapName;
};

// A board: background, a small icon at (5, 5) and one line of coloured text.
class CSignBoardWnd : public UISignBoardBaseWnd {
 public:
  static constexpr int kTextWidth = 126;
  static constexpr int kTextHeight = 14;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // The text control's colour from m_colourText.
  void ApplyTextColor();

  UIStaticText* m_textControl = nullptr;  // child
  std::string m_text;
  std::string m_iconName;
  std::string m_colourText;
};

class C3DCooRendering : public CRenderObject {
 public:
  static constexpr int kKindPicture = 1;
  static constexpr int kKindBoard = 3;
  static constexpr int kPictureSize = 170;
  static constexpr int kBoardWidth = 162;
  static constexpr int kBoardHeight = 36;

  explicit C3DCooRendering(int kind) : m_kind(kind) {}
  ~C3DCooRendering() override;

  bool OnProcess() override;
  void Render(const C3dMatrix& view) override;

  // Makes the window of the kind (none for another kind) under every other
  // top-level window. Needs the window manager.
  void CreateBoardWindow();
  // Kind 1: the picture's bitmap (the window then fits it); kind 3: the icon.
  void SetImageName(const std::string& name);
  // Kind 3: the board's line and its colour text; the line is cut with "..."
  // to the text control's width.
  void SetBoardText(const std::string& text, const std::string& colourText);

  UIWindow* GetWindow() const { return m_window; }
  void ForgetWindow() { m_window = nullptr; }

  int m_kind;

 private:
  UISignBoardBaseWnd* m_window = nullptr;  // the window manager's
};

// A looping sprite at a map point; the mouse never picks it.
class CIcon : public CRenderObject {
 public:
  CIcon();
  bool OnProcess() override;
  int SendMsg(CGameObject*, int, intptr_t, intptr_t, intptr_t, intptr_t) override { return 0; }
  void Render(const C3dMatrix& view) override;
  // Loads base + ".spr" and base + ".act" (base: the name up to its first
  // "."; a name without one is taken whole) and loops action 0. An empty
  // base loads nothing.
  void SetSpriteName(const std::string& name);

 private:
  uint32_t m_animStart;
};
