#pragma once
// Our own small skinned-model runtime, standing in for the commercial one the
// game was written against. It offers exactly the calls the model resource,
// the animation library and the Granny actors make, with the same names and
// roles: files, models and skeletons, mesh bindings, deformers (at most four
// weights per vertex), animations (linear positions, slerped rotations),
// controls, model clocks and system clocks.
//
// It reads a simple container of our own, written by tools/granny_writer
// ("TGRN" version 1, described below). Original model files are not read.
//
// Container, little-endian, fields back to back; str = u16 length + bytes:
//   "TGRN", u32 version (1)
//   u32 textures:  str file name, u32 type (0 colour map), u32 width,
//                  u32 height, u32 images, u8 has-alpha, then images x width x
//                  height x 4 bytes R, G, B, A (rows top-down)
//   u32 materials: str name, u32 maps: (u32 type, i32 texture index or -1)
//   u32 skeletons: str name, u32 bones: str name, i32 parent (-1 or an
//                  earlier bone), 3 f32 position, 4 f32 orientation (x, y, z,
//                  w), 16 f32 inverse world matrix of the rest pose
//   u32 meshes:    str name, u8 weighted, u32 vertices (rigid: 32-byte
//                  PNT332; weighted: 40-byte PWNT3432), u32 indices (u32
//                  each), u32 bone bindings (str bone name), u32 triangle
//                  groups (i32 material index, u32 first triangle, u32
//                  triangle count), u32 material bindings (i32 material)
//   u32 models:    str name, i32 skeleton, u32 mesh bindings (i32 mesh)
//   u32 animations: str name, f32 duration (s), u32 tracks: str bone name,
//                  u32 position keys (f32 time, 3 f32), u32 orientation keys
//                  (f32 time, 4 f32)
// Every count, index and size is checked; a file that breaks any rule is not
// read at all (GrannyReadEntireFileFromMemory returns null).
//
// Matrices are 4 x 4 floats, row-major, used with row vectors (p' = p * M;
// translation in elements 12 to 14), like the engine's C3dMatrix.
// Threads: objects are used by one thread at a time; nothing is shared.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct granny_data_type_definition {
  int32_t id;       // 0 PNT332, 1 PWNT3432
  uint32_t stride;  // bytes per vertex
};
// Position, normal, texture coordinate: 8 floats.
extern const granny_data_type_definition GrannyPNT332VertexType;
// Position, 4 weight bytes (sum 255), 4 bone-binding index bytes, normal, uv.
extern const granny_data_type_definition GrannyPWNT3432VertexType;

struct granny_pixel_layout {
  int32_t id;  // 0: 8-bit R, G, B, A in that byte order
};
extern const granny_pixel_layout GrannyRGBA8888PixelFormat;

struct granny_pnt332_vertex {
  float Position[3];
  float Normal[3];
  float UV[2];
};
static_assert(sizeof(granny_pnt332_vertex) == 32);

struct granny_pwnt3432_vertex {
  float Position[3];
  uint8_t BoneWeights[4];
  uint8_t BoneIndices[4];
  float Normal[3];
  float UV[2];
};
static_assert(sizeof(granny_pwnt3432_vertex) == 40);

inline constexpr int32_t GrannyColorMapTextureType = 0;
// The material map type the engine takes its diffuse texture from.
inline constexpr int32_t GrannyDiffuseMaterialMapType = 2;
// The deformation the deformers perform: positions and normals.
inline constexpr int32_t GrannyDeformPositionNormal = 2;

struct granny_texture {
  std::string FromFileName;
  int32_t TextureType = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t ImageCount = 0;
  bool HasAlpha = false;
  std::vector<uint8_t> Pixels;  // ImageCount images, RGBA
};

struct granny_material_map {
  int32_t Type = 0;
  granny_texture* Texture = nullptr;
};

struct granny_material {
  std::string Name;
  std::vector<granny_material_map> Maps;
};

