// The windows that show the server's values, through the real window
// manager: each is its class under its id, keeps every text inside itself and
// closes by its close button and by Escape; what each shows of its messages;
// and the item-move tip that the "move info" line of the item information
// window opens on hover and hides on leave.
#include "windows/system/value_windows.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "items/items_fixture.h"
#include "session/item_table.h"
#include "session/session_name_tables.h"
#include "ui/controls/button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/item_move_info.h"
#include "windows/items/item_collection_wnd.h"
#include "windows/items/item_window_util.h"
#include "world/mode_map_state.h"

namespace wtest {
namespace {

constexpr int kPxPerByte = 6;  // the fake text engine's advance

// A 29-byte monster information packet: id, class, then 25 value bytes.
std::vector<uint8_t> MonsterPacket(uint16_t cls, uint8_t first) {
  std::vector<uint8_t> p = {0x8C, 0x01, static_cast<uint8_t>(cls & 0xFF), static_cast<uint8_t>(cls >> 8)};
  for (int i = 0; i < 25; ++i) p.push_back(static_cast<uint8_t>(first + i));
  return p;
}

class ValueWindows : public ItemWindowsTest {
 protected:
  void TearDown() override {
    g_itemMoveInfoTable.clear();
    ItemWindowsTest::TearDown();
  }
  // Every text drawn by a fresh draw of the window lies inside it (on a new
  // surface: one that drew the same last frame keeps its pixels); texts drawn
  // before are cached and not drawn again.
  void ExpectTextsInside(UIWindow* wnd) {
    engine.log.clear();
    wnd->Resize(wnd->m_w, wnd->m_h);
    wnd->Draw(true);
    ASSERT_FALSE(engine.log.empty());
    for (const auto& call : engine.log) {
      EXPECT_GE(call.x, 0) << call.text;
      EXPECT_GE(call.y, 0) << call.text;
      EXPECT_LE(call.x + kPxPerByte * static_cast<int>(call.text.size()), wnd->m_w) << call.text;
      EXPECT_LE(call.y + 12, wnd->m_h) << call.text;
    }
  }
  static std::vector<std::string> Values(const UIValueRowsWnd* wnd) {
    std::vector<std::string> values;
    for (const auto& row : wnd->Rows()) values.push_back(row.value);
    return values;
  }
  UIWindow* CloseButtonOf(UIWindow* wnd) {
    for (UIWindow* child : wnd->m_children)
      if (child->m_id == kCloseButtonId) return child;
    return nullptr;
  }
};

TEST_F(ValueWindows, EachIsItsClassKeepsItsTextsInsideAndCloses) {
  game.MapState().m_accountValues = {INT_MIN, 2147483647};
  if (SessionNameTables().JobNameTable().size() < 1200) SessionNameTables().JobNameTable().resize(1200, nullptr);
  SessionNameTables().JobNameTable()[1100] = "An Exceedingly Long Monster Name From A Script";
  const std::vector<uint8_t> monster = MonsterPacket(1100, 231);
  struct Case {
    int id;
    int w, h;
    std::function<void(UIWindow*)> fill;
  };
  const Case cases[] = {
      {kWndAccountValues, 200, 61, [](UIWindow*) {}},
      {kWndMonsterInfo, 240, 141,
       [&](UIWindow* w) { w->SendMsg(nullptr, kMsgMonsterInfo, reinterpret_cast<intptr_t>(monster.data())); }},
      {kWndBargainSaleTool, 200, 93,
       [](UIWindow* w) {
         w->SendMsg(nullptr, kMsgBargainSaleValues, 0, 65535, INT_MIN);
         w->SendMsg(nullptr, kMsgBargainSaleValues, 1, -32768);
         w->SendMsg(nullptr, kMsgBargainSaleValues, 2, 32767);
       }},
  };
  for (const Case& c : cases) {
    auto* wnd = Make<UIValueRowsWnd>(c.id);
    ASSERT_NE(wnd, nullptr) << c.id;
    EXPECT_EQ(std::make_pair(wnd->m_w, wnd->m_h), std::make_pair(c.w, c.h)) << c.id;
    c.fill(wnd);
    ExpectTextsInside(wnd);
    // Every row has its label drawn.
    for (const auto& row : wnd->Rows()) EXPECT_NE(FindDrawn(row.label), nullptr) << row.label;
    wnd->SendMsg(nullptr, kMsgEscape);
    EXPECT_FALSE(IsOpen(c.id)) << c.id;

    wnd = Make<UIValueRowsWnd>(c.id);
    ASSERT_NE(wnd, nullptr);
    Frame(0, 0);
    ClickOn(CloseButtonOf(wnd));
    EXPECT_FALSE(IsOpen(c.id)) << c.id;
  }
  EXPECT_NE(dynamic_cast<UIBankWnd*>(mgr->MakeWindow(kWndAccountValues)), nullptr);
  EXPECT_NE(dynamic_cast<UIMonsterInfoWnd*>(mgr->MakeWindow(kWndMonsterInfo)), nullptr);
  EXPECT_NE(dynamic_cast<UIBargainSaleToolWnd*>(mgr->MakeWindow(kWndBargainSaleTool)), nullptr);
  EXPECT_NE(dynamic_cast<UIItemMoveTipWnd*>(mgr->MakeWindow(kWndItemMoveTooltip)), nullptr);
}

TEST_F(ValueWindows, WhatEachShowsOfItsValues) {
  game.MapState().m_accountValues = {1234567, -5};
  auto* bank = Make<UIBankWnd>(kWndAccountValues);
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(Values(bank), (std::vector<std::string>{"1,234,567", "-5"}));

  if (SessionNameTables().JobNameTable().size() < 1200) SessionNameTables().JobNameTable().resize(1200, nullptr);
  SessionNameTables().JobNameTable()[1002] = "Slime";
  auto* info = Make<UIMonsterInfoWnd>(kWndMonsterInfo);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(Values(info)[0], "-");  // nothing until the server tells
  const std::vector<uint8_t> packet = MonsterPacket(1002, 1);
  info->SendMsg(nullptr, kMsgMonsterInfo, reinterpret_cast<intptr_t>(packet.data()));
  EXPECT_EQ(info->MonsterClass(), 1002);
  EXPECT_EQ(Values(info), (std::vector<std::string>{"Slime", "1002", "1 2 3 4 5", "6 7 8 9 10", "11 12 13 14 15",
                                                    "16 17 18 19 20", "21 22 23 24 25"}));
  // A class the name table does not know shows its number only.
  const std::vector<uint8_t> unknown = MonsterPacket(60000, 0);
  info->SendMsg(nullptr, kMsgMonsterInfo, reinterpret_cast<intptr_t>(unknown.data()));
  EXPECT_EQ(Values(info)[0], "-");
  EXPECT_EQ(Values(info)[1], "60000");
  info->SendMsg(nullptr, kMsgMonsterInfo, 0);  // no packet: unchanged
  EXPECT_EQ(Values(info)[1], "60000");

  auto* sale = Make<UIBargainSaleToolWnd>(kWndBargainSaleTool);
  ASSERT_NE(sale, nullptr);
  sale->SendMsg(nullptr, kMsgBargainSaleValues, 0, 4, 12000);
  sale->SendMsg(nullptr, kMsgBargainSaleValues, 2, 8);
  EXPECT_EQ(Values(sale), (std::vector<std::string>{"4", "12,000", "-", "8"}));
  sale->SendMsg(nullptr, kMsgBargainSaleValues, 1, -3);
  sale->SendMsg(nullptr, kMsgBargainSaleValues, 0, 0, 0);
  sale->SendMsg(nullptr, kMsgBargainSaleValues, 7, 99);  // no such value: ignored
  EXPECT_EQ(Values(sale), (std::vector<std::string>{"0", "0", "-3", "8"}));
}

TEST_F(ValueWindows, TheMoveInfoLineShowsTheItemsRestrictionsOnHover) {
  // Knife: no drop, no storage, no shop, and flag 6, which shows nothing.
  CItemMoveInfo knife;
  knife.m_itemId = kKnife;
  for (int flag : {0, 2, 4, 6}) knife.m_flags[flag] = 1;
  g_itemMoveInfoTable[kKnife] = knife;
  CItemMoveInfo unrestricted;
  unrestricted.m_itemId = kPotion;
  g_itemMoveInfoTable[kPotion] = unrestricted;

  ShowItemInfo(Item(9, kKnife, 4, 1), 0);
  auto* info = dynamic_cast<UIItemCollectionWnd*>(mgr->GetWindow(kWndItemInfo));
  ASSERT_NE(info, nullptr);
  UIItemMoveInfo* line = info->m_moveInfo;
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->m_itemId, kKnife);
  Frame(2, 2);  // the line takes its place under the text area when drawn
  int x = line->m_w / 2, y = line->m_h / 2;
  line->LocalToScreen(&x, &y);
  for (int i = 0; i < 3; ++i) Frame(x, y);
  auto* tip = dynamic_cast<UIItemMoveTipWnd*>(mgr->GetWindow(kWndItemMoveTooltip));
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->m_show);
  EXPECT_EQ(tip->Lines(), (std::vector<std::string>{GetMsgStr(2788), GetMsgStr(2789), GetMsgStr(2795)}));
  // Beside the pointer, not under it, so the line keeps the hover.
  EXPECT_EQ(std::make_pair(tip->m_x, tip->m_y),
            std::make_pair(x + UIItemMoveTipWnd::kMouseOffsetX, y + UIItemMoveTipWnd::kMouseOffsetY));
  // Every line fits inside the box (its texts were drawn, and cached, by the
  // frames above, so they are measured here).
  for (size_t i = 0; i < tip->Lines().size(); ++i) {
    EXPECT_LE(2 * UIItemMoveTipWnd::kPadding + UIWindow::GetTextWidth(tip->Lines()[i], 0, 0, 12, false), tip->m_w);
    EXPECT_LE(UIItemMoveTipWnd::kPadding + static_cast<int>(i) * UIItemMoveTipWnd::kLineHeight + 12, tip->m_h);
  }
  EXPECT_EQ(mgr->GetTopWindows().back().get(), tip);

  // Leaving hides it; resting again shows it again.
  Frame(2, 2);
  EXPECT_FALSE(tip->m_show);
  for (int i = 0; i < 3; ++i) Frame(x, y);
  EXPECT_TRUE(tip->m_show);
  EXPECT_EQ(mgr->GetWindow(kWndItemMoveTooltip), tip);

  // An entry without restrictions shows no tip.
  tip->SendMsg(nullptr, kMsgShowItemMoveInfo, kPotion);
  EXPECT_FALSE(tip->m_show);
  EXPECT_TRUE(tip->Lines().empty());

  // Closing the item window takes the tip with it.
  mgr->DeleteWindow(kWndItemInfo);
  Frame(2, 2);
  EXPECT_EQ(mgr->GetWindow(kWndItemMoveTooltip), nullptr);
}

}  // namespace
}  // namespace wtest
