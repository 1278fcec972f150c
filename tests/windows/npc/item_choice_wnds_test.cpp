// The item choice lists (73 identify, 74 composition, 94 making, 90 pet eggs,
// 99 spells) through the window manager: rows, scrolling, mouse selection,
// the answers of OK and Cancel, replay playback and the snapshots.
#include "windows/npc/item_choice_wnds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "session/item_data.h"
#include "session/session_inventory.h"
#include "ui/controls/scroll_bar.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/replay_hooks.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/npc/item_identify_wnd.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

// A replay that plays back (or records), keeping what is recorded.
class ReplayStub : public UIReplaySink {
 public:
  bool IsRecording() override { return recording; }
  bool IsPlaying() override { return playing; }
  uint8_t GetOption(int) override { return 0; }
  bool Record(const std::vector<uint8_t>& bytes) override {
    recorded.push_back(bytes);
    return true;
  }
  bool recording = false, playing = false;
  std::vector<std::vector<uint8_t>> recorded;
};

class ItemChoice : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    RegisterStandIns({kWndItem});
    for (int index = 2; index <= 7; ++index) {
      CItemData item;
      item.SetItemId(1200 + index);
      item.m_index = index;
      item.m_count = 1;
      item.m_identified = 0;
      SessionInventory().AddInventoryItem(item, false);
    }
  }
  void TearDown() override {
    SetUIReplaySink(nullptr);
    SetChosenPetEggIndex(0);
    WindowsTest::TearDown();
  }
  // Window id with the inventory indexes as the list packets give them.
  template <class T>
  T* Listed(int id, std::initializer_list<int> indexes) {
    T* list = Make<T>(id);
    if (!list) return nullptr;
    list->SendMsg(nullptr, kMsgClearList);
    for (int index : indexes) list->SendMsg(nullptr, kMsgChoiceAddItem, 0, index);
    list->SendMsg(nullptr, kMsgRefresh);
    Frame(790, 590);
    return list;
  }
  // A click on visible row r of the list.
  void ClickRow(UIItemIdentifyWnd* list, int r) {
    int x = 60, y = UIItemIdentifyWnd::kRowTop + UIItemIdentifyWnd::kRowHeight * r + 10;
    list->LocalToScreen(&x, &y);
    Click(x, y);
  }
  void Push(UIWindow* list, int control) { list->SendMsg(nullptr, kMsgButtonClick, control); }
  std::vector<int> Indexes(const UIItemIdentifyWnd* list) const {
    std::vector<int> out;
    for (const CItemData& row : list->m_rows) out.push_back(row.m_index);
    return out;
  }
};

TEST_F(ItemChoice, TheIdentifyListScrollsFourRowsAtATimeAndClampsItsTopRow) {
  auto* list = Listed<UIItemIdentifyWnd>(kWndItemIdentify, {2, 3, 4, 5, 6});
  ASSERT_NE(list, nullptr);
  // The first place on an 800 x 600 screen: x 200 and y 200 of a 640 x 480 design.
  EXPECT_EQ(std::make_pair(list->m_x, list->m_y), std::make_pair(280, 250));
  EXPECT_EQ(list->m_title, GetMsgStr(UIItemIdentifyWnd::kTitleMsg));
  EXPECT_TRUE(list->m_scrollNeeded);
  EXPECT_EQ(list->m_scroll->m_max, 1);
  EXPECT_EQ(list->m_scroll->m_total, 5);

  list->OnWheel(-120);  // three rows down, clamped to one
  EXPECT_EQ(list->m_topRow, 1);
  EXPECT_EQ(list->m_scroll->GetPos(), 1);
  EXPECT_EQ(list->SendMsg(nullptr, kMsgPageUp), -1);
  EXPECT_EQ(list->m_topRow, 0);
  EXPECT_EQ(list->SendMsg(nullptr, kMsgScrollV, -2), 0);

  // Four entries need no bar and bring the top row back.
  list->SendMsg(nullptr, kMsgPageDown);
  list->m_rows.pop_back();
  list->SendMsg(nullptr, kMsgRefresh);
  EXPECT_FALSE(list->m_scrollNeeded);
  EXPECT_EQ(list->m_topRow, 0);
  list->OnWheel(-120);
  EXPECT_EQ(list->m_topRow, 0);

  // An index the inventory does not hold becomes a cleared row.
  list->SendMsg(nullptr, kMsgChoiceAddItem, 0, 99);
  EXPECT_EQ(list->m_rows.back().m_itemId, "");
}

