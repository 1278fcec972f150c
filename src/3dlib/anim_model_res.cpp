#include "3dlib/anim_model_res.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "3dlib/model_textures.h"
#include "3dlib/tex_mgr.h"
#include "platform/byte_reader.h"
#include "resource/res_file.h"

namespace {

constexpr uint32_t kNodeMarker = 0x12345678;
constexpr int kNameField = 40;
// Frames x vertices of one node; bounds the memory a file can ask for.
constexpr uint64_t kMaxFrameVertices = uint64_t{1} << 24;
// Frame records of all nodes together. Every node holds every frame, even a
// node with no vertices, whose frames take no bytes in the file: this bounds
// what such nodes can ask for (48 MB of records at most).
constexpr uint64_t kMaxFrameRecords = uint64_t{1} << 20;

uint32_t Channel(float c, float scale) { return static_cast<uint32_t>(std::min(c, 1.0f) * scale); }

uint32_t Corner(uint8_t alpha, const C3dVector& c, uint32_t texColour) {
  const float s = texColour != 0 ? 128.0f : 255.0f;
  return static_cast<uint32_t>(alpha) << 24 | Channel(c.x, s) << 16 | Channel(c.y, s) << 8 | Channel(c.z, s);
}

C3dVector Shade(const C3dVector& normal, const C3dVector& lightDir, const C3dVector& diffuse,
                const C3dVector& ambient) {
  const float d = std::max(0.0f, Dot(normal, lightDir));
  return {std::min(1.0f, diffuse.x * d + ambient.x), std::min(1.0f, diffuse.y * d + ambient.y),
          std::min(1.0f, diffuse.z * d + ambient.z)};
}

// Working tables of the smooth lighting, per thread and grown to the node.
struct AnimLightTables {
  std::vector<C3dVector> points, faceNormals, vertexNormals;
};
thread_local AnimLightTables t_tables;

}  // namespace

C3dAnimNode::C3dAnimNode(C3dAnimModelRes* owner) : model(owner) {}

C3dAnimNode::~C3dAnimNode() { ReleaseModelTextures(textures); }

void C3dAnimNode::Light(const C3dMatrix& matrix, int frame, const C3dVector& lightDir, const C3dVector& diffuse,
                        const C3dVector& ambient, int shadeType, uint8_t alpha) {
  const uint32_t white = static_cast<uint32_t>(alpha) << 24 | 0xFFFFFF;
  const bool frameOk = frame >= 0 && static_cast<size_t>(frame) < frames.size();
  if (shadeType == 0 || !frameOk) {
    std::fill(colors.begin(), colors.end(), white);
  } else if (shadeType == 1 || shadeType == 2) {
    const C3dAnimFrame& f = frames[static_cast<size_t>(frame)];
    const std::vector<C3dTexVertex>& tex =
        sharedTexVertices ? frames[0].texVertices : frames[static_cast<size_t>(frame)].texVertices;
    AnimLightTables& t = t_tables;
    t.points.resize(f.vertices.size());
    for (size_t v = 0; v < f.vertices.size(); ++v) t.points[v] = matrix.TransformPoint(f.vertices[v]);
    t.faceNormals.resize(faces.size());
    for (size_t i = 0; i < faces.size(); ++i) {
      const C3dFace& face = faces[i];
      const C3dVector& p0 = t.points[face.vertex[0]];
      const C3dVector& p1 = t.points[face.vertex[1]];
      const C3dVector& p2 = t.points[face.vertex[2]];
      t.faceNormals[i] = SafeNormalized(Cross(p2 - p1, p2 - p0));
    }
    auto texColour = [&](uint16_t index) { return index < tex.size() ? tex[index].color : 0u; };
    if (shadeType == 1) {
      for (size_t i = 0; i < faces.size(); ++i) {
        const C3dVector c = Shade(t.faceNormals[i], lightDir, diffuse, ambient);
        for (int k = 0; k < 3; ++k)
          colors[i * 3 + static_cast<size_t>(k)] = Corner(alpha, c, texColour(faces[i].texVertex[k]));
      }
    } else {
      t.vertexNormals.assign(t.points.size(), C3dVector());
      for (int group = 0; group < kSmoothGroups; ++group) {
        bool any = false;
        for (size_t i = 0; i < faces.size(); ++i) {
          if (faces[i].smoothGroup != group) continue;
          any = true;
          const C3dFace& face = faces[i];
          for (int k = 0; k < 3; ++k) {
            const uint16_t v = face.vertex[k];
            if ((k == 1 && v == face.vertex[0]) || (k == 2 && (v == face.vertex[0] || v == face.vertex[1]))) continue;
            t.vertexNormals[v] += t.faceNormals[i];
          }
        }
        if (!any) continue;
        for (size_t i = 0; i < faces.size(); ++i) {
          if (faces[i].smoothGroup != group) continue;
          for (int k = 0; k < 3; ++k) {
            const C3dVector n = SafeNormalized(t.vertexNormals[faces[i].vertex[k]]);
            colors[i * 3 + static_cast<size_t>(k)] =
                Corner(alpha, Shade(n, lightDir, diffuse, ambient), texColour(faces[i].texVertex[k]));
          }
        }
        for (size_t i = 0; i < faces.size(); ++i)
          if (faces[i].smoothGroup == group)
            for (uint16_t v : faces[i].vertex) t.vertexNormals[v] = C3dVector();
      }
    }
  } else {
    std::fill(colors.begin(), colors.end(), white);
    ResErrorBox("Invalid Shade Type");
  }
  for (C3dAnimNode* child : children) child->Light(matrix, frame, lightDir, diffuse, ambient, shadeType, alpha);
}

