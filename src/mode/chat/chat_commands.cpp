// CGameMode::ProcessChatCommand: what each chat command number does. A typed
// line reaches here as request 42 with the number the session's parser gave
// it (0 for a plain chat line); windows and menus send numbers of their own.
// A command sends a request message of the game mode, sends a packet itself,
// flips a switch and reports it in the chat window, or runs a local feature.
// Argument texts come from the player: they are passed on as texts or read as
// numbers, never used as formats.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "3dlib/overlays_identifier.h"
#include "3dlib/world.h"
#include "3dmath/math3d.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/schedule_host.h"
#include "mode/chat/command_switches.h"
#include "mode/game_mode.h"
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
#include "ui/chat_line.h"
#include "ui/language.h"
#include "ui/msg_str.h"
#include "ui/ui_ids.h"
#include "ui/window_mgr.h"
#include "world/actor_msgs.h"
#include "world/game_actor.h"
#include "windows/captcha/sns_windows.h"
#include "world/mercenary_ai.h"
#include "world/pc.h"
#include "world/weather.h"

namespace {

constexpr int kMsgUnknownCommand = 95;
constexpr int kMsgSoundVolume = 25;
constexpr int kMsgMusicVolume = 26;
constexpr int kMsgAuraBlocked = 2996;
constexpr int kMsgAutoMsgOff = 943;
constexpr int kMsgVendingOpen = 587;
constexpr int kGraphicSettingRefresh = 23;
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

// The emotion code of an emotion command, or -1.
int EmotionCode(unsigned n) {
  struct Range {
    unsigned first, last;
    int code;
  };
  static constexpr Range kRanges[] = {{29, 41, 0},    {66, 78, 15},   {79, 79, 14},  {80, 85, 28},
                                      {123, 134, 36}, {154, 159, 52}, {171, 171, 65}, {175, 180, 68},
                                      {187, 193, 74}};
  for (const Range& r : kRanges)
    if (n >= r.first && n <= r.last) return r.code + static_cast<int>(n - r.first);
  return -1;
}

// The commands that send one request with the argument text.
int TextRequestOf(unsigned n) {
  struct Row {
    unsigned number;
    int request;
  };
  static constexpr Row kRows[] = {{26, kReqMakeParty},  {28, kReqPartyExpel},        {48, 91},
                                  {55, 112},            {56, 106},                   {95, 156},
                                  {96, 157},            {97, 158},                   {98, 159},
                                  {101, 162},           {143, kReqSendName178},      {144, kReqSendName179},
                                  {184, kReqPartyInviteName}, {196, 262},            {200, 268},
                                  {211, 285}};
  for (const Row& r : kRows)
    if (r.number == n) return r.request;
  return 0;
}

// The toggles that report their state: {number, message when on, when off}.
struct SwitchRow {
  unsigned number;
  int onMsg, offMsg;
};
constexpr SwitchRow kSwitchRows[] = {
    {7, 31, 32},       {8, 23, 24},       {10, 29, 30},      {11, 27, 28},      {45, 273, 274},
    {46, 271, 272},    {47, 276, 277},    {53, 317, 318},    {54, 319, 320},    {105, 701, 702},
    {106, 711, 712},   {107, 2995, 2994}, {108, 722, 723},   {109, 717, 718},   {113, 730, 731},
    {114, 734, 733},   {120, 765, 766},   {121, 768, 769},   {135, 785, 786},   {136, 805, 806},
    {141, 850, 851},   {148, 909, 908},   {164, 1023, 1024}, {165, 1044, 1045}, {167, 1108, 1109},
    {174, 1273, 1274}, {186, 1365, 1366}, {195, 1498, 1499}, {201, 1702, 1703}, {213, 2180, 2181},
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

bool RefreshesGraphicSettings(unsigned n) {
  static constexpr unsigned kRefresh[] = {7, 8, 11, 45, 46, 47, 105, 106, 107, 109};
  return std::find(std::begin(kRefresh), std::end(kRefresh), n) != std::end(kRefresh);
}

void RefreshGraphicSettings() {
  if (UIWindow* wnd = WindowMgr().GetWindow(kWndGraphicSetting)) wnd->SendMsg(nullptr, kGraphicSettingRefresh);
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

}  // namespace

void CGameMode::ProcessChatCommand(unsigned number, const std::string* argument) {
  static const std::string kNoText[3];
  const std::string* texts = argument ? argument : kNoText;
  const std::string& arg = texts[0];
  auto text = [](const std::string& t) { return reinterpret_cast<intptr_t>(t.c_str()); };
  UIWindowMgr& mgr = WindowMgr();

  if ((g_serviceType == 15 || g_serviceType == 4) && number == 6) number = 3;
  if (number > 239) return;

  // Emotions and the commands that only pass their text on.
  if (const int emotion = EmotionCode(number); emotion >= 0) {
    SendMsg(kReqEmotion, emotion);
    return;
  }
  if (const int request = TextRequestOf(number)) {
    SendMsg(request, text(arg));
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
    if (number == 8 && IsSnowMap(m_mapName)) {
      if (on)
        g_weather.StartSnow();
      else
        g_weather.StopWeather();
    }
    if (number == 106 || number == 107) RefreshAuras(false);
    if (number == 135 && !on && mgr.IsChatInputFocused()) mgr.ResetChatInput();
    ShowChatLine(GetMsgStr(on ? row->onMsg : row->offMsg), kChatLightYellow);
    if (RefreshesGraphicSettings(number)) RefreshGraphicSettings();
    return;
  }

  switch (number) {
    case 3:
      UnknownCommand();
      return;

    case 0:
    case 50: {
      bool partyMark = false, guildMark = false;
      if (number == 0) {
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
      if (number == 50) {
        SendMsg(kReqPublicChat);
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
      SendMsg(request);
      return;
    }
    case 57:
    case 214:
      mgr.SetChatMsg(arg);
      SendMsg(number == 57 ? kReqGuildChat : kReqClanChat);
      return;

    case 1: case 87: case 90: case 91: case 102: case 103: {
      static constexpr unsigned kKinds[] = {1, 87, 90, 91, 102, 103};
      const auto at = std::find(std::begin(kKinds), std::end(kKinds), number) - std::begin(kKinds);
      SendMsg(kReqBroadcast, at);
      return;
    }
    case 4: SendMsg(kReqAdminActorMenu); return;
    case 5: SendMsg(kReqKillAll); return;
    case 6: SendMsg(kReqWho); return;
    case 9: {
      RaiseChatWindow();
      int x = 0, y = 0;
      GetPlayerCell(&x, &y);
      std::string map = m_mapName;
      if (map.size() >= 4 && map.compare(map.size() - 4, 4, ".rsw") == 0) map.resize(map.size() - 4);
      const char* display = SessionMapTables().GetMapDisplayName(m_mapName);
      const std::string where = std::string(display ? display : "") + "(" + map + ") : " + std::to_string(x) + ", " +
                                std::to_string(y);
      ShowChatLine(where, kChatLightYellow);
      return;
    }
    case 12: case 13: {
      const int volume = ToInt(arg);
      if (number == 12) {
        CSoundMgr::SetSoundVolume(volume);
        CSoundMgr::Set3DSoundVolume(volume);
      } else {
        CSoundMgr::SetStreamVolume(volume);
      }
      ShowChatLine(
          std::string(GetMsgStr(number == 12 ? kMsgSoundVolume : kMsgMusicVolume)) + " " + std::to_string(volume),
          kChatLightYellow);
      return;
    }
    case 14: {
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
      return;
    }
    case 15: Send(*this, PacketWriter(0x00D3)); return;
    case 16:
    case 17:
      Send(*this, PacketWriter(0x00D0).U8(number == 16 ? 0 : 1));
      if (number == 17) {
        SessionSocial().ClearWhisperBlockList();
        SessionSocial().ClearIgnoredActors();
      }
      return;
    case 18:
    case 19:
      m_blockName = arg;
      if (arg.size() > kBlockNameBytes) return;
      Send(*this, PacketWriter(0x00CF).Fixed(arg, kBlockNameBytes).U8(number == 18 ? 0 : 1));
      m_bBlockRequestPending = 1;
      return;
    case 21:
    case 22:
      if (CGameActor* player = m_world ? m_world->GetPlayer<CGameActor>() : nullptr)
        player->SendMsg(nullptr, number == 21 ? kActorMsgStandToggle : kActorMsgSitToggle, 0, 0, 0, 0);
      return;
    case 23: {
      const bool setUp = mgr.GetWindow(kWndShopMake);
      const bool ownShop = mgr.GetWindow(kWndMyVendShop);
      if (!setUp && !ownShop) {
        mgr.MakeWindow(kWndChatRoomMake);
      } else if (ownShop) {
        mgr.MessageBox(GetMsgStr(kMsgVendingOpen), 0, 0, "\xB8\xDE\xBD\xC3\xC1\xF6", 280, 120);
      } else {
        SendMsg(kReqOpenVending);
      }
      return;
    }
    case 24: SendMsg(kReqLeaveChatRoom); return;
    case 25:
      if (const int id = FindActorIdByName(arg.c_str())) SendMsg(kReqTradeAsk, id);
      return;
    case 27: SendMsg(kReqPartyLeave); return;
    case 42:
      if (!mgr.DeleteWindow(kWndTipBox)) mgr.MakeWindow(kWndTipBox);
      return;
    case 43: SendMsg(kReqMemo); return;
    case 44: {
      const std::string word = Lower(arg);
      if (word == "on" || word == "off") SendMsg(kReqOnOffWord, word == "on" ? 1 : 0);
      return;
    }
    case 49:
    case 63:
      // The map move takes the map's name as text; the map type three numbers.
      if (number == 49)
        SendMsg(kReqMapMove, reinterpret_cast<intptr_t>(texts[0].c_str()), ToInt(texts[1]), ToInt(texts[2]));
      else
        SendMsg(kReqChangeMapType, ToInt(texts[0]), ToInt(texts[1]), ToInt(texts[2]));
      return;
    case 51:
    case 52:
      mgr.SendMsg(number == 51 ? 6 : 7);
      return;
    case 60: {
      int32_t* fog = ToggleVariable(60);
      if (!fog) return;
      *fog = *fog ? 0 : 1;
      ApplyMapFog(*fog);
      ShowChatLine(*fog ? "Fog On" : "Fog Off", kChatLightYellow);
      RefreshGraphicSettings();
      return;
    }
    case 61: case 62: SendMsg(kReqResetStats, number == 61 ? 0 : 1); return;
    case 64:
      g_commandSwitches.guildEmblem = g_commandSwitches.guildEmblem ? 0 : 1;
      ShowChatLine(g_commandSwitches.guildEmblem ? "Guild Emblem On" : "Guild Emblem Off", kChatYellow);
      return;
    case 86: {
      ShowChatLine(GetMsgStr(605), kChatLightCyan);
      ShowChatLine(GetMsgStr(548), kChatLightCyan);
      for (int id = 555; id <= 573; ++id) ShowChatLine(GetMsgStr(id), kChatLightCyan);
      for (int id = 772; id <= 783; ++id) ShowChatLine(GetMsgStr(id), kChatLightCyan);
      return;
    }
    case 88: SendMsg(kReqHide, 0x40); return;
    case 89:
      m_nameBalloonPos = (m_nameBalloonPos + 1) % 4;
      SaveNameBalloonPos();
      return;
    case 92:
      m_nameBalloonPos = m_nameBalloonPos == 0 ? 1 : 0;
      SaveNameBalloonPos();
      return;
    case 93: case 94: SendMsg(kReqAdminValue, number == 93 ? ToInt(arg) : -ToInt(arg)); return;
    case 104:
      if (!SessionStatus().IsAdminOnType7(7)) {
        UnknownCommand();
        return;
      }
      SessionOptions().m_bAutoSaveChat = SessionOptions().m_bAutoSaveChat ? 0 : 1;
      if (SessionOptions().m_bAutoSaveChat) {
        StartChatLog();
        ShowChatLine("Chatting Auto Save Start..", kChatYellow);
      } else {
        ShowChatLine("Chatting Auto Save END", kChatYellow);
        CloseAutoChatLog();
      }
      return;
    case 110:
      ShakeHead();
      return;
    case 111:
    case 112:
      if (CPc* player = m_world ? m_world->GetPlayer<CPc>() : nullptr) {
        player->m_angle = WrapDegrees(player->m_angle + (number == 111 ? 45.0f : -45.0f));
        SendMsg(kReqTurn, ServerDirection(player->m_angle), player->m_headFacing);
      }
      return;
    case 162: {
      g_commandSwitches.traceAi = g_commandSwitches.traceAi ? 0 : 1;
      if (g_commandSwitches.traceAi) {
        // A fresh trace each time it is turned on.
        plat::HostFile file;
        file.Open(companion_ai::TraceFilePath(), plat::HostFile::Mode::Write);
      }
      ShowChatLine(GetMsgStr(g_commandSwitches.traceAi ? kMsgTraceOn : kMsgTraceOff), kChatLightYellow);
      return;
    }
    case 115:
      for (int n : {113, 108, 109, 141}) SendMsg(kReqChatLine, n);
      return;
    case 122:
      for (int n : {120, 121}) SendMsg(kReqChatLine, n);
      return;
    case 138:
      for (int n : {113, 108, 109, 120, 121, 141}) SendMsg(kReqChatLine, n);
      return;
    case 166:
      for (int n : {113, 108, 109, 141, 165, 135, 167}) SendMsg(kReqChatLine, n);
      return;
    case 119: {
      int32_t* lightmap = ToggleVariable(119);
      if (!lightmap) return;
      *lightmap = *lightmap ? 0 : 1;
      RefreshGraphicSettings();
      return;
    }
    case 145:
      g_commandSwitches.randomLoading = g_commandSwitches.randomLoading ? 0 : 1;
      ShowChatLine(g_commandSwitches.randomLoading ? "RANDOM LOADING SCREEN OFF" : "RANDOM LOADING SCREEN ON",
                   kChatSalmon);
      return;
    case 146: case 147: case 152: case 161: {
      static constexpr unsigned kKinds[] = {146, 147, 152, 161};
      SendMsg(kReqRanking, std::find(std::begin(kKinds), std::end(kKinds), number) - std::begin(kKinds));
      return;
    }
    case 149: {
      static const std::string kLevel = "LEVEL";
      for (int i = 0; i < 32; ++i) SendMsg(kReqAdminText, text(kLevel));
      return;
    }
    case 150: {
      static const std::string kSp = "SPPOINT", kJob = "JOBLEVEL";
      for (int i = 0; i < 5; ++i) {
        SendMsg(kReqAdminText, text(kSp));
        SendMsg(kReqAdminText, text(kJob));
      }
      return;
    }
    case 151: {
      SessionSocial().GreetAllFriends(arg.empty() ? nullptr : arg.c_str());
      std::string shown = "[ To Friends ] : (Hi) ";
      if (arg.empty())
        shown += "*^_^*";
      else if (g_serviceType == 0)
        shown += arg;
      else
        shown += (g_currentLanguage ? g_currentLanguage->GetCharsetMarker(0) : std::string()) + arg;
      ShowChatLine(shown, kChatLemon);
      return;
    }
    case 153:
      g_commandSwitches.autoMsg = g_commandSwitches.autoMsg ? 0 : 1;
      if (g_commandSwitches.autoMsg) {
        mgr.MakeWindow(kWndAutoMessage);
      } else {
        ShowChatLine(GetMsgStr(kMsgAutoMsgOff), kChatLightYellow);
      }
      return;
    case 160: SendMsg(kReqEmotion, 58 + plat::Rand() % 6); return;
    case 163: SendMsg(kReqHomunStay); return;
    case 181:
      if (!IsAdminAID(static_cast<uint32_t>(SessionStatus().m_accountId))) return;
      m_bHoverNameToWnd = m_bHoverNameToWnd ? 0 : 1;
      ShowChatLine(m_bHoverNameToWnd ? "Copy_Name_On!!" : "Copy_Name_Off!!", kChatLightYellow);
      return;
    case 182: case 183: Send(*this, PacketWriter(0x02C8).U8(number == 182 ? 0 : 1)); return;
    case 185: SendMsg(kReqEquipOpen, g_commandSwitches.equipOpen == 0 ? 1 : 0); return;
    case 207:
      ShowChatLine("build : Jan 31 2018 - 11:20:23", kChatYellow);
      ShowChatLine("ver : 14.2.3", kChatYellow);
      ShowChatLine(std::string("s/n : ") + CReassemblySerialOutput::kIdentifier, kChatYellow);
      return;
    case 209:  // "/navi map x/y"
    case 210:  // "/navi2 map x/y a/b/c"
      if (const auto navi = GetGameNaviHooks().chatCommand) navi(texts[0], texts[1], number == 210 ? &texts[2] : nullptr);
      return;
    case 216: SendMsg(kReqCallSetting); return;
    case 218: case 219: case 220: {
      int32_t* variable = GetGameCommandSwitch(static_cast<int>(number));
      if (!variable) return;
      *variable = *variable ? 0 : 1;
      static constexpr int kWindows[] = {kWndCashCall, kWndMileage, kWndOpenRoulette};
      if (UIWindow* wnd = mgr.GetWindow(kWindows[number - 218])) wnd->SetShow(*variable != 0);
      return;
    }
    case 224: case 226: Send(*this, PacketWriter(0x0A68).U8(number == 224 ? 2 : 3)); return;
    case 225: Send(*this, PacketWriter(0x0A69).I32(ToInt(arg))); return;
    case 227: Send(*this, PacketWriter(0x0A77).U8(1).Zeros(12)); return;
    case 228: {
      float distance = GetGameCameraDistance(), longitude = GetCameraAngle(), latitude = g_gameModeGlobals.viewLatitude;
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
      Send(*this, PacketWriter(0x0A77).U8(0).U32(std::bit_cast<uint32_t>(distance)).U32(std::bit_cast<uint32_t>(longitude)).U32(std::bit_cast<uint32_t>(latitude)));
      return;
    }
    case 230: Send(*this, PacketWriter(0x0A88)); return;
    case 231:
      Send(*this, PacketWriter(0x02D8).U32(1).U32(g_commandSwitches.callSetting == 0 ? 1 : 0));
      return;
    case 239: Send(*this, PacketWriter(0x0AE8)); return;
    case 222:
      if (CSnsShotMgr* sns = CSnsShotMgr::GetInstance()) sns->OpenSnsWindow(0);
      return;
    default:
      // The numbers that do nothing, and the embedded browser's two (205, the
      // address bar; 208, a page to open), which are not built: the window
      // manager keeps no browser.
      return;
  }
}

void CGameMode::ShakeHead() {
  if (std::any_of(g_playerStatusList.begin(), g_playerStatusList.end(),
                  [](const PlayerStatusEntry& e) { return e.type == kHeadShakeCooldownId; }))
    return;
  CPc* player = m_world ? m_world->GetPlayer<CPc>() : nullptr;
  if (!player) return;
  player->m_headFacing = player->m_headFacing == 1 ? 2 : 1;
  player->m_curMotion = player->m_headFacing;
  SendMsg(kReqTurn, ServerDirection(player->m_angle), player->m_headFacing);
  if (player->m_state != CGameActor::kStateRest) return;
  std::copy(m_headShakeTimes.begin() + 1, m_headShakeTimes.end(), m_headShakeTimes.begin());
  const uint32_t now = plat::GetTickMs();
  m_headShakeTimes.back() = now;
  const uint32_t span = now - m_headShakeTimes.front();
  if (m_headShakeTimes.front() != 0 && span > kHeadShakeMinMs && span < kHeadShakeMaxMs) {
    SendMsg(kReqHeadShake);
    m_headShakeTimes.fill(0);
  }
}
