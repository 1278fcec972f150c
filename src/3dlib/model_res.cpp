#include "3dlib/model_res.h"

#include <algorithm>
#include <cstring>

#include "3dlib/mesh.h"
#include "3dlib/model_textures.h"
#include "platform/byte_reader.h"
#include "resource/res_file.h"

namespace {

constexpr int kNameField = 40;

void CopyName(char (&dst)[128], const std::string& src) {
  const size_t n = std::min(src.size(), sizeof dst - 1);
  std::memcpy(dst, src.data(), n);
  dst[n] = 0;
}

}  // namespace

C3dModelNode::C3dModelNode(C3dModelRes* owner, uint8_t a) : model(owner), alpha(a) {}

C3dModelNode::~C3dModelNode() { ReleaseModelTextures(textures); }

C3dModelRes::C3dModelRes() = default;

C3dModelRes::~C3dModelRes() { Reset(); }

std::unique_ptr<CRes> C3dModelRes::Clone() const { return std::make_unique<C3dModelRes>(); }

bool C3dModelRes::Load(const std::string& fullName) {
  ResFileBytes file;
  if (!file.Open(fullName)) return false;
  return LoadFromBytes(file.Bytes());
}

void C3dModelRes::Reset() {
  for (C3dModelNode* node : m_objectList) delete node;
  m_objectList.clear();
  for (C3dVolume* volume : m_volumeList) delete volume;
  m_volumeList.clear();
  m_shadeType = 0;
  m_numFrames = 0;
  m_alpha = 255;
}

C3dModelNode* C3dModelRes::FindNode(const char* name) const {
  if (!name) return nullptr;
  for (C3dModelNode* node : m_objectList)
    if (std::strcmp(node->name, name) == 0) return node;
  return nullptr;
}

