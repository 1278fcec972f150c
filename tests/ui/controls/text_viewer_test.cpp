#include "ui/controls/text_viewer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "controls_harness.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/text_button.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"

namespace ctest {
namespace {

// What the viewer asked of the windows above it.
struct HostLog {
  std::vector<UINaviLinkRequest> routes;
  std::vector<std::string> requests;
  std::vector<std::pair<std::string, int>> items;
  std::vector<std::string> urls;
  std::vector<int> tips;
};
HostLog g_log;

class TextViewerTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    g_log = HostLog{};
    UITextViewerHost host;
    host.startNavigation = [](const UINaviLinkRequest& r) { g_log.routes.push_back(r); };
    host.requestNavigation = [](const std::string& text, int kind, bool silent) {
      g_log.requests.push_back(text + "/" + std::to_string(kind) + "/" + std::to_string(silent));
    };
    host.showLinkedItem = [](const std::string& id, int type) { g_log.items.emplace_back(id, type); };
    host.openBrowser = [](const std::string& address, int w, int h, bool bar) {
      g_log.urls.push_back(address + " " + std::to_string(w) + "x" + std::to_string(h) + " " + std::to_string(bar));
    };
    host.showTipPage = [](int page) { g_log.tips.push_back(page); };
    SetUITextViewerHost(host);
    parent = MakeHost(5, 100, 100, 300, 200);
    viewer = Make<UITextViewer>();
  }
  void TearDown() override {
    SetUITextViewerHost(UITextViewerHost{});
    ControlsTest::TearDown();
  }

  // At (10, 10) in the parent, 200 x 90: five rows of 18 pixels.
  template <class T>
  T* Make(int h = 90) {
    auto* v = new T();
    v->Create(10, 10, 200, h, 0);
    parent->AddChild(v);
    return v;
  }

  // Message 29 with a writable copy of the text; returns the buffer after.
  std::string Append(UIWindow* target, const std::string& text, int width = 0, int c = 0, int d = 0) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    target->SendMsg(nullptr, kMsgAppendText, reinterpret_cast<intptr_t>(buffer.data()), width, c, d);
    return buffer.data();
  }

  // Texts the fake engine drew at the row's y (4 + 18 r) in the viewer, with
  // their colours (alpha dropped).
  std::vector<std::pair<std::string, uint32_t>> DrawnAt(int y) {
    std::vector<std::pair<std::string, uint32_t>> out;
    for (const auto& call : engine.log) {
      if (call.y == y) out.emplace_back(call.text, call.colour & 0xFFFFFF);
    }
    return out;
  }

  Host* parent = nullptr;
  UITextViewer* viewer = nullptr;
};

TEST_F(TextViewerTest, LinesAreCutByBytesAndCaptionModeLastsUntilTheNextText) {
  const std::string text(80, 'a');
  Append(viewer, text);
  EXPECT_EQ(viewer->m_items, (std::vector<std::string>{std::string(35, 'a'), std::string(35, 'a'), "aaaaaaaaaa"}));
  EXPECT_EQ(viewer->m_captionMode, 0);

  viewer->ResetContent();
  Append(viewer, text, kCaptionLineWidth);
  EXPECT_EQ(viewer->m_items, (std::vector<std::string>{std::string(38, 'a'), std::string(38, 'a'), "aaaa"}));
  EXPECT_EQ(viewer->m_captionMode, 1);
  engine.log.clear();
  Frame(0, 0);
  bool black = false, white = false;
  for (const auto& [s, colour] : DrawnAt(4)) {
    black |= colour == 0;
    white |= colour == 0xFFFFFF;
  }
  EXPECT_TRUE(black);
  EXPECT_TRUE(white);  // the outline

  Append(viewer, "b");
  EXPECT_EQ(viewer->m_captionMode, 0);
  EXPECT_EQ(viewer->m_items.back(), "b");  // message 29 adds, never clears
}

