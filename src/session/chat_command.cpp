// The chat command words: the sorted table that maps the first word of a chat
// line to its command number, the lists of the command-list window, and the
// parser that splits a typed line into a command code and its arguments.
// Korean words are in code page 949; many commands are also listed under the
// letters their keys carry in the other keyboard layout, so that a word typed
// in the wrong input mode still works.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/globals.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/text_util.h"
#include "session/session_groups.h"
#include "session/session_hooks.h"
#include "session/session_mode_msg.h"
#include "session/session_option_switches.h"
#include "session/session_scripts.h"
#include "sound/sound_mgr.h"
#include "ui/msg_str.h"

namespace {

struct CommandRow {
  const char* word;  // null: the text of message msgId
  int msgId;
  int32_t command;
  bool keyboardOnly = false;  // left out for server type 3
};

// In the order they are added: where a word occurs twice, the first entry
// wins ("/help" 14 before 77, "/\xA4\xB8" 6 before 132).
const CommandRow kCommandRows[] = {
    {"/stat", 0, 2},
    {"/killall", 0, 5},
    {"/wjqthrwk", 0, 6},
    {"/snrn", 0, 6},
    {"/who", 0, 6},
    {"/w", 0, 6},
    {"/\xC1\xA2\xBC\xD3\xC0\xDA", 0, 6},
    {"/\xB4\xA9\xB1\xB8", 0, 6},
    {"/\xA4\xB8", 0, 6},
    {"/\xC1\xC8", 0, 6},
    {"/dmadkr", 0, 7},
    {"/bgm", 0, 7},
    {"/\xC0\xBD\xBE\xC7", 0, 7},
    {"/\xA4\xD0\xC8\xE5", 0, 7},
    {"/effect", 0, 8},
    {"/dlvprxm", 0, 8},
    {"/\xC0\xCC\xC6\xE5\xC6\xAE", 0, 8},
    {"/whkvy", 0, 9},
    {"/wkdth", 0, 9},
    {"/where", 0, 9},
    {"/\xC1\xC2\xC7\xA5", 0, 9},
    {"/\xC0\xE5\xBC\xD2", 0, 9},
    {"/skip", 0, 10},
    {"/\xB3\xAA\xA4\xC1\xA4\xC4", 0, 10},
    {"/sound", 0, 11},
    {"/gyrhkdma", 0, 11},
    {"/\xC8\xBF\xB0\xFA\xC0\xBD", 0, 11},
    {"/help", 0, 14},
    {"/h", 0, 14},
    {"/\xA4\xC7", 0, 14},
    {"/ex", 0, 15},
    {"/\xC2\xF7\xB4\xDC", 0, 15},
    {"/exall", 0, 16},
    {"/\xC2\xF7\xB4\xDC\xC0\xFC\xBA\xCE", 0, 16},
    {"/inall", 0, 17},
    {"/\xC7\xD8\xC1\xA6\xC0\xFC\xBA\xCE", 0, 17},
    {"/stand", 0, 21},
    {"/tjrl", 0, 21},
    {"/\xBC\xAD\xB1\xE2", 0, 21},
    {"/\xA4\xA4\xA4\xB5\xB9\xB6", 0, 21},
    {"/sit", 0, 22},
    {"/dkswrl", 0, 22},
    {"/\xBE\xC9\xB1\xE2", 0, 22},
    {"/\x86n", 0, 22},
    {"/coxldqkd", 0, 23},
    {"/chat", 0, 23},
    {"/\xC3\xA4\xC6\xC3\xB9\xE6", 0, 23},
    {"/\xC3\xCE\xA4\xB5", 0, 23},
    {"/q", 0, 24},
    {"/\xA4\xB2", 0, 24},
    {"/xkfxhl", 0, 27},
    {"/leave", 0, 27},
    {"/\xC5\xBB\xC5\xF0", 0, 27},
    {nullptr, 544, 29},
    {nullptr, 545, 30},
    {"/delight", 0, 31},
    {"/rlQma", 0, 31},
    {nullptr, 546, 31},
    {"/\xA4\xA1", 0, 31},
    {"/heart", 0, 32},
    {"/gkxm", 0, 32},
    {nullptr, 547, 32},
    {"/sweat", 0, 33},
    {"/Eka", 0, 33},
    {nullptr, 549, 33},
    {"/aha", 0, 34},
    {"/dkgk", 0, 34},
    {nullptr, 550, 34},
    {"/fret", 0, 35},
    {"/Wkwmd", 0, 35},
    {nullptr, 551, 35},
    {"/ghk", 0, 36},
    {"/anger", 0, 36},
    {nullptr, 552, 36},
    {"/money", 0, 37},
    {"/ehs", 0, 37},
    {nullptr, 553, 37},
    {nullptr, 554, 38},
    {"/rkdnl", 0, 39},
    {"/gawi", 0, 39},
    {"/\xB0\xA1\xC0\xA7", 0, 39},
    {"/wnajr", 0, 40},
    {"/bawi", 0, 40},
    {"/qkdnl", 0, 40},
    {"/\xC1\xD6\xB8\xD4", 0, 40},
    {"/\xB9\xD9\xC0\xA7", 0, 40},
    {"/qh", 0, 41},
    {"/bo", 0, 41},
    {"/\xBA\xB8", 0, 41},
    {"/tip", 0, 42},
    {"/\xBB\xFE\xA4\xC4", 0, 42},
    {"/rldjr", 0, 43},
    {"/memo", 0, 43},
    {"/\xB1\xE2\xBE\xEF", 0, 43},
    {"/skillsnap", 0, 45},
    {"/tmzlftmsoq", 0, 45},
    {"/\xB3\xAA\xA4\xC1\xA4\xD3\xA4\xD3\xB4\xA9\xB8\xDE", 0, 45},
    {"/\xBD\xBA\xC5\xB3\xBD\xBA\xB3\xC0", 0, 45},
    {"/snap", 0, 46},
    {"/tmsoq", 0, 46},
    {"/\xB4\xA9\xB8\xDE", 0, 46},
    {"/\xBD\xBA\xB3\xC0", 0, 46},
    {"/itemsnap", 0, 47},
    {"/dkdlxpatmsoq", 0, 47},
    {"/\xA4\xC1\xA4\xB5\xB5\xE5\xB4\xA9\xB8\xDE", 0, 47},
    {"/\xBE\xC6\xC0\xCC\xC5\xDB\xBD\xBA\xB3\xC0", 0, 47},
    {"/rkfanfl", 0, 51},
    {"/savechat", 0, 51},
    {"/\xB0\xA5\xB9\xAB\xB8\xAE", 0, 51},
    {"/miss", 0, 53},
    {"/camera", 0, 54},
    {"/tp", 0, 59},
    {"/fog", 0, 60},
    {"/objlight", 0, 65},
    {nullptr, 555, 66},
    {"/\xA4\xA3", 0, 66},
    {nullptr, 556, 67},
    {nullptr, 557, 68},
    {"/sorry", 0, 68},
    {nullptr, 558, 69},
    {"/\xC7\xCF\xC7\xCF", 0, 69},
    {"/\xA4\xB7", 0, 69},
    {"/smile", 0, 69},
    {nullptr, 559, 70},
    {nullptr, 560, 71},
    {nullptr, 561, 72},
    {"/\xBF\xF8\xC3\xF2", 0, 72},
    {"/\xA4\xBA", 0, 72},
    {nullptr, 562, 73},
    {nullptr, 563, 74},
    {"/\xA4\xBE", 0, 74},
    {nullptr, 564, 75},
    {"/o", 0, 75},
    {nullptr, 565, 76},
    {"/x", 0, 76},
    {nullptr, 566, 77},
    {"/\xA4\xBA\xA4\xBA", 0, 77},
    {"/help", 0, 77},
    {nullptr, 567, 78},
    {nullptr, 548, 79},
    {nullptr, 568, 80},
    {nullptr, 569, 81},
    {"/\xC5\xB1", 0, 81},
    {"/\xA4\xBB", 0, 81},
    {"/\xC4\xC9\xC4\xC9", 0, 81},
    {nullptr, 570, 82},
    {nullptr, 571, 83},
    {nullptr, 572, 84},
    {"/\xB2\xF4\xB4\xF6", 0, 85},
    {nullptr, 573, 85},
    {"/emotion", 0, 86},
    {"/\xC0\xCC\xB8\xF0\xBC\xC7", 0, 86},
    {"/autosavechat", 0, 104},
    {"/noshift", 0, 105, true},
    {"/ns", 0, 105, true},
    {"/aura", 0, 106},
    {"/aura2", 0, 107},
    {"/noctrl", 0, 109, true},
    {"/nc", 0, 109, true},
    {"/doridori", 0, 110},
    {"/bingbing", 0, 111},
    {"/bangbang", 0, 112},
    {"/skillfail", 0, 113},
    {"/sf", 0, 113},
    {"/notalkmsg", 0, 114},
    {"/nm", 0, 114},
    {"/set1", 0, 115},
    {"/clipmouse", 0, 118},
    {"/lightmap", 0, 119},
    {"/quickspell", 0, 120},
    {"/q1", 0, 120},
    {"/quickspell2", 0, 121},
    {"/q2", 0, 121},
    {"/q3", 0, 122},
    {nullptr, 772, 123},
    {"/\xA4\xB9", 0, 123},
    {"/e1", 0, 123},
    {nullptr, 773, 124},
    {"/e2", 0, 124},
    {nullptr, 774, 125},
    {"/e3", 0, 125},
    {nullptr, 775, 126},
    {"/e4", 0, 126},
    {nullptr, 776, 127},
    {"/\xBA\xCE", 0, 127},
    {"/e5", 0, 127},
    {nullptr, 777, 128},
    {"/e6", 0, 128},
    {nullptr, 778, 129},
    {"/\xBF\xA5", 0, 129},
    {"/e7", 0, 129},
    {nullptr, 779, 130},
    {"/e8", 0, 130},
    {nullptr, 780, 131},
    {"/e9", 0, 131},
    {nullptr, 781, 132},
    {"/\xA4\xB8", 0, 132},
    {"/e10", 0, 132},
    {nullptr, 782, 133},
    {"/\xA4\xBA\xA4\xBB", 0, 133},
    {"/e11", 0, 133},
    {nullptr, 783, 134},
    {"/\xC7\xC7", 0, 134},
    {"/e12", 0, 134},
    {"/battlemode", 0, 135},
    {"/bm", 0, 135},
    {"/notrade", 0, 136},
    {"/nt", 0, 136},
    {"/set2", 0, 138},
    {"/window", 0, 141},
    {"/wi", 0, 141},
    {"/loading", 0, 145},
    {"/blacksmith", 0, 146},
    {"/alchemist", 0, 147},
    {"/notalkmsg2", 0, 148},
    {"/nm2", 0, 148},
    {"/lv", 0, 149},
    {"/sp", 0, 150},
    {"/taekwon", 0, 152},
    {"/\xC0\xDA\xB5\xBF\xC0\xC0\xB4\xE4", 0, 153},
    {"/automsg", 0, 153},
    {"/am", 0, 153},
    {nullptr, 945, 154},
    {"/e13", 0, 154},
    {nullptr, 946, 155},
    {"/e14", 0, 155},
    {nullptr, 947, 156},
    {"/\xC7\xD1\xBC\xFB", 0, 156},
    {"/e15", 0, 156},
    {nullptr, 948, 157},
    {"/e16", 0, 157},
    {nullptr, 949, 158},
    {"/\xBD\xC3\xB2\xF8\xBD\xC3\xB2\xF8", 0, 158},
    {"/e17", 0, 158},
    {nullptr, 950, 159},
    {"/e18", 0, 159},
    {"/otl", 0, 159},
    {nullptr, 951, 160},
    {"/dice", 0, 160},
    {"/e19", 0, 160},
    {"/pk", 0, 161},
    {"/traceai", 0, 162},
    {"/hw", 0, 163},
    {"/\xA4\xC7\xA4\xB8", 0, 163},
    {"/\xC8\xA3\xB9\xAE\xC1\xF6\xB4\xC9", 0, 164},
    {"/hoai", 0, 164},
    {"/loginout", 0, 165},
    {"/li", 0, 165},
    {"/set3", 0, 166},
    {"/shopping", 0, 167},
    {"/sh", 0, 167},
    {"/\xB7\xAF\xBA\xEA", 0, 171},
    {"/e20", 0, 171},
    {"/minigame", 0, 173},
    {"/\xBF\xEB\xBA\xB4\xC1\xF6\xB4\xC9", 0, 174},
    {"/merai", 0, 174},
    {"/cn", 0, 181},
    {"/\xC3\xCA\xB4\xEB\xBC\xF6\xB6\xF4", 0, 182},
    {"/accept", 0, 182},
    {"/\xC3\xCA\xB4\xEB\xB0\xC5\xBA\xCE", 0, 183},
    {"/refuse", 0, 183},
    {"/\xC0\xE5\xBA\xF1\xB0\xF8\xB0\xB3", 0, 185},
    {"/wkdqlrhdro", 0, 185},
    {"/eqopen", 0, 185},
    {"/battlechat", 0, 186},
    {"/\xC0\xFC\xC0\xE5", 0, 186},
    {"/e27", 0, 187},
    {"/\xC8\xEC", 0, 187},
    {"/hum", 0, 187},
    {"/e28", 0, 188},
    {"/\xB8\xDB", 0, 188},
    {"/abs", 0, 188},
    {"/e29", 0, 189},
    {"/\xBF\xF3", 0, 189},
    {"/oops", 0, 189},
    {"/e30", 0, 190},
    {"/\xC0\xA1", 0, 190},
    {"/spit", 0, 190},
    {"/e31", 0, 191},
    {"/\xC5\xBB\xB7\xC2", 0, 191},
    {"/ene", 0, 191},
    {"/e32", 0, 192},
    {"/\xB0\xF8\xC8\xB2", 0, 192},
    {"/panic", 0, 192},
    {"/e33", 0, 193},
    {"/\xC0\xA7\xBD\xBA\xC6\xDB", 0, 193},
    {"/whisp", 0, 193},
    {"/tingonly", 0, 195},
    {"/\xBB\xF3\xC5\xC2\xC1\xA4\xBA\xB8", 0, 201},
    {"/stateinfo", 0, 201},
    {"/show_addressbar", 0, 205},
    {"/buildinfo", 0, 207},
    {"/monsterhp", 0, 213},
    {"/\xA4\xD1\xA4\xC0\xA4\xCC\xA4\xA4\xA4\xB5\xA4\xA7\xB0\xED\xA4\xC4", 0, 213},
    {nullptr, 2861, 223},
    {"/viewpointvalue", 0, 227},
};

const CChatCommand kCommandListEntries[] = {
    {"/taekwon", 152},  {"/hi", 151},   {"/blacksmith", 146}, {"/alchemist", 147}, {"/help", 14},
    {"/sit", 22},       {"/stand", 21}, {"/q", 24},           {"/leave", 27},      {"/where", 9},
    {"/memo", 43},      {"/chat", 23},  {"/savechat", 51},    {"/doridori", 110},  {"/bangbang", 112},
    {"/bingbing", 111}, {"/ex", 15},    {"/inall", 17},       {"/exall", 16}};

const char kShortcutLetters[] = "CADOEWSQVGPIZHMLJ";

const char* const kWindowNames[] = {"Chat",         "Status",       "DetailLevel", "Option",      "Items",
                                    "Merchant",     "Skill",        "Equipment",   "BasicInfo",   "Guild",
                                    "PartySetting", "FriendOption", "Messenger",   "WhisperList", "Emotion",
                                    "EmotionList",  "PetInfo"};

// Windows-1252 texts of the brazil service; the question marks are stored as such.
const char* const kBrazilWindowNames[] = {"Sala de Chat", "Atributos", "Detalhes",    "Configura\xE7\xE3o",
                                          "Invent?io",    "Carrinho",  "Habilidades", "Equipamentos",
                                          "Inf. B?icas",  "Cl?",       "Conf. Grupo", "Conf. Contatos",
                                          "Grupo",        "Contatos",  "Atalhos",     "Lista Emoticons",
                                          "Bicho de Est."};

const char* const kShortcutLabels[] = {"Alt + C", "Alt + A", "Alt + D", "Alt + O", "Alt + E", "Alt + W",
                                       "Alt + S", "Alt + Q", "Alt + V", "Alt + G", "Alt + P", "Alt + I",
                                       "Alt + Z", "Alt + H", "Alt + M", "Alt + L", "Alt + J"};

constexpr int kServiceBrazil = 12;

bool WordLess(const CChatCommand& a, const CChatCommand& b) { return std::strcmp(a.word, b.word) < 0; }

bool IsOneOf(const std::string& word, std::initializer_list<const char*> candidates) {
  for (const char* c : candidates) {
    if (word == c) return true;
  }
  return false;
}

// The line from byte `from` on; empty when the line is shorter.
std::string Tail(const char* line, size_t from) {
  const size_t length = std::strlen(line);
  return from < length ? std::string(line + from) : std::string();
}

std::string JoinWords(const std::vector<std::string>& words, size_t first, bool trailingBlank) {
  std::string out;
  for (size_t i = first; i < words.size(); ++i) {
    if (!trailingBlank && i > first) out += ' ';
    out += words[i];
    if (trailingBlank) out += ' ';
  }
  return out;
}

void SetChatLine(const char* text) {
  if (const auto hook = GetSessionHooks().setChatMsg) hook(text);
}

}  // namespace

