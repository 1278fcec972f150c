#include "mode/requests/chat_requests.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "3dlib/world.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "app/schedule_host.h"
#include "mode/chat/command_switches.h"
#include "mode/game_mode.h"
#include "net/packet_writer.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "resource/file.h"
#include "session/char_status.h"
#include "session/clan_info_mgr.h"
#include "session/guild_data.h"
#include "session/session_ids.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/language.h"
#include "ui/msg_str.h"
#include "ui/replay_hooks.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/status/basic_info_wnd.h"
#include "world/game_actor.h"
#include "world/mode_social.h"

namespace {

constexpr uint16_t kPacketChat = 0x00F3;
constexpr uint16_t kPacketPartyChat = 0x0108;
constexpr uint16_t kPacketGuildChat = 0x017E;
constexpr uint16_t kPacketBattleChat = 0x02DB;
constexpr uint16_t kPacketClanChat = 0x098D;
constexpr uint16_t kPacketBroadcast = 0x0099;
constexpr uint16_t kPacketLocalBroadcast = 0x019C;
constexpr uint16_t kPacketWhisper = 0x0096;
constexpr uint16_t kPacketMuteSelf = 0x0149;
constexpr uint16_t kPacketGuardianPhrase = 0x01ED;

constexpr int kChatBanStatus = 107;
constexpr int kMsgRepeatedLine = 49;
constexpr int kMsgGuardianMaxLevel = 2015;
constexpr int kMsgGuardianFirst = 790;
constexpr int kMsgGuardianLast = 793;

constexpr size_t kChatTextBytes = 360;   // the formatted line without its terminator
constexpr size_t kShortTextBytes = 246;  // broadcasts, bard lines, the history variants
constexpr size_t kClanTextBytes = 220;
constexpr size_t kClanLineBytes = 246;
constexpr size_t kWhisperLineBytes = 222;
constexpr size_t kWhisperTextBytes = 221;
constexpr size_t kWhisperMarkedBytes = 219;
constexpr size_t kNameBytes = 24;
constexpr size_t kScreamLineBytes = 255;
constexpr int kComparedTextBytes = 6;
constexpr uint32_t kFloodWindowMs = 10000;
constexpr uint32_t kFastWindowMs = 30000;
constexpr uint32_t kFloodEventWindowMs = 90000;
constexpr size_t kFastLineBytes = 20;

std::string StoredLine() { return WindowMgr().GetChatMsg(); }

void ClearStoredLine() { WindowMgr().SetChatMsg(""); }

std::string Marker() { return g_currentLanguage ? g_currentLanguage->GetCharsetMarker(0) : std::string(); }

std::string OwnName() {
  const char* name = SessionStatus().GetCharacterName();
  return name ? name : "";
}

bool ChatBanned() { return CSessionIds::HasStatusIcon(kChatBanStatus); }

// Sends a packet built by the writer (its length field filled in).
void Send(CGameMode& mode, const PacketWriter& writer) {
  const std::vector<uint8_t> packet = writer.Finish();
  mode.SendPacket(packet.data(), packet.size());
}

// Sends id, length and text, with or without a terminating zero.
void SendText(CGameMode& mode, uint16_t id, std::string_view text, bool terminated) {
  PacketWriter writer = PacketWriter::Variable(id);
  writer.Text(text);
  if (terminated) writer.U8(0);
  Send(mode, writer);
}

// The forbidden-word step: a masked line is stored back and is what goes out.
void MaskForbidden(std::string& text) {
  if (!g_forbiddenWordFilter.HasForbiddenWord(text)) return;
  g_forbiddenWordFilter.MaskText(text);
  WindowMgr().SetChatMsg(text);
}

// The third identical line in a row is refused (not on the guild edition
// server nor for service type 10): the stored line is emptied. True: refused.
bool RepeatChatCheck(int repeatCount) {
  if (g_serverType == 3 || g_serviceType == 10 || repeatCount < 2) return false;
  RaiseChatWindow();
  ShowChatLine(GetMsgStr(kMsgRepeatedLine), kChatRed);
  ClearStoredLine();
  return true;
}

// The client asks the server to mute its own account for 10 minutes.
void ChatFloodPenalty(CGameMode& mode) {
  if (IsAdminAID(static_cast<uint32_t>(SessionStatus().m_accountId)) || g_serverType == 3) return;
  Send(mode, PacketWriter(kPacketMuteSelf).U32(static_cast<uint32_t>(SessionStatus().m_accountId)).U8(2).U16(10));
}

// The shared chat filter (steps 1 to 5): the line to send, or nothing when
// the request ends here.
bool FilterChatLine(CGameMode& mode, std::string* line, bool checkOnlyWhenRepeated) {
  *line = StoredLine();
  if (line->empty() || ChatBanned()) return false;
  MaskForbidden(*line);
  const bool repeated = *line == mode.Social().m_lastChatLine;
  mode.Social().m_chatRepeatCount = repeated ? mode.Social().m_chatRepeatCount + 1 : 0;
  if ((!checkOnlyWhenRepeated || repeated) && RepeatChatCheck(mode.Social().m_chatRepeatCount)) return false;
  mode.Social().m_lastChatLine = *line;
  return true;
}

// "name : " marker line, cut at a character boundary to the byte limit.
std::string FormatChatText(const std::string& line, size_t limit) {
  return CutTextToBytes(OwnName() + " : " + Marker() + line, limit);
}

// The four byte-wise variants of a line that flood control also counts as
// the same line.
std::vector<std::string> LineVariants(const std::string& text) {
  const std::string t = text.substr(0, kShortTextBytes);
  std::vector<std::string> variants;
  if (t.size() + 2 <= kShortTextBytes) variants.push_back(t + t.substr(t.size() - 2));
  if (t.size() + 1 <= kShortTextBytes) variants.push_back(t + t.back());
  variants.push_back(t.substr(0, t.size() - 1));
  variants.push_back(t.substr(0, t.size() - 2));
  return variants;
}

void SendChannelChat(CGameMode& mode, uint16_t id) {
  std::string line;
  if (!FilterChatLine(mode, &line, false)) return;
  const std::string text = FormatChatText(line, kChatTextBytes);
  ClearStoredLine();
  SendText(mode, id, text, false);
}

void SendBattleChat(CGameMode& mode) {
  std::string line;
  if (!FilterChatLine(mode, &line, false)) return;
  // The packet's text carries its terminator; the line is bounded by the
  // chat window's input.
  const std::string text = OwnName() + " : " + Marker() + line;
  ClearStoredLine();
  SendText(mode, kPacketBattleChat, text, true);
}

void SendClanChat(CGameMode& mode) {
  if (!CClanInfoMgr::GetInstance() || !CClanInfoMgr::GetInstance()->m_bInClan) return;
  WindowMgr().SetChatMsg(CutTextToBytes(WindowMgr().GetChatMsg(), kClanLineBytes));
  std::string line;
  if (!FilterChatLine(mode, &line, true)) return;
  const std::string text = OwnName() + " : " + Marker() + line;
  ClearStoredLine();
  if (text.size() > kClanTextBytes) return;
  SendText(mode, kPacketClanChat, text, true);
}

void SendBroadcast(CGameMode& mode, int kind) {
  if (kind < 0 || kind > 5) return;
  const std::string line = StoredLine();
  std::string text;
  if (kind <= 1)
    text = OwnName() + ": " + line;
  else if (kind >= 4)
    text = "blue" + line;
  else
    text = line;
  text = CutTextToBytes(text, kShortTextBytes);
  if (!line.empty()) SendText(mode, kind % 2 == 0 ? kPacketBroadcast : kPacketLocalBroadcast, text, true);
  ClearStoredLine();
}

// A whisper sent while a replay is recorded with its chat option on goes into
// the recording (replay event 906): the 24-byte target and a flag byte, then
// the 223-byte text; a playback takes them as the last whisper.
constexpr size_t kWhisperEventText = 223;
void RecordWhisper(const std::string& name, const std::string& text) {
  UIReplaySink& replay = GetUIReplaySink();
  if (!replay.IsRecording() || replay.GetOption(kReplayChatOption) == 0) return;
  std::vector<uint8_t> event;
  plat::ByteWriter w(event);
  w.U16(0x08AE);
  w.U16(906);
  w.U16(static_cast<uint16_t>(6 + kNameBytes + 1 + kWhisperEventText));
  std::vector<uint8_t> target(kNameBytes + 1, 0);
  std::memcpy(target.data(), name.data(), std::min(name.size(), kNameBytes));
  w.Bytes(target);
  std::vector<uint8_t> line(kWhisperEventText, 0);
  std::memcpy(line.data(), text.data(), std::min(text.size(), kWhisperEventText - 1));
  w.Bytes(line);
  replay.Record(event);
}

// True when the whisper went out. The greeting to all friends says the same
// line to each of them on purpose: it is not the player repeating a line,
// so it neither counts as a repeat nor is refused as one.
bool SendWhisper(CGameMode& mode, const char* target, bool greeting) {
  std::string line = StoredLine();
  if (line.empty() || ChatBanned()) return false;
  line = CutTextToBytes(line, kWhisperLineBytes);
  MaskForbidden(line);
  if (!greeting) {
    const bool repeated = line == mode.Social().m_lastChatLine;
    mode.Social().m_chatRepeatCount = repeated ? mode.Social().m_chatRepeatCount + 1 : 0;
    if (RepeatChatCheck(mode.Social().m_chatRepeatCount)) return false;
    mode.Social().m_lastChatLine = line;
  }
  const std::string name = CutTextToBytes(target ? target : "", kNameBytes);
  mode.Social().m_lastWhisperName = name;
  if (name == OwnName()) {
    ClearStoredLine();
    return false;
  }
  const std::string marker = Marker();
  const std::string text = marker.empty() ? line : marker + CutTextToBytes(line, kWhisperMarkedBytes);
  mode.Social().m_lastWhisperText = text;
  ClearStoredLine();
  if (text.empty() || text.size() > kWhisperTextBytes) return false;
  RecordWhisper(name, text);
  Send(mode, PacketWriter::Variable(kPacketWhisper).Fixed(name, kNameBytes).Text(text));
  return true;
}

// A random line of the bard's or the dancer's file.
void SendScreamLine(CGameMode& mode, intptr_t kind) {
  std::string file;
  int lineNumber = 0;
  if (kind == 0 || kind == 1) {
    file = std::string(g_serviceType == 10 ? "english\\" : "") + (kind == 0 ? "DC_scream.txt" : "BA_frostjoke.txt");
    lineNumber = kind == 0 ? std::rand() % 114 + 1 : std::rand() % 117 + 1;
  } else if (const char* name = reinterpret_cast<const char*>(kind)) {
    file = name;
  }
  CFile in;
  if (file.empty() || !in.Open(file, 0, true, false)) return;
  std::vector<uint8_t> bytes(in.GetLength());
  if (!bytes.empty() && !in.Read(bytes.data(), static_cast<uint32_t>(bytes.size()))) return;
  std::string chosen;
  int current = 0;
  for (uint8_t c : bytes) {
    if (c == '\r') {
      ++current;
      continue;
    }
    if (current != lineNumber || c == '\n' || c == '\t' || chosen.size() >= kScreamLineBytes) continue;
    chosen.push_back(static_cast<char>(c));
  }
  UnscrambleText(chosen.data());
  const std::string text = CutTextToBytes(OwnName() + " : " + chosen, kShortTextBytes);
  ClearStoredLine();
  SendText(mode, kPacketChat, text, true);
}

using C = CChatRequests;
constexpr RequestRoute<C> kRoutes[] = {
    {kReqPublicChat, &C::OnPublicChat}, {kReqBroadcast, &C::OnBroadcast},   {kReqWhisper, &C::OnWhisper},
    {kReqPartyChat, &C::OnPartyChat},   {kReqGuildChat, &C::OnGuildChat},   {kReqBattleChat, &C::OnBattleChat},
    {kReqClanChat, &C::OnClanChat},     {kReqScreamLine, &C::OnScreamLine}, {kReqEmptyChat, &C::OnEmptyChat},
    {kReqChatLine, &C::OnChatCommand},
};

}  // namespace

