#include "mode/packets/rank_notice_packets.h"

#include <algorithm>
#include <cstdarg>
#include <string>

#include "app/chat_colour.h"
#include "app/globals.h"
#include "app/text_util.h"
#include "mode/packets/notice_lines.h"
#include "mode/packets/packet_body.h"
#include "mode/packets/shop_packets.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/text_helpers.h"
#include "ui/ui_window.h"
#include "world/game_mode_state.h"
#include "world/mode_marks.h"

namespace {

using plat::LoadLeI16;
using plat::LoadLeI32;
using plat::LoadLeU16;
using plat::LoadLeU32;

constexpr size_t kNameBytes = 24;
constexpr int kRankPlaces = 10;
constexpr size_t kHuntingTextMax = 5000;
constexpr size_t kListLineMax = 511;

// A rank list's header and colours; an unknown type has the plain rule and
// colour 0, which the chat window shows white.
struct RankStyle {
  const char* header;
  uint32_t headerColour;
  uint32_t lineColour;
};
constexpr char kRule[] = "===========================================";
constexpr RankStyle kRankStyles[] = {
    {"========== BLACKSMITH RANK ============", 0x9B9B9B, 0xCDCDCD},
    {"=========== ALCHEMIST RANK =============", 0x9BCD9B, 0xCDFFCD},
    {"============ TAEKWON RANK =============", 0xCD9B9B, 0xFFCDCD},
    {"=========== KILLER RANK ==============", 0x9B9B9B, 0xCDCDCD},
};
constexpr RankStyle kPlainRank = {kRule, 0, 0};
// The rank-points texts by rank type, in that type's line colour.
constexpr int kRankPointTexts[] = {901, 902, 926, 953};

const RankStyle& StyleOf(int type) {
  return type >= 0 && type < static_cast<int>(std::size(kRankStyles)) ? kRankStyles[type] : kPlainRank;
}

// printf of one of this file's own formats.
std::string Printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printed(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out;
  FormatStringV(out, format, args);
  va_end(args);
  return out;
}

// A number as text, zero-padded to width digits.
std::string Padded(int value, int width) {
  std::string out;
  return FormatString(out, "%0*d", width, value);
}
std::string Num(int64_t value) { return std::to_string(value); }

// A text of this program (UTF-8) in the service's code page with each
// conversion taking the next value.
std::string Localised(const char* utf8, std::initializer_list<std::string> values) {
  return FormatTableText(NoticeLocal(utf8).c_str(), values);
}

// r seconds as (hours, minutes, seconds).
struct Hms {
  int h, m, s;
};
Hms Split(int32_t r) { return {r / 3600, (r / 60) % 60, r % 60}; }

// The billing summary of the plan flags of kinds 0x8000 to 0x80FF.
std::string PlanLine(int flags, int32_t endTime, int32_t remaining, int32_t now) {
  std::string line;
  if (flags & 0x20) line += NoticeLocal("(PC방-실버) ");
  if (flags & 0x40) line += NoticeLocal("(PC방-골드) ");
  if (flags & 0x80) line += NoticeLocal("(PC방-스페셜) ");
  if (!(flags & 0x01)) return line;
  line += NoticeLocal("프리미엄 정액 요금제");
  if (flags & 0x10) return line + " + Advanced Package";
  if (flags & 0x02) line += " + Exp UP";
  if (flags & 0x04) line += " + Item UP";
  if (flags & 0x08) line += " + Death Down";
  const plat::LocalTime end = plat::ToLocalTime(endTime);
  const Hms r = Split(remaining);
  const bool ends = endTime > now;
  if (ends && remaining > 0)
    line += Localised(" (종료일시 : %04d/%02d/%02d , 남은시간 : %d 시간 %d 분 %d 초)",
                      {Padded(end.year, 4), Padded(end.month, 2), Padded(end.day, 2), Num(r.h), Num(r.m), Num(r.s)});
  else if (ends && remaining == 0)
    line += Localised(" (종료일시 : %04d/%02d/%02d )", {Padded(end.year, 4), Padded(end.month, 2), Padded(end.day, 2)});
  else if (!ends && remaining > 0)
    line += Localised(" (남은시간 : %d 시간 %d 분 %d 초)", {Num(r.h), Num(r.m), Num(r.s)});
  return line;
}

// The billing summary of kind 100 (mixed, flat, metered or free plan).
std::string MixedPlanLine(int32_t endTime, int32_t remaining, int32_t now) {
  if (remaining < 0) return {};
  const plat::LocalTime end = plat::ToLocalTime(endTime);
  const Hms r = Split(remaining);
  const bool ends = endTime > now;
  if (ends && remaining > 0)
    return Localised("귀하는 혼합요금제 사용자 입니다. (종료일시 : %04d/%02d/%02d , 남은시간 : %d 시간 %d 분 %d 초)",
                     {Padded(end.year, 4), Padded(end.month, 2), Padded(end.day, 2), Num(r.h), Num(r.m), Num(r.s)});
  if (ends)
    return Localised("귀하는 정액요금제 사용자 입니다. (종료일시 : %04d 년 %02d 월 %02d 일 %02d 시 %02d 분 %02d 초)",
                     {Padded(end.year, 4), Padded(end.month, 2), Padded(end.day, 2), Padded(end.hour, 2),
                      Padded(end.minute, 2), Padded(end.second, 2)});
  if (remaining > 0)
    return Localised("귀하는 정량요금제 사용자 입니다. (남은시간 : %d 시간 %d 분 %d 초)",
                     {Num(r.h), Num(r.m), Num(r.s)});
  return NoticeLocal("귀하는 무료요금제 사용자 입니다.");
}

void RaisedTwice(const std::string& line, uint32_t colour) { NoticeLine(line, colour, 0, kNoticeRaise | kNoticeTwice); }

}  // namespace

