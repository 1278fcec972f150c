#pragma once
// UILapineBoxWnd (window 290): the lapine synthesis box. The server opens it
// for a box item (0x0A4E); the box's Lua table ("tblLapineDdukddakBox") names
// the ingredient kinds with the count one placement takes, the lowest refine
// level, how many placements the box needs and the requirement line. The
// player moves placements from the ingredient list into the box's slots (at
// most ten) and presses make: the box sends 0x0A4F and waits for 0x0A50.
// Whatever closes the box, it tells the server with 0x0A70. Main thread only.

#include <utility>
#include <vector>

#include "session/item_data.h"
#include "windows/items/lapine_list.h"
#include "windows/server_window_ops.h"

class UIWindowMgr;

inline constexpr int kLapineMakeButton = 480;

// The ingredient list: the required ingredient kinds (item id, the count one
// placement takes, the lowest refine level) and a row per matching inventory
// item, its count lowered by each placement and raised by each return.
class UILapineBox_IngredientListWnd : public UILapineList {
 public:
  // A table that names more kinds than this is cut there.
  static constexpr size_t kMaxKinds = 100;

  ~UILapineBox_IngredientListWnd() override;
  void OnDrop(int x, int y, const DragState* drag) override;
  // 23: fill from the inventory; 104 (a = index): take one placement from
  // its row, -1 when refused. Then as the base list.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void OnRowDoubleClick(UILapineRow& row) override;

  void AddRequiredIngredient(int itemId, int count);
  void SetMinRefine(int level);
  // The inventory item listed (a new row, or its placement's count given back
  // to its row); false when it may not be listed.
  bool AddCandidate(int inventoryIndex) override;
  // A double click on an enabled row.
  bool TryPlace(int inventoryIndex, int count);
  // A double click on a disabled row: tells why it cannot be placed.
  bool ExplainShortfall(int inventoryIndex);
  const CItemData* FindRequired(int itemId) const;

  std::vector<CItemData> m_required;  // m_itemId, m_count (per placement), m_refine (lowest)

 private:
  intptr_t Place(int inventoryIndex);
};

// Placements in the box and their slots.
class UILapineBoxWnd : public UILapineFrame, public ILapineBoxWnd {
 public:
  static constexpr size_t kMaxEntries = 10;
  static constexpr int kSlotSpan = 24;  // a slot's hit square: x .. x + 24, y .. y + 24

  UILapineBoxWnd();
  ~UILapineBoxWnd() override;

  void Setup(int boxItemId) override { SetupBox(boxItemId); }
  void SetMakeButtonState(int state) override { SetBusy(state != 0); }

  void OnDrop(int x, int y, const DragState* drag) override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  // 6: controls 178 (close), 480 (make), 482 (move the selected row in);
  // 104 (a = index): the entry leaves the box; 111 (a = text): the notice.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // Fills the box for a box item from its Lua table.
  void SetupBox(int boxItemId);
  void AddRequiredIngredient(int itemId, int count);
  // A copy of the inventory item as an entry taking count; false for an
  // eleventh entry, an index already in the box or one the inventory lacks.
  bool AddToBox(int inventoryIndex, int count);
  bool CanTake(int inventoryIndex) const;
  int EntryCount() const { return static_cast<int>(m_entries.size()); }
  // The slot of entry i for the entries held now (i up to their count), else (0, 0).
  std::pair<int, int> GetSlotPos(size_t i) const;
  // The first entry whose slot holds the point, else a cleared record.
  CItemData HitTestSlot(int x, int y) const;
  UILapineBox_IngredientListWnd* Ingredients() const;

  std::vector<CItemData> m_entries;  // in the order they were put in
  int m_minRefine = 0;
  int m_needCount = 0;

 private:
  UILapineList* MakeList() override;
  bool CanMoveIn() const override;
  bool CanSend() const override;
  void DrawContents() override;
  void Make();
  void MoveSelectedIn();
  // An entry taken back: listed again first, then out of the box.
  void TakeBack(int inventoryIndex);
};

// Windows 290 and 302, centred on the screen.
void RegisterLapineWindows(UIWindowMgr& mgr);
// The Lua bridge's "add_ingredient" calls: an ingredient kind for the open
// box of that window id (count 0 for the upgrade box, which keeps none).
void AddLapineIngredient(int windowId, int itemId, int count);