std::span<const RequestRoute<C>> CChatRequests::Routes() { return kRoutes; }

int CChatRequests::OnPublicChat(const RequestArgs&) {
  std::string line;
  if (!FilterChatLine(m_mode, &line, false)) return 0;
  CheckFlood(line);
  const std::string text = FormatChatText(line, kChatTextBytes);
  ClearStoredLine();
  SendText(m_mode, kPacketChat, text, false);
  return 0;
}

int CChatRequests::OnBroadcast(const RequestArgs& r) {
  SendBroadcast(m_mode, static_cast<int>(r.a1));
  return 0;
}

int CChatRequests::OnWhisper(const RequestArgs& r) {
  return SendWhisper(m_mode, reinterpret_cast<const char*>(r.a1), r.a2 != 0) ? 1 : 0;
}

int CChatRequests::OnPartyChat(const RequestArgs&) {
  SendChannelChat(m_mode, kPacketPartyChat);
  return 0;
}

int CChatRequests::OnGuildChat(const RequestArgs&) {
  if (g_guildData.m_guildId != 0) SendChannelChat(m_mode, kPacketGuildChat);
  return 0;
}

int CChatRequests::OnBattleChat(const RequestArgs&) {
  SendBattleChat(m_mode);
  return 0;
}

int CChatRequests::OnClanChat(const RequestArgs&) {
  SendClanChat(m_mode);
  return 0;
}