TEST_F(TextViewerTest, WrappingByPixelsLeavesRoomForTheBarWhenAsked) {
  std::string words;
  for (int i = 0; i < 40; ++i) words += "ab ";
  Append(viewer, words, 0, 1, 1);
  ASSERT_GT(viewer->m_items.size(), 1u);
  for (const std::string& line : viewer->m_items)
    EXPECT_LE(UIWindow::GetTextWidth(line, 0, 0, 12, false), 200 - 4 - 15);
  const size_t withRoom = viewer->m_items.size();
  viewer->ResetContent();
  Append(viewer, words, 0, 0, 1);
  EXPECT_LE(viewer->m_items.size(), withRoom);
  EXPECT_GT(UIWindow::GetTextWidth(viewer->m_items[0], 0, 0, 12, false), 200 - 4 - 15 - 18);
}

TEST_F(TextViewerTest, TextWithoutTagsKeepsItsBackslashes) {
  EXPECT_EQ(Append(viewer, "one\\ntwo"), "one\\ntwo");
  EXPECT_EQ(viewer->m_items, std::vector<std::string>{"one\\ntwo"});
  EXPECT_EQ(UITextViewer::UnescapeNewlines("a\\nb\\rc\\x\\"), "a\nb\rc\\x\\");
}

TEST_F(TextViewerTest, AColourCodeCarriesIntoLaterRowsAlsoWhenScrolledOut) {
  Append(viewer, "x ^FF0000red\nnext\nl2\nl3\nl4\nl5\nl6");
  Frame(0, 0);
  ASSERT_FALSE(DrawnAt(4 + 18).empty());
  EXPECT_EQ(DrawnAt(4 + 18)[0], (std::pair<std::string, uint32_t>{"next", 0x0000FF}));  // red in GDI order

  EXPECT_EQ(viewer->SendMsg(nullptr, 7, 1), 1);
  engine.log.clear();
  Frame(0, 0);
  ASSERT_FALSE(DrawnAt(4).empty());
  EXPECT_EQ(DrawnAt(4)[0], (std::pair<std::string, uint32_t>{"next", 0x0000FF}));
}

TEST_F(TextViewerTest, AnItemLinkShowsItsTextUnderABlueButtonThatOpensTheItem) {
  const std::string buffer = Append(viewer, "Buy <ITEM>Sword<INFO>512,1</INFO></ITEM> now\\n!");
  EXPECT_EQ(buffer, "Buy <ITEM>Sword<INFO>512,1</INFO></ITEM> now\n!");  // unescaped in place
  EXPECT_EQ(viewer->m_items, (std::vector<std::string>{"Buy Sword now", "!"}));
  ASSERT_EQ(viewer->GetLinks().size(), 1u);
  UITextButton* link = viewer->GetLinks()[0];
  EXPECT_EQ(link->GetCaption(), "Sword");
  EXPECT_EQ(link->m_id, kLinkItem);
  EXPECT_EQ(link->m_normalColour, 0xF4934Au);
  EXPECT_EQ(link->m_overColour, 0xFF7864u);
  EXPECT_EQ(link->m_underline, 1);
  EXPECT_EQ(link->m_strings, (std::vector<std::string>{"512", "1"}));
  EXPECT_EQ(link->GetDataValue(), 0);
  EXPECT_EQ(link->m_x, 4 * 6 + 2);  // after "Buy "
  EXPECT_EQ(link->m_y, 3);
  EXPECT_EQ(link->m_w, 5 * 6 + 1);

  Click(110 + link->m_x + 5, 110 + link->m_y + 5);
  EXPECT_EQ(g_log.items, (std::vector<std::pair<std::string, int>>{{"512", 1}}));
  EXPECT_TRUE(parent->msgs.empty());  // the link is the viewer's business
}

