#include "mode/requests/item_requests.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <string>

#include "3dlib/world.h"
#include "app/globals.h"
#include "mode/game_mode.h"
#include "mode/packets/packet_util.h"
#include "mode/requests/npc_talk_requests.h"
#include "net/replay_mgr.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "platform/tick_stamp.h"
#include "session/item_data.h"
#include "session/session_equipment.h"
#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "session/session_lookups.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"
#include "session/session_trade.h"
#include "ui/chat_line.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/replay_drag_record.h"
#include "ui/replay_hooks.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/items/item_flags.h"
#include "windows/items/item_window_util.h"
#include "windows/items/refining_wnd.h"
#include "windows/merchant/merchant_common.h"
#include "windows/merchant/shop_make_wnd.h"
#include "windows/windows_host.h"
#include "world/game_actor.h"
#include "world/mode_drag.h"
#include "world/mode_entry_state.h"
#include "world/mode_names.h"
#include "world/mode_requests.h"
#include "world/mode_social.h"

namespace {

constexpr uint32_t kVendorSpacingMs = 1000;

bool IsOpen(int id) { return GetWnd(id); }
void Close(std::initializer_list<int> ids) {
  for (const int id : ids) DeleteWnd(id);
}

void Line(int msgId) { ShowChatLine(GetMsgStr(msgId), kChatRed); }
void NoticeLine(int msgId) {
  RaiseChatWindow();
  Line(msgId);
}

// More than ms since the stamp, and at least ms (an answer resets a throttle
// to exactly ms ago so the next request may go at once); a throttle never
// stamped holds nothing back.
bool Elapsed(const plat::TickStamp& since, uint32_t ms) { return since.PassedMoreThan(plat::GetTickMs(), ms); }
bool AtLeast(const plat::TickStamp& since, uint32_t ms) { return since.PassedAtLeast(plat::GetTickMs(), ms); }

CItemData Held(int index) { return SessionInventory().GetInventoryItemByIndex(index); }

// A variable packet: id, a length patched in at the end.
struct VarPacket {
  explicit VarPacket(uint16_t id) {
    w.U16(id);
    w.U16(0);
  }
  std::vector<uint8_t>& Finish() {
    w.PatchU16(2, static_cast<uint16_t>(std::min<size_t>(w.Size(), UINT16_MAX)));
    return w.Data();
  }
  plat::ByteWriter w;
};

std::vector<uint8_t> Fixed(uint16_t id, std::initializer_list<std::pair<int, uint32_t>> fields) {
  // fields: {byte width, value}
  plat::ByteWriter w;
  w.U16(id);
  for (const auto& [width, value] : fields) {
    if (width == 1) w.U8(static_cast<uint8_t>(value));
    if (width == 2) w.U16(static_cast<uint16_t>(value));
    if (width == 4) w.U32(value);
  }
  return w.Data();
}

CGameActor* Player(const CGameModeState& game) {
  return game.m_world ? game.m_world->GetPlayer<CGameActor>() : nullptr;
}

using C = CItemRequests;

int I1(const RequestArgs& r) { return static_cast<int>(r.a1); }
int I2(const RequestArgs& r) { return static_cast<int>(r.a2); }
uint32_t U1(const RequestArgs& r) { return static_cast<uint32_t>(I1(r)); }
uint32_t U2(const RequestArgs& r) { return static_cast<uint32_t>(I2(r)); }
const char* Title(const RequestArgs& r) { return reinterpret_cast<const char*>(r.a1); }

// The map cell the player chose for a shop placed on the map, as the set-up
// window keeps it (no window or no cell: zero).
void WriteShopCell(plat::ByteWriter& w, int setupWindow) {
  int x = 0, y = 0;
  if (const auto* setup = dynamic_cast<const UIMerchantShopMakeWnd*>(GetWnd(setupWindow))) setup->GetShopCell(&x, &y);
  w.U16(static_cast<uint16_t>(std::max(0, x)));
  w.U16(static_cast<uint16_t>(std::max(0, y)));
}

}  // namespace

CItemRequests::CItemRequests(CGameMode& mode)
    : CItemRequests(mode,
                    [&mode](const std::vector<uint8_t>& packet) { mode.SendPacket(packet.data(), packet.size()); }) {}

int CItemRequests::Handle(int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  int answer = 0;
  RouteRequest(*this, RequestArgs{code, a1, a2, a3, a4}, &answer);
  return answer;
}

