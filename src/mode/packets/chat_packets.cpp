#include "mode/packets/chat_packets.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "3dlib/world.h"
#include "app/auto_reply.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "mode/chat/command_switches.h"
#include "mode/game_mode.h"
#include "mode/packets/map_packet_helpers.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "session/login_records.h"
#include "session/session_ids.h"
#include "session/session_name_tables.h"
#include "session/session_option_switches.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "ui/balloon_text.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/markup.h"
#include "ui/msg_str.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/chat/whisper_wnd.h"
#include "world/actor_msgs.h"
#include "world/game_actor.h"
#include "world/mode_balloons.h"
#include "world/mode_social.h"

namespace {

enum ChatPacket : uint16_t {
  kActorChat = 0x008D,
  kOwnChat = 0x008E,
  kPartyChat = 0x0109,
  kGuildChat = 0x017F,
  kSenderBlockChat = 0x02DC,
  kColouredTalk = 0x02C1,
  kKind20Chat = 0x098E,
  kCharacterAnnouncement = 0x07DD,
  kEmotion = 0x00C0,
  kWhisper = 0x0097,
  kWhisperWithId = 0x09DE,
  kWhisperResult = 0x09DF,
  kBroadcast = 0x009A,
  kColouredBroadcast = 0x01C3,
  kNumberNotice = 0x027B,
  kRateNoticeOld = 0x08CB,
  kRateNotice = 0x097B,
};

// Chat kinds (the notice kind is the one every packet family uses).
using mappk::kKindNotice;
constexpr int kKindPublic = 1, kKindWhisper = 2, kKindParty = 3, kKindGuild = 4, kKindSsss = 13, kKindKind20 = 20,
              kKindBroadcast = 22;

constexpr size_t kChatTextMax = 361;  // text bytes of the plain chat packets
constexpr size_t kBlockChatMax = 256;
constexpr size_t kTalkTextMax = 255;
constexpr size_t kKind20Max = 220;
constexpr size_t kKind20Copy = 219;
constexpr size_t kBroadcastMax = 1023;
constexpr size_t kColouredBroadcastMax = 255;
constexpr size_t kNameBytes = 24;
constexpr int kBalloonWidth = 72;
// ARGB without alpha: a whisper notice's balloon shows without the dark box
// the broadcasts have behind them.
constexpr uint32_t kWhisperBalloonBackdrop = 0x00FFFF;

constexpr int kMsgLooksLikeFriend = 917;
constexpr int kMsgLooksLikeMember = 919;
constexpr int kMsgAutoReply = 941;
constexpr int kMsgWhisperFailed = 148;
constexpr int kMsgWhisperRefused = 149;
constexpr int kMsgWhisperBlocked = 150;
constexpr int kMsgAnnouncement = 1930;
constexpr int kMsgNumberNotice = 1271;
constexpr int kMsgNoticeMinus50 = 1124;
constexpr int kMsgNoticeMinus100 = 1125;
constexpr int kMsgRateHeaders[3] = {1933, 1934, 1935};
constexpr int kMsgRateLine = 3032;

uint32_t RgbToGdi(uint32_t rgb) { return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF); }

void BroadcastDisplay(const std::string& text, uint32_t colour, int kind, const char* extra = nullptr) {
  SendWndMgrMsg(kMgrMsgBroadcastLine, reinterpret_cast<intptr_t>(text.c_str()), colour, kind,
                reinterpret_cast<intptr_t>(extra));
}

// The open chat room's window, or null.
UIWindow* ChatRoom() { return GetWnd(kWndChatRoom); }

void RoomLine(UIWindow* room, const std::string& text, uint32_t colour) {
  room->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>(text.c_str()), colour, kKindPublic, 0);
}

void Log(CGameMode& mode, const std::string& text) {
  if (SessionOptions().m_bAutoSaveChat) mode.WriteChatLog(text.c_str());
}

void Filter(std::string& text) {
  if (g_forbiddenWordFilter.HasForbiddenWord(text)) g_forbiddenWordFilter.MaskText(text);
}

bool NoTalk() { return g_commandSwitches.noTalkMsg != 0 || g_commandSwitches.noTalkMsg2 != 0; }

bool Ignored(uint32_t accountId) { return SessionSocial().IsIgnoredActor(static_cast<int>(accountId)); }

