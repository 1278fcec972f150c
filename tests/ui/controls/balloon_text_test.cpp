#include "ui/balloon_text.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/globals.h"
#include "controls_harness.h"
#include "ui/controls/controls_host.h"
#include "ui/ui_surface.h"

namespace ctest {
namespace {

// The name globals and the service type, restored after each test.
class BalloonTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    saved = {g_serviceType, g_nameFontHeight, g_nameFontBold, g_nameLayoutFlag};
  }
  void TearDown() override {
    g_serviceType = saved[0];
    g_nameFontHeight = saved[1];
    g_nameFontBold = saved[2];
    g_nameLayoutFlag = saved[3];
    ControlsTest::TearDown();
  }
  template <class T>
  T* Top(T* balloon) {
    balloon->Create(8, 8);
    mgr->AddWindow(balloon);
    return balloon;
  }
  std::vector<int> saved;
};

uint32_t Px(const UIWindow* w, int x, int y) { return w->m_surface->GetPixel(x, y); }

TEST_F(BalloonTest, SizesItselfToItsLines) {
  auto* balloon = Top(new UIBalloonText());
  EXPECT_FALSE(balloon->AcceptsMouse());
  balloon->SetText("", 35);  // ignored
  EXPECT_EQ(balloon->m_w, 8);
  balloon->SetText("hello", 35);
  EXPECT_EQ(balloon->m_w, 30 + 12);
  EXPECT_EQ(balloon->m_h, 4 + 12 + 4);
  balloon->AddLine("a longer line");
  EXPECT_EQ(balloon->m_w, 78 + 12);
  EXPECT_EQ(balloon->m_h, 4 + 2 * 16);
  balloon->SetFontHeight(20);
  EXPECT_EQ(balloon->m_h, 4 + 2 * 24);

  // Lines of at most that many bytes.
  balloon->SetText("aaaa bbbb cccc", 5);
  EXPECT_GE(balloon->GetLines().size(), 3u);
  for (const std::string& line : balloon->GetLines()) EXPECT_LE(line.size(), 5u);

  // SplitText replaces the lines but leaves the size to the owner.
  const int w = balloon->m_w;
  balloon->SplitText("x y", 35);
  EXPECT_EQ(balloon->GetLines(), (std::vector<std::string>{"x y"}));
  EXPECT_EQ(balloon->m_w, w);

  for (int i = 0; i < 3; ++i) Frame(400, 400);
  EXPECT_EQ(balloon->m_frameCount, 3);
}

TEST_F(BalloonTest, SetLineTextReplacesWithoutResizing) {
  auto* balloon = Top(new UIBalloonText());
  balloon->SetLineText("none yet", -1);  // no lines: nothing
  EXPECT_TRUE(balloon->GetLines().empty());
  balloon->AddLine("one");
  balloon->AddLine("two");
  const int w = balloon->m_w, h = balloon->m_h;
  balloon->SetLineText("a much longer last line", -1);
  EXPECT_EQ(balloon->GetLines().back(), "a much longer last line");
  EXPECT_EQ(balloon->m_w, w);
  EXPECT_EQ(balloon->m_h, h);
  balloon->SetLineText("first", 0);
  balloon->SetLineText("past the end", 5);
  balloon->SetLineText("before", -2);
  EXPECT_EQ(balloon->GetLines(), (std::vector<std::string>{"first", "a much longer last line"}));
  balloon->m_lines[0].clear();
  balloon->SetLineText("refilled", 0);  // an empty line is left alone
  EXPECT_EQ(balloon->GetLines()[0], "");
}

TEST_F(BalloonTest, StyleSelectsTheFace) {
  const int faces[] = {0, 21, 20, 22, 23, 24, 25, 26, 27, 28, 0};
  for (int style = 0; style <= 10; ++style) EXPECT_EQ(UIBalloonText::FaceForStyle(style), faces[style]) << style;

  auto* balloon = Top(new UITransBalloonText());
  balloon->m_style = 3;
  balloon->SetFontHeight(16);
  balloon->AddLine("styled", 0);
  engine.log.clear();
  Frame(400, 400);
  ASSERT_FALSE(engine.log.empty());
  EXPECT_EQ(engine.log.back().font.face, 22);
  EXPECT_EQ(engine.log.back().font.height, 12);  // a style draws at 12 whatever the height
}

