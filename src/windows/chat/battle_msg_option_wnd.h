#pragma once
// UIBattleMsgOptionWnd (window 132): the 22 filter flags of one chat tab as a
// scrolling list of labelled on/off rows with an "all on" check box. A click
// on a row flips that flag in the tab's record at once, so the chat window's
// routing and the saved layout see it without any OK button. The chat
// window's options button and the detached tab windows tell it which tab to
// show (message 6, control 170: b the tab, c nonzero for a docked tab, d the
// mode: 0 toggles, 1 only closes when it showed that tab, 2 refreshes). Main
// thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class UICheckBox;
class UIScrollBar;

class UIBattleMsgOptionWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280, kHeight = 200;
  static constexpr int kRowHeight = 20;
  static constexpr int kOptionsId = 170;
  static constexpr int kCloseId = 178;
  static constexpr int kAllOnId = 190;
  static constexpr int kOptionCount = 22;

  UIBattleMsgOptionWnd();
  ~UIBattleMsgOptionWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  void UpdateScrollBar();
  // The label index under a point, or -1.
  int RowAt(int x, int y) const;
  // Rows the scroll range counts: the labels and one more.
  int CountedRows() const;
  int GetKey() const { return m_key; }
  bool IsDocked() const { return m_docked; }

  UIScrollBar* m_scrollBar = nullptr;
  int m_hoverRow = -1;
  int m_visibleRows = 0;
  bool m_scrolling = false;
  int m_firstRow = 0;
  std::vector<std::string> m_labels;
  std::string m_title;
  std::array<bool, kOptionCount> m_flags{};
  int m_key = -1;
  bool m_allOn = false;
  bool m_docked = true;
  UICheckBox* m_allOnBox = nullptr;

 private:
  void ShowTab(int key, bool docked, int mode);
  void SetAllFlags(bool on);
  // The shown tab's record, or null when it is gone.
  std::array<bool, kOptionCount>* RecordFlags() const;
  // Moves the first row by rows within its range; the rows really moved.
  int ScrollBy(int rows);
};
