// Small packets that keep a value of the session or the game mode up to date
// or give the player's actor a single message: the charge bar, the shortcut
// bar's contents, the cart's load, skill cool-downs, a ground item gone, the cash shop's amounts, the target-use state, a
// value the server wants echoed back and a few that are only accepted. Each
// handler checks the length it reads, so a short packet changes nothing.

#include "mode/packets/small_packets.h"

#include <algorithm>

#include "3dlib/world.h"
#include "mode/game_mode.h"
#include "mode/packets/map_packet_helpers.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "session/character_numbers.h"
#include "session/cooltimer_mgr.h"
#include "session/item_data.h"
#include "session/session.h"
#include "session/shortcut_records.h"
#include "ui/ui_ids.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"
#include "world/actor_msgs.h"
#include "world/game_actor.h"

namespace {

using mappk::PlayerActor;

constexpr size_t kChargeLength = 10;
constexpr size_t kEchoLength = 6;
constexpr uint16_t kPacketEchoAnswer = 0x0a2a;
constexpr size_t kCartLoadLength = 14;
constexpr size_t kCooldownRecord = 6;
constexpr size_t kCooldownFirst = 4;
constexpr size_t kShortcutEntry = 7;
constexpr size_t kGroundItemLength = 6;
constexpr size_t kCashItemLength = 8;
constexpr size_t kCashValuesLength = 10;
constexpr int kCashTab = 8;
constexpr int kTargetUseState = 2;
// The shortcut window's page argument is turned relative to the visible page.
constexpr int kShortcutPageTurnBase = 4;

UIWindow* OpenWindow(int id) {
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  return mgr ? mgr->GetWindow(id) : nullptr;
}

void PlayerMsg(const CGameMode& mode, int message, intptr_t p1 = 0) {
  if (CGameActor* player = PlayerActor(mode)) player->SendMsg(nullptr, message, p1, 0, 0, 0);
}

// The server's charge bar on the player; its end is reported back later.
void OnChargeStart(CGameMode& mode, const uint8_t* p, size_t length) {
  if (length < kChargeLength) return;
  const int64_t seconds = plat::LoadLeI32(p + 6);
  PlayerMsg(mode, kActorMsgChargeBar, static_cast<intptr_t>(seconds * 1000));
  if (g_session) g_session->Numbers().chargeReport = 1;
}

void OnChargeEnd(CGameMode& mode, const uint8_t*, size_t) { PlayerMsg(mode, CGameActor::kMsgGaugeOff); }

void OnClearPath(CGameMode& mode, const uint8_t*, size_t) { PlayerMsg(mode, kActorMsgClearPath); }

// The server asks for its value back at once.
void OnEcho(CGameMode& mode, const uint8_t* p, size_t length) {
  if (length < kEchoLength) return;
  plat::ByteWriter answer;
  answer.U16(kPacketEchoAnswer);
  answer.U32(plat::LoadLeU32(p + 2));
  mode.SendPacket(answer.Data().data(), answer.Size());
}

void OnAccepted(CGameMode&, const uint8_t*, size_t) {}

struct TargetUse {
  uint16_t id;
  int code;
  int level;
};
constexpr TargetUse kTargetUses[] = {
    {0x019e, 10000, 5}, {0x01e4, 20000, 5}, {0x01f8, 20001, 5}, {0x08b4, 40000, 1}};

void OnTargetUse(CGameMode& mode, const uint8_t* p, size_t length) {
  if (length < 2) return;
  const uint16_t id = plat::LoadLeU16(p);
  for (const TargetUse& use : kTargetUses) {
    if (use.id != id) continue;
    mode.m_targetMode = kTargetUseState;
    mode.m_targetSkillId = use.code;
    mode.m_targetLevel = use.level;
    mode.m_targetValue = 0;
  }
}

void OnCartLoad(CGameMode&, const uint8_t* p, size_t length) {
  if (length < kCartLoadLength || !g_session) return;
  CCharacterNumbers& n = g_session->Numbers();
  n.cartCount = plat::LoadLeU16(p + 2);
  n.cartMaxCount = plat::LoadLeU16(p + 4);
  n.cartWeight = plat::LoadLeI32(p + 6) / 10;
  n.cartMaxWeight = plat::LoadLeI32(p + 10) / 10;
  if (UIWindow* cart = OpenWindow(kWndCart)) cart->SendMsg(nullptr, kMsgCartLoad, 0, 0, 0, 0);
}

// Records of {skill id, milliseconds}; the dispatcher has checked the length
// field against the bytes held, a partial last record is left out.
void OnCooldowns(CGameMode&, const uint8_t* p, size_t length) {
  if (length < kCooldownFirst || !g_session) return;
  const size_t held = std::min<size_t>(plat::LoadLeU16(p + 2), length);
  if (held < kCooldownFirst) return;
  const uint32_t now = plat::GetTickMs();
  for (size_t at = kCooldownFirst; at + kCooldownRecord <= held; at += kCooldownRecord)
    g_session->m_skillCooldowns.push_back(
        CSkillCooldown{plat::LoadLeU16(p + at), now + plat::LoadLeU32(p + at + 2), {}});
}

// A ground item is gone (picked up by someone or timed out).
void OnGroundItemGone(CGameMode& mode, const uint8_t* p, size_t length) {
  if (length < kGroundItemLength) return;
  const int32_t id = plat::LoadLeI32(p + 2);
  if (mode.m_world) mode.m_world->RemoveItem(static_cast<uint32_t>(id));
  mode.RemovePickupRequest(id);
}

// The cash shop's own tab: an item's amount changed.
void OnCashItemAmount(CGameMode&, const uint8_t* p, size_t length) {
  if (length < kCashItemLength || !g_session) return;
  CItemData* item = g_session->FindTabItemById(kCashTab, plat::LoadLeU16(p + 2));
  if (!item) return;
  item->m_count = plat::LoadLeI32(p + 4);
  if (UIWindow* shop = OpenWindow(kWndCashShop)) shop->SendMsg(nullptr, kMsgRefresh, 0, 0, 0, 0);
}

void OnCashShopValues(CGameMode&, const uint8_t* p, size_t length) {
  if (length < kCashValuesLength) return;
  if (UIWindow* shop = OpenWindow(kWndCashShop))
    shop->SendMsg(nullptr, kMsgCashShopValues, plat::LoadLeI32(p + 2), plat::LoadLeI32(p + 6), 0, 0);
}

struct ShortcutForm {
  uint16_t id;
  size_t first;    // offset of the first entry
  size_t entries;  // entries carried
  bool hasPage;    // a signed page byte at offset 2
};
constexpr ShortcutForm kShortcutForms[] = {{0x02b9, 2, 27, false}, {0x07d9, 2, 38, false}, {0x0a00, 3, 38, true}};

CShortcutSlot ReadShortcut(const uint8_t* p) {
  return CShortcutSlot{p[0], plat::LoadLeU32(p + 1), plat::LoadLeU16(p + 5)};
}

// The bar is cleared first: entries the packet does not carry stay empty.
void OnShortcutBar(CGameMode&, const uint8_t* p, size_t length) {
  if (length < 2 || !g_session) return;
  const uint16_t id = plat::LoadLeU16(p);
  const auto form = std::find_if(std::begin(kShortcutForms), std::end(kShortcutForms),
                                 [id](const ShortcutForm& f) { return f.id == id; });
  if (form == std::end(kShortcutForms) || length < form->first + form->entries * kShortcutEntry) return;
  auto& bar = g_session->m_shortcutSlots;
  auto& extra = g_session->m_extraShortcutSlots;
  bar.fill(CShortcutSlot{});
  extra.fill(CShortcutSlot{});
  for (size_t i = 0; i < form->entries; ++i) {
    const CShortcutSlot slot = ReadShortcut(p + form->first + i * kShortcutEntry);
    if (i < bar.size())
      bar[i] = slot;
    else if (i - bar.size() < extra.size())
      extra[i - bar.size()] = slot;
  }
  const int page = form->hasPage ? static_cast<int8_t>(p[2]) : 0;
  if (UIWindow* shortcut = OpenWindow(kWndShortcut))
    shortcut->SendMsg(nullptr, kMsgTurnShortcutPage, page - g_session->m_shortcutPage + kShortcutPageTurnBase, 0, 0,
                      0);
}

}  // namespace

void RegisterSmallPackets(GamePacketTable& table) {
  table.Add(0x02f0, &OnChargeStart);
  table.Add(0x02f2, &OnChargeEnd);
  table.Add(0x0ab8, &OnClearPath);
  table.Add(0x0a29, &OnEcho);
  table.Add(0x0ac3, &OnAccepted);
  table.Add(0x096b, &OnAccepted);
  for (const TargetUse& use : kTargetUses) table.Add(use.id, &OnTargetUse);
  table.Add(0x0121, &OnCartLoad);
  table.Add(0x043e, &OnCooldowns);
  table.Add(0x00a1, &OnGroundItemGone);
  table.Add(0x09c4, &OnCashItemAmount);
  table.Add(0x08d3, &OnCashShopValues);
  for (const ShortcutForm& form : kShortcutForms) table.Add(form.id, &OnShortcutBar);
}
