#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "3dlib/granny_model_res.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "platform/granny_runtime.h"
#include "resource/res.h"
#include "tools/model_writers.h"

namespace {

std::vector<std::string> g_boxes;
void RecordBox(const plat::BoxText& text) { g_boxes.push_back(text.InServiceCodePage()); }

// Two bones (root, arm at x = 1), a skinned triangle half on each bone, a rigid
// "head_hair_pivot" mesh on the arm, a texture, and a one-second animation
// that moves the arm from x = 1 to x = 3.
tools::GrnFile SampleFile() {
  tools::GrnFile f;
  tools::GrnTexture t;
  t.name = "skin.bmp";
  t.width = 2, t.height = 1;
  t.rgba = {10, 20, 30, 40, 50, 60, 70, 80};
  f.textures = {t, t};
  f.textures[1].name = "multi.bmp";
  f.textures[1].images = 2;
  f.textures[1].rgba.resize(16);
  f.materials = {{"m", {{GrannyDiffuseMaterialMapType, 0}}}, {"n", {{GrannyDiffuseMaterialMapType, 1}}}};
  tools::GrnSkeleton s;
  s.name = "sk";
  tools::GrnBone root, arm;
  root.name = "root";
  arm.name = "arm";
  arm.parent = 0;
  arm.position[0] = 1;
  arm.inverseWorld[12] = -1;
  s.bones = {root, arm};
  f.skeletons = {s};
  tools::GrnMesh skinned;
  skinned.name = "body";
  skinned.weighted = true;
  granny_pwnt3432_vertex v{};
  v.Normal[1] = 1;
  v.BoneWeights[0] = 255;
  skinned.skinned = {v, v, v};
  skinned.skinned[1].Position[0] = 1;
  skinned.skinned[1].BoneIndices[0] = 1;
  skinned.skinned[2].BoneWeights[0] = 128, skinned.skinned[2].BoneWeights[1] = 127;
  skinned.skinned[2].BoneIndices[1] = 1;
  skinned.skinned[2].Position[2] = 1;
  skinned.indices = {0, 1, 2};
  skinned.boneBindings = {"root", "arm"};
  skinned.groups = {{0, 0, 1}};
  skinned.materials = {0};
  tools::GrnMesh rigid;
  rigid.name = "head_hair_pivot";
  rigid.rigid.resize(3);
  rigid.indices = {0, 1, 2};
  rigid.boneBindings = {"arm"};
  rigid.groups = {{0, 0, 1}};
  rigid.materials = {1};
  f.meshes = {skinned, rigid};
  f.models = {{"model", 0, {0, 1}}};
  tools::GrnAnimation a;
  a.name = "swing";
  a.duration = 1.0f;
  a.tracks = {{"arm", {{0, 1, 0, 0}, {1, 3, 0, 0}}, {}}};
  f.animations = {a};
  return f;
}

TEST(GrannyRuntime, ReadsDeformsAndAnimates) {
  const auto bytes = tools::WriteGranny(SampleFile());
  granny_file* file = GrannyReadEntireFileFromMemory(static_cast<int32_t>(bytes.size()), bytes.data());
  ASSERT_NE(file, nullptr);
  granny_file_info* info = GrannyGetFileInfo(file);
  ASSERT_EQ(info->ModelCount, 1);
  granny_model* model = info->Models[0];
  granny_model_instance* instance = GrannyInstantiateModel(model);
  const granny_skeleton* skeleton = GrannyGetSourceSkeleton(instance);
  granny_local_pose* local = GrannyNewLocalPose(skeleton->BoneCount);
  granny_world_pose* world = GrannyNewWorldPose(skeleton->BoneCount);
  granny_control* control = GrannyPlayControlledAnimation(0, info->Animations[0], instance);
  GrannySetControlLoopCount(control, 1);
  granny_mesh* mesh = model->MeshBindings[0].Mesh;
  granny_mesh_binding* binding = GrannyNewMeshBinding(mesh, skeleton, skeleton);
  granny_mesh_deformer* deformer =
      GrannyNewMeshDeformer(GrannyGetMeshVertexType(mesh), &GrannyPNT332VertexType, GrannyDeformPositionNormal);
  ASSERT_NE(deformer, nullptr);
  EXPECT_EQ(GrannyNewMeshDeformer(&GrannyPNT332VertexType, &GrannyPNT332VertexType, 2), nullptr);
  granny_pnt332_vertex out[3];
  for (float t : {0.0f, 0.5f, 1.0f, 5.0f}) {
    GrannySetModelClock(instance, t);
    GrannySampleModelAnimations(instance, 0, skeleton->BoneCount, local);
    GrannyBuildWorldPose(skeleton, 0, skeleton->BoneCount, local, nullptr, world);
    GrannyFreeCompletedModelControls(instance);
    GrannyDeformVertices(deformer, GrannyGetMeshBindingToBoneIndices(binding),
                         GrannyGetWorldPoseComposite4x4Array(world), 3, GrannyGetMeshVertices(mesh), out);
    // The arm moves by 2 over the second; a finished control holds its end.
    const float shift = 2.0f * std::min(t, 1.0f);
    EXPECT_NEAR(out[0].Position[0], 0.0f, 1e-5f);
    EXPECT_NEAR(out[1].Position[0], 1.0f + shift, 1e-5f) << t;
    EXPECT_NEAR(out[2].Position[0], shift * 127.0f / 255.0f, 1e-5f);
    EXPECT_NEAR(out[1].Normal[1], 1.0f, 1e-5f);
  }
  EXPECT_FLOAT_EQ(GrannyGetControlDurationLeft(control), 0.0f);
  GrannySetModelClock(instance, 0.25f);
  EXPECT_NEAR(GrannyGetControlDurationLeft(control), 0.75f, 1e-6f);
  GrannySetControlLoopCount(control, 0);
  EXPECT_GT(GrannyGetControlDurationLeft(control), 1e6f);
  // The instance may go first: the control is only detached.
  GrannyFreeModelInstance(instance);
  EXPECT_FLOAT_EQ(GrannyGetControlDurationLeft(control), 0.0f);
  GrannyFreeControl(control);
  GrannyFreeMeshDeformer(deformer);
  GrannyFreeMeshBinding(binding);
  GrannyFreeWorldPose(world);
  GrannyFreeLocalPose(local);
  GrannyFreeFile(file);

  granny_system_clock a, b;
  GrannyGetSystemSeconds(&a);
  b = a;
  b.Data[0] += 1500;
  EXPECT_FLOAT_EQ(GrannyGetSecondsElapsed(&a, &b), 1.5f);
  a.Data[0] = 0xFFFFFF00u, b.Data[0] = 0x100;  // across the wrap
  EXPECT_FLOAT_EQ(GrannyGetSecondsElapsed(&a, &b), 0.512f);
}

TEST(GrannyRuntime, RefusesBadContainers) {
  const auto bytes = tools::WriteGranny(SampleFile());
  for (size_t n = 0; n < bytes.size(); ++n)
    EXPECT_EQ(GrannyReadEntireFileFromMemory(static_cast<int32_t>(n), bytes.data()), nullptr) << n;
  std::mt19937 rng(9);
  for (int round = 0; round < 400; ++round) {
    auto noisy = bytes;
    for (int k = 0; k < 3; ++k) noisy[8 + rng() % (noisy.size() - 8)] = static_cast<uint8_t>(rng());
    GrannyFreeFile(GrannyReadEntireFileFromMemory(static_cast<int32_t>(noisy.size()), noisy.data()));
  }
  tools::GrnFile badIndex = SampleFile();
  badIndex.meshes[0].indices[1] = 3;
  auto b1 = tools::WriteGranny(badIndex);
  EXPECT_EQ(GrannyReadEntireFileFromMemory(static_cast<int32_t>(b1.size()), b1.data()), nullptr);
  tools::GrnFile badBone = SampleFile();
  badBone.meshes[0].skinned[0].BoneIndices[0] = 2;
  auto b2 = tools::WriteGranny(badBone);
  EXPECT_EQ(GrannyReadEntireFileFromMemory(static_cast<int32_t>(b2.size()), b2.data()), nullptr);
}

// Random vertices of one to four bones (some weights zero, some bones
// repeated) against the weighted sum worked out in double precision.
TEST(GrannyRuntime, DeformerBlendsUpToFourBones) {
  constexpr int kVertices = 200, kBones = 5;
  std::mt19937 rng(17);
  auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  std::vector<float> composite(kBones * 16);
  for (int b = 0; b < kBones; ++b) {
    float* m = &composite[static_cast<size_t>(b) * 16];
    for (int k = 0; k < 16; ++k) m[k] = uniform(-2, 2);
    m[3] = m[7] = m[11] = 0, m[15] = 1;
  }
  const int32_t boneIndices[3] = {4, 0, 2};  // the mesh's bindings into the skeleton
  std::vector<granny_pwnt3432_vertex> in(kVertices);
  for (granny_pwnt3432_vertex& v : in) {
    const int used = 1 + static_cast<int>(rng() % 4);
    int left = 255;
    for (int k = 0; k < 4; ++k) {
      const int w = k + 1 == used ? left : k < used ? static_cast<int>(rng() % static_cast<unsigned>(left + 1)) : 0;
      v.BoneWeights[k] = static_cast<uint8_t>(w);
      v.BoneIndices[k] = static_cast<uint8_t>(rng() % 3);
      left -= w;
    }
    for (float& f : v.Position) f = uniform(-50, 50);
    for (float& f : v.Normal) f = uniform(-1, 1);
    v.UV[0] = uniform(0, 1), v.UV[1] = uniform(0, 1);
  }
  granny_mesh_deformer* deformer =
      GrannyNewMeshDeformer(&GrannyPWNT3432VertexType, &GrannyPNT332VertexType, GrannyDeformPositionNormal);
  std::vector<granny_pnt332_vertex> out(kVertices);
  GrannyDeformVertices(deformer, boneIndices, composite.data(), kVertices, in.data(), out.data());
  GrannyFreeMeshDeformer(deformer);
  for (int i = 0; i < kVertices; ++i) {
    const granny_pwnt3432_vertex& v = in[static_cast<size_t>(i)];
    double p[3] = {0, 0, 0}, n[3] = {0, 0, 0};
    for (int k = 0; k < 4; ++k) {
      const double w = v.BoneWeights[k] / 255.0;
      const float* m = &composite[static_cast<size_t>(boneIndices[v.BoneIndices[k]]) * 16];
      for (int c = 0; c < 3; ++c) {
        p[c] += w * (v.Position[0] * double(m[c]) + v.Position[1] * double(m[4 + c]) +
                     v.Position[2] * double(m[8 + c]) + m[12 + c]);
        n[c] += w * (v.Normal[0] * double(m[c]) + v.Normal[1] * double(m[4 + c]) + v.Normal[2] * double(m[8 + c]));
      }
    }
    const granny_pnt332_vertex& o = out[static_cast<size_t>(i)];
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(o.Position[c], p[c], 1e-3) << i;
      EXPECT_NEAR(o.Normal[c], n[c], 1e-4) << i;
    }
    EXPECT_EQ(o.UV[0], v.UV[0]);
    EXPECT_EQ(o.UV[1], v.UV[1]);
  }
}

class GrannyModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_boxes.clear();
    SetResErrorBoxHandler(&RecordBox);
    ASSERT_TRUE(CTexMgr::CreateInstance());
    ASSERT_TRUE(C3dGrannyAnimLib::CreateInstance());
  }
  void TearDown() override {
    C3dGrannyAnimLib::DestroyInstance();
    CTexMgr::DestroyInstance();
    SetResErrorBoxHandler(nullptr);
  }
};

TEST_F(GrannyModelTest, KindComesFromTheName) {
  EXPECT_EQ(C3dGrannyModelRes::KindOfName("model\\3dmob\\abc_12.gr2"), 12);
  EXPECT_EQ(C3dGrannyModelRes::KindOfName("abc_12345.gr2"), 1234);
  EXPECT_EQ(C3dGrannyModelRes::KindOfName("abc_x.gr2"), 0);
  EXPECT_EQ(C3dGrannyModelRes::KindOfName("abc.gr2"), -1);
  C3dGrannyModelRes res;
  EXPECT_FALSE(res.LoadFromBytes("abc.gr2", tools::WriteGranny(SampleFile())));
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(GrannyModelTest, LoadsMeshesTexturesAndDrawData) {
  C3dGrannyModelRes res;
  ASSERT_TRUE(res.LoadFromBytes("m_3.gr2", tools::WriteGranny(SampleFile())));
  EXPECT_EQ(res.m_kind, 3);
  ASSERT_EQ(res.m_instance->meshCount, 2);
  ASSERT_NE(res.m_textures[0].texture, nullptr);
  EXPECT_EQ(res.m_textures[1].texture, nullptr);  // two images: not a single-image colour map
  ASSERT_FALSE(g_boxes.empty());
  EXPECT_EQ(g_boxes[0], "This sample only works with single-image : ColorMapTextureType textures");
  EXPECT_EQ(res.GetMeshTriangleCount(0), 1);
  EXPECT_EQ(res.GetRigidBinding(0), nullptr);
  EXPECT_NE(res.GetRigidBinding(1), nullptr);
  EXPECT_EQ(res.GetMeshTriangleCount(7), 0);

  C3dGrannyHairPivot pivot;
  res.m_hairPivot = &pivot;
  ASSERT_TRUE(res.FindHairPivot());
  EXPECT_EQ(pivot.meshIndex, 1);
  granny_model_instance* instance = GrannyInstantiateModel(res.m_model);
  ASSERT_NE(res.SampleAnimation(0.0f, instance), nullptr);
  CTexture* texture = nullptr;
  const uint16_t* indices = nullptr;
  int triangles = 0;
  C3dMatrix m;
  const void* data = res.GetMeshDrawData(0, &texture, &indices, &triangles, &m, nullptr);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(texture, res.m_textures[0].texture);
  EXPECT_EQ(triangles, 1);
  EXPECT_TRUE(m.IsIdentity());
  EXPECT_EQ(data, res.m_deformBuffer.data());  // the model's own buffer, sized to the mesh
  EXPECT_EQ(res.m_deformBuffer.size(), 3u * 32u);
  data = res.GetMeshDrawData(1, &texture, &indices, &triangles, &m, nullptr);
  EXPECT_EQ(data, res.GetRigidBinding(1));
  EXPECT_EQ(texture, nullptr);               // its material's texture was refused
  EXPECT_FLOAT_EQ(pivot.matrix.m[9], 0.0f);  // arm composite at rest: identity
  EXPECT_EQ(res.GetMeshDrawData(9, &texture, &indices, &triangles, &m, nullptr), nullptr);

  // No animation files exist here: nothing plays, an existing control is reused.
  EXPECT_EQ(res.PlayAnimation(1, instance, nullptr, 0), nullptr);
  const auto bytes = tools::WriteGranny(SampleFile());
  granny_file* file = GrannyReadEntireFileFromMemory(static_cast<int32_t>(bytes.size()), bytes.data());
  granny_control* control = GrannyPlayControlledAnimation(0, GrannyGetFileInfo(file)->Animations[0], instance);
  EXPECT_EQ(res.PlayAnimation(4, instance, control, 3), control);
  res.FreeControl(control);
  GrannyFreeModelInstance(instance);
  GrannyFreeFile(file);
}

TEST_F(GrannyModelTest, ProjectBoundsAndTheAnimationTableAreChecked) {
  C3dGrannyModelRes res;
  ASSERT_TRUE(res.LoadFromBytes("m_0.gr2", tools::WriteGranny(SampleFile())));
  CRenderer renderer(0, nullptr);
  renderer.SetViewport(640, 480);
  g_renderer = &renderer;
  C3dMatrix view, world;
  float rect[5] = {};
  view.MakeTranslation(0, 0, 100);
  EXPECT_TRUE(res.ProjectBounds(rect, view, world, C3dVector(0, 0, -100)));
  EXPECT_LT(rect[0], rect[2]);
  EXPECT_FLOAT_EQ(rect[4], 0.01f);
  // Eye on the centre and model behind the eye: no rectangle.
  view.MakeTranslation(0, 0, 0);
  EXPECT_FALSE(res.ProjectBounds(rect, view, world, C3dVector(0, 0, 0)));
  view.MakeTranslation(0, 0, -50);
  EXPECT_FALSE(res.ProjectBounds(rect, view, world, C3dVector(0, 0, 50)));
  g_renderer = nullptr;

  C3dGrannyAnimLib* lib = C3dGrannyAnimLib::Instance();
  EXPECT_EQ(lib->GetAnimation(10, 1), nullptr);
  EXPECT_EQ(lib->GetAnimation(3, 5), nullptr);
  EXPECT_EQ(lib->GetAnimation(-1, 0), nullptr);
  EXPECT_EQ(lib->GetAnimation(99, 19), nullptr);
  EXPECT_EQ(lib->GetAnimation(1000, 0), nullptr);
  EXPECT_EQ(lib->AnimationFileName(2, 1), "model\\3dmob_bone\\2_move.gr2");
  // The standing animation is the file the kind's job names (the program
  // gives the session's job names); a job without a name has none.
  lib->SetJobClassNameFunc([](int job) { return job == 722 ? std::string() : "job" + std::to_string(job) + ".gr2"; });
  EXPECT_EQ(lib->AnimationFileName(0, 0), "model\\3dmob\\job1288.gr2");
  EXPECT_EQ(lib->AnimationFileName(4, 0), "model\\3dmob\\job1000.gr2");
  EXPECT_EQ(lib->AnimationFileName(9, 0), "model\\3dmob\\job1287.gr2");
  EXPECT_EQ(lib->AnimationFileName(1, 0), "");
  EXPECT_EQ(lib->GetAnimation(0, 0), nullptr);  // no such file
  lib->SetJobClassNameFunc(nullptr);
  EXPECT_EQ(lib->AnimationFileName(0, 0), "");
}

}  // namespace
