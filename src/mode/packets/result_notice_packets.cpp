#include "mode/packets/result_notice_packets.h"

#include <algorithm>
#include <string>

#include "app/chat_colour.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "mode/game_mode.h"
#include "mode/login_mode.h"
#include "mode/packets/notice_lines.h"
#include "mode/packets/packet_body.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "session/party_booking_data.h"
#include "session/session_records.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "session/skill_data.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/mode_balloons.h"
#include "world/mode_requests.h"
#include "world/mode_social.h"

namespace {

using plat::LoadLeI16;
using plat::LoadLeI32;
using plat::LoadLeU16;
using plat::LoadLeU32;

constexpr uint32_t kRed = kChatRed;
constexpr uint32_t kCyan = kChatCyan;
constexpr uint32_t kYellow = kChatYellow;
constexpr uint32_t kLightYellow = kChatLightYellow;
constexpr uint32_t kLightCyan = kChatLightCyan;
constexpr uint32_t kSalmon = kChatPaleSalmon;

constexpr size_t kNameBytes = 24;
constexpr int kKindGuild = 4;
constexpr int kKindStatus = 7;
constexpr int kKindSkill = 10;
constexpr const char kBoxCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "message"
constexpr uint16_t kPacketStylingDone = 0x0A48;

// One line of a code table: the code, its message text and colour.
struct CodeRow {
  int32_t code;
  int msg;
  uint32_t colour;
};

// A packet whose line is picked by a code: where the code lies (size 0: the
// packet has none and reads as code 0), how it is shown and its chat kind.
struct CodeNotice {
  uint16_t id;
  uint8_t at;
  uint8_t size;
  bool isSigned;
  unsigned how;
  int kind;
  std::span<const CodeRow> rows;
};

constexpr CodeRow k00CA[] = {{0, 54, kCyan}, {1, 55, kRed},   {2, 56, kRed},
                             {3, 221, kRed}, {9, 1940, kRed}, {10, 2917, kCyan}};
constexpr CodeRow k00FA[] = {{0, 77, kCyan}, {1, 78, kRed}, {2, 79, kRed}, {3, 1387, kRed}};
constexpr CodeRow k010D[] = {{0, 147, kRed}};
constexpr CodeRow k011E[] = {{0, 217, kCyan}, {1, 214, kRed}, {2, 216, kRed}, {3, 2535, kRed}};
constexpr CodeRow k012C[] = {{0, 56, kRed}, {1, 221, kRed}};
constexpr CodeRow k013B[] = {{0, 242, kRed}, {1, 243, kLightCyan}, {2, 244, kLightCyan}};
constexpr CodeRow k014A[] = {{0, 854, kCyan}, {3, 830, kYellow}, {4, 833, kYellow}};
constexpr CodeRow k0167[] = {
    {0, 374, kCyan}, {1, 375, kYellow}, {2, 376, kYellow}, {3, 405, kYellow}, {4, 2687, kYellow}};
constexpr CodeRow k0169[] = {{0, 378, kRed}, {1, 379, kRed}, {2, 380, kCyan}, {3, 381, kRed}, {4, 2090, kRed}};
constexpr CodeRow k0173[] = {{0, 394, kYellow}, {1, 395, kYellow}, {2, 396, kCyan},
                             {3, 397, kYellow}, {4, 398, kYellow}, {5, 1717, kYellow}};
constexpr CodeRow k0181[] = {{0, 495, kCyan}, {1, 496, kRed}, {2, 497, kRed}, {3, 1718, kRed}};
constexpr CodeRow k0189[] = {{0, 500, kRed}, {1, 501, kCyan}, {2, 1334, kCyan}, {3, 1335, kCyan}};
constexpr CodeRow k01B8[] = {{2, 685, kChatScarlet}, {3, 686, kChatScarlet}, {4, 694, kChatScarlet}};
constexpr CodeRow k01FE[] = {{0, 813, kCyan}, {1, 814, kRed}};
constexpr CodeRow k0215[] = {{21, 889, kSalmon}, {22, 890, kSalmon}, {23, 891, kSalmon}, {24, 892, kSalmon},
                             {25, 893, kSalmon}, {28, 894, kSalmon}, {29, 895, kSalmon}, {30, 896, kSalmon},
                             {31, 897, kSalmon}, {32, 898, kSalmon}, {40, 915, kSalmon}};
constexpr CodeRow k0216[] = {{0, 899, kSalmon}, {1, 900, kSalmon}, {2, 916, kSalmon}};
constexpr CodeRow k08CE[] = {{0, 1950, kRed}};
constexpr CodeRow k0A57[] = {{0, 2877, kRed}, {1, 2878, kRed}, {2, 2879, kRed}};
constexpr CodeRow k096F[] = {{0, 2171, kLightYellow}, {1, 2172, kRed}, {2, 2173, kRed}};
constexpr CodeRow k081A[] = {{3, 1743, kRed}, {4, 1744, kRed}};
// The name-request answers: the code is kind x 256 + code.
constexpr CodeRow k00D1[] = {
    {1, 194, kYellow}, {2, 195, kYellow}, {256, 196, kYellow}, {257, 197, kYellow}, {258, 198, kYellow}};
constexpr CodeRow k00D2[] = {{0, 3427, kYellow}, {1, 3428, kYellow}, {256, 3429, kYellow}, {257, 3430, kYellow}};
constexpr CodeRow k0AE1[] = {{0, 3389, kYellow},   {1, 3390, kYellow},   {2, 3391, kYellow},
                             {256, 3392, kYellow}, {257, 3393, kYellow}, {258, 3394, kYellow}};

constexpr unsigned kRaise = kNoticeRaise;
constexpr unsigned kTwice = kNoticeTwice;

constexpr CodeNotice kCodeNotices[] = {
    {0x00CA, 2, 1, false, kRaise, 0, k00CA},
    {0x00FA, 2, 1, false, kRaise, 0, k00FA},
    {0x010D, 0, 0, false, kRaise, 0, k010D},
    {0x011E, 2, 1, false, kTwice, 0, k011E},
    {0x012C, 2, 1, false, kRaise, 0, k012C},
    {0x013B, 2, 2, true, kRaise, 0, k013B},
    {0x014A, 2, 4, false, 0, 0, k014A},
    {0x0167, 2, 1, false, 0, kKindGuild, k0167},
    {0x0169, 2, 1, false, kRaise, kKindGuild, k0169},
    {0x0173, 2, 1, false, 0, kKindGuild, k0173},
    {0x0181, 2, 1, false, 0, kKindGuild, k0181},
    {0x0189, 2, 2, false, kTwice, 0, k0189},
    {0x01B8, 2, 1, false, 0, 0, k01B8},
    {0x01FE, 4, 1, false, 0, 0, k01FE},
    {0x0215, 2, 4, false, 0, kKindStatus, k0215},
    {0x0216, 2, 4, false, 0, 0, k0216},
    {0x08CE, 0, 0, false, 0, 0, k08CE},
    {0x0A57, 2, 4, false, 0, 0, k0A57},
    {0x096F, 6, 1, false, 0, 0, k096F},
    {0x081A, 2, 2, false, kRaise, 0, k081A},
};

const CodeNotice* FindNotice(uint16_t id) {
  for (const CodeNotice& n : kCodeNotices)
    if (n.id == id) return &n;
  return nullptr;
}

const CodeRow* FindRow(std::span<const CodeRow> rows, int64_t code) {
  for (const CodeRow& row : rows)
    if (row.code == code) return &row;
  return nullptr;
}

// The packet's code by its table row; false when the packet is too short.
bool ReadCode(const CodeNotice& n, const uint8_t* packet, size_t length, int64_t* code) {
  if (length < static_cast<size_t>(n.at) + n.size) return false;
  const uint8_t* p = packet + n.at;
  switch (n.size) {
    case 0:
      *code = 0;
      break;
    case 1:
      *code = n.isSigned ? static_cast<int8_t>(p[0]) : p[0];
      break;
    case 2:
      *code = n.isSigned ? LoadLeI16(p) : LoadLeU16(p);
      break;
    default:
      *code = n.isSigned ? LoadLeI32(p) : LoadLeU32(p);
      break;
  }
  return true;
}

// Shows the code's line of the packet's table row; the code read (-1 when
// the packet is too short or has no row).
int64_t ShowCodeLine(const uint8_t* packet, size_t length) {
  const CodeNotice* n = length >= 2 ? FindNotice(LoadLeU16(packet)) : nullptr;
  int64_t code = -1;
  if (!n || !ReadCode(*n, packet, length, &code)) return -1;
  if (const CodeRow* row = FindRow(n->rows, code)) NoticeMsg(row->msg, row->colour, n->kind, n->how);
  return code;
}

// The line of a name-request answer: the name (when given) directly followed
// by the text of the kind and code.
void NameAnswerLine(std::span<const CodeRow> rows, int kind, int code, const std::string& name) {
  if (const CodeRow* row = FindRow(rows, kind * 256 + code))
    NoticeLine(name + GetMsgStr(row->msg), row->colour, 0, kNoticeRaise);
}

void Close(int windowId) { DeleteWnd(windowId); }

void Tell(int windowId, int message, intptr_t a = 0, intptr_t b = 0) {
  if (UIWindow* window = GetWnd(windowId)) window->SendMsg(nullptr, message, a, b, 0, 0);
}

void Box(int msgId) { UIMessageBox(GetMsgStr(msgId), 0, 0, kBoxCaption, 280, 120); }

bool IsRedMessageId(int id) { return id == 1221 || id == 1222 || id == 1879 || id == 1880 || id == 2182; }

}  // namespace

