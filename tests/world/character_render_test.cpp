// The paper-doll renderer on the recording device: where the feet go, the
// depth step between the body's and the head's quads in both variants, the
// order the layer-order file gives, headgears by Lua priority, the mohawk
// headgear, the headgear's looping frames, the garment behind or on top, the
// shadow only in the game mode, and the world variant's pick box.

#include "world/character_render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "app/lua_bridge.h"
#include "character_fixture.h"
#include "session/session_name_tables.h"
#include "session/session_scripts.h"
#include "session/session_status.h"

namespace {

constexpr float kStep = 0.000009f;  // the depth step until the view sets its own

struct Quad {
  float left, top, right, bottom;  // screen corners as drawn (+0.5)
  float topRhw, bottomRhw;
  int width;  // of the image, in sprite pixels: tells the layers apart
};

class CharacterRenderTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    SessionNameTables().AccessoryNames()[10] = "_A";
    SessionNameTables().AccessoryNames()[11] = "_B";
    SessionNameTables().AccessoryNames()[12] = "_C";
    m_view.m_curDistance = 400;  // far: the head and headgears get no near-camera bias
  }

  void Lua(const char* script) {
    SessionScripts().m_luaBridge = new CLuaBridge();
    SessionScripts().m_luaBridge->Create();
    const auto* bytes = reinterpret_cast<const uint8_t*>(script);
    ASSERT_TRUE(
        SessionScripts().m_luaBridge->RunBuffer(std::span<const uint8_t>(bytes, std::strlen(script)), "test", true));
  }

  // The pair of an act and a sprite name (with extensions) written as a
  // layer of width w (see WritePair).
  void WriteNamed(const std::string& actName, const std::string& sprName, uint16_t w, bool head = false,
                  int motions = 2) {
    ASSERT_FALSE(actName.empty());
    tools::ActFile act = MakeAct(104, motions, 4.0f);
    for (auto& action : act.actions)
      for (auto& motion : action) {
        motion.layers[0].x = -w / 2;
        motion.layers[0].y = -8;
        if (head) motion.layers.insert(motion.layers.begin(), tools::ActLayer{});
      }
    WriteAct(Host(actName), act);
    WriteSpr(Host(sprName), MakeSpr(w, 8));
  }
  static std::string Host(const std::string& cp949Name) {
    std::string host = HostName(cp949Name);
    if (host.rfind("sprite/", 0) == 0) host = host.substr(7);
    return host;
  }

  // A knight (job 7), male, hair 2: body 10 wide, head 12, headgears 14
  // (bottom, view 10), 16 (top, 11) and 18 (mid, 12).
  void WriteKnight() {
    CSessionNameTables& s = SessionNameTables();
    int head = 2;
    WriteNamed(s.GetBodyActName(7, 1, 0), s.GetBodySprName(7, 1, 0), 10);
    WriteNamed(s.GetHeadActName(7, 1, &head), s.GetHeadSprName(7, 1, &head), 12, true);
    const int widths[3] = {14, 16, 18};
    for (int i = 0; i < 3; ++i)
      WriteNamed(s.GetAccessoryActName(7, 1, &head, 10 + i), s.GetAccessorySprName(7, 1, &head, 10 + i), widths[i]);
  }
  std::unique_ptr<CCharacterRender> Knight(int w = 140, int h = 224) {
    auto r = std::make_unique<CCharacterRender>(w, h);
    r->m_job = 7;
    r->m_sex = 1;
    r->m_head = 2;
    r->m_targetAdjustW = -5;
    r->m_targetAdjustH = 100;
    return r;
  }
  float Scale(float rhw) const { return m_renderer->GetSpriteScale(rhw); }
  std::vector<Quad> Draw(CCharacterRender& r, float rhw = 1.0f / 400) {
    std::vector<RPQuadFace*> faces;
    r.Render(&faces);
    return Read(faces, rhw);
  }
  std::vector<Quad> Read(const std::vector<RPQuadFace*>& faces, float rhw) const {
    std::vector<Quad> out;
    for (const RPQuadFace* f : faces) {
      const D3DTLVERTEX* v = f->verts;
      Quad q{v[0].sx, v[0].sy, v[1].sx, v[2].sy, v[0].rhw, v[2].rhw, 0};
      q.width = static_cast<int>(std::lround((std::fabs(q.right - q.left) - 1.0f) / Scale(rhw)));
      out.push_back(q);
    }
    return out;
  }
  static std::vector<int> Widths(const std::vector<Quad>& quads) {
    std::vector<int> w;
    for (const Quad& q : quads) w.push_back(q.width);
    return w;
  }
};

