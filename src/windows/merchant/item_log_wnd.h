#pragma once
// UIMerchantItemLogWnd: the running log of the own shop's trades while it is
// open, one row per trade with the item and amount, the other character's
// name, the zizu and the local date and time: the sales of the vending shop
// (window 257, kind 0) and the purchases of the buying store (258, kind 1).
// The trade reports make the window on the first trade and add a row each
// (message 23); closing it drops the log. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "windows/items/item_base_wnd.h"

class UIBitmapButton;
class UIStaticText;
class UIWindowMgr;

class UIMerchantItemLogWnd : public UIItemBaseWnd {
 public:
  static constexpr int kWidth = 450, kHeight = 152;
  static constexpr size_t kMaxNameLength = 25;

  // One row's data beside the item list's record of the same position; the
  // name is taken once, when the trade arrives.
  struct lcData {
    lcData() = default;
    lcData(std::string name, std::string item, uint32_t when)
        : otherName(std::move(name)), itemName(std::move(item)), time(when) {}
    lcData(const lcData&) = default;
    lcData& operator=(const lcData&) = default;
    virtual ~lcData() = default;
    std::string otherName;
    std::string itemName;
    uint32_t time = 0;
  };

  explicit UIMerchantItemLogWnd(int kind);

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The name column's text of a row: the first 25 bytes, cut at a character.
  static std::string ShownName(const std::string& name);
  // The height the bottom grip gives for a wanted height.
  static int GripHeight(int wanted);

  int m_kind = 0;
  std::vector<lcData> m_rowsData;
  UIStaticText* m_caption = nullptr;
  UIBitmapButton* m_closeButton = nullptr;

 private:
  void ResizeByGrip(int wantedHeight);
};

// Windows 257 and 258, 450 x 152 at (0, 200).
void RegisterItemLogWindows(UIWindowMgr& mgr);
