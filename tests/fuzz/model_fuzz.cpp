// Models: placed models (.rsm), vertex-animated models (.rsx), and our model
// container (.gr2) both through the runtime (instantiate, animate, deform)
// and through the model resource (draw data); picked by the first byte.

#include <cstdint>
#include <vector>

#include "3dlib/anim_model_res.h"
#include "3dlib/granny_model_res.h"
#include "3dlib/model_res.h"
#include "3dlib/tex_mgr.h"
#include "3dmath/math3d.h"
#include "fuzz_support.h"
#include "platform/granny_runtime.h"

namespace {

// Every model of the file posed at two times, every mesh deformed.
void RunContainer(std::span<const uint8_t> bytes) {
  granny_file* file = GrannyReadEntireFileFromMemory(static_cast<int32_t>(bytes.size()), bytes.data());
  if (!file) return;
  granny_file_info* info = GrannyGetFileInfo(file);
  for (int32_t m = 0; info && m < info->ModelCount; ++m) {
    granny_model_instance* instance = GrannyInstantiateModel(info->Models[static_cast<size_t>(m)]);
    if (!instance) continue;
    const granny_skeleton* skeleton = GrannyGetSourceSkeleton(instance);
    const int32_t bones = skeleton ? skeleton->BoneCount : 0;
    granny_local_pose* local = GrannyNewLocalPose(bones);
    granny_world_pose* world = GrannyNewWorldPose(bones);
    std::vector<granny_control*> controls;
    for (int32_t a = 0; a < info->AnimationCount; ++a)
      controls.push_back(GrannyPlayControlledAnimation(0, info->Animations[static_cast<size_t>(a)], instance));
    for (float t : {0.0f, 0.7f}) {
      GrannySetModelClock(instance, t);
      GrannySampleModelAnimations(instance, 0, bones, local);
      GrannyBuildWorldPose(skeleton, 0, bones, local, nullptr, world);
    }
    const granny_model* model = info->Models[static_cast<size_t>(m)];
    for (int32_t b = 0; b < model->MeshBindingCount; ++b) {
      const granny_mesh* mesh = model->MeshBindings[static_cast<size_t>(b)].Mesh;
      if (!mesh || !skeleton) continue;
      granny_mesh_binding* binding = GrannyNewMeshBinding(mesh, skeleton, skeleton);
      granny_mesh_deformer* deformer =
          GrannyNewMeshDeformer(GrannyGetMeshVertexType(mesh), &GrannyPNT332VertexType, GrannyDeformPositionNormal);
      if (binding && deformer) {
        std::vector<granny_pnt332_vertex> out(static_cast<size_t>(GrannyGetMeshVertexCount(mesh)));
        GrannyDeformVertices(deformer, GrannyGetMeshBindingToBoneIndices(binding),
                             GrannyGetWorldPoseComposite4x4Array(world), GrannyGetMeshVertexCount(mesh),
                             GrannyGetMeshVertices(mesh), out.data());
        std::vector<uint16_t> indices(static_cast<size_t>(GrannyGetMeshIndexCount(mesh)));
        GrannyCopyMeshIndices(mesh, 2, indices.data());
      }
      if (deformer) GrannyFreeMeshDeformer(deformer);
      if (binding) GrannyFreeMeshBinding(binding);
    }
    for (granny_control* c : controls)
      if (c) GrannyFreeControl(c);
    GrannyFreeModelInstance(instance);
    GrannyFreeWorldPose(world);
    GrannyFreeLocalPose(local);
  }
  GrannyFreeFile(file);
}

void RunModelRes(std::span<const uint8_t> bytes) {
  C3dGrannyModelRes res;
  if (!res.LoadFromBytes("fuzz_3.gr2", bytes) || !res.m_instance) return;
  if (granny_model_instance* instance = GrannyInstantiateModel(res.m_model)) {
    (void)res.SampleAnimation(0.5f, instance);
    GrannyFreeModelInstance(instance);
  }
  for (int i = 0; i < res.m_instance->meshCount; ++i) {
    CTexture* texture = nullptr;
    const uint16_t* indices = nullptr;
    int triangles = 0;
    C3dMatrix matrix;
    (void)res.GetMeshDrawData(i, &texture, &indices, &triangles, &matrix, nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  static const bool textures = CTexMgr::CreateInstance();
  static const bool anims = C3dGrannyAnimLib::CreateInstance();
  (void)textures, (void)anims;
  fuzz::Input in(data, size);
  switch (in.Select(4)) {
    case 0: {
      C3dModelRes rsm;
      (void)rsm.LoadFromBytes(in.Rest());
      break;
    }
    case 1: {
      C3dAnimModelRes rsx;
      (void)rsx.LoadFromBytes(in.Rest());
      break;
    }
    case 2:
      RunContainer(in.Rest());
      break;
    default:
      RunModelRes(in.Rest());
      break;
  }
  fuzz::EndInput();
  return 0;
}
