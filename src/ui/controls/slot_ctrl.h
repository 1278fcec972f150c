#pragma once
// Slots a window can place to hold one item or one skill that the user drags
// onto it: UIBasicItemCtrl (an item icon and its count, from the inventory)
// and UIBasicSkillCtrl (a skill icon and its level, from the skill list).
// Both show a tooltip, empty themselves on a double click and open the item
// or skill description on a right click. Every drop, taken or not, ends the
// drag (message 18 to the current mode). Session look-ups go through
// UISlotHost.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "ui/controls/slot_host.h"
#include "ui/ui_window.h"

// Accepted-type groups of UIBasicItemCtrl.
inline constexpr int kItemGroupUsable = 20;     // types 0, 1, 2, 18
inline constexpr int kItemGroupEquipment = 21;  // types 4, 5, 8, 9, 11-15
inline constexpr int kItemGroupOther = 22;      // types 3, 6, 7, 10, 16, 17, 19

class UIBasicItemCtrl : public UIWindow {
 public:
  ~UIBasicItemCtrl() override;
  void OnDrop(int x, int y, const DragState* drag) override;
  void OnDraw() override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;

  // Stores the source kind (its low byte) and sizes the slot 36 x 32.
  void Create(int sourceKind);
  // A copy of the first inventory item with that id; when there is none the
  // slot keeps the id alone (and shows the no-item background).
  void SetItemById(int itemId, int identified);
  void SetItemByIndex(int inventoryIndex, int identified);
  // The slot background at (x, y).
  void DrawBackground(int x, int y);
  // Whether the item's type passes the accepted type (or its group).
  bool AcceptsType(int type) const;

  int m_acceptType = -1;      // an item type, a group (20-22) or -1 for any
  int m_acceptLocation = -1;  // equipment location bits, -1 for any
  uint8_t m_sourceKind = 0;
  std::string m_caption;  // the tooltip while empty
  UISlotItem m_item;
};

class UIBasicSkillCtrl : public UIWindow {
 public:
  ~UIBasicSkillCtrl() override;
  void OnDrop(int x, int y, const DragState* drag) override;
  void OnDraw() override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;

  // Sizes the slot 24 x 24.
  void Create();

  int m_skillId = -1;  // -1: empty
  int m_level = 0;     // from the drag; 0 shows the skill's own level
};

// Formats a message-table text as printf would with these arguments: "%s",
// "%d", "%i" and "%u" take the next argument (a whole number printed as a
// number, other text as text), "%f", "%e", "%g" and their capitals read it as
// a number; flags, widths and precisions apply, widths and precisions cut to
// 256 and a fraction's digits to 20 (a text's field cannot ask for more
// memory). "%%" is a percent sign; a conversion without an argument left
// becomes nothing; one this does not know (%n, %x, %*d ...) stays as written.
// Table texts never reach printf.
std::string FormatTableText(const char* format, std::initializer_list<std::string> args);
