#include "ui/controls/list_box.h"

#include <gtest/gtest.h>

#include <array>

#include "controls_harness.h"
#include "support/temp_dir.h"
#include "ui/balloon_text.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/list_box_variants.h"
#include "ui/controls/scroll_bar.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_class.h"

namespace ctest {
namespace {

using ListBoxTest = ControlsTest;

uint32_t Px(const UIWindow* w, int x, int y) { return w->m_surface->GetPixel(x, y); }

// A box of 100 x 160 (10 rows of 16) at (10, 10) in a host at (100, 100).
template <class T>
T* MakeList(ControlsTest& t, Host** hostOut, T* box = nullptr, int height = 160) {
  Host* host = new Host();
  host->m_id = 5;
  host->Create(300, 300);
  host->Move(100, 100);
  UIWindowMgr::GetInstance()->AddWindow(host);
  if (!box) box = new T();
  box->Create(10, 10, 100, height, 0);
  box->m_id = 42;
  host->AddChild(box);
  if (hostOut) *hostOut = host;
  return box;
}

void Fill(UIListBox* box, int n) {
  for (int i = 0; i < n; ++i) box->AddItem("row" + std::to_string(i));
}

TEST_F(ListBoxTest, CreateMakesTwoBarsAndTheRangeFollowsTheItems) {
  UIListBox* box = MakeList<UIListBox>(*this, nullptr);
  ASSERT_NE(box->m_vScroll, nullptr);
  EXPECT_EQ(box->m_vScroll->m_x, 87);
  EXPECT_EQ(box->m_vScroll->m_h, 160);
  EXPECT_EQ(box->m_hScroll->m_y, 147);
  EXPECT_EQ(box->m_hScroll->m_w, 87);
  EXPECT_EQ(box->m_children.size(), 2u);
  EXPECT_EQ(box->m_curSel, 0);  // as constructed

  Fill(box, 10);  // exactly the visible rows: no bar
  EXPECT_EQ(box->m_vBarNeeded, 0);
  EXPECT_EQ(box->m_vScroll->m_max, 0);
  box->OnWheel(-120);
  EXPECT_EQ(box->m_topLine, 0);
  EXPECT_EQ(box->SendMsg(nullptr, kMsgPageDown), 0);

  Fill(box, 10);
  EXPECT_EQ(box->m_vBarNeeded, 1);
  EXPECT_EQ(box->m_vScroll->m_max, 10);
  EXPECT_EQ(box->m_vScroll->m_page, 10);
  EXPECT_EQ(box->m_vScroll->m_total, 20);
  EXPECT_EQ(box->m_contentWidth, 24);  // "row0" at 6 pixels a character
  box->AddItem("longer");
  EXPECT_EQ(box->m_contentWidth, 36);
}

TEST_F(ListBoxTest, ScrollingByMessagesTheWheelAndTheBar) {
  Host* host = nullptr;
  UIListBox* box = MakeList<UIListBox>(*this, &host);
  Fill(box, 20);
  struct Step {
    int message;
    intptr_t a;
    intptr_t moved;
    int top;
  };
  for (const Step& s : {Step{kMsgPageDown, 0, 9, 9}, Step{kMsgPageDown, 0, 1, 10}, Step{kMsgScrollV, 5, 0, 10},
                        Step{kMsgPageUp, 0, -9, 1}, Step{kMsgScrollV, -4, -1, 0}, Step{kMsgScrollV, 4, 4, 4}}) {
    EXPECT_EQ(box->SendMsg(nullptr, s.message, s.a), s.moved) << s.message;
    EXPECT_EQ(box->m_topLine, s.top);
    EXPECT_EQ(box->m_vScroll->GetPos(), s.top);
  }
  box->OnWheel(-120);  // toward the player: down three rows
  EXPECT_EQ(box->m_topLine, 7);
  box->OnWheel(120);
  EXPECT_EQ(box->m_topLine, 4);

  // The bar's second arrow goes through the same path.
  Frame(100 + 10 + 90, 100 + 10 + 155);
  Frame(200, 265, true);
  Frame(200, 265, false, true);
  EXPECT_EQ(box->m_topLine, 5);

  // Horizontal: 15-pixel steps within the widest item plus the bar's room.
  box->AddItem(std::string(30, 'w'));  // 180 pixels
  EXPECT_EQ(box->SendMsg(nullptr, kMsgPageRight), 15);
  EXPECT_EQ(box->SendMsg(nullptr, kMsgScrollH, 500), 81);  // 180 + 16 - 100
  EXPECT_EQ(box->m_hScroll->GetPos(), 96);
  EXPECT_EQ(box->SendMsg(nullptr, kMsgPageLeft), -15);
  EXPECT_TRUE(host->msgs.empty());
}

TEST_F(ListBoxTest, SelectionMessagesClampAndMoveTheViewByOneRow) {
  UIListBox* box = MakeList<UIListBox>(*this, nullptr);
  box->ResetContent();
  EXPECT_EQ(box->m_curSel, -1);
  for (const int message : {kMsgUp, kMsgDown, kMsgListSelect}) {
    box->SendMsg(nullptr, message, 3);
    EXPECT_EQ(box->m_curSel, -1) << message;  // no rows
  }
  Fill(box, 20);
  box->SendMsg(nullptr, kMsgListSelect, -5);
  EXPECT_EQ(box->m_curSel, 0);
  box->SendMsg(nullptr, kMsgUp);
  EXPECT_EQ(box->m_curSel, 0);
  box->SendMsg(nullptr, kMsgListSelect, 9);
  EXPECT_EQ(box->m_topLine, 0);
  box->SendMsg(nullptr, kMsgDown);
  EXPECT_EQ(box->m_curSel, 10);
  EXPECT_EQ(box->m_topLine, 1);
  box->SendMsg(nullptr, kMsgListSelect, 99);
  EXPECT_EQ(box->m_curSel, 19);
  EXPECT_EQ(box->m_topLine, 2);  // one row at most
  box->SendMsg(nullptr, kMsgDown);
  EXPECT_EQ(box->m_curSel, 19);
  EXPECT_EQ(box->m_topLine, 3);  // still below the view: one more row
  box->SendMsg(nullptr, kMsgListSelect, 0);
  EXPECT_EQ(box->m_topLine, 2);
}

TEST_F(ListBoxTest, ClicksSelectAndDoubleClicksTellTheParent) {
  Host* host = nullptr;
  UIListBox* box = MakeList<UIListBox>(*this, &host);
  Fill(box, 3);
  Click(120, 110 + 16 + 3);  // row 1
  EXPECT_EQ(box->m_curSel, 1);
  EXPECT_TRUE(host->msgs.empty());
  box->OnLBtnDblClk(5, 20);
  EXPECT_EQ(host->msgs, (std::vector<Msg>{{box, 6, 42, 1, 0, 0}}));
  host->msgs.clear();
  Click(120, 110 + 100);  // below the last item
  EXPECT_EQ(box->m_curSel, -1);
  box->OnLBtnDblClk(5, 100);
  EXPECT_TRUE(host->msgs.empty());
  box->m_selectable = 0;
  EXPECT_EQ(box->ItemFromPoint(5, 5), -1);

  Host* idHost = nullptr;
  UIListBoxID* ids = MakeList<UIListBoxID>(*this, &idHost);
  ids->AddItem("a", 700);
  ids->AddItem("b", 701);
  ids->OnLBtnDown(5, 20);
  ids->OnLBtnDblClk(5, 20);
  EXPECT_EQ(idHost->msgs, (std::vector<Msg>{{ids, 6, 42, 701, 0, 0}}));  // the id, not the index
}

TEST_F(ListBoxTest, ColourCodesCarryOnInAListBoxButNotInTheColouredOne) {
  UIListBox* box = MakeList<UIListBox>(*this, nullptr);
  box->AddItem("^0000FFblue");
  box->AddItem("next");
  engine.log.clear();
  Frame(0, 0);
  ASSERT_EQ(engine.log.size(), 2u);
  EXPECT_EQ(engine.log[0].text, "blue");
  EXPECT_EQ(engine.log[1].text, "next");
  EXPECT_EQ(engine.log[1].colour, engine.log[0].colour);
  EXPECT_EQ(engine.log[1].x, 3);
  EXPECT_EQ(engine.log[1].y, 16);

  UIListBoxEx* ex = MakeList<UIListBoxEx>(*this, nullptr);
  ex->AddItem("^0000FFblue", 0x00FF00);
  ex->AddItem("next", 0x0000FF);
  engine.log.clear();
  Frame(0, 0);
  ASSERT_EQ(engine.log.size(), 2u);
  EXPECT_EQ(engine.log[1].colour, 0x0000FFu);
  EXPECT_NE(engine.log[0].colour, engine.log[1].colour);
}

TEST_F(ListBoxTest, DrawingFillsTheBackgroundAndHighlightsTheSelection) {
  Host* host = nullptr;
  UIListBox* box = MakeList<UIListBox>(*this, &host);
  box->m_bgRed = 240;
  box->m_bgGreen = 230;
  box->m_bgBlue = 220;
  Fill(box, 3);
  box->SendMsg(nullptr, kMsgListSelect, 1);
  Frame(0, 0);
  EXPECT_EQ(Px(box, 50, 5), 0x00F0E6DCu);           // red, green, blue as given, alpha 0
  EXPECT_EQ(Px(box, 50, 20), GdiToArgb(0xFBDFCA));  // highlight
  EXPECT_EQ(Px(box, 50, 31), 0x00F0E6DCu);          // the row's last pixel line is left

  UIListBox* clear = MakeList<UIListBox>(*this, nullptr, new UIListBox());
  clear->Create(10, 10, 100, 160, 0x101);  // the low byte counts
  EXPECT_EQ(clear->m_transparent, 1);
  Frame(0, 0);
  EXPECT_EQ(Px(clear, 50, 5), kColorKey);
}

TEST_F(ListBoxTest, ExAndIdKeepTheirBarAndTopLineWhereTheListBoxResets) {
  UIListBoxEx* ex = MakeList<UIListBoxEx>(*this, nullptr);
  for (int i = 0; i < 20; ++i) ex->AddItem("x", 0);
  ex->SendMsg(nullptr, kMsgScrollV, 4);
  ex->Resize(100, 160);
  EXPECT_EQ(ex->m_topLine, 4);
  ex->ResetContent();
  EXPECT_EQ(ex->m_vScroll->m_max, 10);  // until the next AddItem
  ex->AddItem("y", 0);
  EXPECT_EQ(ex->m_vScroll->m_max, 0);
  EXPECT_EQ(ex->GetItem(5).text, "");  // stored empty on first use
  EXPECT_EQ(ex->GetItemCount(), 2);

  UIListBox* box = MakeList<UIListBox>(*this, nullptr);
  Fill(box, 20);
  box->SendMsg(nullptr, kMsgScrollV, 4);
  box->Resize(100, 80);
  EXPECT_EQ(box->m_topLine, 0);
  EXPECT_EQ(box->m_vScroll->m_x, 87);
  EXPECT_EQ(box->m_vScroll->m_w, 13);
  EXPECT_EQ(box->m_vScroll->m_max, 15);
  box->ResetContent();
  EXPECT_EQ(box->m_vScroll->m_max, 0);
}

TEST_F(ListBoxTest, TextCopyAndSaving) {
  UIListBox* box = MakeList<UIListBox>(*this, nullptr);
  EXPECT_FALSE(box->CopyText(nullptr, 0));
  EXPECT_EQ(box->SaveToFile("empty.txt"), 1);
  EXPECT_EQ(testsupport::ReadHostFile(dir.File("empty.txt")), "");
  box->AddItem("ab");
  box->AddItem("cde");
  EXPECT_EQ(box->GetTextLength(), 5);
  std::string buffer(8, '.');
  EXPECT_TRUE(box->CopyText(buffer.data(), 0));
  EXPECT_EQ(buffer, "abcde...");
  buffer.assign(8, '.');
  EXPECT_TRUE(box->CopyText(buffer.data(), 3));
  EXPECT_EQ(buffer, "abc.....");
  EXPECT_EQ(box->SaveToFile("Chat\\..\\log.txt"), 1);
  EXPECT_EQ(testsupport::ReadHostFile(dir.File("log.txt")), "ab\r\ncde\r\n");
  EXPECT_EQ(box->SaveToFile("no_such_folder\\x.txt"), 0);
}

// An item window that records what it was shown.
class ItemWnd : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    shown->push_back({message, a, b});
    return 0;
  }
  std::vector<std::array<intptr_t, 3>>* shown = nullptr;
};

