#include "3dlib/ground15.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "3dlib/device.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "resource/gat_res.h"
#include "resource/gnd_res.h"

bool g_bDistortion = false;

namespace {

constexpr int kPageSide = 256;
constexpr int kLightmapsPerPage = 1024;
// "워터\water<type><frame>.jpg", the folder's name in code page 949 as every
// game path is; a format of two integers.
constexpr const char kWaterPicture[] = "\xBF\xF6\xC5\xCD\\water%d%02d.jpg";

float ImageRatioU(const CTexture* t) {
  return t && t->GetWidth() ? static_cast<float>(t->GetImageWidth()) / static_cast<float>(t->GetWidth()) : 1.0f;
}
float ImageRatioV(const CTexture* t) {
  return t && t->GetHeight() ? static_cast<float>(t->GetImageHeight()) / static_cast<float>(t->GetHeight()) : 1.0f;
}

C3dVector Normalised(C3dVector v) {
  const float len = v.Length();
  if (len > 0.0f) v *= 1.0f / len;
  return v;
}

// One channel lit: trunc(channel * min(1, diffuse * b + ambient)).
uint32_t LitColor(uint32_t base, float b, const C3dVector& diffuse, const C3dVector& ambient) {
  auto ch = [&](int shift, float d, float a) {
    const float f = std::min(1.0f, d * b + a);
    const float v = static_cast<float>((base >> shift) & 0xFF) * f;
    return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f));
  };
  return 0xFF000000u | (ch(16, diffuse.x, ambient.x) << 16) | (ch(8, diffuse.y, ambient.y) << 8) |
         ch(0, diffuse.z, ambient.z);
}

}  // namespace

C3dGround15::C3dGround15() = default;
C3dGround15::~C3dGround15() = default;

void C3dGround15::Reset() {
  m_surfaces.clear();
  m_cellColors.clear();
  m_cells.clear();
}

void C3dGround15::Create(int width, int height) {
  Reset();
  m_width = std::max(0, width);
  m_height = std::max(0, height);
  const size_t tiles = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
  m_cells.assign(tiles, GroundCell{});
  m_cellColors.assign(tiles * 4 * 3, 1.0f);
  m_waterFrame = 0;
  m_wavePhase = 0;
}

const GroundCell* C3dGround15::GetCell(int tx, int tz) const {
  if (tx < 0 || tz < 0 || tx >= m_width || tz >= m_height) return nullptr;
  return &m_cells[static_cast<size_t>(tz) * static_cast<size_t>(m_width) + static_cast<size_t>(tx)];
}

void C3dGround15::BuildLightmaps(const CGndRes& res) {
  m_lightmapPages.clear();
  const int count = std::max(0, res.m_lightmapCount);
  m_lightmaps.assign(static_cast<size_t>(count), GroundLightmap{});
  std::vector<uint32_t> page(static_cast<size_t>(kPageSide) * kPageSide, 0u);
  uint8_t lm[CGndRes::kLightmapSize];
  for (int i = 0; i < count; ++i) {
    const int slot = i % kLightmapsPerPage;
    const int col = slot % 32, row = slot / 32;
    res.GetLightmap(i, lm);
    for (int ty = 0; ty < 8; ++ty) {
      uint32_t* dst = &page[static_cast<size_t>(8 * row + ty) * kPageSide + static_cast<size_t>(8 * col)];
      for (int tx = 0; tx < 8; ++tx) {
        const int t = ty * 8 + tx;
        const uint8_t* rgb = lm + 64 + 3 * t;
        dst[tx] = (uint32_t{lm[t]} << 24) | (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2];
      }
    }
    GroundLightmap& rec = m_lightmaps[static_cast<size_t>(i)];
    const float s0 = std::clamp((8.0f * col + 1) / 256.0f, 0.0f, 1.0f);
    const float s1 = std::clamp((8.0f * col + 7) / 256.0f, 0.0f, 1.0f);
    const float t0 = std::clamp((8.0f * row + 1) / 256.0f, 0.0f, 1.0f);
    const float t1 = std::clamp((8.0f * row + 7) / 256.0f, 0.0f, 1.0f);
    const float uv[8] = {s0, t0, s1, t0, s0, t1, s1, t1};
    std::copy(uv, uv + 8, rec.uv);
    const uint8_t* c44 = lm + 64 + 3 * (4 * 8 + 4);
    rec.r = c44[0], rec.g = c44[1], rec.b = c44[2];
    const int sampleTexels[4] = {1 * 8 + 1, 1 * 8 + 5, 5 * 8 + 1, 5 * 8 + 5};
    for (int k = 0; k < 4; ++k) {
      const int t = sampleTexels[k];
      rec.samples[k][0] = lm[64 + 3 * t + 2];
      rec.samples[k][1] = lm[64 + 3 * t + 1];
      rec.samples[k][2] = lm[64 + 3 * t + 0];
      rec.samples[k][3] = lm[t];
    }
    if (slot == kLightmapsPerPage - 1 || i == count - 1) {
      CTexture* tex = CTexMgr::Instance()
                          ? CTexMgr::Instance()->CreateTexture(kPageSide, kPageSide, page.data(), 1, false, true)
                          : nullptr;
      m_lightmapPages.emplace_back(tex);
      std::fill(page.begin(), page.end(), 0u);
    }
  }
  for (int i = 0; i < count; ++i)
    m_lightmaps[static_cast<size_t>(i)].page = m_lightmapPages[static_cast<size_t>(i / kLightmapsPerPage)].get();
}