int CChatRequests::OnScreamLine(const RequestArgs& r) {
  SendScreamLine(m_mode, r.a1);
  return 0;
}

int CChatRequests::OnEmptyChat(const RequestArgs&) {
  // The length field holds 2, not the packet's 4 bytes.
  const uint8_t record[4] = {static_cast<uint8_t>(kPacketChat), static_cast<uint8_t>(kPacketChat >> 8), 2, 0};
  m_mode.SendPacket(record, sizeof record);
  return 0;
}

int CChatRequests::OnChatCommand(const RequestArgs& r) {
  // a2: the first argument text; a3, when given, the array of all three.
  std::string texts[3];
  if (const auto* all = reinterpret_cast<const std::string*>(r.a3)) {
    for (int i = 0; i < 3; ++i) texts[i] = all[i];
  } else if (const char* first = reinterpret_cast<const char*>(r.a2)) {
    texts[0] = first;
  }
  m_commands.Run(static_cast<unsigned>(r.a1), texts);
  if (UIWindow* list = GetWnd(kWndCommandList)) list->SendMsg(nullptr, kMsgRefresh);
  return 0;
}

bool CChatRequests::GuardianPhraseSpoken() const {
  const int job = SessionStatus().GetDisplayJob();
  if (!CSessionIds::IsSuperNoviceLike(job)) return false;
  const char* first = g_serviceType == 0 ? GetMsgStr(kMsgGuardianFirst) : GetRawMsgStr(kMsgGuardianFirst);
  const char* last = g_serviceType == 0 ? GetMsgStr(kMsgGuardianLast) : GetRawMsgStr(kMsgGuardianLast);
  if (m_chatHistory[9] != (last ? last : "") || m_chatHistory[7] != (first ? first : "")) return false;
  const CGameActor* player = m_mode.m_world ? m_mode.m_world->GetPlayer<CGameActor>() : nullptr;
  return !(player && player->m_state == 3);
}