std::span<const PacketRoute<CRankNoticePackets>> CRankNoticePackets::Routes() {
  using C = CRankNoticePackets;
  static constexpr PacketRoute<C> kRoutes[] = {{0x097D, &C::OnRankList},       {0x097E, &C::OnRankPoints},
                                               {0x027A, &C::OnHuntingList},    {0x01C2, &C::OnPlanTime},
                                               {0x01C1, &C::OnBillingInfo},    {0x0214, &C::OnStatDump},
                                               {0x0293, &C::OnBossNotice},     {0x0298, &C::OnItemTimeNotice},
                                               {0x08B1, &C::OnItemListNotice}, {0x09D7, &C::OnResultsWindow}};
  return kRoutes;
}

void CRankNoticePackets::OnRankList(const uint8_t* packet, size_t length) {
  if (length < 288) return;
  const RankStyle& style = StyleOf(LoadLeU16(packet + 2));
  NoticeLine(style.header, style.headerColour);
  for (int i = 0; i < kRankPlaces; ++i) {
    const std::string name = NoticeText(packet + 4 + static_cast<size_t>(i) * kNameBytes, kNameBytes);
    const int32_t points = LoadLeI32(packet + 244 + 4 * i);
    NoticeLine(Printed("[ %2d ] %-18s  :  %4d POINT", i + 1, name.c_str(), points), style.lineColour);
  }
  NoticeLine(kRule, style.headerColour);
  NoticeLine(Printed("MY POINT    :  %4d POINT ", LoadLeI32(packet + 284)), style.lineColour);
  NoticeLine(kRule, style.headerColour);
}

void CRankNoticePackets::OnRankPoints(const uint8_t* packet, size_t length) {
  if (length < 12) return;
  const int type = LoadLeI16(packet + 2);
  if (type < 0 || type >= static_cast<int>(std::size(kRankPointTexts))) return;
  const std::string line = NoticeFormat(kRankPointTexts[type],
                                        {std::to_string(LoadLeI32(packet + 4)), std::to_string(LoadLeI32(packet + 8))});
  NoticeLine(line, StyleOf(type).lineColour);
}

void CRankNoticePackets::OnHuntingList(const uint8_t* packet, size_t length) {
  const std::span<const uint8_t> body = VariableBody({packet, length}, 4);
  if (body.empty()) return;
  const size_t n = std::min(body.size() - 4, kHuntingTextMax);
  NoticeLine("=========== HUNTING LIST =============", 0x9BCD9B);
  NoticeLine(std::string(plat::FixedTextView(packet + 4, n)), 0xCDFFCD);
  NoticeLine("========================================", 0x9BCD9B);
}

void CRankNoticePackets::OnPlanTime(const uint8_t* packet, size_t length) {
  if (length < 10) return;
  const uint32_t plan = LoadLeU32(packet + 2);
  const int32_t seconds = LoadLeI32(packet + 6);
  if (g_serviceType == 6) {
    NoticeLine(Printed("Sisa waktu voucher kamu adalah %d menit.", seconds / 60), kChatWhite);
    return;
  }
  if (g_serviceType != 0) return;
  const char* text = plan == 100   ? "개인 정액제 시간이 %d분 %d초 남았습니다."
                     : plan == 200 ? "개인 정량제 시간이 %d분 %d초 남았습니다."
                     : plan == 300 ? "PC방 정량제 시간이 %d분 %d초 남았습니다."
                                   : nullptr;
  if (text) NoticeLine(Localised(text, {Num(seconds / 60), Num(seconds % 60)}), kChatWhite);
}

void CRankNoticePackets::OnBillingInfo(const uint8_t* packet, size_t length) {
  if (length < 14) return;
  const int32_t kind = LoadLeI32(packet + 2);
  const int32_t endTime = LoadLeI32(packet + 6);
  const int32_t remaining = LoadLeI32(packet + 10);
  const int32_t now = plat::GetTimeSeconds();
  std::string line;
  if (g_serviceType == 3) {
    if (kind == 1) line = NoticeFormat(1124, {std::to_string(LoadLeU32(packet + 6) / 86400 + 1)});
    const Hms r = Split(remaining);
    if (kind == 2) line = NoticeFormat(1125, {std::to_string(r.h), std::to_string(r.m), std::to_string(r.s)});
  } else if (kind >= 0x8000 && kind <= 0x80FF) {
    line = PlanLine(kind & 0xFF, endTime, remaining, now);
  } else if (kind == 100) {
    line = MixedPlanLine(endTime, remaining, now);
  } else if (kind == 1000) {
    line = NoticeLocal("PC방의 요금제 정보는 요청할 수 없습니다.");
  } else if (kind == 10000) {
    line = NoticeLocal("귀하는 Pellum 2시간 무료요금제 사용자 입니다.");
  } else {
    line = NoticeLocal("과금정보 요청에 실패 했습니다.");
  }
  NoticeLine(CutTextToBytes(line, kListLineMax), kChatWhite);
}

