// Small questions the windows and the session ask the game mode: the
// player's hit-point displays after a change, an item in the inventory, and
// whether the map lets items revive the player.

#include "3dlib/world.h"
#include "mode/game_mode.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/party/mini_party_wnd.h"
#include "world/mode_balloons.h"

namespace {

constexpr int kPartyMemberChanged = 6;
constexpr int kPartyMemberHp = 34;

}  // namespace

void CGameMode::RefreshHpDisplays() {
  if (Balloons().m_movingWnd && IsWndAlive(Balloons().m_movingWnd)) Balloons().m_movingWnd->Invalidate();
  if (UIWindow* party = GetWnd(kWndParty))
    party->SendMsg(nullptr, kPartyMemberChanged, kPartyMemberHp, SessionStatus().m_accountId, 0, 0);
  SendToMiniPartyWnd(SessionStatus().m_accountId, SessionStatus().m_hp, SessionStatus().m_maxHp);
}

bool CGameMode::HasInventoryItem(int itemId) const {
  const CItemData item = SessionInventory().GetInventoryItemById(itemId, false);
  return item.m_index != 0 && item.m_count > 0;
}

bool CGameMode::MapAllowsItemRevival() const {
  return !m_world || (m_world->m_pvpFlag == 0 && m_world->m_guildWarFlag == 0 && m_world->m_pvpFlag2 == 0);
}