TEST_F(ItemChoice, AClickedRowIsAnsweredByOkAndADoubleClickAnswersAtOnce) {
  auto* list = Listed<UIItemIdentifyWnd>(kWndItemIdentify, {2, 3, 4, 5, 6});
  Push(list, kCtrlOk);  // nothing selected: nothing sent, still open
  EXPECT_TRUE(game.requests.empty());
  EXPECT_TRUE(IsOpen(kWndItemIdentify));

  list->OnWheel(-120);
  ClickRow(list, 2);  // row 2 below top row 1: the fourth entry
  EXPECT_EQ(list->m_selected, 3);
  ClickRow(list, 4);  // below the rows: no selection
  EXPECT_EQ(list->m_selected, -1);
  ClickRow(list, 0);
  list->SendMsg(nullptr, 0);  // Enter presses OK
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqIdentify});
  EXPECT_EQ(game.requests[0].a, 3);
  Frame(790, 590);
  EXPECT_FALSE(IsOpen(kWndItemIdentify));

  game.requests.clear();
  list = Listed<UIItemIdentifyWnd>(kWndItemIdentify, {2, 3});
  int x = 60, y = UIItemIdentifyWnd::kRowTop + 40;
  list->LocalToScreen(&x, &y);
  Click(x, y);
  UIMouseInput dbl;
  dbl.x = x;
  dbl.y = y;
  dbl.lDblClk = true;
  mgr->OnProcess(dbl);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqIdentify});
  EXPECT_EQ(game.requests[0].a, 3);

  game.requests.clear();
  list = Listed<UIItemIdentifyWnd>(kWndItemIdentify, {2});
  Push(list, kCtrlCancel);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqIdentify});
  EXPECT_EQ(game.requests[0].a, -1);
}

TEST_F(ItemChoice, DuringPlaybackClicksAreIgnoredAndTheRecordedPushCarriesTheSelection) {
  ReplayStub replay;
  SetUIReplaySink(&replay);
  replay.recording = true;
  auto* list = Listed<UIItemIdentifyWnd>(kWndItemIdentify, {2, 3, 4});
  ClickRow(list, 1);
  Push(list, kCtrlOk);
  ASSERT_EQ(replay.recorded.size(), 1u);
  const std::vector<uint8_t>& event = replay.recorded[0];
  ASSERT_EQ(event.size(), 26u);
  EXPECT_EQ(event[6], kWndItemIdentify);  // the window id
  EXPECT_EQ(event[10], kCtrlOk);          // the control
  EXPECT_EQ(event[18], 1);                // the selection, third value
  game.requests.clear();

  replay.recording = false;
  replay.playing = true;
  list = Listed<UIItemIdentifyWnd>(kWndItemIdentify, {2, 3, 4});
  list->OnLBtnDown(60, UIItemIdentifyWnd::kRowTop + 10);
  EXPECT_EQ(list->m_selected, -1);
  list->SendMsg(nullptr, kMsgButtonClick, kCtrlOk, 0, 2, 0);  // as the replay sends it
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqIdentify});
  EXPECT_EQ(game.requests[0].a, 4);
}

