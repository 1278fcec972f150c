#include "ui/controls/table_box.h"

TableBox::TableBox() = default;
TableBox::~TableBox() = default;

void TableBox::OnDraw() { ClearDCRect(m_fillColor, 1, 1, m_w - 1, m_h - 1); }

UITableBox::UITableBox() = default;
UITableBox::~UITableBox() = default;

void UITableBox::OnDraw() { ClearDC(0); }

void UITableBox::CreateCells(int columns, int rows) {
  // No cells for a grid without columns or rows (there is nothing to divide by).
  if (columns <= 0 || rows <= 0) return;
  const int cellWidth = m_w / columns;
  const int cellHeight = m_h / rows;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      auto* cell = new TableBox();
      cell->Create(cellWidth, cellHeight);
      cell->Move(column * cellWidth, row * cellHeight);
      AddChild(cell);
    }
  }
  Invalidate();
}
