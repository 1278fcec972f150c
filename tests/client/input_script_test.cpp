#include "client/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_input.h"
#include "platform/window.h"

namespace {

std::vector<plat::WindowMessage> Drain() {
  std::vector<plat::WindowMessage> out;
  plat::WindowMessage m;
  while (plat::PeekWindowMessage(m)) out.push_back(m);
  return out;
}

TEST(InputScript, ReadsKeysAndClicksAndRefusesAnythingElse) {
  struct Case {
    const char* text;
    bool ok;
    size_t steps;  // presses and their releases
  } const cases[] = {
      {"", true, 0},
      {"  ;  ; ", true, 0},
      {"30 key 13", true, 2},
      {"30 click 586 586; 60 click 591 490;100 key 27", true, 6},
      {"30 key", false, 0},        // no key
      {"30 key 13 14", false, 0},  // one word too many
      {"0 key 13", false, 0},      // frames start at 1
      {"-5 click 1 2", false, 0},
      {"30 click 586", false, 0},               // no y
      {"30 press 13", false, 0},                // no such step
      {"3O key 13", false, 0},                  // not a number
      {"30 key 13; 40 click 1 2 3", false, 0},  // one bad step spoils the script
      {"30 drag 10 20 110 0", true, 4},         // press, two moves, release
      {"30 drag 10 20 110", false, 0},
      {"30 altkey 68", true, 2},
      {"30 altkey", false, 0},
      {"30 ctrlkey 9", true, 2},
      {"30 ctrlkey", false, 0},
      {"30 text hello", true, 15},  // key down, character and key up per byte
      {"30 text", false, 0},
      {"0 text hi", false, 0},
  };
  for (const Case& c : cases) {
    CInputScript script;
    std::string error;
    EXPECT_EQ(script.Parse(c.text, &error), c.ok) << c.text;
    EXPECT_EQ(script.Steps().size(), c.steps) << c.text;
    EXPECT_EQ(error.empty(), c.ok) << c.text;
  }
}

TEST(InputScript, PostsEachStepAtItsFrameAndReleasesOneFrameLater) {
  Drain();
  CInputScript script;
  ASSERT_TRUE(script.Parse("5 click 100 200; 5 key 13; 3 key 27"));
  std::vector<std::vector<plat::WindowMessage>> frames;
  for (int frame = 1; frame <= 7; ++frame) {
    script.PostDue(frame);
    frames.push_back(Drain());
  }
  // Frame 3: Escape down; frame 4: up.
  ASSERT_EQ(frames[2].size(), 1u);
  EXPECT_EQ(frames[2][0].message, plat::kWmKeyDown);
  EXPECT_EQ(frames[2][0].wParam, 27);
  ASSERT_EQ(frames[3].size(), 1u);
  EXPECT_EQ(frames[3][0].message, plat::kWmKeyUp);
  EXPECT_TRUE(frames[3][0].lParam & (static_cast<intptr_t>(1) << 30));  // it was down
  // Frame 5: the cursor moves, the button goes down, then Enter, in script order.
  ASSERT_EQ(frames[4].size(), 3u);
  EXPECT_EQ(frames[4][0].message, plat::kWmMouseMove);
  EXPECT_EQ(frames[4][1].message, plat::kWmLButtonDown);
  EXPECT_EQ(frames[4][1].lParam, plat::MakeMouseLParam(100, 200));
  EXPECT_EQ(frames[4][2].message, plat::kWmKeyDown);
  int x = 0, y = 0;
  plat::GetCursorClientPos(x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
  // Frame 6: both released; nothing before, between or after.
  ASSERT_EQ(frames[5].size(), 2u);
  EXPECT_EQ(frames[5][0].message, plat::kWmLButtonUp);
  EXPECT_EQ(frames[5][1].message, plat::kWmKeyUp);
  for (int i : {0, 1, 6}) EXPECT_TRUE(frames[static_cast<size_t>(i)].empty()) << "frame " << i + 1;
}

TEST(InputScript, AnAltKeyIsASystemKeyWithTheAltBit) {
  Drain();
  CInputScript script;
  ASSERT_TRUE(script.Parse("2 altkey 68"));
  script.PostDue(2);
  std::vector<plat::WindowMessage> down = Drain();
  script.PostDue(3);
  std::vector<plat::WindowMessage> up = Drain();
  ASSERT_EQ(down.size(), 1u);
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(down[0].message, plat::kWmSysKeyDown);
  EXPECT_EQ(down[0].wParam, 68);
  EXPECT_EQ(down[0].lParam, 1 | (1 << 29));
  EXPECT_EQ(up[0].message, plat::kWmSysKeyUp);
  EXPECT_TRUE(up[0].lParam & (1 << 29));
  EXPECT_TRUE(up[0].lParam & (static_cast<intptr_t>(1) << 30));
}

// Ctrl is held from the key's press to its release: the keys read the
// modifier's state while the press is handled.
TEST(InputScript, ACtrlKeyHoldsCtrlFromItsPressToItsRelease) {
  Drain();
  CInputScript script;
  ASSERT_TRUE(script.Parse("2 ctrlkey 9"));
  script.PostDue(2);
  std::vector<plat::WindowMessage> down = Drain();
  EXPECT_TRUE(plat::IsModifierDown(plat::kVkControl));
  script.PostDue(3);
  std::vector<plat::WindowMessage> up = Drain();
  EXPECT_FALSE(plat::IsModifierDown(plat::kVkControl));
  ASSERT_EQ(down.size(), 1u);
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(down[0].message, plat::kWmKeyDown);
  EXPECT_EQ(down[0].wParam, 9);
  EXPECT_EQ(up[0].message, plat::kWmKeyUp);
  EXPECT_EQ(up[0].wParam, 9);
}

TEST(InputScript, ADragPressesMovesAStepThenToTheEndAndReleases) {
  struct Button {
    const char* word;
    int down, up;
  };
  for (const Button& button : {Button{"drag", plat::kWmLButtonDown, plat::kWmLButtonUp},
                               Button{"rdrag", plat::kWmRButtonDown, plat::kWmRButtonUp}}) {
    Drain();
    CInputScript script;
    ASSERT_TRUE(script.Parse(std::string("2 ") + button.word + " 100 200 40 500"));
    std::vector<std::vector<plat::WindowMessage>> frames;
    for (int frame = 1; frame <= 6; ++frame) {
      script.PostDue(frame);
      frames.push_back(Drain());
    }
    const auto kinds = [](const std::vector<plat::WindowMessage>& messages) {
      std::vector<std::pair<int, intptr_t>> out;
      for (const auto& m : messages) out.emplace_back(static_cast<int>(m.message), m.lParam);
      return out;
    };
    using Kinds = std::vector<std::pair<int, intptr_t>>;
    EXPECT_TRUE(frames[0].empty());
    EXPECT_EQ(kinds(frames[1]), (Kinds{{plat::kWmMouseMove, plat::MakeMouseLParam(100, 200)},
                                       {button.down, plat::MakeMouseLParam(100, 200)}}));
    EXPECT_EQ(kinds(frames[2]), (Kinds{{plat::kWmMouseMove, plat::MakeMouseLParam(99, 201)}}));
    EXPECT_EQ(kinds(frames[3]), (Kinds{{plat::kWmMouseMove, plat::MakeMouseLParam(40, 500)}}));
    int x = 0, y = 0;
    plat::GetCursorClientPos(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(40, 500));
    EXPECT_EQ(kinds(frames[4]), (Kinds{{button.up, plat::MakeMouseLParam(40, 500)}}));
    EXPECT_TRUE(frames[5].empty());
  }
}

TEST(InputScript, FrameListsKeepThePositiveNumbers) {
  EXPECT_EQ(ParseFrameList("40"), std::vector<int>({40}));
  EXPECT_EQ(ParseFrameList("150, 230"), std::vector<int>({150, 230}));
  EXPECT_EQ(ParseFrameList("0,x,-3,7,,9 9"), std::vector<int>({7}));
  EXPECT_TRUE(ParseFrameList("").empty());
}

}  // namespace
