#pragma once
// The bench of the game's windows: the controls' bench (real window manager,
// fake text engine of 6 px per byte, manual clock, code page 949) with the
// generated default interface pictures, a session, the game's window classes
// registered, stand-in windows for the ids the windows open, a fake game
// mode state (published for the test) that records requests and a fake modal
// box.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "controls_harness.h"
#include "support/ui_fakes.h"
#include "windows/windows_host.h"
#include "world/game_mode_state.h"

class UIWindow;

namespace wtest {

// One request to the game mode, with its text arguments read at once and
// the windows open at that moment.
struct Request {
  int message = 0;
  intptr_t a = 0, b = 0;
  std::string text;     // request 11: the name; 42: the argument text; 74: the destination; 165: the typed text
  std::string text2;    // request 165: the text to send
  std::string chatMsg;  // the window manager's stored chat line at the request
  std::set<int> openWindows;
  intptr_t c = 0;
  bool cIsNull = true;
};

// The game mode's published state, recording the requests made to it; it
// ends the item drag on request 18 as the game mode does.
class FakeGameMode : public CGameModeState {
 public:
  int SendRequest(int message, intptr_t p1 = 0, intptr_t p2 = 0, intptr_t p3 = 0, intptr_t p4 = 0) override;
  void SelectPartyMemberTarget(int accountId) override { partyTargets.push_back(accountId); }
  // Records each name look-up (the real mode asks the server for a name it lacks).
  std::string GetCharName(int charId) override {
    nameLookups.push_back(charId);
    return CGameModeState::GetCharName(charId);
  }
  std::vector<int> nameLookups;
  std::vector<Request> requests;
  std::vector<int> partyTargets;
  std::vector<int> Codes() const;
  // When set, each request is also handed on at once (as the game mode's
  // request switch would), and its answer is returned.
  std::function<int(int message, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4)> route;
};

struct Box {
  std::string text, caption;
  bool okCancel = false;
};

class WindowsTest : public ctest::ControlsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A plain window for each id (made and deleted by id like the real ones).
  void RegisterStandIns(std::initializer_list<int> ids);
  // No chat window can be made: raising it (window-manager message 3) makes
  // none, so chat lines stay with the manager, where the test reads them.
  void WithoutChatWindow();
  std::set<int> OpenIds(std::initializer_list<int> ids) const;
  bool IsOpen(int id) const;
  // The keep flag (b) of the last item the item information window (12), a
  // stand-in, was sent (message 24); -1 when it was sent none. With 0 a
  // second request for the shown item closes the real window.
  intptr_t ItemInfoKeepFlag() const;
  // A right click (press and release) at a point of the window, with the
  // item information window closed before: the keep flag of the item it was
  // then asked to show.
  intptr_t RightPressKeepFlag(UIWindow* window, int x, int y);
  template <class T>
  T* Make(int id) {
    return dynamic_cast<T*>(mgr->MakeWindow(id));
  }
  // A click at the screen centre of a child control.
  void ClickOn(UIWindow* control);
  // The texts drawn since the log was cleared, in order.
  std::vector<std::string> DrawnTexts() const;
  const testsupport::FakeTextEngine::DrawCall* FindDrawn(const std::string& text) const;

  FakeGameMode game;
  std::vector<Box> boxes;
  int boxAnswer = 164;  // what the fake modal box answers
  bool itemRevivalMap = true;
  std::set<int> statusIcons;
  int chatRoomFlags = 0;
  bool partyLeader = false;
  std::vector<std::vector<uint8_t>> packets;
  std::vector<UINaviRequest> navigations;  // the routes asked for
  std::string oldConfigHome;
};

// The fixture of the test being run (the fake hosts reach it through this).
WindowsTest* Current();

}  // namespace wtest