uint32_t OwnAccount() { return static_cast<uint32_t>(SessionStatus().m_accountId); }

std::string OwnName() {
  const char* name = SessionStatus().GetCharacterName();
  return name ? name : "";
}

// The text of a packet from offset to the end, ending at its first zero.
std::string TextFrom(const uint8_t* packet, size_t length, size_t offset, size_t max = SIZE_MAX) {
  if (offset >= length) return {};
  const size_t n = std::min(length - offset, max);
  return std::string(plat::FixedTextView(packet + offset, n));
}

// The text length of a variable packet, when it lies in [min, max].
bool TextLength(size_t length, size_t offset, size_t min, size_t max, size_t* n) {
  if (length < offset) return false;
  *n = length - offset;
  return *n >= min && *n <= max;
}

CGameActor* ActorOf(const CGameMode& mode, uint32_t id) {
  return mode.m_world ? mode.m_world->GetGameActor(id) : nullptr;
}

CGameActor* PlayerOf(const CGameMode& mode) { return mode.m_world ? mode.m_world->GetPlayer<CGameActor>() : nullptr; }

void Balloon(CGameActor* actor, const std::string& text, uint32_t colour = 0) {
  if (actor) actor->SendMsg(nullptr, kActorMsgTalk, reinterpret_cast<intptr_t>(text.c_str()), colour, 0, 0);
}

}  // namespace

// --- Chat lines and talk balloons ----------------------------------------------

std::span<const PacketRoute<CChatPackets>> CChatPackets::Routes() {
  using C = CChatPackets;
  static constexpr PacketRoute<C> kRoutes[] = {{kActorChat, &C::OnActorChat},
                                               {kOwnChat, &C::OnOwnChat},
                                               {kPartyChat, &C::OnPartyChat},
                                               {kGuildChat, &C::OnGuildChat},
                                               {kSenderBlockChat, &C::OnSenderBlockChat},
                                               {kColouredTalk, &C::OnColouredTalk},
                                               {kKind20Chat, &C::OnKind20Chat},
                                               {kCharacterAnnouncement, &C::OnCharacterAnnouncement},
                                               {kEmotion, &C::OnEmotion},
                                               {kWhisper, &C::OnWhisper},
                                               {kWhisperWithId, &C::OnWhisperWithId},
                                               {kWhisperResult, &C::OnWhisperResult},
                                               {kBroadcast, &C::OnBroadcast},
                                               {kColouredBroadcast, &C::OnColouredBroadcast},
                                               {kNumberNotice, &C::OnNumberNotice},
                                               {kRateNoticeOld, &C::OnRateNotice},
                                               {kRateNotice, &C::OnRateNotice}};
  return kRoutes;
}

void CChatPackets::OnActorChat(const uint8_t* packet, size_t length) {
  size_t n = 0;
  if (!TextLength(length, 8, 1, kChatTextMax, &n)) return;
  const uint32_t speaker = plat::LoadLe<uint32_t>(packet + 4);
  if (Ignored(speaker)) return;
  std::string text = TextFrom(packet, length, 8);
  CGameActor* actor = ActorOf(m_mode, speaker);
  if (actor && actor->m_objectType == 0) Filter(text);
  if (UIWindow* room = ChatRoom()) {
    RoomLine(room, text, kChatDarkGrey);
  } else {
    if (IsYellowAID(speaker)) {
      ShowChatLine(text, g_serviceType == 5 ? kChatCyan : g_serviceType == 10 ? kChatOrange : kChatYellow, kKindPublic);
    } else if (!NoTalk()) {
      ShowChatLine(text, kChatWhite, kKindPublic);
    }
    Balloon(actor, text);
  }
  Log(m_mode, text);
}

void CChatPackets::OnOwnChat(const uint8_t* packet, size_t length) {
  size_t n = 0;
  if (!TextLength(length, 4, 1, kChatTextMax, &n)) return;
  std::string text = TextFrom(packet, length, 4);
  Filter(text);
  if (UIWindow* room = ChatRoom()) {
    RoomLine(room, text, kChatDarkGreen);
  } else {
    ShowChatLine(text, kChatGreen, kKindPublic);
    Balloon(PlayerOf(m_mode), text);
  }
  Log(m_mode, text);
}