TEST_F(ListBoxTest, AnItemLinkOpensTheInformationAndTheComparison) {
  static std::vector<std::array<intptr_t, 3>> info, compare;
  info.clear();
  compare.clear();
  static int worn = 0;
  for (const int id : {12, 234}) {
    UIWindowClass cls;
    cls.construct = [id] {
      auto w = std::make_unique<ItemWnd>();
      w->shown = id == 12 ? &info : &compare;
      return w;
    };
    cls.width = 10;
    cls.height = 10;
    mgr->RegisterWindowClass(id, std::move(cls));
  }
  UIControlsHost host;
  host.isItemCompareOn = [] { return true; };
  host.findEquipSlotRecord = [](const CItemData*) { return reinterpret_cast<const CItemData*>(&worn); };
  SetUIControlsHost(host);
  UIListBox* box = MakeList<UIListBox>(*this, nullptr);
  box->SendMsg(nullptr, kMsgItemLinkClicked, 0, 0, 0x1234, 1);  // skip the comparison
  EXPECT_EQ(info.size(), 1u);
  EXPECT_TRUE(compare.empty());
  box->SendMsg(nullptr, kMsgItemLinkClicked, 0, 0, 0x1234, 0);
  ASSERT_EQ(compare.size(), 1u);
  EXPECT_EQ(compare[0], (std::array<intptr_t, 3>{24, reinterpret_cast<intptr_t>(&worn), 1}));
  EXPECT_EQ(info[1], (std::array<intptr_t, 3>{24, 0x1234, 0}));
  box->SendMsg(nullptr, kMsgItemLinkClicked, 0, 0, 0, 0);  // no item
  EXPECT_EQ(info.size(), 2u);
}

