#include "mode/packets/small_packets.h"

#include <algorithm>
#include <string>

#include "3dlib/world.h"
#include "mode/game_mode.h"
#include "mode/game_mode_hosts.h"
#include "mode/packets/map_packet_helpers.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "session/character_numbers.h"
#include "session/cooltimer_mgr.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_shortcuts.h"
#include "session/session_skills.h"
#include "session/session_status.h"
#include "session/shortcut_records.h"
#include "ui/controls/text_viewer.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/actor_msgs.h"
#include "world/game_actor.h"
#include "world/mode_picking.h"

namespace {

using mappk::PlayerActor;

constexpr size_t kChargeLength = 10;
constexpr size_t kEchoLength = 6;
constexpr uint16_t kPacketEchoAnswer = 0x0A2A;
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

UIWindow* OpenWindow(int id) { return GetWnd(id); }

void PlayerMsg(const CGameMode& mode, int message, intptr_t p1 = 0) {
  if (CGameActor* player = PlayerActor(mode)) player->SendMsg(nullptr, message, p1, 0, 0, 0);
}

// The server's charge bar on the player; its end is reported back later.
}  // namespace

std::span<const PacketRoute<CSmallPackets>> CSmallPackets::Routes() {
  using C = CSmallPackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {0x02F0, &C::OnChargeStart},    {0x02F2, &C::OnChargeEnd},      {0x0AB8, &C::OnClearPath},
      {0x0A29, &C::OnEcho},           {0x0AC3, &C::OnAccepted},       {0x096B, &C::OnServiceVariant},
      {0x08E2, &C::OnNaviRequest},    {0x019E, &C::OnTargetUse},      {0x01E4, &C::OnTargetUse},
      {0x01F8, &C::OnTargetUse},      {0x08B4, &C::OnTargetUse},      {0x0121, &C::OnCartLoad},
      {0x043E, &C::OnCooldowns},      {0x00A1, &C::OnGroundItemGone}, {0x09C4, &C::OnCashItemAmount},
      {0x08D3, &C::OnCashShopValues}, {0x02B9, &C::OnShortcutBar},    {0x07D9, &C::OnShortcutBar},
      {0x0A00, &C::OnShortcutBar}};
  return kRoutes;
}

void CSmallPackets::OnChargeStart(const uint8_t* p, size_t length) {
  if (length < kChargeLength) return;
  const int64_t seconds = plat::LoadLeI32(p + 6);
  PlayerMsg(m_mode, kActorMsgChargeBar, static_cast<intptr_t>(seconds * 1000));
  SessionStatus().Numbers().chargeReport = 1;
}

void CSmallPackets::OnChargeEnd(const uint8_t*, size_t) { PlayerMsg(m_mode, CGameActor::kMsgGaugeOff); }

void CSmallPackets::OnClearPath(const uint8_t*, size_t) { PlayerMsg(m_mode, kActorMsgClearPath); }

namespace {

// The server asks for its value back at once.
}  // namespace

void CSmallPackets::OnEcho(const uint8_t* p, size_t length) {
  if (length < kEchoLength) return;
  plat::ByteWriter answer;
  answer.U16(kPacketEchoAnswer);
  answer.U32(plat::LoadLeU32(p + 2));
  m_mode.SendPacket(answer.Data().data(), answer.Size());
}

void CSmallPackets::OnAccepted(const uint8_t*, size_t) {}

void CSmallPackets::OnNaviRequest(const uint8_t* p, size_t length) {
  if (length < 27) return;
  const int flags = NaviOptionFlagBits(p[3]);
  const std::string map(plat::FixedTextView(p + 5, 16));
  if (const auto start = GetGameNaviHooks().start)
    start(map, p[2], flags, p[4] != 0, plat::LoadLeI16(p + 21), plat::LoadLeI16(p + 23), plat::LoadLeI16(p + 25));
}

void CSmallPackets::OnServiceVariant(const uint8_t* p, size_t length) {
  if (length < 3) return;
  if (const auto notice = GetGameNaviHooks().serviceNotice) notice(p[2]);
}

namespace {

struct TargetUse {
  uint16_t id;
  int code;
  int level;
};
constexpr TargetUse kTargetUses[] = {{0x019E, 10000, 5}, {0x01E4, 20000, 5}, {0x01F8, 20001, 5}, {0x08B4, 40000, 1}};

}  // namespace