TEST_F(CharacterRenderTest, FeetAtTheAdjustedCentreAndBodyAndHeadOneStepApart) {
  WriteKnight();
  auto r = Knight();
  const std::vector<Quad> quads = Draw(*r);
  ASSERT_EQ(Widths(quads), (std::vector<int>{10, 12}));  // no headgear without a Lua priority
  // 140 x 224 with (-5, 100): the feet at (67.5, 162); the body's clip is at (-5, -8).
  const float s = Scale(1.0f / 400);
  EXPECT_FLOAT_EQ(quads[0].left, 67.5f - 5 * s + 0.5f);
  EXPECT_FLOAT_EQ(quads[0].top, 162.0f - 8 * s + 0.5f);
  EXPECT_FLOAT_EQ(quads[0].bottom, 163.0f + 0.5f);
  // Same edges, the next place: one depth step nearer.
  EXPECT_NEAR(quads[1].topRhw - quads[0].topRhw, kStep, 1e-9);
  EXPECT_NEAR(quads[1].bottomRhw - quads[0].bottomRhw, kStep, 1e-9);
  EXPECT_EQ(r->m_bodyBlend, 257);  // the body was drawn
}

TEST_F(CharacterRenderTest, SquareTopHeadgearPullsTheHeadBackOnlyWithTheCameraVeryClose) {
  WriteKnight();
  auto r = Knight();
  r->m_accessoryTop = 1095;  // no priority: the headgear itself is not drawn
  struct Case {
    float distance;
    float headBias;
  };
  const Case cases[] = {{20, -0.000008f}, {100, -0.0000005f}, {319, -0.0000005f}, {400, -0.0000005f}};
  for (const Case& c : cases) {
    m_view.m_curDistance = c.distance;
    const std::vector<Quad> quads = Draw(*r);
    ASSERT_EQ(Widths(quads), (std::vector<int>{10, 12}));
    EXPECT_NEAR(quads[1].topRhw - quads[0].topRhw, kStep + c.headBias, 1e-9) << c.distance;
    EXPECT_NEAR(quads[1].bottomRhw - quads[0].bottomRhw, kStep + c.headBias, 1e-9) << c.distance;
  }
}

TEST_F(CharacterRenderTest, WorldVariantStepsTheSameAndCollectsThePickBox) {
  WriteKnight();
  auto r = Knight(0, 0);
  m_view.m_viewMatrix.MakeTranslation(0, 0, kDepth);
  r->m_target = C3dVector(0, 0, 0);
  std::vector<RPQuadFace*> faces;
  bool drawn = false;
  r->RenderInWorld(&faces, true, &drawn);
  EXPECT_TRUE(drawn);
  const std::vector<Quad> quads = Read(faces, 1.0f / kDepth);
  ASSERT_EQ(Widths(quads), (std::vector<int>{10, 12}));
  EXPECT_NEAR(quads[1].topRhw - quads[0].topRhw, kStep, 1e-9);
  EXPECT_FLOAT_EQ(r->m_screenX, 320.0f);
  EXPECT_FLOAT_EQ(r->m_screenY, 240.0f);
  EXPECT_FLOAT_EQ(r->m_pickDepth, 1.0f / kDepth);
  // The box spans the wider head and both quads' rows (corners before the half pixel).
  EXPECT_FLOAT_EQ(r->m_pickBox.left, quads[1].left - 0.5f);
  EXPECT_FLOAT_EQ(r->m_pickBox.right, quads[1].right - 0.5f);
  EXPECT_FLOAT_EQ(r->m_pickBox.top, quads[0].top - 0.5f);

  // Outside a map the world variant draws nothing.
  SetGameModeState(nullptr);
  faces.clear();
  r->RenderInWorld(&faces, true, &drawn);
  EXPECT_FALSE(drawn);
  EXPECT_TRUE(faces.empty());
  SetGameModeState(&m_mode);
}

TEST_F(CharacterRenderTest, LayerOrderFileDecidesWhetherTheHeadGoesFirst) {
  WriteKnight();
  auto r = Knight();
  const std::string imf = SessionNameTables().GetImfName(7, 1, 2);
  WriteImf(imf, 1, 0);  // the body at priority 1: body, then head
  std::vector<Quad> quads = Draw(*r);
  EXPECT_EQ(Widths(quads), (std::vector<int>{10, 12}));
  CResMgr::GetInstance()->UnloadAll();
  WriteImf(imf, 0, 1);  // the head first: the body waits for the bottom headgear's turn
  quads = Draw(*r);
  ASSERT_EQ(Widths(quads), (std::vector<int>{12, 10}));
  EXPECT_NEAR(quads[1].topRhw - quads[0].topRhw, kStep, 1e-9);
}

TEST_F(CharacterRenderTest, HeadgearsGoLastByAscendingLuaPriority) {
  WriteKnight();
  Lua("prio = {} function GetLayerPriority(d, layer, view) return prio[view] or -1 end");
  auto r = Knight();
  r->m_accessoryBottom = 10;
  r->m_accessoryTop = 11;
  r->m_accessoryMid = 12;
  struct Case {
    const char* priorities;  // Lua: views 10 (bottom), 11 (top), 12 (mid)
    std::vector<int> widths;
  };
  const Case cases[] = {
      {"prio = {[10] = 5, [11] = 1, [12] = 3}", {10, 12, 16, 18, 14}},
      {"prio = {[10] = 1, [11] = 5, [12] = 5}", {10, 12, 14, 18}},  // equal: the mid, processed first, stays
      {"prio = {[11] = 2}", {10, 12, 16}},                          // no answer: not drawn
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SessionScripts().m_luaBridge->RunBuffer(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(c.priorities), std::strlen(c.priorities)), "p",
        true));
    const std::vector<Quad> quads = Draw(*r);
    EXPECT_EQ(Widths(quads), c.widths) << c.priorities;
    // Each later headgear one millionth nearer than the one before.
    for (size_t i = 3; i < quads.size(); ++i) EXPECT_NEAR(quads[i].topRhw - quads[i - 1].topRhw, 0.000001f, 1e-9);
  }
  // A view id of 0 draws no headgear in that place.
  r->m_accessoryTop = 0;
  EXPECT_EQ(Widths(Draw(*r)), (std::vector<int>{10, 12}));
}