void CChatPackets::OnPartyChat(const uint8_t* packet, size_t length) {
  size_t n = 0;
  if (!TextLength(length, 8, 1, kChatTextMax, &n)) return;
  const uint32_t sender = plat::LoadLe<uint32_t>(packet + 4);
  std::string text = TextFrom(packet, length, 8);
  Filter(text);
  if (sender == OwnAccount()) {
    ShowChatLine(text, kChatGold, kKindParty);
    Balloon(PlayerOf(m_mode), text);
  } else {
    RaiseChatWindow();
    ShowChatLine(text, kChatPink, kKindParty);
    Balloon(ActorOf(m_mode, sender), text);
  }
  Log(m_mode, text);
}

void CChatPackets::OnGuildChat(const uint8_t* packet, size_t length) {
  size_t n = 0;
  if (!TextLength(length, 4, 1, kChatTextMax, &n)) return;
  std::string text = TextFrom(packet, length, 4);
  Filter(text);
  if (g_commandSwitches.noTalkMsg2 != 0) return;
  ShowChatLine(text, kChatLightGreen, kKindGuild);
  Log(m_mode, text);
}

void CChatPackets::OnSenderBlockChat(const uint8_t* packet, size_t length) {
  size_t n = 0;
  if (!TextLength(length, 32, 1, kBlockChatMax, &n)) return;
  const uint32_t speaker = plat::LoadLe<uint32_t>(packet + 4);
  if (Ignored(speaker)) return;
  std::string text = TextFrom(packet, length, 32);
  Filter(text);
  if (!NoTalk()) ShowChatLine(text, kChatRose, kKindPublic);
  Balloon(ActorOf(m_mode, speaker), text);
  Log(m_mode, text);
}

void CChatPackets::OnColouredTalk(const uint8_t* packet, size_t length) {
  if (length < 12) return;
  const uint32_t speaker = plat::LoadLe<uint32_t>(packet + 4);
  if (Ignored(speaker)) return;
  const uint32_t colour = plat::LoadLe<uint32_t>(packet + 8);
  // A text past 255 bytes is cut at a character boundary.
  const std::string text = CutTextToBytes(TextFrom(packet, length, 12), kTalkTextMax);
  ShowChatLine(text, colour, kKindNotice);
  Balloon(ActorOf(m_mode, speaker), text, colour);
  Log(m_mode, text);
}

void CChatPackets::OnKind20Chat(const uint8_t* packet, size_t length) {
  if (length < 28 || length - 28 > kKind20Max) return;
  std::string text = CutTextToBytes(TextFrom(packet, length, 28), kKind20Copy);
  Filter(text);
  if (g_commandSwitches.noTalkMsg2 == 0) ShowChatLine(text, kChatLightRed, kKindKind20);
}

void CChatPackets::OnCharacterAnnouncement(const uint8_t* packet, size_t length) {
  if (length < 34) return;
  const std::string name(plat::FixedTextView(packet + 2, kNameBytes));
  const int32_t classId = plat::LoadLe<int32_t>(packet + 26);
  const int32_t number = plat::LoadLe<int32_t>(packet + 30);
  const char* className = SessionNameTables().GetJobClassName(classId);
  const std::string text =
      CutTextToBytes(FormatTableText(GetMsgStr(kMsgAnnouncement), {std::to_string(number), name, className}), 255);
  if (UIWindow* room = ChatRoom()) {
    RoomLine(room, text, kChatDarkGrey);
  } else if (!NoTalk()) {
    ShowChatLine(text, kChatCyan, kKindPublic);
  }
  Log(m_mode, text);
}

void CChatPackets::OnEmotion(const uint8_t* packet, size_t length) {
  if (length < 7) return;
  const uint32_t id = plat::LoadLe<uint32_t>(packet + 2);
  if (Ignored(id)) return;
  CGameActor* actor = id == OwnAccount() ? PlayerOf(m_mode) : ActorOf(m_mode, id);
  if (actor) actor->SendMsg(nullptr, kActorMsgEmotion, packet[6], 0, 0, 0);
}

