#pragma once
// The player's options and the chat command words: the option values read
// from and written to the options file, the command switches the option
// scripts and the chat commands turn on and off, the display set-up, and the
// sorted chat command table with the command-list window's lists. Part of
// CSession; code that needs only these includes this header and uses
// SessionOptions().

#include <cstdint>
#include <string>
#include <vector>

// {word, command number} of the chat command table and the command-list
// window; {window name, key letter} of the window shortcuts.
struct CChatCommand {
  const char* word;
  int32_t command;
};

// A command switch restored by the option scripts: the word (a session-owned
// copy), its command number and its variable.
struct CCommandSwitch {
  const char* word;
  int32_t command;
  int32_t* variable;
};

// The display set-up values the options carry between runs.
struct COptionDisplay {
  int32_t isFullScreen = 0;
  int32_t width = 1024;
  int32_t height = 768;
  int32_t oldWidth = 0;
  int32_t oldHeight = 0;
  int32_t bitPerPixel = 16;
  int32_t deviceCnt = 0;
  int32_t modeCnt = 0;
  int32_t spriteMode = 2;
  int32_t textureMode = 2;
};

class CSessionOptions {
 public:
  // Chat commands. Builds the sorted command table and the command-list
  // window's lists; once.
  void BuildChatCommandTable();
  // The command number of a word (byte order, case matters), 3 when unknown.
  int LookupChatCommand(const char* word) const;
  // Splits a typed line: *code gets the command code, args the arguments
  // (untouched ones keep their contents). Returns -1, 0, or for a message
  // command the position where the message text begins.
  int ParseChatCommand(const char* line, int* code, std::string args[3]);
  // The same; without effects the chat line and the mode are left alone
  // (used to classify words restored by the option scripts).
  int ParseChatCommand(const char* line, int* code, std::string args[3], bool withEffects);
  const std::vector<CChatCommand>& ChatCommands() const { return m_chatCommands; }  // sorted by word
  const std::vector<CChatCommand>& CommandListEntries() const { return m_commandListEntries; }
  const std::vector<CChatCommand>& WindowShortcuts() const { return m_windowShortcuts; }
  const std::vector<const char*>& WindowShortcutLabels() const { return m_windowShortcutLabels; }

  // Options.
  void LoadOptions();
  // Writes the options file: the scripts' switches, then the option lines.
  // Written to a temporary file and renamed over the old one.
  void SaveOptions();
  int GetOptionValue(const char* key, int defaultValue);
  float GetOptionValueFloat(const char* key, float defaultValue);
  std::string* GetOptionValueText(std::string* out, const char* key, const char* defaultValue);
  void UpdateMonsterSnap(int aimingSkill);
  // The variable of a command number's switch, or null.
  int32_t* GetCommandSwitch(int command);
  // The Lua functions "c_SetCmdOnOffList" and "c_GetCmdOnOffValue".
  void SetCmdOnOffValue(const char* word, int value);
  int GetCmdOnOffValue(const char* word);
  // The switches the option scripts restored, in the order they came.
  const std::vector<CCommandSwitch>& CommandSwitches() const { return m_commandSwitches; }
  COptionDisplay& Display() { return m_display; }
  std::string& SkinName() { return m_skinName; }  // the requested skin
  // The game mode's copy of switch 229 (lighter effects while not 0).
  int GetMinEffectWord() const { return m_minEffectWord; }
  void SetMinEffectWord(int value) { m_minEffectWord = value; }

  // The option values and command switches: windows, chat commands and the
  // option scripts read and write them as they stand (a switch through the
  // pointer GetCommandSwitch gives).
  int32_t m_isShowWhisperWnd = 0, m_isPlayWhisperOpenSound = 0, m_isShowWhisperWnd_Friend = 0, m_isItemSnap = 0,
          m_monsterSnapOn_Skill = 0, m_monsterSnapOn_NoSkill = 0;
  uint8_t m_mouseExclusive = 0;
  int32_t m_monsterSnapActive = 0;
  int32_t m_fogOn = 0, m_isNoCtrl = 0, m_bMakeMissEffect = 0, m_lowMemory = 0;
  int32_t m_bAutoSaveChat = 0;  // the chat-log switch ("/autosavechat"): chat lines go to the automatic log
  int32_t m_onHoUserAI = 0;
  int32_t m_bShowBattleFieldIcon = 0;  // a switch (197): 32 bits, as every switch variable
  uint8_t m_bLockMouse = 0;
  int32_t m_channelCopId = 0;
  uint8_t m_lockItemDrop = 0, m_skipPriceWarning = 1, m_muteSellWndSound = 1;
  uint8_t m_bCanSetChatMode = 1;  // read by the chat window
  int32_t m_isEffectOn = 0;
  int32_t m_isSimpleSkillWnd = 0;
  int32_t m_bShowSkillDescript = 0;
  uint8_t m_guildMemberListSort = 0, m_blockPrivateTab = 0, m_itemDefaultSort = 0, m_itemAscendingOrder = 0,
          m_itemDescendingOrder = 0;
  uint8_t m_showMenuIcon = 0;
  // The chat windows may be dragged, detached and resized (1) or are locked
  // (0); the chat-window scripts set it at start-up, the lock icon inverts it.
  uint8_t m_canDragWnd = 0;
  // Toggled by a chat command: trade and friend requests are refused at once.
  uint8_t m_refuseRequests = 0;

  // Three state words Init gives their start values; nothing else reads or
  // writes them.
  void ResetLastWords();
  int32_t LastWordB() const { return m_lastWordB; }

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionOptions() = default;
  ~CSessionOptions() = default;

 private:
  std::vector<CChatCommand> m_chatCommands;  // sorted by word
  std::vector<CChatCommand> m_commandListEntries;
  std::vector<CChatCommand> m_windowShortcuts;  // {window name, key letter}
  std::vector<const char*> m_windowShortcutLabels;
  int32_t m_minEffectWord = 0;
  std::string m_skinName = "<Basic Skin>";
  COptionDisplay m_display;
  std::vector<CCommandSwitch> m_commandSwitches;
  uint8_t m_lastFlag = 0;
  int32_t m_lastWordA = 0;
  int32_t m_lastWordB = 0;
};

// The live session seen as its options; asserts that the session is live.
CSessionOptions& SessionOptions();
