#include "resource/gat_res.h"

#include <cstring>

#include "3dmath/math3d.h"
#include "platform/byte_reader.h"
#include "resource/res.h"
#include "resource/res_file.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr size_t kCellRecordSize = 20;

}  // namespace

std::unique_ptr<CRes> C3dAttr::Clone() const { return std::make_unique<C3dAttr>(); }

bool C3dAttr::Load(const std::string& fullName) {
  ResFileBytes file;
  if (!file.Open(fullName)) return false;
  return LoadFromMemory(file.Bytes());
}

bool C3dAttr::LoadFromMemory(std::span<const uint8_t> image) {
  plat::ByteReader in(image);
  const uint8_t* magic = in.Take(4);
  // Compared as a text: a zero byte among the four letters fails too.
  if (!magic || std::memcmp(magic, "HPAT", 4) != 0) {
    ResErrorBox(
        plat::BoxText::Program("Block Attr 이 지원되지 않는 옛버젼의 GAT 파일입니다. "
                               "새 버젼의 MAPWRIGHT 에서 교정하세요"));
    return false;
  }
  const uint8_t major = in.U8();
  const uint8_t minor = in.U8();
  if (in.Overflowed() || major != 1 || minor > 2) {
    ResErrorBox("C3dAttr::Unsupported Version");
    Reset();
    return true;
  }
  const int32_t width = in.I32();
  const int32_t height = in.I32();
  if (in.Overflowed() || width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
    ResErrorBox("C3dAttr::Invalid grid size");
    Reset();
    return false;
  }
  Reset();
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  m_cells.assign(count, AttrCell{});
  m_width = width;
  m_height = height;
  // A short cell block copies nothing: the grid keeps its zero cells.
  if (in.Remaining() / kCellRecordSize < count) return true;
  const uint8_t* p = in.Take(count * kCellRecordSize);
  for (AttrCell& cell : m_cells) {
    for (int k = 0; k < 4; ++k) cell.h[k] = plat::LoadLeF32(p + 4 * k);
    cell.type = plat::LoadLeI32(p + 16);
    p += kCellRecordSize;
  }
  return true;
}

void C3dAttr::Reset() {
  m_width = 0;
  m_height = 0;
}

const AttrCell* C3dAttr::GetCell(int cx, int cy) const {
  if (cx < 0 || cy < 0 || cx >= m_width || cy >= m_height) return nullptr;
  return &m_cells[static_cast<size_t>(cy) * static_cast<size_t>(m_width) + static_cast<size_t>(cx)];
}

bool C3dAttr::IsWalkable(int cx, int cy) const {
  const AttrCell* cell = GetCell(cx, cy);
  return cell && cell->type != 1 && cell->type != 5;
}

bool C3dAttr::FindCell(float x, float z, int* cx, int* cy, float* fx, float* fz) const {
  const float s = static_cast<float>(m_cellSize);
  *fx = static_cast<float>(m_width) * s * 0.5f + x;
  *fz = static_cast<float>(m_height) * s * 0.5f + z;
  const float col = *fx / s;
  const float row = *fz / s;
  // The grid is at most kMaxSide cells, so anything beyond +-2^20 (and NaN) is
  // outside before it reaches an integer conversion. Truncation toward zero
  // keeps positions less than a cell below the low edge in column/row 0.
  constexpr float kLimit = 1048576.0f;
  if (!(col > -kLimit && col < kLimit && row > -kLimit && row < kLimit)) return false;
  *cx = static_cast<int>(col);
  *cy = static_cast<int>(row);
  return GetCell(*cx, *cy) != nullptr;
}

int C3dAttr::GetAttr(float x, float z) const {
  int cx, cy;
  float fx, fz;
  if (!FindCell(x, z, &cx, &cy, &fx, &fz)) {
    // Shown as number boxes, whose text is the value and a line end.
    ResErrorBox(std::to_string(TruncToInt(x)) + "\n");
    ResErrorBox(std::to_string(TruncToInt(z)) + "\n");
    return 1;
  }
  return GetCell(cx, cy)->type;
}

float C3dAttr::GetHeight(float x, float z) const {
  int cx, cy;
  float fx, fz;
  if (!FindCell(x, z, &cx, &cy, &fx, &fz)) return 0.0f;
  const AttrCell& c = *GetCell(cx, cy);
  const float s = static_cast<float>(m_cellSize);
  const float dx = fx - static_cast<float>(cx) * s;
  const float dz = fz - static_cast<float>(cy) * s;
  const float h0 = c.h[0] + (c.h[2] - c.h[0]) * dz / s;
  const float h1 = c.h[1] + (c.h[3] - c.h[1]) * dz / s;
  return h0 + (h1 - h0) * dx / s;
}

void C3dAttr::GetHeightRange(const int rect[4], float* minHeight, float* maxHeight) const {
  *minHeight = 999999.0f;
  *maxHeight = -999999.0f;
  // Clip to the grid first so that a huge rectangle costs no more than the grid.
  const int x0 = rect[0] < 0 ? 0 : rect[0];
  const int y0 = rect[1] < 0 ? 0 : rect[1];
  const int x1 = rect[2] >= m_width ? m_width - 1 : rect[2];
  const int y1 = rect[3] >= m_height ? m_height - 1 : rect[3];
  for (int cy = y0; cy <= y1; ++cy) {
    for (int cx = x0; cx <= x1; ++cx) {
      const AttrCell& c = *GetCell(cx, cy);
      for (float h : c.h) {
        if (h < *minHeight) *minHeight = h;
        if (h > *maxHeight) *maxHeight = h;
      }
    }
  }
}

float C3dAttr::GetRayDistance(const C3dRay& ray, int cx, int cy) const {
  const AttrCell* c = GetCell(cx, cy);
  if (!c) return 0.0f;
  // Integer halving of the grid size: for odd sizes this is half a cell away
  // from where GetHeight places the cells, and picking has always used it.
  const float s = static_cast<float>(m_cellSize);
  const float x0 = static_cast<float>(cx - m_width / 2) * s;
  const float x1 = static_cast<float>(cx - m_width / 2 + 1) * s;
  const float z0 = static_cast<float>(cy - m_height / 2) * s;
  const float z1 = static_cast<float>(cy - m_height / 2 + 1) * s;
  const C3dVector a(x0, c->h[0], z0), b(x1, c->h[1], z0), cc(x0, c->h[2], z1), d(x1, c->h[3], z1);
  float best = 999999.0f;
  float u, v, t;
  if (RayIntersectsTriangle(ray, a, b, cc, &u, &v, &t) && t < best) best = t;
  if (RayIntersectsTriangle(ray, b, d, cc, &u, &v, &t) && t < best) best = t;
  return best;
}
