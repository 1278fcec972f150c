#pragma once
// UITableBox: a rectangle divided into equal cells (TableBox children), each
// filled inside a one-pixel border that stays transparent, so the table's own
// colour shows through as the grid lines.

#include <cstdint>
#include <vector>

#include "ui/ui_window.h"

class TableBox : public UIWindow {
 public:
  TableBox();
  ~TableBox() override;
  void OnCreate(int width, int height) override {}
  void OnDraw() override;

  int m_value = 0;                  // the owner's; the cell does not read it
  uint32_t m_fillColor = 0xFFFFFF;  // GDI order
};

class UITableBox : public UIWindow {
 public:
  UITableBox();
  ~UITableBox() override;
  void OnCreate(int width, int height) override {}
  void OnDraw() override;
  // Cells of width / columns x height / rows, row by row from the top, as
  // children.
  void CreateCells(int columns, int rows);

  std::vector<int> m_values;  // the owner's
};
