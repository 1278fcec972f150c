#pragma once
// UISwapEquipmentWnd: the swap-equipment set beside the equipment window
// (window 10) as its child, 280 x 179: page 1 shows the set of the base
// locations, page 2 the set of the high (costume) locations, by the equipment
// window's tab. Slots show the set's items, and in grey the worn item where
// the set has none; the player's standing picture wears the set over the worn
// look. Items go into the set by drag and drop, out by double click; Ctrl and
// a double click swaps one item, the change button the whole set (it waits
// 10 s after the last whole-set swap). Requests go to the game mode (its
// request codes 301 to 304 and 18); the set lives in the session and is read
// at every draw.
//
// UISwapEquipmentPanel is the equipment window's side: it makes the window as
// its child on the first press of the equipment window's swap button
// (control 485) and then shows and hides it.

#include <array>
#include <cstdint>

#include "ui/controls/bitmap_button.h"
#include "ui/frame_wnd.h"

class CItemData;

// The change button: its faces and caption colour follow the swap wait.
class UISwapBitmapButton : public UIBitmapButton {
 public:
  ~UISwapBitmapButton() override;
  void OnDraw() override;
};

class UISwapEquipmentWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280, kHeight = 179;
  static constexpr int kChangeId = 485;
  static constexpr int kCloseId = 162;
  static constexpr int kAmmoSlot = 15;
  // Drag kinds of the two sets, and the sources a drop may come from.
  static constexpr int kDragSet1 = 17, kDragSet2 = 18;
  static constexpr int kDragInventory = 1, kDragEquip = 2, kDragHighEquip = 24;

  UISwapEquipmentWnd();
  ~UISwapEquipmentWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnDrop(int x, int y, const DragState* drag) override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  // 60: redraw with the children; 6 with 162: close (through the equipment
  // window); 6 with 485: the whole-set swap, unless refused.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The shown set's item of the slot; with worn = true the worn item when the
  // set has none there. Slot -1 gives an empty record.
  CItemData GetSlotItem(int slot, bool* worn) const;
  // The slot under the point (window coordinates): the two columns of icons
  // (slots 8, 0..3 and 9, 4..7) and the ammunition's place (15); -1 elsewhere.
  static int GetSlotAt(int x, int y, int height);
  CItemData GetItemAt(int x, int y, bool* worn) const;

  void SetPage(int page);  // 1 or 2
  int GetPage() const { return m_page; }
  // The view ids the picture shows: bottom, top and mid headgear, garment
  // (filled by the slot drawing).
  const std::array<int, 4>& GetPictureLook() const { return m_pictureLook; }

  // The picture (swap_equipment_picture.cpp): the layer names of the seven
  // entries (garment behind, body, head, mid, top and bottom headgear,
  // garment on top) and whether the garment is painted again on top.
  struct LayerNames {
    std::array<std::string, 7> act, spr;
  };
  void GetSpriteNames(LayerNames* names, bool* garmentOnTop) const;
  void GetLayerOrder(int order[7]) const;
  void DrawCharacter();

 private:
  void DrawSlots();
  void StoreLook(int slot, const CItemData& item);
  void DrawItemIcon(int x, int y, const CItemData& item, bool grey);

  UISwapBitmapButton* m_changeButton = nullptr;
  int m_page = 1;
  uint32_t m_creationTime = 0;
  std::array<int, 4> m_pictureLook{};  // bottom, top, mid, garment
};

// The equipment window's swap panel: Toggle on its control 485, SetTab on a
// tab change. Close (the window's control 162) clears the open flag and
// toggles the window away through the equipment window's message 6 / 485.
class UISwapEquipmentPanel {
 public:
  void Toggle(UIWindow& equipWnd, int tab);
  void SetTab(int tab);
  UISwapEquipmentWnd* GetWindow() const { return m_wnd; }
  bool IsShown() const { return m_shown; }
  bool m_swapOpen = false;  // the player opened the panel and did not close it

 private:
  UISwapEquipmentWnd* m_wnd = nullptr;  // a child of the equipment window
  bool m_shown = false;
};

// The swap window of the open equipment window (window 10), or null.
UISwapEquipmentWnd* FindSwapEquipmentWnd();
// The equipment window's swap panel, for the swap window's close button;
// the equipment window implements it.
class UISwapEquipmentOwner {
 public:
  virtual ~UISwapEquipmentOwner() = default;
  virtual UISwapEquipmentPanel& GetSwapPanel() = 0;
};
