// The player's options: "SaveData\OptionInfo.lua", a Lua file run at start-up
// among the session's scripts. The option scripts own its first half (the
// chat command switches); the program appends one line per option value at
// shutdown and reads them back through "l_GetOptionValue".

#include "session/session_options.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "3dlib/tex_mgr.h"
#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/lua_bridge_host.h"
#include "platform/host_info.h"
#include "platform/paths.h"
#include "platform/window.h"
#include "resource/file.h"
#include "resource/spr_res.h"
#include "session/character_numbers.h"
#include "session/login_records.h"
#include "session/session.h"
#include "session/session_instance.h"
#include "sound/sound_mgr.h"

float g_indoorViewLatitude = -45.0f;
float g_indoorViewDistance = 300.0f;
float g_outdoorViewLatitude = -45.0f;
float g_outdoorViewDistance = 300.0f;
float g_viewDistanceMin = 230.0f;
float g_indoorViewDistanceMax = 300.0f;
float g_outdoorViewDistanceMax = 400.0f;

namespace {

const char kOptionFile[] = "SaveData\\OptionInfo.lua";
const char kOptionTempFile[] = "SaveData\\OptionInfo.lua.tmp";
constexpr size_t kLineLimit = 200;  // with CR LF and the terminating zero
constexpr uint64_t kLowMemoryBytes = 163000000;

std::string Prefix(const char* key) { return std::string("OptionInfoList[\"") + key + "\"] = "; }

std::string Fit(std::string line) {
  line += "\r\n";
  if (line.size() + 1 > kLineLimit) return std::string();
  return line;
}

float ClampFloat(float value, float low, float high) { return std::max(low, std::min(value, high)); }

}  // namespace

std::string FormatOptionInt(const char* key, int value) { return Fit(Prefix(key) + std::to_string(value)); }

std::string FormatOptionFloat(const char* key, float value) {
  // to_chars never looks at the locale: the file must stay valid Lua.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed, 6);
  if (result.ec != std::errc()) return std::string();
  return Fit(Prefix(key) + std::string(buffer, result.ptr));
}

std::string FormatOptionText(const char* key, std::string_view text) {
  // The file is executed at the next start: a skin name must not be able to
  // end the string and add statements of its own.
  std::string line = Prefix(key) + "\"";
  for (const char c : text) {
    switch (c) {
      case '\\':
        line += "\\\\";
        break;
      case '"':
        line += "\\\"";
        break;
      case '\r':
        line += "\\r";
        break;
      case '\n':
        line += "\\n";
        break;
      case '\0':
        line += "\\000";
        break;
      default:
        line += c;
        break;
    }
  }
  return Fit(line + "\"");
}

// --- Command switches ---

int32_t* CSessionOptions::GetCommandSwitch(int command) {
  switch (command) {
    case 7:
      return &SoundMgr().m_isPlayBGM;
    case 11:
      return &SoundMgr().m_isPlaySound;
    case 8:
      return &m_isEffectOn;
    case 45:
      return &m_monsterSnapOn_Skill;
    case 46:
      return &m_monsterSnapOn_NoSkill;
    case 47:
      return &m_isItemSnap;
    case 53:
      return &m_bMakeMissEffect;
    case 60:
      return &m_fogOn;
    case 109:
      return &m_isNoCtrl;
    case 164:
      return &m_onHoUserAI;
    case 174:
      return &WholeSession(*this).MercCounters()[4];
    case 197:
      return &m_bShowBattleFieldIcon;
    case 54:
    case 105:
    case 106:
    case 107:
    case 108:
    case 113:
    case 114:
    case 119:
    case 120:
    case 121:
    case 136:
    case 141:
    case 148:
    case 165:
    case 167:
    case 201:
    case 213:
    case 218:
    case 219:
    case 220:
    case 221:
    case 223:
    case 229:
      if (const auto hook = GetSessionHooks().modeCommandSwitch) return hook(command);
      return nullptr;
    default:
      return nullptr;
  }
}

void CSessionOptions::ResetLastWords() {
  m_lastFlag = 0;
  m_lastWordA = -1;
  m_lastWordB = 50;
}

