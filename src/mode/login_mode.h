#pragma once
// CLoginMode: the mode the program starts in (mode type 0). One state
// machine of numbered sub-states carries the player from the notice screen
// through the service and server choice, the account server (token, plain or
// hashed login), the character server (select, make, delete, second
// password, rename, zones) to the map server, whose acceptance hands the open
// connection to the game mode. Entering a state builds its screen and usually
// sends one request; packets and the windows' request messages choose the
// next state. Main thread only; modal boxes run frames of this mode from
// inside packet handlers, so ProcessPackets may be re-entered.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/mode.h"
#include "mode/login_types.h"
#include "session/login_records.h"

class UIWindow;

// The login states that have a name in the code.
enum LoginState : int {
  kLoginNotice = 0,
  kLoginAgreement = 1,
  kLoginServiceList = 2,
  kLoginStart = 3,
  kLoginAccount = 4,
  kLoginCharServer = 5,
  kLoginServerList = 6,
  kLoginCharSelect = 7,
  kLoginCharMake = 8,
  kLoginCharChosen = 9,
  kLoginMakeRequest = 10,
  kLoginDeleteRequest = 11,
  kLoginMapServer = 12,
  kLoginSubServiceList = 13,
  kLoginUnifiedChoice = 19,
  kLoginReplayOpen = 25,
  kLoginReplayServers = 26,
  kLoginReplayList = 27,
  kLoginReplayStart = 28,
  kLoginReplayNotice = 29,
  kLoginZoneChoice = 30,
  kLoginZoneChosen = 31,
};

class CLoginMode : public CMode {
 public:
  static constexpr int kMaxServers = 100;
  static constexpr int kMaxChars = CSessionLoginData::kMaxCharRecords;
  static constexpr uint32_t kKeepAliveMs = 12000;

  CLoginMode();
  ~CLoginMode() override;

  int Run() override;
  void OnInit(const std::string& worldName) override;
  void OnExit() override;
  void OnUpdate() override;
  void OnUpdateWhileWaiting(bool pollNetwork) override;
  int SendMsg(int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) override;
  void OnChangeState(int state) override;
  // The messages whose answer is a pointer (8 the record of a slot, 259 the
  // last record, 10013 the deletion code, 10014 the edit text, 10016 the
  // make values, 10037 sets the pending state and gives the deletion code);
  // SendMsg answers 0 to them. Null when there is nothing.
  intptr_t SendPointerMsg(int message, intptr_t a = 0);

  // One pass of the run loop: a pending state (unless a modal box is open),
  // then one frame. Run repeats it; tests call it between server steps.
  void Step();

  void ProcessPackets();
  void CheckStateTimeout(int state);
  void SendKeepAlive();
  void SendLoginRequest();

  // Character menu, slot and job-name utilities.
  bool ShowCharMenu(int action, bool append);
  int GetHighestSlot() const;
  bool SetSexAndJobNames(int sex);
  void AddServerLines(UIWindow* selectServerWnd);
  bool LoadConnectionList();
  bool LoadServerList(int connectionIndex);

  // The window manager's modal box (caption "메시지", 280 x 120): it runs
  // frames of this mode until answered; 162 at once while one is open.
  int ShowBox(const std::string& text, int kind, int flag = 0);
  bool IsBoxOpen() const;

  // Read by the character windows and tests.
  int GetServerCount() const { return m_serverCount; }
  const ServerRecord& GetServer(int i) const { return m_servers[static_cast<size_t>(i)]; }
  int GetCharCount() const { return SessionLoginData().charRecordCount; }
  const CharacterInfo& GetChar(int i) const { return SessionLoginData().charRecords[static_cast<size_t>(i)]; }
  const std::vector<ZoneRecord>& GetZones() const { return m_zones; }
  const std::vector<ServerListEntry>& GetConnections() const { return m_connections; }
  const std::vector<ServerListEntry>& GetSubConnections() const { return m_subConnections; }
  const std::vector<int32_t>& GetCharMenuActions() const { return m_charMenuActions; }
  int GetPendingState() const { return m_nextSubMode; }
  int32_t GetBlockSeconds() const { return m_blockSeconds; }
  const std::array<uint8_t, 20>& GetSlotInfo() const { return m_slotInfo; }
  const std::string& GetBackgroundName() const { return m_backgroundName; }

