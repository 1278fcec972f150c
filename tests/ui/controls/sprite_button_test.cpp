#include "ui/controls/sprite_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_harness.h"
#include "tools/act_writer.h"
#include "tools/spr_writer.h"
#include "ui/ui_surface.h"

namespace ctest {
namespace {

constexpr uint32_t kKey = 0xFFFF00FF;
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// A top-level window that logs the presses handed to it.
class Root : public Host {
 public:
  void OnLBtnDown(int x, int y) override { presses.emplace_back(x, y); }
  std::vector<std::pair<int, int>> presses;
};

class SpriteButtonTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    root = new Root();
    root->Create(200, 200);
    root->Move(100, 100);
    mgr->AddWindow(root);
  }
  // Frames of one colour index each: 1 red, 2 green, 3 blue, 4 white.
  static tools::SprPaletteFrame Frame(int w, int h, uint8_t index) {
    return {static_cast<uint16_t>(w), static_cast<uint16_t>(h),
            std::vector<uint8_t>(static_cast<size_t>(w) * h, index)};
  }
  void WriteSprite(const std::string& stem, const std::vector<tools::SprPaletteFrame>& frames,
                   const std::vector<std::vector<tools::ActMotion>>& actions) {
    tools::SprFile spr;
    spr.paletteFrames = frames;
    const uint8_t colours[5][3] = {{255, 0, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int i = 0; i < 5; ++i) {
      for (int c = 0; c < 3; ++c) spr.palette[static_cast<size_t>(i * 4 + c)] = colours[i][c];
    }
    const std::vector<uint8_t> sprBytes = tools::WriteSpr(spr);
    testsupport::WriteHostFile(dir.File("data/sprite/" + stem + ".spr"), std::string(sprBytes.begin(), sprBytes.end()));
    tools::ActFile act;
    act.actions = actions;
    const std::vector<uint8_t> actBytes = tools::WriteAct(act);
    testsupport::WriteHostFile(dir.File("data/sprite/" + stem + ".act"), std::string(actBytes.begin(), actBytes.end()));
  }
  static tools::ActMotion Motion(std::vector<std::pair<int, std::pair<int, int>>> layers) {
    tools::ActMotion motion;
    for (const auto& [index, pos] : layers) {
      tools::ActLayer layer;
      layer.sprIndex = index;
      layer.x = pos.first;
      layer.y = pos.second;
      motion.layers.push_back(layer);
    }
    return motion;
  }
  UISpriteButton* MakeButton(const std::string& stem, int w = 40, int h = 40, UISpriteButton* button = nullptr) {
    if (!button) button = new UISpriteButton();
    button->SetSprName((stem + ".spr").c_str());
    return Add(root, 10, 10, w, h, button);
  }
  void Redraw(UIWindow* w) {
    w->Invalidate();
    ControlsTest::Frame(mouseX, mouseY);
  }
  static uint32_t Px(const UIWindow* w, int x, int y) { return w->m_surface->GetPixel(x, y); }
  Root* root = nullptr;
};

TEST_F(SpriteButtonTest, NamesComeFromOneNameAndBadLengthsAreRefused) {
  UISpriteButton button;
  button.SetSprName("emotion.spr");
  EXPECT_EQ(button.m_sprName, "emotion.spr");
  EXPECT_EQ(button.m_actName, "emotion.act");
  button.SetSprName("ab");
  button.SetSprName(std::string(259, 'a').c_str());
  button.SetSprName(nullptr);
  EXPECT_EQ(button.m_sprName, "emotion.spr");
  button.SetSprName("abc");
  EXPECT_EQ(button.m_actName, "act");
}

TEST_F(SpriteButtonTest, AnAnimatedButtonStepsOneMotionPerRedrawAndWraps) {
  WriteSprite("anim", {Frame(4, 4, 1), Frame(4, 4, 2), Frame(4, 4, 3), Frame(4, 4, 4)},
              {{Motion({{0, {0, 0}}}), Motion({{1, {0, 0}}}), Motion({{2, {0, 0}}}), Motion({{3, {0, 0}}})}});
  UISpriteButton* button = MakeButton("anim");
  button->m_animate = 1;
  EXPECT_EQ(button->GetFrameWidth(0, 2), 4);
  EXPECT_EQ(button->GetFrameHeight(0, 9), 4);  // a motion past the end reads as the first
  std::vector<uint32_t> shown;
  std::vector<int> motions;
  for (int i = 0; i < 5; ++i) {
    button->m_surface->FillArgb(0, 0, 40, 40, kKey);
    Redraw(button);
    shown.push_back(Px(button, 20, 20));
    motions.push_back(button->m_motion);
  }
  EXPECT_EQ(shown, (std::vector<uint32_t>{kRed, kGreen, kBlue, kWhite, kRed}));
  EXPECT_EQ(motions, (std::vector<int>{1, 2, 3, 0, 1}));
  // An action beyond the file's actions starts over at action 0, motion 0.
  button->m_action = 5;
  button->m_motion = 2;
  Redraw(button);
  EXPECT_EQ(std::make_pair(button->m_action, button->m_motion), std::make_pair(0, 0));
}

TEST_F(SpriteButtonTest, LayersKeepTheirOffsetToTheCentredFirstLayerAndAreCutToTheButton) {
  WriteSprite("layers", {Frame(10, 10, 1), Frame(2, 2, 2), Frame(60, 60, 3)},
              {{Motion({{0, {5, 5}}, {1, {9, 5}}})}, {Motion({{-1, {0, 0}}, {1, {3, -4}}})}, {Motion({{2, {0, 0}}})}});
  UISpriteButton* button = MakeButton("layers");
  Redraw(button);
  // Layer 0 centred: (15, 15) .. (24, 24); layer 1 four pixels right of it.
  EXPECT_EQ(Px(button, 15, 15), kRed);
  EXPECT_EQ(Px(button, 24, 24), kRed);
  EXPECT_EQ(Px(button, 14, 15), kKey);
  EXPECT_EQ(Px(button, 19, 15), kGreen);
  EXPECT_EQ(Px(button, 20, 16), kGreen);
  EXPECT_EQ(Px(button, 21, 15), kRed);

  // No image on layer 0: the others go to (W / 2 + x, H / 2 + y).
  button->m_surface->FillArgb(0, 0, 40, 40, kKey);
  button->m_action = 1;
  Redraw(button);
  EXPECT_EQ(Px(button, 23, 16), kGreen);
  EXPECT_EQ(Px(button, 24, 17), kGreen);
  EXPECT_EQ(Px(button, 22, 16), kKey);

  // An image larger than the button is cut on all four sides.
  button->m_action = 2;
  Redraw(button);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {39, 0}, {0, 39}, {39, 39}, {20, 20}})
    EXPECT_EQ(Px(button, x, y), kBlue) << x << "," << y;
}

