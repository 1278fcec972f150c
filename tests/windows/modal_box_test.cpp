// The window manager's modal message box on the generic box: frames of the
// current mode run while it is open (re-entrantly: the frames route the
// mouse through the same window manager), a second box is refused unless it
// joins the open one or asks to open over it, and a window deleted meanwhile
// is only destroyed once the box has ended.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/globals.h"
#include "controls_harness.h"
#include "ui/ui_msgs.h"
#include "ui/window_mgr.h"
#include "windows/feature_windows_install.h"
#include "windows/social/normal_mb.h"
#include "windows/social/static_text_lf.h"
#include "windows/windows_host.h"
#include "windows/windows_install.h"

namespace ctest {
namespace {

// A mode whose frame is one window-manager frame with the test's input.
class FrameMode : public testsupport::FakeMode {
 public:
  void OnUpdate() override {
    ++frames;
    if (onFrame) onFrame(frames);
  }
  void Stop() { m_loopCond = 0; }
  void Resume() { m_loopCond = 1; }
  int frames = 0;
  std::function<void(int)> onFrame;
};

// A window that opens a box from its message handler and keeps working on
// itself afterwards (as the character windows do).
class Opener : public Host {
 public:
  explicit Opener(int* destroyed) : m_destroyed(destroyed) {}
  ~Opener() override { ++*m_destroyed; }
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    if (message != 77) return Host::SendMsg(sender, message, a, b, c, d);
    answer = UIWindowMgr::GetInstance()->MessageBox("sure?", kBoxKindYesNo, 0, "caption", 280, 120);
    aliveAfter = UIWindowMgr::GetInstance()->IsWindowAlive(this);
    touched = m_w;  // reads this window after the box: must still be valid memory
    return 0;
  }
  int answer = 0;
  bool aliveAfter = true;
  int touched = 0;

 private:
  int* m_destroyed;
};

class ModalBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    for (const char* name :
         {"btn_ok.bmp", "btn_ok_a.bmp", "btn_ok_b.bmp", "btn_cancel.bmp", "btn_cancel_a.bmp", "btn_cancel_b.bmp"}) {
      WriteUiBitmap(name, 40, 20, 0xFF808080);
    }
    RegisterFeatureWindows(*mgr);
    mgr->SetHeadlessBoxes(true);
    g_quitFlag = 0;
  }
  void TearDown() override {
    g_quitFlag = 0;
    ControlsTest::TearDown();
  }
  // The top-level box and the screen point inside its button of that id.
  std::pair<int, int> ButtonOfBox(int id) {
    UIWindow* box = mgr->GetTopWindows().back().get();
    for (UIWindow* child : box->m_children) {
      if (child->m_id != id) continue;
      int x = 5, y = 5;
      child->LocalToScreen(&x, &y);
      return {x, y};
    }
    ADD_FAILURE() << "no button " << id;
    return {0, 0};
  }
  // Clicks the box's button on frames 2-4 (frame 1 only looks at it).
  void ClickOnFrames(int id) {
    frameMode.onFrame = [this, id](int frame) {
      if (frame == 1) target = ButtonOfBox(id);
      Frame(target.first, target.second, frame == 3, frame == 4);
    };
  }
  FrameMode frameMode;
  std::pair<int, int> target;
};

TEST_F(ModalBoxTest, AClickOnAButtonOfTheBoxAnswersItsIdAfterFramesRan) {
  struct Case {
    int kind;
    int button;
  };
  for (const Case c : {Case{kBoxKindOk, 161}, Case{kBoxKindOkAlt, 161}, Case{kBoxKindYesNo, 164},
                       Case{kBoxKindYesNo, 165}, Case{kBoxKindCancel, 162}}) {
    frameMode.frames = 0;
    mgr->QueueBoxAnswer(kBoxAnswerByInput, 50);
    ClickOnFrames(c.button);
    EXPECT_EQ(mgr->MessageBox("text", c.kind, 0, "caption", 280, 120), c.button) << c.kind;
    EXPECT_EQ(frameMode.frames, 4) << c.kind;
    EXPECT_FALSE(mgr->IsModalOpen());
    Frame(0, 0);  // the box is gone at the next frame
    EXPECT_TRUE(mgr->GetTopWindows().empty());
  }
}

