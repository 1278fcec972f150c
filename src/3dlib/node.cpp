#include "3dlib/node.h"

#include <algorithm>
#include <cstring>

#include "3dlib/actor.h"
#include "3dlib/mesh.h"
#include "3dlib/model_env.h"
#include "3dlib/model_res.h"
#include "3dlib/model_textures.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"

C3dModelEnv g_modelEnv;

namespace {

// Working tables of lighting and projection, per thread (the loader thread
// and the main thread both light models) and grown to the mesh at hand.
thread_local std::vector<uint32_t> t_cornerColors;
thread_local std::vector<D3DTLVERTEX> t_projected;

uint32_t Channel(float c, float scale) { return static_cast<uint32_t>(std::min(c, 1.0f) * scale); }

}  // namespace

void C3dBox::Extend(const C3dVector& p) {
  min.x = std::min(min.x, p.x), min.y = std::min(min.y, p.y), min.z = std::min(min.z, p.z);
  max.x = std::max(max.x, p.x), max.y = std::max(max.y, p.y), max.z = std::max(max.z, p.z);
}

C3dNode::C3dNode() = default;

C3dNode::~C3dNode() {
  for (C3dNode* child : m_children) delete child;
}

void C3dNode::Load(const C3dModelNode* n) {
  m_alpha = static_cast<float>(n->alpha) / 255.0f;
  std::memcpy(m_name, n->name, sizeof m_name);
  m_textures = n->textures;
  m_numTexture = static_cast<int32_t>(m_textures.size());
  m_mesh = n->mesh.get();
  const size_t faces = m_mesh ? m_mesh->faces.size() : 0;
  m_faceData.assign(faces, C3dFaceData());
  if (n->posKeyFrames.empty()) {
    m_posTrack.AddKey(0, n->pos[0], n->pos[1], n->pos[2]);
  } else {
    for (const C3dPosKey& k : n->posKeyFrames) m_posTrack.AddKey(k.frame, k.x, k.y, k.z);
  }
  if (n->rotKeyFrames.empty()) {
    m_rotTrack.AddKey(0, n->rotAxis[0], n->rotAxis[1], n->rotAxis[2], n->rotAngle);
  } else {
    for (const C3dRotKey& k : n->rotKeyFrames) m_rotTrack.AddQuaternionKey(k.frame, k.x, k.y, k.z, k.w);
  }
  m_scaleTrack.AddKey(0, n->scale[0], n->scale[1], n->scale[2], 0, 0, 0, 0);
  for (const C3dModelNode* childNode : n->children) {
    auto* child = new C3dNode();
    m_children.push_back(child);
    child->m_parent = this;
    child->m_owner = m_owner;
    child->Load(childNode);
  }
  m_groundLight.assign(faces * 9, 0);
}

void C3dNode::SetFrame(int frame) {
  C3dMatrix s, r, t;
  m_scaleTrack.GetMatrix(frame, s);
  m_rotTrack.GetMatrix(frame, r);
  m_posTrack.GetMatrix(frame, t);
  m_matrix.SetProduct(s, r);
  m_matrix.SetProduct(m_matrix, t);
  for (C3dNode* child : m_children) child->SetFrame(frame);
}

void C3dNode::SetHighlight() {
  m_highlight = 1;
  for (C3dNode* child : m_children) child->SetHighlight();
}

C3dNode* C3dNode::FindByName(const char* name) {
  if (std::strcmp(m_name, name) == 0) return this;
  for (C3dNode* child : m_children)
    if (C3dNode* found = child->FindByName(name)) return found;
  return nullptr;
}

void C3dNode::ExtendBox(C3dBox& box, const C3dMatrix& parent) const {
  C3dMatrix l;
  l.SetProduct(m_matrix, parent);
  if (m_mesh)
    for (const C3dVector& v : m_mesh->vertices) box.Extend(l.TransformPoint(v));
  for (const C3dNode* child : m_children) child->ExtendBox(box, l);
}

void C3dNode::UpdateBounds(const C3dMatrix& parent, const C3dMatrix& world) {
  C3dMatrix l;
  l.SetProduct(m_matrix, parent);
  C3dBox local;
  if (m_mesh)
    for (const C3dVector& v : m_mesh->vertices) local.Extend(l.TransformPoint(v));
  m_worldBox = C3dBox();
  if (m_mesh && !m_mesh->vertices.empty()) {
    for (int i = 0; i < 8; ++i) {
      const C3dVector corner(i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                             i & 4 ? local.max.z : local.min.z);
      m_worldBox.Extend(world.TransformPoint(corner));
    }
  }
  for (C3dNode* child : m_children) child->UpdateBounds(l, world);
}