namespace {

// --- Broadcasts and the top-centre balloons --------------------------------------

// Lines of at most 72, each in the colour.
void FillLines(UITransBalloonText* balloon, const std::string& text, uint32_t colour) {
  std::vector<std::string> lines;
  SplitTextLines(text, lines, kBalloonWidth);
  if (lines.empty()) lines.emplace_back();
  balloon->m_lines.clear();
  balloon->m_lineColours.clear();
  balloon->SetLine(lines[0], colour);
  for (size_t i = 1; i < lines.size(); ++i) balloon->AddLine(lines[i], colour);
}

// "#" at 0 < p < L: the text before it, then from the first ":" (0 < c < L).
bool CutAtHash(std::string* text) {
  const size_t p = text->find('#');
  if (p == std::string::npos || p == 0) return false;
  std::string shown = text->substr(0, p);
  const size_t c = text->find(':');
  if (c != std::string::npos && c > 0) shown += text->substr(c);
  *text = shown;
  return true;
}

// Up to six hexadecimal digits as a number.
uint32_t HexValue(std::string_view digits) {
  uint32_t value = 0;
  for (char ch : digits.substr(0, 6)) {
    int d = -1;
    if (ch >= '0' && ch <= '9') d = ch - '0';
    if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
    if (d < 0) break;
    value = value << 4 | static_cast<uint32_t>(d);
  }
  return value;
}

// Up to six hexadecimal digits as an RGB number, turned into GDI order.
uint32_t HexColour(std::string_view digits) { return RgbToGdi(HexValue(digits)); }

}  // namespace

void CChatPackets::PlaceBroadcast() {
  UITransBalloonText* b = mappk::LiveBalloon(m_broadcastBalloon);
  if (!b) return;
  b->Move(mappk::TopBalloonX(b), mappk::kTopBalloonY);
  if (UITransBalloonText* notice = mappk::LiveBalloon(m_mode.Balloons().m_noticeWnd))
    notice->Move(notice->m_x, b->m_y + b->m_h + mappk::kTopBalloonGap);
}

// The broadcast balloon with a text (whispers with the notice flag too).
void CChatPackets::ShowBroadcastBalloon(const std::string& text, uint32_t colour, uint32_t backdrop) {
  UITransBalloonText* b = mappk::MakeTopBalloon(m_broadcastBalloon);
  if (!b) return;
  m_broadcastBalloonTime = plat::GetTickMs();
  if (backdrop) b->SetBackdropColor(backdrop);
  FillLines(b, text, colour);
  PlaceBroadcast();
}

void CChatPackets::OnFrame() { mappk::ExpireTopBalloon(m_broadcastBalloon, m_broadcastBalloonTime); }

void CChatPackets::OnBroadcast(const uint8_t* packet, size_t length) {
  if (length < 4) return;
  const std::string text = TextFrom(packet, length, 4, kBroadcastMax);
  const size_t L = text.size();
  std::string keyword = L >= 4 ? text.substr(0, 4) : std::string();
  for (char& ch : keyword)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');

  std::string shown = text;
  std::string font;
  uint32_t colour = kChatYellow;
  int kind = kKindBroadcast;
  bool notice = false;
  if (keyword == "tool") {
    colour = HexColour(std::string_view(text).substr(4));
    shown = L > 10 ? text.substr(10) : std::string();
  } else if (keyword == "blue" || keyword == "\xBA\xED\xB7\xE7") {
    colour = kChatCyan;
    shown = text.substr(4);
  } else if (keyword == "micc") {
    // The font name is zero-padded inside the text: the fields after it are
    // read from the packet's bytes, not from the text that ends at the pad.
    const size_t copied = std::min(length - 4, kBroadcastMax);
    if (copied < 34) return;
    const uint8_t* raw = packet + 4;
    font = std::string(plat::FixedTextView(raw + 4, kNameBytes));
    colour = HexValue(std::string_view(reinterpret_cast<const char*>(raw) + 28, 6));
    shown = std::string(plat::FixedTextView(raw + 34, copied - 34));
    Filter(shown);
    kind = kKindNotice;
    notice = true;
  } else if (keyword == "ssss") {
    shown = text.substr(4);
    kind = kKindSsss;
    notice = true;
  } else if (CutAtHash(&shown)) {
    notice = true;
  }

  RaiseChatWindow();
  const char* extra = font.empty() ? nullptr : font.c_str();
  ShowChatLine(shown, colour, kind, extra);
  if (keyword != "ssss") BroadcastDisplay(shown, colour, kind, extra);
  const std::string balloonText = ExpandNaviLinks(ConvertChatText(shown));
  if (notice) {
    if (UITransBalloonText* n = mappk::TouchNoticeBalloon(m_mode)) {
      FillLines(n, balloonText, colour);
      mappk::PlaceNoticeBalloon(m_mode, &m_broadcastBalloon);
    }
  } else {
    ShowBroadcastBalloon(balloonText, colour);
  }
}