TEST_F(ModalBoxTest, EnterAndEscapeAnswerWithTheDefaultButtons) {
  struct Case {
    int kind;
    int flag;
    int message;  // 0 Enter, 1 Escape
    int answer;
  };
  for (const Case c : {Case{kBoxKindOk, 0, 0, 161}, Case{kBoxKindOk, 0, 1, 517}, Case{kBoxKindYesNo, 1, 0, 164},
                       Case{kBoxKindYesNo, 0, 0, 165}, Case{kBoxKindYesNo, 1, 1, 165}, Case{kBoxKindCancel, 0, 1, 517},
                       Case{7, 0, 0, 517}}) {
    mgr->QueueBoxAnswer(kBoxAnswerByInput, 10);
    frameMode.onFrame = [this, c](int) { mgr->GetTopWindows().back()->SendMsg(nullptr, c.message); };
    EXPECT_EQ(mgr->MessageBox("text", c.kind, c.flag, "caption", 280, 120), c.answer)
        << c.kind << " " << c.flag << " " << c.message;
  }
}

TEST_F(ModalBoxTest, ASecondBoxWhileOneRunsIsRefusedWith162) {
  int nested = 0;
  mgr->QueueBoxAnswer(kBoxAnswerByInput, 50);
  frameMode.onFrame = [&](int frame) {
    if (frame == 1) nested = mgr->MessageBox("again", kBoxKindOk, 0, "caption", 280, 120);
    if (frame == 2) mgr->GetTopWindows().back()->SendMsg(nullptr, 0);
  };
  EXPECT_EQ(mgr->MessageBox("first", kBoxKindOk, 0, "caption", 280, 120), 161);
  EXPECT_EQ(nested, 162);
  ASSERT_EQ(mgr->GetBoxLog().size(), 1u);  // the refused one never opened
  EXPECT_EQ(mgr->GetBoxLog()[0].answer, 161);
}

// A joined box asked for while a box runs puts its text below the open
// box's and answers with that box's button, once it is pressed; the open box
// answers the same.
TEST_F(ModalBoxTest, AJoinedBoxAddsItsTextToTheOpenBoxAndTakesItsAnswer) {
  int joined = 0;
  int framesAtJoinedAnswer = 0;
  std::string shown;
  mgr->QueueBoxAnswer(kBoxAnswerByInput, 50);
  frameMode.onFrame = [&](int frame) {
    if (frame == 1) {
      joined = mgr->MessageBox("second", kBoxKindOk, 1, "caption", 280, 120, UIBoxJoin::kJoin);
      framesAtJoinedAnswer = frameMode.frames;
    }
    if (frame == 2) {
      auto* box = dynamic_cast<UINormalMB*>(mgr->GetTopWindows().back().get());
      ASSERT_NE(box, nullptr);
      shown = box->GetText();
    }
    if (frame == 3) mgr->GetTopWindows().back()->SendMsg(nullptr, 0);  // Enter: Yes
  };
  EXPECT_EQ(mgr->MessageBox("first", kBoxKindYesNo, 1, "caption", 280, 120), kBoxAnswerYes);
  EXPECT_EQ(joined, kBoxAnswerYes);
  EXPECT_EQ(framesAtJoinedAnswer, 3);  // it waited for the press
  EXPECT_EQ(frameMode.frames, 3);
  EXPECT_EQ(shown, "first\nsecond");
  ASSERT_EQ(mgr->GetBoxLog().size(), 2u);
  EXPECT_EQ(mgr->GetBoxLog()[1].text, "second");
  EXPECT_EQ(mgr->GetBoxLog()[1].answer, kBoxAnswerYes);
  EXPECT_EQ(mgr->GetBoxLog()[0].answer, kBoxAnswerYes);
  EXPECT_FALSE(mgr->IsModalOpen());
  Frame(0, 0);
  EXPECT_TRUE(mgr->GetTopWindows().empty());
  // Without a box open a joined box is one of its own.
  mgr->QueueBoxAnswer(kBoxAnswerOk, 2);
  frameMode.onFrame = nullptr;
  EXPECT_EQ(mgr->MessageBox("alone", kBoxKindOk, 1, "caption", 280, 120, UIBoxJoin::kJoin), kBoxAnswerOk);
}

// A second box opens over the open one and is answered first; the open box
// then runs on until it is answered itself.
TEST_F(ModalBoxTest, ASecondBoxOpensOverTheOpenOneAndIsAnsweredFirst) {
  int second = 0;
  size_t boxesWhileSecond = 0;
  mgr->QueueBoxAnswer(kBoxAnswerByInput, 50);
  mgr->QueueBoxAnswer(kBoxAnswerByInput, 50);
  frameMode.onFrame = [&](int frame) {
    if (frame == 1) second = mgr->MessageBox("over", kBoxKindOk, 1, "caption", 280, 120, UIBoxJoin::kSecondBox);
    if (frame == 2) boxesWhileSecond = mgr->GetTopWindows().size();
    if (frame == 3) mgr->GetTopWindows().back()->SendMsg(nullptr, 0);  // the second box's OK
    if (frame == 5) mgr->GetTopWindows().back()->SendMsg(nullptr, 1);  // the first box's No (Escape)
  };
  EXPECT_EQ(mgr->MessageBox("under", kBoxKindYesNo, 1, "caption", 280, 120), kBoxAnswerNo);
  EXPECT_EQ(second, kBoxAnswerOk);
  EXPECT_EQ(boxesWhileSecond, 2u);
  EXPECT_EQ(frameMode.frames, 5);
  ASSERT_EQ(mgr->GetBoxLog().size(), 2u);
  EXPECT_EQ(mgr->GetBoxLog()[0].answer, kBoxAnswerNo);
  EXPECT_EQ(mgr->GetBoxLog()[1].answer, kBoxAnswerOk);
  EXPECT_FALSE(mgr->IsModalOpen());
}