void CSessionOptions::SetCmdOnOffValue(const char* word, int value) {
  if (!word || !word[0]) return;
  int command = 0;
  std::string args[3];
  ParseChatCommand(word, &command, args, false);
  int32_t* variable = GetCommandSwitch(command);
  if (!variable) return;
  *variable = value;
  if (command == 229) m_minEffectWord = value;
  // The word belongs to the Lua state and may be collected: keep a copy.
  m_commandSwitches.push_back({WholeSession(*this).KeepText(word), command, variable});
}

int CSessionOptions::GetCmdOnOffValue(const char* word) {
  if (!word || !word[0]) return -1;
  int command = 0;
  std::string args[3];
  ParseChatCommand(word, &command, args, false);
  const int32_t* variable = GetCommandSwitch(command);
  return variable ? (*variable & 0xFF) : -1;
}

void CSessionOptions::UpdateMonsterSnap(int aimingSkill) {
  m_monsterSnapActive = (aimingSkill && m_monsterSnapOn_Skill) || (!aimingSkill && m_monsterSnapOn_NoSkill) ? 1 : 0;
}

void CSession::ResetCharacterState() {
  static const std::pair<int, int32_t> kStartValues[] = {{45, 1},  {46, 0},  {47, 0},  {53, 1},  {105, 0}, {106, 1},
                                                         {107, 0}, {109, 0}, {113, 1}, {114, 0}, {120, 0}, {121, 0},
                                                         {136, 0}, {141, 0}, {148, 0}, {165, 1}, {167, 0}, {197, 1}};
  for (const auto& [command, value] : kStartValues) {
    if (int32_t* variable = GetCommandSwitch(command)) *variable = value;
  }
  // The name display keeps two bytes in one switch word: both on.
  if (int32_t* names = GetCommandSwitch(108)) *names = 0x0101;
  m_monsterSnapActive = 1;
  // A machine that does not say how much memory it has counts as having plenty.
  const uint64_t memory = plat::GetPhysicalMemoryBytes();
  m_lowMemory = memory != 0 && memory < kLowMemoryBytes ? 1 : 0;
  // The character's numbers before its first status packet.
  ResetCharacterStatus();
  AmmoIndex() = 0;
  Login().ClearCharRecords();
}

// --- Reading ---

int CSessionOptions::GetOptionValue(const char* key, int defaultValue) {
  int result = -1;
  CallLuaFunction(WholeSession(*this).m_luaBridge, "l_GetOptionValue", "s>d", key, &result);
  return result == -1 ? defaultValue : result;
}

float CSessionOptions::GetOptionValueFloat(const char* key, float defaultValue) {
  double result = -1.0;
  CallLuaFunction(WholeSession(*this).m_luaBridge, "l_GetOptionValue", "s>l", key, &result);
  return result == -1.0 ? defaultValue : static_cast<float>(result);
}

std::string* CSessionOptions::GetOptionValueText(std::string* out, const char* key, const char* defaultValue) {
  const char* result = "-1";
  CallLuaFunction(WholeSession(*this).m_luaBridge, "l_GetOptionValue", "s>s", key, &result);
  *out = (!result || std::strcmp(result, "-1") == 0) ? defaultValue : result;
  return out;
}