void CChatRequests::CheckFlood(const std::string& text) {
  const uint32_t now = plat::GetTickMs();
  auto& history = m_chatHistory;
  auto& times = m_chatHistoryTimes;
  int& count = m_chatHistoryCount;
  const int slot = count == 10 ? 10 : count;
  if (count == 10) {
    for (int i = 0; i < 10; ++i) {
      history[static_cast<size_t>(i)] = history[static_cast<size_t>(i) + 1];
      times[static_cast<size_t>(i)] = times[static_cast<size_t>(i) + 1];
    }
  }
  history[static_cast<size_t>(slot)] = text;
  times[static_cast<size_t>(slot)] = now;
  if (count < 10) ++count;

  const bool compared = text.size() > static_cast<size_t>(kComparedTextBytes);
  const std::vector<std::string> variants = compared ? LineVariants(text) : std::vector<std::string>{};
  int matches = 0;
  for (int i = 0; i <= count; ++i) {
    const size_t at = static_cast<size_t>(i);
    if (i == 10) {
      const uint32_t age = now - times[0];
      if (age < kFloodWindowMs && age != 0) {
        ChatFloodPenalty(m_mode);
        m_floodEventCount = 0;
        return;
      }
      bool allLong = true;
      for (size_t k = 0; k < 10; ++k) allLong = allLong && history[k].size() >= kFastLineBytes;
      if (age < kFastWindowMs && age != 0 && allLong) {
        ShowChatLine("TOO FAST CHATTING!", kChatSalmon);
        ChatFloodPenalty(m_mode);
        m_floodEventCount = 0;
      }
      if (GuardianPhraseSpoken()) {
        const int job = SessionStatus().GetDisplayJob();
        if (SessionStatus().m_charStatus.baseLevel >= UIBasicInfoWnd::MaxBaseLevel(job))
          ShowChatLine(GetMsgStr(kMsgGuardianMaxLevel), kChatRed);
        else
          Send(m_mode, PacketWriter(kPacketGuardianPhrase));
      }
    }
    if (!compared) continue;
    bool same = history[at] == text;
    for (const std::string& v : variants) same = same || history[at] == v;
    if (!same || now - times[at] >= kFastWindowMs || now == times[0]) continue;
    if (++matches < 3) continue;
    auto& events = m_floodEventTimes;
    int& eventCount = m_floodEventCount;
    if (eventCount == 3) {
      events[0] = events[1];
      events[1] = events[2];
      eventCount = 2;
    }
    events[static_cast<size_t>(eventCount)] = now;
    if (eventCount >= 2 && events[2] - events[0] < kFloodEventWindowMs) {
      ChatFloodPenalty(m_mode);
      eventCount = 0;
    } else if (eventCount < 3) {
      ++eventCount;
    }
    return;
  }
}
