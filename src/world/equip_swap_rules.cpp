#include "world/equip_swap_rules.h"

#include "3dlib/world.h"
#include "platform/clock.h"
#include "session/session_equipment.h"
#include "ui/controls/gauge.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"
#include "world/mode_entry_state.h"

namespace {

constexpr int kMsgTradeOpen = 3001;
constexpr int kMsgDead = 2999;
constexpr int kMsgVending = 3002;
constexpr int kMsgCasting = 3000;
constexpr int kMsgNpcTalk = 3003;

bool IsOpen(const UIWindowMgr& mgr, int id) { return mgr.GetWindow(id) != nullptr; }

// The player's cast bar is up.
bool IsCasting(const CGameModeState* mode) {
  const auto* player = mode && mode->m_world ? dynamic_cast<const CGameActor*>(mode->m_world->m_player) : nullptr;
  return player && player->m_gaugeWnd && player->m_gaugeWnd->m_show;
}

}  // namespace

int GetEquipSwapRefusal() {
  const UIWindowMgr& mgr = WindowMgr();
  const CGameModeState* mode = GetGameModeState();
  if (IsOpen(mgr, kWndTrade)) return kMsgTradeOpen;
  if (mode && mode->EntryState().m_bPlayerDead) return kMsgDead;
  if (IsOpen(mgr, kWndMyVendShop) || IsOpen(mgr, kWndVendPurchase) || IsOpen(mgr, kWndShopMake)) return kMsgVending;
  if (IsCasting(mode)) return kMsgCasting;
  if (IsOpen(mgr, kWndSayDialog) || IsOpen(mgr, kWndNpcMenu)) return kMsgNpcTalk;
  return 0;
}

bool IsEquipSwapReady() {
  return SessionEquipment().LastSwapRequestTime().PassedAtLeast(plat::GetTickMs(), kEquipSwapWaitMs);
}

int GetEquipSwapSecondsLeft() {
  if (IsEquipSwapReady()) return 0;
  return static_cast<int>(kEquipSwapWaitMs / 1000 -
                          SessionEquipment().LastSwapRequestTime().Since(plat::GetTickMs()) / 1000);
}

void RecordEquipSwapRequest() { SessionEquipment().LastSwapRequestTime().Set(plat::GetTickMs()); }