TEST_F(BalloonTest, TransBalloonDrawsFrameShadowAndLineColours) {
  auto* balloon = Top(new UITransBalloonText());
  EXPECT_EQ(balloon->m_backdropArgb, 0x66000000u);
  Frame(400, 400);
  EXPECT_TRUE(engine.log.empty());  // no lines: nothing drawn
  balloon->m_textColour = 0x00FF00;
  balloon->m_secondColour = 0x010101;
  balloon->AddLine("red", 0x0000FF);
  balloon->AddLine("plain", 0);
  balloon->Move(50, 60);
  UIRect rect;
  ASSERT_TRUE(balloon->GetBackdropRect(&rect));
  EXPECT_EQ(rect.left, 50);
  EXPECT_EQ(rect.top, 60);
  EXPECT_EQ(rect.right, 50 + balloon->m_w);
  EXPECT_EQ(rect.bottom, 60 + balloon->m_h);
  engine.log.clear();
  Frame(400, 400);
  ASSERT_EQ(engine.log.size(), 4u);  // shadow and text per line
  EXPECT_EQ(engine.log[0].colour, 0x010101u);
  EXPECT_EQ(std::make_pair(engine.log[0].x, engine.log[0].y), std::make_pair(7, 5));
  EXPECT_EQ(engine.log[1].colour, 0x0000FFu);
  EXPECT_EQ(std::make_pair(engine.log[1].x, engine.log[1].y), std::make_pair(6, 4));
  EXPECT_EQ(engine.log[3].colour, 0x00FF00u);
  EXPECT_EQ(engine.log[3].y, 20);
  EXPECT_EQ(Px(balloon, 1, 0), GdiToArgb(0x5C5C5C));  // the rounded frame
  EXPECT_EQ(Px(balloon, 0, 0), kColorKey);
  EXPECT_EQ(Px(balloon, 5, 5), kColorKey);

  balloon->SetLine("only", 0x112233);
  EXPECT_EQ(balloon->GetLines().size(), 1u);
  EXPECT_EQ(balloon->m_lineColours, (std::vector<uint32_t>{0x112233}));

  // The mode's tooltip keeps its own backdrop colour.
  mgr->DeleteAllWindows();
  UITransBalloonText* tip = mgr->ShowBalloon(nullptr, "tip", 10, 10, 0xFFFFFF, 0);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->m_backdropArgb, 0x88000000u);
}

TEST_F(BalloonTest, CharInfoBalloonDrawsLabelAndValueColumns) {
  auto* balloon = Top(new UICharInfoBalloonText());
  balloon->Resize(140, 200);
  balloon->m_textColour = 0x00FFFF;
  balloon->m_secondColour = 0x000001;
  balloon->AddPair("Name", "Alberta");
  balloon->AddPair("Lv. ", "99");
  balloon->m_lines.emplace_back("odd");  // a label without its value is not drawn
  EXPECT_EQ(balloon->m_w, 140);          // the owner sizes it
  engine.log.clear();
  Frame(400, 400);
  std::vector<std::tuple<std::string, int, int, uint32_t>> drawn;
  for (const auto& call : engine.log) drawn.emplace_back(call.text, call.x, call.y, call.colour);
  const std::vector<std::tuple<std::string, int, int, uint32_t>> want = {
      {"Name", 7, 7, 0x000001},  {"Name", 6, 6, 0x00FFFF},  {"Alberta", 51, 7, 0x000001}, {"Alberta", 50, 6, 0x00FFFF},
      {"Lv. ", 7, 23, 0x000001}, {"Lv. ", 6, 22, 0x00FFFF}, {"99", 51, 23, 0x000001},     {"99", 50, 22, 0x00FFFF}};
  EXPECT_EQ(drawn, want);
  EXPECT_EQ(Px(balloon, 100, 100), kColorKey);  // cleared to the colour key, no frame
  EXPECT_EQ(Px(balloon, 1, 0), kColorKey);
}

