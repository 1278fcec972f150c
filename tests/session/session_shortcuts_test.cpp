#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "session/cooltimer_mgr.h"
#include "session/session.h"
#include "session/session_fixture.h"
#include "session/session_lua_helper.h"
#include "ui/msg_str.h"

namespace {

std::vector<int> g_notices;

class SessionShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_notices.clear();
    CSessionHooks hooks;
    hooks.sendModeMsg = [](int message, intptr_t a, intptr_t, intptr_t, intptr_t) -> intptr_t {
      if (message == 253) g_notices.push_back(static_cast<int>(a));
      return 0;
    };
    SetSessionHooks(hooks);
    session = std::make_unique<CSession>();
    ASSERT_TRUE(GiveSessionLua(*session,
                               "function IsLevelUseSkill(id) return id == 28 end\n"
                               "function GetOriginalHotKeyListSize(tab) return 40 end"));
  }
  SessionFolder folder;
  std::unique_ptr<CSession> session;
};

TEST_F(SessionShortcutsTest, BarPositionsMapToEntries) {
  session->SetShortcutPage(3);
  EXPECT_EQ(session->GetShortcutSlotIndex(5), 32);
  session->SetShortcutPage(4);
  EXPECT_EQ(session->GetShortcutSlotIndex(5), 5);
  session->SetShortcutPage(2);
  EXPECT_EQ(session->GetShortcutSlotIndex(8), 26);
}

TEST_F(SessionShortcutsTest, DroppingMovesDuplicatesOfThePage) {
  session->FindShortcutSlot(1, 5, 3, 2);
  EXPECT_EQ(g_notices, (std::vector<int>{2}));
  g_notices.clear();
  // The same skill (not level-chosen) at another level moves from position 2 to 6.
  session->FindShortcutSlot(1, 5, 4, 6);
  EXPECT_EQ(g_notices, (std::vector<int>{2, 6}));
  EXPECT_EQ(session->ShortcutSlots()[2].id, 0u);
  EXPECT_EQ(session->ShortcutSlots()[6].count, 4);
  // A level-chosen skill at another level stays beside it.
  session->FindShortcutSlot(1, 28, 1, 0);
  session->FindShortcutSlot(1, 28, 2, 1);
  EXPECT_EQ(session->ShortcutSlots()[0].id, 28u);
  EXPECT_EQ(session->ShortcutSlots()[1].id, 28u);
  // Items with different counts keep both entries.
  session->FindShortcutSlot(0, 501, 3, 3);
  session->FindShortcutSlot(0, 501, 4, 4);
  EXPECT_EQ(session->ShortcutSlots()[3].id, 501u);
  EXPECT_EQ(session->ShortcutSlots()[4].id, 501u);
  // Id 0 empties the target.
  g_notices.clear();
  session->FindShortcutSlot(0, 0, 0, 4);
  EXPECT_EQ(session->ShortcutSlots()[4].id, 0u);
  EXPECT_EQ(g_notices, (std::vector<int>{4}));
  // Page 1: the target is entry 9 + slot and duplicates are looked for there.
  session->SetShortcutPage(1);
  session->FindShortcutSlot(0, 700, 1, 0);
  EXPECT_EQ(session->ShortcutSlots()[9].id, 700u);
}

std::vector<int> OwnerKeys(const CSkillCooldown& cooldown) {
  std::vector<int> keys;
  for (const CCooltimer& overlay : cooldown.overlays) keys.push_back(overlay.m_ownerKey);
  return keys;
}

void AddCooldown(CSession& s, int skillId, uint32_t endTime, std::vector<int> ownerKeys) {
  CSkillCooldown& cooldown = s.SkillCooldowns().emplace_back();
  cooldown.skillId = skillId;
  cooldown.endTime = endTime;
  for (int key : ownerKeys) cooldown.overlays.emplace_back(key, 0, 0, 1000, 0, 0, 0);
}

