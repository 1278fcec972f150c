#include "platform/granny_runtime.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "platform/byte_reader.h"
#include "platform/clock.h"

const granny_data_type_definition GrannyPNT332VertexType = {0, 32};
const granny_data_type_definition GrannyPWNT3432VertexType = {1, 40};
const granny_pixel_layout GrannyRGBA8888PixelFormat = {0};

namespace {

constexpr uint32_t kVersion = 1;
// Limits that keep a hostile container from asking for absurd memory; far
// above anything the game's models use.
constexpr uint32_t kMaxTextureSide = 4096;
constexpr uint32_t kMaxBones = 1024;
constexpr uint32_t kMaxVertices = 1u << 20;
constexpr uint32_t kMaxIndices = 3u << 20;

// The container's own field kinds on top of the byte reader.
class Reader : public plat::ByteReader {
 public:
  using plat::ByteReader::ByteReader;
  // A text: u16 length, then the bytes.
  std::string Str() {
    const uint16_t n = U16();
    return Text(n);
  }
  // A count of records of at least minSize bytes each that must fit the rest.
  uint32_t Count(uint32_t minSize, uint32_t limit) {
    const uint32_t n = U32();
    if (n > limit) Fail();
    return Fits(n, minSize) ? n : 0;
  }
  void Floats(float* out, int n) {
    for (int i = 0; i < n; ++i) out[i] = F32();
  }
};

struct Transform {
  float p[3] = {0, 0, 0};
  float q[4] = {0, 0, 0, 1};
};

void Identity(float* m) {
  std::fill(m, m + 16, 0.0f);
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

// out = a * b (row vectors: a applies first). out may not alias.
void Mul(const float* a, const float* b, float* out) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      out[r * 4 + c] = a[r * 4] * b[c] + a[r * 4 + 1] * b[4 + c] + a[r * 4 + 2] * b[8 + c] + a[r * 4 + 3] * b[12 + c];
}

void FromTransform(const Transform& t, float* m) {
  const float x = t.q[0], y = t.q[1], z = t.q[2], w = t.q[3];
  // Row-vector form of the quaternion's rotation.
  m[0] = 1 - 2 * (y * y + z * z), m[1] = 2 * (x * y + w * z), m[2] = 2 * (x * z - w * y), m[3] = 0;
  m[4] = 2 * (x * y - w * z), m[5] = 1 - 2 * (x * x + z * z), m[6] = 2 * (y * z + w * x), m[7] = 0;
  m[8] = 2 * (x * z + w * y), m[9] = 2 * (y * z - w * x), m[10] = 1 - 2 * (x * x + y * y), m[11] = 0;
  m[12] = t.p[0], m[13] = t.p[1], m[14] = t.p[2], m[15] = 1;
}

void Slerp(const float* a, const float* b, float t, float* out) {
  float bb[4] = {b[0], b[1], b[2], b[3]};
  float cosom = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
  if (cosom < 0) {
    cosom = -cosom;
    for (float& v : bb) v = -v;
  }
  float s0 = 1 - t, s1 = t;
  if (cosom < 0.9995f) {
    const float omega = std::acos(cosom), sinom = std::sin(omega);
    s0 = std::sin((1 - t) * omega) / sinom;
    s1 = std::sin(t * omega) / sinom;
  }
  float len = 0;
  for (int i = 0; i < 4; ++i) {
    out[i] = s0 * a[i] + s1 * bb[i];
    len += out[i] * out[i];
  }
  len = std::sqrt(len);
  if (len > 0)
    for (int i = 0; i < 4; ++i) out[i] /= len;
}

// Keys: `stride` floats each, time first. Linear (or slerp) between the two
// keys around t; clamped at both ends.
void SampleKeys(const std::vector<float>& keys, int stride, float t, bool rotation, float* out) {
  const size_t n = keys.size() / static_cast<size_t>(stride);
  if (n == 0) return;
  const float* k = keys.data();
  const int values = stride - 1;
  if (n == 1 || t <= k[0]) {
    std::copy_n(k + 1, values, out);
    return;
  }
  const float* last = k + (n - 1) * static_cast<size_t>(stride);
  if (t >= last[0]) {
    std::copy_n(last + 1, values, out);
    return;
  }
  size_t i = 0;
  while (i + 1 < n && k[(i + 1) * static_cast<size_t>(stride)] <= t) ++i;
  const float* a = k + i * static_cast<size_t>(stride);
  const float* b = a + stride;
  const float span = b[0] - a[0];
  const float f = span > 0 ? (t - a[0]) / span : 0.0f;
  if (rotation) {
    Slerp(a + 1, b + 1, f, out);
  } else {
    for (int v = 0; v < values; ++v) out[v] = a[1 + v] + (b[1 + v] - a[1 + v]) * f;
  }
}

}  // namespace