TEST_F(BalloonTest, ColourAndAchievementBalloons) {
  auto* colour = Top(new UIColorTransBalloonText());
  colour->AddLine("first", 0);
  colour->AddLine("second", 0);
  engine.log.clear();
  Frame(400, 400);
  ASSERT_EQ(engine.log.size(), 1u);
  EXPECT_EQ(engine.log[0].text, "first");
  EXPECT_EQ(engine.log[0].colour, 0xFFFFFFu);

  auto* ach = new UIAchBalloonText();
  ach->Create(800, 50);
  ach->Move(0, 50);
  mgr->AddWindow(ach);
  ach->m_fontFace = 5;
  ach->m_fontHeight = 20;
  ach->m_secondColour = 0;
  ach->SplitText("title line", 72);
  ach->m_lines.push_back("x");
  engine.log.clear();
  Frame(400, 400);
  ASSERT_EQ(engine.log.size(), 4u);
  // Two lines of 20 + 4: the block starts at (50 - 48 + 4) / 2 = 3; x from the first line's width.
  EXPECT_EQ(engine.log[1].text, "title line");
  EXPECT_EQ(engine.log[1].x, (800 - 60) / 2);
  EXPECT_EQ(engine.log[1].y, 3);
  EXPECT_EQ(engine.log[3].text, "x");
  EXPECT_EQ(engine.log[3].x, (800 - 60) / 2);
  EXPECT_EQ(engine.log[3].y, 27);
  EXPECT_TRUE(engine.log[3].font.bold);
  EXPECT_EQ(engine.log[3].font.face, 5);
}

TEST_F(BalloonTest, NameBalloonBuildsItsLinesFromTheRecord) {
  g_nameLayoutFlag = 0;
  g_nameFontHeight = 12;
  g_nameFontBold = 0;
  struct Case {
    int service;
    UINameRecord record;
    bool cut;
    std::vector<std::string> lines;
    int width;
  };
  const std::string open = "\xA1\xBA", close = "\xA1\xBB";
  const Case cases[] = {
      {1, {"Bob#2", "", "", "", ""}, true, {"Bob"}, 32},  // narrow: still 32
      {1, {"Bob#2", "", "", "", ""}, false, {"Bob#2"}, 32},
      {1, {"Annabelle", "Party", "", "", ""}, false, {"Annabelle (Party)"}, 102 + 8},
      {0, {"Annabelle", "Party", "", "", ""}, false, {"Annabelle" + open + "Party" + close}, 108 + 8},
      {1, {"Al", "", "Guild", "Lead", "Sir"}, false, {"[Sir] Al", "Guild [Lead]"}, 72},
      {0, {"Al", "", "Guild", "Lead", ""}, false, {"Al", "Guild" + open + "Lead" + close}, 78},
  };
  for (const Case& c : cases) {
    g_serviceType = c.service;
    auto* balloon = Top(new UINameBalloonText());
    balloon->SetNameInfo(c.record, c.cut, 0);
    EXPECT_EQ(balloon->GetLines(), c.lines) << c.record.name;
    EXPECT_EQ(balloon->m_textWidth, c.width) << c.record.name;
    EXPECT_EQ(balloon->m_w, c.width);
    EXPECT_EQ(balloon->m_h, static_cast<int>(c.lines.size()) * 14 + 6);
  }

  // Compact layout: the fourth text above the name, nothing else.
  g_nameLayoutFlag = 1;
  auto* compact = Top(new UINameBalloonText());
  compact->SetNameInfo({"Annabelle", "Party", "Guild", "Lead", "Sir"}, false, 0);
  EXPECT_EQ(compact->GetLines(), (std::vector<std::string>{"Lead", "Annabelle"}));
  EXPECT_EQ(compact->m_textWidth, 54);
}

