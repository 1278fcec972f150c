#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "3dlib/actor.h"
#include "3dlib/anim_model_res.h"
#include "3dlib/mesh.h"
#include "3dlib/model_res.h"
#include "3dlib/node.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "resource/res.h"
#include "tools/model_writers.h"

namespace {

std::vector<std::string> g_boxes;
// The texts as the box shows them.
void RecordBox(const plat::BoxText& text) { g_boxes.push_back(text.Utf8()); }

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_boxes.clear();
    SetResErrorBoxHandler(&RecordBox);
    ASSERT_TRUE(CTexMgr::CreateInstance());
  }
  void TearDown() override {
    CTexMgr::DestroyInstance();
    SetResErrorBoxHandler(nullptr);
  }
};

tools::RsmFile TwoNodeFile(uint8_t minor) {
  tools::RsmFile f = tools::MakeGridRsm(4, 2);
  f.minor = minor;
  f.alpha = 200;
  tools::RsmNode child;
  child.name = "child";
  child.parent = "grid";
  child.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  child.texVertices = {{0, 0, 0}, {0xFF, 1, 0}, {0, 0, 1}};
  child.faces.push_back({});
  child.faces[0].smoothGroup = 5;
  child.offset[9] = 10;  // translation x
  f.nodes.push_back(child);
  f.rootName = "child";
  f.posKeys = {{0, {1, 2, 3}}, {10, {4, 5, 6}}};
  f.volumes = {{{1, 2, 3}, {0, 0, 0}, {0, 0, 0}, 0}, {{1, 1, 1}, {0, 0, 0}, {0, 0, 0}, 7}};
  return f;
}

