#pragma once
// The cell-attribute grid of a map (".gat"): per cell the heights of its four
// corners and a type word (1 and 5 cannot be walked on). The world asks it for
// ground heights, the path finder for cell types, picking casts rays at it.
// Loaded once, then only read.

#include <cstdint>
#include <span>
#include <vector>

struct C3dRay;

struct AttrCell {
  // (low x, low z), (high x, low z), (low x, high z), (high x, high z)
  float h[4] = {0, 0, 0, 0};
  int32_t type = 0;
};

class C3dAttr {
 public:
  // Largest width or height accepted; larger grids are refused as corrupt.
  static constexpr int32_t kMaxSide = 4096;

  // The whole file image. Fails (with an error box) on a bad magic or a bad
  // grid size; an unsupported version loads as an empty grid; a cell block
  // shorter than announced loads with every cell zero.
  bool LoadFromMemory(std::span<const uint8_t> image);
  void Reset();

  const AttrCell* GetCell(int cx, int cy) const;
  bool IsWalkable(int cx, int cy) const;
  // Type under a world position; outside the grid shows the position in two
  // number boxes and answers 1 (blocked).
  int GetAttr(float x, float z) const;
  // Height blended from the corners of the cell under the position; 0 outside.
  float GetHeight(float x, float z) const;
  // rect = {first column, first row, last column, last row}, inclusive.
  void GetHeightRange(const int rect[4], float* minHeight, float* maxHeight) const;
  // Ray parameter of the nearest hit on the cell's two triangles, 999999 on a
  // miss, 0 for a cell outside the grid.
  float GetRayDistance(const C3dRay& ray, int cx, int cy) const;

  int32_t m_width = 0;
  int32_t m_height = 0;
  int32_t m_cellSize = 5;
  std::vector<AttrCell> m_cells;

 private:
  // The cell under a world position, with the position measured from the
  // grid's low corner; false outside (NaN and huge positions included).
  bool FindCell(float x, float z, int* cx, int* cy, float* fx, float* fz) const;
};
