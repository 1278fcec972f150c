// The navigation windows on the windows' bench: the main window's search,
// lists, directions, sharing and map preview, its route files, the route
// guide and the road-icon picker, all over the process-wide manager.

#include "navigation/navi_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "navi_window_world.h"
#include "navigation/navi_manager.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "support/temp_dir.h"
#include "tools/act_writer.h"
#include "tools/spr_writer.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/list_box_variants.h"
#include "ui/controls/navi_link_button.h"
#include "ui/controls/static_bitmap.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows_fixture.h"

namespace {

struct Line {
  std::string text;
  int icon;
  bool operator==(const Line&) const = default;
};

void PrintTo(const Line& line, std::ostream* os) { *os << '"' << line.text << "\" icon " << line.icon; }

// The link the edit control holds (its first map-position link's payload).
std::string LinkIn(const UIEditCtrl* edit) {
  for (UIWindow* child : edit->m_linkChildren)
    if (auto* link = dynamic_cast<UINaviLinkButton*>(child)) return link->m_payload;
  return {};
}

std::vector<Line> Lines(const UIListBox_NaviSearch* list) {
  std::vector<Line> out;
  for (int i = 0; i < list->GetItemCount(); ++i)
    out.push_back({list->m_items[static_cast<size_t>(i)], list->GetIconCode(i)});
  return out;
}

// The player on "meadow" (10, 10); one link from there to "harbour"; an NPC
// and a monster on the harbour.
class NaviWindows : public wtest::WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    world = navitest::MakeWindowWorld(*mgr);
    ASSERT_NE(world, nullptr);
    RegisterStandIns({kWndNaviHelp});

    meadow = world->AddMap("meadow", 300, 300, 5001, "Green Meadow");
    harbour = world->AddMap("harbour", 400, 300, 5002, "Old Harbour");
    link = world->AddLink(meadow, 20, 20, harbour, 5, 5, 200, -1, "gate");
    npc = world->AddNpc(harbour, "Ferryman", 150, 180);
    monster = world->AddMonster(harbour, "Crab", 30, 30, 12 << 16);
    world->PlaceAt("meadow", 10, 10);
  }
  void TearDown() override {
    mgr->DeleteAllWindows();
    world.reset();
    NaviManager::DestroyInstance();
    WindowsTest::TearDown();
  }
  NaviManager& Navi() { return world->manager; }
  UINavigationV4Wnd* Open() { return Make<UINavigationV4Wnd>(kWndNavi); }
  void SearchFor(UINavigationV4Wnd* wnd, const char* text) {
    wnd->m_searchEdit->SetText(text);
    wnd->SendMsg(wnd->m_searchEdit, kMsgEnter);
  }
  // Picks the row of a list as a press on it does.
  void Pick(UINavigationV4Wnd* wnd, UIListBox_NaviSearch* list, int row) {
    list->m_curSel = row;
    wnd->SendMsg(list, kMsgButtonClick, list->m_id, row);
  }

  std::unique_ptr<navitest::World> world;
  NaviMapNode* meadow = nullptr;
  NaviMapNode* harbour = nullptr;
  CNavi_Link* link = nullptr;
  CNavi_Object* npc = nullptr;
  CNavi_Object* monster = nullptr;
};

