#pragma once
// The chat commands: what each command number does. A typed line reaches
// here as request 42 with the number the session's parser gave it (0 for a
// plain chat line); windows and menus send numbers of their own. The chat
// request family owns one object of this class for the map.
//
// A number is named once: the emotion commands, the commands that pass their
// text on as one request and the reporting on/off switches by rows of their
// own tables (chat_commands.cpp), every other command by one row of the route
// table beside the member that runs it. Adding a command: a member here and
// one `{number, &CChatCommands::OnXxx}` row in Routes(); a test walks the
// tables for numbers named twice or out of range. Main thread only.

#include <span>
#include <string>
#include <vector>

class CGameMode;

// One command as it runs: its number and its argument texts (the first and
// the two after it; the commands of several texts read all three).
struct ChatCommandArgs {
  unsigned number = 0;
  int value = 0;                       // the route row's value
  const std::string* texts = nullptr;  // three texts, never null
  const std::string& Arg() const { return texts[0]; }
};

// The effect switch became `on`: on the snow maps ("xmas_fild01.rsw",
// "xmas.rsw", any case) the snow starts, or the running weather ends;
// elsewhere nothing.
void ApplyEffectSwitchWeather(const char* mapName, bool on);

class CChatCommands {
 public:
  // Numbers above this one do nothing.
  static constexpr unsigned kLastCommand = 239;

  // A row: the number, the member that runs it and a value the member reads
  // (the request, packet id or kind that tells apart the numbers it runs).
  struct Route {
    unsigned number;
    void (CChatCommands::*handler)(const ChatCommandArgs& args);
    int value = 0;
  };
  // The route table: every number not taken by the emotion, text-request and
  // switch tables that does something.
  static std::span<const Route> Routes();
  // The numbers the emotion, text-request and switch tables take, in table
  // order (a number taken twice appears twice).
  static std::vector<unsigned> TableNumbers();

  explicit CChatCommands(CGameMode& mode) : m_mode(mode) {}

  // Runs command number with its argument texts: argument points to the first
  // (null: empty texts).
  void Run(unsigned number, const std::string* argument);

  // The handlers of the route table's rows.
  void OnUnknown(const ChatCommandArgs& args);
  void OnChatLine(const ChatCommandArgs& args);
  void OnGuildOrClanLine(const ChatCommandArgs& args);
  void OnBroadcast(const ChatCommandArgs& args);
  void OnRequest(const ChatCommandArgs& args);
  void OnHide(const ChatCommandArgs& args);
  void OnWhere(const ChatCommandArgs& args);
  void OnVolume(const ChatCommandArgs& args);
  void OnHelp(const ChatCommandArgs& args);
  void OnPacket(const ChatCommandArgs& args);
  void OnWhisperBlockAll(const ChatCommandArgs& args);
  void OnWhisperBlockName(const ChatCommandArgs& args);
  void OnStandOrSit(const ChatCommandArgs& args);
  void OnChatRoomOrShop(const ChatCommandArgs& args);
  void OnTradeAsk(const ChatCommandArgs& args);
  void OnOpenWindow(const ChatCommandArgs& args);  // value: the window id
  void OnTipBox(const ChatCommandArgs& args);
  void OnOnOffWord(const ChatCommandArgs& args);
  void OnMapMove(const ChatCommandArgs& args);
  void OnMapType(const ChatCommandArgs& args);
  void OnWindowManagerMsg(const ChatCommandArgs& args);
  void OnFog(const ChatCommandArgs& args);
  void OnResetStats(const ChatCommandArgs& args);
  void OnGuildEmblem(const ChatCommandArgs& args);
  void OnSkillHelp(const ChatCommandArgs& args);
  void OnNameBalloonNext(const ChatCommandArgs& args);
  void OnNameBalloonToggle(const ChatCommandArgs& args);
  void OnAdminValue(const ChatCommandArgs& args);
  void OnAutoSaveChat(const ChatCommandArgs& args);
  void OnHeadShake(const ChatCommandArgs& args);
  void OnTurn(const ChatCommandArgs& args);
  void OnTraceAi(const ChatCommandArgs& args);
  void OnChatLineSet(const ChatCommandArgs& args);
  void OnLightmap(const ChatCommandArgs& args);
  void OnRandomLoading(const ChatCommandArgs& args);
  void OnRanking(const ChatCommandArgs& args);
  void OnAdminLevel(const ChatCommandArgs& args);
  void OnAdminPoints(const ChatCommandArgs& args);
  void OnGreetFriends(const ChatCommandArgs& args);
  void OnAutoMessage(const ChatCommandArgs& args);
  void OnRandomEmotion(const ChatCommandArgs& args);
  void OnCopyName(const ChatCommandArgs& args);
  void OnCallNotice(const ChatCommandArgs& args);
  void OnEquipOpen(const ChatCommandArgs& args);
  void OnBuildInfo(const ChatCommandArgs& args);
  void OnNavigation(const ChatCommandArgs& args);
  void OnFeatureWindow(const ChatCommandArgs& args);
  void OnAttendance(const ChatCommandArgs& args);
  void OnAttendanceDay(const ChatCommandArgs& args);
  void OnCameraReset(const ChatCommandArgs& args);
  void OnCamera(const ChatCommandArgs& args);
  void OnCallSetting(const ChatCommandArgs& args);
  void OnSnsWindow(const ChatCommandArgs& args);
  void OnWebPage(const ChatCommandArgs& args);
  void OnAddressBar(const ChatCommandArgs& args);

 private:
  // "/doridori": the player's head turns the other way (not while its
  // cool-down runs); six turns in quick succession while sitting also ask
  // for the head-shake reward.
  void ShakeHead();

  CGameMode& m_mode;
};
