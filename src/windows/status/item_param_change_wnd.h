#pragma once
// UIItemParamChangeDisplayWnd (window 50): a one-line strip beside the NPC
// shop's purchase window that shows how the two parameters of the item
// parameter table (labels: message texts 269 and 270) would change if the
// item looked at were worn: for each the worn total, a marker (up, equal,
// down) and the total with the item. Window message 64 (a = item id text, b
// = identified flag) takes a new item; 60 recomputes with the worn
// equipment as it is now. It sends nothing. Not made in service type 15.
// Main thread only.

#include <cstdint>
#include <string>

#include "session/item_data.h"
#include "ui/frame_wnd.h"

class UILayoutRecord;
class UIWindowMgr;

class UIItemParamChangeDisplayWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 34;
  static constexpr int kLabelAMsg = 269;
  static constexpr int kLabelBMsg = 270;
  static constexpr int kServiceWithout = 15;

  UIItemParamChangeDisplayWnd();
  ~UIItemParamChangeDisplayWnd() override;
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The two parameters summed over the worn equipment (slots 0 to 7), each
  // piece once however many places it covers.
  void SumWornParams();
  // The first worn piece (slots 0 to 7) whose place shares a bit with mask;
  // a cleared item when none.
  static CItemData FindWornItemAt(int mask);

  int m_wornA = 0, m_withA = 0, m_wornB = 0, m_withB = 0;
  int m_itemA = 0, m_itemB = 0;
  int m_replacedA = 0, m_replacedB = 0;
  std::string m_itemId = "512";
  int m_identified = 0;
  UILayoutRecord* m_record = nullptr;  // the window manager's

 private:
  // Steps after the item's own parameters: the replaced piece and the totals.
  void Recompute();
  void DrawMarker(int x0, int worn, int with);
};

void RegisterItemParamChangeWindow(UIWindowMgr& mgr);