intptr_t SendModeMsg(int message, intptr_t a, intptr_t b) {
  if (const auto hook = GetSessionHooks().sendModeMsg) return hook(message, a, b, 0, 0);
  if (CMode* mode = g_modeMgr.GetCurMode()) return mode->SendMsg(message, a, b, 0, 0);
  return 0;
}

void CSessionOptions::BuildChatCommandTable() {
  m_chatCommands.clear();
  for (const CommandRow& row : kCommandRows) {
    if (row.keyboardOnly && g_serverType == 3) continue;
    // Message texts are copied: the message table is reloaded when the
    // display language changes, and the table must not point into the old one.
    const char* word = row.word ? row.word : SameSession<CSessionScripts>(*this).KeepText(GetMsgStr(row.msgId));
    m_chatCommands.push_back({word, row.command});
  }
  if (!m_chatCommands.empty()) std::stable_sort(m_chatCommands.begin(), m_chatCommands.end(), WordLess);
  m_commandListEntries.insert(m_commandListEntries.end(), std::begin(kCommandListEntries),
                              std::end(kCommandListEntries));
  const auto& names = g_serviceType == kServiceBrazil ? kBrazilWindowNames : kWindowNames;
  for (size_t i = 0; i < std::size(kWindowNames); ++i) {
    m_windowShortcuts.push_back({names[i], static_cast<int32_t>(kShortcutLetters[i])});
  }
  m_windowShortcutLabels.insert(m_windowShortcutLabels.end(), std::begin(kShortcutLabels), std::end(kShortcutLabels));
}