std::span<const PacketRoute<CResultNoticePackets>> CResultNoticePackets::Routes() {
  using C = CResultNoticePackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {0x00CA, &C::OnNotice00CA},      {0x00CD, &C::OnNotice00CD},         {0x00D1, &C::OnNotice00D1},
      {0x00D2, &C::OnNotice00D2},      {0x00D4, &C::OnNameList00D4},       {0x00FA, &C::OnNotice00FA},
      {0x010B, &C::OnNotice010B},      {0x010D, &C::OnCodeNotice},         {0x011E, &C::OnCodeNotice},
      {0x012C, &C::OnCodeNotice},      {0x013B, &C::OnNotice013B},         {0x014A, &C::OnCodeNotice},
      {0x0167, &C::OnNotice0167},      {0x0169, &C::OnCodeNotice},         {0x0173, &C::OnCodeNotice},
      {0x0181, &C::OnCodeNotice},      {0x0189, &C::OnCodeNotice},         {0x01B8, &C::OnNotice01B8},
      {0x01FE, &C::OnCodeNotice},      {0x0205, &C::OnNotice0205},         {0x0215, &C::OnCodeNotice},
      {0x0216, &C::OnCodeNotice},      {0x0291, &C::OnMessageIdNotice},    {0x09CD, &C::OnColouredMessageIdNotice},
      {0x02C9, &C::OnNotice02C9},      {0x07E6, &C::OnSkillMessageNotice}, {0x0849, &C::OnCashShopResult},
      {0x08CE, &C::OnCodeNotice},      {0x0A07, &C::OnPendingItemReturn},  {0x0A17, &C::OnDynamicNpcNotice},
      {0x0A57, &C::OnCodeNotice},      {0x0A9D, &C::OnNotice0A9D},         {0x0AE1, &C::OnNotice0AE1},
      {0x096F, &C::OnNotice096F},      {0x0A47, &C::OnStylingResult},      {0x081A, &C::OnNotice081A},
      {0x0807, &C::OnSeekPartyResult}, {0x0803, &C::OnSeekPartyOpen},      {0x00C2, &C::OnNotice00C2}};
  return kRoutes;
}