TEST_F(BalloonTest, NameBalloonMarkIconAndSetName) {
  g_nameLayoutFlag = 0;
  g_nameFontHeight = 12;
  g_nameFontBold = 1;
  WriteUiBitmap("montype_boss.bmp", 20, 40, 0xFF330000);
  WriteUiBitmap("emblem.bmp", 24, 24, 0xFF003300);
  auto* balloon = Top(new UINameBalloonText());
  balloon->SetNameInfo({"Orc Lord", "", "", "", ""}, false, 1);
  EXPECT_EQ(balloon->m_w, 20 + 56);
  EXPECT_EQ(balloon->m_h, 40);
  balloon->SetNameInfo({"Orc Lord", "", "", "", ""}, false, 2);  // no MVP bitmap: no room for it
  EXPECT_EQ(balloon->m_w, 56);
  EXPECT_EQ(balloon->m_h, 20);
  balloon->SetNameInfo({"Orc Lord", "", "", "", ""}, false, 7);  // another mark keeps the size
  EXPECT_EQ(balloon->m_w, 56);

  balloon->SetIcon(nullptr);
  balloon->SetIcon((std::string(kUiFolder) + "missing.bmp").c_str());
  EXPECT_TRUE(balloon->m_iconName.empty());
  EXPECT_EQ(balloon->m_w, 56);
  balloon->SetIcon((std::string(kUiFolder) + "emblem.bmp").c_str());
  EXPECT_EQ(balloon->m_w, 56 + 25);
  EXPECT_EQ(balloon->m_h, 24);
  balloon->m_mark = 1;
  engine.log.clear();
  Frame(400, 400);
  EXPECT_EQ(Px(balloon, 0, 0), 0xFF330000u);
  EXPECT_EQ(Px(balloon, 23, 0), 0xFF003300u);  // the icon at (4, 0) over the mark's edge
  ASSERT_EQ(engine.log.size(), 5u);            // outline four times, then the text
  EXPECT_EQ(engine.log[4].x, 20 + 4 + 28);
  EXPECT_EQ(engine.log[4].y, 4);
  EXPECT_TRUE(engine.log[4].font.bold);
  EXPECT_EQ(engine.log[4].colour, 0xFFFFFFu);
  EXPECT_EQ(engine.log[0].colour, 0u);
  // An interface bitmap as icon is the current skin's copy when the skin has one.
  WriteUiBitmap("skin_emblem.bmp", 24, 24, 0xFF000044);
  SetUISkinResolver([](std::string_view path) {
    return path.ends_with("emblem.bmp") ? std::string(kUiFolder) + "skin_emblem.bmp" : std::string();
  });
  balloon->Invalidate();
  Frame(400, 400);
  SetUISkinResolver(nullptr);
  EXPECT_EQ(Px(balloon, 23, 0), 0xFF000044u);

  balloon->SetName("Bob");
  EXPECT_EQ(balloon->m_w, 32);
  EXPECT_EQ(balloon->m_h, 20);
  Frame(400, 400);
  balloon->Resize(99, 99);
  Frame(400, 400);
  balloon->SetName("Bob");  // already shown: neither resized nor invalidated
  EXPECT_EQ(balloon->m_w, 99);
  EXPECT_FALSE(balloon->m_isDirty);
}

TEST_F(BalloonTest, VerticalNameBalloonRunsDownward) {
  g_nameFontHeight = 12;
  g_nameFontBold = 0;
  auto* balloon = Top(new UIVerticalNameBalloonText());
  balloon->SetName("abcd");  // 4 characters of 12
  EXPECT_EQ(balloon->m_textHeight, 56);
  EXPECT_EQ(balloon->m_w, 20);
  EXPECT_EQ(balloon->m_h, 56);
  balloon->SetIcon("");
  EXPECT_EQ(balloon->m_h, 56);
  balloon->SetIcon("guild.ebm");  // not asked for: sized even when missing
  EXPECT_EQ(balloon->m_w, 24);
  EXPECT_EQ(balloon->m_h, 81);
  engine.log.clear();
  Frame(400, 400);
  ASSERT_FALSE(engine.log.empty());
  EXPECT_EQ(engine.log.back().text, "d");
  EXPECT_EQ(engine.log.back().y, 4 + 36);  // the missing icon leaves the text at the top
}

}  // namespace
}  // namespace ctest
