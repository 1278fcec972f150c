#pragma once
// C3dNode: one placed model's copy of a model node: its key tracks, its
// current local matrix, its lit corner colours, and its drawing.

#include <cstdint>
#include <list>
#include <vector>

#include "3dmath/key_track.h"
#include "3dmath/math3d.h"

class C3dActor;
class C3dMesh;
class C3dModelNode;
class CTexture;

struct C3dFaceData {
  uint32_t color[3] = {0, 0, 0};
  float uv[3][2] = {};
};

struct C3dBox {
  C3dVector min{100000, 100000, 100000};
  C3dVector max{-100000, -100000, -100000};
  void Extend(const C3dVector& p);
};

class C3dNode {
 public:
  C3dNode();
  virtual ~C3dNode();
  C3dNode(const C3dNode&) = delete;
  C3dNode& operator=(const C3dNode&) = delete;

  virtual void Load(const C3dModelNode* node);
  // Lights the subtree; colours are (red, green, blue) in x, y, z. Any
  // thread: the working table is the calling thread's own.
  virtual void Prepare(const C3dMatrix& parent, const C3dVector& lightDir, const C3dVector& diffuse,
                       const C3dVector& ambient, int shadeType);
  // Main thread: queues the subtree into the renderer's lists.
  virtual void Render(const C3dMatrix& parent, bool mirrored, bool clip);

  void SetFrame(int frame);
  void SetHighlight();
  C3dNode* FindByName(const char* name);
  void ExtendBox(C3dBox& box, const C3dMatrix& parent) const;
  void UpdateBounds(const C3dMatrix& parent, const C3dMatrix& world);
  void AddGroundLight(const C3dMatrix& matrix);

  C3dActor* m_owner = nullptr;
  const C3dMesh* m_mesh = nullptr;
  char m_name[128] = {};
  int32_t m_numTexture = 0;
  std::vector<CTexture*> m_textures;  // not owned
  float m_alpha = 1.0f;
  C3dNode* m_parent = nullptr;
  std::list<C3dNode*> m_children;  // owned
  C3dMatrix m_matrix;
  C3dPosTrack m_posTrack;
  C3dRotTrack m_rotTrack;
  C3dScaleTrack m_scaleTrack;
  std::vector<C3dFaceData> m_faceData;
  std::vector<int32_t> m_groundLight;  // 9 per face
  int32_t m_highlight = 0;
  C3dBox m_worldBox;
};
