#include "mode/packets/formatted_notice_packets.h"

#include <string>
#include <vector>

#include "app/chat_colour.h"
#include "mode/packets/notice_lines.h"
#include "mode/packets/packet_body.h"
#include "platform/byte_reader.h"
#include "platform/codepage.h"
#include "session/character_numbers.h"
#include "session/session_inventory.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/game_mode_state.h"
#include "world/mode_map_state.h"

namespace {

using plat::LoadLeI16;
using plat::LoadLeI32;
using plat::LoadLeU16;
using plat::LoadLeU32;

constexpr size_t kNameBytes = 24;
constexpr int kKindGuild = 4;
constexpr int kKindPartySettings = 11;
constexpr int kKindGain = 17;
constexpr int kKindEvent = 21;
constexpr int kMsgEventLine = 2962;  // its line goes to the event tab
constexpr size_t kStringsLineMax = 260;
constexpr size_t kNoticeLineMax = 1023;
constexpr int kMaxStrings = 3;

// The text of a variable packet from offset to its first zero (or its end),
// taken as sent.
std::string TextFrom(const uint8_t* packet, size_t length, size_t offset) {
  return offset <= length ? std::string(plat::FixedTextView(packet + offset, length - offset)) : std::string();
}

bool IsOwnAccount(uint32_t accountId) { return static_cast<int32_t>(accountId) == SessionStatus().m_accountId; }

// The table text with each "%s" (a single-byte '%' and 's') taking the next
// string, "%%" a percent sign, every other byte (and every two-byte
// character whole) as written.
std::string PutStrings(std::string_view format, const std::vector<std::string>& strings) {
  const int page = plat::GetServiceCodePage();
  std::string out;
  size_t next = 0;
  for (size_t pos = 0; pos < format.size();) {
    const size_t end = plat::NextCharPos(page, format, pos);
    if (end == pos + 1 && format[pos] == '%' && pos + 1 < format.size()) {
      if (format[pos + 1] == 's') {
        if (next < strings.size()) out += strings[next++];
        pos += 2;
        continue;
      }
      if (format[pos + 1] == '%') {
        out += '%';
        pos += 2;
        continue;
      }
    }
    out.append(format.substr(pos, end - pos));
    pos = end;
  }
  return out;
}

// The party settings line "%s - %s : %s" of three message texts.
std::string SettingLine(int a, int b, int c) {
  return FormatTableText("%s - %s : %s", {GetMsgStr(a), GetMsgStr(b), GetMsgStr(c)});
}

void SettingNotice(const std::string& line) { NoticeLine(line, kChatYellow, kKindPartySettings); }

// The line of the first party setting's value 0 or 1 (2 has its own).
void FirstSettingLine(int value) {
  if (value == 0) SettingNotice(SettingLine(291, 292, 287));
  if (value == 1) SettingNotice(SettingLine(291, 292, 288));
}

// The first party setting (experience sharing) stored, its window told and
// the chat window raised for the lines that follow.
void StoreFirstSetting(int value) {
  SessionStatus().Numbers().partySharing[0] = value;
  // The party settings and the named-party settings are never open
  // together; whichever is open follows the new options.
  UIWindow* setup = GetWnd(kWndPartySetup);
  if (!setup) setup = GetWnd(kWndPartyMake);
  if (setup) setup->SendMsg(nullptr, kMsgPartyOptions, 0, 0, 0, 0);
  RaiseChatWindow();
}

// The gain line of 0x07F6 and 0x0ACC: the kind's text, then the sign's.
void GainLine(std::string line, bool negative, int style) {
  line += GetMsgStr(negative ? 1616 : 1615);
  NoticeLine(line, style == 1 ? kChatPurple : kChatYellow, kKindGain);
}

}  // namespace

int CountStringConversions(std::string_view text) {
  const int page = plat::GetServiceCodePage();
  int count = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t end = plat::NextCharPos(page, text, pos);
    if (end == pos + 1 && text[pos] == '%' && pos + 1 < text.size()) {
      if (text[pos + 1] == 's') ++count;
      if (text[pos + 1] == 's' || text[pos + 1] == '%') {
        pos += 2;
        continue;
      }
    }
    pos = end;
  }
  return count;
}

