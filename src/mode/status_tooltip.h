#pragma once
// The tooltip of the player's status icons at the right edge of the screen:
// the game mode owns one for the map and steps it from each input pass with
// the mouse position. Main thread only.

class UITransBalloonText;

class CStatusTooltip {
 public:
  // The status icon under the point gets its description balloon (made once,
  // owned by the window manager); elsewhere the balloon hides.
  void Update(int x, int y);
  // The status whose description the balloon shows; -1 for none.
  int ShownStatus() const { return m_index; }

 private:
  UITransBalloonText* m_balloon = nullptr;  // owned by the window manager
  int m_index = -1;                         // the status the balloon describes
};
