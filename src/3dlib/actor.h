#pragma once
// C3dActor: a placed static model: placement, animation, bounds, collision
// volumes, lighting and drawing of its node tree. Built on the main thread or
// the model-loader thread; animated, drawn and queried on the main thread.

#include <cstdint>
#include <list>
#include <memory>

#include "3dmath/math3d.h"

class C3dModelRes;
class C3dNode;
struct C3dVolume;

class C3dActor {
 public:
  C3dActor();
  ~C3dActor();
  C3dActor(const C3dActor&) = delete;
  C3dActor& operator=(const C3dActor&) = delete;

  void SetPosition(float x, float y, float z);
  void SetRotation(float x, float y, float z);
  void SetScale(float x, float y, float z);
  // Once, after the placement: builds the node tree and the bounds. A model
  // without nodes leaves the actor without a tree (it draws nothing).
  void SetModel(const C3dModelRes* model);
  void CopyVolumes(const std::list<C3dVolume*>& volumes);
  void ComputeBounds(const C3dVector& lightDir, const C3dVector& diffuse, const C3dVector& ambient);
  void UpdateMatrix();
  void Animate();
  void SetAnimFrame(int frame);
  void Render(const C3dMatrix& view, bool clip);
  bool ContainsPoint(const C3dVector& p);
  void PushOut(C3dVector& p);
  void GetHeightAt(const C3dVector& p, float& height);
  // Marks the model to be drawn see-through next time when its see-through
  // flag is set and the ray meets its box within maxDistance (ray units).
  void HighlightIfHit(const C3dRay& ray, float maxDistance = 1e30f);
  bool IsMirrored() const;

  C3dNode* m_node = nullptr;  // owned
  char m_name[128] = {};
  C3dVector m_pos;
  C3dVector m_rot;  // degrees
  C3dVector m_scale{1, 1, 1};
  int32_t m_shadeType = 0;
  int32_t m_curMotion = 0;
  int32_t m_animType = 2;
  int32_t m_animLen = 0;
  float m_animSpeed = 0.0f;
  C3dMatrix m_wtm, m_iwtm;
  C3dVector m_pivot;
  int32_t m_isMatrixNeedUpdate = 1;
  C3dOBB m_oBoundingBox;
  C3dVector m_bbmin, m_bbmax;
  uint32_t m_renderSignature = 0;
  int32_t m_isHideCheck = 0;
  uint8_t m_fadeAlphaCnt = 0;
  uint8_t m_alpha = 255;
  std::list<C3dVolume*> m_volumeBoxList;  // owned copies
  int32_t m_blockType = 0;

 private:
  C3dMatrix BuildWorld() const;
  C3dVolume* FindVolume(const C3dVector& p, C3dVector& local);
};
