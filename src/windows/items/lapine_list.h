#pragma once
// What the two lapine boxes (the synthesis box, window 290, and the upgrade
// box, window 302) share: the frame of a box (400 x 250: title, heading,
// requirement line, cancel, action and move-item buttons, a three-second
// notice line, the request-pending flag, the close packet its destructor
// sends, the calls into the box's Lua table), the scrolling candidate list at
// (241, 17) with its thin bitmap bar, and the list's rows (one inventory
// item each, 136 x 30, laid out from y 7 every 30 pixels). The boxes never
// change the inventory: they copy its records and ask the server. Main thread
// only.

#include <cstdint>
#include <string>
#include <vector>

#include "session/item_data.h"
#include "ui/frame_wnd.h"

class UIBitmapButton;
class UILapineList;
class UILapineScrollBar;

// Window messages of the boxes and their lists (a = an inventory index).
inline constexpr int kMsgLapineTarget = 31;  // upgrade box: take as target; its list: give the target back
inline constexpr int kMsgLapineLayout = 87;  // lists: lay the rows out
inline constexpr int kMsgLapinePlace = 104;  // synthesis list: take a placement; boxes: give an item back
inline constexpr int kLapineMoveItemButton = 482;

// One listed inventory item. A disabled row cannot be selected, dragged or
// placed; the synthesis box disables rows that hold too few or refine too low.
class UILapineRow : public UIFrameWnd {
 public:
  static constexpr int kWidth = 136;
  static constexpr int kHeight = 30;

  ~UILapineRow() override;
  // The plain move: a row is a child, never kept on the screen.
  void Move(int x, int y) override { UIWindow::Move(x, y); }
  void OnDrop(int x, int y, const DragState* drag) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnWheel(int delta) override;

  // Copies the inventory record of the index (a cleared record when there is
  // none) and names it.
  void SetItem(int inventoryIndex);
  bool HasItem() const { return m_item.m_index != 0; }

  CItemData m_item;  // its count is what the row still offers
  uint8_t m_selected = 0;
  uint8_t m_disabled = 0;
  std::string m_displayText;
  int m_perPlacement = 1;   // the count one placement takes
  bool m_withCount = true;  // the picture shows the count

 private:
  UILapineList* List() const;
};

// The candidate list: the rows, in display order, and the bar. Rows that
// were hidden leave the rows (and the scrolled content) at the next layout
// but stay hidden children until the list goes.
class UILapineList : public UIScrollWnd {
 public:
  static constexpr int kX = 241, kY = 17;
  static constexpr int kWidth = 150, kHeight = 204;
  static constexpr int kBarThickness = 9;
  static constexpr int kWheelStep = 15;
  static constexpr int kFirstRowY = 7;

  ~UILapineList() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnWheel(int delta) override;
  void SetScrollOffset(int offset) override;
  // 6 (sender a row): that row alone stays selected; 7/9/10: scroll by a
  // pixels or a page (the answer is how far the rows moved); 87: layout.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // What a double click on a row of this list does.
  virtual void OnRowDoubleClick(UILapineRow& row) = 0;
  // The inventory item listed; false when this list may not list it.
  virtual bool AddCandidate(int inventoryIndex) = 0;

  // The listed row of the inventory index, or null.
  UILapineRow* FindRow(int inventoryIndex) const;
  UILapineRow* GetSelectedRow() const;
  // Every listed row whose index the inventory no longer holds is hidden.
  void HideRowsNoLongerHeld();
  void Layout();

  std::vector<UILapineRow*> m_rows;
  UILapineScrollBar* m_bar = nullptr;  // child

 protected:
  // Neither a pet egg whose pet is out nor an item of the swap-equipment sets
  // may go into a box.
  static bool MayLeaveInventory(const CItemData& item);
  // Every identified inventory item of the kinds, in kind order, offered to
  // AddCandidate; then the rows whose items went are hidden and the rows laid out.
  void FillFromInventory(const std::vector<CItemData>& kinds);
  // A new row for the inventory index, appended, listed and laid out.
  UILapineRow* AppendRow(int inventoryIndex, int perPlacement, bool withCount);
  // The box the list belongs to (its parent), of the box's type, or null.
  template <class Box>
  Box* BoxOf() const {
    return dynamic_cast<Box*>(m_parent);
  }
};

// The frame of a box. The derived box makes its list, says when its buttons
// may be pressed and draws what lies between the requirement line and the
// notice.
class UILapineFrame : public UIFrameWnd {
 public:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 250;
  static constexpr uint32_t kNoticeMs = 3000;
  static constexpr int kCancelButton = 178;
  static constexpr int kMaxRefine = 0x7FFF;

  // What tells the two boxes apart.
  struct Look {
    const char* table;       // the Lua table of the box
    const char* background;  // in the interface folder's "lapine\"
    int headingX, headingWidth;
    int actionButtonId;
    uint16_t closePacket;
  };

  // The destructor sends the close packet of the box, whatever closed it.
  ~UILapineFrame() override;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;

  // The action button takes the pending flag's disabled state.
  void SetBusy(bool busy);
  // The notice line: the text (null: empty) for three seconds from now.
  void SetNotice(const char* text);
  bool NoticeShown() const;

  UIBitmapButton* m_cancelButton = nullptr;  // children
  UIBitmapButton* m_actionButton = nullptr;
  UIBitmapButton* m_moveButton = nullptr;
  UILapineList* m_list = nullptr;
  int m_boxItemId = 0;
  std::string m_title;
  std::string m_requirement;
  std::string m_notice;
  uint32_t m_noticeTime = 0;
  bool m_pending = false;

 protected:
  explicit UILapineFrame(const Look& look) : m_look(look) {}

  virtual UILapineList* MakeList() = 0;
  // Whether the move-item button may come alive while a row is selected,
  // and whether the action button is live while no request is pending.
  virtual bool CanMoveIn() const = 0;
  virtual bool CanSend() const = 0;
  virtual void DrawContents() = 0;

  // The box's Lua table called with the box item id. A failed call keeps the
  // fall-back (0, the empty text); the bridge shows its own box.
  int LuaNumber(const char* function) const;
  std::string LuaText(const char* function) const;
  void LuaRun(const char* function) const;
  // The title: the item's display name.
  void SetTitleOf(const CItemData& item);
  // The title and requirement text cut to what a line can hold.
  static std::string LineText(const std::string& text);
  void SetButtonDisabled(UIBitmapButton* button, bool disabled);
  // Window message 6 with control 178, the cancel and close buttons.
  void Close();

 private:
  Look m_look;
};
