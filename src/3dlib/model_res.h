#pragma once
// C3dModelRes: the resource of a static model file ("rsm"): a tree of named
// nodes, each with a textured mesh, a fixed placement and optional rotation
// keys, and the model's collision volumes. Placed models (C3dActor) build
// their node trees from it; it is never drawn itself.
//
// Loaded on the main thread or on the model-loader thread, under the resource
// manager's lock. Placed models keep pointers into the nodes, so a model must
// not be reset while a placed model built from it exists.

#include <cstdint>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "3dmath/key_track.h"
#include "3dmath/math3d.h"
#include "resource/res.h"

class C3dMesh;
class C3dModelRes;
class CTexture;

struct C3dVolume {
  float size[3] = {0, 0, 0};  // half extents
  float pos[3] = {0, 0, 0};
  float rot[3] = {0, 0, 0};  // degrees
  C3dVector vertices[8];     // world corners, filled by the placed model
  C3dMatrix localMatrix, invLocalMatrix;
  int32_t flag = 0;
};

class C3dModelNode {
 public:
  explicit C3dModelNode(C3dModelRes* model, uint8_t alpha);
  ~C3dModelNode();
  C3dModelNode(const C3dModelNode&) = delete;
  C3dModelNode& operator=(const C3dModelNode&) = delete;

  char name[128] = {};
  char parentName[128] = {};
  C3dModelRes* model = nullptr;
  C3dModelNode* parent = nullptr;
  std::list<C3dModelNode*> children;  // not owning
  std::unique_ptr<C3dMesh> mesh;
  int32_t numTexture = 0;
  std::vector<CTexture*> textures;  // locked while the node exists
  float pos[3] = {0, 0, 0};
  float rotAxis[3] = {0, 0, 0};
  float rotAngle = 0;
  float scale[3] = {1, 1, 1};
  uint8_t alpha = 255;
  std::vector<C3dPosKey> posKeyFrames;
  std::vector<C3dRotKey> rotKeyFrames;
};

class C3dModelRes : public CRes {
 public:
  C3dModelRes();
  ~C3dModelRes() override;

  std::unique_ptr<CRes> Clone() const override;
  bool Load(const std::string& fullName) override;
  void Reset() override;
  // The loader itself, on a whole file image (tests and the loader share it).
  bool LoadFromBytes(std::span<const uint8_t> bytes);

  C3dModelNode* FindNode(const char* name) const;

  std::list<C3dModelNode*> m_objectList;  // owning, file order; the first is the root
  int32_t m_shadeType = 0;
  int32_t m_numFrames = 0;
  std::list<C3dVolume*> m_volumeList;  // owning
  uint8_t m_alpha = 255;
};
