#pragma once
// The game's camera: it orbits the player, gliding a tenth of the way to the
// desired angles, distance and target each update, can be shaken by a short
// quake, and draws the world through the scene quadtree: visible leaves'
// models and ground tiles, then every game object and effect. Main thread
// only.

#include <cstdint>
#include <functional>
#include <vector>

#include "3dmath/math3d.h"

class C3dQuadTreeNode;
class CWorld;

// Six planes (normal and offset, world space) and the visible leaves of the
// last cull: those wholly inside and those crossing a plane.
class CViewFrustum {
 public:
  struct Plane {
    C3dVector n;
    float d = 0.0f;
  };

  // Builds the planes from the view matrix and the renderer's projection,
  // then collects the leaves under root's four children.
  void Cull(const C3dMatrix& view, const C3dQuadTreeNode& root);
  void SetPlanes(const C3dMatrix& view, float a, float b);
  // 0 outside, 1 inside all six, 2 straddling.
  int ClassifyBox(const C3dVector& centre, const C3dVector& half) const;
  int ClassifyObb(const C3dOBB& box) const;
  void Collect(const C3dQuadTreeNode& node, int depth, bool inside);

  Plane m_planes[6];
  std::vector<const C3dQuadTreeNode*> m_inside;
  std::vector<const C3dQuadTreeNode*> m_straddling;
};

// What the view asks of the game mode and the effect manager; every member
// may be left empty.
struct ViewHost {
  std::function<bool()> ranLogicStep;  // at least one logic step this frame
  std::function<void(const C3dMatrix& view)> drawNavigation;
  // The cursor cell (x, y, colour) when shown; the AI command cell when the
  // marked-target switch is on.
  std::function<bool(int* x, int* y, uint32_t* argb)> cursorCell;
  std::function<bool(int* x, int* y)> commandCell;
  // Further cells to mark this frame (picking areas, a chosen place): the
  // host calls mark once for each cell with its colour.
  using CellMark = std::function<void(int x, int y, uint32_t argb)>;
  std::function<void(const CellMark& mark)> markedCells;
  std::function<void(const C3dMatrix& view)> renderEffects;
  std::function<float()> viewDistanceOption;  // 300 by default
};

// Process-wide values of the camera: the tile bounds of the leaves drawn in
// the last frame, the four sprite factors, the fixed-camera option. The
// sprite factors are the sprite depth slope, the second slope, the depth step
// between sprite layers and the depth of the sprite scale; every camera update
// sets them, and they hold 0.16, 0.16, 0.000009 and 0.000036 until the first.
extern int g_viewTileBounds[4];
extern float g_viewSpriteFactors[4];
// The fixed-camera option: while non-zero the target stands on the player at
// once. It is the "/camera" chat command's switch itself (a 32-bit word, as
// the options restore it by that word).
extern int32_t g_isFixedCamera;

class CView {
 public:
  explicit CView(ViewHost host = {});
  virtual ~CView();
  CView(const CView&) = delete;
  CView& operator=(const CView&) = delete;

  // What the game mode gave the view (the start-up check lists it).
  const ViewHost& Host() const { return m_host; }
  virtual void ResetCamera();
  virtual void Render();
  virtual void Update();

  void AddLongitude(float d) { m_destLongitude += d; }
  void AddLatitude(float d) { m_destLatitude += d; }
  void AddDistance(float d) { m_destDistance += d; }
  void StartQuake(int on, int durationCode, float target, float distance, float latitude);
  void SetQuakeAmplitudes(float target, float distance, float latitude);
  C3dVector GetViewDirection() const;
  C3dMatrix GetViewMatrix() const { return m_viewMatrix; }

  void Smooth();
  void StepQuake();
  void BuildViewMatrix();

  float m_quakeTarget = 0, m_quakeDistance = 0, m_quakeLatitude = 0;
  int32_t m_quakeOn = 0;
  uint32_t m_quakeStart = 0, m_quakeDuration = 0;
  C3dVector m_cur;
  float m_curLatitude = -45, m_curLongitude = 0, m_curDistance = 300;
  C3dVector m_dest;
  float m_destLatitude = -45, m_destLongitude = 0, m_destDistance = 300;
  C3dVector m_eye;
  C3dVector m_up{0, 1, 0};
  C3dMatrix m_viewMatrix, m_invViewMatrix;
  CViewFrustum m_frustum;
  CWorld* m_world = nullptr;

 private:
  void DrawLeaf(const C3dQuadTreeNode& leaf, bool straddling, bool animate);

  ViewHost m_host;
  bool m_renderedSinceQuake = false;
};
