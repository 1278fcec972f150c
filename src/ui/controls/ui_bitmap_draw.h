#pragma once
// Small drawing steps shared by the passive controls: an interface bitmap by
// name, its size, and the tooltip balloon at a point of a control.

#include <string>
#include <string_view>

class UIWindow;

// Draws the bitmap of that name (taken as given) at (x, y); false, and
// nothing drawn, when it cannot be had.
bool DrawUiBitmapAt(UIWindow& window, int x, int y, const std::string& name, bool colourKey);
// The bitmap's size; 0 x 0 (false) when it cannot be had.
bool GetUiBitmapSize(const std::string& name, int* width, int* height);
// The current mode's tooltip balloon at the screen position of the window's
// point (x, y), in white; nothing for an empty text or without a mode.
void ShowToolTipAt(UIWindow& window, int x, int y, std::string_view text);
// ResolveUiPath outside service type 0, the name unchanged for type 0.
std::string ResolveUiPathForService(std::string_view name);

// The mouse events a passive control (label, picture) hands on to its parent,
// with the point converted into the parent's coordinates.
enum class UIForwardedEvent { LBtnDown, LBtnDblClk, MouseMove, MouseShape, LBtnUp, RBtnDown, RBtnUp };
void ForwardToParent(UIWindow& window, UIForwardedEvent event, int x, int y);
