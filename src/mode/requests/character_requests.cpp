#include "mode/requests/character_requests.h"

#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "app/globals.h"
#include "mode/game_mode.h"
#include "mode/packets/map_packet_helpers.h"
#include "platform/byte_writer.h"
#include "session/item_data.h"
#include "session/session_companions.h"
#include "session/session_inventory.h"
#include "session/session_option_switches.h"
#include "session/session_queries.h"
#include "session/session_shortcuts.h"
#include "session/session_skills.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "world/mode_entry_state.h"
#include "world/mode_requests.h"

namespace {

constexpr size_t kReportField = 100;
constexpr size_t kMapNameField = 16;
constexpr size_t kNameField = 24;
constexpr uint32_t kMemorialWindowValue = 3;
// A pet talk code whose last digit is 0 or 1 (a plain talk line) is asked of
// the server only once the pet is close to its owner.
constexpr int kPetTalkNone = -1;
constexpr int kPetTalkLineDigitMax = 1;
constexpr int kPetTalkIntimacyMin = 90;  // intimacy / 10
constexpr size_t kPacket0273Bytes = 24;
constexpr int kMsgNoPetFood = 591;
// A guild member connected (485) or left (486), with the member's name.
constexpr int kMsgMemberJoined = 485, kMsgMemberLeft = 486;
constexpr int kChatKindGuildNotice = 4;
constexpr int kLoginOutSwitch = 165;
constexpr intptr_t kCheckFood = 1;
// Services that have no use for request 32.
constexpr int kNo00C1Services[] = {3, 8, 9};

const char* Text(intptr_t a) { return reinterpret_cast<const char*>(a); }

// The number at the start of a text ("12ab" is 12), held to 32 bits.
uint32_t LeadingNumber(const char* text) {
  const long long value = std::strtoll(text, nullptr, 10);
  const long long low = std::numeric_limits<int32_t>::min(), high = std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(value < low ? low : value > high ? high : value);
}

// Shortcut entry n: 0..35 the bar's, 36 and 37 the extra pair; null for
// any other n or without a session.
const CShortcutSlot* ShortcutEntry(intptr_t n) {
  if (n < 0) return nullptr;
  const size_t i = static_cast<size_t>(n);
  const auto& bar = SessionShortcuts().ShortcutSlots();
  const auto& extra = SessionShortcuts().ExtraShortcutSlots();
  if (i < bar.size()) return &bar[i];
  if (i - bar.size() < extra.size()) return &extra[i - bar.size()];
  return nullptr;
}

// Sends the packet; 1, the answer of a request that sent one.
int Send(CGameMode& mode, const plat::ByteWriter& packet) {
  mode.SendPacket(packet.Data().data(), packet.Size());
  return 1;
}

using C = CCharacterRequests;

}  // namespace

template <uint16_t Id>
int CCharacterRequests::OnBarePacket(const RequestArgs&) {
  plat::ByteWriter packet;
  packet.U16(Id);
  return Send(m_mode, packet);
}

template <uint16_t Id, int Width>
int CCharacterRequests::OnFirstArgPacket(const RequestArgs& r) {
  static_assert(Width == 1 || Width == 2 || Width == 4);
  plat::ByteWriter packet;
  packet.U16(Id);
  if constexpr (Width == 1) packet.U8(static_cast<uint8_t>(r.a1));
  if constexpr (Width == 2) packet.U16(static_cast<uint16_t>(r.a1));
  if constexpr (Width == 4) packet.U32(static_cast<uint32_t>(r.a1));
  return Send(m_mode, packet);
}

template <uint16_t Id>
int CCharacterRequests::OnNumberText(const RequestArgs& r) {
  if (!Text(r.a1)) return 0;
  plat::ByteWriter packet;
  packet.U16(Id);
  packet.U32(LeadingNumber(Text(r.a1)));
  return Send(m_mode, packet);
}

template <uint16_t Id>
int CCharacterRequests::OnName(const RequestArgs& r) {
  plat::ByteWriter packet;
  packet.U16(Id);
  packet.FixedText(Text(r.a1) ? Text(r.a1) : "", kNameField);
  return Send(m_mode, packet);
}

