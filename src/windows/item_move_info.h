#pragma once
// UIItemMoveInfo: the "move restrictions" line of the item collection window.
// Hovering it opens the round-box tooltip (window 276) listing where the item
// may not be moved (storage, trade, drop, ...); leaving it hides the tooltip.
// The owner stores the item id (and the record) in it before it is shown.

#include <cstdint>

#include "session/item_data.h"
#include "ui/controls/text_button.h"

class UIItemMoveInfo : public UITextButton {
 public:
  UIItemMoveInfo();
  ~UIItemMoveInfo() override;
  void OnMouseHover(int x, int y) override;
  void OnMouseLeave() override;

  int32_t m_itemId = 0;
  CItemData m_item;
};
