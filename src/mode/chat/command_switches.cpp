#include "mode/chat/command_switches.h"

#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "net/frame_timer.h"
#include "session/session_option_switches.h"
#include "windows/mileage_wnd.h"
#include "windows/status/loading_wnd.h"
#include "windows/status/minimap_zoom_wnd.h"
#include "world/game_actor.h"

GameCommandSwitches g_commandSwitches;

void ResetGameCommandSwitches() {
  g_commandSwitches = GameCommandSwitches{};
  g_auraSetting = 1;
  g_aura2Switch = 0;
  g_bLightmap = 1;
  g_isFixedCamera = 0;
  g_frameSkip = 1;
  SetLoadingPictureRandom(false);
}

int32_t* GetGameCommandSwitch(int command) {
  GameCommandSwitches& s = g_commandSwitches;
  switch (command) {
    case 10:
      return &g_frameSkip;
    case 54:
      return &g_isFixedCamera;
    case 105:
      return &s.noShift;
    case 106:
      return &g_auraSetting;
    case 107:
      return &g_aura2Switch;
    case 108:
      return &s.showName;
    case 113:
      return &s.skillFail;
    case 114:
      return &s.noTalkMsg;
    case 119:
      return &g_bLightmap;
    case 120:
      return &s.quickSpell;
    case 121:
      return &s.quickSpell2;
    case 135:
      return &s.battleMode;
    case 136:
      return &s.noTrade;
    case 141:
      return &s.window;
    case 148:
      return &s.noTalkMsg2;
    case 165:
      return &s.loginOut;
    case 167:
      return &s.shopping;
    case 186:
      return &s.battleChat;
    case 195:
      return &s.soundEffectsOnly;
    case 201:
      return &s.stateInfo;
    case 213:
      return &s.monsterHp;
    case 218:
      return &s.cashShop;
    case 219:
      return &MileageState().showMileageWnd;
    case 220:
      return &MileageState().showRouletteIcon;
    case 221:
      return &s.quake;
    case 223:
      return &GetMinimapZoomState().toolButtons;
    case 229:
      return &s.minEffect;
    default:
      return nullptr;
  }
}

std::pair<int, int32_t*> GetCmdOnOffSwitch(const char* word) {
  if (!word || !word[0]) return {3, nullptr};
  int command = 3;
  std::string args[3];
  SessionOptions().ParseChatCommand(word, &command, args, false);
  return {command, SessionOptions().GetCommandSwitch(command)};
}

void SetCmdOnOffValue(const char* word, int value) { SessionOptions().SetCmdOnOffValue(word, value); }
