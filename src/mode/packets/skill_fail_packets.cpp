#include "mode/packets/skill_fail_packets.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "mode/chat/command_switches.h"
#include "mode/game_mode.h"
#include "mode/packets/map_packet_helpers.h"
#include "platform/byte_reader.h"
#include "session/item_data.h"
#include "session/skill_data.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "ui/text_helpers.h"
#include "world/able_to_make_effect.h"
#include "world/game_actor.h"
#include "world/mode_requests.h"

namespace {

using namespace mappk;

constexpr size_t kFailLength = 10;
constexpr int kKindSkill = 10;
// Formatted texts are cut to this many bytes (whole characters).
constexpr size_t kFormattedBytes = 255;

// Skills whose failure sets the orbs of the player's actor.
constexpr int kOrbSkillFirst = 2217, kOrbSkillLast = 2221;
constexpr int kOrbEffects[] = {735, 736, 737, 738};

// Causes whose line is one message text, by cause.
struct PlainCause {
  int cause;
  int msg;
};
constexpr PlainCause kPlainCauses[] = {
    {1, 202},   {2, 203},   {3, 808},   {5, 233},   {6, 239},   {7, 246},   {8, 247},   {9, 580},   {11, 1396},
    {12, 1397}, {13, 1398}, {14, 1399}, {15, 1400}, {16, 1401}, {17, 1411}, {18, 1412}, {19, 1413}, {20, 1414},
    {21, 1415}, {22, 1416}, {23, 1417}, {24, 1425}, {25, 1864}, {26, 1427}, {27, 1428}, {28, 1929}, {29, 1932},
    {30, 1937}, {31, 1433}, {32, 1434}, {33, 1435}, {34, 1948}, {35, 1952}, {36, 1951}, {37, 1439}, {40, 1450},
    {43, 1453}, {50, 1462}, {51, 1474}, {52, 1475}, {53, 1476}, {54, 1477}, {57, 1519}, {60, 1522}, {79, 1748},
    {80, 1823}, {81, 1824}, {82, 1825}, {83, 1954}, {84, 2466}, {87, 2563}, {88, 2626}, {89, 2982},
};

// Cause 78: the line by the value.
constexpr PlainCause kCause78[] = {{21, 2561}, {17, 2557}, {18, 2556}, {20, 2555}, {19, 2554},
                                   {11, 1691}, {13, 1692}, {14, 1692}, {4, 1863},  {22, 1994}};

// Cause 0 of the basic skill (skill 1): the line by the value.
constexpr int kBasicSkillLines[] = {159, 160, 161, 162, 163, 164, 165};
constexpr int kBasicSkill = 1;
constexpr int kBasicEmotionValue = 1;
constexpr int kMsgBasicSkillLevel = 383;
constexpr int kMsgBasicSkillTrade = 1304;
// Cause 0 of a few other skills: their own line (by skill id).
constexpr PlainCause kCause0Skills[] = {{27, 214}, {50, 205}, {52, 207}};
constexpr int kMsgSkillFailed = 204;

template <size_t N>
int Find(const PlainCause (&table)[N], int key) {
  for (const PlainCause& row : table)
    if (row.cause == key) return row.msg;
  return -1;
}

void Line(const std::string& text) { ShowChatLine(text, kChatRed, kKindSkill); }
void Line(int msg) { Line(std::string(GetMsgStr(msg))); }
// A message text with its values put in (never used as a format), cut.
void Line(int msg, std::initializer_list<std::string> values) {
  Line(CutTextToBytes(FormatTableText(GetMsgStr(msg), values), kFormattedBytes));
}

bool FailMessagesOn() { return g_commandSwitches.skillFail == 1; }

std::string ItemName(int itemId, bool identified) {
  CItemData item;
  item.SetItemId(itemId);
  item.m_identified = identified ? 1 : 0;
  return item.GetItemName();
}

}  // namespace

std::span<const PacketRoute<CSkillFailPackets>> CSkillFailPackets::Routes() {
  using C = CSkillFailPackets;
  static constexpr PacketRoute<C> kRoutes[] = {{0x0110, &C::OnSkillFail}};
  return kRoutes;
}

void CSkillFailPackets::OnSkillFail(const uint8_t* packet, size_t length) {
  if (length < kFailLength) return;
  const int skill = plat::LoadLeU16(packet + 2);
  const uint32_t value = plat::LoadLeU32(packet + 4);
  const bool succeeded = packet[8] != 0;
  const int cause = packet[9];
  CGameActor* player = PlayerActor(m_game);
  if (player) player->m_held = 0;
  if (succeeded) return;

  const std::string number = std::to_string(value);
  if (const int msg = Find(kPlainCauses, cause); msg != -1) return Line(msg);
  switch (cause) {
    case 0:
      RaiseChatWindow();
      if (skill == kBasicSkill) {
        if (value < std::size(kBasicSkillLines)) {
          if (value == kBasicEmotionValue) m_game.PendingRequests().m_bEmotionPending = 0;
          Line(kBasicSkillLines[value]);
        } else if (value == 7) {
          Line(kMsgBasicSkillLevel);
          Line(kMsgBasicSkillTrade);
        } else if (value == 8) {
          Line(kMsgBasicSkillTrade);
        }
      } else if (const int msg = Find(kCause0Skills, skill); msg != -1) {
        Line(msg);
      } else if (FailMessagesOn()) {
        Line(kMsgSkillFailed);
      }
      return;
    case 4:
      if (FailMessagesOn()) Line(1460, {GetSkillName(skill)});
      return;
    case 10:
      if (skill >= kOrbSkillFirst && skill <= kOrbSkillLast && player)
        for (int orb : kOrbEffects) player->SendMsg(nullptr, CAbleToMakeEffect::kMsgForward143, orb, 0, 0, 0);
      if (FailMessagesOn()) Line(285);
      return;
    case 71: {
      const int count = plat::LoadLeU16(packet + 4);
      const int itemId = plat::LoadLeU16(packet + 6);
      return Line(1536, {ItemName(itemId, false), std::to_string(count)});
    }
    case 72:
      return Line(1538, {ItemName(plat::LoadLeU16(packet + 6), true)});
    case 73:
      if (value == 0) return Line(1560);
      return Line(1559, {GetSkillName(static_cast<int>(value))});
    case 74:
      if (value == 0) return Line(1562);
      return Line(1561, {number});
    case 78:
      if (const int msg = Find(kCause78, static_cast<int>(value)); msg != -1) Line(msg);
      return;
    case 85:
      if (value > 0) return Line(2553, {number});
      return Line(2552);
    case 86: {
      // The value names the message text itself. An id past the table gets
      // the table's "NO MSG" text, made here so that stray ids from the
      // server are not kept one by one in the table's store of such texts.
      const int id = static_cast<int32_t>(value);
      if (id >= 0 && id < kMsgStringCount) return Line(id);
      return Line("NO MSG : " + std::to_string(id));
    }
    case 90:
      return Line(2997, {number});
    case 91:
      return Line(3006, {number});
    case 92:
      return Line(3458, {number});
    default:
      return;  // causes without a line
  }
}