TEST_F(ModelTest, StaticModelReadsEveryVersion) {
  for (uint8_t minor = 0; minor <= 5; ++minor) {
    SCOPED_TRACE(minor);
    C3dModelRes res;
    ASSERT_TRUE(res.LoadFromBytes(tools::WriteRsm(TwoNodeFile(minor))));
    ASSERT_EQ(res.m_objectList.size(), 2u);
    C3dModelNode* root = res.m_objectList.front();
    C3dModelNode* child = res.FindNode("child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parent, root);
    EXPECT_EQ(root->children.front(), child);
    EXPECT_EQ(res.m_alpha, minor >= 4 ? 200 : 255);
    // Vertices carry the offset matrix.
    EXPECT_FLOAT_EQ(child->mesh->vertices[1].x, 11.0f);
    // 1.1 has 8-byte texture vertices (white) and 20-byte faces (group 0).
    EXPECT_EQ(child->mesh->texVertices[1].color, minor == 1 ? 0xFFFFFFFFu : 0xFFu);
    EXPECT_EQ(child->mesh->faces[0].smoothGroup, minor == 1 ? 0 : 5);
    EXPECT_EQ(child->posKeyFrames.size(), minor < 5 ? 2u : 0u);
    EXPECT_TRUE(root->posKeyFrames.empty());
    ASSERT_EQ(res.m_volumeList.size(), minor >= 2 ? 2u : 0u);
    if (minor >= 2) {
      const C3dVolume* v = res.m_volumeList.front();
      EXPECT_FLOAT_EQ(v->size[0], minor >= 3 ? 4.0f : 1.0f);
      EXPECT_FLOAT_EQ(v->size[2], minor >= 3 ? 6.0f : 3.0f);
      EXPECT_FLOAT_EQ(res.m_volumeList.back()->size[0], 1.0f);
    }
    EXPECT_EQ(root->textures.size(), 2u);
    EXPECT_TRUE(g_boxes.empty());
  }
}

TEST_F(ModelTest, FacesAreStableSortedByTextureAndSmoothedPerGroup) {
  tools::RsmFile f;
  f.textures = {"a.bmp", "b.bmp"};
  tools::RsmNode n;
  n.name = "n";
  n.textures = {0, 1};
  n.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
  n.texVertices = {{}, {}, {}, {}};
  tools::RsmFace a, b, c;
  a.texture = 1, a.smoothGroup = 0;
  b.texture = 0, b.smoothGroup = 1, b.vertex[2] = 3;
  c.texture = 1, c.smoothGroup = 0, c.vertex[2] = 3, c.twoSided = 1;
  n.faces = {a, b, c};
  f.nodes = {n};
  C3dModelRes res;
  ASSERT_TRUE(res.LoadFromBytes(tools::WriteRsm(f)));
  const C3dMesh& m = *res.m_objectList.front()->mesh;
  ASSERT_EQ(m.faceCount, 3);
  EXPECT_EQ(m.faces[0].texture, 0);
  EXPECT_EQ(m.faces[1].twoSided, 0);  // a before c
  EXPECT_EQ(m.faces[2].twoSided, 1);
  // Vertex 0 is shared by groups 0 and 1: its corner normal differs by group.
  const C3dVector g1 = m.cornerNormals[0 * 3 + 0];
  const C3dVector g0 = m.cornerNormals[1 * 3 + 0];
  EXPECT_GT(std::fabs(g1.x - g0.x) + std::fabs(g1.y - g0.y) + std::fabs(g1.z - g0.z), 0.1f);
  EXPECT_NEAR(g0.Length(), 1.0f, 1e-5f);
}

TEST_F(ModelTest, BadIndicesDropTheFaceAndMeshesBeyondTheFacesReachLoad) {
  tools::RsmFile f = tools::MakeGridRsm(2);
  tools::RsmFace bad;
  bad.vertex[1] = 999;
  tools::RsmFace badTex;
  badTex.texVertex[2] = 999;
  tools::RsmFace badGroup;
  badGroup.smoothGroup = 32;
  f.nodes[0].faces.insert(f.nodes[0].faces.end(), {bad, badTex, badGroup});
  f.nodes[0].textures.push_back(55);  // outside the table: fallback texture
  C3dModelRes res;
  ASSERT_TRUE(res.LoadFromBytes(tools::WriteRsm(f)));
  EXPECT_EQ(res.m_objectList.front()->mesh->faceCount, 2);
  EXPECT_EQ(res.m_objectList.front()->textures.back(), CTexMgr::Instance()->GetFallbackTexture());

  // Faces name vertices with 16 bits, so vertices past 65,535 belong to no
  // face; the node loads whole all the same, and its faces keep their
  // highest vertex.
  tools::RsmFile big = tools::MakeGridRsm(2);
  big.nodes[0].vertices.resize(65537);
  big.nodes[0].vertices[65535] = {7, 8, 9};
  big.nodes[0].vertices[65536] = {-5, -6, -7};
  tools::RsmFace far;
  far.vertex[2] = 65535;
  big.nodes[0].faces.push_back(far);
  g_boxes.clear();
  C3dModelRes large;
  ASSERT_TRUE(large.LoadFromBytes(tools::WriteRsm(big)));
  EXPECT_TRUE(g_boxes.empty());
  const C3dMesh& mesh = *large.m_objectList.front()->mesh;
  EXPECT_EQ(mesh.vertexCount, 65537);
  EXPECT_EQ(mesh.faceCount, static_cast<int32_t>(big.nodes[0].faces.size()));
  EXPECT_EQ(mesh.vertices[65536].x, -5.0f);
  const C3dFace& last = mesh.faces.back();  // the sort keeps file order within texture 0
  EXPECT_EQ(last.vertex[2], 65535);
  EXPECT_EQ(mesh.faceNormals.size(), mesh.faces.size());
}

TEST_F(ModelTest, WrongMagicVersionAndTruncationFailCleanly) {
  C3dModelRes res;
  auto bytes = tools::WriteRsm(TwoNodeFile(4));
  auto wrong = bytes;
  wrong[0] = 'X';
  EXPECT_FALSE(res.LoadFromBytes(wrong));
  EXPECT_EQ(g_boxes.back(), "잘못된 포맷의 모델파일임.");
  wrong = bytes;
  wrong[5] = 6;
  EXPECT_FALSE(res.LoadFromBytes(wrong));
  EXPECT_EQ(g_boxes.back(), "지원되지 않는 버젼입니다. 내용물이 깨져있을 수 있습니다");
  for (size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_FALSE(res.LoadFromBytes(std::span(bytes.data(), n))) << n;
    EXPECT_TRUE(res.m_objectList.empty());
  }
  std::mt19937 rng(3);
  for (int round = 0; round < 300; ++round) {
    auto noisy = bytes;
    for (int k = 0; k < 4; ++k) noisy[6 + rng() % (noisy.size() - 6)] = static_cast<uint8_t>(rng());
    res.LoadFromBytes(noisy);  // either result; never a crash or overread
  }
}

tools::RsxFile AnimFile(uint8_t minor, bool shared) {
  tools::RsxFile f;
  f.minor = minor;
  f.frameCount = 2;
  f.textures = {"x.bmp"};
  tools::RsxNode n;
  n.name = "n";
  n.textures = {0};
  n.vertexCount = 3;
  n.frames = {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}}};
  n.texVertexCount = 3;
  n.shared = shared;
  n.texFrames = {{{0, 0, 0}, {0xFF, 0, 0}, {0, 0, 0}}};
  if (!shared) n.texFrames.push_back(n.texFrames[0]);
  n.faces.push_back({});
  tools::RsxNode child = n;
  child.name = "c";
  child.parent = "n";
  f.nodes = {n, child};
  return f;
}