int C3dGround15::AddSurface(const CGndRes& res, int fileIndex, const C3dVector v[4]) {
  const GndSurface fs = res.GetSurface(fileIndex);
  GroundSurface s;
  s.baseColor = fs.color;
  const std::string name(res.GetTextureName(fs.textureIndex));
  s.texture = CTexMgr::Instance() ? CTexMgr::Instance()->GetTexture(name.c_str(), false, false) : nullptr;
  const float ru = ImageRatioU(s.texture), rv = ImageRatioV(s.texture);
  const GroundLightmap* lm = fs.lightmapIndex < m_lightmaps.size() ? &m_lightmaps[fs.lightmapIndex] : nullptr;
  s.lightmap = lm;
  s.lightmapPage = lm ? lm->page : nullptr;
  for (int k = 0; k < 4; ++k) {
    s.v[k].x = v[k].x, s.v[k].y = v[k].y, s.v[k].z = v[k].z;
    s.v[k].u = fs.u[k] * ru;
    s.v[k].v = fs.v[k] * rv;
    if (lm) s.v[k].lu = lm->uv[2 * k], s.v[k].lv = lm->uv[2 * k + 1];
  }
  m_surfaces.push_back(s);
  return static_cast<int>(m_surfaces.size()) - 1;
}

bool C3dGround15::Build(const CGndRes& res, const C3dVector& lightDir, const C3dVector& diffuse,
                        const C3dVector& ambient) {
  Create(res.m_width, res.m_height);
  m_ambient = ambient;
  const int W = m_width, H = m_height;
  std::vector<C3dVector> normals(static_cast<size_t>(W) * static_cast<size_t>(H) * 2);
  m_tileSize = res.m_zoom;
  const float T = m_tileSize;
  BuildLightmaps(res);
  m_surfaces.reserve(static_cast<size_t>(std::max(0, res.m_surfaceCount)));
  std::vector<C3dVector> wallNormals(static_cast<size_t>(W) * static_cast<size_t>(H) * 2);
  auto at = [&](int x, int z) -> GroundCell& { return m_cells[static_cast<size_t>(z) * W + static_cast<size_t>(x)]; };

  for (int z = 0; z < H; ++z) {
    for (int x = 0; x < W; ++x) {
      GroundCell& cell = at(x, z);
      const GndCube c = res.GetCube(x, z);
      std::copy(c.h, c.h + 4, cell.h);
      const float x0 = static_cast<float>(x - W / 2) * T, x1 = static_cast<float>(x - W / 2 + 1) * T;
      const float z0 = static_cast<float>(z - H / 2) * T, z1 = static_cast<float>(z - H / 2 + 1) * T;
      cell.pos[0] = {x0, 0, z0}, cell.pos[1] = {x1, 0, z0}, cell.pos[2] = {x0, 0, z1}, cell.pos[3] = {x1, 0, z1};
      const size_t ni = 2 * (static_cast<size_t>(z) * W + static_cast<size_t>(x));
      if (int top = res.TopSurface(x, z); top >= 0) {
        const C3dVector v[4] = {{x0, c.h[0], z0}, {x1, c.h[1], z0}, {x0, c.h[2], z1}, {x1, c.h[3], z1}};
        cell.top = AddSurface(res, top, v);
        if (const GroundLightmap* lm = m_surfaces.back().lightmap) {
          cell.color[0] = static_cast<uint8_t>(std::min(255, 2 * lm->r));
          cell.color[1] = static_cast<uint8_t>(std::min(255, 2 * lm->g));
          cell.color[2] = static_cast<uint8_t>(std::min(255, 2 * lm->b));
        }
        normals[ni] = Normalised({T * (c.h[0] - c.h[1]), T * T, T * (c.h[0] - c.h[2])});
        normals[ni + 1] = Normalised({T * (c.h[2] - c.h[3]), T * T, T * (c.h[1] - c.h[3])});
      }
      if (int front = res.FrontSurface(x, z); front >= 0 && z < H - 1) {
        const GndCube n = res.GetCube(x, z + 1);
        const C3dVector v[4] = {{x0, c.h[2], z1}, {x1, c.h[3], z1}, {x0, n.h[0], z1}, {x1, n.h[1], z1}};
        cell.front = AddSurface(res, front, v);
        wallNormals[ni] = n.h[0] > c.h[2] ? C3dVector(0, 0, -1) : C3dVector(0, 0, 1);
      }
      if (int side = res.SideSurface(x, z); side >= 0 && x < W - 1) {
        const GndCube r = res.GetCube(x + 1, z);
        const C3dVector v[4] = {{x1, c.h[3], z1}, {x1, c.h[1], z0}, {x1, r.h[2], z1}, {x1, r.h[0], z0}};
        cell.side = AddSurface(res, side, v);
        wallNormals[ni + 1] = r.h[0] > c.h[1] ? C3dVector(-1, 0, 0) : C3dVector(1, 0, 0);
      }
      cell.frameStamp = 0xFFFFFFFFu;
    }
  }

  // Vertex normals: the triangles meeting at a corner at exactly the same
  // height, so cliffs keep hard edges.
  auto tile = [&](int x, int z) -> const GroundCell* {
    const GroundCell* c = GetCell(x, z);
    return c && c->top >= 0 ? c : nullptr;
  };
  auto n1 = [&](int x, int z) { return normals[2 * (static_cast<size_t>(z) * W + static_cast<size_t>(x))]; };
  auto n2 = [&](int x, int z) { return normals[2 * (static_cast<size_t>(z) * W + static_cast<size_t>(x)) + 1]; };
  auto baseOf = [&](int x, int z) -> uint32_t {
    const GroundCell* c = tile(x, z);
    return c ? m_surfaces[static_cast<size_t>(c->top)].baseColor : 0u;
  };
  for (int z = 0; z < H; ++z) {
    for (int x = 0; x < W; ++x) {
      GroundCell& cell = at(x, z);
      if (cell.top < 0) continue;
      const float* h = cell.h;
      C3dVector sum[4];
      sum[0] = n1(x, z);
      if (auto* t = tile(x, z - 1); t && t->h[2] == h[0]) sum[0] += n1(x, z - 1) + n2(x, z - 1);
      if (auto* t = tile(x - 1, z); t && t->h[1] == h[0]) sum[0] += n1(x - 1, z) + n2(x - 1, z);
      if (auto* t = tile(x - 1, z - 1); t && t->h[3] == h[0]) sum[0] += n2(x - 1, z - 1);
      sum[1] = n1(x, z) + n2(x, z);
      if (auto* t = tile(x + 1, z); t && t->h[0] == h[1]) sum[1] += n1(x + 1, z);
      if (auto* t = tile(x, z - 1); t && t->h[3] == h[1]) sum[1] += n2(x, z - 1);
      if (auto* t = tile(x + 1, z - 1); t && t->h[2] == h[1]) sum[1] += n1(x + 1, z - 1) + n2(x + 1, z - 1);
      sum[2] = n1(x, z) + n2(x, z);
      if (auto* t = tile(x - 1, z); t && t->h[3] == h[2]) sum[2] += n2(x - 1, z);
      if (auto* t = tile(x, z + 1); t && t->h[0] == h[2]) sum[2] += n1(x, z + 1);
      if (auto* t = tile(x - 1, z + 1); t && t->h[1] == h[2]) sum[2] += n1(x - 1, z + 1) + n2(x - 1, z + 1);
      sum[3] = n2(x, z);
      if (auto* t = tile(x + 1, z); t && t->h[2] == h[3]) sum[3] += n1(x + 1, z) + n2(x + 1, z);
      if (auto* t = tile(x, z + 1); t && t->h[1] == h[3]) sum[3] += n1(x, z + 1) + n2(x, z + 1);
      if (auto* t = tile(x + 1, z + 1); t && t->h[0] == h[3]) sum[3] += n1(x + 1, z + 1);
      const uint32_t bases[4] = {baseOf(x, z), baseOf(x + 1, z), baseOf(x, z + 1), baseOf(x + 1, z + 1)};
      GroundSurface& s = m_surfaces[static_cast<size_t>(cell.top)];
      for (int k = 0; k < 4; ++k) {
        const float b = std::max(0.0f, Dot(Normalised(sum[k]), lightDir));
        s.v[k].color = LitColor(bases[k], b, diffuse, ambient);
      }
    }
  }
  for (int z = 0; z < H; ++z) {
    for (int x = 0; x < W; ++x) {
      GroundCell& cell = at(x, z);
      const size_t ni = 2 * (static_cast<size_t>(z) * W + static_cast<size_t>(x));
      if (cell.front >= 0) {
        const float b = std::max(0.0f, Dot(wallNormals[ni], lightDir));
        const uint32_t ac = baseOf(x, z + 1), bd = baseOf(x + 1, z + 1);
        GroundSurface& s = m_surfaces[static_cast<size_t>(cell.front)];
        for (int k = 0; k < 4; ++k) s.v[k].color = LitColor((k == 0 || k == 2) ? ac : bd, b, diffuse, ambient);
      }
      if (cell.side >= 0) {
        const float b = std::max(0.0f, Dot(wallNormals[ni + 1], lightDir));
        const uint32_t ac = baseOf(x + 1, z + 1), bd = baseOf(x + 1, z);
        GroundSurface& s = m_surfaces[static_cast<size_t>(cell.side)];
        for (int k = 0; k < 4; ++k) s.v[k].color = LitColor((k == 0 || k == 2) ? ac : bd, b, diffuse, ambient);
      }
    }
  }
  return true;
}