void CItemRequests::Send(const std::vector<uint8_t>& packet) const {
  if (m_send) m_send(packet);
}

template <uint16_t Id>
int CItemRequests::OnBarePacket(const RequestArgs&) {
  Send(Fixed(Id, {}));
  return 0;
}

template <CItemRequests::MoveKind Kind>
int CItemRequests::OnMove(const RequestArgs& r) {
  Move(Kind, I1(r), I2(r));
  return 0;
}

namespace {

constexpr RequestRoute<C> kRoutes[] = {
    {kReqDropOnGround, &C::OnDropOnGround},
    {kReqDropAtPoint, &C::OnDropAtPoint},
    {kReqEndDrag, &C::OnEndDrag},
    {kReqEquip, &C::OnEquip},
    {kReqTakeOff, &C::OnTakeOff},
    {kReqDropDragged, &C::OnDropDragged},
    {kReqUseItem, &C::OnUseItem},
    {kReqBuy, &C::OnBuy},
    {kReqSell, &C::OnSell},
    {kReqShopBuyChoice, &C::OnShopBuyChoice},
    {kReqShopSellChoice, &C::OnShopSellChoice},
    {kReqCloseVendWindows, &C::OnCloseVendWindows},
    {kReqTradeAsk, &C::OnTradeAsk},
    {kReqTradeAnswer, &C::OnTradeAnswer},
    {kReqAddToTrade, &C::OnAddToTrade},
    {kReqTradeLock, &C::OnBarePacket<0x00EB>},
    {kReqTradeCancel, &C::OnBarePacket<0x00ED>},
    {kReqTradeConfirm, &C::OnBarePacket<0x00EF>},
    {kReqToStorage, &C::OnMove<C::MoveKind::kToStorage>},
    {kReqFromStorage, &C::OnMove<C::MoveKind::kFromStorage>},
    {kReqToCart, &C::OnMove<C::MoveKind::kToCart>},
    {kReqFromCart, &C::OnMove<C::MoveKind::kFromCart>},
    {kReqStorageToCart, &C::OnMove<C::MoveKind::kStorageToCart>},
    {kReqCartToStorage, &C::OnMove<C::MoveKind::kCartToStorage>},
    {kReqCloseStorage, &C::OnCloseStorage},
    {kReqOpenVending, &C::OnOpenVending},
    {kReqBuyFromVendor, &C::OnBuyFromVendor},
    {kReqAskVendor, &C::OnAskVendor},
    {kReqAskBuyingStore, &C::OnAskBuyingStore},
    {kReqSellToBuyingStore, &C::OnSellToBuyingStore},
    {kReqEquipAmmo, &C::OnEquipAmmo},
    {kReqIdentify, &C::OnIdentify},
    {kReqUseCard, &C::OnUseCard},
    {kReqComposeCard, &C::OnComposeCard},
    {kReqMakeItem, &C::OnMakeItem},
    {kReqDragItemByName, &C::OnDragItemByName},
    {kReqMakeArrow, &C::OnMakeArrow},
    {kReqMakeChoice, &C::OnMakeChoice},
    {kReqRepair, &C::OnRepair},
    {kReqWeaponRefine, &C::OnWeaponRefine},
    {kReqMakeFromList, &C::OnMakeFromList},
    {kReqCashBuy, &C::OnCashBuy},
    {kReqSpecialBuy, &C::OnSpecialBuy},
    {kReqExchangeBuy, &C::OnExchangeBuy},
    {kReqSellToNpc, &C::OnSellToNpc},
    {kReqEmptySaleToNpc, &C::OnEmptySaleToNpc},
    {kReqOpenBuyingStore, &C::OnOpenBuyingStore},
    {kReqSpecialShopOpen, &C::OnBarePacket<0x09D4>},
    {kReqSpecialShopClose, &C::OnBarePacket<0x09D8>},
    {kReqOpenVending2, &C::OnOpenVending2},
    {kReqOpenBuyingStore2, &C::OnOpenBuyingStore2},
    {kReqCloseVending2, &C::OnBarePacket<0x0A8C>},
    {kReqCloseBuyingStore2, &C::OnBarePacket<0x0A94>},
    {kReqVendingStep, &C::OnVendingStep},
};

}  // namespace

std::span<const RequestRoute<C>> CItemRequests::Routes() { return kRoutes; }

int CItemRequests::OnDropOnGround(const RequestArgs& r) { return DropOnGround(I1(r), I2(r)); }