TEST_F(SessionShortcutsTest, MovingAndEmptyingPositionsTakeTheirCoolDownOverlaysAway) {
  plat::ScopedManualClock clock(0xFFFFFF00u);  // the end times below lie past the wrap
  session->SetShortcutPageByte(1);
  session->SetShortcutPage(3);  // row start 9 + 27 - 36 = 0
  session->ShortcutSlots()[2] = {1, 5, 3};
  session->ShortcutSlots()[4] = {1, 7, 1};
  AddCooldown(*session, 7, 0x100, {13});         // running, but another skill
  AddCooldown(*session, 5, 0xFFFFFE00u, {11});   // over: stays untouched
  AddCooldown(*session, 5, 0x200, {4, 11, 11});  // running: the first overlay at 9 + 2 goes

  session->FindShortcutSlot(1, 5, 3, 6);
  EXPECT_EQ(session->ShortcutSlots()[2].id, 0u);
  auto it = session->SkillCooldowns().begin();
  EXPECT_EQ(OwnerKeys(*it++), (std::vector<int>{13}));
  EXPECT_EQ(OwnerKeys(*it++), (std::vector<int>{11}));
  EXPECT_EQ(OwnerKeys(*it), (std::vector<int>{4, 11}));

  // Emptying a skill position walks every cool-down for the first overlay
  // keyed with the bar position; an item position leaves them alone.
  session->FindShortcutSlot(0, 0, 0, 4);
  EXPECT_EQ(OwnerKeys(session->SkillCooldowns().back()), (std::vector<int>{4, 11}));
  session->FindShortcutSlot(1, 0, 0, 13);
  EXPECT_TRUE(session->SkillCooldowns().front().overlays.empty());
  session->FindShortcutSlot(1, 0, 0, 4);
  EXPECT_EQ(OwnerKeys(session->SkillCooldowns().back()), (std::vector<int>{11}));
  EXPECT_EQ(session->ShortcutSlots()[session->GetShortcutSlotIndex(4)].id, 0u);
}

TEST_F(SessionShortcutsTest, ExtraEntries) {
  session->RemoveExtraShortcut(1, 5, 1, 0);
  EXPECT_EQ(g_notices, (std::vector<int>{36}));
  g_notices.clear();
  session->RemoveExtraShortcut(1, 5, 1, 1);
  EXPECT_EQ(g_notices, (std::vector<int>{36, 37}));
  EXPECT_EQ(session->ExtraShortcutSlots()[0].id, 0u);
  EXPECT_EQ(session->ExtraShortcutSlots()[1].id, 5u);
  session->ClearExtraShortcutSlots();
  EXPECT_EQ(session->ExtraShortcutSlots()[1].id, 0u);
}

TEST_F(SessionShortcutsTest, TextEntriesAndWords) {
  session->AddShortcutText("hello", 3, 1);
  session->AddShortcutText("hello", 3, 2);  // the same text and word on the page moves
  EXPECT_EQ(session->TextSlots()[1], "nothing");
  EXPECT_EQ(session->TextSlots()[2], "hello");
  EXPECT_EQ(session->GetShortcutSlotWord(2), 3);
  session->AddShortcutText("", 9, 2);
  EXPECT_EQ(session->TextSlots()[2], "nothing");
  EXPECT_EQ(session->GetShortcutSlotWord(2), 0);
  session->SetShortcutSlotWord(7, 35);
  EXPECT_EQ(session->GetShortcutSlotWord(35), 7);
  EXPECT_EQ(session->GetShortcutSlotWord(36), 0);
  session->ClearShortcutSlotWords();
  EXPECT_EQ(session->GetShortcutSlotWord(35), 0);
}

TEST_F(SessionShortcutsTest, HotKeyNumbering) {
  EXPECT_EQ(CSession::CountReservedHotKeys(1, 31), 1);
  EXPECT_EQ(CSession::CountReservedHotKeys(1, 40), 5);
  EXPECT_EQ(CSession::CountReservedHotKeys(1, 30), 0);
  EXPECT_EQ(CSession::CountReservedHotKeys(0, 40), 0);
  EXPECT_EQ(session->GetHotKeyIndex(1, 30), 31);
  EXPECT_EQ(session->GetHotKeyIndex(1, 29), 29);
  EXPECT_EQ(session->GetHotKeyIndex(0, 39), 39);
  EXPECT_EQ(session->GetHotKeyIndex(0, 40), -1);
}

TEST_F(SessionShortcutsTest, EmotionShortcutsFromTheRegistry) {
  session->BuildEmotionShortcutTable();
  ASSERT_EQ(session->EmotionShortcuts().size(), 10u);
  EXPECT_EQ(session->EmotionShortcuts()[4], GetMsgStr(549));

  auto key = plat::RegKey::Create(plat::RegRoot::LocalMachine, g_programKey + "\\ShortCutList");
  ASSERT_TRUE(key);
  key->SetString("9", "/...");
  key->SetString("1", "/wave");
  key->SetString("0", "/?");  // another position's old default stays
  session->BuildEmotionShortcutTable();
  EXPECT_EQ(session->EmotionShortcuts()[9], GetMsgStr(554));
  EXPECT_EQ(session->EmotionShortcuts()[1], "/wave");
  EXPECT_EQ(session->EmotionShortcuts()[0], "/?");
}

}  // namespace
