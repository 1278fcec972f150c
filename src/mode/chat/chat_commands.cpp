// What each chat command number does (chat_commands.h says how the numbers
// are routed). A command sends a request message of the game mode, sends a
// packet itself, flips a switch and reports it in the chat window, or runs a
// local feature. Argument texts come from the player: they are passed on as
// texts or read as numbers, never used as formats.

#include "mode/chat/chat_commands.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "3dlib/model_env.h"
#include "3dlib/overlays_identifier.h"
#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "3dmath/math3d.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/schedule_host.h"
#include "mode/chat/command_switches.h"
#include "mode/game_mode.h"
#include "mode/game_mode_globals.h"
#include "mode/game_mode_hosts.h"
#include "mode/player_statuses.h"
#include "net/packet_writer.h"
#include "platform/clock.h"
#include "platform/host_file.h"
#include "platform/rand.h"
#include "platform/text_input.h"
#include "platform/window.h"
#include "session/clan_info_mgr.h"
#include "session/guild_data.h"
#include "session/session_map_tables.h"
#include "session/session_option_switches.h"
#include "session/session_scripts.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "sound/sound_mgr.h"
#include "sound/web_browser.h"
#include "ui/chat_line.h"
#include "ui/game_requests.h"
#include "ui/language.h"
#include "ui/msg_str.h"
#include "ui/replay_hooks.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/captcha/sns_windows.h"
#include "windows/status/loading_wnd.h"
#include "world/actor_msgs.h"
#include "world/mercenary_ai.h"
#include "world/mode_balloons.h"
#include "world/mode_entry_state.h"
#include "world/mode_names.h"
#include "world/mode_requests.h"
#include "world/mode_social.h"
#include "world/pc.h"
#include "world/weather.h"

