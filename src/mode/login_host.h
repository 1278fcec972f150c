#pragma once
// What the login and game modes need from the program above them (the main
// window's message pump and mouse), plus the values the login road shares
// across mode objects for the whole process. InstallModeHosts (mode_hosts.h)
// fills the host in the running program; tests fill it with recorders.
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mode/login_types.h"
#include "net/connection.h"
#include "ui/modal_box.h"

struct UIMouseInput;

// The answer of a connection-failure box that leaves the state as it is.
inline constexpr int kBoxAnswerKeep = 246;
// The caption of the modes' message boxes ("메시지").
inline constexpr char kModeBoxCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";

struct LoginModeHost {
  // Empties the main window's message queue (the first step of every frame).
  std::function<void()> pumpMessages;
  // The mouse read once per frame (CMouse::ReadState) for the window manager.
  std::function<UIMouseInput()> readMouse;
};
void SetLoginModeHost(LoginModeHost host);
const LoginModeHost& GetLoginModeHost();

// Values of the login road that outlive one login mode object (per process):
// the game mode and the character windows read them too.
struct CLoginShared {
  ServerAddress charServer{};   // request 10003
  ServerAddress mapServer{};    // 0x0071 / 0x0ac5
  CharacterInfo current{};      // the character being made or chosen; its slot is the selected slot
  bool expectRawBytes = false;  // the character server's four raw bytes are due
  int secondPasswordMode = 0;   // 0..5
  bool keypadMode = false;      // read by the second-password windows
  uint32_t keypadSeed = 0;
  uint32_t keypadValue = 0;
  int chosenConnection = 0;                        // request 10019; the hashed login of service type 5 sends it
  std::string serverName;                          // the chosen character server
  int charCount = 0;                               // characters listed, for the select window
  std::array<uint8_t, 5> slotCounts{};             // 0x082d: normal, premium, billing, two bounds
  std::vector<std::array<uint8_t, 24>> slotTable;  // 0x020d
  int32_t renameCharId = 0;                        // pending rename request
  std::string renameName;
  int wrongPasswordCount = 0;
  bool offerReturnEnabled = true;  // cleared when a server is chosen
  bool mapEnterEventsDue = false;  // set by each login mode; the game mode's map entry reads it
  int textLayoutSwitch = 1;        // the session's text-layout switch
  int portalChoice = 0;            // the login window's portal choice (sign-up page)
};
extern CLoginShared g_loginShared;
// Back to the start values (tests).
void ResetLoginShared();