bool C3dModelRes::LoadFromBytes(std::span<const uint8_t> bytes) {
  Reset();
  plat::ByteReader r(bytes);
  const auto magic = r.Bytes(4);
  if (magic.empty() || std::memcmp(magic.data(), "HPSM", 4) != 0) {
    ResErrorBox(plat::BoxText::Program("잘못된 포맷의 모델파일임."));
    return false;
  }
  const uint8_t major = r.U8(), minor = r.U8();
  if (!r.Ok() || major != 1 || minor > 5) {
    ResErrorBox(plat::BoxText::Program("지원되지 않는 버젼입니다. 내용물이 깨져있을 수 있습니다"));
    return false;
  }
  // Any failure below leaves the model empty: placed models only ever see a
  // whole model.
  auto fail = [this](const char* why) {
    ResErrorBox(why);
    Reset();
    return false;
  };
  const char* kTruncated = "model file is truncated or corrupt";
  m_numFrames = r.I32();
  m_shadeType = r.I32();
  m_alpha = minor >= 4 ? r.U8() : 255;
  r.Skip(16);

  int32_t textureCount = 0;
  if (!r.ReadCount(kNameField, textureCount)) return fail(kTruncated);
  std::vector<std::string> textureNames;
  textureNames.reserve(static_cast<size_t>(textureCount));
  for (int32_t i = 0; i < textureCount; ++i) textureNames.push_back(r.FixedText(kNameField));
  const std::string rootName = r.FixedText(kNameField);

  int32_t nodeCount = 0;
  // The smallest node record: names, counts, matrix and placement.
  if (!r.ReadCount(80 + 4 + 48 + 40 + 16, nodeCount)) return fail(kTruncated);
  const bool v11 = minor == 1;
  const uint32_t texVertexSize = v11 ? 8 : 12, faceSize = v11 ? 20 : 24;
  for (int32_t n = 0; n < nodeCount; ++n) {
    auto node = std::make_unique<C3dModelNode>(this, m_alpha);
    CopyName(node->name, r.FixedText(kNameField));
    CopyName(node->parentName, r.FixedText(kNameField));
    int32_t nodeTextures = 0;
    if (!r.ReadCount(4, nodeTextures)) return fail(kTruncated);
    for (int32_t t = 0; t < nodeTextures; ++t) {
      const int32_t index = r.I32();
      // A texture index outside the table draws with the fallback texture.
      const char* textureName =
          index >= 0 && index < textureCount ? textureNames[static_cast<size_t>(index)].c_str() : nullptr;
      node->textures.push_back(AcquireModelTexture(textureName));
    }
    node->numTexture = nodeTextures;
    C3dMatrix offset;
    for (float& f : offset.m) f = r.F32();
    for (float& f : node->pos) f = r.F32();
    node->rotAngle = r.F32();
    for (float& f : node->rotAxis) f = r.F32();
    for (float& f : node->scale) f = r.F32();

    auto mesh = std::make_unique<C3dMesh>();
    int32_t vertexCount = 0;
    if (!r.ReadCount(12, vertexCount)) return fail(kTruncated);
    mesh->vertices.resize(static_cast<size_t>(vertexCount));
    for (C3dVector& v : mesh->vertices) {
      const float x = r.F32(), y = r.F32(), z = r.F32();
      v = offset.TransformPoint(C3dVector(x, y, z));
    }
    int32_t texVertexCount = 0;
    if (!r.ReadCount(texVertexSize, texVertexCount)) return fail(kTruncated);
    mesh->texVertices.resize(static_cast<size_t>(texVertexCount));
    for (C3dTexVertex& t : mesh->texVertices) {
      t.color = v11 ? 0xFFFFFFFF : r.U32();
      t.u = r.F32();
      t.v = r.F32();
    }
    int32_t faceCount = 0;
    if (!r.ReadCount(faceSize, faceCount)) return fail(kTruncated);
    mesh->faces.reserve(static_cast<size_t>(faceCount));
    for (int32_t f = 0; f < faceCount; ++f) {
      C3dFace face;
      for (uint16_t& v : face.vertex) v = r.U16();
      for (uint16_t& v : face.texVertex) v = r.U16();
      face.texture = r.U16();
      r.Skip(2);
      face.twoSided = r.I32();
      face.smoothGroup = v11 ? 0 : r.I32();
      // A face that points outside its arrays or names a smoothing group
      // that does not exist is dropped; the rest of the node still draws.
      bool valid = face.smoothGroup >= 0 && face.smoothGroup < kSmoothGroups;
      for (int c = 0; c < 3; ++c) valid = valid && face.vertex[c] < vertexCount && face.texVertex[c] < texVertexCount;
      if (valid) mesh->faces.push_back(face);
    }
    // Drawing emits one primitive per run of faces sharing a texture.
    std::stable_sort(mesh->faces.begin(), mesh->faces.end(),
                     [](const C3dFace& a, const C3dFace& b) { return a.texture < b.texture; });
    mesh->vertexCount = vertexCount;
    mesh->texVertexCount = texVertexCount;
    mesh->faceCount = static_cast<int32_t>(mesh->faces.size());
    mesh->ComputeNormals();
    node->mesh = std::move(mesh);

    int32_t rotKeys = 0;
    if (!r.ReadCount(20, rotKeys)) return fail(kTruncated);
    for (int32_t k = 0; k < rotKeys; ++k) {
      C3dRotKey key;
      key.frame = r.I32();
      key.x = r.F32(), key.y = r.F32(), key.z = r.F32(), key.w = r.F32();
      node->rotKeyFrames.push_back(key);
    }
    m_objectList.push_back(node.release());
  }

  if (minor < 5) {
    int32_t posKeys = 0;
    if (!r.ReadCount(20, posKeys)) return fail(kTruncated);
    C3dModelNode* target = FindNode(rootName.c_str());
    for (int32_t k = 0; k < posKeys; ++k) {
      C3dPosKey key;
      key.frame = r.I32();
      key.x = r.F32(), key.y = r.F32(), key.z = r.F32();
      r.Skip(4);
      if (target) target->posKeyFrames.push_back(key);
    }
  }

  for (C3dModelNode* node : m_objectList) {
    if (node->parentName[0] == 0) continue;
    C3dModelNode* parent = FindNode(node->parentName);
    // A parent chain that leads back to the node would make the tree a cycle
    // (and its walks endless): such a node stays a root of its own.
    for (C3dModelNode* up = parent; up; up = up->parent)
      if (up == node) parent = nullptr;
    node->parent = parent;
    if (parent) parent->children.push_back(node);
  }

  int32_t volumeCount = r.I32();
  if (!r.Ok()) return fail(kTruncated);
  if (minor >= 2) {
    const uint32_t recordSize = minor >= 3 ? 40 : 36;
    if (volumeCount < 0 || static_cast<uint64_t>(volumeCount) * recordSize > r.Remaining()) return fail(kTruncated);
    for (int32_t i = 0; i < volumeCount; ++i) {
      auto volume = std::make_unique<C3dVolume>();
      for (float& f : volume->size) f = r.F32();
      for (float& f : volume->pos) f = r.F32();
      for (float& f : volume->rot) f = r.F32();
      if (minor >= 3) {
        volume->flag = r.I32();
        if (volume->flag == 0) {
          volume->size[0] += 3.0f;
          volume->size[2] += 3.0f;
        }
      }
      m_volumeList.push_back(volume.release());
    }
  }
  if (!r.Ok()) return fail(kTruncated);
  return true;
}
