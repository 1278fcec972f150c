#pragma once
// After a packet changed the session, its handler asks the session to tell
// the windows that show what changed: the session knows which window shows
// which of its fields. Part of CSession; code that needs only these includes
// this header and uses SessionRefresh().
//
// Windows that are not open are skipped; the refreshes that need the game
// mode do nothing in the login mode.

class CSessionRefresh {
 public:
  void InvalidateWindows();
  void RefreshBasicInfoWindow();  // nothing while HP or SP is above its maximum
  void RefreshHomunInfoWindow();
  void RefreshMercInfoWindow();
  void RefreshPartyWindow();
  void RefreshPartyWindows();  // the party window, then the mini-party windows
  void RefreshStorageWindow();
  void RefreshCartWindow();
  // The inherited job's skill tree, the skill list window and the basic
  // window's layout.
  void RefreshJobInfo();
  // Loads and locks the shadow, cursor and damage-digit sprites, the last
  // two at full size whatever the sprite option says.
  void PreloadCommonSprites();

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionRefresh() = default;
  ~CSessionRefresh() = default;
};

// The live session's window refreshes; asserts that the session is live.
CSessionRefresh& SessionRefresh();