void CResultNoticePackets::OnCodeNotice(const uint8_t* packet, size_t length) { ShowCodeLine(packet, length); }

void CResultNoticePackets::OnNotice00CA(const uint8_t* packet, size_t length) {
  if (ShowCodeLine(packet, length) < 0) return;
  Close(kWndItemShop);
  Close(kWndItemPurchase);
}

void CResultNoticePackets::OnNotice00CD(const uint8_t* packet, size_t length) {
  if (length < 3) return;
  // Formatted with no values into a line of at most 79 bytes.
  NoticeLine(CutTextToBytes(NoticeFormat(packet[2] == 0 ? 152 : 151, {}), 79), kChatOrangeRed, 0, kNoticeRaise);
}

void CResultNoticePackets::OnNotice00D1(const uint8_t* packet, size_t length) {
  if (length < 4) return;
  m_mode.PendingRequests().m_bBlockRequestPending = 0;
  NameAnswerLine(k00D1, packet[2], packet[3], CutTextToBytes(m_mode.Social().m_blockName, kNoticeTextMax));
}

void CResultNoticePackets::OnNotice00D2(const uint8_t* packet, size_t length) {
  if (length < 4) return;
  m_mode.PendingRequests().m_bBlockRequestPending = 0;
  NameAnswerLine(k00D2, packet[2], packet[3], "");
}