TEST_F(TextViewerTest, NavigationLinksBuildTheirRouteFromThePayload) {
  struct Case {
    const char* payload;
    int kind, flags, suppress, id;
    const char* request;  // a named request instead of a route
  };
  const Case cases[] = {
      {"prt,150,180", 2, 5, 0, 1002, nullptr},
      {"prt,150,180,3,110,0,77", 3, 3, 1, 77, nullptr},
      {"prt,150,180,4,1,5,9", 4, 4, 0, 9, nullptr},
      {"prt,150,180,3,111,1,8", 3, 7, 0, 8, nullptr},
      {"prt,150,180,3,-222", 0, 0, 0, 0, "$$DB prt/3/0"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.payload);
    g_log = HostLog{};
    viewer->ResetContent();
    Append(viewer, std::string("Go <NAVI>there<INFO>") + k.payload + "</INFO></NAVI>");
    ASSERT_EQ(viewer->GetLinks().size(), 1u);
    UITextButton* link = viewer->GetLinks()[0];
    EXPECT_EQ(link->m_id, kLinkNavi);
    viewer->SendMsg(link, kMsgTextButtonClick, link->m_id, link->GetDataValue());
    if (k.request) {
      EXPECT_TRUE(g_log.routes.empty());
      EXPECT_EQ(g_log.requests, std::vector<std::string>{k.request});
      continue;
    }
    ASSERT_EQ(g_log.routes.size(), 1u);
    const UINaviLinkRequest& r = g_log.routes[0];
    EXPECT_EQ(r.targetName, "prt");
    EXPECT_EQ(r.x, 150);
    EXPECT_EQ(r.y, 180);
    EXPECT_EQ(r.kind, k.kind);
    EXPECT_EQ(r.flagBits, k.flags);
    EXPECT_EQ(r.suppressWindow, k.suppress);
    EXPECT_EQ(r.id, k.id);
  }
}

TEST_F(TextViewerTest, UrlTipAndFieldlessLinksActByKind) {
  Append(viewer,
         "See <URL>home<INFO>http://x.example,400,300,1</INFO></URL> or <TIPBOX>tip<INFO>12</INFO></TIPBOX> "
         "or <ITEM>bare</ITEM>");
  ASSERT_EQ(viewer->GetLinks().size(), 3u);
  // Made in the order item, URL, navigation, tip box.
  EXPECT_EQ(viewer->GetLinks()[0]->m_id, kLinkItem);
  EXPECT_EQ(viewer->GetLinks()[1]->m_id, kLinkUrl);
  EXPECT_EQ(viewer->GetLinks()[1]->m_normalColour, 0xE6A300u);
  EXPECT_EQ(viewer->GetLinks()[2]->m_id, kLinkTipBox);
  for (UITextButton* link : viewer->GetLinks()) viewer->SendMsg(link, kMsgTextButtonClick, link->m_id);
  EXPECT_TRUE(g_log.items.empty());  // no fields: nothing to show
  EXPECT_EQ(g_log.urls, std::vector<std::string>{"http://x.example 400x300 1"});
  EXPECT_EQ(g_log.tips, std::vector<int>{12});
  // A 98 from a window that is no link of the viewer does nothing.
  viewer->SendMsg(parent, kMsgTextButtonClick, kLinkTipBox);
  EXPECT_EQ(g_log.tips.size(), 1u);
}

TEST_F(TextViewerTest, ScrollingMovesLinksWithTheirRowsAndHidesTheOthers) {
  Append(viewer, "l0\nl1\nl2\nl3\nl4\n<ITEM>x<INFO>1,2</INFO></ITEM>\nl6\nl7");
  ASSERT_EQ(viewer->GetLinks().size(), 1u);
  UITextButton* link = viewer->GetLinks()[0];
  EXPECT_EQ(link->GetDataValue(), 5);
  EXPECT_FALSE(link->m_show);  // row 5 is below the five in view

  viewer->SendMsg(nullptr, 19);
  EXPECT_EQ(viewer->m_topLine, 1);
  EXPECT_TRUE(link->m_show);
  EXPECT_EQ(link->m_y, 4 * 18 + 3);
  EXPECT_EQ(link->m_x, 2);  // at the start of its row, past the line feeds before it
  viewer->OnWheel(-120);
  EXPECT_EQ(viewer->m_topLine, 3);  // 8 rows, 5 in view
  EXPECT_EQ(link->m_y, 2 * 18 + 3);
  EXPECT_EQ(viewer->SendMsg(nullptr, 7, -10), -3);
  EXPECT_FALSE(link->m_show);
}

