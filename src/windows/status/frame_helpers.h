#pragma once
// The dressing every game frame window shares: the title bar tiled from three
// bitmaps with its shadowed title, the close, minimise and base-icon buttons
// at their fixed places, three-state bitmap buttons, the default check box,
// the bottom button bar and the body background (one bitmap or a framed
// colour-chip fill). Windows call the makers from OnCreate (the window owns
// what they add) and the drawing helpers from OnDraw. Every bitmap lies in the
// interface folder and goes through ResolveUiPath; a missing bitmap is
// skipped, never an error. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

class CItemData;
class UILayoutRecord;
class UIBitmapButton;
class UICheckBox;
class UIWindow;

// "유저인터페이스\" (code page 949) + "basic_interface\".
std::string BasicInterfacePath(std::string_view name);
// "유저인터페이스\" + name.
std::string UiPath(std::string_view name);

// Draws the interface bitmap (through ResolveUiPath) at (x, y), colour-keyed
// or copied whole; false, drawing nothing, when it cannot be had. *w and *h
// get its size (0 when missing) when given.
bool DrawUiBitmap(UIWindow& wnd, int x, int y, const std::string& name, bool colourKey, int* w = nullptr,
                  int* h = nullptr);
// The same drawn recoloured (UIWindow::DrawBitmapTinted kinds).
bool DrawUiBitmapTinted(UIWindow& wnd, int kind, int x, int y, const std::string& name, bool colourKey);
// The interface bitmap stretched to w x h at (x, y) and laid over what the
// surface holds: every pixel but the colour key is tinted by argb's colour
// (0xFFFFFF keeps it) and blended in with argb's alpha. False, nothing drawn,
// when the bitmap cannot be had or the window has no surface.
bool DrawUiBitmapBlended(UIWindow& wnd, int x, int y, int w, int h, const std::string& name, uint32_t argb);
// The size of an interface bitmap (through ResolveUiPath); false (0 x 0)
// when missing. Either pointer may be null.
bool UiBitmapSize(const std::string& name, int* w, int* h);

// The title bar across width (0: the window's width) with the title drawn
// white one pixel right and down of its black copy; with withIcon the base
// icon at (3, 3). Returns the middle tile's height (0 when it is missing).
int DrawTitleBar(UIWindow& wnd, bool withIcon, const char* title, int width);
// The base-icon button at (3, 3): decoration, control id left at 517.
UIBitmapButton* MakeBaseButton(UIWindow& wnd);
// The close button (control id 178) at (width - 14, 3) and the minimise
// button (179) at (width - 28, 3); width 0 is the window's width. A null
// tooltip keeps none.
UIBitmapButton* MakeCloseButton(UIWindow& wnd, const char* tooltip, int width);
UIBitmapButton* MakeMinimizeButton(UIWindow& wnd, const char* tooltip, int width);
// A button from stem + "_1.bmp", "_2.bmp", "_3.bmp" (normal, over, pressed),
// the stem in the interface folder only with inUiFolder; null for a null stem.
UIBitmapButton* MakeStateButton(UIWindow& wnd, int id, int x, int y, const char* stem, const char* tooltip,
                                bool inUiFolder);
// The same from the interface folder's stem + "_out.bmp", "_over.bmp", "_press.bmp".
UIBitmapButton* MakeImageButton(UIWindow& wnd, int id, int x, int y, const char* stem, const char* tooltip);
// A button of three full bitmap names for the states normal, over, pressed,
// sized to the largest, at (x, y) with the control id. The names are used as
// given (callers build interface paths).
UIBitmapButton* MakeBitmapButton(UIWindow& wnd, int id, int x, int y, const std::string& normal,
                                 const std::string& over, const std::string& pressed);
// A w x h check box with the default bitmaps and the label; the state is set
// before the box joins the window, so the window gets no change message.
UICheckBox* MakeCheckBox(UIWindow& wnd, int id, int w, int h, const char* label, int x, int y, int state,
                         const char* tooltip);

// The bottom button bar, rows counted upward from the bottom edge; style 0
// uses "btnbar_left.bmp" and its siblings, style n "btnbar_left<n>.bmp".
// Returns the middle tile's height (0 when it is missing: no middle tiles).
int DrawButtonBar(UIWindow& wnd, int style, int width, int rows);
// From y down: the bitmap copied at (0, y), or with an empty name a body in
// colour chip (2, 2) inside a one-pixel outline of chip (14, 6).
void DrawBodyBackground(UIWindow& wnd, int y, int width, const std::string& bitmap);

// The system box: the inside in colour chip (2, 2) and a border of the
// 14-pixel tiles (tiles: the path before "lu.bmp" and its siblings; empty is
// the interface folder's "sysbox_"); w or h of 0 or less take the window's.
void DrawSysBoxBorder(UIWindow& wnd, int x, int y, int w, int h, const std::string& tiles = "");
// The sheet of a window with a vertical tab strip of width left: white from
// topMargin down to bottomMargin above the bottom, two rounded outlines, and
// the "skill_upbar_*" and "skill_botbar_*" bars across the top and bottom
// (middle pieces every 5 pixels).
void DrawTabbedSheet(UIWindow& wnd, int left, int topMargin, int bottomMargin);
// Window message 34 of a window with a fixed-size saved place: a record of
// another size than w x h, or not wholly on the screen, is reset to
// {resetX, resetY, w, h}; the window then moves to the record. A null record
// changes nothing.
void PlaceByLayoutRecord(UIWindow& wnd, UILayoutRecord* record, int w, int h, int resetX, int resetY);
// A filled triangle of the three corners in a GDI colour (0x00BBGGRR),
// clipped to the window.
void DrawTriangle(UIWindow& wnd, int x0, int y0, int x1, int y1, int x2, int y2, uint32_t colour);
// The item's picture by its id (the unidentified picture while unidentified),
// colour-keyed; nothing for an id the tables know no picture of.
void DrawItemIcon(UIWindow& wnd, int x, int y, const CItemData& item);
// The same recoloured (UIWindow::DrawBitmapTinted kinds).
void DrawItemIconTinted(UIWindow& wnd, int kind, int x, int y, const CItemData& item);

// Width of the first length bytes (0: all) in face 0 at height 12.
int GetStringWidth(std::string_view text, int length);
