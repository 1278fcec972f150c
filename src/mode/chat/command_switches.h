#pragma once
// The on/off switches of the chat commands that the game mode keeps (the
// session keeps the others: effects, snaps, misses, fog, no ctrl, the AI
// switches). Each is a process-wide 32-bit word, 0 off and 1 on, known by the
// command number of its command word; the option scripts restore and save
// them by word through the session (CSession::SetCmdOnOffValue), which reaches
// these through its modeCommandSwitch hook. Main thread only.

#include <cstdint>
#include <string>
#include <utility>

struct GameCommandSwitches {
  // 10, the frame-skip switch, is the logic clock's own (g_frameSkip,
  // net/frame_timer.h): the clock reads it at every question.
  // 54, the camera switch, is the view's own (g_isFixedCamera,
  // 3dlib/view.h): the view reads it at each update.
  int32_t noShift = 0;  // 105: attack other players without Shift
  // 106 and 107, the aura switches, are the actors' own (g_auraSetting and
  // g_aura2Switch, world/game_actor.h): the actors read them as they draw.
  int32_t showName = 0x0101;  // 108: two bytes, both shown
  int32_t skillFail = 1;      // 113: skill-failure messages
  int32_t noTalkMsg = 0;      // 114: other actors' public chat hidden
  // 119, the light-map switch, is the renderer's own (g_bLightmap,
  // 3dlib/renderer.h): the ground reads it as it draws.
  int32_t quickSpell = 0;        // 120
  int32_t quickSpell2 = 0;       // 121
  int32_t battleMode = 0;        // 135
  int32_t noTrade = 0;           // 136
  int32_t window = 0;            // 141
  int32_t noTalkMsg2 = 0;        // 148: also guild chat and kind-20 lines hidden
  int32_t loginOut = 1;          // 165: friends' login and logout notices
  int32_t shopping = 0;          // 167
  int32_t battleChat = 0;        // 186: typed lines go to the battle chat
  int32_t soundEffectsOnly = 0;  // 195
  int32_t stateInfo = 0;         // 201
  int32_t monsterHp = 0;         // 213
  int32_t cashShop = 0;          // 218
  int32_t quake = 1;             // 221: the screen shakes for effects
  int32_t minEffect = 0;         // 229: lighter effects (the session keeps a second copy)
  // Byte switches of chat commands that the options do not keep.
  int32_t guildEmblem = 1;    // 64
  int32_t randomLoading = 0;  // 145
  int32_t autoMsg = 0;        // 153: answer whispers automatically
  int32_t traceAi = 0;        // 162
  int32_t equipOpen = 0;      // 185
  int32_t callSetting = 0;    // 231
};
extern GameCommandSwitches g_commandSwitches;
void ResetGameCommandSwitches();

// The variable of a game-mode switch by command number; null for a number
// the game mode keeps no switch for.
int32_t* GetGameCommandSwitch(int command);

// Both game-mode and session switches by command word: the command number
// the session's parser gives for the word (3 for an empty word or no
// command) and its switch (null when the number has none).
std::pair<int, int32_t*> GetCmdOnOffSwitch(const char* word);
// The switch of the word takes the value ("/mineffect" also sets the second
// lighter-effects word) and {word, number, switch} is appended to the
// command on/off list; an empty word or one without a switch does nothing.
// (The session's own SetCmdOnOffValue, which the option scripts call.)
void SetCmdOnOffValue(const char* word, int value);