TEST_F(CharacterRenderTest, MohawkHeadgearReplacesTheHeadAndIsNotDrawnItself) {
  WriteKnight();
  static const std::string kMohawk = Cp("_모히칸");
  SessionNameTables().AccessoryNames()[331] = kMohawk.c_str();
  SessionStatus().SetSex(1);
  int head = 2;
  WriteNamed(SessionNameTables().GetAccessoryActName(7, 1, &head, 331),
             SessionNameTables().GetAccessorySprName(7, 1, &head, 331), 20, true);
  Lua("function GetLayerPriority(d, layer, view) return 1 end");
  auto r = Knight();
  r->m_accessoryBottom = 331;
  EXPECT_EQ(Widths(Draw(*r)), (std::vector<int>{10, 20}));
}

TEST_F(CharacterRenderTest, HeadgearWithMoreFramesShowsTheMatchingLaterFrame) {
  CSessionNameTables& s = SessionNameTables();
  int head = 2;
  WriteNamed(s.GetBodyActName(7, 1, 0), s.GetBodySprName(7, 1, 0), 10, false, 6);
  WriteNamed(s.GetHeadActName(7, 1, &head), s.GetHeadSprName(7, 1, &head), 12, true, 6);
  // A top headgear of 18 motions (three per head motion): motion n draws
  // sprite n, 2n + 1 pixels wide.
  tools::ActFile act = MakeAct(104, 18, 4.0f);
  tools::SprFile spr;
  for (int n = 0; n < 18; ++n)
    spr.paletteFrames.push_back({static_cast<uint16_t>(2 * n + 1), 8, std::vector<uint8_t>(size_t(2 * n + 1) * 8, 1)});
  for (auto& action : act.actions)
    for (size_t n = 0; n < action.size(); ++n) action[n].layers[0].sprIndex = static_cast<int>(n);
  WriteAct(Host(s.GetAccessoryActName(7, 1, &head, 11)), act);
  WriteSpr(Host(s.GetAccessorySprName(7, 1, &head, 11)), spr);
  Lua("function GetLayerPriority(d, layer, view) return 1 end");
  auto r = Knight();
  r->m_accessoryTop = 11;
  r->m_frame = 5;
  const std::vector<Quad> quads = Draw(*r);
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[2].width, 2 * 15 + 1);
}

TEST_F(CharacterRenderTest, GarmentBehindOrOnTopOfTheBody) {
  WriteKnight();
  Lua("onTop = false function DrawOnTop(r, s, j, a, f) return onTop end "
      "function ReqRobSprName(r) return 'cape' end");
  const std::string act = SessionNameTables().GetRobeActName(7, 1, 17, false),
                    spr = SessionNameTables().GetRobeSprName(7, 1, 17, false);
  WriteNamed(act, spr, 30);
  auto r = Knight();
  r->m_robe = 17;
  // The first draw of a new renderer has no body yet when the behind pass runs.
  EXPECT_EQ(Widths(Draw(*r)), (std::vector<int>{10, 12}));
  EXPECT_EQ(Widths(Draw(*r)), (std::vector<int>{30, 10, 12}));
  ASSERT_TRUE(SessionScripts().m_luaBridge->RunBuffer(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("onTop = true"), 12), "p", true));
  const std::vector<Quad> quads = Draw(*r);
  ASSERT_EQ(Widths(quads), (std::vector<int>{10, 30, 12}));
  // The garment's place takes one depth step between body and head.
  EXPECT_NEAR(quads[2].topRhw - quads[0].topRhw, 2 * kStep, 1e-9);
  // Dead and sitting actions (64..71) have no garment.
  r->m_action = 64;
  EXPECT_EQ(Widths(Draw(*r)), (std::vector<int>{10, 12}));
}

TEST_F(CharacterRenderTest, ShadowOnlyInTheGameModeWithAWorld) {
  WriteKnight();
  WriteNamed("shadow.act", "shadow.spr", 24);
  auto r = Knight();
  EXPECT_EQ(Widths(Draw(*r)), (std::vector<int>{24, 10, 12}));
  r->m_drawShadow = 0;
  EXPECT_EQ(Widths(Draw(*r)), (std::vector<int>{10, 12}));
  r->m_drawShadow = 1;
  SetGameModeState(nullptr);
  EXPECT_EQ(Widths(Draw(*r)), (std::vector<int>{10, 12}));
  SetGameModeState(&m_mode);
}

}  // namespace
