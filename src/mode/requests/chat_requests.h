#pragma once
// The requests that send what the player types: public, party, guild, clan
// and battle chat, whispers, broadcasts, the bard and dancer lines, the empty
// chat record, and the chat commands (request 42, run by the command table
// this family owns, mode/chat/chat_commands.h). The chat window stores the
// typed line in the window manager and then sends the code; the handlers read
// the stored line and empty it once they consumed it. Every channel shares
// the client's flood control: a line repeated twice in a row is refused, and
// public lines repeated or typed too fast make the client ask the server to
// mute its own account. Each answers 0. Main thread only.
//
// Texts from the player reach the server as bytes only: they are cut at a
// character boundary of the service code page, never used as a format.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "mode/chat/chat_commands.h"
#include "mode/requests/request_table.h"

class CGameMode;

class CChatRequests {
 public:
  explicit CChatRequests(CGameMode& mode) : m_mode(mode), m_commands(mode) {}
  static std::span<const RequestRoute<CChatRequests>> Routes();

  int OnPublicChat(const RequestArgs& r);
  int OnBroadcast(const RequestArgs& r);  // a1 the broadcast's kind
  int OnWhisper(const RequestArgs& r);    // a1 the name (const char*)
  int OnPartyChat(const RequestArgs& r);
  int OnGuildChat(const RequestArgs& r);
  int OnBattleChat(const RequestArgs& r);
  int OnClanChat(const RequestArgs& r);
  int OnScreamLine(const RequestArgs& r);  // a1 0 the dancer's, 1 the bard's, else a file name
  int OnEmptyChat(const RequestArgs& r);
  int OnChatCommand(const RequestArgs& r);  // a1 the command, a2 its text, a3 all three texts

 private:
  // Appends a public line to the history and runs the flood checks over it.
  void CheckFlood(const std::string& text);
  bool GuardianPhraseSpoken() const;

  CGameMode& m_mode;
  // The chat commands request 42 runs.
  CChatCommands m_commands;
  // The public lines accepted lately and the flood events (this map's).
  int m_chatHistoryCount = 0;
  std::array<std::string, 11> m_chatHistory;
  std::array<uint32_t, 11> m_chatHistoryTimes{};
  int m_floodEventCount = 0;
  std::array<uint32_t, 3> m_floodEventTimes{};
};