void C3dGround15::SetWater(float level, int type, int animSpeed, int wavePitch, int waveSpeed, float waveHeight) {
  m_waterLevel = level;
  m_waterType = type;
  // A speed of 0 or less would stop (or divide) the frame counter: one frame
  // per step instead.
  m_waterAnimSpeed = animSpeed > 0 ? animSpeed : 1;
  m_wavePitch = wavePitch;
  m_waveSpeed = waveSpeed % 360;
  m_waveHeight = waveHeight;
}

void C3dGround15::NextWaterFrame() {
  if (++m_waterFrame >= 32 * m_waterAnimSpeed) m_waterFrame = 0;
  if (CTexMgr* mgr = CTexMgr::Instance()) m_waterTexture = WaterPicture(*mgr, (m_waterFrame / m_waterAnimSpeed) % 32);
  m_wavePhase += m_waveSpeed;
  if (m_wavePhase > 180) m_wavePhase -= 360;
}

void C3dGround15::LoadWaterPictures() {
  CTexMgr* mgr = CTexMgr::Instance();
  if (!mgr) return;
  for (int frame = 0; frame < 32; ++frame) WaterPicture(*mgr, frame);
}

CTexture* C3dGround15::WaterPicture(CTexMgr& mgr, int frame) const {
  char name[64];
  std::snprintf(name, sizeof(name), kWaterPicture, m_waterType, frame);
  CTexture* tex = mgr.GetTexture(name, false, false);
  // A missing picture comes back as the manager's fallback or its 1 x 1
  // blank.
  const bool missing =
      !tex || tex == mgr.GetFallbackTexture() || (tex->GetImageWidth() <= 1 && tex->GetImageHeight() <= 1);
  if (missing) {
    std::snprintf(name, sizeof(name), kWaterPicture, m_waterType % 8, frame);
    tex = mgr.GetTexture(name, false, false);
  }
  return tex;
}

