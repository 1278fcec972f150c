#pragma once
// The ground mesh built from a ground file: per-tile surfaces with their
// vertex colours, lightmaps packed 1,024 to a 256 x 256 page, per-cell
// colours for sprite tinting, and the animated water plane. Built once per
// map by the world; drawn by the view tile by tile, each tile at most once
// per frame. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/ground.h"
#include "3dmath/math3d.h"

class CTexMgr;
class CTexture;

struct GroundVertex {
  float x = 0, y = 0, z = 0;
  uint32_t color = 0;
  float u = 0, v = 0;    // surface texture
  float lu = 0, lv = 0;  // lightmap page
};

struct GroundLightmap {
  uint8_t r = 0, g = 0, b = 0;  // texel (4, 4)
  CTexture* page = nullptr;
  float uv[8] = {};  // (s0, t0), (s1, t0), (s0, t1), (s1, t1)
  // B, G, R, intensity of texels (1, 1), (1, 5), (5, 1), (5, 5) (row, column).
  uint8_t samples[4][4] = {};
};

struct GroundSurface {
  GroundVertex v[4];
  CTexture* texture = nullptr;
  CTexture* lightmapPage = nullptr;
  const GroundLightmap* lightmap = nullptr;
  uint32_t baseColor = 0;
  int32_t seeThrough = 0;
};

struct GroundCell {
  float h[4] = {0, 0, 0, 0};
  C3dVector pos[4];
  // Indexes into the surfaces; -1 when absent.
  int32_t top = -1;
  int32_t side = -1;   // wall towards tile x + 1
  int32_t front = -1;  // wall towards tile z + 1
  uint32_t frameStamp = 0;
  uint8_t color[3] = {255, 255, 255};
};

class C3dGround15 : public C3dGround {
 public:
  C3dGround15();
  ~C3dGround15() override;

  void Create(int width, int height) override;
  bool Build(const CGndRes& res, const C3dVector& lightDir, const C3dVector& diffuse,
             const C3dVector& ambient) override;
  void Reset() override;
  void DrawTilesPass2(const C3dMatrix& view, const int rect[4], bool clip) override;
  void DrawTiles(const C3dMatrix& view, const int rect[4], bool clip) override;
  void GetTileHeightRange(int tx, int tz, float* lowest, float* highest) const override;
  void GetRectHeightRange(const int rect[4], float* lowest, float* highest) const override;
  void MarkSeeThrough(const C3dRay& ray, int tx, int tz, float maxDistance) override;
  bool IsReady() const override { return true; }
  void BuildCellData() override;
  int GetCellColor(int cx, int cy, float* r, float* g, float* b) const override;
  void DrawGridCell(const C3dMatrix& view, int cx, int cy, uint32_t argb) override;
  bool DrawCellQuadEx(const C3dMatrix& view, int cx, int cy, uint32_t argb, CTexture* tex, const float uv[8]) override;
  bool GetCellCorners(C3dVector corners[4], int cx, int cy) const override;

  bool DrawCellQuad(const C3dMatrix& view, int cx, int cy, uint32_t argb, CTexture* tex, const float uv[8]) override;
  void SetWater(float level, int type, int animSpeed, int wavePitch, int waveSpeed, float waveHeight);
  void NextWaterFrame();
  CTexture* GetWaterTexture();
  // Reads the water's 32 pictures now, with the map, so that play never
  // stops to read and decode one (it would read a new one every few frames
  // of the first cycle).
  void LoadWaterPictures();
  void GetColorAt(float x, float y, float z, int* r, int* g, int* b) const;
  void SetCellColor(int cx, int cy, float r, float g, float b);
  // The lightmap sample (B, G, R, intensity) for the quarter of the tile
  // holding the attribute cell; 255s outside or without a top surface.
  void GetLightmapSample(int cx, int cy, uint8_t out[4]) const;

  const GroundCell* GetCell(int tx, int tz) const;
  const GroundSurface& GetSurface(int index) const { return m_surfaces[static_cast<size_t>(index)]; }
  size_t GetSurfaceCount() const { return m_surfaces.size(); }
  size_t GetLightmapPageCount() const { return m_lightmapPages.size(); }
  const GroundLightmap& GetLightmap(int index) const { return m_lightmaps[static_cast<size_t>(index)]; }

  // Water and light (process-wide switches live in the renderer and device).
  float m_waterLevel = 0.0f;
  int32_t m_waterAnimSpeed = 3;
  int32_t m_wavePitch = 50;
  int32_t m_waveSpeed = 2;
  int32_t m_waterType = 0;
  float m_waveHeight = 1.0f;
  CTexture* m_waterTexture = nullptr;
  int32_t m_waterFrame = 0;
  int32_t m_wavePhase = 0;
  C3dVector m_ambient;

 private:
  // The water picture of a frame (0-31), its base type's when the map's
  // type has none.
  CTexture* WaterPicture(CTexMgr& mgr, int frame) const;
  void BuildLightmaps(const CGndRes& res);
  int AddSurface(const CGndRes& res, int fileIndex, const C3dVector v[4]);
  bool ProjectSurface(const C3dMatrix& view, const GroundSurface& s, bool clip, struct D3DTLVERTEX* out) const;
  void DrawSurface(const C3dMatrix& view, const GroundSurface& s, bool clip);
  void DrawSurfaceTranslucent(const C3dMatrix& view, const GroundSurface& s, bool clip);
  void DrawWater(const C3dMatrix& view, GroundCell& cell, int x, int z);
  // Calls fn(cell, x, z) for each cell of the rectangle (clipped to the
  // grid) not yet drawn this frame, and marks it drawn.
  template <class Fn>
  void ForEachUndrawnCell(const int rect[4], Fn&& fn);
  bool DrawCellQuadDepth(const C3dMatrix& view, int cx, int cy, uint32_t argb, CTexture* tex, const float uv[8],
                         float pull);

  std::vector<GroundLightmap> m_lightmaps;
  std::vector<std::unique_ptr<CTexture>> m_lightmapPages;
  std::vector<GroundSurface> m_surfaces;
  std::vector<float> m_cellColors;  // r, g, b per attribute cell, rows of 2W
  std::vector<GroundCell> m_cells;
};

// Process-wide switch: actor code raises it while the player is under a
// visual status effect; see-through surfaces then draw solid.
extern bool g_bDistortion;
