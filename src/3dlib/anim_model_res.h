#pragma once
// C3dAnimModelRes: the resource of a vertex-animated model file ("rsx"): a
// tree of nodes whose vertices are stored once per animation frame, and the
// lighting that turns one frame of a node tree into corner colours.

#include <cstdint>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "3dlib/mesh.h"
#include "3dmath/math3d.h"
#include "resource/res.h"

class C3dAnimModelRes;
class CTexture;

struct C3dAnimFrame {
  std::vector<C3dVector> vertices;
  std::vector<C3dTexVertex> texVertices;  // empty in frames > 0 when shared
};

class C3dAnimNode {
 public:
  explicit C3dAnimNode(C3dAnimModelRes* model);
  ~C3dAnimNode();
  C3dAnimNode(const C3dAnimNode&) = delete;
  C3dAnimNode& operator=(const C3dAnimNode&) = delete;

  // Fills the corner colours of this node and its subtree for one frame.
  // Colours are (red, green, blue) in x, y, z, 0 to 1. Any thread: the
  // working tables are the calling thread's own.
  void Light(const C3dMatrix& matrix, int frame, const C3dVector& lightDir, const C3dVector& diffuse,
             const C3dVector& ambient, int shadeType, uint8_t alpha);

  std::string name, parentName;
  C3dAnimModelRes* model = nullptr;
  C3dAnimNode* parent = nullptr;
  std::list<C3dAnimNode*> children;  // not owning
  int32_t numVert = 0, numTVert = 0, numFace = 0, numTexture = 0;
  std::vector<uint32_t> colors;  // three per face
  std::vector<C3dAnimFrame> frames;
  std::vector<C3dFace> faces;
  std::vector<CTexture*> textures;  // locked while the node exists
  int32_t sharedTexVertices = 0;
};

class C3dAnimModelRes : public CRes {
 public:
  C3dAnimModelRes();
  ~C3dAnimModelRes() override;

  std::unique_ptr<CRes> Clone() const override;
  bool Load(const std::string& fullName) override;
  void Reset() override;
  // False, with the loader's error box, for a file that cannot be right;
  // never throws (an allocation failure is a failed load).
  bool LoadFromBytes(std::span<const uint8_t> bytes);

  C3dAnimNode* FindNode(const char* name) const;

  std::list<C3dAnimNode*> m_objectList;  // owning, file order
  int32_t m_valueA = 2;
  int32_t m_numFrames = 0;
  int32_t m_valueB = 0;
  float m_factor = 1.0f;
  C3dVector m_vector;
  int32_t m_valueC = 255;

 private:
  bool ReadModel(std::span<const uint8_t> bytes);
};