C3dAnimModelRes::C3dAnimModelRes() = default;

C3dAnimModelRes::~C3dAnimModelRes() { Reset(); }

std::unique_ptr<CRes> C3dAnimModelRes::Clone() const { return std::make_unique<C3dAnimModelRes>(); }

bool C3dAnimModelRes::Load(const std::string& fullName) {
  ResFileBytes file;
  if (!file.Open(fullName)) return false;
  return LoadFromBytes(file.Bytes());
}

void C3dAnimModelRes::Reset() {
  for (C3dAnimNode* node : m_objectList) delete node;
  m_objectList.clear();
}

C3dAnimNode* C3dAnimModelRes::FindNode(const char* name) const {
  if (!name) return nullptr;
  for (C3dAnimNode* node : m_objectList)
    if (node->name == name) return node;
  return nullptr;
}

bool C3dAnimModelRes::LoadFromBytes(std::span<const uint8_t> bytes) {
  try {
    return ReadModel(bytes);
  } catch (const std::bad_alloc&) {
    ResErrorBox("data corrupt");
    return false;
  }
}

bool C3dAnimModelRes::ReadModel(std::span<const uint8_t> bytes) {
  Reset();
  plat::ByteReader r(bytes);
  r.Skip(4);
  const uint8_t major = r.U8(), minor = r.U8();
  if (major == 1 && minor >= 2) {
    m_factor = r.F32();
    m_vector.x = r.F32(), m_vector.y = r.F32(), m_vector.z = r.F32();
    if (minor == 3) m_valueC = r.I32();
  }
  m_valueA = r.I32();
  m_numFrames = r.I32();
  m_valueB = r.I32();
  r.Skip(16);
  auto corrupt = [](const char* text) {
    ResErrorBox(text);
    // Nodes already read stay, as the format has always left them; only whole
    // nodes are ever in the list.
    return false;
  };
  if (!r.Ok() || m_numFrames < 0) return corrupt("data corrupt");
  const size_t frameCount = static_cast<size_t>(m_numFrames);

  int32_t textureCount = 0;
  if (!r.ReadCount(kNameField, textureCount)) return corrupt("data corrupt");
  std::vector<std::string> textureNames;
  for (int32_t i = 0; i < textureCount; ++i) {
    textureNames.push_back(r.FixedText(kNameField));
    // Asked once so the texture is cached; the node takes its own reference.
    // Not released again: releasing an unlocked texture deletes it, and others
    // (the ground) may hold it without a lock.
    if (CTexMgr* mgr = CTexMgr::Instance()) mgr->GetTexture(textureNames.back().c_str(), false, false);
  }
  r.FixedText(kNameField);  // root node name: not used by this format's readers
  int32_t nodeCount = 0;
  if (!r.ReadCount(4 + 80 + 4 * 5 + 4, nodeCount)) return corrupt("data corrupt");
  // A frame of a model with nodes holds at least one vertex or texture vertex
  // (12 bytes) of some node, so the file must hold that much per frame; the
  // records of all nodes are bounded as well. Both before any node is made.
  if (nodeCount > 0 &&
      (uint64_t{12} * frameCount > r.Remaining() || static_cast<uint64_t>(nodeCount) * frameCount > kMaxFrameRecords))
    return corrupt("data corrupt");
  for (int32_t n = 0; n < nodeCount; ++n) {
    if (r.U32() != kNodeMarker || !r.Ok()) return corrupt("data corrupt");
    auto node = std::make_unique<C3dAnimNode>(this);
    node->frames.resize(frameCount);
    node->name = r.FixedText(kNameField);
    node->parentName = r.FixedText(kNameField);
    int32_t nodeTextures = 0;
    if (!r.ReadCount(4, nodeTextures)) return corrupt("data corrupt");
    for (int32_t t = 0; t < nodeTextures; ++t) {
      const int32_t index = r.I32();
      node->textures.push_back(AcquireModelTexture(
          index >= 0 && index < textureCount ? textureNames[static_cast<size_t>(index)].c_str() : nullptr));
    }
    node->numTexture = nodeTextures;
    node->numVert = r.I32();
    if (!r.Ok() || node->numVert < 0 || node->numVert > kMaxMeshVertices) {
      return corrupt(node->numVert > kMaxMeshVertices ? "model mesh has more than 65,536 vertices" : "data corrupt");
    }
    const uint64_t vertexBytes = uint64_t{12} * static_cast<uint64_t>(node->numVert);
    if (frameCount * static_cast<uint64_t>(node->numVert) > kMaxFrameVertices ||
        vertexBytes * frameCount > r.Remaining())
      return corrupt("data corrupt");
    for (C3dAnimFrame& frame : node->frames) {
      frame.vertices.resize(static_cast<size_t>(node->numVert));
      for (C3dVector& v : frame.vertices) v.x = r.F32(), v.y = r.F32(), v.z = r.F32();
    }
    node->numTVert = r.I32();
    node->sharedTexVertices = r.I32();
    if (!r.Ok() || node->numTVert < 0) return corrupt("data corrupt");
    // Shared texture vertices need a frame 0 to live in.
    if (node->sharedTexVertices && frameCount == 0) return corrupt("data corrupt");
    const size_t texSets = node->sharedTexVertices ? 1 : frameCount;
    if (uint64_t{12} * static_cast<uint64_t>(node->numTVert) * texSets > r.Remaining()) return corrupt("data corrupt");
    for (size_t f = 0; f < texSets; ++f) {
      auto& tex = node->frames[f].texVertices;
      tex.resize(static_cast<size_t>(node->numTVert));
      for (C3dTexVertex& t : tex) t.color = r.U32(), t.u = r.F32(), t.v = r.F32();
    }
    int32_t faceCount = 0;
    if (!r.ReadCount(24, faceCount)) return corrupt("data corrupt");
    for (int32_t f = 0; f < faceCount; ++f) {
      C3dFace face;
      for (uint16_t& v : face.vertex) v = r.U16();
      for (uint16_t& v : face.texVertex) v = r.U16();
      face.texture = r.U16();
      r.Skip(2);
      face.twoSided = r.I32();
      face.smoothGroup = r.I32();
      bool valid = face.smoothGroup >= 0 && face.smoothGroup < kSmoothGroups;
      for (int c = 0; c < 3; ++c) valid = valid && face.vertex[c] < node->numVert && face.texVertex[c] < node->numTVert;
      if (valid) node->faces.push_back(face);
    }
    node->numFace = static_cast<int32_t>(node->faces.size());
    node->colors.assign(node->faces.size() * 3, 0xFFFFFFFF);
    C3dAnimNode* added = node.release();
    m_objectList.push_back(added);
    if (r.U32() != kNodeMarker || !r.Ok()) return corrupt("data corrupt");
  }
  for (C3dAnimNode* node : m_objectList) {
    if (node->parentName.empty()) continue;
    C3dAnimNode* parent = FindNode(node->parentName.c_str());
    for (C3dAnimNode* up = parent; up; up = up->parent)
      if (up == node) parent = nullptr;
    node->parent = parent;
    if (parent) parent->children.push_back(node);
  }
  return true;
}