int CItemRequests::OnDropAtPoint(const RequestArgs& r) {
  DropAt(I1(r), I2(r));
  return 0;
}

int CItemRequests::OnEndDrag(const RequestArgs&) {
  m_game.EndItemDrag();
  return 0;
}

int CItemRequests::OnDropDragged(const RequestArgs& r) {
  return DropOnGround(m_game.Drag().m_drag.indexOrSkillId, I1(r));
}

int CItemRequests::OnEquip(const RequestArgs& r) { return Equip(I1(r), I2(r), true); }

int CItemRequests::OnEquipAmmo(const RequestArgs& r) { return Equip(I1(r), I2(r), false); }

int CItemRequests::OnTakeOff(const RequestArgs& r) { return TakeOff(I1(r), I2(r)); }

int CItemRequests::OnUseItem(const RequestArgs& r) { return UseItem(I1(r)); }

int CItemRequests::OnBuy(const RequestArgs&) {
  NpcBuySell(true);
  return 0;
}

int CItemRequests::OnSell(const RequestArgs&) {
  NpcBuySell(false);
  return 0;
}

int CItemRequests::OnShopBuyChoice(const RequestArgs& r) {
  if (!m_game.EntryState().m_bPlayerDead) Send(Fixed(0x00C5, {{4, U1(r)}, {1, 0u}}));
  return 0;
}

int CItemRequests::OnShopSellChoice(const RequestArgs& r) {
  if (!m_game.EntryState().m_bPlayerDead) Send(Fixed(0x00C5, {{4, U1(r)}, {1, 1u}}));
  return 0;
}

int CItemRequests::OnCloseVendWindows(const RequestArgs&) {
  m_game.EntryState().m_bNpcTalk = 0;
  Close({kWndVendShop, kWndVendPurchase, kWndItemInfo, kWndBuyingStoreShop, kWndVendBasket2, kWndMirror3});
  return 0;
}

int CItemRequests::OnTradeAsk(const RequestArgs& r) {
  TradeRequest(I1(r));
  return 0;
}

int CItemRequests::OnTradeAnswer(const RequestArgs& r) {
  CloseNpcWindows();
  SessionInventory().ClearShopLists();
  Send(Fixed(0x00E6, {{1, U1(r)}}));
  return 0;
}

int CItemRequests::OnAddToTrade(const RequestArgs& r) {
  AddToTrade(I1(r), I2(r));
  return 0;
}

int CItemRequests::OnCashBuy(const RequestArgs& r) {
  CashPurchase(I1(r));
  return 0;
}

int CItemRequests::OnSpecialBuy(const RequestArgs&) {
  SpecialPurchase(false);
  return 0;
}

int CItemRequests::OnExchangeBuy(const RequestArgs&) {
  SpecialPurchase(true);
  return 0;
}

int CItemRequests::OnSellToNpc(const RequestArgs& r) {
  SellWithNpc(I1(r), false);
  return 0;
}

int CItemRequests::OnEmptySaleToNpc(const RequestArgs& r) {
  SellWithNpc(I1(r), true);
  return 0;
}

int CItemRequests::OnCloseStorage(const RequestArgs&) {
  Send(Fixed(SessionInventory().IsSecondStorageMode() ? 0x09BE : 0x0193, {}));
  return 0;
}

int CItemRequests::OnOpenVending(const RequestArgs& r) {
  OpenVending(StoreForm::kVending, Title(r), I2(r), 0);
  return 0;
}

int CItemRequests::OnOpenBuyingStore(const RequestArgs& r) {
  OpenVending(StoreForm::kBuyingStore, Title(r), I2(r), static_cast<int>(r.a3));
  return 0;
}

int CItemRequests::OnOpenVending2(const RequestArgs& r) {
  OpenVending(StoreForm::kVending2, Title(r), 1, 0);
  return 0;
}

int CItemRequests::OnOpenBuyingStore2(const RequestArgs& r) {
  OpenVending(StoreForm::kBuyingStore2, Title(r), 1, I2(r));
  return 0;
}

int CItemRequests::OnBuyFromVendor(const RequestArgs& r) {
  BuyFromVendor(false, I1(r), I2(r));
  return 0;
}

int CItemRequests::OnSellToBuyingStore(const RequestArgs& r) {
  BuyFromVendor(true, I1(r), I2(r));
  return 0;
}

int CItemRequests::OnAskVendor(const RequestArgs& r) {
  AskVendor(false, I1(r));
  return 0;
}