void CChatPackets::OnColouredBroadcast(const uint8_t* packet, size_t length) {
  if (length < 16) return;
  const uint32_t colour = RgbToGdi(plat::LoadLe<uint32_t>(packet + 4) & 0xFFFFFF);
  const int16_t fontHeight = plat::LoadLe<int16_t>(packet + 10);
  std::string text = CutTextToBytes(TextFrom(packet, length, 16), kColouredBroadcastMax);
  Filter(text);
  CutAtHash(&text);
  // The chat window gets the item links as sent (it shows them as links of
  // its own); only the balloon shows their names.
  const std::string chat = ExpandNaviLinks(text);
  if (UITransBalloonText* n = mappk::TouchNoticeBalloon(m_mode)) {
    n->m_lines.clear();
    n->m_lineColours.clear();
    n->SetText(ConvertChatText(chat), kBalloonWidth);
    n->SetFontHeight(fontHeight);
    n->SetTextColor(colour);
    mappk::PlaceNoticeBalloon(m_mode);
  }
  RaiseChatWindow();
  ShowChatLine(chat, colour, kKindBroadcast);
  BroadcastDisplay(chat, colour, kKindBroadcast);
}

void CChatPackets::OnNumberNotice(const uint8_t* packet, size_t length) {
  if (length < 14) return;
  const int32_t a = plat::LoadLe<int32_t>(packet + 2), b = plat::LoadLe<int32_t>(packet + 6),
                c = plat::LoadLe<int32_t>(packet + 10);
  std::string text =
      FormatTableText(GetMsgStr(kMsgNumberNotice), {std::to_string(a), std::to_string(b), std::to_string(c)});
  // The pass texts are formatted elsewhere with a time; here there is none
  // to give, and a placeholder shows as nothing rather than as itself.
  if (g_serviceType == 15 && a == -50) text = FormatTableText(GetMsgStr(kMsgNoticeMinus50), {});
  if (g_serviceType == 15 && a == -100) text = FormatTableText(GetMsgStr(kMsgNoticeMinus100), {});
  if (g_serviceType == 12) text = FormatTableText(GetMsgStr(kMsgNoticeMinus100), {});
  UITransBalloonText* n = mappk::TouchNoticeBalloon(m_mode);
  if (!n || text.empty()) return;
  n->m_lines.clear();
  n->m_lineColours.clear();
  n->SetText(text, kBalloonWidth);
  n->SetTextColor(kChatLightOrange);
  mappk::PlaceNoticeBalloon(m_mode);
  if (g_serviceType == 0) ShowChatLine(text, kChatLightOrange, kKindNotice);
}

namespace {

// A value of the rate line: a rate (thousandths as a floating-point number)
// or the server's name.
struct RateValue {
  double rate = 0;
  std::string text;
  bool isText = false;
};

RateValue Rate(int32_t thousandths) { return {thousandths * 0.001, {}, false}; }

// One conversion of the rate line with its value. The conversion text holds
// only flags, digits and a point before a conversion that takes the value's
// type (checked by the caller); the output is bounded by the buffer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string PrintedValue(const std::string& spec, double value) {
  char buffer[512] = {};
  std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
  return buffer;
}
std::string PrintedValue(const std::string& spec, const std::string& value) {
  char buffer[512] = {};
  std::snprintf(buffer, sizeof buffer, spec.c_str(), value.c_str());
  return buffer;
}
#pragma GCC diagnostic pop

