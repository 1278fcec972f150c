#include "ui/controls/scroll_bar.h"

#include <gtest/gtest.h>

#include "controls_harness.h"
#include "ui/controls/controls_host.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"

namespace ctest {
namespace {

using ScrollBarTest = ControlsTest;

// An owner that answers the scroll requests 7 and 8 with a chosen distance
// (by default the whole request) and logs its mouse handlers.
class Owner : public Host {
 public:
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    Host::SendMsg(sender, message, a, b, c, d);
    if (message != kMsgScrollV && message != kMsgScrollH) return 0;
    if (!answers.empty()) {
      const intptr_t answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    }
    return a;
  }
  void OnLBtnDown(int x, int y) override { mouse.push_back("down " + Pt(x, y)); }
  void OnLBtnDblClk(int x, int y) override { mouse.push_back("dbl " + Pt(x, y)); }
  void OnMouseMove(int x, int y) override { mouse.push_back("move " + Pt(x, y)); }
  void OnLBtnUp(int x, int y) override { mouse.push_back("up " + Pt(x, y)); }
  void OnRBtnUp(int x, int y) override { mouse.push_back("rup " + Pt(x, y)); }
  void OnWheel(int delta) override { mouse.push_back("wheel " + std::to_string(delta)); }
  static std::string Pt(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
  std::vector<intptr_t> answers;
  std::vector<std::string> mouse;
};

// An owner at (100, 100) with a vertical bar 100 long at (50, 0).
struct Bench {
  Owner* owner;
  UIScrollBar* bar;
};

Bench MakeBench(UIWindowMgr* mgr, UIScrollBar* bar = nullptr, int orientation = 1) {
  Bench b;
  b.owner = new Owner();
  b.owner->m_id = 5;
  b.owner->Create(200, 200);
  b.owner->Move(100, 100);
  mgr->AddWindow(b.owner);
  b.bar = bar ? bar : new UIScrollBar();
  b.bar->Create(50, 0, orientation, 100);
  b.owner->AddChild(b.bar);
  return b;
}

uint32_t Px(const UIWindow* w, int x, int y) { return w->m_surface->GetPixel(x, y); }

TEST_F(ScrollBarTest, CreateAndResizeKeepTheThicknessAcrossTheAxis) {
  UIScrollBar vertical;
  vertical.Create(3, 4, 1, 200);
  EXPECT_EQ(vertical.m_w, 13);
  EXPECT_EQ(vertical.m_h, 200);
  EXPECT_EQ(vertical.m_x, 3);
  EXPECT_EQ(vertical.m_y, 4);
  vertical.Resize(40, 300);
  EXPECT_EQ(vertical.m_w, 13);
  EXPECT_EQ(vertical.m_h, 300);

  UIScrollBar horizontal;
  horizontal.Create(0, 0, 0, 150);
  EXPECT_EQ(horizontal.m_w, 150);
  EXPECT_EQ(horizontal.m_h, 13);
  horizontal.Resize(90, 40);
  EXPECT_EQ(horizontal.m_h, 13);

  UIScrollBar square;
  square.Create(0, 0, 7, 30);
  EXPECT_EQ(square.m_w, 30);
  EXPECT_EQ(square.m_h, 30);

  UIScrollBar second;
  second.Create(0, 0, 80, 7, 9, 9);  // the second form: no surface for another orientation
  EXPECT_EQ(second.m_w, 0);
  EXPECT_EQ(second.m_h, 0);
  second.Create(0, 0, 80, 1, 9, 11);
  EXPECT_EQ(second.m_w, 11);
  EXPECT_EQ(second.m_arrowSize, 9);
}

TEST_F(ScrollBarTest, GeometryOfTheThumb) {
  UIScrollBar bar;
  bar.Create(0, 0, 1, 100);
  bar.SetRange(90, 10, 100);
  EXPECT_EQ(bar.GetThumbLength(), 8);  // 74 * 10 / 100 = 7, raised to the minimum
  EXPECT_EQ(bar.GetTrackTravel(), 66);
  bar.SetPos(45);
  EXPECT_EQ(bar.GetThumbOffset(), 33);
  // Parts along the axis: arrow [0,13), track [13,46), thumb [46,54), track [54,87), arrow.
  struct Case {
    int x, y, part;
  };
  for (const Case& c :
       {Case{5, 0, 0}, Case{5, 12, 0}, Case{5, 13, 1}, Case{5, 45, 1}, Case{5, 46, 2}, Case{5, 53, 2}, Case{5, 54, 3},
        Case{5, 86, 3}, Case{5, 87, 4}, Case{5, 99, 4}, Case{5, 100, -1}, Case{13, 50, -1}, Case{-1, 50, -1}}) {
    EXPECT_EQ(bar.HitPart(c.x, c.y), c.part) << c.x << "," << c.y;
  }
  bar.m_minThumb = false;
  EXPECT_EQ(bar.GetThumbLength(), 7);
  bar.SetRange(0, 10, 100);
  EXPECT_EQ(bar.HitPart(5, 50), -1);
  bar.SetRange(10, 0, 0);  // no total: the whole track
  EXPECT_EQ(bar.GetThumbLength(), 74);
}

TEST_F(ScrollBarTest, SetRangeLowersThePositionAndSetPosDoesNotClamp) {
  UIScrollBar bar;
  bar.Create(0, 0, 1, 100);
  bar.SetRange(50, 10, 60);
  bar.SetPos(80);
  EXPECT_EQ(bar.GetPos(), 80);
  bar.m_isDirty = false;
  bar.SetPos(40);
  EXPECT_FALSE(bar.m_isDirty);
  bar.SetRange(20, 10, 30);
  EXPECT_EQ(bar.GetPos(), 20);
  EXPECT_TRUE(bar.m_isDirty);
  bar.SetPos(-3);
  bar.SetRange(20, 10, 30);
  EXPECT_EQ(bar.GetPos(), -3);  // nothing raises a negative position
}

TEST_F(ScrollBarTest, PressesSendOneMessagePerPart) {
  Bench b = MakeBench(mgr);
  b.bar->SetRange(90, 10, 100);
  b.bar->SetPos(45);  // thumb at [46, 54)
  struct Case {
    int y, message, a;
  };
  for (const Case& c : {Case{5, 7, -1}, Case{20, 9, 0}, Case{70, 10, 0}, Case{95, 7, 1}}) {
    b.owner->msgs.clear();
    Frame(155, 100 + c.y);
    Frame(155, 100 + c.y, true);
    Frame(155, 100 + c.y);  // held: no repeat
    Frame(155, 100 + c.y, false, true);
    EXPECT_EQ(b.owner->msgs, (std::vector<Msg>{{b.bar, c.message, c.a, 0, 0, 0}})) << c.y;
    EXPECT_EQ(b.bar->GetPos(), 45);  // the owner writes it back, not the bar
  }
  // A double click counts as a second press.
  b.owner->msgs.clear();
  b.bar->OnLBtnDown(5, 5);
  b.bar->OnLBtnDblClk(5, 5);
  EXPECT_EQ(b.owner->msgs.size(), 2u);
  EXPECT_TRUE(b.owner->mouse.empty());

  // Horizontal: 8 for the arrows, 11 and 12 for the track.
  Bench h = MakeBench(mgr, nullptr, 0);
  h.bar->SetRange(90, 10, 100);
  h.bar->SetPos(45);
  for (const Case& c : {Case{5, 8, -1}, Case{20, 11, 0}, Case{70, 12, 0}, Case{95, 8, 1}}) {
    h.owner->msgs.clear();
    h.bar->OnLBtnDown(c.y, 5);
    EXPECT_EQ(h.owner->msgs, (std::vector<Msg>{{h.bar, c.message, c.a, 0, 0, 0}})) << c.y;
  }
}

TEST_F(ScrollBarTest, ThumbDragAsksForTheRestOfWhatTheOwnerDidNotMove) {
  Bench b = MakeBench(mgr);
  b.bar->SetRange(90, 10, 100);
  b.bar->SetPos(45);
  Frame(155, 150);
  EXPECT_EQ(b.bar->m_partState, UIScrollBar::kPartThumb);
  Frame(155, 150, true);
  EXPECT_EQ(mgr->GetCapture(), b.bar);
  EXPECT_EQ(b.bar->m_partState, UIScrollBar::kPartGrabbed);
  b.owner->answers = {5};  // it reached its end after 5
  Frame(155, 160);         // 10 pixels: (10 * 91) / 66 = 13
  EXPECT_EQ(b.owner->msgs.back(), (Msg{b.bar, 7, 13, 0, 0, 0}));
  EXPECT_EQ(b.bar->m_dragSent, 5);
  Frame(155, 161);  // 11 pixels: 15, less the 5 moved
  EXPECT_EQ(b.owner->msgs.back(), (Msg{b.bar, 7, 10, 0, 0, 0}));
  EXPECT_EQ(b.bar->m_dragSent, 15);
  const size_t sent = b.owner->msgs.size();
  Frame(155, 161);  // no new position: nothing
  EXPECT_EQ(b.owner->msgs.size(), sent);
  Frame(155, 140);                                                 // back above the origin: -15 positions in all
  EXPECT_EQ(b.owner->msgs.back(), (Msg{b.bar, 7, -28, 0, 0, 0}));  // -13 less the 15 moved
  Frame(155, 140, false, true);
  EXPECT_EQ(mgr->GetCapture(), nullptr);
  const size_t after = b.owner->msgs.size();
  Frame(155, 170);  // moves without the capture only hover
  EXPECT_EQ(b.owner->msgs.size(), after);
}

TEST_F(ScrollBarTest, AThumbFillingTheTrackIgnoresMoves) {
  Bench b = MakeBench(mgr);
  b.bar->SetRange(5, 10, 10);  // page = total
  EXPECT_EQ(b.bar->GetThumbLength(), 74);
  b.bar->OnLBtnDown(5, 50);
  EXPECT_EQ(mgr->GetCapture(), b.bar);
  b.bar->OnMouseMove(5, 90);
  EXPECT_TRUE(b.owner->msgs.empty());
  EXPECT_EQ(b.bar->m_partState, UIScrollBar::kPartGrabbed);  // not even the state follows
}

TEST_F(ScrollBarTest, ABarWithNothingToScrollIsTransparentToTheMouse) {
  Bench b = MakeBench(mgr);
  b.bar->OnLBtnDown(3, 4);
  b.bar->OnLBtnDblClk(3, 5);
  b.bar->OnMouseMove(3, 6);
  b.bar->OnLBtnUp(3, 7);
  b.bar->OnRBtnUp(3, 8);
  b.bar->OnWheel(-120);
  EXPECT_EQ(b.owner->mouse, (std::vector<std::string>{"down 53,4", "down 53,5", "dbl 53,5", "move 53,6", "up 53,7",
                                                      "rup 53,8", "wheel -120"}));
  EXPECT_TRUE(b.owner->msgs.empty());
  EXPECT_EQ(mgr->GetCapture(), nullptr);

  mode.SetCursor(5);
  b.bar->OnMouseShape(3, 3);
  EXPECT_EQ(mode.GetCursorType(), 0);
  b.bar->SetRange(10, 5, 15);
  b.bar->OnMouseShape(3, 3);
  EXPECT_EQ(mode.GetCursorType(), 2);
  // With a range the right button and the wheel stay: the wheel always goes on.
  b.owner->mouse.clear();
  b.bar->OnRBtnUp(3, 8);
  b.bar->OnWheel(120);
  EXPECT_EQ(b.owner->mouse, (std::vector<std::string>{"wheel 120"}));
}

TEST_F(ScrollBarTest, DrawsNothingWithoutARangeAndTheBaseLookWithOne) {
  WriteUiBitmap("scroll0up.bmp", 13, 13, 0xFF100000);
  WriteUiBitmap("scroll0mid.bmp", 13, 13, 0xFF200000);
  WriteUiBitmap("scroll0down.bmp", 13, 13, 0xFF300000);
  WriteUiBitmap("scroll0bar_up.bmp", 13, 4, 0xFF000010);
  WriteUiBitmap("scroll0bar_mid.bmp", 13, 4, 0xFF000020);
  WriteUiBitmap("scroll0bar_down.bmp", 13, 4, 0xFF000030);
  Bench b = MakeBench(mgr);
  Frame(0, 0);
  for (int y = 0; y < 100; y += 7) EXPECT_EQ(Px(b.bar, 6, y), kColorKey) << y;

  b.bar->SetRange(90, 20, 100);  // thumb 74 * 20 / 100 = 14 long
  b.bar->SetPos(0);
  Frame(0, 0);
  EXPECT_EQ(Px(b.bar, 6, 0), kColorKey);  // the up arrow starts one pixel down
  EXPECT_EQ(Px(b.bar, 6, 1), 0xFF100000u);
  EXPECT_EQ(Px(b.bar, 6, 23), 0xFF000030u);  // thumb bottom at 13 + 14 - 4
  EXPECT_EQ(Px(b.bar, 6, 27), 0xFF200000u);
  EXPECT_EQ(Px(b.bar, 6, 13), 0xFF000010u);  // thumb top at the arrow size
  EXPECT_EQ(Px(b.bar, 6, 18), 0xFF000020u);  // a middle step
  EXPECT_EQ(Px(b.bar, 6, 40), 0xFF200000u);  // track
  EXPECT_EQ(Px(b.bar, 6, 86), 0xFF300000u);  // down arrow at 100 - 13 - 1
  EXPECT_EQ(Px(b.bar, 6, 98), 0xFF300000u);
  EXPECT_EQ(Px(b.bar, 6, 99), kColorKey);  // the cleared end is 13 long, the arrow sits one higher
}

TEST_F(ScrollBarTest, SubclassLooksAndConstants) {
  WriteUiBitmap("basic_interface/dialscr_up.bmp", 10, 10, 0xFF010101);
  WriteUiBitmap("basic_interface/dialscr_down.bmp", 10, 10, 0xFF020202);
  auto* bar2 = new UIScrollBar2();
  EXPECT_EQ(bar2->m_arrowSize, 10);
  MakeBench(mgr, bar2);
  bar2->SetRange(10, 10, 20);  // thumb 80 * 10 / 20 = 40 long
  bar2->SetPos(10);            // offset 40
  Frame(0, 0);
  EXPECT_EQ(Px(bar2, 5, 5), 0xFF010101u);
  EXPECT_EQ(Px(bar2, 5, 20), 0x00000000u);  // dark track (alpha 0 as given)
  EXPECT_EQ(Px(bar2, 5, 51), 0x00A5AAAFu);  // thumb from 10 + 40 + 1, stored ARGB
  EXPECT_EQ(Px(bar2, 5, 50), 0x00000000u);
  EXPECT_EQ(Px(bar2, 5, 89), 0xFF020202u);  // down arrow at 100 - 10 - 1
  EXPECT_EQ(Px(bar2, 11, 50), kColorKey);   // 13 wide, the look only 10

  UIScrollBar3 bar3;
  EXPECT_EQ(bar3.m_arrowSize, 9);
  bar3.Create(0, 0, 1, 100);
  bar3.OnDraw();
  EXPECT_FALSE(bar3.m_minThumb);

  UIScrollBar4 bar4;
  bar4.Create(0, 0, 0, 100);
  EXPECT_EQ(bar4.m_h, 6);
  bar4.SetRange(10, 1, 1000);
  EXPECT_EQ(bar4.GetThumbLength(), 12);
  bar4.SetPos(5);
  EXPECT_EQ(bar4.GetThumbOffset(), 44);  // (100 - 12) * 5 / 10

  UITwitterScrollBar twitter;
  twitter.Create(0, 0, 1, 50);
  twitter.OnDraw();  // its background also without a range
  EXPECT_EQ(Px(&twitter, 3, 3), GdiToArgb(0xFFF7CFBD));

  UIScrollBar_Navi navi;
  navi.Create(0, 0, 1, 60);
  EXPECT_EQ(navi.m_w, 7);
  UIAchScrollBar ach;
  ach.Create(0, 0, 0, 60);
  EXPECT_EQ(ach.m_h, 11);
}

TEST_F(ScrollBarTest, CustomAndLapineBarsSurviveMissingPiecesAndAZeroTotal) {
  const std::string ui = kUiFolder;
  WriteUiBitmap("lapine/scrollbar_bg_top.bmp", 8, 5, 0xFF111111);
  WriteUiBitmap("lapine/scrollbar_thumb_out_top.bmp", 8, 3, 0xFF222222);
  UILapineScrollBar lapine;
  lapine.Create(0, 0, 1, 60);
  lapine.SetRange(10, 5, 0);  // a maximum with no total: track only
  lapine.OnDraw();
  EXPECT_EQ(Px(&lapine, 2, 2), 0xFF111111u);
  lapine.SetRange(10, 20, 40);  // U = 55: thumb 27 long at 55 * 0 / 40
  lapine.OnDraw();
  EXPECT_EQ(Px(&lapine, 2, 6), 0xFF222222u);

  UIScrollBar_Custom custom;
  custom.Create(0, 0, 1, 60);
  WriteUiBitmap("custom_top.bmp", 13, 6, 0xFF333333);
  custom.SetTrackBitmaps(ui + "custom_top.bmp", ui + "missing.bmp", ui + "custom_top.bmp");
  EXPECT_TRUE(custom.m_trackMid.empty());
  custom.SetRange(10, 5, 20);
  custom.OnDraw();  // a bottom piece without a middle tile is not placed
  EXPECT_EQ(Px(&custom, 2, 2), 0xFF333333u);
  EXPECT_EQ(Px(&custom, 2, 57), kColorKey);
}

}  // namespace
}  // namespace ctest