TEST_F(ListBoxTest, NaviListMarksRowsAndPicksOnPress) {
  Host* host = nullptr;
  auto* navi = MakeList<UIListBoxNavi>(*this, &host);
  Fill(navi, 3);
  EXPECT_EQ(navi->m_rowValues.size(), 3u);
  navi->SetLineValue(1, 1);  // rows counted from 1
  EXPECT_EQ(navi->m_rowValues, (std::vector<int>{1, 0, 0}));
  navi->SetLineValue(4, 1);  // outside: nothing
  navi->SetMarkColor(0x1414F0);
  engine.log.clear();
  Frame(0, 0);
  ASSERT_EQ(engine.log.size(), 3u);
  EXPECT_EQ(engine.log[0].colour, 0x1414F0u);
  EXPECT_EQ(engine.log[1].colour, 0u);

  navi->OnLBtnDown(5, 20);
  EXPECT_EQ(host->msgs, (std::vector<Msg>{{navi, 6, 42, 1, 0, 0}}));
  replay.playing = true;
  navi->OnLBtnDown(5, 40);
  EXPECT_EQ(navi->m_curSel, 1);
  EXPECT_EQ(host->msgs.size(), 1u);
  replay.playing = false;
  navi->OnLBtnDown(5, 100);  // no row: selection cleared, nothing sent
  EXPECT_EQ(navi->m_curSel, -1);
  EXPECT_EQ(host->msgs.size(), 1u);
  navi->SetRowBase(0);
  navi->ResetContent();
  EXPECT_TRUE(navi->m_rowValues.empty());
  EXPECT_EQ(navi->GetRowBase(), -1);
}