namespace {

constexpr RequestRoute<C> kRoutes[] = {
    {kReqKillAll, &C::OnBarePacket<0x00CE>},
    {kReqMemo, &C::OnBarePacket<0x011D>},
    {kReqPacket012A, &C::OnBarePacket<0x012A>},
    {kReqPacket012A2, &C::OnBarePacket<0x012A>},
    {kReqPacket012A3, &C::OnBarePacket<0x012A>},
    {kReqPacket012E, &C::OnBarePacket<0x012E>},
    {kReqPacket01C0, &C::OnBarePacket<0x01C0>},
    {kReqPacket023F, &C::OnBarePacket<0x023F>},
    {kReqPacket0817, &C::OnBarePacket<0x0817>},
    {kReqAdminActorMenu, &C::OnFirstArgPacket<0x00CC, 4>},
    {kReqRestart, &C::OnFirstArgPacket<0x00B2, 1>},
    {kReqStatusPoints, &C::OnStatusPoints},
    {kReqRaiseStatus, &C::OnRaiseStatus},
    {kReqWho, &C::OnWho},
    {kReqAdminText, &C::OnAdminText},
    {kReqMapMove, &C::OnMapMove},
    {kReqChangeMapType, &C::OnChangeMapType},
    {kReqHide, &C::OnFirstArgPacket<0x019D, 4>},
    {kReqNumberText0843, &C::OnNumberText<0x0843>},
    {kReqNumberText0842, &C::OnNumberText<0x0842>},
    {kReqName01BB, &C::OnName<0x01BB>},
    {kReqName01BD, &C::OnName<0x01BD>},
    {kReqStarPlaceAnswer, &C::OnFirstArgPacket<0x0254, 1>},
    {kReqRanking, &C::OnFirstArgPacket<0x097C, 2>},
    {kReqCallSetting, &C::OnCallSetting},
    {kReqGuildMemberNotice, &C::OnGuildMemberNotice},
    {kReqMemorialCommand, &C::OnMemorialCommand},
    {kReqPetEggChoice, &C::OnFirstArgPacket<0x01A7, 2>},
    {kReqPetTalk, &C::OnPetTalk},
    {kReqTamingTarget, &C::OnFirstArgPacket<0x019F, 4>},
    {kReqShortcutChanged, &C::OnShortcutChanged},
    {kReqGuildHostility, &C::OnFirstArgPacket<0x0180, 4>},
    {kReqConfigSaved, &C::OnConfigSaved},
    {kReqResetStats, &C::OnResetStats},
    {kReqPetRename, &C::OnName<0x01A5>},
    {kReqPacket01A8, &C::OnFirstArgPacket<0x01A8, 2>},
    {kReqPetCommand, &C::OnPetCommand},
    {kReqHeadShake, &C::OnBarePacket<0x01E7>},
    {kReqHomunCommand, &C::OnHomunCommand},
    {kReqHomunRename, &C::OnName<0x0231>},
    {kReqMercCommand, &C::OnFirstArgPacket<0x029F, 1>},
    {kReqPacket0246, &C::OnFirstArgPacket<0x0246, 2>},
    {kReqPacket0273, &C::OnPacket0273},
    {kReqPacket0244, &C::OnFirstArgPacket<0x0244, 4>},
    {kReqPacket0279, &C::OnBarePacket<0x0279>},
    {kReqReviveWithItem, &C::OnBarePacket<0x0292>},
    {kReqEquipOpen, &C::OnEquipOpen},
};

}  // namespace

std::span<const RequestRoute<C>> CCharacterRequests::Routes() { return kRoutes; }

bool CCharacterRequests::TakeStatusTurn() {
  if (m_mode.PendingRequests().m_bStatusRequestPending || m_mode.EntryState().m_bPlayerDead) return false;
  m_mode.PendingRequests().m_bStatusRequestPending = 1;
  return true;
}

int CCharacterRequests::OnStatusPoints(const RequestArgs&) {
  if (!TakeStatusTurn()) return 0;
  plat::ByteWriter packet;
  packet.U16(0x00BA);
  return Send(m_mode, packet);
}

int CCharacterRequests::OnRaiseStatus(const RequestArgs& r) {
  if (!TakeStatusTurn()) return 0;
  plat::ByteWriter packet;
  packet.U16(0x00BB);
  packet.U16(static_cast<uint16_t>(r.a1));
  packet.U8(static_cast<uint8_t>(r.a2));
  return Send(m_mode, packet);
}

int CCharacterRequests::OnWho(const RequestArgs&) {
  for (int service : kNo00C1Services)
    if (g_serviceType == service) return 0;
  plat::ByteWriter packet;
  packet.U16(0x00C1);
  return Send(m_mode, packet);
}

int CCharacterRequests::OnAdminText(const RequestArgs& r) {
  if (!Text(r.a1)) return 0;
  plat::ByteWriter packet;
  packet.U16(0x09CE);
  packet.FixedText(Text(r.a1), kReportField);
  return Send(m_mode, packet);
}

int CCharacterRequests::OnMapMove(const RequestArgs& r) {
  plat::ByteWriter packet;
  packet.U16(0x0140);
  packet.FixedText(Text(r.a1) ? Text(r.a1) : "", kMapNameField);
  packet.U16(static_cast<uint16_t>(r.a2));
  packet.U16(static_cast<uint16_t>(r.a3));
  return Send(m_mode, packet);
}

int CCharacterRequests::OnChangeMapType(const RequestArgs& r) {
  plat::ByteWriter packet;
  packet.U16(0x0198);
  packet.U16(static_cast<uint16_t>(r.a1));
  packet.U16(static_cast<uint16_t>(r.a2));
  packet.U16(r.a3 != 0 ? 1 : 0);
  return Send(m_mode, packet);
}