int CItemRequests::OnAskBuyingStore(const RequestArgs& r) {
  AskVendor(true, I1(r));
  return 0;
}

int CItemRequests::OnVendingStep(const RequestArgs& r) {
  Send(Fixed(0x0A80, {{4, U1(r)}}));
  return 0;
}

int CItemRequests::OnIdentify(const RequestArgs& r) {
  Send(Fixed(0x0178, {{2, U1(r)}}));
  return 0;
}

int CItemRequests::OnUseCard(const RequestArgs& r) {
  m_game.PendingRequests().m_cardComposeIndex = I1(r);
  Send(Fixed(0x017A, {{2, U1(r)}}));
  return 0;
}

int CItemRequests::OnComposeCard(const RequestArgs& r) {
  Send(Fixed(0x017C, {{2, U2(r)}, {2, U1(r)}}));
  return 0;
}

int CItemRequests::OnMakeItem(const RequestArgs& r) {
  uint32_t ids[3] = {};
  const auto* records = reinterpret_cast<const CItemData* const*>(r.a2);
  if (I1(r) != 0 && records)
    for (int i = 0; i < 3; ++i) ids[i] = records[i] ? static_cast<uint16_t>(records[i]->GetIdNumber()) : 0;
  Send(Fixed(0x018E, {{2, U1(r)}, {2, ids[0]}, {2, ids[1]}, {2, ids[2]}}));
  return 0;
}

int CItemRequests::OnDragItemByName(const RequestArgs& r) {
  const char* idText = reinterpret_cast<const char*>(r.a1);
  m_game.Drag().m_drag = DragState{};
  m_game.Drag().m_drag.sourceKind = kDragFromMaterial;
  m_game.Drag().m_drag.itemId = idText ? idText : "";
  m_game.Drag().m_drag.spriteName = SessionLookups().GetItemSpriteName(m_game.Drag().m_drag.itemId.c_str(), 1);
  return 0;
}

int CItemRequests::OnMakeArrow(const RequestArgs& r) {
  Send(Fixed(0x01AE, {{2, U1(r)}}));
  return 0;
}

int CItemRequests::OnMakeChoice(const RequestArgs& r) {
  if (I2(r) != 0) {
    Send(Fixed(0x0980, {{4, U2(r)}, {1, U1(r)}}));
  } else {
    Send(Fixed(0x01AF, {{2, U1(r)}}));
  }
  return 0;
}

int CItemRequests::OnRepair(const RequestArgs& r) {
  plat::ByteWriter w;
  w.U16(0x01FD);
  if (r.a1 == -1 || r.a1 == 0) {
    w.U16(0xFFFF);
    w.Zeros(11);
  } else {
    w.Bytes(reinterpret_cast<const uint8_t*>(r.a1), 13);
  }
  Send(w.Data());
  return 0;
}

int CItemRequests::OnWeaponRefine(const RequestArgs& r) {
  Send(Fixed(0x0222, {{4, U1(r)}}));
  return 0;
}

int CItemRequests::OnMakeFromList(const RequestArgs& r) {
  Send(Fixed(0x025B, {{2, U2(r)}, {2, U1(r)}}));
  return 0;
}

// --- The drag ----------------------------------------------------------------------

bool CItemRequests::CanDropOnWorld() const {
  if (m_game.EntryState().m_bNpcTalk) return false;
  for (const int id : {kWndTrade, kWndEquip, kWndStorage, kWndMailCompose})
    if (IsOpen(id)) return false;
  for (const int id : {kWndItemSynthesis, kWndUpgradeBox, kWndRefining, kWndRefiningResult})
    if (IsOpen(id)) return false;
  return true;
}

bool CItemRequests::IsDragItemLocked() {
  // An item is locked while a request about it is under way: its use mark
  // is set when the request goes out and the server's answer clears it.
  const int index = m_game.Drag().m_drag.indexOrSkillId;
  if (index == 0 || !SessionInventory().GetInventoryItemByIndex(index).m_inUse) return false;
  if (g_replayPlaying) m_game.Drag().m_bDropAllowed = 0;
  m_game.EndItemDrag();
  ShowWindowsMessageBox(GetMsgStr(657), kMessageBoxCaption, false, 280, 120);
  return true;
}