CTexture* C3dGround15::GetWaterTexture() {
  if (!m_waterTexture) NextWaterFrame();
  return m_waterTexture;
}

void C3dGround15::GetTileHeightRange(int tx, int tz, float* lowest, float* highest) const {
  const GroundCell* c = GetCell(tx, tz);
  if (!c) {
    *lowest = *highest = 0.0f;
    return;
  }
  *lowest = 999999.0f;
  *highest = -999999.0f;
  if (c->top < 0) return;
  for (float h : c->h) *lowest = std::min(*lowest, h), *highest = std::max(*highest, h);
}

void C3dGround15::GetRectHeightRange(const int rect[4], float* lowest, float* highest) const {
  *lowest = *highest = 0.0f;
  if (!GetCell(rect[0], rect[1]) || !GetCell(rect[2], rect[3]) || rect[0] >= rect[2] || rect[1] >= rect[3]) return;
  *lowest = 999999.0f;
  *highest = -999999.0f;
  for (int z = rect[1]; z <= rect[3]; ++z)
    for (int x = rect[0]; x <= rect[2]; ++x) {
      const GroundCell* c = GetCell(x, z);
      if (c->top < 0) continue;
      for (float h : c->h) *lowest = std::min(*lowest, h), *highest = std::max(*highest, h);
    }
}