TEST_F(ItemChoice, TheCompositionListNamesItsCardAndAnswersMinusOneForAGoneItem) {
  CItemData card;
  card.SetItemId(4001);
  card.m_index = 20;
  card.m_count = 1;
  card.m_identified = 1;
  SessionInventory().AddInventoryItem(card, false);
  auto* list = Listed<UIItemCompositionWnd>(kWndItemComposition, {2, 3});
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->m_title, GetMsgStr(UIItemCompositionWnd::kTitleMsg));
  list->SendMsg(nullptr, kMsgCompositionCard, 20);
  EXPECT_EQ(list->m_title, std::string(GetMsgStr(UIItemCompositionWnd::kTitleMsg)) + " (" + card.GetItemName() + ")");
  ClickRow(list, 1);
  Push(list, kCtrlOk);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqComposeCard});
  EXPECT_EQ(std::make_pair(game.requests[0].a, game.requests[0].b), std::make_pair(intptr_t{3}, intptr_t{20}));

  struct Case {
    int control;
    bool itemGone;
  };
  for (const Case c : {Case{kCtrlOk, true}, Case{kCtrlCancel, false}}) {
    game.requests.clear();
    list = Listed<UIItemCompositionWnd>(kWndItemComposition, {2, 3});
    list->SendMsg(nullptr, kMsgCompositionCard, 20);
    ClickRow(list, 0);
    if (c.itemGone) SessionInventory().RemoveInventoryItemAmount(2, 1);
    Push(list, c.control);
    ASSERT_EQ(game.Codes(), std::vector<int>{kReqComposeCard});
    EXPECT_EQ(std::make_pair(game.requests[0].a, game.requests[0].b), std::make_pair(intptr_t{-1}, intptr_t{-1}));
    Frame(790, 590);
    EXPECT_FALSE(IsOpen(kWndItemComposition));
  }
}

TEST_F(ItemChoice, TheMakingListAnswersByItsKindAndIgnoresEnter) {
  struct Case {
    int kind;
    int control;
    int code;
    intptr_t a, b;
  };
  const Case cases[] = {
      {2, kCtrlOk, kReqMakeArrow, 1751, 0},
      {2, kCtrlCancel, kReqMakeArrow, -1, 0},
      {5, kCtrlOk, kReqMakeFromList, 1751, 5},
      {5, kCtrlCancel, kReqMakeFromList, -1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.control);
    game.requests.clear();
    auto* list = Make<UIMakingArrowListWnd>(kWndMakingArrowList);
    ASSERT_NE(list, nullptr);
    const uint8_t ids[] = {0xd6, 0x06, 0xd7, 0x06};  // 1750, 1751
    list->SendMsg(nullptr, kMsgClearList);
    list->SendMsg(nullptr, kMsgChoiceAddItem, reinterpret_cast<intptr_t>(ids));
    list->SendMsg(nullptr, kMsgChoiceAddItem, reinterpret_cast<intptr_t>(ids + 2));
    list->SendMsg(nullptr, kMsgArrowListKind, c.kind);
    Frame(790, 590);
    ClickRow(list, 1);
    list->SendMsg(nullptr, 0);  // Enter is not taken
    EXPECT_TRUE(game.requests.empty());
    Push(list, c.control);
    ASSERT_EQ(game.Codes(), std::vector<int>{c.code});
    EXPECT_EQ(std::make_pair(game.requests[0].a, game.requests[0].b), std::make_pair(c.a, c.b));
    Frame(790, 590);
    EXPECT_FALSE(IsOpen(kWndMakingArrowList));
  }
}

TEST_F(ItemChoice, SnapshotsRestoreTheRowsAndKinds) {
  // Window 73: the rows the inventory still holds come back.
  auto* identify = Listed<UIItemIdentifyWnd>(kWndItemIdentify, {3, 5, 99});
  std::vector<char> snap;
  identify->GetStateSnapshot(&snap);
  mgr->DeleteWindow(kWndItemIdentify);
  Frame(790, 590);
  identify = Make<UIItemIdentifyWnd>(kWndItemIdentify);
  identify->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(snap.data()),
                    static_cast<intptr_t>(snap.size()));
  EXPECT_EQ(Indexes(identify), (std::vector<int>{3, 5}));
  // A cut snapshot restores what is whole and reads no further.
  for (size_t cut = 0; cut < snap.size(); ++cut)
    identify->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(snap.data()),
                      static_cast<intptr_t>(cut));

  // Window 94: the ids and the kind.
  auto* making = Make<UIMakingArrowListWnd>(kWndMakingArrowList);
  const uint8_t ids[] = {0x10, 0x27, 0x11, 0x27};  // 10000, 10001
  making->SendMsg(nullptr, kMsgChoiceAddItem, reinterpret_cast<intptr_t>(ids));
  making->SendMsg(nullptr, kMsgChoiceAddItem, reinterpret_cast<intptr_t>(ids + 2));
  making->SendMsg(nullptr, kMsgArrowListKind, 7);
  snap.clear();
  making->GetStateSnapshot(&snap);
  mgr->DeleteWindow(kWndMakingArrowList);
  Frame(790, 590);
  making = Make<UIMakingArrowListWnd>(kWndMakingArrowList);
  making->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(snap.data()),
                  static_cast<intptr_t>(snap.size()));
  ASSERT_EQ(making->m_rows.size(), 2u);
  EXPECT_EQ(making->m_rows[1].m_itemId, "10001");
  EXPECT_EQ(making->m_kind, 7);
}