struct granny_bone {
  std::string Name;
  int32_t ParentIndex = -1;
  float Position[3] = {0, 0, 0};
  float Orientation[4] = {0, 0, 0, 1};
  float InverseWorld4x4[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

struct granny_skeleton {
  std::string Name;
  int32_t BoneCount = 0;
  std::vector<granny_bone> Bones;
};

struct granny_tri_material_group {
  int32_t MaterialIndex = 0;
  int32_t TriFirst = 0;
  int32_t TriCount = 0;
};

struct granny_mesh {
  std::string Name;
  const granny_data_type_definition* VertexType = nullptr;
  int32_t VertexCount = 0;
  std::vector<uint8_t> Vertices;  // VertexCount x stride
  std::vector<uint32_t> Indices;
  std::vector<std::string> BoneBindings;
  std::vector<granny_tri_material_group> TriangleGroups;
  std::vector<granny_material*> MaterialBindings;
  int32_t MaterialBindingCount = 0;
};

struct granny_model_mesh_binding {
  granny_mesh* Mesh = nullptr;
};

struct granny_model {
  std::string Name;
  granny_skeleton* Skeleton = nullptr;
  int32_t MeshBindingCount = 0;
  std::vector<granny_model_mesh_binding> MeshBindings;
};

struct granny_track {
  std::string BoneName;
  std::vector<float> PositionKeys;     // time, x, y, z
  std::vector<float> OrientationKeys;  // time, x, y, z, w
};

struct granny_animation {
  std::string Name;
  float Duration = 0;
  std::vector<granny_track> Tracks;
};

struct granny_file_info {
  int32_t TextureCount = 0, MaterialCount = 0, SkeletonCount = 0, MeshCount = 0, ModelCount = 0, AnimationCount = 0;
  std::vector<granny_texture*> Textures;
  std::vector<granny_material*> Materials;
  std::vector<granny_skeleton*> Skeletons;
  std::vector<granny_mesh*> Meshes;
  std::vector<granny_model*> Models;
  std::vector<granny_animation*> Animations;
};

struct granny_file;
struct granny_model_instance;
struct granny_control;
struct granny_local_pose;
struct granny_world_pose;
struct granny_mesh_binding;
struct granny_mesh_deformer;

// A system-clock stamp (16 bytes, as callers keep them in their records).
struct granny_system_clock {
  uint32_t Data[4] = {0, 0, 0, 0};
};

// The runtime's version is 2.1.0.5; true when the caller expects it.
// NOLINTNEXTLINE(readability-identifier-naming): the interface's own name.
bool GrannyVersionsMatch_(int32_t major, int32_t minor, int32_t customization, int32_t build);

// Files: null when the bytes are not a valid container. The info and every
// object in it live until GrannyFreeFile.
granny_file* GrannyReadEntireFileFromMemory(int32_t size, const void* bytes);
granny_file_info* GrannyGetFileInfo(granny_file* file);
// The container has one section; freeing a section number only records it
// (the objects stay, as callers read them after freeing sections).
void GrannyFreeFileSection(granny_file* file, int32_t section);
void GrannyFreeFile(granny_file* file);

// Instances, poses and bindings. An instance must not outlive its file.
granny_model_instance* GrannyInstantiateModel(const granny_model* model);
// Controls still attached are detached (their owners still free them).
void GrannyFreeModelInstance(granny_model_instance* instance);
const granny_skeleton* GrannyGetSourceSkeleton(const granny_model_instance* instance);
granny_world_pose* GrannyNewWorldPose(int32_t boneCount);
void GrannyFreeWorldPose(granny_world_pose* pose);
granny_local_pose* GrannyNewLocalPose(int32_t boneCount);
void GrannyFreeLocalPose(granny_local_pose* pose);
// Maps each of the mesh's bone bindings to a bone of `to` by name (bone 0
// when the name is missing). from is where the mesh was authored; kept for
// the call's shape.
granny_mesh_binding* GrannyNewMeshBinding(const granny_mesh* mesh, const granny_skeleton* from,
                                          const granny_skeleton* to);
void GrannyFreeMeshBinding(granny_mesh_binding* binding);
const int32_t* GrannyGetMeshBindingToBoneIndices(const granny_mesh_binding* binding);

// Meshes.
int32_t GrannyGetMeshIndexCount(const granny_mesh* mesh);
// bytesPerIndex 2 or 4; 2 truncates (callers refuse meshes above 65,536 vertices).
void GrannyCopyMeshIndices(const granny_mesh* mesh, int32_t bytesPerIndex, void* out);
int32_t GrannyGetMeshVertexCount(const granny_mesh* mesh);
const granny_data_type_definition* GrannyGetMeshVertexType(const granny_mesh* mesh);
const void* GrannyGetMeshVertices(const granny_mesh* mesh);
// Only PNT332 output is supported (the only layout the engine draws).
void GrannyCopyMeshVertices(const granny_mesh* mesh, const granny_data_type_definition* layout, void* out);
// Rigid: stored unweighted (one bone, its first bone binding).
bool GrannyMeshIsRigid(const granny_mesh* mesh);
const granny_tri_material_group* GrannyGetMeshTriangleGroups(const granny_mesh* mesh);

// Deformers: weighted input to PNT332 output; null for any other pair.
granny_mesh_deformer* GrannyNewMeshDeformer(const granny_data_type_definition* input,
                                            const granny_data_type_definition* output, int32_t deformationType);
void GrannyFreeMeshDeformer(granny_mesh_deformer* deformer);
// Each vertex: the weighted sum (weights / 255) of its position and normal
// through composite[boneIndices[vertex bone index]]. Normals are not
// renormalised (lighting clamps its dot product).
void GrannyDeformVertices(const granny_mesh_deformer* deformer, const int32_t* boneIndices, const float* composite,
                          int32_t vertexCount, const void* source, void* destination);
const float* GrannyGetWorldPoseComposite4x4Array(const granny_world_pose* pose);
const float* GrannyGetWorldPoseComposite4x4(const granny_world_pose* pose, int32_t bone);

// Materials and textures.
granny_texture* GrannyGetMaterialTextureByType(const granny_material* material, int32_t type);
bool GrannyTextureHasAlpha(const granny_texture* texture);
// Copies image `image` (mip level 0 only) at its own size; false for any
// other level, image, layout or size, or a stride below width x 4.
bool GrannyCopyTextureImage(const granny_texture* texture, int32_t image, int32_t mipLevel,
                            const granny_pixel_layout* layout, int32_t width, int32_t height, int32_t stride,
                            void* out);

// Controls: owned by the caller that played them, freed only by
// GrannyFreeControl. A control with loop count 0 repeats without end; with n,
// it plays n times and then holds its last pose.
granny_control* GrannyPlayControlledAnimation(float startTime, const granny_animation* animation,
                                              granny_model_instance* instance);
void GrannySetControlActive(granny_control* control, bool active);
void GrannySetControlLoopCount(granny_control* control, int32_t loopCount);
void GrannyFreeControl(granny_control* control);
// Seconds until the control's last loop ends at the instance's clock; a large
// value for endless controls; 0 once complete.
float GrannyGetControlDurationLeft(const granny_control* control);
void GrannySetModelClock(granny_model_instance* instance, float seconds);
// Rest pose, then every active control in play order over the bones its
// animation has tracks for (a later control replaces an earlier one's bones).
void GrannySampleModelAnimations(const granny_model_instance* instance, int32_t firstBone, int32_t boneCount,
                                 granny_local_pose* pose);
// offset: a 4 x 4 matrix applied after the root, or null.
void GrannyBuildWorldPose(const granny_skeleton* skeleton, int32_t firstBone, int32_t boneCount,
                          const granny_local_pose* localPose, const float* offset, granny_world_pose* worldPose);
// Controls belong to the callers that played them, who keep pointers to them;
// so completed controls are never freed behind their backs: they stay and
// hold their last pose. Kept for the call's shape.
void GrannyFreeCompletedModelControls(granny_model_instance* instance);

// System clock (the platform clock's milliseconds).
void GrannyGetSystemSeconds(granny_system_clock* out);
float GrannyGetSecondsElapsed(const granny_system_clock* start, const granny_system_clock* end);
