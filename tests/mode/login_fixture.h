#pragma once
// The login mode against the scripted servers: a manual clock, a fresh
// registry, the session and the window manager with the real login list
// window and recording stand-ins for the windows of other subsystems, a
// modal box that records and answers from a script, and the servers pumped
// at the start of every client frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mode/login_mode.h"
#include "mode/login_types.h"
#include "platform/clock.h"
#include "support/fake_servers.h"
#include "support/temp_dir.h"
#include "support/ui_fakes.h"
#include "ui/frame_wnd.h"

namespace logintest {

using testsupport::Bytes;

// --- Records of the login protocol, built for the servers' replies ---

// 160-byte server record: IPv4 text, port, name, load state, kind, new flag, host text.
Bytes ServerRecordBytes(const char* ip, uint16_t port, const std::string& name, uint16_t load = 0, uint16_t kind = 0,
                        uint16_t newFlag = 0, const std::string& host = {});
// 155-byte character slot record.
struct CharSpec {
  int32_t charId = 0;
  uint8_t slot = 0;
  std::string name;
  std::string map = "prontera.gat";
  int16_t job = 0;
  uint32_t deleteSeconds = 0;
  uint8_t sex = 0;
  bool fillName = false;    // the name field without a terminator
  int32_t playerState = 0;  // offset 28
  int32_t healthState = 0;  // offset 32
};
Bytes CharRecordBytes(const CharSpec& spec);
// 0x0ac9 (version 4) or 0x0ac4 (version 5) with the records.
Bytes AcceptPacket(int version, uint32_t key1, uint32_t accountId, uint32_t key2, uint8_t sex,
                   const std::vector<Bytes>& servers);
// 0x0071: map server address for a character.
Bytes MapInfoPacket(int32_t charId, const std::string& map, uint16_t port);
// 0x0073: map server acceptance at a cell.
Bytes MapAcceptPacket(uint32_t tick, int x, int y, int dir);

// --- Windows of other subsystems: record what they are sent ---

struct WindowMessage {
  int windowId = 0;
  int message = 0;
  intptr_t a = 0, b = 0, c = 0;
  std::string textA, textB;  // copies of the text arguments of the messages that carry texts
};

class RecordingWindow : public UIFrameWnd {
 public:
  RecordingWindow(int windowId, std::vector<WindowMessage>* log) : m_windowId(windowId), m_log(log) {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

 private:
  int m_windowId;
  std::vector<WindowMessage>* m_log;
};

struct BoxRecord {
  std::string text;
  int kind = 0;
  int flag = 0;
};

class LoginFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the default message table with some ids' texts replaced, so that a
  // test states the words and conversions it expects whatever the default
  // data says.
  static void LoadMsgTableWith(const std::vector<std::pair<int, std::string>>& texts);

  // A login mode entering the given state, as the mode manager starts it.
  void Start(int state);
  // Steps the mode (the servers pump at the start of each frame) until done
  // holds; false when it does not within the frame and wall-time bounds.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 200000);
  // Steps until the pending state has been applied and the mode is in state.
  bool RunToState(int state) {
    return RunUntil([&] { return m_mode->GetSubMode() == state; });
  }
  void Frames(int n);
  // Pumps the servers alone (the client's loop has ended).
  bool PumpServersUntil(const std::function<bool()>& done);
  void Advance(uint32_t ms) { m_clock->Advance(ms); }

  // The window stand-ins' log for one window id, and the messages of one kind.
  std::vector<WindowMessage> MessagesTo(int windowId, int message = -1) const;
  // The box texts shown so far.
  std::vector<std::string> BoxTexts() const;
  bool SawBox(const std::string& text) const;

  // The client's language objects for the client information (on), or none.
  static void UseLanguageObjects(bool on);
  // Account server settings of the client information (service type, port).
  void UseAccountServer(int serviceType = 0, int serverType = 0);

  plat::ScopedManualClock m_clock{0xFFFF0000u};
  testsupport::TempDir m_config;
  testsupport::FakeServers m_servers;
  testsupport::FakeTextEngine m_text;
  std::unique_ptr<CLoginMode> m_mode;
  std::vector<WindowMessage> m_windowLog;
  std::vector<BoxRecord> m_boxes;
  std::deque<int> m_answers;                      // box answers in order; then each kind's default
  std::function<void()> m_onFrame;                // runs at the start of each frame, after the servers
  std::function<void(const BoxRecord&)> m_onBox;  // runs inside a box (its frames may run here)
};

}  // namespace logintest