int CSessionOptions::LookupChatCommand(const char* word) const {
  if (!word) return 3;
  const CChatCommand key{word, 0};
  const auto it = std::lower_bound(m_chatCommands.begin(), m_chatCommands.end(), key, WordLess);
  return it != m_chatCommands.end() && std::strcmp(it->word, word) == 0 ? it->command : 3;
}

int CSessionOptions::ParseChatCommand(const char* line, int* code, std::string args[3]) {
  return ParseChatCommand(line, code, args, true);
}

int CSessionOptions::ParseChatCommand(const char* line, int* code, std::string args[3], bool withEffects) {
  int ignored = 0;
  if (!code) code = &ignored;
  std::string spare[3];
  if (!args) args = spare;
  if (!line) {
    *code = 3;
    return -1;
  }
  std::vector<std::string> words = SplitWords(line);
  if (words.empty()) {
    *code = 3;
    return -1;
  }
  StrLowerMB(words[0]);
  if (line[0] != '/') {
    *code = 0;
    return 0;
  }
  const std::string& w = words[0];
  const size_t n = words.size();

  // Message commands: the message text starts after the word and its blanks.
  struct MessageRow {
    std::initializer_list<const char*> words;
    int code;
  };
  static const MessageRow kMessageRows[] = {{{"/\xA4\xD0", "/b"}, 1},
                                            {{"/lb", "/\xA4\xD3\xA4\xD0"}, 87},
                                            {{"/nb", "/\xA4\xCC\xA4\xD0"}, 90},
                                            {{"/\xC6\xC4\xB6\xF5\xB8\xBB"}, 102},
                                            {{"/nlb", "/\xA4\xCF\xA4\xD0"}, 91},
                                            {{"/bb"}, 102},
                                            {{"/\xC1\xF6\xBF\xAA\xC6\xC4\xB6\xF5\xB8\xBB", "/mb"}, 103},
                                            {{"/kill"}, 4}};
  for (const MessageRow& row : kMessageRows) {
    if (!IsOneOf(w, row.words)) continue;
    *code = row.code;
    size_t position = std::min(w.size(), std::strlen(line));
    while (line[position] == ' ') ++position;
    return static_cast<int>(position);
  }

  auto is = [&w](std::initializer_list<const char*> candidates) { return IsOneOf(w, candidates); };
  auto set = [code](int value) {
    *code = value;
    return -1;
  };

  if (is({"/v", "/\xA4\xBD"})) {
    args[0] = n >= 2 ? words[1] : std::to_string(CSoundMgr::GetSoundVolume());
    return set(12);
  }
  if (is({"/bv", "/\xA4\xD0\xA4\xBD"})) {
    args[0] = n >= 2 ? words[1] : std::to_string(CSoundMgr::GetStreamVolume());
    return set(13);
  }
  if (n >= 2 && is({"/gc", "/guildchat"})) {
    args[0] = Tail(line, w == "/gc" ? 4 : 11);
    return set(57);
  }
  if (n >= 2 && is({"/ex", "/\xC2\xF7\xB4\xDC"})) {
    args[0] = Tail(line, w == "/ex" ? 4 : 6);
    return set(18);
  }
  if (n >= 2 && is({"/in", "/\xC7\xD8\xC1\xA6"})) {
    args[0] = Tail(line, w == "/in" ? 4 : 6);
    return set(19);
  }
  if (is({"/red"})) {
    if (n >= 2) args[0] = JoinWords(words, 1, true);
    return set(20);
  }
  struct OneArgRow {
    std::initializer_list<const char*> words;
    int code;
  };
  static const OneArgRow kDealRows[] = {
      {{"/\xB0\xC5\xB7\xA1", "/rjfo", "/\xB1\xB3\xC8\xAF", "/ryghks", "/deal", "/\xA4\xB7\xA4\xA7\xB9\xCC"}, 25},
      {{"/\xB1\xE6\xB5\xE5", "/rlfem", "/guild"}, 55},
      {{"/\xC7\xD8\xC3\xBC", "/gocp", "/breakguild"}, 56},
      {{"/\xB0\xE1\xBC\xBA", "/ruftjd", "/organize"}, 26}};
  for (const OneArgRow& row : kDealRows) {
    if (n == 2 && IsOneOf(w, row.words)) {
      args[0] = words[1];
      return set(row.code);
    }
  }
  if (n >= 2 && is({"/\xB8\xF3\xBD\xBA\xC5\xCD", "/\xBE\xC6\xC0\xCC\xC5\xDB", "/item", "/monster"})) {
    args[0] = n > 2 ? JoinWords(words, 1, false) : words[1];
    return set(48);
  }
  if (n >= 2 && is({"/\xB8\xCA\xC0\xCC\xB5\xBF", "/mapmove", "/mm"})) {
    args[0] = words[1];
    if (n == 4) {
      args[1] = words[2];
      args[2] = words[3];
    } else {
      args[1] = args[2] = "0";
    }
    return set(49);
  }
  if (n == 2 && is({"/\xC1\xA6\xB8\xED", "/wpaud", "/expel"})) {
    args[0] = words[1];
    return set(28);
  }
  if (n == 2 && is({"/sm"})) {
    args[0] = words[1];
    return set(58);
  }
  if (is({"/resetstate"})) return set(61);
  if (is({"/resetskill"})) return set(62);
  if (n == 4 && is({"/changemaptype", "/cmt"})) {
    for (int i = 0; i < 3; ++i) args[i] = words[i + 1];
    return set(63);
  }
  if (is({"/emblem", "/\xBF\xA5\xBA\xED\xB7\xBD", "/\xBE\xDA\xBA\xED\xB7\xBD", "/dpaqmffpa", "/doaqmffpa"}))
    return set(64);
  if (is({"/hide"})) return set(88);
  if (is({"/\xC6\xF9\xC6\xAE", "/font"})) return set(92);
  if (is({"/mineffect"}) || w == GetMsgStr(698)) return set(229);
  static const OneArgRow kNameRows[] = {{{"/remove"}, 95}, {{"/summon"}, 98}};
  for (const OneArgRow& row : kNameRows) {
    if (n == 2 && IsOneOf(w, row.words)) {
      args[0] = words[1];
      return set(row.code);
    }
  }
  if (is({"/shift"})) {
    for (size_t i = 1; i < n && i <= 3; ++i) args[i - 1] = words[i];
    return set(96);
  }
  static const OneArgRow kCheckRows[] = {{{"/recall"}, 97}, {{"/check"}, 143}, {{"/rc"}, 144}};
  for (const OneArgRow& row : kCheckRows) {
    if (n == 2 && IsOneOf(w, row.words)) {
      args[0] = words[1];
      return set(row.code);
    }
  }
  if (is({"/\xBF\xE4\xB1\xDD"})) return set(101);
  if (is({"/\xC0\xCC\xB8\xA7\xC7\xA5\xBD\xC3", "/showname"})) {
    *code = 108;
    return 0;
  }
  if (n >= 2) {
    static const std::pair<const char*, int> kStats[] = {{"/str+", 13}, {"/agi+", 14}, {"/luk+", 18},
                                                         {"/int+", 16}, {"/vit+", 15}, {"/dex+", 17}};
    for (const auto& [word, stat] : kStats) {
      if (w != word) continue;
      if (withEffects) SendModeMsg(30, stat, std::atoi(words[1].c_str()));
      *code = 137;
      return 0;
    }
  }
  if (is({"/hi"})) {
    if (n >= 2) {
      args[0] = words[1];
      if (withEffects) SetChatLine(JoinWords(words, 1, true).c_str());
    }
    return set(151);
  }
  const struct {
    std::initializer_list<const char*> words;
    int code;
    int usageMsg;
  } kInviteRows[] = {{{"/\xC3\xCA\xB4\xEB", "/cheo", "/invite"}, 184, 2532},
                     {{"/\xB1\xE6\xB5\xE5\xC3\xCA\xB4\xEB", "/rlfemcheo", "/guildinvite"}, 211, 2533}};
  for (const auto& row : kInviteRows) {
    if (!IsOneOf(w, row.words)) continue;
    const char* blank = std::strchr(line, ' ');
    if (blank) {
      args[0] = blank + 1;
    } else if (withEffects) {
      SetChatLine(GetMsgStr(row.usageMsg));
    }
    return set(row.code);
  }
  if (n >= 2 && is({"/web"})) {
    args[0] = words[1];
    *code = 208;
    return 0;
  }
  if (n >= 3 && is({"/navi", "/navigation"})) {
    args[0] = words[1];
    args[1] = words[2];
    return set(209);
  }
  if (n >= 4 && is({"/navi2", "/navigation2"})) {
    for (int i = 0; i < 3; ++i) args[i] = words[i + 1];
    return set(210);
  }
  if (is({"/naviopen"})) return set(217);
  if (n >= 2 && is({"/cl", "/clanchat"})) {
    args[0] = Tail(line, w == "/cl" ? 4 : 10);
    return set(214);
  }
  if (w == GetMsgStr(2527)) return set(216);
  if (is({"/cashshop"})) return set(218);
  if (is({"/goldpc"})) return set(219);
  if (is({"/roulette"})) return set(220);
  if (is({"/quake"})) return set(221);
  if (is({"/\xC6\xAE\xC0\xAD", "/\xC6\xAE\xC0\xA7\xC5\xCD", "/twitter"})) return set(222);
  if (is({"/\xB8\xC5\xC5\xA9\xB7\xCE\xB5\xEE\xB7\xCF", "/macro_register", "/mr"})) return set(224);
  if (is({"/\xB8\xC5\xC5\xA9\xB7\xCE\xC8\xAE\xC0\xCE", "/macro_preview", "/mp"})) {
    if (n >= 2) args[0] = words[1];
    return set(225);
  }
  if (is({"/\xB8\xC5\xC5\xA9\xB7\xCE\xBD\xC5\xB0\xED", "/macro_detector", "/md"})) return set(226);
  if (n >= 3 && is({"/setcamera"})) {
    args[0] = words[1];
    args[1] = words[2];
    if (n == 4) args[2] = words[3];
    return set(228);
  }
  if (is({"/resetcooltime", "/rct"})) return set(230);
  if (is({"/call", "/\xC8\xA3\xC3\xE2"})) return set(231);
  if (is({"/\xC8\xAF\xBA\xB9", "/changedress", "/nocosplay"})) return set(239);

  return set(LookupChatCommand(w.c_str()));
}