TEST_F(ModelTest, AnimatedModelReadsVersionsAndLights) {
  for (uint8_t minor : {1, 2, 3, 4}) {
    SCOPED_TRACE(minor);
    tools::RsxFile f = AnimFile(minor, true);
    f.factor = 2.5f, f.valueC = 77;
    C3dAnimModelRes res;
    ASSERT_TRUE(res.LoadFromBytes(tools::WriteRsx(f)));
    EXPECT_FLOAT_EQ(res.m_factor, minor >= 2 ? 2.5f : 1.0f);
    EXPECT_EQ(res.m_valueC, minor == 3 ? 77 : 255);
    ASSERT_EQ(res.m_objectList.size(), 2u);
    C3dAnimNode* n = res.m_objectList.front();
    EXPECT_TRUE(n->frames[1].texVertices.empty());
    EXPECT_EQ(res.FindNode("c")->parent, n);
    // Flat light straight along the face normal: full diffuse.
    n->Light(g_identityMatrix, 1, C3dVector(0, 1, 0), C3dVector(1, 1, 1), C3dVector(0, 0, 0), 1, 0x80);
    const uint32_t lit = n->colors[0];
    EXPECT_EQ(n->colors[1], 0x80808080u);  // non-zero texture colour: scale 128
    EXPECT_TRUE(lit == 0x80FFFFFFu || lit == 0x80000000u);
    n->Light(g_identityMatrix, 0, C3dVector(0, 1, 0), C3dVector(1, 1, 1), C3dVector(0, 0, 0), 9, 0x80);
    EXPECT_EQ(g_boxes.back(), "Invalid Shade Type");
    EXPECT_EQ(res.FindNode("c")->colors[0], 0x80FFFFFFu);
    // Frames out of range light white instead of reading past the frames.
    n->Light(g_identityMatrix, 7, C3dVector(0, 1, 0), C3dVector(1, 1, 1), C3dVector(0, 0, 0), 2, 0xFF);
    EXPECT_EQ(n->colors[0], 0xFFFFFFFFu);
  }
}

TEST_F(ModelTest, AnimatedModelLeavesTexturesOthersHoldInTheCache) {
  // The ground holds its textures without locking them: loading a model that
  // names the same image must not take it out of the cache under it.
  CTexture* held = CTexMgr::Instance()->GetTexture("x.bmp", false, false);
  ASSERT_EQ(held->m_lockCnt, 0);
  tools::RsxFile f = AnimFile(3, true);
  for (auto& node : f.nodes) node.textures.clear();  // only the file's table names it
  C3dAnimModelRes res;
  ASSERT_TRUE(res.LoadFromBytes(tools::WriteRsx(f)));
  EXPECT_EQ(CTexMgr::Instance()->GetTexture("x.bmp", false, false), held);
  EXPECT_EQ(CTexMgr::Instance()->Count(), 1u);
}

