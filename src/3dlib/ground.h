#pragma once
// The terrain of the current map: a grid of square tiles, each with an
// optional top surface and walls towards its +x and +z neighbours, lit by
// lightmap pages and vertex colours, with an animated water plane.
// C3dGround is the interface the world, the view, the scene quadtree and the
// actors use; C3dGround15 (ground15.h) builds it from a ground file.
// Main thread only.

#include <cstdint>

class C3dAttr;
class C3dMatrix;
struct C3dRay;
struct C3dVector;
class CGndRes;
class CTexture;

class C3dGround {
 public:
  virtual ~C3dGround() = default;

  virtual void Create(int width, int height) {}
  virtual bool Build(const CGndRes& res, const C3dVector& lightDir, const C3dVector& diffuse,
                     const C3dVector& ambient) {
    return false;
  }
  virtual void Reset() {}
  virtual void DrawTilesPass2(const C3dMatrix& view, const int rect[4], bool clip) {}
  virtual void DrawTiles(const C3dMatrix& view, const int rect[4], bool clip) {}
  virtual void GetTileHeightRange(int tx, int tz, float* lowest, float* highest) const {}
  virtual void GetRectHeightRange(const int rect[4], float* lowest, float* highest) const {}
  virtual void MarkSeeThrough(const C3dRay& ray, int tx, int tz, float maxDistance) {}
  virtual bool IsReady() const { return false; }
  virtual void BuildCellData() {}
  virtual int GetCellColor(int cx, int cy, float* r, float* g, float* b) const { return 0; }
  virtual void DrawGridCell(const C3dMatrix& view, int cx, int cy, uint32_t argb) {}
  virtual bool DrawCellQuadEx(const C3dMatrix& view, int cx, int cy, uint32_t argb, CTexture* tex, const float uv[8]) {
    return false;
  }
  // A textured quad over one ground cell that follows the relief, pulled a
  // hair towards the camera (DrawCellQuadEx pulls further); uv holds (u, v)
  // for the cell's corners (cx, cy), (cx + 1, cy), (cx, cy + 1), (cx + 1,
  // cy + 1). A cell outside the grid draws nothing.
  virtual bool DrawCellQuad(const C3dMatrix& view, int cx, int cy, uint32_t argb, CTexture* tex, const float uv[8]) {
    return false;
  }
  // The base fills only the four heights from the attribute grid.
  virtual bool GetCellCorners(C3dVector corners[4], int cx, int cy) const;

  // The tile holding a world point: (floor(x / T) + W/2, floor(z / T) + H/2).
  void WorldToTile(float x, float z, int* tx, int* tz) const;

  const C3dAttr* m_attr = nullptr;
  int32_t m_width = 0;
  int32_t m_height = 0;
  float m_tileSize = 10.0f;
};
