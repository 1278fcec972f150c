#include "3dlib/granny_model_res.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "platform/granny_runtime.h"
#include "resource/file.h"
#include "resource/res_file.h"

namespace {

constexpr const char* kVersionMismatch = "doesn't match the .h file used during compilation";
constexpr int kMaxTriangles = 10000;
const char* const kAnimNames[] = {"stand", "move", "attack", "dead", "damage"};
const int kKindJobs[10] = {1288, 722, 1324, 1000, 1000, 1000, 1000, 1286, 1285, 1287};
C3dGrannyAnimLib* g_animLib = nullptr;

void FreeSections(granny_file* file) {
  for (int section : {1, 2, 4, 5}) GrannyFreeFileSection(file, section);
}

C3dMatrix Reduce(const float* m) {
  C3dMatrix out;
  if (!m) return out;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out.m[r * 3 + c] = m[r * 4 + c];
  out.m[9] = m[12], out.m[10] = m[13], out.m[11] = m[14];
  return out;
}

}  // namespace

C3dGrannyInstance::~C3dGrannyInstance() {
  for (C3dGrannyMeshEntry& e : meshes) {
    GrannyFreeMeshBinding(e.binding);
    GrannyFreeMeshDeformer(e.deformer);
  }
  GrannyFreeModelInstance(modelInstance);
  GrannyFreeWorldPose(worldPose);
}

C3dGrannyModelRes::C3dGrannyModelRes() = default;

C3dGrannyModelRes::~C3dGrannyModelRes() { ReleaseAll(); }

std::unique_ptr<CRes> C3dGrannyModelRes::Clone() const { return std::make_unique<C3dGrannyModelRes>(); }

void C3dGrannyModelRes::Reset() { ReleaseAll(); }

void C3dGrannyModelRes::ReleaseAll() {
  m_instance.reset();
  for (C3dGrannyTextureEntry& t : m_textures) {
    if (g_renderer && t.texture) g_renderer->ForgetTexture(t.texture);
    delete t.texture;
  }
  m_textures.clear();
  m_numTextures = 0;
  GrannyFreeLocalPose(m_localPose);
  m_localPose = nullptr;
  GrannyFreeFile(m_file);
  m_file = nullptr;
  m_model = nullptr;
  m_skeleton = nullptr;
  m_maxBoneCount = 0;
  m_deformBuffer = {};
}

int C3dGrannyModelRes::KindOfName(const std::string& name) {
  const size_t underscore = name.find('_');
  if (underscore == std::string::npos) return -1;
  int kind = 0;
  for (size_t i = underscore + 1; i < name.size() && i < underscore + 5 && name[i] != '.'; ++i) {
    if (name[i] < '0' || name[i] > '9') break;
    kind = kind * 10 + (name[i] - '0');
  }
  return kind;
}

bool C3dGrannyModelRes::Load(const std::string& fullName) {
  if (!GrannyVersionsMatch_(2, 1, 0, 5)) {
    ResErrorBox(kVersionMismatch);
    return false;
  }
  if (KindOfName(fullName) < 0) return false;
  ResFileBytes file;
  if (!file.Open(fullName)) {
    ResErrorBox("Cannot find File : " + fullName);
    return false;
  }
  return LoadFromBytes(fullName, file.Bytes());
}