TEST_F(ItemChoice, ThePetEggListMarksTheChosenEggAndItsCancelSendsNothing) {
  auto* eggs = Listed<UIPetEggListWnd>(kWndPetEggList, {4, 6});
  ASSERT_NE(eggs, nullptr);
  // A second list empties the first.
  eggs->SendMsg(nullptr, kMsgClearList);
  eggs->SendMsg(nullptr, kMsgChoiceAddItem, 0, 6);
  eggs->SendMsg(nullptr, kMsgChoiceAddItem, 0, 7);
  EXPECT_EQ(Indexes(eggs), (std::vector<int>{6, 7}));
  Frame(790, 590);
  ClickRow(eggs, 1);
  Push(eggs, kCtrlOk);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqPetEggChoice});
  EXPECT_EQ(game.requests[0].a, 7);
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(7).m_damaged, 1);
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(6).m_damaged, 0);
  EXPECT_EQ(GetChosenPetEggIndex(), 7);

  // A row the inventory does not hold adds nothing to the inventory.
  const int items = SessionInventory().GetInventoryCount();
  eggs = Listed<UIPetEggListWnd>(kWndPetEggList, {99});
  ClickRow(eggs, 0);
  Push(eggs, kCtrlOk);
  EXPECT_EQ(SessionInventory().GetInventoryCount(), items);
  EXPECT_FALSE(SessionInventory().HasInventoryIndex(0));

  game.requests.clear();
  eggs = Listed<UIPetEggListWnd>(kWndPetEggList, {4});
  eggs->SendMsg(nullptr, 0);  // Enter is not taken
  EXPECT_TRUE(IsOpen(kWndPetEggList));
  Push(eggs, kCtrlCancel);
  EXPECT_TRUE(game.requests.empty());
  Frame(790, 590);
  EXPECT_FALSE(IsOpen(kWndPetEggList));
}

TEST_F(ItemChoice, TheSpellListAnswersThroughItsKindAndOkNeedsASelection) {
  struct Case {
    int kind;
    int control;
    int code;
    intptr_t a, b;
  };
  const Case cases[] = {
      {0, kCtrlOk, kReqSpellChoice, 19, 0},
      {0, kCtrlCancel, kReqSpellChoice, 0, 0},
      {3, kCtrlOk, kReqSpellLevelChoice, 19, 3},
      {3, kCtrlCancel, kReqSpellLevelChoice, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.control);
    game.requests.clear();
    auto* spells = Make<UISpellListWnd>(kWndSpellList);
    ASSERT_NE(spells, nullptr);
    if (c.kind) spells->SendMsg(nullptr, kMsgSpellListKind, c.kind);
    spells->SendMsg(nullptr, kMsgChoiceAddItem, 14);
    spells->SendMsg(nullptr, kMsgChoiceAddItem, 19);
    Frame(790, 590);
    Push(spells, kCtrlOk);  // nothing selected yet
    EXPECT_TRUE(game.requests.empty());
    ClickRow(spells, 1);
    Push(spells, c.control);
    ASSERT_EQ(game.Codes(), std::vector<int>{c.code});
    EXPECT_EQ(std::make_pair(game.requests[0].a, game.requests[0].b), std::make_pair(c.a, c.b));
    Frame(790, 590);
    EXPECT_FALSE(IsOpen(kWndSpellList));
  }
  // Every spell list is a new window.
  auto* first = Make<UISpellListWnd>(kWndSpellList);
  first->SendMsg(nullptr, kMsgChoiceAddItem, 14);
  auto* second = Make<UISpellListWnd>(kWndSpellList);
  EXPECT_TRUE(second->m_skillIds.empty());
}

}  // namespace
}  // namespace wtest