int CCharacterRequests::OnCallSetting(const RequestArgs&) {
  plat::ByteWriter packet;
  packet.U16(0x09B4);
  packet.U32(static_cast<uint32_t>(SessionStatus().m_accountId));
  return Send(m_mode, packet);
}

int CCharacterRequests::OnGuildMemberNotice(const RequestArgs& r) {
  // The "/loginout" switch shows the guild's comings and goings too.
  const int32_t* notices = SessionOptions().GetCommandSwitch(kLoginOutSwitch);
  if (!notices || *notices != 1 || !r.a1) return 0;
  const std::string name = reinterpret_cast<const char*>(r.a1);
  ShowChatLine(FormatTableText(GetMsgStr(r.a2 == 0 ? kMsgMemberLeft : kMsgMemberJoined), {name}), kChatCyan,
               kChatKindGuildNotice);
  return 0;
}

int CCharacterRequests::OnMemorialCommand(const RequestArgs&) {
  plat::ByteWriter packet;
  packet.U16(0x02CF);
  packet.U32(kMemorialWindowValue);
  return Send(m_mode, packet);
}

int CCharacterRequests::OnPetTalk(const RequestArgs& r) {
  const int value = static_cast<int>(r.a1);
  if (value == kPetTalkNone) return 0;
  const int intimacy = SessionCompanions().PetStateWords()[mappk::kPetIntimacyWord];
  if (value % 10 <= kPetTalkLineDigitMax && intimacy / 10 < kPetTalkIntimacyMin) return 0;
  plat::ByteWriter packet;
  packet.U16(0x01A9);
  packet.U32(static_cast<uint32_t>(value));
  return Send(m_mode, packet);
}

int CCharacterRequests::OnShortcutChanged(const RequestArgs& r) {
  // The entry as the session stores it; an entry outside the bar and the
  // extra pair sends nothing.
  const CShortcutSlot* slot = ShortcutEntry(r.a1);
  if (!slot) return 0;
  plat::ByteWriter packet;
  packet.U16(0x02BA);
  packet.U16(static_cast<uint16_t>(r.a1));
  packet.U8(slot->kind);
  packet.U32(slot->id);
  packet.U16(slot->count);
  return Send(m_mode, packet);
}

int CCharacterRequests::OnConfigSaved(const RequestArgs&) {
  plat::ByteWriter packet;
  packet.U16(0x018A);
  packet.U16(0);
  return Send(m_mode, packet);
}

// The configuration word of kind 0 is whether others may see the equipment.
int CCharacterRequests::OnEquipOpen(const RequestArgs& r) {
  plat::ByteWriter packet;
  packet.U16(0x02D8);
  packet.U32(0);
  packet.U32(static_cast<uint32_t>(r.a1));
  return Send(m_mode, packet);
}

int CCharacterRequests::OnResetStats(const RequestArgs& r) {
  if (r.a1 == 1) SessionSkills().ClearFirstEntryFlag();
  plat::ByteWriter packet;
  packet.U16(0x0197);
  packet.U16(r.a1 == 1 ? 1 : 0);
  return Send(m_mode, packet);
}

int CCharacterRequests::OnPetCommand(const RequestArgs& r) {
  if (r.a3 == kCheckFood) {
    // Feeding needs the pet's food in the bag; without it the player is told which.
    const int foodId = SessionQueries().GetPetFood(SessionCompanions().PetClass());
    if (SessionInventory().GetInventoryItemById(foodId, false).m_count <= 0) {
      CItemData food;
      food.SetItemId(foodId);
      char name[128] = {};
      food.GetBaseName(name, sizeof name);
      const std::string line = FormatTableText(GetMsgStr(kMsgNoPetFood), {name});
      ShowChatLine(line, kChatCrimson);
      SendWndMgrMsg(kMgrMsgBroadcastLine, reinterpret_cast<intptr_t>(line.c_str()), kChatCrimson);
      return 0;
    }
  }
  plat::ByteWriter packet;
  packet.U16(0x01A1);
  packet.U8(static_cast<uint8_t>(r.a1));
  return Send(m_mode, packet);
}

int CCharacterRequests::OnHomunCommand(const RequestArgs& r) {
  plat::ByteWriter packet;
  packet.U16(0x0961);
  packet.U16(0);
  packet.U8(static_cast<uint8_t>(r.a1));
  return Send(m_mode, packet);
}

int CCharacterRequests::OnPacket0273(const RequestArgs& r) {
  plat::ByteWriter packet;
  packet.U16(0x0273);
  packet.U32(static_cast<uint32_t>(r.a1));
  // The 24 bytes go as they stand; no bytes at all go as zeros.
  const auto* bytes = reinterpret_cast<const uint8_t*>(r.a2);
  for (size_t i = 0; i < kPacket0273Bytes; ++i) packet.U8(bytes ? bytes[i] : 0);
  return Send(m_mode, packet);
}
