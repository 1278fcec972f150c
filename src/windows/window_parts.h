#pragma once
// Small pieces the feature windows share: interface paths, three-state bitmap
// buttons and the plain frame look (a title strip and a colour-chip body)
// that the boxes draw. Every bitmap goes through ResolveUiPath; a missing
// bitmap is skipped, never an error. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

class UIBitmapButton;
class UIWindow;

// "유저인터페이스\" (code page 949) + name.
std::string InterfacePath(std::string_view name);

// A button of full bitmap names for the states normal, over and pressed (and
// disabled when given), sized to the largest, at (x, y) with the control id,
// added to the parent. x < 0 centres it in the parent's width.
UIBitmapButton* MakeTriStateButton(UIWindow& parent, int id, int x, int y, const std::string& normal,
                                   const std::string& over, const std::string& pressed,
                                   const std::string& disabled = {});
// The same from an interface-folder stem and three endings ("_out.bmp",
// "_over.bmp", "_press.bmp" and so on).
UIBitmapButton* MakeStemButton(UIWindow& parent, int id, int x, int y, std::string_view stem, const char* normal,
                               const char* over, const char* pressed);

// The colour-chip colour of a cell, opaque, in GDI order (0xFFBBGGRR).
uint32_t ChipColour(int column, int row);
// A body filled with chip (2, 2) inside a one-pixel outline of chip (14, 6),
// from y down, and a title strip above it with the title in white over a
// black copy.
void DrawPlainFrame(UIWindow& wnd, const std::string& title, int titleHeight);