TEST_F(ModelTest, AnimatedModelMarkersAndTruncation) {
  tools::RsxFile f = AnimFile(3, false);
  f.nodes[1].markerAfter = 1;
  C3dAnimModelRes res;
  EXPECT_FALSE(res.LoadFromBytes(tools::WriteRsx(f)));
  EXPECT_EQ(g_boxes.back(), "data corrupt");
  EXPECT_EQ(res.m_objectList.size(), 2u);  // appended before the trailing marker
  const auto bytes = tools::WriteRsx(AnimFile(3, false));
  for (size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(res.LoadFromBytes(std::span(bytes.data(), n))) << n;
  tools::RsxFile noFrames = AnimFile(3, true);
  noFrames.frameCount = 0;
  for (auto& node : noFrames.nodes) node.frames.clear();
  EXPECT_FALSE(res.LoadFromBytes(tools::WriteRsx(noFrames)));
}

TEST_F(ModelTest, AnimatedModelRefusesFrameCountsTheFileCannotHold) {
  // Nodes without vertices take no bytes per frame, yet hold every frame.
  const auto emptyNodes = [](int32_t frames, int nodes) {
    tools::RsxFile f;
    f.frameCount = frames;
    for (int i = 0; i < nodes; ++i) {
      tools::RsxNode n;
      n.name = "e" + std::to_string(i);
      f.nodes.push_back(n);
    }
    return f;
  };
  struct Case {
    const char* what;
    tools::RsxFile file;
    bool loads;
  };
  tools::RsxFile withEmpty = AnimFile(3, false);
  withEmpty.nodes.insert(withEmpty.nodes.begin(), emptyNodes(2, 1).nodes[0]);
  const Case cases[] = {
      {"20,000,000 frames in one empty node", emptyNodes(20'000'000, 1), false},
      {"INT32_MAX frames", emptyNodes(INT32_MAX, 1), false},
      {"more frames than the file has 12-byte steps", emptyNodes(1000, 1), false},
      {"frame records of all nodes past the bound", emptyNodes(2000, 600), false},
      {"an empty node beside a vertex node", withEmpty, true},
      {"frames without nodes", emptyNodes(20'000'000, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> bytes = tools::WriteRsx(c.file);
    C3dAnimModelRes res;
    g_boxes.clear();
    EXPECT_EQ(res.LoadFromBytes(bytes), c.loads);
    if (!c.loads) {
      EXPECT_EQ(g_boxes, std::vector<std::string>{"data corrupt"});
      EXPECT_TRUE(res.m_objectList.empty());
    } else {
      for (const C3dAnimNode* node : res.m_objectList)
        EXPECT_EQ(node->frames.size(), static_cast<size_t>(c.file.frameCount));
    }
  }
}

// A box model: one node, a cube of 12 faces, one volume.
tools::RsmFile CubeFile(int32_t flag) {
  tools::RsmFile f;
  f.minor = 5;
  f.shading = 1;
  f.animLength = 10;
  tools::RsmNode n;
  n.name = "cube";
  for (int i = 0; i < 8; ++i) n.vertices.push_back({i & 1 ? 5.0f : -5.0f, i & 2 ? 5.0f : -5.0f, i & 4 ? 5.0f : -5.0f});
  n.texVertices = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const int quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& q : quads) {
    tools::RsmFace a, b;
    a.vertex[0] = static_cast<uint16_t>(q[0]), a.vertex[1] = static_cast<uint16_t>(q[1]),
    a.vertex[2] = static_cast<uint16_t>(q[2]);
    b.vertex[0] = static_cast<uint16_t>(q[0]), b.vertex[1] = static_cast<uint16_t>(q[2]),
    b.vertex[2] = static_cast<uint16_t>(q[3]);
    n.faces.push_back(a);
    n.faces.push_back(b);
  }
  f.nodes = {n};
  f.volumes = {{{5, 5, 5}, {0, -5, 0}, {0, 0, 0}, flag}};
  return f;
}

TEST_F(ModelTest, PlacedModelQueriesAndAnimation) {
  C3dModelRes res;
  ASSERT_TRUE(res.LoadFromBytes(tools::WriteRsm(CubeFile(1))));
  C3dActor actor;
  actor.SetPosition(100, 0, 50);
  actor.SetModel(&res);
  actor.CopyVolumes(res.m_volumeList);
  actor.SetModel(&res);  // volumes get their matrices with the model
  // The pivot puts the greatest y at 0: the cube spans y -10..0 around (100, 50).
  EXPECT_FLOAT_EQ(actor.m_bbmax.y, 0.0f);
  EXPECT_FLOAT_EQ(actor.m_bbmin.x, 95.0f);
  // The volume spans y -10..0 in the model, -15..-5 once placed.
  EXPECT_TRUE(actor.ContainsPoint(C3dVector(100, -8, 50)));
  EXPECT_FALSE(actor.ContainsPoint(C3dVector(100, -3, 50)));
  EXPECT_FALSE(actor.ContainsPoint(C3dVector(120, -8, 50)));
  C3dVector p(101, -8, 52);
  actor.PushOut(p);  // flagged volume: only y moves, 0.5 beyond the -hy face
  EXPECT_FLOAT_EQ(p.x, 101.0f);
  EXPECT_FLOAT_EQ(p.z, 52.0f);
  EXPECT_NEAR(p.y, -15.5f, 1e-4f);
  // Heights: only faces higher than the point's y - 1 lower the height.
  for (const auto& [y, expected] : std::vector<std::pair<float, float>>{{-20, -15}, {-14.5f, -15}, {-3.0f, 1000}}) {
    float h = 1000;
    actor.GetHeightAt(C3dVector(101, y, 52), h);
    EXPECT_NEAR(h, expected, 1e-4f) << y;
  }

  C3dModelRes plain;
  ASSERT_TRUE(plain.LoadFromBytes(tools::WriteRsm(CubeFile(0))));
  C3dActor b;
  b.CopyVolumes(plain.m_volumeList);
  b.SetModel(&plain);
  // Flag 0: the volume grew to hx = hz = 8. Nearer an x face: out through x;
  // equally far: out through z.
  C3dVector q(1, -8, 0);
  b.PushOut(q);
  EXPECT_NEAR(q.x, 8.5f, 1e-4f);
  EXPECT_NEAR(q.z, 0.0f, 1e-4f);
  C3dVector e(0, -8, 0);
  b.PushOut(e);
  EXPECT_NEAR(e.x, 0.0f, 1e-4f);
  EXPECT_NEAR(e.z, 8.5f, 1e-4f);

  actor.m_animType = 1;
  actor.m_animSpeed = 0.03f;
  std::vector<int> frames;
  for (int i = 0; i < 6; ++i) {
    actor.Animate();
    frames.push_back(actor.m_curMotion);
  }
  EXPECT_EQ(frames, (std::vector<int>{3, 6, 9, 9, 9, 9}));
  actor.m_animType = 2;
  actor.Animate();
  EXPECT_EQ(actor.m_curMotion, 2);
  actor.m_animLen = 0;
  actor.m_curMotion = 0;
  actor.Animate();
  EXPECT_EQ(actor.m_animLen, 1);
  EXPECT_EQ(actor.m_curMotion, 0);
}

TEST_F(ModelTest, PlacedModelLightsAndDrawsWithoutTextures) {
  C3dModelRes res;
  ASSERT_TRUE(res.LoadFromBytes(tools::WriteRsm(CubeFile(0))));
  ASSERT_TRUE(res.m_objectList.front()->textures.empty());
  CRenderer renderer(0, nullptr);
  renderer.SetViewport(640, 480);
  g_renderer = &renderer;
  for (float sx : {1.0f, -1.0f}) {
    C3dActor actor;
    actor.SetScale(sx, 1, 1);
    actor.SetPosition(0, 0, 100);
    actor.SetModel(&res);
    actor.ComputeBounds(C3dVector(0, 1, 0), C3dVector(1, 1, 1), C3dVector(0, 0, 0));
    EXPECT_EQ(actor.IsMirrored(), sx < 0);
    const size_t before = renderer.PoolSize();
    for (int i = 0; i < 3; ++i) actor.Render(g_identityMatrix, true);
    EXPECT_GE(renderer.PoolSize(), before);
    renderer.ClearRenderLists();
  }
  g_renderer = nullptr;
}

}  // namespace

#include "3dlib/sky.h"  // NOLINT(build/include_order)

namespace {

TEST_F(ModelTest, SkyBoxTurnsAndFlareElementsFollowTheSun) {
  CRenderer renderer(0, nullptr);
  renderer.SetViewport(640, 480);
  g_renderer = &renderer;
  C3dSkyBox sky;
  EXPECT_EQ(sky.m_flare.m_colors[0], 0xFF0000FFu);
  EXPECT_EQ(sky.m_flare.m_colors[2], 0xFFFF0000u);
  C3dMatrix view;
  view.MakeTranslation(0, 0, 10);
  for (float latitude : {-11.0f, -10.9f}) sky.Render(view, C3dVector(), 0, latitude, C3dVector(), C3dVector(0, -1, 1));
  EXPECT_NEAR(sky.m_turn, 0.2f, 1e-5f);
  // Without a weather hook the sun stands straight above the camera.
  EXPECT_FLOAT_EQ(sky.m_flare.m_sun.y, -1000.0f);
  EXPECT_NEAR(sky.m_flare.m_elements[7].position.z, 1.01f / std::sqrt(2.0f), 1e-4f);
  C3dSkyModel modelSky;  // no resource manager: horizon and flare only
  EXPECT_EQ(modelSky.m_actor, nullptr);
  modelSky.Render(view, C3dVector(), 0, C3dVector(), C3dVector(0, 0, 1));
  renderer.ClearRenderLists();
  g_renderer = nullptr;
}

}  // namespace

// What placed models and the sky queue, seen at the recording device after a
// flush: textures bound per draw, triangles, blending and vertex colours.

#include <algorithm>  // NOLINT(build/include_order)
#include <cstring>    // NOLINT(build/include_order)
#include <map>        // NOLINT(build/include_order)
#include <memory>     // NOLINT(build/include_order)

#include "3dlib/device.h"         // NOLINT(build/include_order)
#include "3dlib/engine_host.h"    // NOLINT(build/include_order)
#include "3dlib/model_env.h"      // NOLINT(build/include_order)
#include "platform/gfx_record.h"  // NOLINT(build/include_order)

namespace {

// Pictures for the texture manager: 4 x 4, with alpha when the name says so.
bool FakePicture(const char* path, CTexPicture* out) {
  static const std::vector<uint32_t> pixels(16, 0xFF808080u);
  *out = {4, 4, pixels.data(), std::strstr(path, "alpha") != nullptr};
  return true;
}

struct DrawSummary {
  std::string texture;  // "none" for an untextured draw
  size_t triangles = 0;
  bool blended = false;
  uint32_t color = 0;  // the first vertex's diffuse colour
  bool operator==(const DrawSummary&) const = default;
  bool operator<(const DrawSummary& o) const { return texture < o.texture; }
};

std::ostream& operator<<(std::ostream& os, const DrawSummary& d) {
  return os << "{" << d.texture << ", " << d.triangles << (d.blended ? ", blended, " : ", opaque, ") << std::hex
            << d.color << std::dec << "}";
}

class ModelDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto device = std::make_unique<plat::GfxRecordDevice>(640, 480);
    m_device = device.get();
    ASSERT_EQ(g_3dDevice.InitializeWithDevice(std::move(device), 0), k3dOk);
    m_renderer = std::make_unique<CRenderer>(k3dPixel8888, m_device);
    m_renderer->SetViewport(640, 480);
    g_renderer = m_renderer.get();
    g_3dHost.loadPicture = &FakePicture;
    ASSERT_TRUE(CTexMgr::CreateInstance());
  }
  void TearDown() override {
    CTexMgr::DestroyInstance();
    g_3dHost.loadPicture = nullptr;
    g_renderer = nullptr;
    m_renderer.reset();
    g_3dDevice.DestroyObjects();
  }

  // Gives the manager's texture of that path a name in the summaries.
  void Name(const std::string& path) {
    CTexture* texture = CTexMgr::Instance()->GetTexture(path.c_str(), false, false);
    m_names[texture->GetGfxTexture()] = path;
  }

  // Flushes the frame and sums up its draws in the order they were made.
  std::vector<DrawSummary> Flush() {
    m_device->ClearLog();
    EXPECT_TRUE(m_renderer->DrawScene());
    std::vector<DrawSummary> out;
    bool blending = false;
    size_t draw = 0;
    for (const std::string& line : m_device->Log()) {
      if (line == "RS 27 0" || line == "RS 27 1") blending = line.back() == '1';
      if (line.rfind("DRAW", 0) != 0) continue;
      const auto& d = m_device->Draws()[draw++];
      DrawSummary s;
      auto it = m_names.find(d.textures[0]);
      s.texture = !d.textures[0] ? "none" : it != m_names.end() ? it->second : "unnamed";
      const size_t points = d.indices.empty() ? d.vertices.size() / sizeof(D3DTLVERTEX) : d.indices.size();
      s.triangles = d.type == 5 ? (points >= 3 ? points - 2 : 0) : points / 3;  // strip or list
      s.blended = blending;
      if (d.vertices.size() >= sizeof(D3DTLVERTEX)) std::memcpy(&s.color, &d.vertices[16], 4);
      out.push_back(s);
    }
    return out;
  }

  plat::GfxRecordDevice* m_device = nullptr;
  std::unique_ptr<CRenderer> m_renderer;
  std::map<const plat::GfxTexture*, std::string> m_names;
};

