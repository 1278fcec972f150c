#pragma once
// Window ids and messages of the illustration, clan, card and transformation
// menu windows. Kept beside them rather than in ui/ui_ids.h only so that this
// change does not rebuild every file of the program; they name nothing that
// the shared table names.

#include <cstdint>

enum PictureWndId : int {
  kWndIllust = 78,      // the illustration picture the game mode shows
  kWndClan = 237,       // the clan information window
  kWndTransMenu = 291,  // the transformation menu
};

enum PictureWndMsg : int {
  kMsgIllustMode = 34,       // illustration: a = -1 plain, -2 title bar, any other value a close button
  kMsgIllustPicture = 78,    // illustration: a = the picture's file name
  kMsgCardDrop = 38,         // card window to itself: a drop at (a, b)
  kMsgTransMenuChoice = 48,  // transformation menu to itself: a = the chosen entry's value
};

// A frame window's close button (MakeCloseButton) and the card window's reset.
inline constexpr int kCtrlFrameClose = 178;
inline constexpr int kCtrlCardReset = 340;