int CItemRequests::DropOnGround(int index, int amount) {
  const bool idle = Elapsed(m_game.PendingRequests().m_lastActionRequestTime, kActionSpacingMs) &&
                    !m_game.PendingRequests().m_bItemUsePending && !m_game.PendingRequests().m_bItemUse2Pending;
  if (idle && index != 0 && !m_game.EntryState().m_bPlayerDead) {
    m_game.PendingRequests().m_bItemUse2Pending = 1;
    Send(Fixed(0x0802, {{2, static_cast<uint32_t>(index)}, {2, static_cast<uint32_t>(amount)}}));
  }
  m_game.EndItemDrag();
  return 0;
}

void CItemRequests::DropAt(int x, int y) {
  DragState& drag = m_game.Drag().m_drag;
  const int kind = drag.sourceKind;
  if (kind == 0) return;
  if (kind == kDragFromInventory) {
    if (!SessionInventory().HasInventoryIndex(drag.indexOrSkillId) ||
        !Elapsed(m_game.PendingRequests().m_lastActionRequestTime, kActionSpacingMs)) {
      drag.sourceKind = 0;
      return;
    }
  } else if (kind == kDragFromEquip) {
    if (!SessionEquipment().IsAmmoOrEquipped(drag.indexOrSkillId)) {
      drag.sourceKind = 0;
      return;
    }
  }
  if (m_game.DropDragAt(x, y)) return;
  if (kind == kDragFromQuickSlot || kind == kDragFromShortcut) {
    if (drag.isSkill) {
      // A skill let go beside every window goes back to the bar it came
      // from, at the point in the bar's coordinates (outside it), and the bar
      // empties its slot; a replay records the drop to repeat it.
      const int from = kind == kDragFromQuickSlot ? kWndQuickSlot : kWndShortcut;
      if (UIWindow* bar = GetWnd(from)) {
        drag.target = nullptr;
        RecordReplayDrop(from, x - bar->m_x, y - bar->m_y, drag);
        bar->OnDrop(x - bar->m_x, y - bar->m_y, &drag);
      }
    } else if (SessionInventory().HasInventoryIndex(drag.indexOrSkillId)) {
      NoticeLine(1696);
    }
    m_game.EndItemDrag();
    return;
  }
  if (kind == kDragFromInventory) {
    if (!IsOpen(kWndItem)) {
      Line(690);
      m_game.EndItemDrag();
      return;
    }
    if (SessionOptions().m_lockItemDrop) {
      drag.sourceKind = 0;
      return;
    }
  }
  if (kind == kDragFromRefining) {
    // The target taken out of the refining window and dropped nowhere.
    ResetRefiningWindow();
    m_game.EndItemDrag();
    return;
  }
  if (CanDropOnWorld()) {
    if (kind != kDragFromInventory || g_itemDropLock) {
      m_game.EndItemDrag();
      return;
    }
    if (IsDragItemLocked()) return;
    if (drag.count == 1) {
      DropOnGround(drag.indexOrSkillId, 1);
      return;
    }
    SetWndShow(kWndItemDropCnt, true);
    if (UIWindow* box = GetWnd(kWndItemDropCnt)) box->SendMsg(nullptr, kMsgItemAmountPurpose, kAmountToGround);
    return;
  }
  m_game.EndItemDrag();
  if (IsOpen(kWndRefiningResult)) return;
  if (IsOpen(kWndEquip)) {
    NoticeLine(189);
  } else if (IsOpen(kWndMailCompose)) {
    NoticeLine(2736);
  }
}

// --- Equipment and use -------------------------------------------------------------------

int CItemRequests::Equip(int index, int location, bool checked) {
  if (checked && IsOpen(kWndTrade)) {
    Line(1699);
    return 0;
  }
  if (!AtLeast(m_game.PendingRequests().m_lastActionRequestTime, kActionSpacingMs) || m_game.EntryState().m_bPlayerDead)
    return 0;
  if (checked) {
    int slots[3];
    CSessionEquipment::GetEquipSlotsByLocation(location, slots);
    const CItemData worn = CSessionIds::IsHighEquipLocation(location)
                               ? SessionEquipment().GetHighEquipSlotItem(slots[0])
                               : SessionEquipment().GetEquipSlotItem(slots[0]);
    if (worn.m_damaged) {
      Line(699);
      return 0;
    }
    // An item that becomes bound when worn asks first.
    if (Held(index).m_wearState == 1) {
      if (UIWindow* confirm = MakeWnd(kWndYourItem))
        confirm->SendMsg(nullptr, kMsgConfirmBindingEquip, index, location, 0, 0);
      m_game.PendingRequests().m_lastActionRequestTime.Set(plat::GetTickMs());
      return 0;
    }
  }
  m_game.PendingRequests().m_lastActionRequestTime.Set(plat::GetTickMs());
  Send(Fixed(0x0998, {{2, static_cast<uint32_t>(index)}, {4, static_cast<uint32_t>(location)}}));
  return 0;
}