// A flat 8-face grid in the xz plane, unlit (white), faces alternating
// between the file's two textures.
tools::RsmFile FlatGrid(std::vector<std::string> textures) {
  tools::RsmFile f = tools::MakeGridRsm(8, 2);
  f.shading = 0;
  f.textures = std::move(textures);
  return f;
}

// Looking at the grid 50 units away, from above or from below.
C3dMatrix GridView(bool fromBelow, float shiftX = 0) {
  C3dMatrix view;
  view.MakeRotationX(fromBelow ? -kPi3d / 2 : kPi3d / 2);
  view.AppendTranslation(C3dVector(shiftX, 0, 50));
  return view;
}

TEST_F(ModelDrawTest, PlacedModelDrawsEachTextureRunWithItsBlending) {
  Name("wall.bmp");
  Name("leaf_alpha.bmp");
  C3dModelRes res;
  ASSERT_TRUE(res.LoadFromBytes(tools::WriteRsm(FlatGrid({"wall.bmp", "leaf_alpha.bmp"}))));
  tools::RsmFile twoSidedFile = FlatGrid({"wall.bmp", "leaf_alpha.bmp"});
  for (auto& face : twoSidedFile.nodes[0].faces) face.twoSided = 1;
  C3dModelRes twoSided;
  ASSERT_TRUE(twoSided.LoadFromBytes(tools::WriteRsm(twoSidedFile)));

  const DrawSummary wall{"wall.bmp", 4, false, 0xFFFFFFFFu}, leaf{"leaf_alpha.bmp", 4, true, 0xFFFFFFFFu};
  struct Case {
    const char* name;
    const C3dModelRes* model;
    bool fromBelow;
    float scaleX;
    uint8_t alpha;
    float shiftX;
    float red;                      // the scene colour's red
    std::vector<DrawSummary> want;  // opaque draws first, then blended ones by texture name
    bool highlighted = false;
  } const cases[] = {
      {"front faces", &res, false, 1, 255, 0, 1, {wall, leaf}},
      {"back faces are culled", &res, true, 1, 255, 0, 1, {}},
      {"two-sided faces show their back", &twoSided, true, 1, 255, 0, 1, {wall, leaf}},
      // Mirroring turns the winding round; the same faces stay visible.
      {"mirrored front", &res, false, -1, 255, 0, 1, {wall, leaf}},
      {"mirrored back", &res, true, -1, 255, 0, 1, {}},
      {"fading model is blended throughout",
       &res,
       false,
       1,
       200,
       0,
       1,
       {{"leaf_alpha.bmp", 4, true, 0xC8FFFFFFu}, {"wall.bmp", 4, true, 0xC8FFFFFFu}}},
      {"scene colour tints",
       &res,
       false,
       1,
       255,
       0,
       0.5f,
       {{"wall.bmp", 4, false, 0xFF7FFFFFu}, {"leaf_alpha.bmp", 4, true, 0xFF7FFFFFu}}},
      {"off screen is clipped", &res, false, 1, 255, 1000, 1, {}},
      // Seen through: half alpha, blended, so that it shows and is not dropped.
      {"highlighted model is blended at half alpha",
       &res,
       false,
       1,
       255,
       0,
       1,
       {{"leaf_alpha.bmp", 4, true, 0x80FFFFFFu}, {"wall.bmp", 4, true, 0x80FFFFFFu}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_modelEnv.sceneColor[0] = c.red;
    C3dActor actor;
    actor.SetScale(c.scaleX, 1, 1);
    actor.SetModel(c.model);
    actor.ComputeBounds(C3dVector(0, 1, 0), C3dVector(1, 1, 1), C3dVector(0, 0, 0));
    actor.m_alpha = c.alpha;
    if (c.highlighted) actor.m_node->SetHighlight();
    actor.Render(GridView(c.fromBelow, c.shiftX), true);
    std::vector<DrawSummary> got = Flush();
    auto firstBlended = std::find_if(got.begin(), got.end(), [](const DrawSummary& d) { return d.blended; });
    std::sort(firstBlended, got.end());  // blended draws go far to near; the grid is flat
    EXPECT_EQ(got, c.want);
  }
  g_modelEnv.sceneColor[0] = 1;
}

TEST_F(ModelDrawTest, NodeWithoutTexturesDrawsWithTheFallbackTexture) {
  tools::RsmFile f = FlatGrid({});
  f.nodes[0].textures.clear();
  for (auto& face : f.nodes[0].faces) face.texture = 3;  // no table to index: never a modulo by 0
  C3dModelRes res;
  ASSERT_TRUE(res.LoadFromBytes(tools::WriteRsm(f)));
  ASSERT_TRUE(res.m_objectList.front()->textures.empty());
  C3dActor actor;
  actor.SetModel(&res);
  actor.ComputeBounds(C3dVector(0, 1, 0), C3dVector(1, 1, 1), C3dVector(0, 0, 0));
  actor.Render(GridView(false), true);
  // The fallback texture has no surface: the whole node is one untextured draw.
  EXPECT_EQ(Flush(), (std::vector<DrawSummary>{{"none", 8, false, 0xFFFFFFFFu}}));
}

TEST_F(ModelDrawTest, SkyBoxDrawsTheFacesFacingTheCameraAndTheHorizon) {
  const char* kFaces[] = {"back", "front", "left", "right", "top"};
  for (const char* face : kFaces) Name(std::string("effect\\skybox_") + face + ".bmp");
  for (int i = 0; i < 5; ++i) Name("effect\\flare" + std::to_string(i) + ".bmp");
  // The box turns 0.1 degree per frame; the side drawn follows the longitude
  // against that turn, the top shows above latitude -11.
  struct Case {
    float longitude, latitude;
    std::vector<std::string> faces;
  } const cases[] = {
      {0, 0, {"back", "left", "top"}},
      {90, -11, {"back", "right"}},
      {180, -20, {"front", "right"}},
      {270, -10.9f, {"front", "left", "top"}},
  };
  C3dMatrix view;
  view.MakeIdentity();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longitude);
    C3dSkyBox sky;
    // Looking away from the sun (straight above): no flare.
    sky.Render(view, C3dVector(), c.longitude, c.latitude, C3dVector(), C3dVector(0, 1, 1));
    std::vector<std::string> want;
    for (const std::string& face : c.faces) want.push_back("effect\\skybox_" + face + ".bmp");
    want.push_back("none");  // the horizon strip
    std::sort(want.begin(), want.end());
    std::vector<std::string> got;
    for (const DrawSummary& d : Flush()) {
      EXPECT_TRUE(d.blended) << d;
      EXPECT_EQ(d.triangles, 2u) << d;
      got.push_back(d.texture);
    }
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
  }
  // Toward the sun the flare adds its elements' quads.
  C3dSkyBox sky;
  sky.Render(view, C3dVector(), 0, 0, C3dVector(), C3dVector(0, -1, 1));
  size_t flares = 0;
  for (const DrawSummary& d : Flush()) flares += d.texture.rfind("effect\\flare", 0) == 0;
  EXPECT_GT(flares, 0u);
}

}  // namespace
