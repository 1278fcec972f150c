#include "ui/controls/check_box.h"

#include <gtest/gtest.h>

#include "app/mode_host.h"
#include "controls_harness.h"
#include "ui/controls/controls_host.h"
#include "ui/ui_surface.h"

namespace ctest {
namespace {

using CheckBoxTest = ControlsTest;

uint32_t Px(const UIWindow* w, int x, int y) { return w->m_surface->GetPixel(x, y); }
std::string Ui(const char* file) { return std::string(kUiFolder) + file; }

struct Bench {
  Host* host;
  UICheckBox* box;
};

// A host at (100, 100) holding a 70 x 12 box at (10, 10): screen 110..179 x 110..121.
Bench MakeBox(ControlsTest& t, UIWindowMgr* mgr) {
  Bench b;
  b.host = new Host();
  b.host->Create(200, 100);
  b.host->Move(100, 100);
  mgr->AddWindow(b.host);
  b.box = new UICheckBox();
  b.box->Create(70, 12);
  b.box->SetBitmaps(Ui("checkbox_1.bmp").c_str(), Ui("checkbox_0.bmp").c_str(), "label");
  b.box->Move(10, 10);
  b.box->SetCheck(0);  // no parent yet: nothing sent
  b.host->AddChild(b.box);
  return b;
}

TEST_F(CheckBoxTest, PressTogglesAndTellsTheParentThenTheGroup) {
  Bench b = MakeBox(*this, mgr);
  EXPECT_EQ(b.box->m_id, kCheckBoxId);
  Frame(115, 115);
  Frame(115, 115, true);
  EXPECT_EQ(b.box->GetCheck(), 1);
  ASSERT_EQ(b.host->msgs.size(), 1u);
  EXPECT_EQ(b.host->msgs[0], (Msg{b.box, 6, kCheckBoxId, 1, 0, 0}));

  b.box->m_grouped = 1;
  b.box->m_groupId = 4;
  Frame(115, 115, false, true);
  Frame(115, 115, true);
  EXPECT_EQ(b.box->GetCheck(), 0);
  ASSERT_EQ(b.host->msgs.size(), 3u);
  EXPECT_EQ(b.host->msgs[1], (Msg{b.box, 6, kCheckBoxId, 0, 0, 0}));
  EXPECT_EQ(b.host->msgs[2], (Msg{b.box, 2, 4, 0, 0, 0}));
}

TEST_F(CheckBoxTest, DisabledOrReplayPlaybackChangesNothing) {
  Bench b = MakeBox(*this, mgr);
  replay.playing = true;
  Click(115, 115);
  EXPECT_EQ(b.box->GetCheck(), 0);
  replay.playing = false;

  b.box->m_disabled = 1;
  Click(115, 115);
  b.box->SetCheck(1);
  b.box->SetCheckNoNotify(1);
  EXPECT_EQ(b.box->GetCheck(), 0);
  EXPECT_TRUE(b.host->msgs.empty());

  b.box->m_disabled = 0;
  b.box->SetCheckNoNotify(1);
  EXPECT_EQ(b.box->GetCheck(), 1);
  EXPECT_TRUE(b.host->msgs.empty());
}

TEST_F(CheckBoxTest, DrawsTheStateBitmapCentredAndTheLabelBesideIt) {
  WriteUiBitmap("checkbox_1.bmp", 10, 8, 0xFF00AA00);
  WriteUiBitmap("checkbox_0.bmp", 10, 8, 0xFF0000AA);
  Bench b = MakeBox(*this, mgr);
  b.box->m_labelColour = 0x123456;
  b.box->m_labelFontHeight = 11;
  Frame(300, 300);
  EXPECT_EQ(Px(b.box, 0, 1), kColorKey);  // (12 - 8) / 2 = 2
  EXPECT_EQ(Px(b.box, 0, 2), 0xFF0000AAu);
  EXPECT_EQ(Px(b.box, 9, 9), 0xFF0000AAu);
  ASSERT_FALSE(engine.log.empty());
  EXPECT_EQ(engine.log.back().text, "label");
  EXPECT_EQ(engine.log.back().x, 13);
  EXPECT_EQ(engine.log.back().font.height, 11);
  EXPECT_EQ(engine.log.back().colour, 0x123456u);

  b.box->SetCheck(1);
  Frame(300, 300);
  EXPECT_EQ(Px(b.box, 0, 2), 0xFF00AA00u);

  // An odd state draws only the label, at 3.
  engine.log.clear();
  b.box->SetCheckNoNotify(2);
  Frame(300, 300);
  ASSERT_EQ(engine.log.size(), 1u);
  EXPECT_EQ(engine.log.back().x, 3);

  // Disabled: an empty surface.
  b.box->m_disabled = 1;
  b.box->Invalidate();
  Frame(300, 300);
  for (int x = 0; x < 70; x += 7) EXPECT_EQ(Px(b.box, x, 4), kColorKey) << x;
}

TEST_F(CheckBoxTest, BoxWithoutBothNamesDrawsNothing) {
  auto* host = MakeHost(5, 0, 0, 100, 100);
  auto* box = Add(host, 0, 0, 40, 12, new UICheckBox());
  box->m_label = "x";
  Frame(300, 300);
  EXPECT_TRUE(engine.log.empty());
}

TEST_F(CheckBoxTest, AutoSizeAndFitWidthToLabel) {
  WriteUiBitmap("checkbox_1.bmp", 13, 11, 0xFF00AA00);
  WriteUiBitmap("checkbox_0.bmp", 13, 11, 0xFF0000AA);
  UICheckBox box;
  box.SetBitmapsAutoSize(Ui("checkbox_1.bmp").c_str(), Ui("checkbox_0.bmp").c_str());
  EXPECT_EQ(box.m_w, 13);
  EXPECT_EQ(box.m_h, 11);
  EXPECT_EQ(box.m_surface, nullptr);  // no surface made
  box.Create(box.m_w, box.m_h);
  box.FitWidthToLabel();  // no label: nothing
  EXPECT_EQ(box.m_w, 13);
  box.m_label = "abcd";  // 24 px
  box.FitWidthToLabel();
  EXPECT_EQ(box.m_w, 24 + 13 + 3);
  EXPECT_EQ(box.m_surface->GetWidth(), 40);
  box.SetCheckNoNotify(5);  // no bitmap for that state: measured as 0 wide
  box.FitWidthToLabel();
  EXPECT_EQ(box.m_w, 27);
}

TEST_F(CheckBoxTest, TooltipCursorAndHide) {
  std::vector<std::pair<int, int>> points;
  ModeHost modeHost;
  modeHost.showBalloon = [&](UITransBalloonText* balloon, const std::string&, int x, int y, uint32_t, int) {
    points.emplace_back(x, y);
    return balloon;
  };
  SetModeHost(modeHost);
  Bench b = MakeBox(*this, mgr);
  b.box->SetToolTip("tip");
  b.box->SetToolTip(nullptr);
  for (int i = 0; i < 3; ++i) Frame(115, 115);
  ASSERT_FALSE(points.empty());
  EXPECT_EQ(points.back(), std::make_pair(110, 90));
  EXPECT_EQ(mode.GetCursorType(), 2);

  b.box->SetHide(true);
  EXPECT_FALSE(b.box->m_show);
  b.box->SetHide(false);
  EXPECT_TRUE(b.box->m_show);
  SetModeHost(ModeHost{});
}

TEST_F(CheckBoxTest, RadioPressSendsItsValueAndWaitsForTheOwner) {
  Host* host = MakeHost(5, 100, 100, 200, 100);
  auto* a = Add(host, 0, 0, 50, 12, new UIRadioBtn());
  auto* b = Add(host, 0, 20, 50, 12, new UIRadioBtn());
  a->m_value = 7;
  b->m_value = 8;
  EXPECT_EQ(a->m_id, kRadioBtnId);
  Click(105, 125);
  EXPECT_EQ(b->m_state, 0);  // still off
  ASSERT_EQ(host->msgs.size(), 1u);
  EXPECT_EQ(host->msgs[0], (Msg{b, 6, kRadioBtnId, 8, 0, 0}));
  EXPECT_EQ(b->SendMsg(host, 13, 1, 0, 0, 0), 0);
  EXPECT_EQ(b->m_state, 1);
  EXPECT_EQ(b->SendMsg(host, 0, 0, 0, 0, 0), 0);  // Enter is not passed on
  EXPECT_EQ(host->msgs.size(), 1u);

  a->m_enabled = 0;
  Click(105, 105);
  EXPECT_EQ(host->msgs.size(), 1u);
}

TEST_F(CheckBoxTest, RadioDrawsBuiltInOrCustomBitmapsAndGreysWhenDisabled) {
  WriteUiBitmap("radiobtn_off.bmp", 11, 11, 0xFF000011);
  WriteUiBitmap("radiobtn_on.bmp", 11, 11, 0xFF000022);
  WriteUiBitmap("radiobtn_on1.bmp", 11, 11, 0xFF000033);
  Host* host = MakeHost(5, 0, 0, 200, 100);
  auto* r = Add(host, 0, 0, 60, 20, new UIRadioBtn());
  r->SetText("on");
  r->m_labelColour = 0x010203;
  Frame(300, 300);
  EXPECT_EQ(Px(r, 0, 0), 0xFF000011u);
  ASSERT_FALSE(engine.log.empty());
  EXPECT_EQ(engine.log.back().x, 13);
  EXPECT_EQ(engine.log.back().colour, 0x010203u);
  r->SendMsg(host, 13, 1, 0, 0, 0);
  Frame(300, 300);
  EXPECT_EQ(Px(r, 0, 0), 0xFF000022u);
  r->m_altLook = 1;
  r->m_enabled = 0;
  r->Invalidate();
  Frame(300, 300);
  EXPECT_EQ(Px(r, 0, 0), 0xFF000033u);
  EXPECT_EQ(engine.log.back().colour, 0xB5B5B5u);

  // Custom bitmaps: keyed, centred vertically; label beside and centred.
  WriteUiBitmap("c_on.bmp", 8, 10, 0xFF440000);
  WriteUiBitmap("c_off.bmp", 8, 10, 0xFF550000);
  r->m_customCheckedName = Ui("c_on.bmp");
  r->m_customUncheckedName = Ui("c_off.bmp");
  r->m_labelFontHeight = 12;
  r->Invalidate();
  Frame(300, 300);
  EXPECT_EQ(Px(r, 0, 4), kColorKey);
  EXPECT_EQ(Px(r, 0, 5), 0xFF440000u);
  EXPECT_EQ(engine.log.back().x, 11);
  EXPECT_EQ(engine.log.back().y, 4);  // (20 - 12) * 0.5
}

TEST_F(CheckBoxTest, BmpRadioGrowsToItsBitmapsAndPicksTheLook) {
  WriteUiBitmap("n.bmp", 16, 16, 0xFF000001);
  WriteUiBitmap("o.bmp", 20, 14, 0xFF000002);
  WriteUiBitmap("c.bmp", 4, 4, 0xFF000003);
  WriteUiBitmap("d.bmp", 4, 4, 0xFF000004);
  Host* host = MakeHost(5, 100, 100, 200, 100);
  auto* r = Add(host, 0, 0, 1, 1, new UIBmpRadioBtn());
  EXPECT_TRUE(r->SetBitmapName(Ui("n.bmp").c_str(), 0));
  EXPECT_TRUE(r->SetBitmapName(Ui("o.bmp").c_str(), 1));
  EXPECT_EQ(r->m_w, 20);
  EXPECT_EQ(r->m_h, 16);
  EXPECT_TRUE(r->SetBitmapName(Ui("c.bmp").c_str(), 2));
  EXPECT_TRUE(r->SetBitmapName(Ui("d.bmp").c_str(), 3));
  EXPECT_FALSE(r->SetBitmapName(Ui("missing.bmp").c_str(), 0));
  EXPECT_TRUE(r->SetBitmapName(Ui("c.bmp").c_str(), 9));  // no kind: nothing stored
  EXPECT_EQ(r->m_bitmapNames[0], Ui("n.bmp"));

  Frame(300, 300);
  EXPECT_EQ(Px(r, 0, 0), 0xFF000001u);
  Frame(105, 105);  // enter: hover look
  Frame(105, 105);
  EXPECT_EQ(Px(r, 0, 0), 0xFF000002u);
  Frame(300, 300);
  EXPECT_EQ(Px(r, 0, 0), 0xFF000001u);
  r->SendMsg(host, 13, 1, 0, 0, 0);
  Frame(300, 300);
  EXPECT_EQ(Px(r, 0, 0), 0xFF000003u);
  r->m_disabled = 1;
  r->Invalidate();
  Frame(300, 300);
  EXPECT_EQ(Px(r, 0, 0), 0xFF000004u);
  Click(105, 105);  // sent whatever the disabled flag
  ASSERT_EQ(host->msgs.size(), 1u);
  EXPECT_EQ(host->msgs[0], (Msg{r, 6, kRadioBtnId, 0, 0, 0}));
}

}  // namespace
}  // namespace ctest
