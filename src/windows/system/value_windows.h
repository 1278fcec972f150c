#pragma once
// The small windows that only show values the server sends: the bank window
// (275), the monster information window (77, UIMonsterInfoWnd), the
// bargain-sale tool (252, UIBargainSaleToolWnd) and the item-move tip (276),
// the round box that lists where one item may not go while the mouse rests
// on an item window's "move info" line. The first three are a title bar with
// its close button over a framed body of labelled rows (label left, value
// right); the tip is a bare round box of lines beside the mouse that never
// takes the mouse itself. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class UIWindowMgr;

// A titled window of labelled rows, closed by its close button or Escape.
class UIValueRowsWnd : public UIFrameWnd {
 public:
  static constexpr int kTitleHeight = 17;
  static constexpr int kRowHeight = 16;
  static constexpr int kFirstRowY = kTitleHeight + 6;
  static constexpr int kMargin = 10;
  // The height of a window of that many rows.
  static constexpr int HeightFor(int rows) { return kFirstRowY + rows * kRowHeight + 6; }

  struct Row {
    std::string label, value;
  };

  explicit UIValueRowsWnd(std::string title);
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  const std::vector<Row>& Rows() const { return m_rows; }
  const std::string& Title() const { return m_title; }

 protected:
  // Sets one row's value (the labels are fixed at construction) and redraws.
  void SetValue(size_t row, std::string value);
  std::vector<Row> m_rows;

 private:
  std::string m_title;
};

// The bank's two values as the bank icon's answer last gave them.
class UIBankWnd : public UIValueRowsWnd {
 public:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = HeightFor(2);
  UIBankWnd();
  void OnCreate(int width, int height) override;
};

// Message 79 (a = the whole 29-byte monster information packet): the
// monster's class with its name and the 25 value bytes that follow it, five
// to a row.
class UIMonsterInfoWnd : public UIValueRowsWnd {
 public:
  static constexpr int kWidth = 240;
  static constexpr int kHeight = HeightFor(7);
  static constexpr size_t kPacketLength = 29;
  static constexpr size_t kValueCount = 25;
  UIMonsterInfoWnd();
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  int MonsterClass() const { return m_class; }
  const std::array<uint8_t, kValueCount>& Values() const { return m_values; }

 private:
  int m_class = -1;
  std::array<uint8_t, kValueCount> m_values{};
};

// Message 64: (0, item count, value) from the sale's result, (1, value) and
// (2, value) from the server's two single-value notices.
class UIBargainSaleToolWnd : public UIValueRowsWnd {
 public:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = HeightFor(4);
  UIBargainSaleToolWnd();
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
};

// Message 147 (a = item id): shows the item's move restrictions one to a
// line below and right of the mouse, sized to its lines; an item with none
// hides the tip.
class UIItemMoveTipWnd : public UIFrameWnd {
 public:
  static constexpr int kPadding = 6;
  static constexpr int kLineHeight = 16;
  // Where the tip stands from the mouse, clear of the pointer.
  static constexpr int kMouseOffsetX = 14, kMouseOffsetY = 20;
  bool AcceptsMouse() override { return false; }
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  const std::vector<std::string>& Lines() const { return m_lines; }
  // The message texts of the restriction flags 0..7 (0: the flag shows nothing).
  static const std::array<int, 8>& FlagTexts();

 private:
  int32_t m_itemId = -1;
  std::vector<std::string> m_lines;
};

// Registers windows 77, 252, 275 and 276.
void RegisterValueWindows(UIWindowMgr& mgr);