struct granny_file {
  std::vector<std::unique_ptr<granny_texture>> textures;
  std::vector<std::unique_ptr<granny_material>> materials;
  std::vector<std::unique_ptr<granny_skeleton>> skeletons;
  std::vector<std::unique_ptr<granny_mesh>> meshes;
  std::vector<std::unique_ptr<granny_model>> models;
  std::vector<std::unique_ptr<granny_animation>> animations;
  granny_file_info info;
  uint32_t freedSections = 0;
};

struct granny_model_instance {
  const granny_model* model = nullptr;
  float clock = 0;
  std::vector<granny_control*> controls;  // in play order; not owned
};

struct granny_control {
  const granny_animation* animation = nullptr;
  granny_model_instance* instance = nullptr;  // null once the instance is freed
  float startTime = 0;
  int32_t loopCount = 1;
  bool active = true;
  // Per track, the skeleton bone it drives at the instance (-1 none).
  std::vector<int32_t> trackBones;
};

struct granny_local_pose {
  std::vector<Transform> bones;
};

struct granny_world_pose {
  std::vector<float> world;      // 16 per bone
  std::vector<float> composite;  // 16 per bone
};

struct granny_mesh_binding {
  std::vector<int32_t> toBone;
};

struct granny_mesh_deformer {
  int32_t deformationType = 0;
};

bool GrannyVersionsMatch_(int32_t major, int32_t minor, int32_t customization, int32_t build) {
  return major == 2 && minor == 1 && customization == 0 && build == 5;
}

