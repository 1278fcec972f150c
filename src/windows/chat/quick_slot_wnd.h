#pragma once
// UIQuikSlotWnd (window 159): two more shortcut slots over the session's
// extra entries (36 and 37 in change notices). It keeps copies of the two
// entries, emptied when the character no longer has the skill or the item,
// takes drops, starts drags and uses a slot on a double click (message 41).
// Main thread only.

#include <array>

#include "session/shortcut_records.h"
#include "ui/frame_wnd.h"

class UILayoutRecord;

class UIQuikSlotWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 60;
  static constexpr int kHeight = 34;

  UIQuikSlotWnd();
  ~UIQuikSlotWnd() override;

  void OnDraw() override;
  void OnProcess() override;
  void OnDrop(int x, int y, const DragState* drag) override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void StoreInfo() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // Slot 0 or 1 under the window point, or -1.
  int SlotAt(int x, int y) const;
  // The slot's left edge; -1 for another slot.
  static int SlotX(int slot) { return slot == 0 || slot == 1 ? 5 + 29 * slot : -1; }

  int m_hoverSlot = -1;
  std::array<CShortcutSlot, 2> m_slots{};
  UILayoutRecord* m_layout = nullptr;

 private:
  void Refresh();
  void UseSlot(int slot);
};
