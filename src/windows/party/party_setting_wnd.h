#pragma once
// The party's three sharing options as pairs of radio buttons
// (UIPartySettingWnd) in three layouts chosen by the height the window
// manager gives: the options of the player's party (window 53 in a party,
// 245 high), a new party's options (window 53 outside a party, 180 high) and
// a named new party (window 207, 220 high, with a name field). Window 208
// (UIPartyInvitationToWnd) asks for the name of a character to invite. Both
// turn the player's choice into requests to the game mode. Main thread only.

#include <cstdint>

#include "ui/frame_wnd.h"

class UIEditCtrl;
class UILayoutRecord;
class UIRadioBtn;
class UIWindowMgr;

class UIPartySettingWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 130;
  static constexpr int kHeightInParty = 245;
  static constexpr int kHeightNewParty = 180;
  static constexpr int kHeightNamedParty = 220;
  static constexpr int kLayoutSettings = 70;
  static constexpr int kLayoutNew = 5;
  static constexpr int kLayoutNamed = 50;
  static constexpr int kOkId = 161;
  static constexpr int kCancelId = 162;

  UIPartySettingWnd();
  ~UIPartySettingWnd() override;
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  UIRadioBtn* m_option1[2] = {};
  int m_choice1 = 0;
  UIRadioBtn* m_option2[2] = {};
  int m_choice2 = 0;
  UIRadioBtn* m_option3[2] = {};
  int m_choice3 = 0;
  UILayoutRecord* m_rect = nullptr;  // the window manager's record; not owned
  UIEditCtrl* m_nameEdit = nullptr;  // child; only in the named layout
  int m_layout = 0;

 private:
  void ReadChoices();
  void ShowChoices();
  void Ok();
  void RadioPressed(UIWindow* radio);
};

class UIPartyInvitationToWnd : public UIPartySettingWnd {
 public:
  static constexpr int kWidth = 150;
  static constexpr int kHeight = 100;

  UIPartyInvitationToWnd();
  ~UIPartyInvitationToWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  UIEditCtrl* m_charNameEdit = nullptr;  // child
};

// Windows 53 (its height from the party member list), 207 and 208, at the
// design place (200, 120); 53 and 207 share the saved rectangle.
void RegisterPartySettingWindows(UIWindowMgr& mgr);