granny_file* GrannyReadEntireFileFromMemory(int32_t size, const void* bytes) {
  if (size < 8 || !bytes) return nullptr;
  Reader r(bytes, static_cast<size_t>(size));
  if (r.U8() != 'T' || r.U8() != 'G' || r.U8() != 'R' || r.U8() != 'N' || r.U32() != kVersion) return nullptr;
  auto file = std::make_unique<granny_file>();

  for (uint32_t n = r.Count(19, 1u << 16); r.Ok() && n > 0; --n) {
    auto t = std::make_unique<granny_texture>();
    t->FromFileName = r.Str();
    t->TextureType = r.I32();
    const uint32_t w = r.U32(), h = r.U32(), images = r.U32();
    t->HasAlpha = r.U8() != 0;
    if (w == 0 || h == 0 || w > kMaxTextureSide || h > kMaxTextureSide || images > 16) {
      r.Fail();
      break;
    }
    const uint64_t bytesNeeded = uint64_t{w} * h * 4 * images;
    const std::span<const uint8_t> pixels = r.Bytes(bytesNeeded);
    if (!r.Ok()) break;
    t->Pixels.assign(pixels.begin(), pixels.end());
    t->Width = static_cast<int32_t>(w), t->Height = static_cast<int32_t>(h),
    t->ImageCount = static_cast<int32_t>(images);
    file->textures.push_back(std::move(t));
  }
  for (uint32_t n = r.Count(6, 1u << 16); r.Ok() && n > 0; --n) {
    auto m = std::make_unique<granny_material>();
    m->Name = r.Str();
    for (uint32_t maps = r.Count(8, 64); r.Ok() && maps > 0; --maps) {
      granny_material_map map;
      map.Type = r.I32();
      const int32_t texture = r.I32();
      if (texture >= static_cast<int64_t>(file->textures.size()) || texture < -1) r.Fail();
      if (r.Ok() && texture >= 0) map.Texture = file->textures[static_cast<size_t>(texture)].get();
      m->Maps.push_back(map);
    }
    file->materials.push_back(std::move(m));
  }
  for (uint32_t n = r.Count(6, 256); r.Ok() && n > 0; --n) {
    auto s = std::make_unique<granny_skeleton>();
    s->Name = r.Str();
    const uint32_t bones = r.Count(2 + 4 + 4 * 23, kMaxBones);
    for (uint32_t b = 0; r.Ok() && b < bones; ++b) {
      granny_bone bone;
      bone.Name = r.Str();
      bone.ParentIndex = r.I32();
      // Parents come first, so a pose is built in one pass.
      if (bone.ParentIndex < -1 || bone.ParentIndex >= static_cast<int32_t>(b)) r.Fail();
      r.Floats(bone.Position, 3);
      r.Floats(bone.Orientation, 4);
      r.Floats(bone.InverseWorld4x4, 16);
      s->Bones.push_back(std::move(bone));
    }
    s->BoneCount = static_cast<int32_t>(s->Bones.size());
    file->skeletons.push_back(std::move(s));
  }
  for (uint32_t n = r.Count(23, 1u << 16); r.Ok() && n > 0; --n) {
    auto m = std::make_unique<granny_mesh>();
    m->Name = r.Str();
    const uint8_t weighted = r.U8();
    m->VertexType = weighted ? &GrannyPWNT3432VertexType : &GrannyPNT332VertexType;
    const uint32_t vertices = r.Count(m->VertexType->stride, kMaxVertices);
    if (!r.Ok()) break;
    m->VertexCount = static_cast<int32_t>(vertices);
    m->Vertices.resize(static_cast<size_t>(vertices) * m->VertexType->stride);
    for (uint8_t& b : m->Vertices) b = r.U8();
    const uint32_t indices = r.Count(4, kMaxIndices);
    if (indices % 3 != 0) r.Fail();
    for (uint32_t i = 0; r.Ok() && i < indices; ++i) {
      const uint32_t index = r.U32();
      if (index >= vertices) r.Fail();
      m->Indices.push_back(index);
    }
    for (uint32_t b = r.Count(2, 256); r.Ok() && b > 0; --b) m->BoneBindings.push_back(r.Str());
    // Every vertex names a bone binding the mesh has, and a rigid mesh has one.
    if (r.Ok() && m->BoneBindings.empty()) r.Fail();
    if (r.Ok() && weighted) {
      for (int32_t v = 0; v < m->VertexCount; ++v) {
        const uint8_t* vertex = m->Vertices.data() + static_cast<size_t>(v) * 40;
        for (int k = 0; k < 4; ++k)
          if (vertex[12 + k] != 0 && vertex[16 + k] >= m->BoneBindings.size()) r.Fail();
      }
    }
    for (uint32_t g = r.Count(12, 1u << 16); r.Ok() && g > 0; --g) {
      granny_tri_material_group group;
      group.MaterialIndex = r.I32();
      const uint32_t first = r.U32(), count = r.U32();
      if (uint64_t{first} + count > indices / 3) r.Fail();
      group.TriFirst = static_cast<int32_t>(first), group.TriCount = static_cast<int32_t>(count);
      m->TriangleGroups.push_back(group);
    }
    for (uint32_t b = r.Count(4, 1u << 16); r.Ok() && b > 0; --b) {
      const int32_t material = r.I32();
      if (material < 0 || material >= static_cast<int64_t>(file->materials.size())) {
        r.Fail();
        break;
      }
      m->MaterialBindings.push_back(file->materials[static_cast<size_t>(material)].get());
    }
    m->MaterialBindingCount = static_cast<int32_t>(m->MaterialBindings.size());
    file->meshes.push_back(std::move(m));
  }
  for (uint32_t n = r.Count(10, 1u << 16); r.Ok() && n > 0; --n) {
    auto m = std::make_unique<granny_model>();
    m->Name = r.Str();
    const int32_t skeleton = r.I32();
    if (skeleton < 0 || skeleton >= static_cast<int64_t>(file->skeletons.size())) {
      r.Fail();
      break;
    }
    m->Skeleton = file->skeletons[static_cast<size_t>(skeleton)].get();
    for (uint32_t b = r.Count(4, 1u << 16); r.Ok() && b > 0; --b) {
      const int32_t mesh = r.I32();
      if (mesh < 0 || mesh >= static_cast<int64_t>(file->meshes.size())) {
        r.Fail();
        break;
      }
      m->MeshBindings.push_back({file->meshes[static_cast<size_t>(mesh)].get()});
    }
    m->MeshBindingCount = static_cast<int32_t>(m->MeshBindings.size());
    file->models.push_back(std::move(m));
  }
  for (uint32_t n = r.Count(10, 1u << 16); r.Ok() && n > 0; --n) {
    auto a = std::make_unique<granny_animation>();
    a->Name = r.Str();
    a->Duration = r.F32();
    if (!(a->Duration >= 0.0f && a->Duration < 1e6f)) r.Fail();
    for (uint32_t t = r.Count(10, kMaxBones); r.Ok() && t > 0; --t) {
      granny_track track;
      track.BoneName = r.Str();
      const uint32_t positions = r.Count(16, 1u << 20);
      for (uint32_t k = 0; r.Ok() && k < positions * 4; ++k) track.PositionKeys.push_back(r.F32());
      const uint32_t rotations = r.Count(20, 1u << 20);
      for (uint32_t k = 0; r.Ok() && k < rotations * 5; ++k) track.OrientationKeys.push_back(r.F32());
      a->Tracks.push_back(std::move(track));
    }
    file->animations.push_back(std::move(a));
  }
  if (!r.Ok() || !r.AtEnd()) return nullptr;

  granny_file_info& info = file->info;
  for (auto& t : file->textures) info.Textures.push_back(t.get());
  for (auto& m : file->materials) info.Materials.push_back(m.get());
  for (auto& s : file->skeletons) info.Skeletons.push_back(s.get());
  for (auto& m : file->meshes) info.Meshes.push_back(m.get());
  for (auto& m : file->models) info.Models.push_back(m.get());
  for (auto& a : file->animations) info.Animations.push_back(a.get());
  info.TextureCount = static_cast<int32_t>(info.Textures.size());
  info.MaterialCount = static_cast<int32_t>(info.Materials.size());
  info.SkeletonCount = static_cast<int32_t>(info.Skeletons.size());
  info.MeshCount = static_cast<int32_t>(info.Meshes.size());
  info.ModelCount = static_cast<int32_t>(info.Models.size());
  info.AnimationCount = static_cast<int32_t>(info.Animations.size());
  return file.release();
}

