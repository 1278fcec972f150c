#pragma once
// List boxes of particular windows: UIListBoxNavi (the navigation window's
// results, rows marked by a value and picked with one press), UIListBoxTitle
// (the equipment window's titles, newly gained ones tinted) and
// UIServerListBox (the server list, a balloon over rows with a hover text).

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/list_box.h"

// What the title list asks of the session, set at start-up; may stay null
// (no title counts as new).
struct UIListBoxHost {
  bool (*isNewTitleId)(int id) = nullptr;
};
void SetUIListBoxHost(const UIListBoxHost& host);
const UIListBoxHost& GetUIListBoxHost();

class UIListBoxNavi : public UIListBox {
 public:
  UIListBoxNavi();
  ~UIListBoxNavi() override;
  void OnDraw() override;
  // Selects the row under the point and tells the parent at once (6: control
  // id, row); ignored while a replay plays.
  void OnLBtnDown(int x, int y) override;
  void AddItem(std::string_view text) override;
  void ResetContent() override;

  // Row row + row base takes the value (1 draws the row in the mark colour).
  void SetLineValue(int row, int value);
  void ClearLineValues();
  void SetRowBase(int base) { m_rowBase = base; }
  int GetRowBase() const { return m_rowBase; }
  void SetMarkColor(uint32_t colour);

  uint32_t m_markColor = 0xD2D2D2;  // GDI order
  std::vector<int> m_rowValues;     // one per item
  int m_rowBase = -1;

 protected:
  uint32_t RowColour(int index, uint32_t carried) const override;
};

class UIListBoxTitle : public UIListBoxID {
 public:
  UIListBoxTitle();
  ~UIListBoxTitle() override;

  uint32_t m_newEntryColor = 0x92C0FA;  // GDI order

 protected:
  void ClearBackground() override;
  void DrawRowBackground(int index, int row) override;
};

class UIServerListBox : public UIListBox {
 public:
  UIServerListBox();
  ~UIServerListBox() override;
  void OnMouseHover(int x, int y) override;

  std::vector<std::string> m_hoverTexts;  // one per row, filled by the window
  UIWindow* m_balloon = nullptr;          // owned by the window manager

 private:
  void RemoveBalloon();
};