void C3dGround15::MarkSeeThrough(const C3dRay& ray, int tx, int tz, float maxDistance) {
  const GroundCell* c = GetCell(tx, tz);
  if (!c) return;
  for (int idx : {c->top, c->front, c->side}) {
    if (idx < 0) continue;
    GroundSurface& s = m_surfaces[static_cast<size_t>(idx)];
    const C3dVector A(s.v[0].x, s.v[0].y, s.v[0].z), B(s.v[1].x, s.v[1].y, s.v[1].z);
    const C3dVector C(s.v[2].x, s.v[2].y, s.v[2].z), D(s.v[3].x, s.v[3].y, s.v[3].z);
    float u, v, t;
    if ((RayIntersectsTriangle(ray, A, B, C, &u, &v, &t) && t < maxDistance) ||
        (RayIntersectsTriangle(ray, B, D, C, &u, &v, &t) && t < maxDistance))
      s.seeThrough = 1;
  }
}

bool C3dGround15::GetCellCorners(C3dVector corners[4], int cx, int cy) const {
  const GroundCell* c = GetCell(cx / 2, cy / 2);
  if (cx < 0 || cy < 0 || !c || c->top < 0) return false;
  const GroundSurface& s = m_surfaces[static_cast<size_t>(c->top)];
  for (int k = 0; k < 4; ++k) corners[k] = {s.v[k].x, s.v[k].y, s.v[k].z};
  if (const AttrCell* a = m_attr ? m_attr->GetCell(cx, cy) : nullptr)
    for (int k = 0; k < 4; ++k) corners[k].y = a->h[k];
  return true;
}

void C3dGround15::GetLightmapSample(int cx, int cy, uint8_t out[4]) const {
  const GroundCell* c = cx >= 0 && cy >= 0 ? GetCell(cx / 2, cy / 2) : nullptr;
  const GroundLightmap* lm = c && c->top >= 0 ? m_surfaces[static_cast<size_t>(c->top)].lightmap : nullptr;
  if (!lm) {
    std::fill(out, out + 4, uint8_t{255});
    return;
  }
  const int q = (cx & 1) + 2 * (cy & 1);
  std::copy(lm->samples[q], lm->samples[q] + 4, out);
}