int CItemRequests::TakeOff(int slot, int high) {
  if (IsOpen(kWndTrade)) {
    Line(1699);
    return 0;
  }
  if (!AtLeast(m_game.PendingRequests().m_lastRequest20Time, kActionSpacingMs) || m_game.EntryState().m_bPlayerDead)
    return 0;
  const CItemData worn = slot == 15 ? Held(SessionEquipment().AmmoIndex())
                         : high     ? SessionEquipment().GetHighEquipSlotItem(slot)
                                    : SessionEquipment().GetEquipSlotItem(slot);
  if (worn.m_index == 0 || worn.m_count <= 0) return 0;
  m_game.PendingRequests().m_lastRequest20Time.Set(plat::GetTickMs());
  Send(Fixed(0x00AB, {{2, static_cast<uint32_t>(worn.m_index)}}));
  return 1;
}

int CItemRequests::UseItem(int index) {
  if (IsOpen(kWndTrade)) {
    Line(1699);
    return 0;
  }
  if (m_game.PendingRequests().m_bItemUsePending || m_game.PendingRequests().m_bItemUse2Pending || index == 0 ||
      m_game.EntryState().m_bPlayerDead)
    return 0;
  const CItemData item = Held(index);
  const int id = item.GetIdNumber();
  if (const CGameActor* player = Player(m_game)) {
    if (player->m_options & 0x2) return 0;  // hidden
    if ((player->m_bodyState == 4 || player->m_bodyState == 1) && id != 12725) return 0;
    static constexpr int kRestItems[] = {601, 602, 611, 605, 606, 22547};
    if (player->m_state == 6 && std::find(std::begin(kRestItems), std::end(kRestItems), id) != std::end(kRestItems)) {
      Line(663);
      return 0;
    }
  }
  m_game.PendingRequests().m_bItemUsePending = 1;
  Send(Fixed(0x0439, {{2, static_cast<uint32_t>(index)}, {4, static_cast<uint32_t>(SessionStatus().m_accountId)}}));
  return 0;
}

// --- NPC shops and trades ---------------------------------------------------------------

void CItemRequests::NpcBuySell(bool buy) {
  const std::list<CItemData>& list = buy ? SessionInventory().ShopItems() : SessionInventory().SellPane();
  VarPacket packet(buy ? 0x00C8 : 0x00C9);
  size_t entries = 0;
  for (const CItemData& item : list) {
    if (buy) {
      packet.w.U16(static_cast<uint16_t>(item.m_count));
      packet.w.U16(static_cast<uint16_t>(item.GetIdNumber()));
    } else {
      packet.w.U16(static_cast<uint16_t>(item.m_index));
      packet.w.U16(static_cast<uint16_t>(item.m_count));
    }
    ++entries;
  }
  // A list over the packet's limit ends the request: nothing sent, cleared or closed.
  if (packet.w.Size() > kMaxPacket) return;
  if (entries > 0 && !m_game.EntryState().m_bPlayerDead) Send(packet.Finish());
  SessionInventory().ClearShopLists();
  Close({kWndShopChoice, kWndItemShop, buy ? kWndItemPurchase : kWndItemSell});
}

void CItemRequests::CloseNpcWindows() {
  m_game.EntryState().m_bNpcTalk = 0;
  for (const int id : kNpcDealWindows) DeleteWnd(id);
  m_game.SendRequest(kReqIllustration, reinterpret_cast<intptr_t>(""), -1, 0, 0);
}

void CItemRequests::TradeRequest(int actorId) {
  if (g_serviceType == 6 && IsOpen(kWndTradeRequest)) {
    NoticeLine(72);
    return;
  }
  CloseNpcWindows();
  SessionInventory().ClearShopLists();
  const std::string name = m_game.NameCache().GetActorName(actorId);
  if (name.empty()) return;
  m_game.Social().m_tradePartnerName = name;
  Send(Fixed(0x00E4, {{4, static_cast<uint32_t>(actorId)}}));
}