void C3dNode::Prepare(const C3dMatrix& parent, const C3dVector& lightDir, const C3dVector& diffuse,
                      const C3dVector& ambient, int shadeType) {
  C3dMatrix a;
  a.SetProduct(m_matrix, parent);
  if (m_mesh && !m_mesh->faces.empty()) {
    const size_t faces = m_mesh->faces.size();
    std::vector<uint32_t>& colors = t_cornerColors;
    colors.resize(faces * 3);
    const uint32_t alphaByte = static_cast<uint32_t>(m_alpha * 255.0f) << 24;
    if (shadeType == 1 || shadeType == 2) {
      for (size_t f = 0; f < faces; ++f) {
        const C3dFace& face = m_mesh->faces[f];
        for (int c = 0; c < 3; ++c) {
          const C3dVector& n0 =
              shadeType == 1 ? m_mesh->faceNormals[f] : m_mesh->cornerNormals[f * 3 + static_cast<size_t>(c)];
          const C3dVector n = SafeNormalized(a.TransformDirection(n0));
          const float i = std::max(0.0f, Dot(n, lightDir));
          const float s = m_mesh->texVertices[face.texVertex[c]].color != 0 ? 128.0f : 255.0f;
          colors[f * 3 + static_cast<size_t>(c)] = alphaByte | Channel(diffuse.x * i + ambient.x, s) << 16 |
                                                   Channel(diffuse.y * i + ambient.y, s) << 8 |
                                                   Channel(diffuse.z * i + ambient.z, s);
        }
      }
    } else {
      // Kind 0, and unknown kinds (which would otherwise show whatever the
      // previous model left in the table), are unlit white.
      std::fill(colors.begin(), colors.end(), alphaByte | 0xFFFFFF);
    }
    for (size_t f = 0; f < faces; ++f) {
      const C3dFace& face = m_mesh->faces[f];
      const CTexture* texture = FaceTexture(m_textures, face.texture);
      float su = 1.0f, sv = 1.0f;
      if (texture && texture->GetWidth() > 0 && texture->GetHeight() > 0 && texture->GetImageWidth() > 0) {
        su = static_cast<float>(texture->GetImageWidth()) / static_cast<float>(texture->GetWidth());
        sv = static_cast<float>(texture->GetImageHeight()) / static_cast<float>(texture->GetHeight());
      }
      for (int c = 0; c < 3; ++c) {
        const C3dTexVertex& tv = m_mesh->texVertices[face.texVertex[c]];
        m_faceData[f].color[c] = colors[f * 3 + static_cast<size_t>(c)];
        m_faceData[f].uv[c][0] = tv.u * su;
        m_faceData[f].uv[c][1] = tv.v * sv;
      }
    }
    AddGroundLight(a);
  }
  for (C3dNode* child : m_children) child->Prepare(a, lightDir, diffuse, ambient, shadeType);
}

void C3dNode::AddGroundLight(const C3dMatrix& matrix) {
  if (!m_mesh) return;
  for (size_t f = 0; f < m_mesh->faces.size(); ++f) {
    for (int c = 0; c < 3; ++c) {
      int r = 255, g = 255, b = 255;
      if (g_modelEnv.groundColorAt)
        g_modelEnv.groundColorAt(matrix.TransformPoint(m_mesh->vertices[m_mesh->faces[f].vertex[c]]), &r, &g, &b);
      const uint32_t colour = m_faceData[f].color[c];
      int32_t* out = &m_groundLight[f * 9 + static_cast<size_t>(c) * 3];
      out[0] = std::min(255, r + static_cast<int>(colour >> 16 & 0xFF));
      out[1] = std::min(255, g + static_cast<int>(colour >> 8 & 0xFF));
      out[2] = std::min(255, b + static_cast<int>(colour & 0xFF));
    }
  }
}