void C3dGround15::BuildCellData() {
  if (!IsReady()) return;
  const int CW = 2 * m_width, CH = 2 * m_height;
  for (int i = 0; i < CH; ++i) {
    for (int j = 0; j < CW; ++j) {
      float avg = 0.0f;
      if (const AttrCell* a = m_attr ? m_attr->GetCell(j, i) : nullptr)
        avg = (a->h[0] + a->h[1] + a->h[2] + a->h[3]) * 0.25f;
      float lowest, highest;
      GetTileHeightRange(j / 2, i / 2, &lowest, &highest);
      float r = 1.0f, g = 1.0f, b = 1.0f;
      if (avg >= lowest - 2.5f) {
        int sum[4] = {0, 0, 0, 0};
        const int off[5][2] = {{0, 0}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}};
        for (const auto& o : off) {
          uint8_t s[4];
          GetLightmapSample(j + o[0], i + o[1], s);
          for (int k = 0; k < 4; ++k) sum[k] += s[k];
        }
        const float a = static_cast<float>(sum[3]) / 5.0f / 255.0f;
        r = static_cast<float>(sum[2]) / 5.0f / 128.0f + a;
        g = static_cast<float>(sum[1]) / 5.0f / 128.0f + a;
        b = static_cast<float>(sum[0]) / 5.0f / 128.0f + a;
        const float m = std::max({r, g, b});
        if (m > 1.0f) r /= m, g /= m, b /= m;
      }
      SetCellColor(j, i, r, g, b);
    }
  }
}

void C3dGround15::SetCellColor(int cx, int cy, float r, float g, float b) {
  if (m_cellColors.empty() || cx < 0 || cy < 0 || cx >= 2 * m_width || cy >= 2 * m_height) return;
  float* p = &m_cellColors[3 * (static_cast<size_t>(cy) * 2 * m_width + static_cast<size_t>(cx))];
  p[0] = r, p[1] = g, p[2] = b;
}

int C3dGround15::GetCellColor(int cx, int cy, float* r, float* g, float* b) const {
  if (m_cellColors.empty() || cx < 0 || cy < 0 || cx >= 2 * m_width || cy >= 2 * m_height) {
    *r = *g = *b = 1.0f;
    return 1;
  }
  const float* p = &m_cellColors[3 * (static_cast<size_t>(cy) * 2 * m_width + static_cast<size_t>(cx))];
  *r = p[0], *g = p[1], *b = p[2];
  return 1;
}

void C3dGround15::GetColorAt(float x, float y, float z, int* r, int* g, int* b) const {
  int tx, tz;
  WorldToTile(x, z, &tx, &tz);
  const GroundCell* c = GetCell(tx, tz);
  if (!c) {
    *r = *g = *b = 255;
    return;
  }
  *r = c->color[0], *g = c->color[1], *b = c->color[2];
}

// --- drawing ---------------------------------------------------------------

bool C3dGround15::ProjectSurface(const C3dMatrix& view, const GroundSurface& s, bool clip, D3DTLVERTEX* out) const {
  for (int k = 0; k < 4; ++k) g_renderer->ProjectVertex({s.v[k].x, s.v[k].y, s.v[k].z}, view, &out[k]);
  if (!clip) return true;
  const float w = static_cast<float>(g_renderer->GetWidth()), h = static_cast<float>(g_renderer->GetHeight());
  auto all = [&](auto pred) { return pred(out[0]) && pred(out[1]) && pred(out[2]) && pred(out[3]); };
  return !(all([&](const D3DTLVERTEX& v) { return v.sx >= w; }) || all([](const D3DTLVERTEX& v) { return v.sx < 0; }) ||
           all([&](const D3DTLVERTEX& v) { return v.sy >= h; }) || all([](const D3DTLVERTEX& v) { return v.sy < 0; }));
}

void C3dGround15::DrawSurface(const C3dMatrix& view, const GroundSurface& s, bool clip) {
  D3DTLVERTEX p[4];
  if (!ProjectSurface(view, s, clip, p)) return;
  const bool translucent = s.seeThrough && !g_bDistortion;
  uint32_t colors[4];
  for (int k = 0; k < 4; ++k) colors[k] = translucent ? (s.v[k].color & 0x00FFFFFFu) | 0x80000000u : 0xFF000000u;
  if (g_bTwoStageLightmap && g_bLightmap) {
    RPLmQuadFace* rp = g_renderer->GetLmRP();
    for (int k = 0; k < 4; ++k)
      rp->verts4[k] = {p[k].sx,     p[k].sy,  p[k].sz,  p[k].rhw,  colors[k],
                       0xFF000000u, s.v[k].u, s.v[k].v, s.v[k].lu, s.v[k].lv};
    rp->texture = s.texture;
    rp->lightmap = s.lightmapPage;
    g_renderer->AddLmRP(rp, 0);
    return;
  }
  if (g_bLightmap) {
    RPQuadFace* lm = g_renderer->GetQuadRP();
    for (int k = 0; k < 4; ++k)
      lm->verts4[k] = {p[k].sx, p[k].sy, p[k].sz, p[k].rhw, colors[k], 0xFF000000u, s.v[k].lu, s.v[k].lv};
    lm->texture = s.lightmapPage;
    g_renderer->AddRP(lm, kRpGroundLightmap);
  }
  RPQuadFace* rp = g_renderer->GetQuadRP();
  for (int k = 0; k < 4; ++k)
    rp->verts4[k] = {p[k].sx, p[k].sy, p[k].sz, p[k].rhw, colors[k], 0xFF000000u, s.v[k].u, s.v[k].v};
  rp->texture = s.texture;
  g_renderer->AddRP(rp, kRpGround);
}