granny_file_info* GrannyGetFileInfo(granny_file* file) { return file ? &file->info : nullptr; }

void GrannyFreeFileSection(granny_file* file, int32_t section) {
  if (file && section >= 0 && section < 32) file->freedSections |= 1u << section;
}

void GrannyFreeFile(granny_file* file) { delete file; }

granny_model_instance* GrannyInstantiateModel(const granny_model* model) {
  if (!model || !model->Skeleton) return nullptr;
  auto* instance = new granny_model_instance;
  instance->model = model;
  return instance;
}

void GrannyFreeModelInstance(granny_model_instance* instance) {
  if (!instance) return;
  for (granny_control* c : instance->controls) c->instance = nullptr;
  delete instance;
}

const granny_skeleton* GrannyGetSourceSkeleton(const granny_model_instance* instance) {
  return instance ? instance->model->Skeleton : nullptr;
}

granny_world_pose* GrannyNewWorldPose(int32_t boneCount) {
  auto* pose = new granny_world_pose;
  const size_t n = static_cast<size_t>(std::clamp<int32_t>(boneCount, 0, static_cast<int32_t>(kMaxBones)));
  pose->world.resize(n * 16);
  pose->composite.resize(n * 16);
  for (size_t b = 0; b < n; ++b) {
    Identity(&pose->world[b * 16]);
    Identity(&pose->composite[b * 16]);
  }
  return pose;
}

void GrannyFreeWorldPose(granny_world_pose* pose) { delete pose; }

granny_local_pose* GrannyNewLocalPose(int32_t boneCount) {
  auto* pose = new granny_local_pose;
  pose->bones.resize(static_cast<size_t>(std::clamp<int32_t>(boneCount, 0, static_cast<int32_t>(kMaxBones))));
  return pose;
}

