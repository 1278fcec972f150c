#pragma once
// UIItemIdentifyWnd (window 73) and the base of the item choice lists: when a
// skill or an item use asks the player to pick one thing from a list the
// server sent, a small list window with OK and Cancel opens; a row is picked
// by a click (OK by a double click or the button) and the answer goes out as
// a request of the game mode. Four rows show at a time, with a scroll bar.
// The base holds every rule; the other lists (item_choice_wnds.h) change the
// title, what a row holds and what OK sends. OK without a selected row does
// nothing; either answer closes the list. Main thread only.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "session/item_data.h"
#include "ui/frame_wnd.h"

class UILayoutRecord;
class UIScrollBar;

class UIItemIdentifyWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 200;
  static constexpr int kRowTop = 34;
  static constexpr int kRowHeight = 32;
  static constexpr int kTitleMsg = 521;
  // The list packet window 73 is filled from: {u16 id, u16 length, u16
  // inventory index x n}.
  static constexpr uint16_t kIdentifyListPacket = 0x0177;
  static constexpr uint16_t kSnapBegin = 22300;
  static constexpr uint16_t kSnapEnd = 22301;
  static constexpr uint16_t kSnapList = 22303;

  UIItemIdentifyWnd();
  ~UIItemIdentifyWnd() override;

  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnUp(int x, int y) override {}
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void GetStateSnapshot(std::vector<char>* out) override;

  // Empties the list and appends each inventory index of an index-list
  // packet {u16 id, u16 length, u16 index x n} that the inventory holds;
  // false (the list left alone) when the packet's length field disagrees
  // with its size.
  bool FillFromIndexList(std::span<const uint8_t> packet);
  // Message 60: the scroll bar's range from the rows, the top row clamped.
  void UpdateScroll();
  // The list index of the row under (x, y), or -1.
  int HitRow(int x, int y) const;

  UIScrollBar* m_scroll = nullptr;  // a child
  int m_topRow = 0;
  int m_selected = -1;
  int m_perRow = 1;
  int m_visibleRows = 4;
  bool m_scrollNeeded = false;
  std::vector<CItemData> m_rows;  // in the order received
  std::string m_title;
  UILayoutRecord* m_record = nullptr;  // the window manager's

 protected:
  // The answers of OK on a row (an index of m_rows) and of Cancel.
  virtual void AnswerOk(size_t row);
  virtual void AnswerCancel();
  // The replay record of a push (control id, b, the selection, d) and, while
  // a replay plays, the selection taken from the recorded push.
  virtual void RecordPush(intptr_t a, intptr_t b, intptr_t c, intptr_t d);
  // Whether the list takes a window message (one it does not take is
  // dropped, not passed to the frame).
  virtual bool Takes(int message) const { return true; }
  // The list's own snapshot tags and list packet id.
  virtual uint16_t SnapBegin() const { return kSnapBegin; }
  virtual uint16_t SnapEnd() const { return kSnapEnd; }
  virtual uint16_t SnapList() const { return kSnapList; }
  virtual uint16_t ListPacketId() const { return kIdentifyListPacket; }
  // Draws the visible rows (the selection bar, the item's picture and name).
  virtual void DrawRows();
  // Message 31 with an inventory index: that item (a cleared row when the
  // inventory has none), then message 60.
  void AppendInventoryItem(int index);
  // OK (161) and Cancel (162) after the push is recorded.
  void OnButton(intptr_t a, intptr_t b, intptr_t c, intptr_t d);
  // Messages 7, 9 and 10: the change of the top row.
  int ScrollBy(int rows);
  static int RowY(int r) { return kRowTop + kRowHeight * r; }
  void DrawSelectionBar(int y);
  void DrawFrame(bool withIcon);
  void Close();
  // Message 34 of windows 73 and 74: keeps the record; one of another size
  // or off the screen is reset to the default place.
  void PlaceByRecord(UILayoutRecord* record);
  // The rows' inventory indexes in the list packet's form (each index 0
  // with zeroIndexes: the spell list's rows carry none).
  std::vector<uint8_t> IndexListPacket(bool zeroIndexes) const;
  // Message 123 of windows 73 and 74: each list record refills the list.
  void RestoreIndexList(const uint8_t* bytes, intptr_t size);
  // The rows and the scroll state emptied (message 75).
  void ClearRows();
};

// The inventory index of the pet egg last chosen in the egg list (window 90),
// 0 before any; the pet packets read it when the egg hatches.
int GetChosenPetEggIndex();
void SetChosenPetEggIndex(int index);