void C3dNode::Render(const C3dMatrix& parent, bool mirrored, bool clip) {
  C3dMatrix m;
  m.SetProduct(m_matrix, parent);
  CRenderer* renderer = g_renderer;
  if (renderer && m_mesh && !m_mesh->faces.empty()) {
    std::vector<D3DTLVERTEX>& projected = t_projected;
    projected.resize(m_mesh->vertices.size());
    for (size_t v = 0; v < m_mesh->vertices.size(); ++v) {
      renderer->ProjectVertex(m_mesh->vertices[v], m, &projected[v]);
      projected[v].specular = 0xFF000000;
    }
    const size_t faces = m_mesh->faces.size();
    D3DTLVERTEX* out = renderer->GetTempVertices(static_cast<int>(faces * 3));
    const float width = static_cast<float>(renderer->GetWidth()), height = static_cast<float>(renderer->GetHeight());
    const uint8_t actorAlpha = m_owner ? m_owner->m_alpha : 255;
    const float* scene = g_modelEnv.sceneColor;
    const float* amb = g_modelEnv.ambientColor;
    size_t runStart = 0, kept = 0;
    D3DTLVERTEX* runFirst = out;
    for (size_t f = 0; out && f < faces; ++f) {
      const C3dFace& face = m_mesh->faces[f];
      const D3DTLVERTEX& a = projected[face.vertex[0]];
      const D3DTLVERTEX& b = projected[face.vertex[1]];
      const D3DTLVERTEX& c = projected[face.vertex[2]];
      bool keep = true;
      if (clip) {
        const float minX = std::min({a.sx, b.sx, c.sx}), maxX = std::max({a.sx, b.sx, c.sx});
        const float minY = std::min({a.sy, b.sy, c.sy}), maxY = std::max({a.sy, b.sy, c.sy});
        if (minX >= width || maxX < 0 || minY >= height || maxY < 0) keep = false;
        if (keep && g_modelEnv.isVoodoo)
          keep = renderer->GetGuardLeft() < minX && renderer->GetGuardTop() < minY &&
                 maxX < renderer->GetGuardRight() && maxY < renderer->GetGuardBottom();
      }
      if (keep) {
        const bool front = (b.sy - a.sy) * (c.sx - a.sx) > (c.sy - a.sy) * (b.sx - a.sx);
        keep = front != mirrored || face.twoSided != 0;
      }
      if (keep) {
        const C3dFaceData& data = m_faceData[f];
        D3DTLVERTEX* v = runFirst + kept * 3;
        v[0] = a, v[1] = b, v[2] = c;
        for (int k = 0; k < 3; ++k) {
          v[k].tu = data.uv[k][0];
          v[k].tv = data.uv[k][1];
          const uint32_t col = data.color[k];
          const float cr = static_cast<float>(col >> 16 & 0xFF), cg = static_cast<float>(col >> 8 & 0xFF),
                      cb = static_cast<float>(col & 0xFF);
          uint32_t alpha = actorAlpha, r, g, bl;
          if (g_modelEnv.alternateLighting) {
            r = static_cast<uint32_t>(cr * amb[0]), g = static_cast<uint32_t>(cg * amb[1]),
            bl = static_cast<uint32_t>(cb * amb[2]);
          } else if (m_highlight) {
            alpha = 128, r = col >> 16 & 0xFF, g = col >> 8 & 0xFF, bl = col & 0xFF;
          } else if (g_modelEnv.modelLightmap) {
            const int32_t* gl = &m_groundLight[f * 9 + static_cast<size_t>(k) * 3];
            r = static_cast<uint32_t>(static_cast<float>(gl[0]) * scene[0]);
            g = static_cast<uint32_t>(static_cast<float>(gl[1]) * scene[1]);
            bl = static_cast<uint32_t>(static_cast<float>(gl[2]) * scene[2]);
          } else {
            r = static_cast<uint32_t>(cr * scene[0]), g = static_cast<uint32_t>(cg * scene[1]),
            bl = static_cast<uint32_t>(cb * scene[2]);
          }
          v[k].color = alpha << 24 | std::min(r, 255u) << 16 | std::min(g, 255u) << 8 | std::min(bl, 255u);
        }
        ++kept;
      }
      const bool runEnds = f + 1 == faces || m_mesh->faces[f + 1].texture != face.texture;
      if (runEnds) {
        if (kept > 0) {
          RPFace* rp = renderer->GetRP();
          rp->verts = runFirst;
          rp->numVerts = static_cast<int32_t>(kept * 3);
          rp->numIndices = 0;
          rp->indices = nullptr;
          rp->primType = 4;
          rp->srcAlphaMode = 5;
          rp->destAlphaMode = 6;
          rp->mtPreset = 0;
          rp->texture = FaceTexture(m_textures, face.texture);
          // A highlighted node's half alpha only shows through blending: the
          // opaque pass's alpha test would drop its faces instead.
          const bool seeThrough = m_highlight && !g_modelEnv.alternateLighting;
          const bool blended = actorAlpha < 255 || seeThrough || (rp->texture && rp->texture->GetKind() == 1);
          renderer->AddRP(rp, blended ? 0x1 : 0);
        }
        runFirst += kept * 3;
        kept = 0;
        runStart = f + 1;
      }
    }
    (void)runStart;
  }
  m_highlight = 0;
  for (C3dNode* child : m_children) child->Render(m, mirrored, clip);
}