void CItemRequests::AddToTrade(int index, int amount) {
  if (index != 0 && SessionTrade().IsOwnOfferIndex(index)) {
    NoticeLine(51);
    return;
  }
  if (index != 0 && SessionTrade().IsOwnOfferFull()) {
    NoticeLine(297);
    return;
  }
  if (m_game.PendingRequests().m_bTradeAddPending) return;
  m_game.PendingRequests().m_bTradeAddPending = 1;
  m_game.PendingRequests().m_tradeAddAmount = amount;
  // A recording keeps the amount offered (replay event 903): its playback
  // answers the server's reply with it.
  if (UIReplaySink& replay = GetUIReplaySink(); replay.IsRecording()) {
    std::vector<uint8_t> event;
    plat::ByteWriter w(event);
    w.U16(0x08AE);
    w.U16(903);
    w.U16(10);
    w.U32(static_cast<uint32_t>(amount));
    replay.Record(event);
  }
  Send(Fixed(0x00E8, {{2, static_cast<uint32_t>(index)}, {4, static_cast<uint32_t>(amount)}}));
}

// Only an inventory item on its way out is marked as moving (the move's
// answer, 0x0aa7, clears the mark). A storage or cart record is not: no
// answer would clear its mark when the server refuses the move, and the
// record could not be dragged again.
void CItemRequests::Move(MoveKind kind, int index, int amount) {
  const bool second = SessionInventory().IsSecondStorageMode();
  uint16_t id = 0;
  switch (kind) {
    case MoveKind::kToStorage:
      SessionInventory().FlagInventoryItem(index);
      id = second ? 0x09E1 : 0x0436;
      break;
    case MoveKind::kFromStorage:
      id = second ? 0x09E2 : 0x0890;
      break;
    case MoveKind::kToCart:
      SessionInventory().FlagInventoryItem(index);
      id = 0x0126;
      break;
    case MoveKind::kFromCart:
      id = 0x0127;
      break;
    case MoveKind::kStorageToCart:
      id = second ? 0x09E4 : 0x0128;
      break;
    case MoveKind::kCartToStorage:
      id = second ? 0x09E3 : 0x0129;
      break;
  }
  Send(Fixed(id, {{2, static_cast<uint32_t>(index)}, {4, static_cast<uint32_t>(amount)}}));
}

void CItemRequests::CashPurchase(int points) {
  VarPacket packet(0x0288);
  packet.w.U32(static_cast<uint32_t>(points));
  packet.w.U16(static_cast<uint16_t>(SessionInventory().ShopItems().size()));
  for (const CItemData& item : SessionInventory().ShopItems()) {
    packet.w.U16(static_cast<uint16_t>(item.m_count));
    packet.w.U16(static_cast<uint16_t>(item.GetIdNumber()));
  }
  if (packet.w.Size() > kMaxPacket) return;
  if (!SessionInventory().ShopItems().empty() && !m_game.EntryState().m_bPlayerDead) Send(packet.Finish());
  SessionInventory().ClearShopLists();
}

void CItemRequests::SpecialPurchase(bool exchange) {
  VarPacket packet(exchange ? 0x0AAA : 0x09D6);
  for (const CItemData& item : SessionInventory().ShopItems()) {
    packet.w.U16(static_cast<uint16_t>(item.GetIdNumber()));
    packet.w.U32(static_cast<uint32_t>(item.m_count));
    if (exchange) packet.w.U16(static_cast<uint16_t>(item.m_index));
  }
  if (packet.w.Size() > kMaxPacket) return;
  const bool any = !SessionInventory().ShopItems().empty();
  if (any && !m_game.EntryState().m_bPlayerDead) Send(packet.Finish());
  if (any) {
    if (UIWindow* basket = GetWnd(kWndParaItemPurchase)) basket->SetShow(false);
    Close({kWndItemInfo});
  } else {
    Close({kWndParaItemPurchase});
    m_game.SendRequest(kReqCloseNpcWindows, 0, 0, 0, 0);
  }
  SessionInventory().ClearShopLists();
  Close({kWndParaItemShop});
}

void CItemRequests::SellWithNpc(int npcId, bool empty) {
  VarPacket packet(0x0946);
  packet.w.U32(static_cast<uint32_t>(npcId));
  packet.w.U32(empty ? 0u : 1u);
  if (empty) {
    Send(packet.Finish());
    return;
  }
  for (const CItemData& item : SessionInventory().SellPane()) {
    packet.w.U16(static_cast<uint16_t>(item.m_index));
    packet.w.U16(static_cast<uint16_t>(item.m_count));
  }
  if (packet.w.Size() > kMaxPacket) return;
  if (!SessionInventory().SellPane().empty()) {
    Send(packet.Finish());
    SessionInventory().ClearShopLists();
  }
}