// The rate line's message text with the five values: a floating conversion
// prints its rate with the conversion's flags, width and precision, a string
// conversion the name; a conversion that does not fit its value shows the
// value as plain text.
std::string FormatRateLine(const char* format, const std::vector<RateValue>& args) {
  std::string out;
  size_t next = 0;
  for (const char* p = format ? format : ""; *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    if (p[1] == '%') {
      out += '%';
      ++p;
      continue;
    }
    std::string spec = "%";
    const char* q = p + 1;
    while (*q && std::string_view("-+ #0").find(*q) != std::string_view::npos) spec += *q++;
    // Width and precision of at most three digits each keep the output in
    // the buffer's reach.
    const auto digits = [&] {
      size_t n = 0;
      for (; *q >= '0' && *q <= '9'; ++n) spec += *q++;
      return n;
    };
    bool usable = digits() <= 3;
    if (*q == '.') {
      spec += *q++;
      usable = digits() <= 3 && usable;
    }
    while (*q == 'l' || *q == 'h') ++q;  // the values are passed at their own size
    if (!usable || !*q || std::string_view("sdiufgeFGE").find(*q) == std::string_view::npos) {
      out += *p;
      continue;
    }
    const char conversion = *q;
    p = q;
    if (next >= args.size()) continue;
    const RateValue& value = args[next++];
    const bool fits =
        value.isText ? conversion == 's' : std::string_view("fgeFGE").find(conversion) != std::string_view::npos;
    if (!fits) {
      out += value.isText ? value.text : PrintedValue("%g", value.rate);
    } else {
      out += value.isText ? PrintedValue(spec + 's', value.text) : PrintedValue(spec + conversion, value.rate);
    }
  }
  return out;
}

}  // namespace

void CChatPackets::OnRateNotice(const uint8_t* packet, size_t length) {
  if (length < 16 + 13) return;
  const size_t n = (length - 16) / 13;
  int32_t kinds[4][3] = {};
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* r = packet + 16 + i * 13;
    if (r[0] != 0 && r[0] != 2 && r[0] != 3) continue;
    for (int k = 0; k < 3; ++k) kinds[r[0]][k] = plat::LoadLe<int32_t>(r + 1 + 4 * k);
  }
  // Rate order of the lines: first (offset 4, record 1), second (12, 9), third (8, 5).
  static constexpr size_t kTotalOffset[3] = {4, 12, 8};
  static constexpr int kRecordField[3] = {0, 2, 1};
  const std::string server = SessionLoginData().serverName;
  std::string lines[3];
  for (int i = 0; i < 3; ++i) {
    const int f = kRecordField[i];
    lines[i] = std::string(GetMsgStr(kMsgRateHeaders[i])) +
               FormatRateLine(GetMsgStr(kMsgRateLine),
                              {Rate(plat::LoadLe<int32_t>(packet + kTotalOffset[i])), Rate(kinds[0][f]),
                               Rate(kinds[3][f]), RateValue{0, server, true}, Rate(kinds[2][f])});
  }
  if (UITransBalloonText* b = mappk::TouchNoticeBalloon(m_mode)) {
    b->m_lines.clear();
    b->m_lineColours.clear();
    b->SetLine(lines[0], kChatYellow);
    b->AddLine(lines[1], kChatYellow);
    b->AddLine(lines[2], kChatYellow);
    mappk::PlaceNoticeBalloon(m_mode);
  }
  const std::string rule(66, '=');
  for (const std::string& line : {rule, lines[0], lines[1], lines[2], rule})
    ShowChatLine(line, kChatLightOrange, kKindNotice);
}

namespace {

// --- Whispers ---------------------------------------------------------------------

void AutoReply(CGameMode& mode, const std::string& name, const std::string& text) {
  if (g_commandSwitches.autoMsg == 0) return;
  const std::string prefix = CutTextToBytes(GetMsgStr(kMsgAutoReply), 23);
  if (text.compare(0, prefix.size(), prefix) == 0) return;
  WindowMgr().SetChatMsg(prefix + g_autoReplyText);
  mode.SendMsg(kReqWhisper, reinterpret_cast<intptr_t>(name.c_str()));
}

}  // namespace