void GrannyFreeLocalPose(granny_local_pose* pose) { delete pose; }

granny_mesh_binding* GrannyNewMeshBinding(const granny_mesh* mesh, const granny_skeleton* from,
                                          const granny_skeleton* to) {
  if (!mesh || !to) return nullptr;
  auto* binding = new granny_mesh_binding;
  for (const std::string& name : mesh->BoneBindings) {
    int32_t bone = 0;
    for (size_t b = 0; b < to->Bones.size(); ++b)
      if (to->Bones[b].Name == name) {
        bone = static_cast<int32_t>(b);
        break;
      }
    binding->toBone.push_back(bone);
  }
  return binding;
}

void GrannyFreeMeshBinding(granny_mesh_binding* binding) { delete binding; }

const int32_t* GrannyGetMeshBindingToBoneIndices(const granny_mesh_binding* binding) {
  return binding ? binding->toBone.data() : nullptr;
}

int32_t GrannyGetMeshIndexCount(const granny_mesh* mesh) {
  return mesh ? static_cast<int32_t>(mesh->Indices.size()) : 0;
}

void GrannyCopyMeshIndices(const granny_mesh* mesh, int32_t bytesPerIndex, void* out) {
  if (!mesh || !out) return;
  if (bytesPerIndex == 2) {
    auto* o = static_cast<uint16_t*>(out);
    for (size_t i = 0; i < mesh->Indices.size(); ++i) o[i] = static_cast<uint16_t>(mesh->Indices[i]);
  } else if (bytesPerIndex == 4) {
    std::memcpy(out, mesh->Indices.data(), mesh->Indices.size() * 4);
  }
}

int32_t GrannyGetMeshVertexCount(const granny_mesh* mesh) { return mesh ? mesh->VertexCount : 0; }
const granny_data_type_definition* GrannyGetMeshVertexType(const granny_mesh* mesh) {
  return mesh ? mesh->VertexType : nullptr;
}
const void* GrannyGetMeshVertices(const granny_mesh* mesh) { return mesh ? mesh->Vertices.data() : nullptr; }

void GrannyCopyMeshVertices(const granny_mesh* mesh, const granny_data_type_definition* layout, void* out) {
  if (!mesh || !out || layout != &GrannyPNT332VertexType) return;
  auto* o = static_cast<granny_pnt332_vertex*>(out);
  const uint8_t* src = mesh->Vertices.data();
  for (int32_t v = 0; v < mesh->VertexCount; ++v, src += mesh->VertexType->stride) {
    if (mesh->VertexType == &GrannyPNT332VertexType) {
      std::memcpy(&o[v], src, 32);
    } else {
      std::memcpy(o[v].Position, src, 12);
      std::memcpy(o[v].Normal, src + 20, 12);
      std::memcpy(o[v].UV, src + 32, 8);
    }
  }
}

bool GrannyMeshIsRigid(const granny_mesh* mesh) { return mesh && mesh->VertexType == &GrannyPNT332VertexType; }

const granny_tri_material_group* GrannyGetMeshTriangleGroups(const granny_mesh* mesh) {
  return mesh && !mesh->TriangleGroups.empty() ? mesh->TriangleGroups.data() : nullptr;
}

granny_mesh_deformer* GrannyNewMeshDeformer(const granny_data_type_definition* input,
                                            const granny_data_type_definition* output, int32_t deformationType) {
  if (input != &GrannyPWNT3432VertexType || output != &GrannyPNT332VertexType ||
      deformationType != GrannyDeformPositionNormal)
    return nullptr;
  auto* d = new granny_mesh_deformer;
  d->deformationType = deformationType;
  return d;
}

void GrannyFreeMeshDeformer(granny_mesh_deformer* deformer) { delete deformer; }

