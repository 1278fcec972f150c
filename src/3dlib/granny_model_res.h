#pragma once
// C3dGrannyModelRes: the resource of a skinned model ("gr2"), read, posed,
// animated and deformed through our model runtime (platform/granny_runtime).
// C3dGrannyAnimLib: the process-wide table of animations by model kind and
// animation index, filled from files on first use. Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "3dmath/math3d.h"
#include "resource/res.h"

struct granny_file;
struct granny_model;
struct granny_skeleton;
struct granny_mesh;
struct granny_material;
struct granny_model_instance;
struct granny_world_pose;
struct granny_local_pose;
struct granny_mesh_binding;
struct granny_mesh_deformer;
struct granny_animation;
struct granny_control;
struct granny_texture;
class CTexture;
struct C3dRect;

struct C3dGrannyTextureEntry {
  const char* name = nullptr;   // points into the Granny file
  CTexture* texture = nullptr;  // owned by the model, or null
};

struct C3dGrannyMeshEntry {
  granny_mesh* mesh = nullptr;
  granny_mesh_binding* binding = nullptr;
  granny_mesh_deformer* deformer = nullptr;
  std::vector<uint16_t> indices;
  std::vector<uint8_t> rigidVertices;  // PNT332 copy of a rigid mesh, else empty
  int32_t materialCount = 0;
  std::vector<C3dGrannyTextureEntry*> materialTextures;
};

struct C3dGrannyInstance {
  C3dGrannyInstance() = default;
  ~C3dGrannyInstance();
  C3dGrannyInstance(const C3dGrannyInstance&) = delete;
  C3dGrannyInstance& operator=(const C3dGrannyInstance&) = delete;

  granny_model_instance* modelInstance = nullptr;
  granny_world_pose* worldPose = nullptr;
  int32_t meshCount = 0;
  std::vector<C3dGrannyMeshEntry> meshes;
};

// Set by the actor: the mesh index of the hair pivot and its last draw matrix.
struct C3dGrannyHairPivot {
  int32_t meshIndex = -1;
  C3dMatrix matrix;
};

class C3dGrannyAnimLib;

class C3dGrannyModelRes : public CRes {
 public:
  C3dGrannyModelRes();
  ~C3dGrannyModelRes() override;

  std::unique_ptr<CRes> Clone() const override;
  bool Load(const std::string& fullName) override;
  void Reset() override;
  // The load on a file image; name gives the kind (the number after '_').
  bool LoadFromBytes(const std::string& name, std::span<const uint8_t> bytes);
  // The kind encoded in a file name; -1 when it has no '_'.
  static int KindOfName(const std::string& name);

  granny_control* PlayAnimation(int index, granny_model_instance* instance, granny_control* existing, int loopCount);
  void FreeControl(granny_control* control);
  granny_world_pose* SampleAnimation(float seconds, granny_model_instance* instance);
  int GetMeshTriangleCount(int meshIndex) const;
  const void* GetRigidBinding(int meshIndex) const;
  // Vertex data in the PNT332 layout, or null (no such mesh or no deformer).
  const void* GetMeshDrawData(int meshIndex, CTexture** texture, const uint16_t** indices, int* triangleCount,
                              C3dMatrix* drawMatrix, granny_world_pose* pose);
  // rect: left, top, right, bottom, 1/z. False when the centre is behind the
  // eye or the rectangle lies wholly off screen.
  bool ProjectBounds(float rect[5], const C3dMatrix& view, const C3dMatrix& world, const C3dVector& camera) const;
  void RebindSkeleton(const granny_model* other);
  bool FindHairPivot();
  // Fills an instance of a model; forDrawing adds rigid vertex copies and
  // material textures (the animation library builds without them). False for
  // a mesh above 65,536 vertices.
  bool BuildInstance(granny_model* model, bool forDrawing, C3dGrannyInstance& out, int32_t& maxBones);

  granny_file* m_file = nullptr;
  int32_t m_numTextures = 0;
  std::vector<C3dGrannyTextureEntry> m_textures;
  std::unique_ptr<C3dGrannyInstance> m_instance;
  int32_t m_maxBoneCount = 0;
  granny_local_pose* m_localPose = nullptr;
  // The deformed vertices of the last deformable mesh asked for, owned here
  // and sized to that mesh (the pointer GetMeshDrawData returns stays valid
  // until the next call).
  std::vector<uint8_t> m_deformBuffer;
  granny_model* m_model = nullptr;
  C3dVector m_center;
  float m_radius1 = 10.0f, m_radius2 = 10.0f;
  C3dGrannyAnimLib* m_animLib = nullptr;
  int32_t m_kind = 0;
  C3dGrannyHairPivot* m_hairPivot = nullptr;
  granny_skeleton* m_skeleton = nullptr;

 private:
  CTexture* CreateTexture(granny_texture* texture);
  C3dGrannyTextureEntry* FindMaterialTexture(granny_material* material);
  void ReleaseAll();
};

class C3dGrannyAnimLib {
 public:
  static constexpr int kKinds = 100, kIndices = 20;
  // The job class name of a job id (from the session data); set at start-up.
  using JobClassNameFunc = std::string (*)(int job);

  static bool CreateInstance();
  static void DestroyInstance();
  static C3dGrannyAnimLib* Instance();

  bool Load(const std::string& name, int kind, int index);
  granny_animation* GetAnimation(int kind, int index);
  void Release();
  void SetJobClassNameFunc(JobClassNameFunc func) { m_jobClassName = func; }
  // The file name GetAnimation loads for (kind, index); empty when none.
  std::string AnimationFileName(int kind, int index) const;

 private:
  C3dGrannyAnimLib();
  ~C3dGrannyAnimLib();
  granny_animation* LoadAnimation(const std::string& name);

  granny_file* m_file = nullptr;
  std::unique_ptr<C3dGrannyInstance> m_instance;
  int32_t m_maxBoneCount = 0;
  granny_local_pose* m_localPose = nullptr;
  std::string m_lastName;
  granny_animation* m_table[kKinds][kIndices] = {};
  // Files whose animations the table points into; kept until Release.
  std::vector<granny_file*> m_keptFiles;
  JobClassNameFunc m_jobClassName = nullptr;
};