 private:
  // One frame; drawIdentifier is false for the frame run while waiting.
  void Frame(bool drawIdentifier);
  void SetPending(int state) { m_nextSubMode = state; }
  // Back to the login step (3): the character server's raw bytes are no longer due.
  void BackToLoginStep();
  // The mode manager's switches; this mode's loop ends with them even when
  // it runs outside the manager (tests).
  void ChangeToGameMode(const std::string& world);
  void QuitProgram();
  void SetBackground();
  void SetWallpaper(const std::string& name);
  void ShowWaitText(int msgId);
  void ConnectionFailure();
  bool ConnectAccountServer();
  void ResetPerCharacter(bool reduced);
  void ShowListScreen(int requestCode, const std::vector<ServerListEntry>& entries);
  void ApplyTextLayoutSwitch();
  void Send(std::vector<uint8_t> packet);
  // The account's slot records and how many are in use: the session's table,
  // which outlives this mode object.
  static std::array<CharacterInfo, kMaxChars>& Chars() { return SessionLoginData().charRecords; }
  static int32_t& CharCountRef() { return SessionLoginData().charRecordCount; }

  // Account server (login_account.cpp).
  bool HandleAccountPacket(const uint8_t* p, int len);
  void OnHashSalt(const uint8_t* p, int len);
  void OnAcceptLogin(const uint8_t* p, int len, int version);
  void OnRefuseLogin(const std::string& text, int code);
  void OnPlayTimeNotice(const uint8_t* p);
  void OnShutdownNotice(const uint8_t* p);
  void OnDisconnectNotice(int code);
  void OpenSignUpPage();

  // Character server and map server (login_char.cpp).
  bool HandleCharPacket(const uint8_t* p, int len, bool* stop);
  void OnCharList(const uint8_t* p, int len);
  void OnPagedCharList(const uint8_t* p, int len);
  void OnUnifiedCharList(const uint8_t* p, int len);
  void OnCharMade(const uint8_t* p);
  void OnCharDeleted();
  void OnMapServerInfo(const uint8_t* p, int len);
  void OnMapAccept(const uint8_t* p, int len);
  CharacterInfo* FindCharBySlot(int slot);
  CharacterInfo* FindCharById(int32_t charId);
  void RewriteMapName(CharacterInfo& info);

  // Second password, rename and zones (login_pin.cpp).
  bool HandlePinPacket(const uint8_t* p, int len);
  void OnSecondPassword(const uint8_t* p, int len);
  void OnRenameResult(const uint8_t* p);
  void OnRenameNotice(int id, int result);
  void OnZones(const uint8_t* p, int len);
  void SendToSelectWindow(int buttonId);

  // Request messages (login_msgs.cpp).
  int SelectCharacterIntoSession();
  void FormatBillingText(char* out);
  void ChooseConnection(int index);
  void ChooseSubConnection(int index);
  void ChooseServer(int index);

  // The members every state reads (per login mode object).
  std::array<int32_t, 8> m_makeParams{};
  char m_editText[64] = {};
  char m_deleteCode[128] = {};
  char m_password[64] = {};
  char m_userId[64] = {};
  int32_t m_serverCount = 0;
  int32_t m_selectedServer = 0;
  int32_t m_pagedCharCount = 0;
  uint8_t m_deleteReservePending = 0;
  uint32_t m_stateEnterTime = 0;
  std::array<ServerRecord, kMaxServers> m_servers{};
  std::string m_backgroundName;
  std::array<uint8_t, 20> m_slotInfo{};
  uint32_t m_keepAliveDue = 0;
  UIWindow* m_waitWnd = nullptr;  // owned by the window manager
  int32_t m_pinFailCount = 0;
  std::vector<int32_t> m_charMenuActions;
  std::vector<ServerListEntry> m_connections;
  std::vector<ServerListEntry> m_subConnections;
  uint8_t m_savedMsgPrefix = 0;
  int32_t m_connectionIndex = -1;
  int32_t m_subConnectionIndex = 0;
  std::vector<ZoneRecord> m_zones;
  int32_t m_blockSeconds = 0;
};

// The wording of the online-user count for the user-count packet.
const char* GetUserCountText(unsigned short count);
// Overwrites the session's job names that depend on the player's sex.
void SetSexDependentJobNames(bool male);
// The name of the login background picture.
std::string LoginBackgroundName();
// What the token login says of this computer: the first adapter's hardware
// address ("11-22-33-44-55-66" when there is none) and the first IPv4
// address of its name ("111.111.111.111" when it cannot be resolved).
std::string GetAdapterAddressText();
std::string GetLocalAddressText();