void GrannyDeformVertices(const granny_mesh_deformer* deformer, const int32_t* boneIndices, const float* composite,
                          int32_t vertexCount, const void* source, void* destination) {
  if (!deformer || !boneIndices || !composite || !source || !destination) return;
  const auto* src = static_cast<const granny_pwnt3432_vertex*>(source);
  auto* dst = static_cast<granny_pnt332_vertex*>(destination);
  // Each bone's matrix rows are taken four floats at a time (the fourth lane
  // is computed and dropped) so the sums run in vector registers; every lane
  // multiplies and adds in the same order as a per-component sum, so the
  // results are the same to the bit.
  using Lanes = float __attribute__((vector_size(16)));
  auto row = [](const float* m) {
    Lanes r;
    std::memcpy(&r, m, sizeof r);
    return r;
  };
  for (int32_t v = 0; v < vertexCount; ++v) {
    const granny_pwnt3432_vertex& in = src[v];
    const float px = in.Position[0], py = in.Position[1], pz = in.Position[2];
    const float nx = in.Normal[0], ny = in.Normal[1], nz = in.Normal[2];
    Lanes p = {0, 0, 0, 0}, n = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
      if (in.BoneWeights[k] == 0) continue;
      const float w = static_cast<float>(in.BoneWeights[k]) * (1.0f / 255.0f);
      const float* m = composite + static_cast<size_t>(boneIndices[in.BoneIndices[k]]) * 16;
      const Lanes r0 = row(m), r1 = row(m + 4), r2 = row(m + 8), r3 = row(m + 12);
      p += w * (px * r0 + py * r1 + pz * r2 + r3);
      n += w * (nx * r0 + ny * r1 + nz * r2);
    }
    std::memcpy(dst[v].Position, &p, 12);
    std::memcpy(dst[v].Normal, &n, 12);
    dst[v].UV[0] = in.UV[0];
    dst[v].UV[1] = in.UV[1];
  }
}

const float* GrannyGetWorldPoseComposite4x4Array(const granny_world_pose* pose) {
  return pose ? pose->composite.data() : nullptr;
}

const float* GrannyGetWorldPoseComposite4x4(const granny_world_pose* pose, int32_t bone) {
  if (!pose || bone < 0 || static_cast<size_t>(bone) * 16 >= pose->composite.size()) return nullptr;
  return &pose->composite[static_cast<size_t>(bone) * 16];
}

granny_texture* GrannyGetMaterialTextureByType(const granny_material* material, int32_t type) {
  if (!material) return nullptr;
  for (const granny_material_map& map : material->Maps)
    if (map.Type == type && map.Texture) return map.Texture;
  return nullptr;
}

bool GrannyTextureHasAlpha(const granny_texture* texture) { return texture && texture->HasAlpha; }

bool GrannyCopyTextureImage(const granny_texture* texture, int32_t image, int32_t mipLevel,
                            const granny_pixel_layout* layout, int32_t width, int32_t height, int32_t stride,
                            void* out) {
  if (!texture || !out || layout != &GrannyRGBA8888PixelFormat || mipLevel != 0 || image < 0 ||
      image >= texture->ImageCount || width != texture->Width || height != texture->Height || stride < width * 4)
    return false;
  const size_t row = static_cast<size_t>(width) * 4;
  const uint8_t* src = texture->Pixels.data() + static_cast<size_t>(image) * row * static_cast<size_t>(height);
  for (int32_t y = 0; y < height; ++y)
    std::memcpy(static_cast<uint8_t*>(out) + static_cast<size_t>(y) * static_cast<size_t>(stride), src + y * row, row);
  return true;
}

granny_control* GrannyPlayControlledAnimation(float startTime, const granny_animation* animation,
                                              granny_model_instance* instance) {
  if (!animation || !instance) return nullptr;
  auto* c = new granny_control;
  c->animation = animation;
  c->instance = instance;
  c->startTime = startTime;
  const granny_skeleton* skeleton = instance->model->Skeleton;
  for (const granny_track& track : animation->Tracks) {
    int32_t bone = -1;
    for (size_t b = 0; b < skeleton->Bones.size(); ++b)
      if (skeleton->Bones[b].Name == track.BoneName) {
        bone = static_cast<int32_t>(b);
        break;
      }
    c->trackBones.push_back(bone);
  }
  instance->controls.push_back(c);
  return c;
}

void GrannySetControlActive(granny_control* control, bool active) {
  if (control) control->active = active;
}