TEST_F(TextViewerTest, ResetDeletesTheLinksAndClicksOnRowsDoNothing) {
  Append(viewer, "<ITEM>a<INFO>1</INFO></ITEM> <URL>b<INFO>c</INFO></URL>");
  EXPECT_EQ(viewer->GetLinks().size(), 2u);
  viewer->ResetContent();
  EXPECT_TRUE(viewer->GetLinks().empty());
  EXPECT_EQ(viewer->m_children.size(), 2u);  // the two scroll bars
  EXPECT_TRUE(viewer->m_items.empty());

  Append(viewer, "plain row");
  Click(115, 115);
  Frame(115, 115, false, false, false, false);
  EXPECT_TRUE(parent->msgs.empty());
}

TEST_F(TextViewerTest, UnclosedOrMalformedTagsEndNormally) {
  const char* texts[] = {
      "<ITEM>open", "<ITEM>a<INFO>b</ITEM>", "</URL><URL>", "<NAVI><NAVI></NAVI>", "<TIPBOX><INFO></INFO>", "^FF00",
      "\\"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    viewer->ResetContent();
    Append(viewer, text);
    Frame(0, 0);
    for (UITextButton* link : viewer->GetLinks()) viewer->SendMsg(link, kMsgTextButtonClick, link->m_id);
  }
  // Odd widths from the caller: still whole lines and an end.
  for (const int width : {-5, 1, 1 << 30}) {
    viewer->ResetContent();
    Append(viewer, "abc <ITEM>d<INFO>1</INFO></ITEM>", width);
    EXPECT_FALSE(viewer->m_items.empty());
    Append(viewer, "abc def", width, 0, 1);
  }
}

TEST_F(TextViewerTest, AchievementViewerSendsItsClickUnlessDisabledAndStrikesThrough) {
  auto* ach = Make<UIAchTV>();
  ach->m_id = 33;
  ach->m_achTextColour = 0x00FF00;
  ach->m_strikeThrough = 1;
  Append(ach, "done");
  Frame(0, 0);
  // The strike-through line: 1 pixel at y 10, as wide as the text + 1.
  EXPECT_NE(ach->m_surface->GetPixel(2, 10), kColorKey);
  EXPECT_NE(ach->m_surface->GetPixel(2 + 4 * 6, 10), ach->m_surface->GetPixel(2 + 4 * 6 + 1, 10));

  ach->OnLBtnDown(5, 5);
  ach->m_disabled = 1;
  ach->OnLBtnDown(5, 5);
  ach->m_disabled = 0;
  ach->m_id = -1;
  ach->OnLBtnDown(5, 5);
  ASSERT_EQ(parent->msgs.size(), 1u);
  EXPECT_EQ(parent->msgs[0], (Msg{nullptr, kMsgAchTextClick, 33, 0, 0, 0}));
  ach->ResetContent();
  EXPECT_EQ(ach->m_strikeThrough, 0);
}

TEST_F(TextViewerTest, ColouringViewerKeepsItsColourFromOneDrawingToTheNext) {
  auto* coloring = Make<UIColoringTextViewer>();
  Append(coloring, std::string(40, 'c'));
  EXPECT_EQ(coloring->m_items.size(), 2u);  // 35 bytes a line
  Append(coloring, "^00FF00g");
  Frame(0, 0);
  EXPECT_EQ(coloring->m_currentColour & 0xFFFFFF, 0x00FF00u);
  engine.log.clear();
  coloring->Invalidate();
  Frame(0, 0);
  ASSERT_FALSE(DrawnAt(4).empty());
  EXPECT_EQ(DrawnAt(4)[0].second, 0x00FF00u);  // the first row starts in the colour left from before
}

}  // namespace
}  // namespace ctest