TEST_F(NaviWindows, SearchGroupsPickingAnEntryMakesItTheOriginAndDirectionsStartTheRoute) {
  UINavigationV4Wnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  SearchFor(wnd, "harbour");
  ASSERT_EQ(Navi().Groups().size(), 1u);
  // The map and its monster listed for it form one group.
  EXPECT_EQ(Lines(wnd->m_results), (std::vector<Line>{{"[2]harbour", kNaviPointMap}}));
  EXPECT_TRUE(Lines(wnd->m_routes).empty());

  Pick(wnd, wnd->m_results, 0);
  EXPECT_EQ(Lines(wnd->m_routes)[0], (Line{"Old Harbour", kNaviPointMap}));
  EXPECT_EQ(Navi().GetOrigin().kind, kNaviPointMap);
  EXPECT_EQ(Navi().GetOrigin().target, harbour);
  EXPECT_EQ(wnd->m_routes->m_curSel, 0);

  wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlDirections);
  EXPECT_EQ(Navi().GetRouteState(), kNaviNavigating);
  EXPECT_EQ(Navi().GetPanelState(), 1);
  EXPECT_EQ(Navi().GetPathLength(), 1);
  // The map form hides the lists.
  EXPECT_EQ(wnd->m_results->m_x, -1000);
  EXPECT_FALSE(Navi().GuideText(0).empty());

  // Back returns to the lists and the chosen entry.
  wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlBack);
  EXPECT_EQ(Navi().GetPanelState(), 0);
  EXPECT_EQ(wnd->m_results->m_x, 1);
}

TEST_F(NaviWindows, AnotherCategoryRegroupsWithoutSearchingAgain) {
  world->AddNpc(meadow, "Harbour master", 40, 40);
  UINavigationV4Wnd* wnd = Open();
  SearchFor(wnd, "harbour");
  const int found = Navi().GetRouteCount();
  ASSERT_EQ(Lines(wnd->m_results).size(), 2u);
  // Later data is not searched by a regroup.
  world->AddMap("harbour2");
  wnd->SendMsg(wnd->m_category, kMsgComboChoice, 2);
  EXPECT_EQ(Navi().GetRouteCount(), found);
  EXPECT_EQ(Navi().GetSearchCategory(), 2);
  EXPECT_EQ(Lines(wnd->m_results), (std::vector<Line>{{"[1]Harbour master", kNaviPointNpc}}));
  wnd->SendMsg(wnd->m_category, kMsgComboChoice, 1);
  EXPECT_EQ(Lines(wnd->m_results), (std::vector<Line>{{"[1]harbour", kNaviPointMap}}));
  // An empty search box searches nothing.
  SearchFor(wnd, "");
  EXPECT_EQ(Lines(wnd->m_results).size(), 1u);
}

TEST_F(NaviWindows, SharingPutsALinkIntoTheChatInput) {
  auto* chat = Make<UINewChatWnd>(kWndChat);
  ASSERT_NE(chat, nullptr);
  UINavigationV4Wnd* wnd = Open();
  struct Case {
    const char* search;
    int category;
    std::string link;
  } const cases[] = {
      {"ferryman", 2, "<NAVIL>harbour2q2U</NAVIL>"},
      {"crab", 3, "<NAVIL>harbourg8g8</NAVIL>"},
  };
  for (const Case& c : cases) {
    chat->m_chatInput->SetText("");
    wnd->SendMsg(wnd->m_category, kMsgComboChoice, c.category);
    SearchFor(wnd, c.search);
    Pick(wnd, wnd->m_results, 0);
    mgr->SetFocus(nullptr);
    wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlShare);
    EXPECT_EQ(mgr->GetFocus(), static_cast<UIWindow*>(chat->m_chatInput)) << c.search;
    EXPECT_NE(("<NAVIL>" + LinkIn(chat->m_chatInput) + "</NAVIL>").find(c.link), std::string::npos)
        << LinkIn(chat->m_chatInput);
  }
}

