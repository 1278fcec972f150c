#include "3dlib/ground.h"

#include <cmath>

#include "3dmath/math3d.h"
#include "resource/gat_res.h"

bool C3dGround::GetCellCorners(C3dVector corners[4], int cx, int cy) const {
  const AttrCell* cell = m_attr ? m_attr->GetCell(cx, cy) : nullptr;
  if (!cell) return false;
  for (int k = 0; k < 4; ++k) corners[k].y = cell->h[k];
  return true;
}

void C3dGround::WorldToTile(float x, float z, int* tx, int* tz) const {
  *tx = static_cast<int>(std::floor(x / m_tileSize)) + m_width / 2;
  *tz = static_cast<int>(std::floor(z / m_tileSize)) + m_height / 2;
}
