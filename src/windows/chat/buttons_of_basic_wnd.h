#pragma once
// UIButtonsOfBasicWnd (window 182): the row of menu buttons under the basic
// information window, one bitmap button per main window of the game. It
// draws nothing of its own (its surface stays the colour key, so only the
// buttons show); a press opens or closes the window of the button. The basic
// information window keeps it glued below itself and shows it only in its
// full layout. Main thread only.

#include <array>
#include <cstdint>

#include "ui/frame_wnd.h"

class UIBitmapButton;

class UIButtonsOfBasicWnd : public UIFrameWnd {
 public:
  // The buttons in field order.
  enum Button {
    kInfo,
    kSkill,
    kItem,
    kMap,
    kParty,
    kGuild,
    kQuest,
    kOption,
    kBooking,
    kReplayRecord,
    kBattleField,
    kNavigation,
    kBank,
    kStatus,
    kMail,
    kAchievement,
    kButtonCount
  };

  UIButtonsOfBasicWnd();
  ~UIButtonsOfBasicWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // Row after row in the layout order, growing the window downward; the
  // battle-field button takes part only while its option is on.
  void Layout();
  std::array<UIBitmapButton*, kButtonCount> m_buttons{};

 private:
  void OnButton(int controlId);
  // During replay playback: whether the button may act.
  static bool AllowedDuringPlayback(int controlId);
};

// What a main-menu button of that control id does (the basic window's row and
// the menu icon bar share these): open or close its window, or send its
// request. sender is told to the navigation window when it is closed.
void PressMainMenuButton(UIWindow* sender, int controlId);