TEST_F(NaviWindows, PreviewClicksPickCellsOfTheMap) {
  struct Case {
    int w, h, px, py;
    bool picked;
    int x, y;
  } const cases[] = {
      {300, 300, 3, 46, true, 0, 300}, {300, 300, 136, 179, true, 150, 149}, {300, 300, 269, 312, false, 0, 0},
      {400, 300, 3, 46, false, 0, 0},  {300, 300, 2, 100, false, 0, 0},      {300, 300, 100, 313, false, 0, 0},
  };
  for (const Case& c : cases) {
    int x = -1, y = -1;
    EXPECT_EQ(UINavigationV4Wnd::PreviewCell(c.w, c.h, c.px, c.py, &x, &y), c.picked) << c.px << "," << c.py;
    if (c.picked) {
      EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.x, c.y));
    }
  }

  // A share on a map origin opens the preview; a click there shares the cell.
  auto* chat = Make<UINewChatWnd>(kWndChat);
  UINavigationV4Wnd* wnd = Open();
  SearchFor(wnd, "meadow");
  Pick(wnd, wnd->m_results, 0);
  wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlShare);
  EXPECT_EQ(Navi().GetPanelState(), 2);
  mgr->SetFocus(nullptr);
  wnd->OnLBtnUp(136, 179);
  EXPECT_NE(LinkIn(chat->m_chatInput).find("meadow2q2p"), std::string::npos) << LinkIn(chat->m_chatInput);
}

// The cross-hair over the map preview follows the mouse in dark red.
TEST_F(NaviWindows, TheMapPreviewCrossHairIsDarkRed) {
  UINavigationV4Wnd* wnd = Open();
  SearchFor(wnd, "meadow");
  Pick(wnd, wnd->m_results, 0);
  wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlShare);
  ASSERT_EQ(Navi().GetPanelState(), 2);
  int x = 100, y = 150;
  wnd->LocalToScreen(&x, &y);
  wnd->Invalidate();
  Frame(x, y);
  // The vertical line at the mouse's x, the horizontal one at its y.
  EXPECT_EQ(wnd->m_surface->GetPixel(100, 100) & 0xFFFFFF, 0xAA2200u);
  EXPECT_EQ(wnd->m_surface->GetPixel(200, 150) & 0xFFFFFF, 0xAA2200u);
}

// For five seconds after the preview opens its hint stands on a strip of
// "back.bmp" (black here) laid over the picture at alpha 0x66; then the
// picture shows through untouched.
TEST_F(NaviWindows, TheMapPreviewHintDarkensAStripForFiveSeconds) {
  UINavigationV4Wnd* wnd = Open();
  SearchFor(wnd, "meadow");
  Pick(wnd, wnd->m_results, 0);
  wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlShare);
  ASSERT_EQ(Navi().GetPanelState(), 2);
  const auto drawn = [&] {
    wnd->Invalidate();
    Frame(0, 599);  // the mouse off the window
    return std::array<uint32_t, 3>{wnd->m_surface->GetPixel(14, 300), wnd->m_surface->GetPixel(257, 273),
                                   wnd->m_surface->GetPixel(14, 303)};
  };
  const std::array<uint32_t, 3> hinted = drawn();
  clock->Advance(5000);
  const std::array<uint32_t, 3> plain = drawn();
  const auto darkened = [](uint32_t pixel) {
    uint32_t out = 0;
    for (const int shift : {16, 8, 0}) out |= (((pixel >> shift) & 0xFF) * (255 - 0x66) / 255) << shift;
    return out;
  };
  // Inside the strip (12, 272) .. (259, 301): darkened; below it: as it was.
  EXPECT_EQ(hinted[0] & 0xFFFFFF, darkened(plain[0])) << std::hex << hinted[0] << " " << plain[0];
  EXPECT_EQ(hinted[1] & 0xFFFFFF, darkened(plain[1])) << std::hex << hinted[1] << " " << plain[1];
  EXPECT_EQ(hinted[2], plain[2]);
}

