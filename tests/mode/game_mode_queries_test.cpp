// The game mode's small queries on a map: inventory items and the revival
// with an item by the map's rules; the hit-point refresh reaching the party
// window.

#include <gtest/gtest.h>

#include <memory>

#include "chat_fixture.h"
#include "session/item_data.h"
#include "session/party_records.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "ui/controls/gauge.h"
#include "ui/ui_window.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "windows/party/mini_party_wnd.h"

namespace {

class GameModeQueries : public ChatFixture {
 protected:
  void Hold(int itemId, int index, int count) {
    CItemData item;
    item.SetItemId(itemId);
    item.m_index = index;
    item.m_count = count;
    SessionInventory().Inventory().push_back(item);
  }
};

TEST_F(GameModeQueries, InventoryItemsAndRevivalByTheMapsRules) {
  Hold(501, 2, 0);  // a stack of nothing
  EXPECT_FALSE(Mode().HasInventoryItem(501));
  Hold(7621, 3, 1);
  EXPECT_TRUE(Mode().HasInventoryItem(7621));
  struct Case {
    int pvp, guildWar, battleground, pvp2;
    bool revives;
  };
  for (const Case& c : {Case{0, 0, 0, 0, true}, Case{0, 1, 0, 0, false}, Case{1, 0, 0, 0, false},
                        Case{0, 0, 0, 1, false}, Case{0, 0, 1, 0, true}}) {
    CWorld* world = Mode().m_world;
    world->m_pvpFlag = c.pvp;
    world->m_guildWarFlag = c.guildWar;
    world->m_battlegroundFlag = c.battleground;
    world->m_pvpFlag2 = c.pvp2;
    EXPECT_EQ(Mode().MapAllowsItemRevival(), c.revives) << c.pvp << c.guildWar << c.battleground << c.pvp2;
  }
}

// Window 34: notes the messages it is sent.
class PartyStandIn : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    if (message == 6) seen.push_back({a, b});
    return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
  std::vector<std::pair<intptr_t, intptr_t>> seen;
};

TEST_F(GameModeQueries, TheHitPointRefreshTellsThePartyWindow) {
  Mode().RefreshHpDisplays();  // no party window: nothing to tell
  UIWindowClass party;
  party.construct = [] { return std::make_unique<PartyStandIn>(); };
  party.width = party.height = 8;
  Mgr().RegisterWindowClass(kWndParty, std::move(party));
  auto* window = dynamic_cast<PartyStandIn*>(Mgr().MakeWindow(kWndParty));
  ASSERT_NE(window, nullptr);
  Mode().RefreshHpDisplays();
  ASSERT_EQ(window->seen.size(), 1u);
  EXPECT_EQ(window->seen[0], (std::pair<intptr_t, intptr_t>{34, kOwnAccount}));
}

TEST_F(GameModeQueries, TheHitPointRefreshTellsThePlayersOwnPartyPanel) {
  CPartyMemberRecord self;
  self.m_valid = 1;
  self.m_accountId = kOwnAccount;
  self.m_name = "Me";
  UIMiniPartyWnd* panel = CreateMiniPartyWnd(0, self);
  ASSERT_NE(panel, nullptr);
  SessionStatus().m_hp = 420;
  SessionStatus().m_maxHp = 900;
  Mode().RefreshHpDisplays();
  const UIPcGage* gauge = panel->GetContent()->GetGauge();
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->m_hp, 420);
  EXPECT_EQ(gauge->m_maxHp, 900);
  CloseAllMiniPartyWnds();
}

}  // namespace
