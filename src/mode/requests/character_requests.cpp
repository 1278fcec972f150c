// The character's single-packet requests: status points, the restart
// choice, the report text, the map-move and name and number requests, the pet
// egg, talk and taming choices and the others that carry their arguments as they
// stand. Each is one packet; a few are guarded by the mode's pending flags or
// the service.

#include <cstdlib>
#include <limits>
#include <string_view>

#include "app/globals.h"
#include "mode/game_mode.h"
#include "mode/packets/map_packet_helpers.h"
#include "platform/byte_writer.h"
#include "session/session.h"
#include "ui/ui_ids.h"

namespace {

// Packets that are the id alone.
struct BarePacket {
  int code;
  uint16_t id;
};
constexpr BarePacket kBarePackets[] = {
    {kReqKillAll, 0x00CE},  {kReqMemo, 0x011D},  {kReqPacket012A, 0x012A},  {kReqPacket012A2, 0x012A},
    {kReqPacket012A3, 0x012A}, {kReqPacket012E, 0x012E},  {kReqPacket01C0, 0x01C0},  {kReqPacket023F, 0x023F},
    {kReqPacket0817, 0x0817},
};

constexpr size_t kReportField = 100;
constexpr size_t kMapNameField = 16;
constexpr size_t kNameField = 24;
constexpr uint32_t kMemorialWindowValue = 3;
// A pet talk code whose last digit is 0 or 1 (a plain talk line) is asked of
// the server only once the pet is close to its owner.
constexpr int kPetTalkNone = -1;
constexpr int kPetTalkLineDigitMax = 1;
constexpr int kPetTalkIntimacyMin = 90;  // intimacy / 10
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
  if (!g_session || n < 0) return nullptr;
  const size_t i = static_cast<size_t>(n);
  const auto& bar = g_session->m_shortcutSlots;
  const auto& extra = g_session->m_extraShortcutSlots;
  if (i < bar.size()) return &bar[i];
  if (i - bar.size() < extra.size()) return &extra[i - bar.size()];
  return nullptr;
}

}  // namespace

void CGameMode::RegisterCharacterRequests(GameRequestTable& table) {
  for (const BarePacket& bare : kBarePackets) table.Add(bare.code, &CGameMode::OnCharacterRequest);
  for (int code : {kReqAdminActorMenu, kReqRestart, kReqStatusPoints, kReqRaiseStatus, kReqWho,
                   kReqAdminText, kReqMapMove, kReqChangeMapType, kReqHide, kReqNumberText0843,
                   kReqNumberText0842, kReqName01BB, kReqName01BD, kReqStarPlaceAnswer, kReqRanking,
                   kReqCallSetting, kReqMemorialCommand, kReqPetEggChoice, kReqPetTalk, kReqTamingTarget,
                   kReqShortcutChanged})
    table.Add(code, &CGameMode::OnCharacterRequest);
}

int CGameMode::OnCharacterRequest(int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t) {
  plat::ByteWriter packet;
  for (const BarePacket& bare : kBarePackets)
    if (bare.code == code) packet.U16(bare.id);
  switch (code) {
    case kReqAdminActorMenu:
      packet.U16(0x00CC);
      packet.U32(static_cast<uint32_t>(a1));
      break;
    case kReqRestart:
      packet.U16(0x00B2);
      packet.U8(static_cast<uint8_t>(a1));
      break;
    case kReqStatusPoints:
    case kReqRaiseStatus:
      // One status request at a time; the server's answer clears the flag.
      if (m_bStatusRequestPending || m_bPlayerDead) return 0;
      m_bStatusRequestPending = 1;
      if (code == kReqStatusPoints) {
        packet.U16(0x00BA);
      } else {
        packet.U16(0x00BB);
        packet.U16(static_cast<uint16_t>(a1));
        packet.U8(static_cast<uint8_t>(a2));
      }
      break;
    case kReqWho:
      for (int service : kNo00C1Services)
        if (g_serviceType == service) return 0;
      packet.U16(0x00C1);
      break;
    case kReqAdminText:
      if (!Text(a1)) return 0;
      packet.U16(0x09CE);
      packet.FixedText(Text(a1), kReportField);
      break;
    case kReqMapMove:
      packet.U16(0x0140);
      packet.FixedText(Text(a1) ? Text(a1) : "", kMapNameField);
      packet.U16(static_cast<uint16_t>(a2));
      packet.U16(static_cast<uint16_t>(a3));
      break;
    case kReqChangeMapType:
      packet.U16(0x0198);
      packet.U16(static_cast<uint16_t>(a1));
      packet.U16(static_cast<uint16_t>(a2));
      packet.U16(a3 != 0 ? 1 : 0);
      break;
    case kReqHide:
      packet.U16(0x019D);
      packet.U32(static_cast<uint32_t>(a1));
      break;
    case kReqNumberText0843:
    case kReqNumberText0842:
      if (!Text(a1)) return 0;
      packet.U16(code == kReqNumberText0843 ? 0x0843 : 0x0842);
      packet.U32(LeadingNumber(Text(a1)));
      break;
    case kReqName01BB:
    case kReqName01BD:
      packet.U16(code == kReqName01BB ? 0x01BB : 0x01BD);
      packet.FixedText(Text(a1) ? Text(a1) : "", kNameField);
      break;
    case kReqStarPlaceAnswer:
      packet.U16(0x0254);
      packet.U8(static_cast<uint8_t>(a1));
      break;
    case kReqRanking:
      packet.U16(0x097C);
      packet.U16(static_cast<uint16_t>(a1));
      break;
    case kReqCallSetting:
      packet.U16(0x09B4);
      packet.U32(static_cast<uint32_t>(g_session ? g_session->m_accountId : 0));
      break;
    case kReqMemorialCommand:
      packet.U16(0x02CF);
      packet.U32(kMemorialWindowValue);
      break;
    case kReqPetEggChoice:
      packet.U16(0x01A7);
      packet.U16(static_cast<uint16_t>(a1));
      break;
    case kReqPetTalk: {
      const int value = static_cast<int>(a1);
      if (value == kPetTalkNone || !g_session) break;
      const int intimacy = g_session->m_petStateWords[mappk::kPetIntimacyWord];
      if (value % 10 <= kPetTalkLineDigitMax && intimacy / 10 < kPetTalkIntimacyMin) break;
      packet.U16(0x01A9);
      packet.U32(static_cast<uint32_t>(value));
      break;
    }
    case kReqTamingTarget:
      packet.U16(0x019F);
      packet.U32(static_cast<uint32_t>(a1));
      break;
    case kReqShortcutChanged: {
      // The entry as the session stores it; an entry outside the bar and the
      // extra pair sends nothing.
      const CShortcutSlot* slot = ShortcutEntry(a1);
      if (!slot) break;
      packet.U16(0x02BA);
      packet.U16(static_cast<uint16_t>(a1));
      packet.U8(slot->kind);
      packet.U32(slot->id);
      packet.U16(slot->count);
      break;
    }
    default:
      break;
  }
  if (packet.Size() == 0) return 0;
  SendPacket(packet.Data().data(), packet.Size());
  return 1;
}