namespace {

constexpr int kMsgUnknownCommand = 95;
// A line typed while a recording plays (no server hears it).
constexpr char kNotSentWhilePlaying[] = "Not sent, a recording plays with no server: ";
constexpr int kMsgSoundVolume = 25;
constexpr int kMsgMusicVolume = 26;
constexpr int kMsgAuraBlocked = 2996;
constexpr int kMsgAutoMsgOff = 943;
constexpr int kMsgVendingOpen = 587;
constexpr int kGraphicSettingRefresh = 23;
// The minimap switch tells the minimap's frame (its message 6 with this value).
constexpr int kMinimapZoomMsg = 6, kMinimapZoomValue = 479;
constexpr size_t kBlockNameBytes = 24;
constexpr int kMsgTraceOn = 956;
constexpr int kMsgTraceOff = 957;
// The head shake runs on a status cool-down; the server refuses it meanwhile.
constexpr int32_t kHeadShakeCooldownId = 933;
// Six shakes while sitting, the sixth this long after the first (exclusive).
constexpr uint32_t kHeadShakeMinMs = 1500, kHeadShakeMaxMs = 3000;
// The help list comes from a script: at most this many lines are shown.
constexpr int kMaxHelpLines = 200;

void UnknownCommand() { ShowChatLine(GetMsgStr(kMsgUnknownCommand), kChatYellow); }

int ToInt(const std::string& text) { return std::atoi(text.c_str()); }
float ToFloat(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The emotion commands: numbers first..last send emotion code + (n - first).
struct EmotionRange {
  unsigned first, last;
  int code;
};
constexpr EmotionRange kEmotionRanges[] = {{29, 41, 0},    {66, 78, 15},   {79, 79, 14},
                                           {80, 85, 28},   {123, 134, 36}, {154, 159, 52},
                                           {171, 171, 65}, {175, 180, 68}, {187, 193, 74}};

// The emotion code of an emotion command, or -1.
int EmotionCode(unsigned n) {
  for (const EmotionRange& r : kEmotionRanges)
    if (n >= r.first && n <= r.last) return r.code + static_cast<int>(n - r.first);
  return -1;
}

// The commands that send one request with the argument text.
struct TextRequestRow {
  unsigned number;
  int request;
};
constexpr TextRequestRow kTextRequestRows[] = {{26, kReqMakeParty},
                                               {28, kReqPartyExpel},
                                               {48, 91},
                                               {55, 112},
                                               {56, 106},
                                               {95, 156},
                                               {96, 157},
                                               {97, 158},
                                               {98, 159},
                                               {101, 162},
                                               {143, kReqSendName178},
                                               {144, kReqSendName179},
                                               {184, kReqPartyInviteName},
                                               {196, 262},
                                               {200, 268},
                                               {211, 285}};

int TextRequestOf(unsigned n) {
  for (const TextRequestRow& r : kTextRequestRows)
    if (r.number == n) return r.request;
  return 0;
}

// The toggles that report their state: {number, message when on, when off}.
struct SwitchRow {
  unsigned number;
  int onMsg, offMsg;
};
constexpr SwitchRow kSwitchRows[] = {
    {7, 31, 32},       {8, 23, 24},       {10, 29, 30},      {11, 27, 28},      {45, 273, 274},    {46, 271, 272},
    {47, 276, 277},    {53, 317, 318},    {54, 319, 320},    {105, 701, 702},   {106, 711, 712},   {107, 2995, 2994},
    {108, 722, 723},   {109, 717, 718},   {113, 730, 731},   {114, 734, 733},   {120, 765, 766},   {121, 768, 769},
    {135, 785, 786},   {136, 805, 806},   {141, 850, 851},   {148, 909, 908},   {164, 1023, 1024}, {165, 1044, 1045},
    {167, 1108, 1109}, {174, 1273, 1274}, {186, 1365, 1366}, {195, 1498, 1499}, {201, 1702, 1703}, {213, 2180, 2181},
    {221, 2805, 2806}, {223, 2862, 2863}, {229, 687, 688}};

const SwitchRow* FindSwitchRow(unsigned n) {
  for (const SwitchRow& row : kSwitchRows)
    if (row.number == n) return &row;
  return nullptr;
}

// The variable a toggle flips: the session's switches first, then the game
// mode's.
int32_t* ToggleVariable(unsigned n) {
  if (int32_t* variable = SessionOptions().GetCommandSwitch(static_cast<int>(n))) return variable;
  return GetGameCommandSwitch(static_cast<int>(n));
}

bool RaisesChatBeforeToggle(unsigned n) {
  static constexpr unsigned kQuiet[] = {11, 60, 104, 106, 107, 108, 195, 201, 221, 229};
  return std::find(std::begin(kQuiet), std::end(kQuiet), n) == std::end(kQuiet);
}

// A toggle's report of its new state, with the chat window brought up first
// unless the toggle is one of the quiet ones.
void ShowToggleLine(unsigned n, const std::string& text, uint32_t colour) {
  if (RaisesChatBeforeToggle(n)) RaiseChatWindow();
  ShowChatLine(text, colour);
}

bool RefreshesGraphicSettings(unsigned n) {
  static constexpr unsigned kRefresh[] = {7, 8, 11, 45, 46, 47, 105, 106, 107, 109};
  return std::find(std::begin(kRefresh), std::end(kRefresh), n) != std::end(kRefresh);
}

void RefreshGraphicSettings() {
  if (UIWindow* wnd = GetWnd(kWndGraphicSetting)) wnd->SendMsg(nullptr, kGraphicSettingRefresh);
}

bool IsSnowMap(const char* mapName) {
  const std::string name = mapName ? Lower(mapName) : "";
  return name == "xmas_fild01.rsw" || name == "xmas.rsw";
}

// The help lines of the "HelpMsgStr" script table, in order; a line that is
// not text (or empty) is skipped, and a failing call ends the list.
void ShowHelpLines() {
  CLuaBridge* lua = SessionScripts().m_luaBridge;
  int count = 0;
  if (!lua || !CallLuaFunction(lua, "GetTableSizeForC", "s>d", "HelpMsgStr", &count)) return;
  count = std::min(count, kMaxHelpLines);
  for (int i = 1; i <= count; ++i) {
    const char* line = nullptr;
    if (!CallLuaFunction(lua, "getHelpMsg", "d>s", i, &line)) return;
    if (line && *line) ShowChatLine(line, kChatLightCyan);
  }
}

// The body direction (0..7) the map server knows a body angle by.
int ServerDirection(float angle) { return (static_cast<int>(std::lround(angle / 45.0f)) % 8 + 8 + 4) % 8; }

void Send(CGameMode& mode, const PacketWriter& writer) {
  const std::vector<uint8_t> packet = writer.Finish();
  mode.SendPacket(packet.data(), packet.size());
}

using C = CChatCommands;

// clang-format off
constexpr C::Route kRoutes[] = {
    {0, &C::OnChatLine},
    {50, &C::OnChatLine},
    {57, &C::OnGuildOrClanLine, kReqGuildChat},
    {214, &C::OnGuildOrClanLine, kReqClanChat},
    {1, &C::OnBroadcast, 0}, {87, &C::OnBroadcast, 1}, {90, &C::OnBroadcast, 2},
    {91, &C::OnBroadcast, 3}, {102, &C::OnBroadcast, 4}, {103, &C::OnBroadcast, 5},
    {3, &C::OnUnknown},
    {4, &C::OnRequest, kReqAdminActorMenu},
    {5, &C::OnRequest, kReqKillAll},
    {6, &C::OnRequest, kReqWho},
    {24, &C::OnRequest, kReqLeaveChatRoom},
    {27, &C::OnRequest, kReqPartyLeave},
    {43, &C::OnRequest, kReqMemo},
    {163, &C::OnRequest, kReqHomunStay},
    {216, &C::OnRequest, kReqCallSetting},
    {88, &C::OnHide},
    {9, &C::OnWhere},
    {12, &C::OnVolume},
    {13, &C::OnVolume},
    {14, &C::OnHelp},
    {15, &C::OnPacket, 0x00D3},
    {230, &C::OnPacket, 0x0A88},
    {239, &C::OnPacket, 0x0AE8},
    {16, &C::OnWhisperBlockAll, 0},
    {17, &C::OnWhisperBlockAll, 1},
    {18, &C::OnWhisperBlockName, 0},
    {19, &C::OnWhisperBlockName, 1},
    {21, &C::OnStandOrSit, kActorMsgStandToggle},
    {22, &C::OnStandOrSit, kActorMsgSitToggle},
    {23, &C::OnChatRoomOrShop},
    {25, &C::OnTradeAsk},
    {42, &C::OnTipBox},
    {44, &C::OnOnOffWord},
    {49, &C::OnMapMove},
    {63, &C::OnMapType},
    {51, &C::OnWindowManagerMsg, 6},
    {52, &C::OnWindowManagerMsg, 7},
    {60, &C::OnFog},
    {61, &C::OnResetStats, 0},
    {62, &C::OnResetStats, 1},
    {64, &C::OnGuildEmblem},
    {86, &C::OnSkillHelp},
    {89, &C::OnNameBalloonNext},
    {92, &C::OnNameBalloonToggle},
    {93, &C::OnAdminValue, 1},
    {94, &C::OnAdminValue, -1},
    {104, &C::OnAutoSaveChat},
    {110, &C::OnHeadShake},
    {111, &C::OnTurn, 45},
    {112, &C::OnTurn, -45},
    {162, &C::OnTraceAi},
    {115, &C::OnChatLineSet, 0},
    {122, &C::OnChatLineSet, 1},
    {138, &C::OnChatLineSet, 2},
    {166, &C::OnChatLineSet, 3},
    {119, &C::OnLightmap},
    {145, &C::OnRandomLoading},
    {146, &C::OnRanking, 0}, {147, &C::OnRanking, 1}, {152, &C::OnRanking, 2}, {161, &C::OnRanking, 3},
    {149, &C::OnAdminLevel},
    {150, &C::OnAdminPoints},
    {151, &C::OnGreetFriends},
    {153, &C::OnAutoMessage},
    {160, &C::OnRandomEmotion},
    {181, &C::OnCopyName},
    {182, &C::OnCallNotice, 0},
    {183, &C::OnCallNotice, 1},
    {185, &C::OnEquipOpen},
    {207, &C::OnBuildInfo},
    {209, &C::OnNavigation},  // "/navi map x/y"
    {210, &C::OnNavigation},  // "/navi2 map x/y a/b/c"
    {218, &C::OnFeatureWindow, kWndCashCall},
    {219, &C::OnFeatureWindow, kWndMileage},
    {220, &C::OnFeatureWindow, kWndOpenRoulette},
    {224, &C::OnAttendance, 2},
    {226, &C::OnAttendance, 3},
    {225, &C::OnAttendanceDay},
    {227, &C::OnCameraReset},
    {228, &C::OnCamera},
    {231, &C::OnCallSetting},
    {222, &C::OnSnsWindow},
    {208, &C::OnWebPage},
    {205, &C::OnAddressBar},
    {217, &C::OnOpenWindow, kWndNavi},
    // The numbers left out do nothing.
};
// clang-format on

// The command numbers each chat-line set (request kReqChatLine) shows.
constexpr int kChatLineSet0[] = {113, 108, 109, 141};
constexpr int kChatLineSet1[] = {120, 121};
constexpr int kChatLineSet2[] = {113, 108, 109, 120, 121, 141};
constexpr int kChatLineSet3[] = {113, 108, 109, 141, 165, 135, 167};
constexpr std::span<const int> kChatLineSets[] = {kChatLineSet0, kChatLineSet1, kChatLineSet2, kChatLineSet3};

}  // namespace

void ApplyEffectSwitchWeather(const char* mapName, bool on) {
  if (!IsSnowMap(mapName)) return;
  if (on) {
    g_weather.StartSnow();
  } else {
    g_weather.StopWeather();
  }
}

std::span<const CChatCommands::Route> CChatCommands::Routes() { return kRoutes; }

std::vector<unsigned> CChatCommands::TableNumbers() {
  std::vector<unsigned> numbers;
  for (const EmotionRange& r : kEmotionRanges)
    for (unsigned n = r.first; n <= r.last; ++n) numbers.push_back(n);
  for (const TextRequestRow& r : kTextRequestRows) numbers.push_back(r.number);
  for (const SwitchRow& r : kSwitchRows) numbers.push_back(r.number);
  return numbers;
}

void CChatCommands::Run(unsigned number, const std::string* argument) {
  static const std::string kNoText[3];
  const std::string* texts = argument ? argument : kNoText;
  const std::string& arg = texts[0];
  UIWindowMgr& mgr = WindowMgr();

  if ((g_serviceType == 15 || g_serviceType == 4) && number == 6) number = 3;
  if (number > kLastCommand) return;

  // Emotions and the commands that only pass their text on.
  if (const int emotion = EmotionCode(number); emotion >= 0) {
    m_mode.SendMsg(kReqEmotion, emotion);
    return;
  }
  if (const int request = TextRequestOf(number)) {
    m_mode.SendMsg(request, reinterpret_cast<intptr_t>(arg.c_str()));
    return;
  }

  // Toggles that report their new state.
  if (const SwitchRow* row = FindSwitchRow(number)) {
    int32_t* variable = ToggleVariable(number);
    if (!variable) return;
    if (number == 106 && g_aura2Switch != 0) {
      ShowChatLine(GetMsgStr(kMsgAuraBlocked), kChatLightYellow);
      return;
    }
    if (RaisesChatBeforeToggle(number)) RaiseChatWindow();
    const bool on = (*variable & 0xFF) == 0;
    *variable = on ? (number == 108 ? 0x0101 : 1) : 0;
    if (number == 11 && on) g_commandSwitches.soundEffectsOnly = 0;
    if (number == 229) SessionOptions().SetMinEffectWord(*variable);
    if (number == 8) ApplyEffectSwitchWeather(m_mode.m_mapName, on);
    if (number == 106 || number == 107) m_mode.RefreshAuras(false);
    if (number == 135 && !on && mgr.IsChatInputFocused()) mgr.ResetChatInput();
    if (number == 223)
      if (UIWindow* zoom = mgr.GetWindow(kWndMinimapZoom)) zoom->SendMsg(nullptr, kMinimapZoomMsg, kMinimapZoomValue);
    ShowChatLine(GetMsgStr(on ? row->onMsg : row->offMsg), kChatLightYellow);
    if (RefreshesGraphicSettings(number)) RefreshGraphicSettings();
    return;
  }

  for (const Route& route : kRoutes) {
    if (route.number != number) continue;
    (this->*route.handler)(ChatCommandArgs{number, route.value, texts});
    return;
  }
}

void CChatCommands::OnUnknown(const ChatCommandArgs&) { UnknownCommand(); }

void CChatCommands::OnChatLine(const ChatCommandArgs& args) {
  UIWindowMgr& mgr = WindowMgr();
  // A recording plays without a server, which is what shows a typed line:
  // the line is shown here with the reason it goes no further.
  if (GetUIReplaySink().IsPlaying()) {
    const std::string line = mgr.GetChatMsg();
    mgr.SetChatMsg("");
    if (!line.empty()) ShowChatLine(std::string(kNotSentWhilePlaying) + line, kChatLightYellow);
    return;
  }
  bool partyMark = false, guildMark = false;
  if (args.number == 0) {
    const std::string line = mgr.GetChatMsg();
    if (line.size() >= 2 && line[0] == '%') {
      mgr.SetChatMsg(line.substr(1));
      partyMark = true;
    } else if (line.size() >= 2 && line[0] == '$') {
      mgr.SetChatMsg(line.substr(1));
      guildMark = true;
    }
  }
  partyMark = partyMark || plat::IsModifierDown(plat::kVkControl);
  guildMark = guildMark || plat::IsModifierDown(plat::kVkMenu);
  if (args.number == 50) {
    m_mode.SendMsg(kReqPublicChat);
    return;
  }
  const bool hasParty = SessionSocial().GetPartyMemberCount() > 0;
  const bool hasGuild = g_guildData.m_guildId != 0;
  const CClanInfoMgr* clan = CClanInfoMgr::GetInstance();
  int request = 0;
  if (g_commandSwitches.battleChat != 0) {
    request = kReqBattleChat;
  } else if (g_chatMode == 1) {
    request = !partyMark && hasParty ? kReqPartyChat : kReqPublicChat;
  } else if (g_chatMode == 2 && hasGuild) {
    request = guildMark ? kReqPublicChat : kReqGuildChat;
  } else if (g_chatMode == 3 && clan && clan->m_bInClan) {
    request = kReqClanChat;
  }
  if (request == 0) request = partyMark && hasParty ? kReqPartyChat : guildMark ? kReqGuildChat : kReqPublicChat;
  m_mode.SendMsg(request);
}

void CChatCommands::OnGuildOrClanLine(const ChatCommandArgs& args) {
  WindowMgr().SetChatMsg(args.Arg());
  m_mode.SendMsg(args.value);
}

void CChatCommands::OnBroadcast(const ChatCommandArgs& args) { m_mode.SendMsg(kReqBroadcast, args.value); }

void CChatCommands::OnRequest(const ChatCommandArgs& args) { m_mode.SendMsg(args.value); }

void CChatCommands::OnHide(const ChatCommandArgs&) { m_mode.SendMsg(kReqHide, 0x40); }

void CChatCommands::OnWhere(const ChatCommandArgs&) {
  RaiseChatWindow();
  int x = 0, y = 0;
  m_mode.GetPlayerCell(&x, &y);
  std::string map = m_mode.m_mapName;
  if (map.size() >= 4 && map.compare(map.size() - 4, 4, ".rsw") == 0) map.resize(map.size() - 4);
  const char* display = SessionMapTables().GetMapDisplayName(m_mode.m_mapName);
  const std::string where =
      std::string(display ? display : "") + "(" + map + ") : " + std::to_string(x) + ", " + std::to_string(y);
  ShowChatLine(where, kChatLightYellow);
  if (g_serviceType != 10)
    SendWndMgrMsg(kMgrMsgBroadcastLine, reinterpret_cast<intptr_t>(where.c_str()), kChatLightYellow);
}

void CChatCommands::OnVolume(const ChatCommandArgs& args) {
  const int volume = ToInt(args.Arg());
  const bool sound = args.number == 12;
  if (sound) {
    CSoundMgr::SetSoundVolume(volume);
    CSoundMgr::Set3DSoundVolume(volume);
  } else {
    CSoundMgr::SetStreamVolume(volume);
  }
  ShowChatLine(std::string(GetMsgStr(sound ? kMsgSoundVolume : kMsgMusicVolume)) + " " + std::to_string(volume),
               kChatLightYellow);
}

void CChatCommands::OnHelp(const ChatCommandArgs&) {
  RaiseChatWindow();
  ShowHelpLines();
  const int roll = plat::Rand();
  if (roll % 10 < 4) {
    ShowChatLine(GetMsgStr(921), kChatLightCyan);
    ShowChatLine(GetMsgStr(922), kChatLightCyan);
  } else if (plat::Rand() % 5 < 2) {
    ShowChatLine(GetMsgStr(760), kChatLightCyan);
  } else if (plat::Rand() % 3 < 2) {
    ShowChatLine(GetMsgStr(789), kChatLightCyan);
  }
}

void CChatCommands::OnPacket(const ChatCommandArgs& args) {
  Send(m_mode, PacketWriter(static_cast<uint16_t>(args.value)));
}

void CChatCommands::OnWhisperBlockAll(const ChatCommandArgs& args) {
  Send(m_mode, PacketWriter(0x00D0).U8(static_cast<uint8_t>(args.value)));
  if (args.value == 1) {
    SessionSocial().ClearWhisperBlockList();
    SessionSocial().ClearIgnoredActors();
  }
}

void CChatCommands::OnWhisperBlockName(const ChatCommandArgs& args) {
  const std::string& arg = args.Arg();
  m_mode.Social().m_blockName = arg;
  if (arg.size() > kBlockNameBytes) return;
  Send(m_mode, PacketWriter(0x00CF).Fixed(arg, kBlockNameBytes).U8(static_cast<uint8_t>(args.value)));
  m_mode.PendingRequests().m_bBlockRequestPending = 1;
}

void CChatCommands::OnStandOrSit(const ChatCommandArgs& args) {
  if (CGameActor* player = m_mode.m_world ? m_mode.m_world->GetPlayer<CGameActor>() : nullptr)
    player->SendMsg(nullptr, args.value, 0, 0, 0, 0);
}

void CChatCommands::OnChatRoomOrShop(const ChatCommandArgs&) {
  UIWindowMgr& mgr = WindowMgr();
  const bool setUp = mgr.GetWindow(kWndShopMake);
  const bool ownShop = mgr.GetWindow(kWndMyVendShop);
  if (!setUp && !ownShop) {
    mgr.MakeWindow(kWndChatRoomMake);
  } else if (ownShop) {
    mgr.MessageBox(GetMsgStr(kMsgVendingOpen), 0, 0, "\xB8\xDE\xBD\xC3\xC1\xF6", 280, 120);
  } else {
    m_mode.SendMsg(kReqOpenVending);
  }
}

void CChatCommands::OnTradeAsk(const ChatCommandArgs& args) {
  if (const int id = m_mode.NameCache().FindActorIdByName(args.Arg().c_str())) m_mode.SendMsg(kReqTradeAsk, id);
}

void CChatCommands::OnOpenWindow(const ChatCommandArgs& args) { MakeWnd(args.value); }

void CChatCommands::OnTipBox(const ChatCommandArgs&) {
  UIWindowMgr& mgr = WindowMgr();
  if (!mgr.DeleteWindow(kWndTipBox)) mgr.MakeWindow(kWndTipBox);
}

void CChatCommands::OnOnOffWord(const ChatCommandArgs& args) {
  const std::string word = Lower(args.Arg());
  if (word == "on" || word == "off") m_mode.SendMsg(kReqOnOffWord, word == "on" ? 1 : 0);
}

void CChatCommands::OnMapMove(const ChatCommandArgs& args) {
  // The map move takes the map's name as text; the map type three numbers.
  m_mode.SendMsg(kReqMapMove, reinterpret_cast<intptr_t>(args.texts[0].c_str()), ToInt(args.texts[1]),
                 ToInt(args.texts[2]));
}

void CChatCommands::OnMapType(const ChatCommandArgs& args) {
  m_mode.SendMsg(kReqChangeMapType, ToInt(args.texts[0]), ToInt(args.texts[1]), ToInt(args.texts[2]));
}

void CChatCommands::OnWindowManagerMsg(const ChatCommandArgs& args) { SendWndMgrMsg(args.value); }

void CChatCommands::OnFog(const ChatCommandArgs& args) {
  int32_t* fog = ToggleVariable(args.number);
  if (!fog) return;
  *fog = *fog ? 0 : 1;
  m_mode.ApplyMapFog(*fog);
  ShowToggleLine(args.number, *fog ? "Fog On" : "Fog Off", kChatLightYellow);
  RefreshGraphicSettings();
}

void CChatCommands::OnResetStats(const ChatCommandArgs& args) { m_mode.SendMsg(kReqResetStats, args.value); }

void CChatCommands::OnGuildEmblem(const ChatCommandArgs& args) {
  g_commandSwitches.guildEmblem = g_commandSwitches.guildEmblem ? 0 : 1;
  ShowToggleLine(args.number, g_commandSwitches.guildEmblem ? "Guild Emblem On" : "Guild Emblem Off", kChatYellow);
}

void CChatCommands::OnSkillHelp(const ChatCommandArgs&) {
  ShowChatLine(GetMsgStr(605), kChatLightCyan);
  ShowChatLine(GetMsgStr(548), kChatLightCyan);
  for (int id = 555; id <= 573; ++id) ShowChatLine(GetMsgStr(id), kChatLightCyan);
  for (int id = 772; id <= 783; ++id) ShowChatLine(GetMsgStr(id), kChatLightCyan);
}

void CChatCommands::OnNameBalloonNext(const ChatCommandArgs&) {
  m_mode.Balloons().m_nameBalloonPos = (m_mode.Balloons().m_nameBalloonPos + 1) % 4;
  m_mode.SaveNameBalloonPos();
}

void CChatCommands::OnNameBalloonToggle(const ChatCommandArgs&) {
  m_mode.Balloons().m_nameBalloonPos = m_mode.Balloons().m_nameBalloonPos == 0 ? 1 : 0;
  m_mode.SaveNameBalloonPos();
}

void CChatCommands::OnAdminValue(const ChatCommandArgs& args) {
  m_mode.SendMsg(kReqAdminValue, args.value * ToInt(args.Arg()));
}

void CChatCommands::OnAutoSaveChat(const ChatCommandArgs& args) {
  if (!SessionStatus().IsAdminOnType7(7)) {
    UnknownCommand();
    return;
  }
  SessionOptions().m_bAutoSaveChat = SessionOptions().m_bAutoSaveChat ? 0 : 1;
  if (SessionOptions().m_bAutoSaveChat) {
    m_mode.StartChatLog();
    ShowToggleLine(args.number, "Chatting Auto Save Start..", kChatYellow);
  } else {
    ShowToggleLine(args.number, "Chatting Auto Save END", kChatYellow);
    m_mode.CloseAutoChatLog();
  }
}

void CChatCommands::OnHeadShake(const ChatCommandArgs&) { ShakeHead(); }

void CChatCommands::OnTurn(const ChatCommandArgs& args) {
  if (CPc* player = m_mode.m_world ? m_mode.m_world->GetPlayer<CPc>() : nullptr) {
    player->m_angle = WrapDegrees(player->m_angle + static_cast<float>(args.value));
    m_mode.SendMsg(kReqTurn, ServerDirection(player->m_angle), player->m_headFacing);
  }
}

void CChatCommands::OnTraceAi(const ChatCommandArgs& args) {
  g_commandSwitches.traceAi = g_commandSwitches.traceAi ? 0 : 1;
  if (g_commandSwitches.traceAi) {
    // A fresh trace each time it is turned on.
    plat::HostFile file;
    file.Open(companion_ai::TraceFilePath(), plat::HostFile::Mode::Write);
  }
  ShowToggleLine(args.number, GetMsgStr(g_commandSwitches.traceAi ? kMsgTraceOn : kMsgTraceOff), kChatLightYellow);
}

void CChatCommands::OnChatLineSet(const ChatCommandArgs& args) {
  for (int n : kChatLineSets[static_cast<size_t>(args.value)]) m_mode.SendMsg(kReqChatLine, n);
}

void CChatCommands::OnLightmap(const ChatCommandArgs&) {
  int32_t* lightmap = ToggleVariable(119);
  if (!lightmap) return;
  *lightmap = *lightmap ? 0 : 1;
  // The map's models follow: without the light maps they take their colours
  // from the ground under them.
  g_modelEnv.modelLightmap = *lightmap ? 0 : 1;
  RefreshGraphicSettings();
}

void CChatCommands::OnRandomLoading(const ChatCommandArgs& args) {
  g_commandSwitches.randomLoading = g_commandSwitches.randomLoading ? 0 : 1;
  // The loading window picks the next map's picture by this switch.
  SetLoadingPictureRandom(g_commandSwitches.randomLoading != 0);
  ShowToggleLine(args.number,
                 g_commandSwitches.randomLoading ? "RANDOM LOADING SCREEN OFF" : "RANDOM LOADING SCREEN ON",
                 kChatSalmon);
}

void CChatCommands::OnRanking(const ChatCommandArgs& args) { m_mode.SendMsg(kReqRanking, args.value); }

void CChatCommands::OnAdminLevel(const ChatCommandArgs&) {
  static const std::string kLevel = "LEVEL";
  for (int i = 0; i < 32; ++i) m_mode.SendMsg(kReqAdminText, reinterpret_cast<intptr_t>(kLevel.c_str()));
}

void CChatCommands::OnAdminPoints(const ChatCommandArgs&) {
  static const std::string kSp = "SPPOINT", kJob = "JOBLEVEL";
  for (int i = 0; i < 5; ++i) {
    m_mode.SendMsg(kReqAdminText, reinterpret_cast<intptr_t>(kSp.c_str()));
    m_mode.SendMsg(kReqAdminText, reinterpret_cast<intptr_t>(kJob.c_str()));
  }
}

void CChatCommands::OnGreetFriends(const ChatCommandArgs& args) {
  const std::string& arg = args.Arg();
  SessionSocial().GreetAllFriends(arg.empty() ? nullptr : arg.c_str());
  std::string shown = "[ To Friends ] : (Hi) ";
  if (arg.empty())
    shown += "*^_^*";
  else if (g_serviceType == 0)
    shown += arg;
  else
    shown += (g_currentLanguage ? g_currentLanguage->GetCharsetMarker(0) : std::string()) + arg;
  ShowChatLine(shown, kChatLemon);
}

void CChatCommands::OnAutoMessage(const ChatCommandArgs& args) {
  g_commandSwitches.autoMsg = g_commandSwitches.autoMsg ? 0 : 1;
  if (g_commandSwitches.autoMsg) {
    MakeWnd(kWndAutoMessage);
  } else {
    ShowToggleLine(args.number, GetMsgStr(kMsgAutoMsgOff), kChatLightYellow);
  }
}

void CChatCommands::OnRandomEmotion(const ChatCommandArgs&) { m_mode.SendMsg(kReqEmotion, 58 + plat::Rand() % 6); }

void CChatCommands::OnCopyName(const ChatCommandArgs& args) {
  if (!IsAdminAID(static_cast<uint32_t>(SessionStatus().m_accountId))) return;
  m_mode.Balloons().m_bHoverNameToWnd = m_mode.Balloons().m_bHoverNameToWnd ? 0 : 1;
  ShowToggleLine(args.number, m_mode.Balloons().m_bHoverNameToWnd ? "Copy_Name_On!!" : "Copy_Name_Off!!",
                 kChatLightYellow);
}

void CChatCommands::OnCallNotice(const ChatCommandArgs& args) {
  Send(m_mode, PacketWriter(0x02C8).U8(static_cast<uint8_t>(args.value)));
}

void CChatCommands::OnEquipOpen(const ChatCommandArgs&) {
  m_mode.SendMsg(kReqEquipOpen, g_commandSwitches.equipOpen == 0 ? 1 : 0);
}

void CChatCommands::OnBuildInfo(const ChatCommandArgs&) {
  ShowChatLine("build : Jan 31 2018 - 11:20:23", kChatYellow);
  ShowChatLine("ver : 14.2.3", kChatYellow);
  ShowChatLine(std::string("s/n : ") + CReassemblySerialOutput::kIdentifier, kChatYellow);
}

void CChatCommands::OnNavigation(const ChatCommandArgs& args) {
  if (const auto navi = GetGameNaviHooks().chatCommand)
    navi(args.texts[0], args.texts[1], args.number == 210 ? &args.texts[2] : nullptr);
}

void CChatCommands::OnFeatureWindow(const ChatCommandArgs& args) {
  int32_t* variable = GetGameCommandSwitch(static_cast<int>(args.number));
  if (!variable) return;
  *variable = *variable ? 0 : 1;
  if (UIWindow* wnd = GetWnd(args.value)) wnd->SetShow(*variable != 0);
}

void CChatCommands::OnAttendance(const ChatCommandArgs& args) {
  Send(m_mode, PacketWriter(0x0A68).U8(static_cast<uint8_t>(args.value)));
}

void CChatCommands::OnAttendanceDay(const ChatCommandArgs& args) {
  Send(m_mode, PacketWriter(0x0A69).I32(ToInt(args.Arg())));
}

void CChatCommands::OnCameraReset(const ChatCommandArgs&) { Send(m_mode, PacketWriter(0x0A77).U8(1).Zeros(12)); }

void CChatCommands::OnCamera(const ChatCommandArgs& args) {
  const std::string* texts = args.texts;
  float distance = GetGameCameraDistance(), longitude = m_mode.GetCameraAngle(),
        latitude = g_gameModeGlobals.viewLatitude;
  if (texts[0].find("range") != std::string::npos) {
    distance = ToFloat(texts[1]);
  } else if (texts[0].find("rotation") != std::string::npos) {
    longitude = ToFloat(texts[1]);
  } else if (texts[0].find("latitude") != std::string::npos) {
    latitude = ToFloat(texts[2]);
  } else {
    distance = ToFloat(texts[0]);
    longitude = ToFloat(texts[1]);
    latitude = ToFloat(texts[2]);
  }
  Send(m_mode, PacketWriter(0x0A77)
                   .U8(0)
                   .U32(std::bit_cast<uint32_t>(distance))
                   .U32(std::bit_cast<uint32_t>(longitude))
                   .U32(std::bit_cast<uint32_t>(latitude)));
}

void CChatCommands::OnCallSetting(const ChatCommandArgs&) {
  Send(m_mode, PacketWriter(0x02D8).U32(1).U32(g_commandSwitches.callSetting == 0 ? 1 : 0));
}

void CChatCommands::OnSnsWindow(const ChatCommandArgs&) {
  if (CSnsShotMgr* sns = CSnsShotMgr::GetInstance()) sns->OpenSnsWindow(0);
}

void CChatCommands::OnWebPage(const ChatCommandArgs& args) {
  // The typed word never holds "//" (the line's words end there), so an
  // address comes as "www.example.com/page" and is taken as a web page, as
  // a browser's address line takes it. The browser refuses anything but a
  // web address.
  const std::string& typed = args.Arg();
  const std::string address = typed.find(':') == std::string::npos ? "http://" + typed : typed;
  UIWindowMgr& mgr = WindowMgr();
  if (CWebBrowser* browser = mgr.GetWebBrowser(mgr.GetScreenWidth(), mgr.GetScreenHeight())) browser->Navigate(address);
}

void CChatCommands::OnAddressBar(const ChatCommandArgs&) {
  if (CWebBrowser* browser = WindowMgr().PeekWebBrowser()) browser->ShowAddressBar(!browser->IsAddressBarShown());
}

void CChatCommands::ShakeHead() {
  if (std::any_of(g_statusIconList.begin(), g_statusIconList.end(),
                  [](const StatusIconRecord& e) { return e.statusId == kHeadShakeCooldownId; }))
    return;
  CPc* player = m_mode.m_world ? m_mode.m_world->GetPlayer<CPc>() : nullptr;
  if (!player) return;
  player->m_headFacing = player->m_headFacing == 1 ? 2 : 1;
  player->m_curMotion = player->m_headFacing;
  m_mode.SendMsg(kReqTurn, ServerDirection(player->m_angle), player->m_headFacing);
  if (player->m_state != CGameActor::kStateRest) return;
  std::array<uint32_t, 6>& times = m_mode.EntryState().m_headShakeTimes;
  std::copy(times.begin() + 1, times.end(), times.begin());
  const uint32_t now = plat::GetTickMs();
  times.back() = now;
  const uint32_t span = now - times.front();
  if (times.front() != 0 && span > kHeadShakeMinMs && span < kHeadShakeMaxMs) {
    m_mode.SendMsg(kReqHeadShake);
    times.fill(0);
  }
}