std::span<const PacketRoute<CFormattedNoticePackets>> CFormattedNoticePackets::Routes() {
  using C = CFormattedNoticePackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {0x0ADB, &C::OnColouredText},       {0x081F, &C::OnColouredTextWithKind}, {0x0A6F, &C::OnFormattedMessageText},
      {0x02C2, &C::OnMessageWithStrings}, {0x07F6, &C::OnGainNotice},           {0x0ACC, &C::OnGainNotice2},
      {0x07D8, &C::OnGroupSettings},      {0x0101, &C::OnGroupSetting},         {0x015F, &C::OnNotice015F},
      {0x014B, &C::OnNotice014B},         {0x00FD, &C::OnNameResultNotice},     {0x02C5, &C::OnNameResultNotice},
      {0x09BB, &C::OnNotice09BB},         {0x09A6, &C::OnNotice09A6},           {0x0289, &C::OnNotice0289}};
  return kRoutes;
}

void CFormattedNoticePackets::OnColouredText(const uint8_t* packet, size_t length) {
  const std::span<const uint8_t> body = VariableBody({packet, length}, 8);
  if (body.empty()) return;
  NoticeLine(TextFrom(body.data(), body.size(), 8), LoadLeU32(packet + 4));
}

void CFormattedNoticePackets::OnColouredTextWithKind(const uint8_t* packet, size_t length) {
  const std::span<const uint8_t> body = VariableBody({packet, length}, 9);
  if (body.empty()) return;
  const std::string text = TextFrom(body.data(), body.size(), 9);
  if (!text.empty()) NoticeLine(text, LoadLeU32(packet + 5), packet[4]);
}

void CFormattedNoticePackets::OnFormattedMessageText(const uint8_t* packet, size_t length) {
  const std::span<const uint8_t> body = VariableBody({packet, length}, 10);
  if (body.empty()) return;
  const int msgId = LoadLeU16(packet + 4);
  const std::string line = NoticeFormat(msgId, {TextFrom(body.data(), body.size(), 10)});
  if (!line.empty()) NoticeLine(line, LoadLeU32(packet + 6), msgId == kMsgEventLine ? kKindEvent : 0);
}

void CFormattedNoticePackets::OnMessageWithStrings(const uint8_t* packet, size_t length) {
  const std::span<const uint8_t> body = VariableBody({packet, length}, 6);
  const int msgId = body.empty() ? -1 : LoadLeU16(packet + 4);
  if (msgId < 0 || msgId >= kMsgStringCount) return;
  const std::string_view format = GetMsgStr(msgId);
  const int wanted = CountStringConversions(format);
  if (wanted > kMaxStrings) return;
  // Each string starts after the previous one's zero; strings the packet
  // does not hold are empty.
  std::vector<std::string> strings;
  size_t at = 6;
  for (int i = 0; i < wanted; ++i) {
    const std::string_view s = at < body.size() ? plat::FixedTextView(body.data() + at, body.size() - at) : "";
    strings.emplace_back(s);
    at += s.size() + 1;
  }
  NoticeLine(CutTextToBytes(PutStrings(format, strings), kStringsLineMax), kChatWhite);
}

void CFormattedNoticePackets::OnGainNotice(const uint8_t* packet, size_t length) {
  if (length < 14) return;
  const int32_t amount = LoadLeI32(packet + 6);
  if (!IsOwnAccount(LoadLeU32(packet + 2)) || amount == 0) return;
  const uint16_t kind = LoadLeU16(packet + 10);
  std::string line;
  if (kind == 1 || kind == 2) line = NoticeFormat(kind == 1 ? 1613 : 1614, {std::to_string(amount)});
  GainLine(std::move(line), amount < 0, LoadLeI16(packet + 12));
}

void CFormattedNoticePackets::OnGainNotice2(const uint8_t* packet, size_t length) {
  if (length < 18) return;
  const int32_t a = LoadLeI32(packet + 6);
  const int32_t b = LoadLeI32(packet + 10);
  if (!IsOwnAccount(LoadLeU32(packet + 2)) || (a == 0 && b == 0)) return;
  const uint16_t kind = LoadLeU16(packet + 14);
  std::string line;
  if (kind == 1 || kind == 2) line = NoticeFormat(kind == 1 ? 3220 : 3227, {std::to_string(a), std::to_string(b)});
  GainLine(std::move(line), b < 0, LoadLeI16(packet + 16));
}

