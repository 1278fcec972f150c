#include "ui/controls/chat_his_box.h"

#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/mode_host.h"
#include "controls_harness.h"
#include "ui/controls/navi_link_button.h"
#include "ui/controls/scroll_bar.h"
#include "ui/markup.h"
#include "ui/text_engine.h"
#include "ui/ui_surface.h"

namespace ctest {
namespace {

using ChatHisBoxTest = ControlsTest;

// A box of 200 x 140 (10 rows of 14) at (0, 0) of a host at (100, 100).
template <class T = UIChatHisBox>
T* MakeBox(Host** hostOut = nullptr, int width = 200, int height = 140) {
  auto* host = new Host();
  host->m_id = 1;
  host->Create(400, 300);
  host->Move(100, 100);
  UIWindowMgr::GetInstance()->AddWindow(host);
  auto* box = new T();
  box->Create(0, 0, width, height, 0);
  host->AddChild(box);
  if (hostOut) *hostOut = host;
  return box;
}

std::string NaviLink(const std::string& map, int x, int y) {
  return "<NAVIL>" + map + EncodeBase62(x) + EncodeBase62(y) + "</NAVIL>";
}

int CountLinkButtons(const UIWindow* box) {
  int n = 0;
  for (const UIWindow* child : box->m_children) n += child->m_id == kNaviLinkControlId;
  return n;
}

TEST_F(ChatHisBoxTest, CreateForcesTransparencyAndUsesTheThinBars) {
  UIChatHisBox* box = MakeBox();
  EXPECT_EQ(box->m_transparent, 1);
  EXPECT_EQ(box->m_lineHeight, 14);
  EXPECT_NE(dynamic_cast<UIScrollBar2*>(box->m_vScroll), nullptr);
  EXPECT_TRUE(box->IsHudWindow());
  auto* box2 = MakeBox<UIChatHisBox2>();
  EXPECT_EQ(box2->m_transparent, 0);
  EXPECT_EQ(dynamic_cast<UIScrollBar2*>(box2->m_vScroll), nullptr);
  EXPECT_NE(dynamic_cast<UIScrollBar2*>(box2->m_hScroll), nullptr);
  EXPECT_FALSE(box2->IsHudWindow());
}

TEST_F(ChatHisBoxTest, LongMessagesWrapWithTheSameColourAndName) {
  Host* host = nullptr;
  UIChatHisBox* box = MakeBox(&host);
  // 184 pixels of room: 30 characters of 6 pixels a line.
  box->AddChatText(std::string(70, 'a'), 0x123456, "Kim");
  ASSERT_EQ(box->GetItemCount(), 3);
  EXPECT_EQ(box->m_lineColors, (std::vector<uint32_t>{0x123456, 0x123456, 0x123456}));
  EXPECT_EQ(box->m_lineNames, (std::vector<std::string>{"Kim", "Kim", "Kim"}));
  box->AddChatText("x", 0, nullptr);
  EXPECT_STREQ(box->GetLineName(3), "");
  EXPECT_EQ(box->GetLineName(4), nullptr);

  box->OnLBtnDown(5, 14 + 3);
  box->OnLBtnDblClk(5, 14 + 3);
  ASSERT_EQ(host->msgs.size(), 1u);
  EXPECT_EQ(host->msgs[0].message, 6);
  EXPECT_EQ(host->msgs[0].a, 324);
  EXPECT_STREQ(reinterpret_cast<const char*>(host->msgs[0].b), "Kim");
  box->OnLBtnDown(5, 3 * 14 + 3);  // the nameless line
  box->OnLBtnDblClk(5, 3 * 14 + 3);
  EXPECT_EQ(host->msgs.size(), 1u);
}

TEST_F(ChatHisBoxTest, TheViewFollowsNewLinesOnlyFromTheBottom) {
  UIChatHisBox* box = MakeBox();
  for (int i = 0; i < 15; ++i) box->AddLine("line", 0, "n");
  EXPECT_EQ(box->m_topLine, 5);
  EXPECT_EQ(box->m_vScroll->GetPos(), 5);
  box->SendMsg(nullptr, 7, -3);
  box->AddLine("more", 0, "n");
  EXPECT_EQ(box->m_topLine, 2);  // scrolled up: stays
  box->SendMsg(nullptr, 7, 100);
  box->AddLine("more", 0, "n");
  EXPECT_EQ(box->m_topLine, 7);
}

TEST_F(ChatHisBoxTest, TheTwoHundredFortyFirstLineHalvesTheBoxAndItsButtons) {
  UIChatHisBox* box = MakeBox();
  box->AddLine("go " + NaviLink("prontera", 150, 160), 0, "a");  // line 0: dropped later
  for (int i = 1; i < 200; ++i) box->AddLine("line" + std::to_string(i), 0, "n");
  box->AddLine("at " + NaviLink("geffen", 10, 20), 0, "b");  // line 200
  for (int i = 201; i < 240; ++i) box->AddLine("line" + std::to_string(i), 0, "n");
  EXPECT_EQ(box->GetItemCount(), 240);
  EXPECT_EQ(CountLinkButtons(box), 2);
  box->AddLine("new", 0, "c");
  EXPECT_EQ(box->GetItemCount(), 121);
  EXPECT_EQ(box->m_lineColors.size(), 121u);
  EXPECT_EQ(box->m_lineNames.size(), 121u);
  EXPECT_EQ(box->m_items.front(), "line120");
  EXPECT_EQ(box->m_items.back(), "new");
  EXPECT_EQ(CountLinkButtons(box), 1);
  ASSERT_EQ(box->m_naviLinkRows.size(), 1u);
  EXPECT_EQ(box->m_naviLinkRows.front().line, 80);
}

TEST_F(ChatHisBoxTest, HistoryHalvesAndRewrapsAtTheNewWidth) {
  UIChatHisBox* box = MakeBox();
  for (int i = 0; i < 240; ++i) box->AddHistoryLine("h" + std::to_string(i), i, "n");
  EXPECT_EQ(box->m_historyTexts.size(), 240u);
  EXPECT_EQ(box->GetItemCount(), 0);  // the history alone shows nothing
  box->AddHistoryLine("last", 1, "z");
  EXPECT_EQ(box->m_historyTexts.size(), 121u);
  EXPECT_EQ(box->m_historyTexts.front(), "h120");
  EXPECT_EQ(box->GetItemCount(), 120);  // rebuilt from the kept half, before the new entry

  UIChatHisBox* narrow = MakeBox();
  narrow->AddHistoryLine(std::string(40, 'b'), 7, "k");
  narrow->AddChatText(std::string(40, 'b'), 7, "k");
  EXPECT_EQ(narrow->GetItemCount(), 2);  // 30 + 10
  narrow->ResizeRewrap(200, 140, true);  // the same width: nothing
  EXPECT_EQ(narrow->GetItemCount(), 2);
  narrow->ResizeRewrap(136, 140, true);  // 120 pixels: 20 a line
  EXPECT_EQ(narrow->GetItemCount(), 2);
  EXPECT_EQ(narrow->m_items[0].size(), 20u);
  narrow->ResizeRewrap(400, 140, false);
  EXPECT_EQ(narrow->m_items[0].size(), 20u);

  UIChatHisBox* copy = MakeBox();
  copy->CopyHistoryFrom(*narrow);
  EXPECT_EQ(copy->GetItemCount(), 2);
  EXPECT_EQ(copy->m_lineNames[1], "k");
}

// Fed the way the tab windows do: recorded, then shown.
void Say(UIChatHisBox* box, const std::string& text, uint32_t colour, const char* name) {
  box->AddHistoryLine(text, colour, name);
  box->AddChatText(text, colour, name);
}

// What a box shows, for comparing two boxes.
void ExpectSameView(const UIChatHisBox& box, const UIChatHisBox& expected) {
  EXPECT_EQ(box.m_items, expected.m_items);
  EXPECT_EQ(box.m_lineColors, expected.m_lineColors);
  EXPECT_EQ(box.m_lineNames, expected.m_lineNames);
  EXPECT_EQ(box.m_topLine, expected.m_topLine);
  EXPECT_EQ(box.m_vScroll->GetPos(), expected.m_vScroll->GetPos());
  EXPECT_EQ(box.m_contentWidth, expected.m_contentWidth);
  ASSERT_EQ(box.m_naviLinkRows.size(), expected.m_naviLinkRows.size());
  for (auto a = box.m_naviLinkRows.begin(), b = expected.m_naviLinkRows.begin(); a != box.m_naviLinkRows.end();
       ++a, ++b) {
    EXPECT_EQ(a->line, b->line);
    EXPECT_EQ(a->buttons.size(), b->buttons.size());
  }
}

TEST_F(ChatHisBoxTest, AFullHistoryShowsItsNewerHalfAsIfJustSaid) {
  // Lines of one to four rows (30 characters a row at 200 pixels, 20 at
  // 136); the 241st line drops the oldest 120 lines and the box shows the
  // rows of the others (more than 240 at 136 pixels: the box halves itself
  // on the way), also after a width change, with a map link among them, and
  // in the third box (nameless lines).
  struct Case {
    int width;
    bool link;
    bool third;
  };
  for (const Case c :
       {Case{200, false, false}, Case{136, false, false}, Case{136, true, false}, Case{200, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.width << (c.link ? " link" : "") << (c.third ? " third" : ""));
    std::vector<std::string> texts;
    for (int i = 0; i < 241; ++i) texts.push_back(std::string(1 + (i * 37) % 80, static_cast<char>('a' + i % 26)));
    if (c.link) texts[150] = "meet at " + NaviLink("prontera", 150, 160) + " soon";
    auto name = [](int i) { return i % 3 == 0 ? nullptr : (i % 3 == 1 ? "Kim" : "Lee"); };
    auto make = [&](int width) -> UIChatHisBox* {
      return c.third ? static_cast<UIChatHisBox*>(MakeBox<UIChatHisBox3>(nullptr, width)) : MakeBox(nullptr, width);
    };
    UIChatHisBox* box = make(200);
    for (int i = 0; i < 240; ++i) Say(box, texts[i], static_cast<uint32_t>(i), name(i));
    box->ResizeRewrap(c.width, 140, true);
    Say(box, texts[240], 240, name(240));
    ASSERT_EQ(box->m_historyTexts.size(), 121u);
    EXPECT_EQ(box->m_historyTexts.front(), texts[120]);

    UIChatHisBox* fresh = make(c.width);
    for (int i = 120; i < 241; ++i) Say(fresh, texts[i], static_cast<uint32_t>(i), name(i));
    ExpectSameView(*box, *fresh);
    EXPECT_GT(box->GetItemCount(), 121);
  }
}

TEST_F(ChatHisBoxTest, BoxesTakingTheSameLinesKeepTheirOwnThroughManyDrops) {
  // Tabs take the same lines, each its own share, so their histories fill
  // and halve at different times; the rows and strings of dropped lines are
  // used again for newer ones. At the end every box holds its own lines and
  // shows what a box fed only those shows.
  struct Tab {
    int width;
    int every;  // takes line i when i % every == 0
  };
  const Tab tabs[] = {{200, 1}, {200, 2}, {136, 1}, {200, 3}};
  auto text = [](int i) {
    return std::to_string(i) + " " + std::string(1 + (i * 53) % 120, static_cast<char>('a' + i % 26));
  };
  std::vector<UIChatHisBox*> boxes;
  for (const Tab& tab : tabs) boxes.push_back(MakeBox(nullptr, tab.width));
  for (int i = 0; i < 1000; ++i) {
    for (size_t b = 0; b < boxes.size(); ++b) {
      if (i % tabs[b].every == 0) Say(boxes[b], text(i), static_cast<uint32_t>(i), i % 2 ? "Kim" : nullptr);
    }
  }
  for (size_t b = 0; b < boxes.size(); ++b) {
    SCOPED_TRACE(b);
    const UIChatHisBox& box = *boxes[b];
    ASSERT_FALSE(box.m_historyTexts.empty());
    ASSERT_EQ(box.m_historyColors.size(), box.m_historyTexts.size());
    EXPECT_EQ(box.m_historyColors.back(), static_cast<uint32_t>(999 / tabs[b].every * tabs[b].every));
    UIChatHisBox* fresh = MakeBox(nullptr, tabs[b].width);
    for (size_t k = 0; k < box.m_historyTexts.size(); ++k) {
      const int i = static_cast<int>(box.m_historyColors[k]);
      EXPECT_EQ(box.m_historyTexts[k], text(i));
      Say(fresh, text(i), static_cast<uint32_t>(i), i % 2 ? "Kim" : nullptr);
    }
    ExpectSameView(box, *fresh);
  }
}

// 8 pixels a character: another font.
class WideTextEngine : public UITextEngine {
 public:
  void Measure(std::string_view text, const UIFontSpec& font, int* width, int* height) override {
    *width = static_cast<int>(text.size()) * 8;
    *height = font.height;
  }
  void Draw(UISurface&, int, int, std::string_view, const UIFontSpec&, uint32_t) override {}
};

TEST_F(ChatHisBoxTest, KeptRowsFollowTheWidthAndTheFont) {
  UIChatHisBox* box = MakeBox();
  UIChatHisBox* twin = MakeBox();
  Say(box, std::string(40, 'b'), 7, "k");
  Say(twin, std::string(40, 'b'), 7, "k");
  auto sizes = [](const UIChatHisBox* b) {
    std::vector<size_t> out;
    for (const std::string& row : b->m_items) out.push_back(row.size());
    return out;
  };
  ASSERT_EQ(sizes(box), (std::vector<size_t>{30, 10}));
  box->ResizeRewrap(136, 140, true);
  EXPECT_EQ(sizes(box), (std::vector<size_t>{20, 20}));
  box->ResizeRewrap(200, 140, true);
  EXPECT_EQ(sizes(box), (std::vector<size_t>{30, 10}));

  WideTextEngine wide;
  SetUITextEngine(&wide);
  box->Rewrap();
  EXPECT_EQ(sizes(box), (std::vector<size_t>{23, 17}));  // 184 pixels of 8
  EXPECT_EQ(box->m_contentWidth, 23 * 8);
  SetUITextEngine(&engine);
  box->Rewrap();
  twin->Rewrap();
  EXPECT_EQ(sizes(box), (std::vector<size_t>{30, 10}));
  EXPECT_EQ(sizes(twin), (std::vector<size_t>{30, 10}));
}

TEST_F(ChatHisBoxTest, MapLinksBecomeButtonsOverTheirText) {
  UIChatHisBox* box = MakeBox();
  box->AddLine("go " + NaviLink("prontera", 150, 160) + " now", 0x00FF00, "Lee");
  ASSERT_EQ(box->GetItemCount(), 1);
  EXPECT_EQ(box->m_items[0], "go <prontera 150,160> now");
  ASSERT_EQ(box->m_naviLinkRows.size(), 1u);
  const auto& row = box->m_naviLinkRows.front();
  ASSERT_EQ(row.buttons.size(), 1u);
  auto* button = static_cast<UINaviLinkButton*>(row.buttons[0].button);
  EXPECT_EQ(button->m_id, 415);
  EXPECT_EQ(button->m_payload, NaviLink("prontera", 150, 160));
  EXPECT_EQ(row.buttons[0].xOffset, 18);  // "go " at 6 pixels a character
  EXPECT_EQ(button->m_w, 18 * 6 + 1);
  Frame(0, 0);
  EXPECT_EQ(button->m_x, 19);
  EXPECT_EQ(button->m_y, 2);

  // A long line: the link is kept whole on a continuation row (empty name).
  box->AddLine(std::string(25, 'x') + " " + NaviLink("geffen", 1, 2), 0, "Park");
  ASSERT_EQ(box->GetItemCount(), 3);
  EXPECT_EQ(box->m_items[2], "<geffen 1,2>");
  EXPECT_EQ(box->m_lineNames[2], "");
  EXPECT_EQ(box->m_naviLinkRows.back().line, 2);
  EXPECT_EQ(box->m_naviLinkRows.back().buttons.size(), 1u);
  // Scrolled out of view, buttons are parked.
  for (int i = 0; i < 20; ++i) box->AddLine("filler", 0, "n");
  Frame(0, 0);
  EXPECT_EQ(button->m_x, -100);
}

TEST_F(ChatHisBoxTest, AShortenedMapLinkShowsTheWholePlaceWhenRestedOn) {
  std::vector<std::string> balloons;
  ModeHost modeHost;
  modeHost.showBalloon = [&](UITransBalloonText* b, const std::string& text, int, int, uint32_t, int) {
    balloons.push_back(text);
    return b;
  };
  SetModeHost(modeHost);
  UIChatHisBox* box = MakeBox();
  // "harborofthenorthernsea 150,160" is 180 pixels, more than half the box.
  box->AddLine(NaviLink("harborofthenorthernsea", 150, 160), 0, "Lee");
  box->AddLine("go " + NaviLink("prontera", 150, 160), 0, "Kim");
  ASSERT_EQ(box->m_naviLinkRows.size(), 2u);
  auto* longLink = static_cast<UINaviLinkButton*>(box->m_naviLinkRows.front().buttons.at(0).button);
  auto* shortLink = static_cast<UINaviLinkButton*>(box->m_naviLinkRows.back().buttons.at(0).button);
  EXPECT_LT(longLink->m_caption.size(), std::string("<harborofthenorthernsea 150,160>").size());
  EXPECT_EQ(longLink->m_toolTip, "harborofthenorthernsea 150,160");
  EXPECT_EQ(shortLink->m_toolTip, "");  // shown whole: no tooltip
  Frame(0, 0);
  const int x = 100 + longLink->m_x + 3, y = 100 + longLink->m_y + 3;
  for (int i = 0; i < 3; ++i) Frame(x, y);  // resting: hover
  ASSERT_FALSE(balloons.empty());
  EXPECT_EQ(balloons.back(), "harborofthenorthernsea 150,160");
  SetModeHost(ModeHost{});
}

// Item links by a fake decoder: bodies starting with "ok" name an item.
class FakeItemLinks : public UIChatItemLinks {
 public:
  bool Decode(std::string_view body, std::string* name) override {
    if (body.substr(0, 2) != "ok") return false;
    *name = std::string(body.substr(2));
    return true;
  }
  UIWindow* MakeButton(std::string_view body, const std::string& text) override {
    auto* w = new UIWindow();
    w->Create(static_cast<int>(text.size()) * 6 + 1, 14);
    w->m_id = 441;
    made.push_back(text);
    return w;
  }
  void RequestCreatorName(UIWindow* button) override { ++asked; }
  std::vector<std::string> made;
  int asked = 0;
};

TEST_F(ChatHisBoxTest, ItemLinksDecodeThroughTheItemTagCodeOrStayText) {
  UIChatHisBox* box = MakeBox();
  box->AddLine("a <ITEML>okSword</ITEML> b", 0, "n");
  EXPECT_EQ(box->m_items[0], "a <ITEML>okSword</ITEML> b");  // no decoder: raw
  FakeItemLinks links;
  SetUIChatItemLinks(&links);
  box->AddLine("a <ITEML>okSword</ITEML> <ITEML>bad</ITEML>", 0, "n");
  EXPECT_EQ(box->m_items[1], "a <Sword> <ITEML>bad</ITEML>");
  // Texts shown elsewhere take the same form.
  EXPECT_EQ(box->ConvertItemTags("a <ITEML>okSword</ITEML> <ITEML>bad</ITEML>"), "a <Sword> <ITEML>bad</ITEML>");
  EXPECT_EQ(links.made, (std::vector<std::string>{"<Sword>"}));
  ASSERT_EQ(box->m_itemTagRows.size(), 2u);  // a row also for the line without buttons
  EXPECT_TRUE(box->m_itemTagRows.front().buttons.empty());
  EXPECT_EQ(box->m_itemTagRows.back().buttons[0].xOffset, 12);
  box->AddHistoryLine("x <ITEML>okAxe</ITEML>", 0, "n");
  box->UpdateNamelessTags("someone");
  EXPECT_EQ(links.asked, 1);
  EXPECT_EQ(box->GetItemCount(), 1);  // rebuilt from the history
  EXPECT_EQ(box->m_items[0], "x <Axe>");
  SetUIChatItemLinks(nullptr);
}

TEST_F(ChatHisBoxTest, DrawingLooks) {
  Host* host = nullptr;
  UIChatHisBox* box = MakeBox(&host);
  box->AddLine("hi", 0x0000FF, "n");
  engine.log.clear();
  Frame(0, 0);
  ASSERT_EQ(engine.log.size(), 2u);
  EXPECT_EQ(engine.log[0].x, 3);  // the shadow
  EXPECT_EQ(engine.log[0].y, 4);
  EXPECT_EQ(engine.log[0].colour, 0u);
  EXPECT_EQ(engine.log[1].x, 2);
  EXPECT_EQ(engine.log[1].colour, 0x0000FFu);
  ASSERT_FALSE(host->msgs.empty());
  EXPECT_EQ(host->msgs[0].message, 116);

  const int savedService = g_serviceType;
  g_serviceType = 19;
  SetChatRightToLeft(true);
  engine.log.clear();
  box->Invalidate();
  Frame(0, 0);
  EXPECT_EQ(engine.log[1].x, 200 - 12 - 19);
  SetChatRightToLeft(false);
  g_serviceType = savedService;

  auto* members = MakeBox<UIMemberListBox>(&host);
  members->AddLine("alpha", 0x111111, nullptr);
  members->AddLine(std::string(40, 'w'), 0x111111, nullptr);
  members->OnRBtnDown(5, 14 + 2);
  EXPECT_EQ(members->m_curSel, 1);
  host->msgs.clear();
  members->OnRBtnUp(5, 16);
  EXPECT_EQ(host->msgs, (std::vector<Msg>{{nullptr, 49, 0, 0, 0, 0}}));
  Frame(0, 0);
  EXPECT_EQ(members->m_surface->GetPixel(50, 15), GdiToArgb(0xC8C832));
  members->OnMouseHover(5, 3);  // fits: no tooltip
  members->OnMouseHover(5, 17);
}

TEST_F(ChatHisBoxTest, ThirdBoxKeepsItsViewWithoutFollowing) {
  auto* box = MakeBox<UIChatHisBox3>();
  EXPECT_EQ(box->m_vScroll->m_x, 190);
  EXPECT_NE(dynamic_cast<UIScrollBar3*>(box->m_vScroll), nullptr);
  box->m_follow = 0;
  for (int i = 0; i < 15; ++i) box->AddLine("line", 0);
  EXPECT_EQ(box->m_topLine, 0);
  EXPECT_EQ(box->m_lineNames.back(), "");
  box->m_follow = 1;
  box->SendMsg(nullptr, 7, 100);  // to the bottom: from there it follows
  box->AddLine("line", 0, "ignored");
  EXPECT_EQ(box->m_topLine, 6);
  EXPECT_EQ(box->m_lineNames.back(), "");

  box->m_fontHeight = 14;
  engine.log.clear();
  Frame(0, 0);
  ASSERT_FALSE(engine.log.empty());
  EXPECT_EQ(engine.log[0].font.height, 14);
  EXPECT_EQ(engine.log.size(), 10u);  // no shadow

  box->ResetContent();
  box->AddChatText("abcdef\rxghij", 0, "> ");  // 200 - 2 * 14 * 2 = 144 pixels a piece
  ASSERT_EQ(box->GetItemCount(), 2);
  EXPECT_EQ(box->m_items[0], "> abcdef");
  EXPECT_EQ(box->m_items[1], "> ghij");
}

}  // namespace
}  // namespace ctest