void CSessionOptions::LoadOptions() {
  CallLuaFunction(WholeSession(*this).m_luaBridge, "SetCmdOnOffList", "");

  g_trilinearFilter = GetOptionValue("Trilinear", 0);
  const int effectVolume = GetOptionValue("Effect_Volume", 100);
  const int musicVolume = GetOptionValue("Bgm_Volume", 100);
  CSoundMgr::SetStreamVolume(musicVolume);
  CSoundMgr::SetMaxStreamVolume(CSoundMgr::GetStreamVolume());
  CSoundMgr::SetSoundVolume(effectVolume);
  CSoundMgr::Set3DSoundVolume(effectVolume);
  m_isShowWhisperWnd = GetOptionValue("AutoOpen1to1Window", 1);
  m_isShowWhisperWnd_Friend = GetOptionValue("AutoOpen1to1Window_Friend", 1);
  m_isPlayWhisperOpenSound = GetOptionValue("PlaySound_Open1to1Window", 1);
  m_isSimpleSkillWnd = GetOptionValue("Simplicity_SkillList", 0);
  m_bShowSkillDescript = GetOptionValue("Show_SkillDescript", 0);
  m_bCanSetChatMode = GetOptionValue("ChangeChatMode", 1) != 0;
  m_bLockMouse = GetOptionValue("LockMouse", 0) != 0;
  m_channelCopId = GetOptionValue("ChannelCopID", 0);

  g_outdoorViewLatitude = GetOptionValueFloat("Outdoor_ViewLatitude", -45.0f);
  g_outdoorViewDistance = GetOptionValueFloat("Outdoor_ViewDistance", 300.0f);
  g_indoorViewLatitude = GetOptionValueFloat("Indoor_ViewLatitude", -45.0f);
  g_indoorViewDistance = GetOptionValueFloat("Indoor_ViewDistance", 300.0f);
  g_indoorViewLatitude = ClampFloat(g_indoorViewLatitude, -55.0f, -35.0f);
  g_indoorViewDistance = ClampFloat(g_indoorViewDistance, g_viewDistanceMin, g_indoorViewDistanceMax);
  g_outdoorViewLatitude = ClampFloat(g_outdoorViewLatitude, -65.0f, -25.0f);
  g_outdoorViewDistance = ClampFloat(g_outdoorViewDistance, g_viewDistanceMin, g_outdoorViewDistanceMax);

  GetOptionValueText(&m_skinName, "SkinName", "<Basic Skin>");
  m_monsterSnapActive = m_monsterSnapOn_NoSkill ? 1 : 0;

  m_bShowBattleFieldIcon = GetOptionValue("ShowBattleFieldIcon", 1) != 0;
  m_mouseExclusive = GetOptionValue("MouseExclusive", 1) != 0;
  m_display.isFullScreen = GetOptionValue("ISFULLSCREENMODE", 0);
  m_display.width = GetOptionValue("WIDTH", 1024);
  m_display.height = GetOptionValue("HEIGHT", 768);
  m_display.oldWidth = GetOptionValue("OLD_WIDTH", 0);
  m_display.oldHeight = GetOptionValue("OLD_HEIGHT", 0);
  if (m_display.width == 0 || m_display.height == 0) {
    m_display.width = 1024;
    m_display.height = 768;
  }
  m_display.bitPerPixel = GetOptionValue("BITPERPIXEL", 16);
  m_display.deviceCnt = GetOptionValue("DEVICECNT", 0);
  m_display.modeCnt = GetOptionValue("MODECNT", 0);
  m_display.spriteMode = GetOptionValue("SPRITEMODE", 2);
  m_display.textureMode = GetOptionValue("TEXTUREMODE", 2);
  switch (m_display.spriteMode) {
    case 0:
      CSprRes::SetHalving(true, true);
      break;
    case 1:
      CSprRes::SetHalving(CSprRes::GetHalveWidth(), true);
      break;
    default:
      CSprRes::SetHalving(false, false);
      break;
  }
  g_textureDivisor = m_display.textureMode == 0 ? 4 : m_display.textureMode == 1 ? 2 : 1;

  m_lockItemDrop = GetOptionValue("bLockItemDropFromItemWnd", 0) != 0;
  m_skipPriceWarning = GetOptionValue("bWarningPriceCheck", 0) == 0;
  m_muteSellWndSound = GetOptionValue("bSoundEffectInItemSellWnd", 0) == 0;
  m_guildMemberListSort = GetOptionValue("bGuildMemberListSort", 1) != 0;
  m_blockPrivateTab = GetOptionValue("bBlockPrivateTab", 0) != 0;
  m_itemDefaultSort = GetOptionValue("bItemDefaultSort", 0) != 0;
  m_itemAscendingOrder = GetOptionValue("bItemAscendingOrder", 0) != 0;
  m_itemDescendingOrder = GetOptionValue("bItemDescendingOrder", 0) != 0;
  m_showMenuIcon = GetOptionValue("bShowMenuIcon", 1) != 0;
}

// --- Writing ---