void C3dGround15::DrawSurfaceTranslucent(const C3dMatrix& view, const GroundSurface& s, bool clip) {
  D3DTLVERTEX p[4];
  if (!ProjectSurface(view, s, clip, p)) return;
  RPQuadFace* rp = g_renderer->GetQuadRP();
  for (int k = 0; k < 4; ++k)
    rp->verts4[k] = {p[k].sx,     p[k].sy,  p[k].sz, p[k].rhw, (s.v[k].color & 0x00FFFFFFu) | 0x80000000u,
                     0xFF000000u, s.v[k].u, s.v[k].v};
  rp->texture = s.texture;
  g_renderer->AddRP(rp, kRpGround);
}

void C3dGround15::DrawWater(const C3dMatrix& view, GroundCell& cell, int x, int z) {
  auto wave = [&](int m) {
    if (m_waveHeight == 0.0f) return m_waterLevel;
    // Whole degrees through the table; the product stays far below overflow
    // for any grid this ground accepts.
    const int64_t deg = int64_t{m_wavePitch} * m + m_wavePhase;
    return GetSinDeg(static_cast<int>(deg % 360)) * m_waveHeight + m_waterLevel;
  };
  const int k = x + z;
  const float d = wave(k), e = wave(k - 1), f = wave(k + 1);
  const GroundSurface& top = m_surfaces[static_cast<size_t>(cell.top)];
  if (!(d < top.v[0].y || d < top.v[1].y || d < top.v[2].y || d < top.v[3].y)) return;
  cell.pos[0].y = e, cell.pos[1].y = d, cell.pos[2].y = d, cell.pos[3].y = f;
  D3DTLVERTEX p[4];
  for (int i = 0; i < 4; ++i) g_renderer->ProjectVertex(cell.pos[i], view, &p[i]);
  if (!((p[1].sy - p[0].sy) * (p[2].sx - p[0].sx) > (p[1].sx - p[0].sx) * (p[2].sy - p[0].sy))) return;
  uint32_t color = 0x90FFFFFFu;
  if (m_waterType == 4 && !g_bDistortion) {
    auto ch = [](float a) { return static_cast<uint32_t>(std::clamp(255.0f * a, 0.0f, 255.0f)); };
    color = 0xFF000000u | (ch(m_ambient.x) << 16) | (ch(m_ambient.y) << 8) | ch(m_ambient.z);
  }
  const float s0 = 0.25f * static_cast<float>(x % 4), t0 = 0.25f * static_cast<float>(z % 4);
  const float uv[4][2] = {{s0, t0}, {s0 + 0.25f, t0}, {s0, t0 + 0.25f}, {s0 + 0.25f, t0 + 0.25f}};
  RPQuadFace* rp = g_renderer->GetQuadRP();
  for (int i = 0; i < 4; ++i)
    rp->verts4[i] = {p[i].sx, p[i].sy, p[i].sz, p[i].rhw, color, 0xFF000000u, uv[i][0], uv[i][1]};
  rp->texture = GetWaterTexture();
  g_renderer->AddRP(rp, kRpBlended);
}

