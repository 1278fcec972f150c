#include "mode/packets/cart_packets.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "3dlib/world.h"
#include "mode/packets/item_records.h"
#include "mode/packets/packet_util.h"
#include "mode/status_change.h"
#include "platform/byte_reader.h"
#include "session/char_status.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_refresh.h"
#include "session/session_status.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"
#include "world/mode_drag.h"
#include "world/mode_map_state.h"

namespace {

using plat::LoadLeI16;
using plat::LoadLeI32;
using plat::LoadLeU16;
using plat::LoadLeU32;

struct ListForm {
  uint16_t id;
  ItemRecordForm form;
};
constexpr ListForm kCartLists[] = {
    {0x0123, ItemRecordForm::N1}, {0x01EF, ItemRecordForm::N2}, {0x02E9, ItemRecordForm::N3},
    {0x0902, ItemRecordForm::N4}, {0x0993, ItemRecordForm::N5}, {0x0122, ItemRecordForm::E1},
    {0x0297, ItemRecordForm::E2}, {0x02D2, ItemRecordForm::E3}, {0x0903, ItemRecordForm::E4},
    {0x0994, ItemRecordForm::E5}, {0x0A0F, ItemRecordForm::E6},
};

// The single-item forms: whether each carries the type and the options.
struct AddedForm {
  uint16_t id;
  bool type, options;
};
constexpr AddedForm kAddedForms[] = {{0x0124, false, false}, {0x01C5, true, false}, {0x0A0B, true, true}};

void CloseCartWindow() { DeleteWnd(kWndCart); }

}  // namespace

std::span<const PacketRoute<CCartPackets>> CCartPackets::Routes() {
  using C = CCartPackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {0x0123, &C::OnCartList},      {0x01EF, &C::OnCartList},       {0x02E9, &C::OnCartList},
      {0x0902, &C::OnCartList},      {0x0993, &C::OnCartList},       {0x0122, &C::OnCartList},
      {0x0297, &C::OnCartList},      {0x02D2, &C::OnCartList},       {0x0903, &C::OnCartList},
      {0x0994, &C::OnCartList},      {0x0A0F, &C::OnCartList},       {0x0124, &C::OnCartItemAdded},
      {0x01C5, &C::OnCartItemAdded}, {0x0A0B, &C::OnCartItemAdded},  {0x0125, &C::OnCartItemRemoved},
      {0x012B, &C::OnCartGone},      {0x0119, &C::OnActorCondition}, {0x0229, &C::OnActorCondition}};
  return kRoutes;
}

void CCartPackets::OnCartList(const uint8_t* packet, size_t length) {
  const ListForm* form = FindPacketRow(kCartLists, LoadLeU16(packet));
  if (!form) return;
  const size_t size = ItemRecordSize(form->form);
  const int count = ListRecordCount(packet, length, 4, size);
  if (count < 0) return;
  // A list only ever adds: a record whose index the cart holds adds its amount.
  for (int i = 0; i < count; ++i) {
    CItemData item;
    if (!ReadItemRecord(form->form, packet + 4 + size * static_cast<size_t>(i), size, &item)) break;
    SessionInventory().AddCartItem(item);
  }
  SessionRefresh().RefreshCartWindow();
}

void CCartPackets::OnCartItemAdded(const uint8_t* packet, size_t length) {
  const AddedForm* form = FindPacketRow(kAddedForms, LoadLeU16(packet));
  if (!form || length < SingleItemLength(form->type, form->options)) return;
  CItemData item;
  ReadSingleItem(packet, form->type, form->options, &item);
  SessionInventory().AddCartItem(item);
}

void CCartPackets::OnCartItemRemoved(const uint8_t* packet, size_t length) {
  if (length < 8) return;
  CItemData item;
  item.m_index = LoadLeU16(packet + 2);
  // The amount is unsigned: one beyond the signed range takes the whole
  // record, never adds to it.
  item.m_count = static_cast<int32_t>(std::min<uint32_t>(LoadLeU32(packet + 4), INT32_MAX));
  // Refreshes the cart window whether or not the index was there.
  SessionInventory().ReduceCartItem(item);
  m_game.Drag().m_bItemMoveReady = 1;
}

void CCartPackets::OnCartGone(const uint8_t*, size_t) {
  SessionInventory().ClearCartItems();
  CloseCartWindow();
}

// The player's condition icons: one status per health bit (bits 4 to 6 have
// none), and one for the state, the old state's switched off first. A state
// outside the table has no icon.
void CCartPackets::SwitchConditionIcons(int32_t accountId, int32_t state, int32_t health) {
  const auto switchStatus = [&](int type, bool on) {
    StatusChange change;
    change.id = accountId;
    change.on = on;
    change.type = type;
    change.value1 = kStatusNoEndTime;
    change.total = kStatusNoEndTime;
    ApplyStatusChange(m_game, change);
  };
  const std::vector<int>& bitIds = m_game.MapState().m_bitStatusIds;
  for (size_t bit = 0; bit < bitIds.size() && bit < 9; ++bit)
    if (bit < 4 || bit > 6) switchStatus(bitIds[bit], ((health >> bit) & 1) != 0);
  const std::vector<int>& stateIds = m_game.MapState().m_indexStatusIds;
  const auto stateId = [&](int32_t s) {
    return s >= 0 && static_cast<size_t>(s) < stateIds.size() ? stateIds[static_cast<size_t>(s)] : -1;
  };
  if (const int old = stateId(SessionStatus().m_playerState); old >= 0) switchStatus(old, false);
  if (const int now = stateId(state); state != 0 && now >= 0) switchStatus(now, true);
}

void CCartPackets::OnActorCondition(const uint8_t* packet, size_t length) {
  const bool wide = LoadLeU16(packet) == 0x0229;
  if (length < (wide ? 15u : 13u)) return;
  const uint32_t accountId = LoadLeU32(packet + 2);
  const int32_t state = LoadLeI16(packet + 6);
  const int32_t health = LoadLeI16(packet + 8);
  const int32_t bodyBits = wide ? static_cast<int32_t>(LoadLeU32(packet + 10)) : LoadLeI16(packet + 10);
  const int32_t karma = packet[wide ? 14 : 12];
  const OptionRecord record{state, bodyBits, health, karma};

  CGameObject* actor = nullptr;
  if (static_cast<int32_t>(accountId) == SessionStatus().m_accountId) {
    if (wide) SwitchConditionIcons(static_cast<int32_t>(accountId), state, health);
    SessionStatus().m_playerState = state;
    SessionStatus().m_healthState = health;
    SessionStatus().m_bodyState = bodyBits;
    if (UIWindow* equip = GetWnd(kWndEquip)) equip->SendMsg(nullptr, kMsgRefresh, 0, 0, 0, 0);
    // Without a cart there is no cart list to keep, whatever the body bits say.
    if (SessionStatus().m_charStatus.merchantValue <= 0) {
      SessionInventory().ClearCartItems();
      CloseCartWindow();
    }
    actor = m_game.m_world ? m_game.m_world->m_player : nullptr;
  } else if (m_game.m_world) {
    actor = m_game.m_world->GetGameActor(accountId);
  }
  if (actor) actor->SendMsg(nullptr, kActorMsgOptionState, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
}