void CSessionOptions::SaveOptions() {
  CallLuaFunction(WholeSession(*this).m_luaBridge, "SaveToFileCmdOnOffValueEx", "d", 0);

  std::string contents;
  {
    CFile scripted;
    if (!scripted.Open(kOptionFile, 0, false, true)) return;  // the scripts left nothing
    const uint32_t size = scripted.GetLength();
    const uint8_t* bytes = size ? scripted.GetPtrAndSkip(size) : nullptr;
    if (bytes) contents.assign(reinterpret_cast<const char*>(bytes), size);
  }

  // Where the player left the main window (0, 0 without one).
  int windowX = 0;
  int windowY = 0;
  plat::GetMainWindowPosition(windowX, windowY);
  const auto flag = [](int value) { return value ? 1 : 0; };
  const std::string lines[] = {
      FormatOptionInt("Trilinear", g_trilinearFilter),
      FormatOptionInt("Bgm_Volume", CSoundMgr::GetMaxStreamVolume()),
      FormatOptionInt("Effect_Volume", CSoundMgr::GetSoundVolume()),
      FormatOptionInt("AutoOpen1to1Window", m_isShowWhisperWnd),
      FormatOptionInt("AutoOpen1to1Window_Friend", m_isShowWhisperWnd_Friend),
      FormatOptionInt("PlaySound_Open1to1Window", m_isPlayWhisperOpenSound),
      FormatOptionFloat("Outdoor_ViewLatitude", g_outdoorViewLatitude),
      FormatOptionFloat("Outdoor_ViewDistance", g_outdoorViewDistance),
      FormatOptionFloat("Indoor_ViewLatitude", g_indoorViewLatitude),
      FormatOptionFloat("Indoor_ViewDistance", g_indoorViewDistance),
      // A name too long for its line is left out: it reads as the default.
      FormatOptionText("SkinName", m_skinName),
      FormatOptionInt("ChannelCopID", m_channelCopId),
      FormatOptionInt("Window_XPos", windowX),
      FormatOptionInt("Window_YPos", windowY),
      FormatOptionInt("Simplicity_SkillList", m_isSimpleSkillWnd),
      FormatOptionInt("Show_SkillDescript", m_bShowSkillDescript),
      FormatOptionInt("ChangeChatMode", m_bCanSetChatMode),
      FormatOptionInt("LockMouse", m_bLockMouse),
      FormatOptionInt("ShowBattleFieldIcon", m_bShowBattleFieldIcon),
      FormatOptionInt("MouseExclusive", m_mouseExclusive),
      FormatOptionInt("ISFULLSCREENMODE", m_display.isFullScreen),
      FormatOptionInt("WIDTH", m_display.width),
      FormatOptionInt("HEIGHT", m_display.height),
      FormatOptionInt("OLD_WIDTH", m_display.width),
      FormatOptionInt("OLD_HEIGHT", m_display.height),
      FormatOptionInt("BITPERPIXEL", m_display.bitPerPixel),
      FormatOptionInt("DEVICECNT", m_display.deviceCnt),
      FormatOptionInt("MODECNT", m_display.modeCnt),
      FormatOptionInt("SPRITEMODE", m_display.spriteMode),
      FormatOptionInt("TEXTUREMODE", m_display.textureMode),
      FormatOptionInt("bLockItemDropFromItemWnd", m_lockItemDrop),
      FormatOptionInt("bWarningPriceCheck", m_skipPriceWarning ? 0 : 1),
      FormatOptionInt("bSoundEffectInItemSellWnd", m_muteSellWndSound ? 0 : 1),
      FormatOptionInt("bGuildMemberListSort", flag(m_guildMemberListSort)),
      FormatOptionInt("bBlockPrivateTab", flag(m_blockPrivateTab)),
      FormatOptionInt("bShowMenuIcon", flag(m_showMenuIcon)),
      FormatOptionInt("bItemDefaultSort", flag(m_itemDefaultSort)),
      FormatOptionInt("bItemAscendingOrder", flag(m_itemAscendingOrder)),
      FormatOptionInt("bItemDescendingOrder", flag(m_itemDescendingOrder)),
  };
  for (const std::string& line : lines) contents += line;

  // A crash while writing must leave the old file whole: write a temporary
  // file, then put it in place with one rename.
  bool written = false;
  {
    CFile out;
    if (!out.Open(kOptionTempFile, 0x1001, false, true)) return;  // the file layer reported the path
    written = contents.empty() || out.Write(contents.data(), static_cast<uint32_t>(contents.size()));
    written = out.Close() && written;
  }
  if (!written || !plat::ReplaceFile(kOptionTempFile, kOptionFile)) plat::DeleteFile(kOptionTempFile);
}

void InstallCommandSwitchHooks() {
  LuaBridgeHost host = GetLuaBridgeHost();
  host.setCmdOnOffValue = [](const char* word, int value) { Session().SetCmdOnOffValue(word, value); };
  host.getCmdOnOffValue = [](const char* word) { return Session().GetCmdOnOffValue(word); };
  SetLuaBridgeHost(host);
}