TEST_F(NaviWindows, MinimisedFormKeepsTwoButtonsAndFadesOnAClickElsewhere) {
  UINavigationV4Wnd* wnd = Open();
  wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlMinimise);
  EXPECT_TRUE(Navi().IsMinimised());
  EXPECT_EQ(wnd->m_w, UINavigationV4Wnd::kMiniWidth);
  EXPECT_EQ(wnd->m_h, UINavigationV4Wnd::kMiniHeight);
  int onWindow = 0;
  for (const UIWindow* child : wnd->m_children)
    if (child->m_x >= 0 && child->m_y >= 0) ++onWindow;
  EXPECT_EQ(onWindow, 2);
  EXPECT_EQ(wnd->m_miniClose->m_x, UINavigationV4Wnd::kMiniWidth - 15);
  EXPECT_EQ(wnd->m_maximise->m_x, UINavigationV4Wnd::kMiniWidth - 32);
  EXPECT_EQ(wnd->m_alphaTarget, UINavigationV4Wnd::kMinimisedAlpha);
  wnd->OnLBtnUp(60, 40);
  EXPECT_EQ(wnd->m_alphaTarget, 153);

  wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlMaximise);
  EXPECT_FALSE(Navi().IsMinimised());
  EXPECT_EQ(wnd->m_w, UINavigationV4Wnd::kWidth);
  EXPECT_EQ(wnd->m_alphaTarget, 255);
  EXPECT_EQ(wnd->m_results->m_x, 1);
}

TEST_F(NaviWindows, ClosingWhileFollowingARouteAsksFirst) {
  UINavigationV4Wnd* wnd = Open();
  SearchFor(wnd, "harbour");
  Pick(wnd, wnd->m_results, 0);
  wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlDirections);
  ASSERT_EQ(Navi().GetRouteState(), kNaviNavigating);
  mgr->MakeWindow(kWndNaviRouteGuide);

  boxAnswer = kMsgBoxCancel;
  wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlClose);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(Navi().GetRouteState(), kNaviNavigating);
  EXPECT_TRUE(IsOpen(kWndNaviRouteGuide));

  boxAnswer = kMsgBoxOk;
  wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlClose);
  EXPECT_EQ(Navi().GetRouteState(), kNaviShowing);
  EXPECT_EQ(Navi().GetPathLength(), 0);
  EXPECT_FALSE(IsOpen(kWndNaviRouteGuide));
  EXPECT_TRUE(IsOpen(kWndNavi));

  // Without a route the close button closes and resets.
  wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlClose);
  EXPECT_FALSE(IsOpen(kWndNavi));
  EXPECT_EQ(Navi().GetRouteCount(), 0);
}

// The world map hides the navigation while it shows its own search bar;
// opening the navigation window afterwards (its menu icon) shows it.
TEST_F(NaviWindows, OpeningTheWindowClearsTheHiddenFlagTheWorldMapLeft) {
  Navi().SetHidden(true);
  UINavigationV4Wnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_FALSE(Navi().IsHidden());
  EXPECT_TRUE(wnd->m_show);
}

// A search asked for from another window (the world map's, say) brings the
// navigation window in front of it, full-size.
TEST_F(NaviWindows, ASearchPutsTheWindowInFrontFullSize) {
  const auto front = [this] { return mgr->GetTopWindows().back().get(); };
  UINavigationV4Wnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  UIWindow* other = mgr->MakeWindow(kWndNaviHelp);
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(front(), other);
  ASSERT_TRUE(Navi().RequestNavigation("harbour", 0, false));
  EXPECT_EQ(front(), wnd);
  // A hidden search leaves the order alone.
  mgr->PutOnTop(other);
  ASSERT_TRUE(Navi().RequestNavigation("meadow", 0, true));
  EXPECT_EQ(front(), other);

  // A minimised window comes back full-size with the results.
  wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlMinimise);
  ASSERT_TRUE(Navi().IsMinimised());
  ASSERT_TRUE(Navi().RequestNavigation("harbour", 0, false));
  EXPECT_FALSE(Navi().IsMinimised());
  EXPECT_EQ(std::make_pair(wnd->m_w, wnd->m_h), std::make_pair(UINavigationV4Wnd::kWidth, UINavigationV4Wnd::kHeight));
  EXPECT_EQ(wnd->m_results->GetItemCount(), static_cast<int>(Navi().Groups().size()));
}