void CFormattedNoticePackets::OnGroupSettings(const uint8_t* packet, size_t length) {
  if (length < 8) return;
  const int32_t first = LoadLeI32(packet + 2);
  const uint8_t second = packet[6];
  const uint8_t third = packet[7];
  SessionSocial().SetPartyOptions(second, third);
  StoreFirstSetting(first);
  if (first == 2)
    SettingNotice(
        FormatTableText("%s - %s : %s(%s)", {GetMsgStr(291), GetMsgStr(292), GetMsgStr(287), GetMsgStr(1535)}));
  FirstSettingLine(first);
  if (second <= 1) SettingNotice(SettingLine(291, 293, second == 0 ? 287 : 290));
  if (third <= 1) SettingNotice(SettingLine(291, 738, third == 0 ? 287 : 288));
}

void CFormattedNoticePackets::OnGroupSetting(const uint8_t* packet, size_t length) {
  if (length < 6) return;
  const int32_t value = LoadLeI32(packet + 2);
  StoreFirstSetting(value);
  if (value == 2) SettingNotice(GetMsgStr(373));
  FirstSettingLine(value);
}

void CFormattedNoticePackets::OnNotice015F(const uint8_t* packet, size_t length) {
  if (length < 42) return;
  NoticeLine(CutTextToBytes(NoticeFormat(367, {NoticeText(packet + 2, 40)}), kNoticeLineMax), kChatYellow, kKindGuild);
}

void CFormattedNoticePackets::OnNotice014B(const uint8_t* packet, size_t length) {
  if (length < 27 || packet[2] != 0) return;
  NoticeLine(NoticeFormat(387, {NoticeText(packet + 3, kNameBytes)}), kChatCyan);
}

void CFormattedNoticePackets::OnNameResultNotice(const uint8_t* packet, size_t length) {
  const bool wide = LoadLeU16(packet) == 0x02C5;
  if (length < (wide ? 30u : 27u)) return;
  const std::string name = NoticeText(packet + 2, kNameBytes);
  const uint32_t result = wide ? LoadLeU32(packet + 26) : packet[26];
  static constexpr int kTexts[] = {80, 2060, 2061, 83, 608, 1324, 0, 71, 1388, 1871, 3027, 3226};
  // The chat window comes up whatever the result, a line or none.
  RaiseChatWindow();
  if (result >= std::size(kTexts) || kTexts[result] == 0) return;
  std::string line;
  if (result == 1 || result == 2)
    line = name + GetMsgStr(kTexts[result]);
  else if (result == 8)
    line = NoticeFormat(1388, {name});
  else
    line = GetMsgStr(kTexts[result]);
  NoticeLine(line, result == 2 ? kChatCyan : kChatRed);
}

void CFormattedNoticePackets::OnNotice09BB(const uint8_t* packet, size_t length) {
  if (length < 6) return;
  const int16_t code = LoadLeI16(packet + 2);
  const int16_t value = LoadLeI16(packet + 4);
  int msg = 0;
  if (code == 0) msg = 2496;
  if (code == 2) msg = 2497;
  // The guild storage's answers decide what the storage window takes in.
  if (code == 3) {
    SessionInventory().StorageModeFlag() = 1;
    msg = 2498;
  }
  if (code == 1) {
    SessionInventory().SetSecondStorageMode(true);
    SessionInventory().StorageModeValue() = value;
    if (value == 0) msg = 2501;
  }
  if (msg) NoticeMsg(msg, kChatRed);
}

void CFormattedNoticePackets::OnNotice09A6(const uint8_t* packet, size_t length) {
  if (length < 12) return;
  const int16_t code = LoadLeI16(packet + 10);
  if (code == 0) {
    m_game.MapState().m_accountValues = {LoadLeI32(packet + 2), LoadLeI32(packet + 6)};
    if (!DeleteWnd(kWndAccountValues)) MakeWnd(kWndAccountValues);
    return;
  }
  NoticeMsg(code == 2 ? 3031 : 2454, kChatRed);
}

void CFormattedNoticePackets::OnNotice0289(const uint8_t* packet, size_t length) {
  if (length < 12) return;
  const uint16_t code = LoadLeU16(packet + 10);
  static constexpr int kTexts[] = {54, 1227, 1228, 56, 1229, 1230, 1254, 1813, 1814, 1572};
  if (code >= std::size(kTexts)) return;
  if (code == 0 || code == 8) {
    // The balances after the purchase, which the cash list of the NPC shop
    // shows and its purchase checks.
    SessionStatus().m_cashPoints = LoadLeI32(packet + 2);
    SessionStatus().m_bonusPoints = LoadLeI32(packet + 6);
    if (UIWindow* shop = GetWnd(kWndItemShop)) shop->Invalidate();
  }
  NoticeMsg(kTexts[code], code == 0 ? kChatCyan : kChatRed, 0, kNoticeRaise);
}
