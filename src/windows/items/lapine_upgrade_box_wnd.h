#pragma once
// UILapineUpgradeBoxWnd (window 302): the lapine upgrade box. The server
// opens it (0x0AB4, then window message 23 with the box item id); the box's
// Lua table ("tblLapineUpgradeBox") names the item kinds a target may be, its
// lowest refine level and option count, and the requirement line. The player
// moves one listed item into the target slot and presses upgrade: the box
// sends 0x0AB6 and waits for 0x0AB7. Whatever closes the box, it tells the
// server with 0x0AB5. Main thread only.

#include <vector>

#include "session/item_data.h"
#include "windows/items/lapine_list.h"
#include "windows/server_window_ops.h"

inline constexpr int kLapineUpgradeButton = 486;

// The candidates: a row per identified inventory item of an accepted kind
// that meets both minimums; the target's row leaves the list while the item
// is in the slot.
class UILapineUpgradeBox_IngredientListWnd : public UILapineList {
 public:
  static constexpr size_t kMaxKinds = 100;

  ~UILapineUpgradeBox_IngredientListWnd() override;
  void OnDrop(int x, int y, const DragState* drag) override;
  // 23: fill; 31 (a = index): give the target back; 104 (a = index): take it
  // as the target. Then as the base list.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void OnRowDoubleClick(UILapineRow& row) override;

  void AddTargetKind(int itemId);
  bool AddCandidate(int inventoryIndex) override;
  // The row leaves the list when its item may be the target.
  bool TakeAsTarget(int inventoryIndex);
  bool Accepts(int itemId) const;

  std::vector<CItemData> m_kinds;  // only the item id is used
  int m_minRefine = 0;
  int m_minOptions = 0;
};

class UILapineUpgradeBoxWnd : public UILapineFrame, public ILapineUpgradeBoxWnd {
 public:
  // The target slot: its picture's place and the last point inside it.
  static constexpr int kSlotLeft = 101, kSlotTop = 165, kSlotRight = 125, kSlotBottom = 189;
  static constexpr int kMaxOptions = 5;

  UILapineUpgradeBoxWnd();
  ~UILapineUpgradeBoxWnd() override;

  void SetUpgradeButtonState(int state) override { SetBusy(state != 0); }

  void OnDrop(int x, int y, const DragState* drag) override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  // 6: controls 178 (close), 482 (move the selected row in), 486 (upgrade);
  // 23 (a = box item id): set up; 31 (a = index): take as target; 104
  // (a = index): give the target back; 111 (a = text): the notice.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  void SetupBox(int boxItemId);
  void AddTargetKind(int itemId);
  bool SetTarget(int inventoryIndex);
  bool ClearTarget(int inventoryIndex);
  bool HasTarget() const { return m_target.m_index != 0; }
  static bool InSlot(int x, int y) { return x >= kSlotLeft && x <= kSlotRight && y >= kSlotTop && y <= kSlotBottom; }
  UILapineUpgradeBox_IngredientListWnd* Candidates() const;

  CItemData m_target;  // index 0: no target
  int m_minRefine = 0;
  int m_minOptions = 0;

 private:
  UILapineList* MakeList() override;
  bool CanMoveIn() const override { return !HasTarget(); }
  bool CanSend() const override { return HasTarget(); }
  void DrawContents() override;
  void TakeAsTarget(int inventoryIndex);
  void GiveBack(int inventoryIndex);
  void Upgrade();
};