TEST_F(ListBoxTest, TitleListTintsNewTitles) {
  UIListBoxHost host;
  host.isNewTitleId = [](int id) { return id == 9; };
  SetUIListBoxHost(host);
  auto* titles = MakeList<UIListBoxTitle>(*this, nullptr);
  EXPECT_EQ(titles->m_lineHeight, 15);
  titles->AddItem("old", 8);
  titles->AddItem("new", 9);
  titles->SendMsg(nullptr, kMsgListSelect, 0);
  Frame(0, 0);
  EXPECT_EQ(Px(titles, 50, 5), GdiToArgb(0xFBDFCA));
  EXPECT_EQ(Px(titles, 50, 20), GdiToArgb(0x92C0FA));
  titles->SendMsg(nullptr, kMsgListSelect, 1);
  Frame(0, 0);
  EXPECT_EQ(Px(titles, 50, 20), GdiToArgb(0xFBDFCA));
  SetUIListBoxHost(UIListBoxHost{});
}

TEST_F(ListBoxTest, ServerListShowsABalloonOverRowsWithAText) {
  auto* servers = MakeList<UIServerListBox>(*this, nullptr);
  Fill(servers, 3);
  servers->OnMouseHover(5, 5);  // no texts at all: nothing
  EXPECT_EQ(servers->m_balloon, nullptr);
  servers->m_hoverTexts = {"first server", "", "third"};
  Frame(150, 120);
  servers->OnMouseHover(5, 5);
  ASSERT_NE(servers->m_balloon, nullptr);
  EXPECT_EQ(servers->m_balloon->m_x, 110 + 80);
  EXPECT_EQ(servers->m_balloon->m_y, 120 - 6);
  // The colour-code balloon: server texts may carry colour codes.
  auto* shown = dynamic_cast<UIColorTransBalloonText*>(servers->m_balloon);
  ASSERT_NE(shown, nullptr);
  ASSERT_FALSE(shown->GetLines().empty());
  EXPECT_EQ(shown->GetLines().front(), "first server");
  UIWindow* first = servers->m_balloon;
  servers->OnMouseHover(5, 5);  // a new one on every notification
  EXPECT_NE(servers->m_balloon, first);
  servers->OnMouseHover(5, 20);  // a row without a text
  EXPECT_EQ(servers->m_balloon, nullptr);
  Frame(0, 0);
  // A balloon the manager closed itself is not closed twice.
  servers->OnMouseHover(5, 5);
  mgr->PostDeleteWindow(servers->m_balloon);
  Frame(0, 0);
  servers->OnMouseHover(5, 20);
  EXPECT_EQ(servers->m_balloon, nullptr);
  Frame(0, 0);
}