void GrannySetControlLoopCount(granny_control* control, int32_t loopCount) {
  if (control) control->loopCount = std::max(0, loopCount);
}

void GrannyFreeControl(granny_control* control) {
  if (!control) return;
  if (control->instance) std::erase(control->instance->controls, control);
  delete control;
}

float GrannyGetControlDurationLeft(const granny_control* control) {
  if (!control || !control->instance) return 0.0f;
  if (control->loopCount == 0) return 1e30f;
  const float total = control->animation->Duration * static_cast<float>(control->loopCount);
  return std::max(0.0f, total - (control->instance->clock - control->startTime));
}

void GrannySetModelClock(granny_model_instance* instance, float seconds) {
  if (instance) instance->clock = seconds;
}

void GrannySampleModelAnimations(const granny_model_instance* instance, int32_t firstBone, int32_t boneCount,
                                 granny_local_pose* pose) {
  if (!instance || !pose) return;
  const granny_skeleton* skeleton = instance->model->Skeleton;
  const int32_t end =
      std::min<int32_t>({firstBone + boneCount, skeleton->BoneCount, static_cast<int32_t>(pose->bones.size())});
  for (int32_t b = std::max(0, firstBone); b < end; ++b) {
    Transform& t = pose->bones[static_cast<size_t>(b)];
    std::copy_n(skeleton->Bones[static_cast<size_t>(b)].Position, 3, t.p);
    std::copy_n(skeleton->Bones[static_cast<size_t>(b)].Orientation, 4, t.q);
  }
  for (const granny_control* c : instance->controls) {
    if (!c->active) continue;
    const float duration = c->animation->Duration;
    float local = instance->clock - c->startTime;
    if (local < 0) local = 0;
    if (duration > 0) {
      if (c->loopCount > 0 && local >= duration * static_cast<float>(c->loopCount)) {
        local = duration;  // a finished control holds its last pose
      } else {
        local = std::fmod(local, duration);
      }
    } else {
      local = 0;
    }
    for (size_t k = 0; k < c->animation->Tracks.size(); ++k) {
      const int32_t b = c->trackBones[k];
      if (b < std::max(0, firstBone) || b >= end) continue;
      const granny_track& track = c->animation->Tracks[k];
      Transform& t = pose->bones[static_cast<size_t>(b)];
      SampleKeys(track.PositionKeys, 4, local, false, t.p);
      SampleKeys(track.OrientationKeys, 5, local, true, t.q);
    }
  }
}

void GrannyBuildWorldPose(const granny_skeleton* skeleton, int32_t firstBone, int32_t boneCount,
                          const granny_local_pose* localPose, const float* offset, granny_world_pose* worldPose) {
  if (!skeleton || !localPose || !worldPose) return;
  const int32_t end =
      std::min<int32_t>({firstBone + boneCount, skeleton->BoneCount, static_cast<int32_t>(localPose->bones.size()),
                         static_cast<int32_t>(worldPose->world.size() / 16)});
  float local[16];
  for (int32_t b = std::max(0, firstBone); b < end; ++b) {
    const granny_bone& bone = skeleton->Bones[static_cast<size_t>(b)];
    FromTransform(localPose->bones[static_cast<size_t>(b)], local);
    float* world = &worldPose->world[static_cast<size_t>(b) * 16];
    if (bone.ParentIndex >= 0) {
      Mul(local, &worldPose->world[static_cast<size_t>(bone.ParentIndex) * 16], world);
    } else if (offset) {
      Mul(local, offset, world);
    } else {
      std::copy_n(local, 16, world);
    }
    Mul(bone.InverseWorld4x4, world, &worldPose->composite[static_cast<size_t>(b) * 16]);
  }
}

void GrannyFreeCompletedModelControls(granny_model_instance*) {}

void GrannyGetSystemSeconds(granny_system_clock* out) {
  if (!out) return;
  *out = {};
  out->Data[0] = plat::GetTickMs();
}

float GrannyGetSecondsElapsed(const granny_system_clock* start, const granny_system_clock* end) {
  if (!start || !end) return 0.0f;
  // Wrap-safe millisecond difference.
  return static_cast<float>(static_cast<int32_t>(end->Data[0] - start->Data[0])) / 1000.0f;
}
