#pragma once
// UIProhibitListWnd (window 103): the game masters' view of the chat
// prohibitions this client recorded for one account on the current server
// (message 34 names the account), with a command list that gives, lifts or
// shortens a prohibition through the game mode. It follows the session's
// prohibition log every frame and redraws when its record count changes.
// Main thread only.

#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"

class UIProhibitListWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 500;
  static constexpr int kHeight = 400;
  static constexpr int kCommandId = 245;
  static constexpr int kFirstLineY = 65;
  static constexpr int kLinePitch = 18;

  UIProhibitListWnd();
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

 private:
  void OpenCommandList();
  void RunCommand(int index);
  // A count window's label: the text formatted as the name menu formats it,
  // with the number of the account's records on this server.
  std::string Label(int msg) const;

  int m_recordCount = 0;
  int m_accountId = 0;
};