// A map position clicked in a text while the window stands minimised and
// faded brings it back full-size and opaque with the position shown.
TEST_F(NaviWindows, APositionFromALinkBringsAFadedMinimisedWindowBackOpaque) {
  UINavigationV4Wnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlMinimise);
  wnd->OnLBtnUp(60, 40);
  ASSERT_EQ(wnd->m_alphaTarget, UINavigationV4Wnd::kClickAwayAlpha);
  wnd->m_fadeStartTick = 0;

  ASSERT_TRUE(Navi().SetOrigin("meadow", 150, 90));
  EXPECT_EQ(mgr->GetWindow(kWndNavi), wnd);
  EXPECT_FALSE(Navi().IsMinimised());
  EXPECT_EQ(std::make_pair(wnd->m_w, wnd->m_h), std::make_pair(UINavigationV4Wnd::kWidth, UINavigationV4Wnd::kHeight));
  EXPECT_EQ(wnd->m_alphaTarget, 255);
  EXPECT_EQ(wnd->m_fadeStartTick, plat::GetTickMs()) << "the fade starts when the position arrives";
  EXPECT_EQ(wnd->m_results->m_x, 1) << "the full form with lists";
}

TEST_F(NaviWindows, ASavedPlaceOffTheScreenIsPulledBackByTheWideFlag) {
  const int sw = mgr->GetScreenWidth(), sh = mgr->GetScreenHeight();
  SNavigationWndInfo record;
  EXPECT_TRUE(record.wide);
  record.rect = {5000, -40, 100, 120};
  UINavigationV4Wnd* wnd = Open();
  wnd->SendMsg(nullptr, kMsgLayoutRecord, reinterpret_cast<intptr_t>(&record));
  EXPECT_EQ(record.rect.x, sw - 272);
  EXPECT_EQ(record.rect.y, 0);
  EXPECT_EQ(record.rect.w, 272);
  EXPECT_EQ(record.rect.h, 338) << "at least the window's height";
  EXPECT_EQ(wnd->m_x, record.rect.x);

  // A narrow record lets the window stand further right, by the narrow width.
  record.wide = false;
  record.rect = {5000, 5000, 272, 400};
  wnd->SendMsg(nullptr, kMsgLayoutRecord, reinterpret_cast<intptr_t>(&record));
  EXPECT_EQ(record.rect.x, sw - 228);
  EXPECT_EQ(record.rect.y, sh - 338);
  EXPECT_EQ(record.rect.h, 400);
  wnd->m_x = sw;
  wnd->m_y = -5;
  wnd->StoreInfo();
  EXPECT_EQ(std::make_pair(record.rect.x, record.rect.y), std::make_pair(sw - 228, 0));
  EXPECT_LE(wnd->m_x + wnd->m_w, sw) << "the frame window itself stays on the screen";
  EXPECT_EQ(wnd->m_y, 0);

  // Another kind of record is not taken.
  UILayoutRecord plain("NAVIGATIONWNDINFO", WindowLayoutRecord{0, 0, 272, 338});
  plain.rect = {5000, -40, 272, 338};
  wnd->SendMsg(nullptr, kMsgLayoutRecord, reinterpret_cast<intptr_t>(&plain));
  EXPECT_EQ(plain.rect.x, 5000);
  wnd->SendMsg(nullptr, kMsgLayoutRecord, 0);
}

