#pragma once
// Sky components drawn around the camera through the renderer's lists: a box
// of textured quads (C3dSkyBox) or the placed model "skybox.rsm"
// (C3dSkyModel), each with a horizon strip and a lens flare toward the sun.
// Main thread only.

#include <cstdint>
#include <memory>

#include "3dlib/renderer.h"
#include "3dmath/math3d.h"

class C3dActor;
class C3dModelRes;

class C3dLensFlare {
 public:
  struct Element {
    int32_t texture = 0;
    float distance = 0, size = 0;
    float red = 0, green = 0, blue = 0;
    C3dVector position;
  };
  void InitElements();
  void Update(const C3dVector& camera, const C3dVector& target);
  // An element is drawn when the sun lies in front of the eye (its direction
  // from the eye makes an acute angle with the view direction) and the
  // element projects in front of the eye.
  void Render(const C3dMatrix& view, const C3dVector& camera, const C3dVector& target);

  Element m_elements[12];
  uint32_t m_colors[12] = {};
  C3dVector m_sun;
};

class C3dSkyBox {
 public:
  C3dSkyBox();
  void Render(const C3dMatrix& view, const C3dVector& camera, float longitude, float latitude,
              const C3dVector& flareCamera, const C3dVector& flareTarget);

  D3DTLVERTEX m_vertices[10];
  float m_turn = 0.0f;
  C3dLensFlare m_flare;
};

class C3dSkyModel {
 public:
  C3dSkyModel();
  ~C3dSkyModel();
  // Without its model the sky draws only the horizon and the flare.
  void Render(const C3dMatrix& view, const C3dVector& camera, float longitude, const C3dVector& flareCamera,
              const C3dVector& flareTarget);

  C3dModelRes* m_model = nullptr;
  std::unique_ptr<C3dActor> m_actor;
  C3dLensFlare m_flare;
};

// Queues the screen-aligned horizon strip between two projected points.
void QueueHorizon(const D3DTLVERTEX& a, const D3DTLVERTEX& b, uint32_t flags);