TEST_F(SpriteButtonTest, TrueColourLayersBlendByTheirAlpha) {
  // A red palette frame, and over its right edge a true-colour frame of three
  // rows: opaque green, half blue, a quarter blue.
  tools::SprFile spr;
  spr.paletteFrames = {Frame(10, 10, 1)};
  spr.palette[4] = 255;
  std::vector<uint32_t> pixels;
  for (uint32_t colour : {0xFF00FF00u, 0x800000FFu, 0x400000FFu}) pixels.insert(pixels.end(), 4, colour);
  spr.trueColourFrames = {{4, 3, pixels}};
  const std::vector<uint8_t> sprBytes = tools::WriteSpr(spr);
  testsupport::WriteHostFile(dir.File("data/sprite/tc.spr"), std::string(sprBytes.begin(), sprBytes.end()));
  tools::ActMotion motion = Motion({{0, {0, 0}}, {0, {8, 0}}});
  motion.layers[1].kind = 1;
  tools::ActFile act;
  act.actions = {{motion}};
  const std::vector<uint8_t> actBytes = tools::WriteAct(act);
  testsupport::WriteHostFile(dir.File("data/sprite/tc.act"), std::string(actBytes.begin(), actBytes.end()));
  UISpriteButton* button = MakeButton("tc");
  Redraw(button);
  // The red frame covers (15, 15) .. (24, 24); the true-colour one starts at x 23.
  EXPECT_EQ(Px(button, 23, 15), kGreen);
  EXPECT_EQ(Px(button, 26, 15), kGreen);
  EXPECT_EQ(Px(button, 23, 16), 0xFF7F0080u);  // half blue over red
  EXPECT_EQ(Px(button, 26, 16), kBlue);        // over the colour key: opaque from half alpha on
  EXPECT_EQ(Px(button, 23, 17), 0xFFBF0040u);
  EXPECT_EQ(Px(button, 26, 17), kKey);  // too faint over the colour key
  EXPECT_EQ(Px(button, 22, 16), kRed);
}

TEST_F(SpriteButtonTest, MissingFilesDrawNothing) {
  UISpriteButton* button = MakeButton("missing");
  Redraw(button);
  EXPECT_EQ(Px(button, 20, 20), kKey);
  EXPECT_EQ(button->GetFrameWidth(0, 0), 0);
  EXPECT_EQ(button->GetFrameHeight(0, 0), 0);
}

TEST_F(SpriteButtonTest, PressesReachTheTopLevelWindowAlsoWhenDisabled) {
  WriteSprite("press", {Frame(4, 4, 1)}, {{Motion({{0, {0, 0}}})}});
  UISpriteButton* button = MakeButton("press");
  button->m_id = 77;
  Click(100 + 10 + 5, 100 + 10 + 6);
  EXPECT_EQ(root->presses, (std::vector<std::pair<int, int>>{{15, 16}}));
  ASSERT_FALSE(root->msgs.empty());
  EXPECT_EQ(root->msgs.back().message, 6);
  EXPECT_EQ(root->msgs.back().a, 77);
  root->msgs.clear();
  button->m_disabled = 1;
  ControlsTest::Frame(100 + 10 + 5, 100 + 10 + 6, true);
  EXPECT_EQ(root->presses.size(), 2u);
  EXPECT_NE(button->m_state, 2);
  EXPECT_EQ(mgr->GetCapture(), nullptr);
  ControlsTest::Frame(100 + 10 + 5, 100 + 10 + 6, false, true);
  EXPECT_TRUE(root->msgs.empty());
}

TEST_F(SpriteButtonTest, AHeadSpriteButtonShowsTheSecondLayerAtItsCorner) {
  WriteSprite("head", {Frame(10, 10, 1), Frame(3, 3, 2)},
              {{Motion({{0, {0, 0}}, {1, {50, 50}}}), Motion({{0, {0, 0}}})}});
  auto* head = static_cast<UIHeadsprButton*>(MakeButton("head", 20, 20, new UIHeadsprButton()));
  head->m_motion = 1;  // not used: always motion 0
  Redraw(head);
  EXPECT_EQ(Px(head, 0, 0), kGreen);
  EXPECT_EQ(Px(head, 2, 2), kGreen);
  EXPECT_EQ(Px(head, 3, 3), kKey);
  EXPECT_EQ(Px(head, 10, 10), kKey);  // layer 0 is not drawn
}

}  // namespace
}  // namespace ctest