// An NPC's animation in the result panel: the frame of the moment, its
// layers centred in the 116 x 116 box and cut at its edges.
TEST_F(NaviWindows, AnObjectsAnimationIsCentredInItsBoxFrameByFrame) {
  tools::SprFile spr;
  spr.palette[4] = 255;  // colour 1: red
  for (const auto& [w, h] : {std::pair{20, 30}, std::pair{200, 10}})
    spr.paletteFrames.push_back(
        {static_cast<uint16_t>(w), static_cast<uint16_t>(h), std::vector<uint8_t>(static_cast<size_t>(w) * h, 1)});
  tools::ActFile act;
  act.actions = {{tools::ActMotion{}, tools::ActMotion{}}};
  for (int frame = 0; frame < 2; ++frame) {
    tools::ActLayer layer;
    layer.sprIndex = frame;
    act.actions[0][static_cast<size_t>(frame)].layers.push_back(layer);
  }
  const std::vector<uint8_t> sprBytes = tools::WriteSpr(spr), actBytes = tools::WriteAct(act);
  testsupport::WriteHostFile(dir.File("data/sprite/npc/walker.spr"), std::string(sprBytes.begin(), sprBytes.end()));
  testsupport::WriteHostFile(dir.File("data/sprite/npc/walker.act"), std::string(actBytes.begin(), actBytes.end()));

  UINavigationV4Wnd* wnd = Open();
  const auto redBox = [wnd](uint32_t now) {
    wnd->ClearDC(0xFFFFFF);
    std::array<int, 4> box{-1, -1, -1, -1};
    if (!DrawActMotion(*wnd, "npc\\walker.spr", "npc\\walker.act", 147, 45, 116, 116, 1500, now)) return box;
    for (int y = 0; y < wnd->m_h; ++y)
      for (int x = 0; x < wnd->m_w; ++x) {
        if ((wnd->m_surface->GetPixel(x, y) & 0xFFFFFF) != 0xFF0000) continue;
        if (box[0] < 0) box = {x, y, x, y};
        box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
      }
    return box;
  };
  struct Case {
    uint32_t now;
    std::array<int, 4> box;
  };
  const Case cases[] = {
      {0, {195, 88, 214, 117}},     // frame 0: 20 x 30 in the middle of the box
      {749, {195, 88, 214, 117}},   // each of the two frames holds half the cycle
      {750, {147, 98, 262, 107}},   // frame 1: 200 wide, cut at the box's sides
      {1600, {195, 88, 214, 117}},  // the next cycle
  };
  for (const Case& c : cases) EXPECT_EQ(redBox(c.now), c.box) << c.now;
  // A cycle shorter than the frames does not divide by zero; missing files draw nothing.
  EXPECT_TRUE(DrawActMotion(*wnd, "npc\\walker.spr", "npc\\walker.act", 147, 45, 116, 116, 0, 5));
  EXPECT_FALSE(DrawActMotion(*wnd, "npc\\gone.spr", "npc\\gone.act", 147, 45, 116, 116, 1500, 0));
  EXPECT_FALSE(DrawActMotion(*wnd, "", "", 147, 45, 116, 116, 1500, 0));
}

// --- Route files ---------------------------------------------------------------------

class NaviRouteFiles : public NaviWindows {
 protected:
  void Write(const std::string& name, const std::string& text) {
    testsupport::WriteHostFile(dir.File("Navigationdata/" + name), text);
  }
};

