#pragma once
// The whole login road in one script, for tests and benchmarks that run the
// mode manager from the login mode to the game mode's first frame: the three
// scripted servers (a token login, one character server, a paged list of two
// characters, the map server's acceptance) and a player who confirms the
// notice, the service list and the server list and picks the first
// character. Install() points the client information at the account server,
// gives the game mode the map the character is on (a generated map in a
// temporary data folder, with the file and resource managers when none
// exist) and plays the player from the login mode's frames; the run ends
// after the game mode's first frame on that map.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/fake_servers.h"
#include "support/temp_dir.h"

namespace testsupport {

class LoginRoadDriver {
 public:
  static constexpr int32_t kAccountId = 2000001;
  static constexpr int32_t kCharId = 150001;
  static constexpr uint32_t kLoginKey1 = 0x0A0B0C0D;
  static constexpr uint32_t kLoginKey2 = 0x01020304;

  LoginRoadDriver();
  // A 155-byte slot record on "prontera.gat".
  static Bytes CharRecord(int32_t charId, uint8_t slot, const char* name);
  ~LoginRoadDriver();

  // The process-wide values of a token login at this driver's account
  // server, and the mode host's frame hook; the modes' other hosts stay.
  // The character server's answer to the play request (0x0066) is scripted
  // here, after whatever the test added since the driver was made.
  void Install();
  void Uninstall();
  // Runs at the start of every mode frame: the servers, then the player.
  void OnFrame();

  FakeServers& Servers() { return m_servers; }
  // The road's program folder (its "data" holds the character's map); a
  // test may put more data there before Install.
  std::string ProgramFolder() const { return m_data.Path(); }
  // What the player does at the character select window (277) when it is
  // open; unset: plays the slot it shows.
  void OnSelect(std::function<void()> act) { m_onSelect = std::move(act); }
  // Runs at the start of every login-mode frame, after the servers were
  // pumped and before the player's step (windows the road does not know).
  void OnLoginFrame(std::function<void()> act) { m_onLoginFrame = std::move(act); }
  int GameFrames() const { return m_gameFrames; }
  // The run lasts this many game-mode frames (1 unless set); the hook runs
  // at the start of each, after the servers were pumped, with its number.
  void SetGameFrames(int frames, std::function<void(int frame)> onGameFrame = {}) {
    m_gameFrameLimit = frames;
    m_onGameFrame = std::move(onGameFrame);
  }
  bool TimedOut() const { return m_timedOut; }
  // The login states the player saw, in order (each once).
  const std::vector<int>& States() const { return m_states; }

 private:
  void Script();

  FakeServers m_servers;
  TempDir m_data;  // the program folder of the road: data/prontera.*
  std::unique_ptr<ScopedWorkingFolder> m_folder;
  bool m_madeManagers = false;
  int m_gameFrames = 0;
  int m_gameFrameLimit = 1;
  std::function<void(int frame)> m_onGameFrame;
  int m_lastState = -1;
  int m_actedState = -1;
  bool m_timedOut = false;
  uint64_t m_deadlineMs = 0;
  std::vector<int> m_states;
  std::function<void()> m_onSelect;
  std::function<void()> m_onLoginFrame;
};

// The real program's road into the default meadow against scripted
// servers: the account server accepts, the character server offers one
// character "walker" and sends it to the map server, which places it on
// cell (24, 24) and ignores what a fresh map sends.
void ScriptMeadowRoad(FakeServers& servers);
// The client information that points the program at the account server.
std::string MeadowClientInfo(const FakeServers& servers);
// The input-script clicks of that road on a screen of the size: the
// notice's OK, the service and server lists' OK and the character's Play,
// at the frames given.
std::string MeadowRoadClicks(int screenW, int screenH, int noticeFrame, int serviceFrame, int serverFrame,
                             int playFrame);
// One click step of the input script.
std::string ClickStep(int frame, int x, int y);

}  // namespace testsupport