void CSmallPackets::OnTargetUse(const uint8_t* p, size_t length) {
  if (length < 2) return;
  const uint16_t id = plat::LoadLeU16(p);
  for (const TargetUse& use : kTargetUses) {
    if (use.id != id) continue;
    m_mode.Picking().m_targetMode = kTargetUseState;
    m_mode.Picking().m_targetSkillId = use.code;
    m_mode.Picking().m_targetLevel = use.level;
    m_mode.Picking().m_targetValue = 0;
  }
}

void CSmallPackets::OnCartLoad(const uint8_t* p, size_t length) {
  if (length < kCartLoadLength) return;
  CCharacterNumbers& n = SessionStatus().Numbers();
  n.cartCount = plat::LoadLeU16(p + 2);
  n.cartMaxCount = plat::LoadLeU16(p + 4);
  n.cartWeight = plat::LoadLeI32(p + 6) / 10;
  n.cartMaxWeight = plat::LoadLeI32(p + 10) / 10;
  if (UIWindow* cart = OpenWindow(kWndCart)) cart->SendMsg(nullptr, kMsgCartLoad, 0, 0, 0, 0);
}

namespace {

// Records of {skill id, milliseconds}; the dispatcher has checked the length
// field against the bytes held, a partial last record is left out.
}  // namespace

void CSmallPackets::OnCooldowns(const uint8_t* p, size_t length) {
  if (length < kCooldownFirst) return;
  const size_t held = std::min<size_t>(plat::LoadLeU16(p + 2), length);
  if (held < kCooldownFirst) return;
  const uint32_t now = plat::GetTickMs();
  for (size_t at = kCooldownFirst; at + kCooldownRecord <= held; at += kCooldownRecord)
    SessionSkills().SkillCooldowns().emplace_back(plat::LoadLeU16(p + at), now, plat::LoadLeU32(p + at + 2));
}

namespace {

// A ground item is gone (picked up by someone or timed out).
}  // namespace

void CSmallPackets::OnGroundItemGone(const uint8_t* p, size_t length) {
  if (length < kGroundItemLength) return;
  const int32_t id = plat::LoadLeI32(p + 2);
  if (m_mode.m_world) m_mode.m_world->RemoveItem(static_cast<uint32_t>(id));
  m_mode.RemovePickupRequest(id);
}

namespace {

// The cash shop's own tab: an item's amount changed.
}  // namespace

void CSmallPackets::OnCashItemAmount(const uint8_t* p, size_t length) {
  if (length < kCashItemLength) return;
  CItemData* item = SessionInventory().FindTabItemById(kCashTab, plat::LoadLeU16(p + 2));
  if (!item) return;
  item->m_count = plat::LoadLeI32(p + 4);
  if (UIWindow* shop = OpenWindow(kWndCashShop)) shop->SendMsg(nullptr, kMsgRefresh, 0, 0, 0, 0);
}

void CSmallPackets::OnCashShopValues(const uint8_t* p, size_t length) {
  if (length < kCashValuesLength) return;
  if (UIWindow* shop = OpenWindow(kWndCashShop))
    shop->SendMsg(nullptr, kMsgCashShopValues, plat::LoadLeI32(p + 2), plat::LoadLeI32(p + 6), 0, 0);
}

namespace {

struct ShortcutForm {
  uint16_t id;
  size_t first;    // offset of the first entry
  size_t entries;  // entries carried
  bool hasPage;    // a signed page byte at offset 2
};
constexpr ShortcutForm kShortcutForms[] = {{0x02B9, 2, 27, false}, {0x07D9, 2, 38, false}, {0x0A00, 3, 38, true}};

CShortcutSlot ReadShortcut(const uint8_t* p) {
  return CShortcutSlot{p[0], plat::LoadLeU32(p + 1), plat::LoadLeU16(p + 5)};
}

// The bar is cleared first: entries the packet does not carry stay empty.
}  // namespace

void CSmallPackets::OnShortcutBar(const uint8_t* p, size_t length) {
  if (length < 2) return;
  const uint16_t id = plat::LoadLeU16(p);
  const auto form = std::find_if(std::begin(kShortcutForms), std::end(kShortcutForms),
                                 [id](const ShortcutForm& f) { return f.id == id; });
  if (form == std::end(kShortcutForms) || length < form->first + form->entries * kShortcutEntry) return;
  auto& bar = SessionShortcuts().ShortcutSlots();
  auto& extra = SessionShortcuts().ExtraShortcutSlots();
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
    shortcut->SendMsg(nullptr, kMsgTurnShortcutPage,
                      page - SessionShortcuts().GetShortcutPage() + kShortcutPageTurnBase, 0, 0, 0);
}
