#pragma once
// Small pieces the equipment windows share: interface paths and three-state
// bitmap buttons. Main thread only.

#include <string>
#include <string_view>

class CItemData;
class UIBitmapButton;
class UIWindow;

// ResolveUiPath("유저인터페이스\" + rest): rest is code page 949.
std::string EquipUiPath(std::string_view rest);

// A button with one bitmap per state (normal, mouse over, pressed), sized to
// its largest bitmap, at (x, y) with the control id, added to the parent.
// Missing bitmaps leave a button of size 0 that nothing can click.
UIBitmapButton* AddEquipBitmapButton(UIWindow& parent, int id, int x, int y, const std::string& normal,
                                     const std::string& over, const std::string& pressed);

// The balloon over a worn item at the screen point: the identified name with
// its amount and option number (when there are), in the name colour.
void ShowEquipItemBalloon(const CItemData& item, int x, int y);