void CResultNoticePackets::OnNameList00D4(const uint8_t* packet, size_t length) {
  const std::span<const uint8_t> body = VariableBody({packet, length}, 4);
  if (body.empty()) return;
  const size_t count = (body.size() - 4) / kNameBytes;
  NoticeMsg(count == 0 ? 3395 : 3396, kCyan, 0, kNoticeRaise);
  for (size_t i = 0; i < count; ++i) NoticeLine(NoticeText(body.data() + 4 + i * kNameBytes, kNameBytes), kCyan);
}

void CResultNoticePackets::OnNotice00FA(const uint8_t* packet, size_t length) {
  if (length < 3) return;
  RaiseChatWindow();
  if (ShowCodeLine(packet, length) == 0) MakeWnd(kWndParty);
}

void CResultNoticePackets::OnNotice010B(const uint8_t*, size_t) {
  NoticeLine(CutTextToBytes(std::string(GetMsgStr(145)) + GetMsgStr(146), kNoticeTextMax), kCyan, 0, kNoticeRaise);
}

void CResultNoticePackets::OnNotice013B(const uint8_t* packet, size_t length) {
  if (length < 4) return;
  if (LoadLeI16(packet + 2) != 3) {
    ShowCodeLine(packet, length);
    return;
  }
  int msg = 245;
  switch (SessionStatus().GetDisplayJob()) {
    case 12:
    case 4013:
    case 4035:
    case 4059:
    case 4065:
    case 4101:
      msg = 1040;
      break;
    case 24:
      msg = 1175;
      break;
    case 25:
    case 4222:
      return;
    default:
      break;
  }
  NoticeMsg(msg, kLightCyan);
}

void CResultNoticePackets::OnNotice0167(const uint8_t* packet, size_t length) {
  if (ShowCodeLine(packet, length) != 0) return;
  Close(kWndGuildTip);
  Close(kWndGuildCreate);
  Close(kWndGuildHelper);
}

void CResultNoticePackets::OnNotice01B8(const uint8_t* packet, size_t length) {
  // Code 1 confirms an amount whose bookkeeping belongs to the guild
  // windows, which are told to redraw; the other codes are table lines.
  if (ShowCodeLine(packet, length) == 1) Tell(kWndGuildInfo, kMsgRefresh);
}

void CResultNoticePackets::OnNotice0205(const uint8_t* packet, size_t length) {
  if (length < 26) return;
  const char* own = SessionStatus().GetCharacterName();
  const std::string line = NoticeFormat(836, {own ? own : "", NoticeText(packet + 2, kNameBytes)});
  NoticeLine(CutTextToBytes(line, 67), kCyan, 0, kNoticeRaise);
}

void CResultNoticePackets::OnMessageIdNotice(const uint8_t* packet, size_t length) {
  if (length < 4) return;
  const int id = LoadLeU16(packet + 2);
  NoticeMsg(id, IsRedMessageId(id) ? kRed : kChatWhite, 0, kNoticeRaise | kNoticeTwice);
}

void CResultNoticePackets::OnColouredMessageIdNotice(const uint8_t* packet, size_t length) {
  if (length < 8) return;
  const int id = LoadLeU16(packet + 2);
  NoticeMsg(id, IsRedMessageId(id) ? kRed : LoadLeU32(packet + 4), 0, kNoticeRaise | kNoticeTwice);
}

void CResultNoticePackets::OnNotice02C9(const uint8_t* packet, size_t length) {
  if (length < 3) return;
  m_mode.Balloons().m_noticeSwitch = packet[2];
  NoticeMsg(packet[2] == 0 ? 1326 : 1325, kLightYellow);
}

void CResultNoticePackets::OnSkillMessageNotice(const uint8_t* packet, size_t length) {
  if (length < 8) return;
  const int64_t msg = LoadLeI32(packet + 4);
  if (msg < 0 || msg >= kMsgStringCount) return;
  const char* skill = GetSkillName(LoadLeU16(packet + 2));
  NoticeLine(FormatTableText("[%s] %s", {skill ? skill : "", GetMsgStr(static_cast<int>(msg))}), kChatLavender,
             kKindSkill);
}

void CResultNoticePackets::OnCashShopResult(const uint8_t* packet, size_t length) {
  if (length < 16) return;
  const int code = LoadLeU16(packet + 6);
  if (code == 0 || code == 8) Tell(kWndCashShop, kMsgCashShopValues, LoadLeI32(packet + 8), LoadLeI32(packet + 12));
  int msg = 0;
  if (code == 8)
    msg = 1814;
  else if (code >= 9 && code <= 12)
    msg = 1944 + (code - 9);
  else if (code != 0)
    msg = 57;
  if (msg) NoticeMsg(msg, kRed, 0, kNoticeRaise);
}