TEST_F(NaviRouteFiles, LinesOfKnownMapsBecomeEntriesAndTheRestIsSkipped) {
  Write("trip.txt",
        "meadow 150/180 my place\n"
        "meadow 150/501 far\n"
        "meadow -5/180\n"
        "meadow /180\n"
        "meadow\n"
        "harbour a/b\n"
        "harbour,7/8\r\n"
        "Meadow 1/1 wrong case\n"
        "nowhere 1/1\n"
        "meadow 3/4 label\r\n" +
            std::string("meadow\0x 1/1\n", 13) + std::string(3000, 'z') + "\n" +
            std::string("meadow 5/6\0 junk\n", 17));
  UINavigationV4Wnd* wnd = Open();
  wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlRouteFiles);
  ASSERT_EQ(wnd->RouteFiles(), (std::vector<std::string>{"trip.txt"}));
  wnd->SendMsg(mgr->GetWindow(kWndComboDrop), kMsgComboChoice, 0);

  ASSERT_EQ(Navi().GetRouteCount(), 5);
  const NaviRoutePoint first = Navi().GetRouteEntry(0);
  EXPECT_EQ(first.kind, kNaviPointPosition);
  EXPECT_EQ(first.target, meadow);
  EXPECT_EQ(std::make_pair(first.x, first.y), std::make_pair(150, 180));
  EXPECT_EQ(first.label, " my place");
  EXPECT_EQ(std::make_pair(Navi().GetRouteEntry(1).x, Navi().GetRouteEntry(1).y), std::make_pair(0, 0));
  EXPECT_EQ(std::make_pair(Navi().GetRouteEntry(2).x, Navi().GetRouteEntry(2).y), std::make_pair(7, 8));
  EXPECT_EQ(Navi().GetRouteEntry(3).label, " label\r");  // the carriage return stays on the last token
  // A zero byte ends its line: what follows it is no label.
  EXPECT_EQ(std::make_pair(Navi().GetRouteEntry(4).x, Navi().GetRouteEntry(4).y), std::make_pair(5, 6));
  EXPECT_EQ(Navi().GetRouteEntry(4).label, "");
  EXPECT_EQ(Lines(wnd->m_results)[0], (Line{"[1] my place", kNaviPointPosition}));
  EXPECT_EQ(Lines(wnd->m_results)[1], (Line{"[1]harbour", kNaviPointPosition}));

  // The list read is kept for a replay, which plays it back into the manager.
  ASSERT_FALSE(world->log.replay.empty());
  const std::vector<uint8_t> recorded = world->log.replay.back();
  ASSERT_GE(recorded.size(), 4u);
  EXPECT_EQ(recorded[2] | recorded[3] << 8, 911);
  Navi().ClearRouteList();
  wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlRouteFiles);  // the drop-down is open again
  ASSERT_NE(mgr->GetWindow(kWndComboDrop), nullptr);
  ASSERT_TRUE(Navi().PlayReplayEvent(recorded));
  EXPECT_EQ(Navi().GetRouteCount(), 5);
  EXPECT_EQ(mgr->GetWindow(kWndComboDrop), nullptr);  // playback closes it

  // An index outside the list changes nothing.
  EXPECT_FALSE(wnd->LoadRouteFile(3));
  EXPECT_FALSE(wnd->LoadRouteFile(-1));
  EXPECT_EQ(Navi().GetRouteCount(), 5);
}

// A route file lists each point on a row of its own; choosing "all" then
// groups the points of one map together.
TEST_F(NaviRouteFiles, TheAllCategoryGroupsTheFilesPointsByMap) {
  Write("trip.txt", "meadow 1/1 a\nharbour 7/8 b\nmeadow 2/2 c\n");
  UINavigationV4Wnd* wnd = Open();
  wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlRouteFiles);
  wnd->SendMsg(mgr->GetWindow(kWndComboDrop), kMsgComboChoice, 0);
  ASSERT_EQ(Navi().GetRouteCount(), 3);
  EXPECT_EQ(Lines(wnd->m_results).size(), 3u);

  wnd->SendMsg(wnd->m_category, kMsgComboChoice, 0);
  EXPECT_EQ(Lines(wnd->m_results).size(), 2u);
  EXPECT_EQ(Navi().FindGroup(2), Navi().FindGroup(0));
  EXPECT_NE(Navi().FindGroup(1), Navi().FindGroup(0));
}

TEST_F(NaviRouteFiles, TheDropDownSizeFollowsTheFileCount) {
  UINavigationV4Wnd* wnd = Open();
  ASSERT_TRUE(plat::CreateDirectory("Navigationdata"));
  wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlRouteFiles);
  EXPECT_FALSE(IsOpen(kWndComboDrop));  // no files: no drop-down
  struct Case {
    int files;
    int height;
  } const cases[] = {{3, 48}, {12, 160}};
  int written = 0;
  for (const Case& c : cases) {
    for (; written < c.files; ++written) Write("route" + std::to_string(written) + ".txt", "meadow 1/1\n");
    wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlRouteFiles);
    UIWindow* drop = mgr->GetWindow(kWndComboDrop);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->m_w, 160);
    EXPECT_EQ(drop->m_h, c.height);
  }
  // Only text files, never a folder, and no name that could lead out of the folder.
  Write("notes.doc", "x");
  Write("..\\escape.txt", "meadow 1/1\n");
  ASSERT_TRUE(plat::CreateDirectory("Navigationdata\\dir.txt"));
  wnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlRouteFiles);
  EXPECT_EQ(wnd->RouteFiles().size(), 12u);
}

