#pragma once
// Messages and control ids of the illustration, clan, card and
// transformation menu windows (their window ids are in ui/window_ids.h).

#include <cstdint>

enum PictureWndMsg : int {
  kMsgIllustMode = 34,       // illustration: a = -1 plain, -2 title bar, any other value a close button
  kMsgIllustPicture = 78,    // illustration: a = the picture's file name
  kMsgCardDrop = 38,         // card window to itself: a drop at (a, b)
  kMsgTransMenuChoice = 48,  // transformation menu to itself: a = the chosen entry's value
};

// A frame window's close button (MakeCloseButton) and the card window's reset.
inline constexpr int kCtrlFrameClose = 178;
inline constexpr int kCtrlCardReset = 340;