void CChatPackets::ShowWhisper(uint32_t senderId, const std::string& name, const std::string& text, bool notice) {
  if (SessionSocial().IsWhisperBlocked(name.c_str()) && !notice) return;
  // A whisper window of the sender (opened now when the options ask for it)
  // takes the line instead of the chat window.
  if (RouteWhisper(name, name + " : " + text, kChatDarkGrey, static_cast<int>(senderId))) {
    AutoReply(m_mode, name, text);
    if (notice)
      ShowBroadcastBalloon(ExpandNaviLinks(ConvertChatText("[ " + name + " ] : " + text)), kChatYellow,
                           kWhisperBalloonBackdrop);
    return;
  }
  const std::string code = senderId != 0 ? CSessionIds::MakeCharCodeText(static_cast<int>(senderId)) : std::string();
  const std::string inParens = code.empty() ? std::string() : " (" + code + ")";
  std::string line;
  if (SessionSocial().HasFriendName(name.c_str())) {
    line = "[ Friend " + name + inParens + " ] : " + text;
  } else if (notice) {
    line = "[ " + name + inParens + " ] : " + text;
  } else if (SessionSocial().HasGuildMemberName(name.c_str())) {
    line = "[ Member " + name + inParens + " ] : " + text;
  } else {
    const int warning = SessionSocial().IsFriendNameLike(name.c_str())        ? kMsgLooksLikeFriend
                        : SessionSocial().IsGuildMemberNameLike(name.c_str()) ? kMsgLooksLikeMember
                                                                              : 0;
    if (warning) {
      ShowChatLine(GetMsgStr(warning), kChatYellow, kKindNotice);
      BroadcastDisplay(GetMsgStr(warning), kChatYellow, kKindNotice);
    }
    line = "( From " + name + (code.empty() ? std::string() : " [" + code + "]") + " ) : " + text;
  }
  if (name != OwnName()) {
    RaiseChatWindow();
    ShowChatLine(line, kChatYellow, notice ? kKindBroadcast : kKindWhisper, name.c_str());
    NoteWhisperName(name);
    if (notice) {
      line = ExpandNaviLinks(ConvertChatText(line));
      ShowBroadcastBalloon(line, kChatYellow, kWhisperBalloonBackdrop);
    }
    Log(m_mode, line);
  }
  AutoReply(m_mode, name, text);
}

void CChatPackets::OnWhisper(const uint8_t* packet, size_t length) {
  if (length < 32) return;
  const std::string name = CutTextToBytes(std::string(plat::FixedTextView(packet + 4, kNameBytes)), 23);
  const bool notice = plat::LoadLe<uint32_t>(packet + 28) != 0;
  ShowWhisper(0, name, TextFrom(packet, length, 32), notice);
}

void CChatPackets::OnWhisperWithId(const uint8_t* packet, size_t length) {
  if (length < 33) return;
  const uint32_t sender = plat::LoadLe<uint32_t>(packet + 4);
  const std::string name = CutTextToBytes(std::string(plat::FixedTextView(packet + 8, kNameBytes)), 23);
  ShowWhisper(sender, name, TextFrom(packet, length, 33), packet[32] != 0);
}

void CChatPackets::OnWhisperResult(const uint8_t* packet, size_t length) {
  if (length < 7) return;
  const uint8_t result = packet[2];
  const uint32_t recipient = plat::LoadLe<uint32_t>(packet + 3);
  const std::string& target = m_mode.Social().m_lastWhisperName;
  const char* extra = target.c_str();
  if (result == 0) {
    const std::string own = OwnName();
    if (RouteWhisper(target, own + " : " + m_mode.Social().m_lastWhisperText, kChatDarkGreen,
                     static_cast<int>(recipient)))
      return;
    const std::string code = CSessionIds::MakeCharCodeText(static_cast<int>(recipient));
    const bool known =
        SessionSocial().HasFriendName(target.c_str()) || SessionSocial().HasGuildMemberName(target.c_str());
    const std::string echo = known ? "[ To " + target + " (" + code + ") ] : " + m_mode.Social().m_lastWhisperText
                                   : "( To " + target + " (" + code + ") : " + m_mode.Social().m_lastWhisperText;
    if (!SessionSocial().TakeGreetingWhisperResult()) {
      RaiseChatWindow();
      ShowChatLine(echo, kChatYellow, kKindWhisper, extra);
    }
    Log(m_mode, echo);
    return;
  }
  const int msg = result == 2 ? kMsgWhisperRefused : result == 3 ? kMsgWhisperBlocked : kMsgWhisperFailed;
  const std::string line = "(" + target + ")" + GetMsgStr(msg);
  if (result == 1 && SessionSocial().TakeGreetingWhisperResult()) return;
  ShowChatLine(line, kChatYellow, kKindWhisper, extra);
  if (result > 3) Log(m_mode, line);
}