CTexture* C3dGrannyModelRes::CreateTexture(granny_texture* texture) {
  const bool alpha = GrannyTextureHasAlpha(texture);
  const int w = texture->Width, h = texture->Height;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  if (!GrannyCopyTextureImage(texture, 0, 0, &GrannyRGBA8888PixelFormat, w, h, w * 4, rgba.data())) return nullptr;
  // R, G, B, A bytes become the engine's ARGB words (B, G, R, A in memory).
  std::vector<uint32_t> argb(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (size_t i = 0; i < argb.size(); ++i) {
    const uint8_t* p = &rgba[i * 4];
    const uint32_t a = alpha ? p[3] : 255;
    argb[i] = a << 24 | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
  }
  CTexMgr* mgr = CTexMgr::Instance();
  return mgr ? mgr->CreateTexture(w, h, argb.data(), alpha ? 1 : 0, false, false) : nullptr;
}

C3dGrannyTextureEntry* C3dGrannyModelRes::FindMaterialTexture(granny_material* material) {
  const granny_texture* texture = GrannyGetMaterialTextureByType(material, GrannyDiffuseMaterialMapType);
  if (!texture) return nullptr;
  for (C3dGrannyTextureEntry& entry : m_textures)
    if (entry.name && texture->FromFileName == entry.name) return &entry;
  return nullptr;
}

bool C3dGrannyModelRes::BuildInstance(granny_model* model, bool forDrawing, C3dGrannyInstance& out, int32_t& maxBones) {
  maxBones = std::max(maxBones, model->Skeleton->BoneCount);
  out.modelInstance = GrannyInstantiateModel(model);
  out.worldPose = GrannyNewWorldPose(model->Skeleton->BoneCount);
  const granny_skeleton* source = GrannyGetSourceSkeleton(out.modelInstance);
  out.meshCount = model->MeshBindingCount;
  out.meshes.resize(static_cast<size_t>(out.meshCount));
  for (int32_t i = 0; i < out.meshCount; ++i) {
    C3dGrannyMeshEntry& e = out.meshes[static_cast<size_t>(i)];
    e.mesh = model->MeshBindings[static_cast<size_t>(i)].Mesh;
    // Indices are kept as 16 bits: a larger mesh cannot be drawn correctly.
    if (GrannyGetMeshVertexCount(e.mesh) > 65536) {
      ResErrorBox("granny mesh has more than 65,536 vertices");
      return false;
    }
    e.binding = GrannyNewMeshBinding(e.mesh, source, source);
    e.indices.resize(static_cast<size_t>(GrannyGetMeshIndexCount(e.mesh)));
    GrannyCopyMeshIndices(e.mesh, 2, e.indices.data());
    if (GrannyMeshIsRigid(e.mesh)) {
      if (forDrawing) {
        e.rigidVertices.resize(static_cast<size_t>(GrannyGetMeshVertexCount(e.mesh)) * 32);
        GrannyCopyMeshVertices(e.mesh, &GrannyPNT332VertexType, e.rigidVertices.data());
      }
    } else {
      e.deformer =
          GrannyNewMeshDeformer(GrannyGetMeshVertexType(e.mesh), &GrannyPNT332VertexType, GrannyDeformPositionNormal);
      if (!e.deformer) ResErrorBox("Granny didn't find a matching deformer for the vertex format used by mesh");
    }
    if (forDrawing) {
      e.materialCount = e.mesh->MaterialBindingCount;
      for (granny_material* material : e.mesh->MaterialBindings)
        e.materialTextures.push_back(FindMaterialTexture(material));
    }
  }
  return true;
}

bool C3dGrannyModelRes::LoadFromBytes(const std::string& name, std::span<const uint8_t> bytes) {
  ReleaseAll();
  if (!GrannyVersionsMatch_(2, 1, 0, 5)) {
    ResErrorBox(kVersionMismatch);
    return false;
  }
  m_animLib = C3dGrannyAnimLib::Instance();
  m_kind = KindOfName(name);
  if (m_kind < 0) return false;
  if (bytes.size() > 0x7FFFFFFF) return false;
  m_file = GrannyReadEntireFileFromMemory(static_cast<int32_t>(bytes.size()), bytes.data());
  if (!m_file) {
    ResErrorBox("Unable to load file .gr2 (C3dGrannyModelRes :: Load)");
    return false;
  }
  granny_file_info* info = GrannyGetFileInfo(m_file);
  // A file without a model has nothing to instantiate.
  if (!info || info->ModelCount == 0) {
    ResErrorBox("Unable to access file data .gr2");
    ReleaseAll();
    return false;
  }
  m_numTextures = info->TextureCount;
  m_textures.resize(static_cast<size_t>(m_numTextures));
  for (int32_t i = 0; i < m_numTextures; ++i) {
    granny_texture* t = info->Textures[static_cast<size_t>(i)];
    m_textures[static_cast<size_t>(i)].name = t->FromFileName.c_str();
    if (t->TextureType == GrannyColorMapTextureType && t->ImageCount == 1)
      m_textures[static_cast<size_t>(i)].texture = CreateTexture(t);
    else
      ResErrorBox("This sample only works with single-image : ColorMapTextureType textures");
  }
  m_model = info->Models[0];
  m_skeleton = m_model->Skeleton;
  m_instance = std::make_unique<C3dGrannyInstance>();
  if (!BuildInstance(m_model, true, *m_instance, m_maxBoneCount)) {
    ReleaseAll();
    return false;
  }
  m_localPose = GrannyNewLocalPose(m_maxBoneCount);
  FreeSections(m_file);
  for (const C3dGrannyMeshEntry& e : m_instance->meshes)
    if (GrannyGetMeshIndexCount(e.mesh) / 3 > kMaxTriangles) ResErrorBox("too many vertex granny model!");
  m_center = C3dVector();
  m_radius1 = m_radius2 = 10.0f;
  return true;
}

granny_control* C3dGrannyModelRes::PlayAnimation(int index, granny_model_instance* instance, granny_control* existing,
                                                 int loopCount) {
  if (existing) {
    GrannySetControlActive(existing, true);
    return existing;
  }
  granny_animation* animation = m_animLib ? m_animLib->GetAnimation(m_kind, index) : nullptr;
  if (!animation) return nullptr;
  granny_control* control = GrannyPlayControlledAnimation(0.0f, animation, instance);
  if (!control) return nullptr;
  GrannySetControlLoopCount(control, loopCount);
  return control;
}

void C3dGrannyModelRes::FreeControl(granny_control* control) {
  if (!control) return;
  GrannySetControlActive(control, false);
  GrannyFreeControl(control);
}

granny_world_pose* C3dGrannyModelRes::SampleAnimation(float seconds, granny_model_instance* instance) {
  if (!m_instance || !instance) return nullptr;
  GrannySetModelClock(instance, seconds);
  const granny_skeleton* skeleton = GrannyGetSourceSkeleton(instance);
  GrannySampleModelAnimations(instance, 0, skeleton->BoneCount, m_localPose);
  GrannyBuildWorldPose(skeleton, 0, skeleton->BoneCount, m_localPose, nullptr, m_instance->worldPose);
  GrannyFreeCompletedModelControls(instance);
  return m_instance->worldPose;
}

int C3dGrannyModelRes::GetMeshTriangleCount(int meshIndex) const {
  if (!m_instance || meshIndex < 0 || meshIndex >= m_instance->meshCount) return 0;
  return GrannyGetMeshIndexCount(m_instance->meshes[static_cast<size_t>(meshIndex)].mesh) / 3;
}

const void* C3dGrannyModelRes::GetRigidBinding(int meshIndex) const {
  if (!m_instance || meshIndex < 0 || meshIndex >= m_instance->meshCount) return nullptr;
  const C3dGrannyMeshEntry& e = m_instance->meshes[static_cast<size_t>(meshIndex)];
  return e.rigidVertices.empty() ? nullptr : e.rigidVertices.data();
}

const void* C3dGrannyModelRes::GetMeshDrawData(int meshIndex, CTexture** texture, const uint16_t** indices,
                                               int* triangleCount, C3dMatrix* drawMatrix, granny_world_pose* pose) {
  if (!m_instance || meshIndex < 0 || meshIndex >= m_instance->meshCount) return nullptr;
  C3dGrannyMeshEntry& e = m_instance->meshes[static_cast<size_t>(meshIndex)];
  granny_world_pose* usePose = pose ? pose : m_instance->worldPose;
  const float* composite = GrannyGetWorldPoseComposite4x4Array(usePose);
  const int32_t* bones = GrannyGetMeshBindingToBoneIndices(e.binding);
  if (texture) {
    *texture = nullptr;
    const granny_tri_material_group* groups = GrannyGetMeshTriangleGroups(e.mesh);
    if (groups && groups[0].MaterialIndex >= 0 && groups[0].MaterialIndex < e.materialCount) {
      C3dGrannyTextureEntry* entry = e.materialTextures[static_cast<size_t>(groups[0].MaterialIndex)];
      if (entry) *texture = entry->texture;
    }
  }
  if (indices) *indices = e.indices.data();
  if (triangleCount) *triangleCount = static_cast<int>(e.indices.size() / 3);
  if (!e.rigidVertices.empty()) {
    const C3dMatrix m = Reduce(GrannyGetWorldPoseComposite4x4(m_instance->worldPose, bones ? bones[0] : 0));
    if (drawMatrix) *drawMatrix = m;
    if (m_hairPivot && e.mesh->Name.find("hair_pivot") != std::string::npos) m_hairPivot->matrix = m;
    return e.rigidVertices.data();
  }
  if (!e.deformer) return nullptr;
  const int32_t count = GrannyGetMeshVertexCount(e.mesh);
  m_deformBuffer.resize(static_cast<size_t>(count) * 32);
  GrannyDeformVertices(e.deformer, bones, composite, count, GrannyGetMeshVertices(e.mesh), m_deformBuffer.data());
  if (drawMatrix) drawMatrix->MakeIdentity();
  return m_deformBuffer.data();
}

bool C3dGrannyModelRes::ProjectBounds(float rect[5], const C3dMatrix& view, const C3dMatrix& world,
                                      const C3dVector& camera) const {
  C3dMatrix turn;
  turn.MakeRotationZ(3.141592f);
  const C3dVector c = turn.TransformPoint(m_center);
  C3dMatrix m;
  m.SetProduct(world, view);
  const C3dVector v = m.TransformPoint(c);
  // A centre at or behind the eye has no place on the screen.
  if (!(v.z > 0.0f)) return false;
  const C3dVector d = camera - c;
  const float distance = d.Length();
  // The eye on the centre: treat it as straight above (factor 1).
  const float f = distance > 0.0f ? std::min(1.0f, std::fabs(d.y) / distance) : 1.0f;
  const float r = m_radius2 - (m_radius2 - m_radius1) * f;
  const float hx = std::sqrt(m_radius1 * m_radius1 / 2), hy = std::sqrt(r * r / 2);
  const float sx = g_renderer ? g_renderer->GetHpc() : 1.0f, sy = g_renderer ? g_renderer->GetVpc() : 1.0f;
  const float cx = g_renderer ? static_cast<float>(g_renderer->GetCenterX()) : 0.0f;
  const float cy = g_renderer ? static_cast<float>(g_renderer->GetCenterY()) : 0.0f;
  const int width = g_renderer ? g_renderer->GetWidth() : 0, height = g_renderer ? g_renderer->GetHeight() : 0;
  rect[0] = (v.x - hx) * sx / v.z + cx;
  rect[1] = (v.y - hy) * sy / v.z + cy;
  rect[2] = (v.x + hx) * sx / v.z + cx;
  rect[3] = (v.y + hy) * sy / v.z + cy;
  rect[4] = 1.0f / v.z;
  auto outside = [](float value, int limit) {
    const int i = static_cast<int>(value);
    return i < 0 || i > limit;
  };
  return !(outside(rect[0], width) && outside(rect[2], width) && outside(rect[1], height) && outside(rect[3], height));
}

void C3dGrannyModelRes::RebindSkeleton(const granny_model* other) {
  if (!m_instance || !other || !m_skeleton) return;
  for (C3dGrannyMeshEntry& e : m_instance->meshes) {
    GrannyFreeMeshBinding(e.binding);
    e.binding = GrannyNewMeshBinding(e.mesh, m_skeleton, other->Skeleton);
  }
}

bool C3dGrannyModelRes::FindHairPivot() {
  if (!m_hairPivot || !m_instance) return false;
  for (int32_t i = 0; i < m_instance->meshCount; ++i)
    if (m_instance->meshes[static_cast<size_t>(i)].mesh->Name.find("hair_pivot") != std::string::npos) {
      m_hairPivot->meshIndex = i;
      return true;
    }
  return false;
}

// --- animation library -------------------------------------------------------

bool C3dGrannyAnimLib::CreateInstance() {
  if (g_animLib) return false;
  g_animLib = new C3dGrannyAnimLib();
  return true;
}

void C3dGrannyAnimLib::DestroyInstance() {
  delete g_animLib;
  g_animLib = nullptr;
}

C3dGrannyAnimLib* C3dGrannyAnimLib::Instance() { return g_animLib; }

C3dGrannyAnimLib::C3dGrannyAnimLib() = default;

C3dGrannyAnimLib::~C3dGrannyAnimLib() { Release(); }

void C3dGrannyAnimLib::Release() {
  m_instance.reset();
  for (auto& row : m_table) std::fill(std::begin(row), std::end(row), nullptr);
  GrannyFreeLocalPose(m_localPose);
  m_localPose = nullptr;
  GrannyFreeFile(m_file);
  m_file = nullptr;
  for (granny_file* f : m_keptFiles) GrannyFreeFile(f);
  m_keptFiles.clear();
}

bool C3dGrannyAnimLib::Load(const std::string& name, int kind, int index) {
  if (!GrannyVersionsMatch_(2, 1, 0, 5)) {
    ResErrorBox(kVersionMismatch);
    return false;
  }
  if (kind < 0 || kind >= kKinds || index < 0 || index >= kIndices) return false;
  m_maxBoneCount = 0;
  ResFileBytes bytes;
  if (!bytes.Open(name)) return false;
  granny_file* file = GrannyReadEntireFileFromMemory(static_cast<int32_t>(bytes.Bytes().size()), bytes.Bytes().data());
  if (!file) return false;
  granny_file_info* info = GrannyGetFileInfo(file);
  m_lastName = name.substr(0, 259);
  if (!info || info->ModelCount == 0) {
    ResErrorBox("Unable to access file data .gr2");
    GrannyFreeFile(file);
    return false;
  }
  // The previous file stays loaded: its animations may be in the table.
  if (m_file) m_keptFiles.push_back(m_file);
  m_file = file;
  auto instance = std::make_unique<C3dGrannyInstance>();
  C3dGrannyModelRes builder;
  if (!builder.BuildInstance(info->Models[0], false, *instance, m_maxBoneCount)) return false;
  m_instance = std::move(instance);
  if (info->AnimationCount > 0) {
    m_table[kind][index] = LoadAnimation(m_lastName);
    if (!m_table[kind][index]) return false;
  }
  GrannyFreeLocalPose(m_localPose);
  m_localPose = GrannyNewLocalPose(m_maxBoneCount);
  FreeSections(m_file);
  return true;
}

granny_animation* C3dGrannyAnimLib::LoadAnimation(const std::string& name) {
  const std::string cut = name.substr(0, name.find('.'));
  const std::string fileName = cut + ".gr2";
  ResFileBytes bytes;
  if (!bytes.Open(fileName)) {
    ResErrorBox("Cannot find File : " + fileName);
    return nullptr;
  }
  granny_file* file = GrannyReadEntireFileFromMemory(static_cast<int32_t>(bytes.Bytes().size()), bytes.Bytes().data());
  granny_file_info* info = GrannyGetFileInfo(file);
  if (!info || info->AnimationCount != 1 || !m_instance) {
    ResErrorBox("This sample only supports single-animation files");
    GrannyFreeFile(file);
    return nullptr;
  }
  m_keptFiles.push_back(file);
  return info->Animations[0];
}

std::string C3dGrannyAnimLib::AnimationFileName(int kind, int index) const {
  if (kind < 0 || kind > 9 || index < 0 || index > 4) return {};
  if (index == 0) {
    const std::string job = m_jobClassName ? m_jobClassName(kKindJobs[kind]) : std::string();
    return job.empty() ? std::string() : "model\\3dmob\\" + job;
  }
  return "model\\3dmob_bone\\" + std::to_string(kind) + "_" + kAnimNames[index] + ".gr2";
}

granny_animation* C3dGrannyAnimLib::GetAnimation(int kind, int index) {
  // Both are checked before the table is read: it has room for 100 x 20.
  if (kind < 0 || kind >= kKinds || index < 0 || index >= kIndices) return nullptr;
  if (m_table[kind][index]) return m_table[kind][index];
  const std::string name = AnimationFileName(kind, index);
  if (name.empty() || !CFile::IsExist(name, false)) return nullptr;
  if (kind != 1) Load(name, kind, index);
  return m_table[kind][index];
}