void CRankNoticePackets::OnStatDump(const uint8_t* packet, size_t length) {
  if (length < 42) return;
  const auto v = [&](int i) { return static_cast<int>(packet[2 + 2 * i]); };
  const auto std_ = [&](int i) { return static_cast<int>(packet[3 + 2 * i]); };
  const auto w = [&](size_t at) { return static_cast<int>(LoadLeI16(packet + at)); };
  NoticeLine(Printed("             STR=%3d      AGI=%3d      VIT=%3d      INT=%3d      DEX=%3d      LUK=%d", v(0), v(1),
                     v(2), v(3), v(4), v(5)),
             kChatYellow);
  NoticeLine(Printed("standard STR=%3d      AGI=%3d      VIT=%3d      INT=%3d      DEX=%3d      LUK=%2d", std_(0),
                     std_(1), std_(2), std_(3), std_(4), std_(5)),
             kChatSpringGreen);
  NoticeLine(Printed("    attPower=%3d    refiningPow=%3d    MAXmatPow=%3d    MINmatPower=%3d       ASPD=%3d", w(14),
                     w(16), w(18), w(20), w(38)),
             kChatYellow);
  NoticeLine(Printed("itemdefPow=%3d     plusdefPow=%3d    mdefPower=%3d    plusmdefPow=%3d    plusASPD=%3d", w(22),
                     w(24), w(26), w(28), w(40)),
             kChatSpringGreen);
  NoticeLine(Printed("hitSuccessVal=%3d    avoidSuccessVal=%3d    plusAvoidSuccessValue=%3d", w(30), w(32), w(34)),
             kChatYellow);
}

void CRankNoticePackets::OnBossNotice(const uint8_t* packet, size_t length) {
  if (length < 70) return;
  const std::string name = NoticeText(packet + 19, length - 19);
  m_game.Marks().m_bossCellX = -1;
  m_game.Marks().m_bossCellY = -1;
  const uint8_t kind = packet[2];
  if (kind == 0) {
    NoticeMsg(1223, kChatWhite, 0, kNoticeRaise | kNoticeTwice);
    return;
  }
  if (kind > 3) return;
  if (kind == 1 || kind == 2) {
    m_game.Marks().m_bossCellX = LoadLeI32(packet + 3);
    m_game.Marks().m_bossCellY = LoadLeI32(packet + 7);
  }
  const int a = LoadLeU16(packet + 11);
  const int b = LoadLeU16(packet + 13);
  if (kind == 2) RaisedTwice(NoticeFormat(1225, {name}), kChatWhite);
  if (kind == 3) {
    if (a == 0 && b == 1)
      RaisedTwice(NoticeFormat(1261, {name}), kChatWhite);
    else
      RaisedTwice(NoticeFormat(1224, {name, std::to_string(a), std::to_string(b)}), kChatWhite);
  }
}

void CRankNoticePackets::OnItemTimeNotice(const uint8_t* packet, size_t length) {
  if (length < 8) return;
  const std::string name = NoticeItemName(LoadLeU16(packet + 2));
  const uint32_t seconds = LoadLeU32(packet + 4);
  const uint32_t minutes = seconds / 60;
  if (minutes != 0)
    RaisedTwice(NoticeFormat(1256, {name, std::to_string(minutes)}), kChatYellow);
  else
    RaisedTwice(NoticeFormat(1270, {name, std::to_string(seconds)}), kChatYellow);
  if (minutes == 1) RaisedTwice(NoticeFormat(1257, {name}), kChatYellow);
}

void CRankNoticePackets::OnItemListNotice(const uint8_t* packet, size_t length) {
  const std::span<const uint8_t> body = VariableBody({packet, length}, 4);
  if (body.empty()) return;
  std::string list;
  for (size_t at = 4; at + 2 <= body.size(); at += 2) {
    if (at > 4) list += ", ";
    list += NoticeItemName(LoadLeU16(body.data() + at));
  }
  NoticeLine(NoticeFormat(2087, {CutTextToBytes(list, kListLineMax)}), kChatRed, 0, kNoticeRaise);
}

void CRankNoticePackets::OnResultsWindow(const uint8_t* packet, size_t length) {
  // The exchange shop's result list in its short form.
  if (!ShowExchangeResults(packet, length, kShortResultRecord)) return;
  if (packet[4] == 0) NoticeMsg(3043, kChatRed, 0, kNoticeRaise);
}