// The navigation lists: icon codes beside the rows, one press picks, six
// rows a wheel notch.
TEST_F(ListBoxTest, NaviSearchListScrollsSixRowsAndPicksOnPress) {
  Host* host = nullptr;
  auto* list = MakeList<UIListBox_NaviSearch>(*this, &host, nullptr, 244);
  EXPECT_EQ(list->GetVisibleRows(), 15);
  for (int i = 0; i < 15; ++i) list->AddLine("row" + std::to_string(i), kNaviIconMap);
  EXPECT_EQ(list->m_vScroll->m_max, 0);  // 15 rows fit: nothing to scroll
  list->OnWheel(-120);
  EXPECT_EQ(list->m_topLine, 0);

  for (int i = 15; i < 40; ++i) list->AddLine("row" + std::to_string(i), kNaviIconNpc);
  EXPECT_EQ(list->m_vScroll->m_max, 25);
  list->OnWheel(-120);
  EXPECT_EQ(list->m_topLine, 6);
  for (int i = 0; i < 5; ++i) list->OnWheel(-120);
  EXPECT_EQ(list->m_topLine, 25);  // never past the last page
  list->OnWheel(120);
  EXPECT_EQ(list->m_topLine, 19);

  list->OnLBtnDown(5, 17);  // the second visible row
  EXPECT_EQ(list->m_curSel, 20);
  EXPECT_EQ(host->msgs, (std::vector<Msg>{{list, 6, 42, 20, 0, 0}}));
  list->OnLBtnDblClk(5, 17);  // a double click adds nothing
  EXPECT_EQ(host->msgs.size(), 1u);

  list->ResetContent();
  list->AddLine("one", kNaviIconTarget);
  list->OnLBtnDown(5, 100);  // below the last row
  EXPECT_EQ(list->m_curSel, -1);
  EXPECT_EQ(host->msgs.size(), 1u);
}

TEST_F(ListBoxTest, NaviSearchListDrawsIconRoomOnlyForPositiveCodes) {
  auto* list = MakeList<UIListBox_NaviSearch>(*this, nullptr);
  const struct {
    int code;
    int textX;
    bool picture;
  } rows[] = {{kNaviIconMap, 14, true}, {7, 14, false}, {0, 3, false}, {-2, 3, false}, {kNaviIconTarget, 14, true}};
  for (const auto& row : rows) list->AddLine("r" + std::to_string(row.code), row.code);
  engine.log.clear();
  Frame(0, 0);
  ASSERT_EQ(engine.log.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(engine.log[i].x, rows[i].textX) << rows[i].code;
    EXPECT_EQ(!UIListBox_NaviSearch::IconPicture(rows[i].code).empty(), rows[i].picture) << rows[i].code;
  }
  // The right edge is a one-pixel line of red 0xEB, green and blue 0xDE.
  for (const int y : {40, 159}) EXPECT_EQ(Px(list, 99, y) & 0xFFFFFF, 0xEBDEDEu) << y;
  // The codes go with the rows: after a reset no old code is left behind.
  list->ResetContent();
  EXPECT_EQ(list->GetIconCount(), 0);
  list->AddLine("fresh", 0);
  EXPECT_EQ(list->GetIconCode(0), 0);
  EXPECT_EQ(list->GetIconCode(5), 0);
}

}  // namespace
}  // namespace ctest