// --- Vending -----------------------------------------------------------------------------

void CItemRequests::OpenVending(StoreForm form, const char* title, int open, int limit) {
  const std::list<CItemData>& setup = SessionInventory().BuyingStoreItems();
  const bool opening = open == 1 && !setup.empty();
  // The packet holds 79 bytes and a NUL; a longer title ends at a whole character.
  const std::string name =
      open == 1 && title ? CutAtCharBoundary(std::string(title, strnlen(title, 80)), 79) : std::string();
  uint16_t id = 0;
  VarPacket packet(0);
  switch (form) {
    case StoreForm::kVending:
      id = 0x01B2;
      packet.w.FixedText(name, 80);
      packet.w.U8(opening ? 1 : 0);
      break;
    case StoreForm::kBuyingStore:
      id = 0x0815;
      packet.w.U32(open == 1 ? static_cast<uint32_t>(limit) : 0u);
      packet.w.U8(opening ? 1 : 0);
      packet.w.FixedText(name, 80);
      break;
    case StoreForm::kVending2:
      id = 0x0A7F;
      packet.w.FixedText(name, 80);
      WriteShopCell(packet.w, kWndShopMake);
      break;
    case StoreForm::kBuyingStore2:
      id = 0x0A92;
      packet.w.U32(static_cast<uint32_t>(limit));
      packet.w.U32(0);
      packet.w.FixedText(name, 80);
      WriteShopCell(packet.w, kWndShopMakeExclusive);
      break;
  }
  packet.w.PatchU16(0, id);
  const bool byItemId = form == StoreForm::kBuyingStore || form == StoreForm::kBuyingStore2;
  size_t withIndex = 0;
  for (const CItemData& item : setup) {
    if (item.m_index == 0) continue;
    packet.w.U16(static_cast<uint16_t>(byItemId ? item.GetIdNumber() : item.m_index));
    packet.w.U16(static_cast<uint16_t>(item.m_count));
    packet.w.U32(static_cast<uint32_t>(item.m_price));
    ++withIndex;
  }
  // The length counts every item: those without an index end the packet as zeros.
  packet.w.Zeros(8 * (setup.size() - withIndex));
  if (packet.w.Size() > kMaxPacket) return;
  Send(packet.Finish());
  if (form != StoreForm::kVending2 && !g_replayPlaying) SessionInventory().SetShopTitle(name);
  if (form == StoreForm::kVending) SessionInventory().ClearBuyingStoreItems();
}

void CItemRequests::BuyFromVendor(bool toBuyingStore, int owner, int store) {
  SessionInventory().CopyVendListForPurchase();
  const std::list<CItemData>& basket = SessionInventory().VendItems();
  if (basket.empty()) return;
  VarPacket packet(toBuyingStore ? 0x0811 : 0x0801);
  packet.w.U32(static_cast<uint32_t>(owner));
  packet.w.U32(static_cast<uint32_t>(store));
  for (const CItemData& item : basket) {
    const bool has = item.m_index != 0;
    if (!toBuyingStore) {
      packet.w.U16(has ? static_cast<uint16_t>(item.m_count) : 0);
      packet.w.U16(has ? static_cast<uint16_t>(item.m_index) : 0);
    } else {
      packet.w.U16(has ? static_cast<uint16_t>(item.m_index) : 0);
      packet.w.U16(has ? static_cast<uint16_t>(item.GetIdNumber()) : 0);
      packet.w.U16(has ? static_cast<uint16_t>(item.m_count) : 0);
    }
  }
  if (packet.w.Size() > kMaxPacket) return;
  Send(packet.Finish());
}

void CItemRequests::AskVendor(bool buyingStore, int owner) {
  if (owner == SessionStatus().m_accountId) return;
  if (IsOpen(buyingStore ? kWndBuyingStoreShop : kWndVendShop)) return;
  if (!Elapsed(m_game.PendingRequests().m_lastRequest84Time, kVendorSpacingMs)) return;
  m_game.PendingRequests().m_lastRequest84Time.Set(plat::GetTickMs());
  Send(Fixed(buyingStore ? 0x0360 : 0x0130, {{4, static_cast<uint32_t>(owner)}}));
}
