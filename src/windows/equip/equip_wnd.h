#pragma once
// UIEquipWnd: the items a character wears around a picture of the character,
// in two instances: window 10, the player's own equipment (items go on by a
// drop, come off by a double click; a check box, a release button, a
// merchant-item button and the swap-equipment panel below), and window 139,
// another character's equipment as the server reported it, which only shows
// (hover texts and the item information window still work). Three tabs: the
// ordinary slots, the high-location slots over "equipwin_special.bmp", and
// (own window only) the titles. The picture is composed on every draw from
// the shown tab's slots (equip_picture.cpp). Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "session/item_data.h"
#include "ui/frame_wnd.h"
#include "windows/equip/swap_equipment_wnd.h"

class FoldingLayoutRecord;
class UIBasicButton;
class UIBitmapButton;
class UICheckBox;
class UIListBoxTitle;
class UITabControl;
class UIWindowMgr;

class UIEquipWnd : public UIFrameWnd, public UISwapEquipmentOwner {
 public:
  static constexpr int kWidth = 280, kHeight = 167;
  static constexpr int kBodyTop = 20;
  static constexpr int kCheckId = 190, kReleaseId = 225, kMerchantId = 226, kTitleListId = 457, kSwapId = 485;
  static constexpr int kAmmoSlot = 15;
  static constexpr int kFeetLine = 149;  // the picture stands on this row

  explicit UIEquipWnd(bool viewed);
  ~UIEquipWnd() override;

  bool IsStatusWnd() override { return true; }
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnDrop(int x, int y, const DragState* drag) override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  UISwapEquipmentPanel& GetSwapPanel() override { return m_swap; }

  bool IsViewed() const { return m_viewed != 0; }
  // The item of the slot in the shown tab (a cleared record for none).
  CItemData SlotItem(int slot) const;
  // The slot under the point, -1 for none.
  static int SlotAt(int x, int y, int width);
  CItemData ItemAt(int x, int y) const;
  // The release button's tooltip message (0: none, the button is hidden)
  // and the request it sends.
  static void ReleaseRule(int* msgId, int* request);

  // --- The picture (equip_picture.cpp).
  enum Layer { kBodyLayer = 0, kHeadLayer, kGear2, kGear3, kGear4, kLayerCount };
  struct PictureLayers {
    std::array<std::string, kLayerCount> spr, act;
    std::array<int, kLayerCount> view{};  // headgear view ids (0 for body and head)
  };
  // Takes the picture values from the session (or the viewed character).
  void TakePictureValues();
  // The names of the five layers, the mohawk headgear moved onto the head.
  PictureLayers BuildLayers() const;
  // Body, head, then the headgear by the script's priority (stable).
  std::array<int, kLayerCount> LayerOrder(const PictureLayers& layers) const;
  void DrawPicture();

  int m_viewed = 0;
  std::array<int, 3> m_highlight = {-1, -1, -1};
  int m_fullHeight = kHeight;
  FoldingLayoutRecord* m_record = nullptr;
  UIBitmapButton* m_releaseButton = nullptr;
  UIBitmapButton* m_merchantButton = nullptr;
  uint32_t m_startTime = 0;
  int m_extraHeight = 0;
  UICheckBox* m_check = nullptr;
  UITabControl* m_tabs = nullptr;
  int m_tab = 0;
  // Picture values.
  int m_job = 0, m_sex = 0, m_head = 0;
  std::array<int, 3> m_gearViews{};  // layers 2, 3, 4
  int m_bodyPalette = 0, m_headPalette = 0, m_garmentView = 0, m_costume = 0;
  int m_headOffset[2] = {0, 0};  // kept from the last draw
  UIListBoxTitle* m_titleList = nullptr;
  UIBasicButton* m_swapButton = nullptr;
  UISwapEquipmentPanel m_swap;

 private:
  void PlaceButtons();
  void RebuildTitles();
  void ToggleSwapPanel(bool fromButton);
  void ChooseTab(int tab);
  void DrawSlots();
};

// The swap panel reopens with the next equipment window once the player
// opened it with its button (and did not close it since).
extern bool g_keepSwapPanelOpen;

// Windows 10 (with "EQUIPWNDINFO") and 139.
void RegisterEquipWindow(UIWindowMgr& mgr);