template <class Fn>
void C3dGround15::ForEachUndrawnCell(const int rect[4], Fn&& fn) {
  const uint32_t frame = g_renderer->GetFrameCount();
  const int x0 = std::max(0, rect[0]), z0 = std::max(0, rect[1]);
  const int x1 = std::min(m_width - 1, rect[2]), z1 = std::min(m_height - 1, rect[3]);
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      GroundCell& cell = m_cells[static_cast<size_t>(z) * m_width + static_cast<size_t>(x)];
      if (cell.frameStamp == frame) continue;
      cell.frameStamp = frame;
      fn(cell, x, z);
    }
  }
}

void C3dGround15::DrawTiles(const C3dMatrix& view, const int rect[4], bool clip) {
  if (!g_renderer) return;
  ForEachUndrawnCell(rect, [&](GroundCell& cell, int x, int z) {
    if (cell.top >= 0) {
      DrawWater(view, cell, x, z);
      DrawSurface(view, m_surfaces[static_cast<size_t>(cell.top)], clip);
    }
    if (cell.front >= 0) DrawSurface(view, m_surfaces[static_cast<size_t>(cell.front)], clip);
    if (cell.side >= 0) DrawSurface(view, m_surfaces[static_cast<size_t>(cell.side)], clip);
  });
}

void C3dGround15::DrawTilesPass2(const C3dMatrix& view, const int rect[4], bool clip) {
  if (!g_renderer) return;
  ForEachUndrawnCell(rect, [&](GroundCell& cell, int, int) {
    for (int idx : {cell.top, cell.front, cell.side})
      if (idx >= 0) DrawSurfaceTranslucent(view, m_surfaces[static_cast<size_t>(idx)], clip);
  });
}

bool C3dGround15::DrawCellQuadDepth(const C3dMatrix& view, int cx, int cy, uint32_t argb, CTexture* tex,
                                    const float uv[8], float pull) {
  C3dVector c[4];
  if (!g_renderer || !GetCellCorners(c, cx, cy)) return false;
  // Shrink the tile's corners to the quarter under the cell.
  for (int k = 0; k < 4; ++k) {
    if (cx & 1) {
      if (c[k].x < c[1].x) c[k].x += (c[1].x - c[k].x) * 0.5f;
    } else if (c[k].x > c[0].x) {
      c[k].x -= (c[k].x - c[0].x) * 0.5f;
    }
  }
  for (int k = 0; k < 4; ++k) {
    if (cy & 1) {
      if (c[k].z < c[2].z) c[k].z += (c[2].z - c[k].z) * 0.5f;
    } else if (c[k].z > c[0].z) {
      c[k].z -= (c[k].z - c[0].z) * 0.5f;
    }
  }
  const float ru = ImageRatioU(tex), rv = ImageRatioV(tex);
  RPQuadFace* rp = g_renderer->GetQuadRP();
  for (int k = 0; k < 4; ++k) {
    D3DTLVERTEX p;
    g_renderer->ProjectVertex(c[k], view, &p);
    rp->verts4[k] = {p.sx, p.sy, p.sz - pull, p.rhw, argb, 0xFF000000u, uv[2 * k] * ru, uv[2 * k + 1] * rv};
  }
  rp->texture = tex;
  rp->srcAlphaMode = 5;
  rp->destAlphaMode = 6;
  g_renderer->AddRP(rp, kRpBlended);
  return true;
}

bool C3dGround15::DrawCellQuad(const C3dMatrix& view, int cx, int cy, uint32_t argb, CTexture* tex, const float uv[8]) {
  return DrawCellQuadDepth(view, cx, cy, argb, tex, uv, 0.000030517578f);
}

bool C3dGround15::DrawCellQuadEx(const C3dMatrix& view, int cx, int cy, uint32_t argb, CTexture* tex,
                                 const float uv[8]) {
  return DrawCellQuadDepth(view, cx, cy, argb, tex, uv, 0.10003052f);
}

void C3dGround15::DrawGridCell(const C3dMatrix& view, int cx, int cy, uint32_t argb) {
  const GroundCell* c = cx >= 0 && cy >= 0 ? GetCell(cx / 2, cy / 2) : nullptr;
  if (!c || c->top < 0 || !CTexMgr::Instance()) return;
  static const float kFull[8] = {0, 0, 1, 0, 0, 1, 1, 1};
  DrawCellQuad(view, cx, cy, argb, CTexMgr::Instance()->GetTexture("grid.tga", false, false), kFull);
}