TEST_F(ModalBoxTest, TheWindowBehindTheBoxDeletedMeanwhileIsDestroyedOnlyAfterTheBox) {
  int destroyed = 0;
  auto* opener = new Opener(&destroyed);
  opener->Create(100, 100);
  mgr->AddWindow(opener);
  mgr->QueueBoxAnswer(kBoxAnswerByInput, 50);
  frameMode.onFrame = [&](int frame) {
    Frame(0, 0);
    if (frame == 1) mgr->DeleteAllWindows();  // the mode changing its screen: the box goes too
  };
  opener->SendMsg(nullptr, 77, 0, 0, 0, 0);
  EXPECT_EQ(opener->answer, 162);  // the box was deleted: nobody answered
  EXPECT_FALSE(opener->aliveAfter);
  EXPECT_EQ(opener->touched, 100);
  EXPECT_EQ(destroyed, 0);
  Frame(0, 0);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(ModalBoxTest, TheBoxEndsWhenTheProgramQuitsTheModeStopsOrAnotherModeRuns) {
  mgr->QueueBoxAnswer(kBoxAnswerByInput, 50);
  frameMode.onFrame = [](int frame) {
    if (frame == 2) g_quitFlag = 1;
  };
  EXPECT_EQ(mgr->MessageBox("a", kBoxKindYesNo, 0, "c", 280, 120), 161);
  EXPECT_EQ(frameMode.frames, 2);
  g_quitFlag = 0;
  frameMode.frames = 0;
  mgr->QueueBoxAnswer(kBoxAnswerByInput, 50);
  frameMode.onFrame = [this](int frame) {
    if (frame == 3) frameMode.Stop();
  };
  EXPECT_EQ(mgr->MessageBox("b", kBoxKindYesNo, 0, "c", 280, 120), 162);
  EXPECT_EQ(frameMode.frames, 3);
  // Another mode takes over meanwhile: the box ends without running it.
  frameMode.Resume();
  frameMode.frames = 0;
  mgr->QueueBoxAnswer(kBoxAnswerByInput, 50);
  std::optional<testsupport::FakeMode> next;
  frameMode.onFrame = [&next](int frame) {
    if (frame == 2) next.emplace();
  };
  EXPECT_EQ(mgr->MessageBox("c", kBoxKindYesNo, 0, "c", 280, 120), 162);
  EXPECT_EQ(frameMode.frames, 2);
}

TEST_F(ModalBoxTest, HeadlessBoxesTakeTheScriptThenTheHarmlessAnswerAtOnce) {
  mgr->QueueBoxAnswer(164, 3);
  int seen = 0;
  mgr->QueueBoxAnswerWhen(161, [&] { return ++seen == 2; });
  mgr->QueueBoxAnswer(kBoxAnswerByInput, 5);  // nobody presses: the harmless answer after 5 frames
  EXPECT_EQ(mgr->MessageBox("one", kBoxKindYesNo, 0, "c", 280, 120), 164);
  EXPECT_EQ(frameMode.frames, 3);
  EXPECT_EQ(mgr->MessageBox("two", kBoxKindOk, 0, "c", 280, 120), 161);
  EXPECT_EQ(frameMode.frames, 5);
  EXPECT_EQ(mgr->MessageBox("three", kBoxKindYesNo, 0, "c", 280, 120), 165);
  EXPECT_EQ(frameMode.frames, 10);
  for (const auto& [kind, answer] : {std::pair{kBoxKindOk, 161}, {kBoxKindYesNo, 165}, {kBoxKindCancel, 162}}) {
    EXPECT_EQ(mgr->MessageBox("empty script", kind, 0, "c", 280, 120), answer);
  }
  EXPECT_EQ(frameMode.frames, 10);  // no frame ran for those
  ASSERT_EQ(mgr->GetBoxLog().size(), 6u);
  EXPECT_EQ(mgr->GetBoxLog()[0].text, "one");
  EXPECT_EQ(mgr->GetBoxLog()[0].answer, 164);
  EXPECT_EQ(mgr->GetBoxLog()[5].answer, 162);
}

TEST_F(ModalBoxTest, TheGameWindowsAskTheSameBox) {
  InstallWindowsHosts();
  mgr->QueueBoxAnswer(kBoxAnswerYes, 2);
  EXPECT_EQ(ShowWindowsMessageBox("leave?", "caption", true, 280, 120), kMsgBoxOk);
  EXPECT_EQ(frameMode.frames, 2);
  ASSERT_EQ(mgr->GetBoxLog().size(), 1u);
  EXPECT_EQ(mgr->GetBoxLog()[0].kind, kBoxKindYesNo);
  ClearWindowsHosts();
}

// --- The generic box on its own ------------------------------------------------

TEST_F(ModalBoxTest, TheGenericBoxRunsTheActionOrTellsTheOwnerOnceAndCloses) {
  Host* owner = MakeHost(1, 0, 0, 50, 50);
  struct Case {
    int kind;
    int yesDefault;
    int message;  // 0 Enter, 1 Escape, 6 a press of button
    int button;
    int reported;
  };
  for (const Case c : {Case{0, 0, 1, 0, 517}, Case{4, 0, 1, 0, 517}, Case{2, 0, 0, 0, 165}, Case{2, 1, 0, 0, 164},
                       Case{3, 0, 0, 0, 517}, Case{0, 0, 6, 161, 161}}) {
    owner->msgs.clear();
    auto* box = new UINormalMB();
    SNormalMBParam p;
    p.owner = owner;
    p.text = "body";
    p.buttonKind = c.kind;
    p.yesIsDefault = c.yesDefault;
    p.title = "title";
    box->Setup(p);
    mgr->AddWindow(box);
    if (c.message == 6) {
      box->SendMsg(nullptr, 6, c.button);
    } else {
      box->SendMsg(nullptr, c.message);
    }
    ASSERT_EQ(owner->msgs.size(), 1u) << c.kind;
    EXPECT_EQ(owner->msgs[0].message, 6);
    EXPECT_EQ(owner->msgs[0].a, kNormalMBNotice);
    EXPECT_EQ(owner->msgs[0].b, c.reported) << c.kind << " " << c.message;
    EXPECT_FALSE(mgr->IsWindowAlive(box));
    Frame(0, 0);
  }
  // With an action the owner hears nothing.
  owner->msgs.clear();
  auto* box = new UINormalMB();
  SNormalMBParam p;
  p.owner = owner;
  p.buttonKind = 2;
  box->Setup(p);
  int ran = 0;
  box->SetButtonAction(164, [&] { ++ran; });
  mgr->AddWindow(box);
  box->SendMsg(nullptr, 6, 164);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(owner->msgs.empty());
}

TEST_F(ModalBoxTest, TheGenericBoxPlacesItsButtonsByKindAndReplacesItsText) {
  auto* box = new UINormalMB();
  SNormalMBParam p;
  p.text = "first";
  p.buttonKind = 2;
  p.width = 300;
  p.height = 140;
  box->Setup(p);
  mgr->AddWindow(box);
  EXPECT_EQ(box->m_x, (800 - 300) / 2);
  EXPECT_EQ(box->m_y, (600 - 140) / 2);
  std::vector<std::pair<int, int>> places;
  for (UIWindow* child : box->m_children) {
    if (child->m_id == 164 || child->m_id == 165) places.push_back({child->m_x, child->m_y});
  }
  EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{300 - 91, 116}, {300 - 46, 116}}));
  box->SendMsg(nullptr, kMsgSetBoxText, reinterpret_cast<intptr_t>("second"));
  EXPECT_EQ(box->GetText(), "second");
  EXPECT_EQ(box->m_w, 300);
  EXPECT_EQ(box->m_h, 140);
}

}  // namespace
}  // namespace ctest

namespace ctest {
namespace {

using StaticTextLfTest = ControlsTest;

TEST_F(StaticTextLfTest, TheLabelGrowsToItsLinesAndHandsClicksToItsParent) {
  Host* host = MakeHost(1, 0, 0, 200, 200);
  auto* label = Add(host, 10, 10, 60, 12, new UIStaticText_LF());
  label->SetText("one");
  EXPECT_EQ(label->m_h, 12);
  label->m_lineGap = 3;
  label->SetText(std::string(30, 'a'));  // 6 px a byte: three lines of 60 px
  EXPECT_EQ(label->m_w, 60);
  EXPECT_EQ(label->m_h, 3 * 12 + 2 * 3);
  label->OnWheel(-120);
  label->OnLBtnDown(4, 5);
  // The host logs what reaches its slots only through messages; the label
  // forwards to the parent's slots directly, which must not crash or recurse.
  Frame(0, 0);
  EXPECT_EQ(label->m_parent, host);
}

}  // namespace
}  // namespace ctest
