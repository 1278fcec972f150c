// Models on the CPU: loading a 5,000-face static model from its file image
// (faces sorted, normals and smoothing groups computed; no texture manager,
// so the figure is the parse alone), projecting and queueing a 3,000-face
// node of four textures through the renderer on the recording device with
// logging off (the flush is not timed: the renderer bench covers it), and
// our runtime's deformer on 10,000 vertices of four weights each.
// Targets: 10 ms, 0.3 ms and 0.3 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "3dlib/actor.h"
#include "3dlib/device.h"
#include "3dlib/model_res.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "platform/gfx_record.h"
#include "platform/granny_runtime.h"
#include "tools/model_writers.h"

namespace {

void BM_LoadStaticModel5000Faces(benchmark::State& state) {
  const auto bytes = tools::WriteRsm(tools::MakeGridRsm(5000, 4));
  for (auto _ : state) {
    C3dModelRes model;
    benchmark::DoNotOptimize(model.LoadFromBytes(bytes));
    benchmark::DoNotOptimize(model.m_objectList.front());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadStaticModel5000Faces)->Unit(benchmark::kMillisecond);

void BM_RenderNode3000Faces(benchmark::State& state) {
  auto device = std::make_unique<plat::GfxRecordDevice>(800, 600);
  plat::GfxRecordDevice* rec = device.get();
  rec->SetLogging(false);
  g_3dDevice.InitializeWithDevice(std::move(device), 6);
  auto renderer = std::make_unique<CRenderer>(k3dPixel8888, rec);
  renderer->SetViewport(800, 600);
  g_renderer = renderer.get();
  // Four textures (blank ones: no picture loader), so the node queues four
  // primitives and the flush makes four draws.
  CTexMgr::CreateInstance();
  {
    C3dModelRes model;
    model.LoadFromBytes(tools::WriteRsm(tools::MakeGridRsm(3000, 4)));
    C3dActor actor;
    actor.SetModel(&model);
    actor.ComputeBounds(C3dVector(0, 1, 0), C3dVector(1, 1, 1), C3dVector(0.3f, 0.3f, 0.3f));
    // Looking down on the grid (its faces turn toward the eye) from 200
    // units: the whole grid is on screen and no face is culled.
    C3dMatrix view;
    view.MakeRotationX(kPi3d / 2);
    view.AppendTranslation(C3dVector(0, 0, 200));
    for (auto _ : state) {
      actor.Render(view, true);
      renderer->ClearRenderLists();
    }
    // The triangles one frame sends to the device: all 3,000 faces must be
    // kept for the figure to mean what it says.
    actor.Render(view, true);
    rec->SetLogging(true);
    rec->ClearLog();
    renderer->DrawScene();
    size_t triangles = 0;
    for (const auto& draw : rec->Draws())
      triangles += (draw.indices.empty() ? draw.vertices.size() / sizeof(D3DTLVERTEX) : draw.indices.size()) / 3;
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["draws"] = static_cast<double>(rec->Draws().size());
  }
  CTexMgr::DestroyInstance();
  g_renderer = nullptr;
  renderer.reset();
  g_3dDevice.DestroyObjects();
}
BENCHMARK(BM_RenderNode3000Faces)->Unit(benchmark::kMicrosecond);

void BM_DeformVertices10000(benchmark::State& state) {
  constexpr int kVertices = 10000, kBones = 24;
  std::vector<granny_pwnt3432_vertex> source(kVertices);
  for (int i = 0; i < kVertices; ++i) {
    granny_pwnt3432_vertex& v = source[static_cast<size_t>(i)];
    v = {{float(i % 100), float(i / 100), float(i % 7)},
         {64, 64, 64, 63},
         {uint8_t(i % kBones), uint8_t((i + 5) % kBones), uint8_t((i + 11) % kBones), uint8_t((i + 17) % kBones)},
         {0, 1, 0},
         {0.5f, 0.5f}};
  }
  std::vector<int32_t> boneIndices(kBones);
  for (int b = 0; b < kBones; ++b) boneIndices[static_cast<size_t>(b)] = kBones - 1 - b;
  std::vector<float> composite(kBones * 16);
  for (int b = 0; b < kBones; ++b) {
    float* m = &composite[static_cast<size_t>(b) * 16];
    const float c = 0.9f + 0.004f * float(b), s = 0.1f;
    const float rows[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, float(b), 2, -float(b), 1};
    for (int k = 0; k < 16; ++k) m[k] = rows[k];
  }
  std::vector<granny_pnt332_vertex> out(kVertices);
  granny_mesh_deformer* deformer =
      GrannyNewMeshDeformer(&GrannyPWNT3432VertexType, &GrannyPNT332VertexType, GrannyDeformPositionNormal);
  for (auto _ : state) {
    GrannyDeformVertices(deformer, boneIndices.data(), composite.data(), kVertices, source.data(), out.data());
    benchmark::ClobberMemory();
  }
  GrannyFreeMeshDeformer(deformer);
  state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_DeformVertices10000)->Unit(benchmark::kMicrosecond);

}  // namespace