void CResultNoticePackets::OnPendingItemReturn(const uint8_t* packet, size_t length) {
  if (length < 9) return;
  if (packet[2] != 1) {
    NoticeMsg(2602, kLightYellow);
    return;
  }
  SessionRecords().SplitPendingItem(LoadLeU16(packet + 3), LoadLeU16(packet + 5));
  SessionRecords().PendingItemWord() = LoadLeU16(packet + 7);
}

void CResultNoticePackets::OnDynamicNpcNotice(const uint8_t* packet, size_t length) {
  if (length < 6) return;
  switch (LoadLeU32(packet + 2)) {
    case 3:
      NoticeMsg(2631, kLightYellow);
      break;
    case 2:
      NoticeLine("dynamic npc not found ", kLightYellow);
      break;
    case 1:
      NoticeLine("dynamic npc create error found(unknown) ", kLightYellow);
      break;
    default:
      break;
  }
}

void CResultNoticePackets::OnNotice0A9D(const uint8_t* packet, size_t length) {
  if (length < 4) return;
  // Code 0 resumes an action the player's actor kept; nothing is kept for it
  // here, so only the failures show.
  const uint16_t code = LoadLeU16(packet + 2);
  if (code != 0) NoticeMsg(code == 1 ? 3009 : 3040, kRed);
}

void CResultNoticePackets::OnNotice0AE1(const uint8_t* packet, size_t length) {
  if (length < 28) return;
  m_mode.PendingRequests().m_bBlockRequestPending = 0;
  NameAnswerLine(k0AE1, packet[26], packet[27], NoticeText(packet + 2, kNameBytes));
}

void CResultNoticePackets::OnNotice096F(const uint8_t* packet, size_t length) {
  if (length < 7) return;
  if (ShowCodeLine(packet, length) == 0)
    Tell(kWndItemMoveBox, kMsgRefresh, LoadLeU16(packet + 2), LoadLeU16(packet + 4));
  Close(kWndItemMoveBox);
}

void CResultNoticePackets::OnStylingResult(const uint8_t* packet, size_t length) {
  if (length < 3) return;
  if (packet[2] == 0) {
    const uint8_t done[2] = {static_cast<uint8_t>(kPacketStylingDone), static_cast<uint8_t>(kPacketStylingDone >> 8)};
    m_mode.SendPacket(done, sizeof done);
    Box(2836);
    Close(kWndStylingShop);
  } else if (packet[2] <= 2) {
    Box(1575);
  }
}

void CResultNoticePackets::OnNotice081A(const uint8_t* packet, size_t length) {
  if (ShowCodeLine(packet, length) < 0) return;
  m_mode.SendMsg(kReqCloseNpcWindows, 0, 0, 0, 0);
  Close(kWndMyBuyingStore);
}

void CResultNoticePackets::OnSeekPartyResult(const uint8_t* packet, size_t length) {
  if (length < 4) return;
  const uint16_t code = LoadLeU16(packet + 2);
  if (code == 2) {
    Box(1828);
    return;
  }
  if (code == 3) Box(1829);
  if (code <= 3) Close(kWndSeekParty);
}

void CResultNoticePackets::OnSeekPartyOpen(const uint8_t* packet, size_t length) {
  if (length < 4) return;
  const uint16_t code = LoadLeU16(packet + 2);
  if (code != 0) {
    Box(code == 2 ? 1941 : 1826);
    return;
  }
  if (CPartyBookingData* board = SessionSocial().PartyBooking()) board->m_registerTick = plat::GetTickMs();
  MakeWnd(kWndSeekParty);
  // The small booking window's settings are the server's again once the full
  // window is open, so the small one only closes.
  Close(kWndSeekPartyMb);
}

void CResultNoticePackets::OnNotice00C2(const uint8_t* packet, size_t length) {
  if (length < 6) return;
  const int32_t count = LoadLeI32(packet + 2);
  // One service tells players but its administrators only a wording of the count.
  const bool worded = g_serviceType == 3 && !IsAdminAID(static_cast<uint32_t>(SessionStatus().m_accountId));
  const std::string text = worded ? std::string(GetUserCountText(static_cast<unsigned short>(count)))
                                  : NoticeFormat(178, {std::to_string(count)});
  NoticeLine(text, kYellow, 0, kNoticeRaise);
}