// --- Route guide and road icons --------------------------------------------------------

TEST_F(NaviWindows, TheGuideListsEachLinkAndTheTarget) {
  NaviMapNode* isle = world->AddMap("isle");
  CNavi_Link* ferry = world->AddLink(harbour, 9, 9, isle, 3, 3, 200, -1, "ferry");
  navitest::World::Join(link, ferry, 20);
  struct Case {
    int x;
    std::string last;
  } const cases[] = {{0, "isle"}, {1, "isle (1 30)"}};
  for (const Case& c : cases) {
    Navi().StartNavigation("isle", kNaviPointPosition, 0, true, c.x, 30, 0);
    ASSERT_EQ(Navi().GetPathLength(), 2) << c.x;
    mgr->DeleteWindow(kWndNaviRouteGuide);
    auto* guide = Make<UINavigationRuideWnd>(kWndNaviRouteGuide);
    ASSERT_NE(guide, nullptr);
    const std::vector<Line> expected = {
        {"meadow (20 20)", kNaviIconStart}, {"harbour (9 9)", kNaviIconRoute}, {c.last, kNaviIconTarget}};
    EXPECT_EQ(Lines(guide->m_list), expected) << c.x;
    guide->SendMsg(nullptr, kNaviMsgRefill);
    EXPECT_EQ(Lines(guide->m_list), expected);
  }
  // A second one is refused; it opens beside the main window.
  EXPECT_EQ(mgr->MakeWindow(kWndNaviRouteGuide), nullptr);
  mgr->DeleteWindow(kWndNaviRouteGuide);
  UINavigationV4Wnd* wnd = Open();
  wnd->Move(100, 50);
  UIWindow* guide = mgr->MakeWindow(kWndNaviRouteGuide);
  EXPECT_EQ(std::make_pair(guide->m_x, guide->m_y), std::make_pair(372, 50));
}

TEST_F(NaviWindows, RoadIconCellsAndTheMarker) {
  struct Case {
    int x, y, icon;
  } const cases[] = {{11, 25, 1}, {10, 25, 0}, {149, 91, 8}, {150, 91, 0}, {60, 58, 0}, {41, 55, 1}, {47, 63, 6}};
  for (const Case& c : cases) EXPECT_EQ(UINavigationroadiconWnd::IconAt(c.x, c.y), c.icon) << c.x << "," << c.y;

  Navi().SetRoadIcon(7);
  auto* icons = Make<UINavigationroadiconWnd>(kWndNaviRoadIcon);
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(std::make_pair(icons->m_marker->m_x, icons->m_marker->m_y), std::make_pair(82, 60));
  // Without the main window only the marker moves.
  icons->OnLBtnUp(12, 30);
  EXPECT_EQ(std::make_pair(icons->m_marker->m_x, icons->m_marker->m_y), std::make_pair(10, 24));
  EXPECT_EQ(Navi().GetRoadIcon(), 7);
  // With it the icon is stored and the grid pictures follow.
  Open();
  icons->OnLBtnUp(148, 90);
  EXPECT_EQ(Navi().GetRoadIcon(), 8);
  EXPECT_NE(Navi().GridImage(0).find("8_0"), std::string::npos) << Navi().GridImage(0);
  // Numbers outside 1..8 are ignored.
  mgr->GetWindow(kWndNavi)->SendMsg(nullptr, kNaviMsgSetRoadIcon, 9);
  EXPECT_EQ(Navi().GetRoadIcon(), 8);
}

}  // namespace
