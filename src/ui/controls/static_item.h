#pragma once
// The picture of one item record: UIStaticItem (the item's icon, its name as
// a tooltip, the item information window on a right click) and
// UIStaticItem_Illust (the collection illustration, no tooltip). The owner
// copies the item into m_item and invalidates.

#include "ui/controls/slot_host.h"
#include "ui/ui_window.h"

class UIStaticItem : public UIWindow {
 public:
  ~UIStaticItem() override;
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;

  // Copies the item, or sets its id and identified flag, then creates the
  // control at the size of its picture (0 x 0 when even the placeholder is
  // missing).
  void Create(const UISlotItem& item);
  void Create(int itemId, int identified);

  UISlotItem m_item;

 protected:
  // The picture's name, or the placeholder when the resource manager lacks it.
  virtual std::string PictureName() const;
};

class UIStaticItem_Illust : public UIStaticItem {
 public:
  ~UIStaticItem_Illust() override;
  void OnMouseHover(int x, int y) override {}

 protected:
  std::string PictureName() const override;
};
