#pragma once
// What the window manager keeps for the game beside its windows: which
// windows are fixed, the window ids activated lately, and the enlarged
// minimap's zoom factor and markers-shown flag (the minimap window changes
// them, the game mode draws the minimap with them). One per process, made
// fresh with each window manager (its CreateInstance and DestroyInstance
// reset it). Main thread only.

#include <vector>

// The fixed windows (the menu icon bar): they hang on other windows, so the
// hide-all key hides them with the others and never closes them, and they
// never count as activated.
bool IsFixedWindowId(int windowId);

class UIWindowMgrState {
 public:
  static constexpr float kMinMinimapZoom = 1.0f;
  static constexpr float kMaxMinimapZoom = 4.0f;

  // Marks a window id as the most recently activated: it moves to the front
  // of the list (each id once). Fixed windows and ids outside the window
  // table are left out.
  void ActivateWindowId(int windowId);
  const std::vector<int>& GetRecentlyActivated() const { return m_recentlyActivated; }

  float GetMinimapZoom() const { return m_minimapZoom; }
  // Held to 1..4; not a number counts as 1.
  void SetMinimapZoom(float zoom);
  bool AreMinimapMarkersShown() const { return m_minimapMarkersShown; }
  void SetMinimapMarkersShown(bool shown) { m_minimapMarkersShown = shown; }

  void Reset() { *this = UIWindowMgrState{}; }

 private:
  std::vector<int> m_recentlyActivated;  // the latest first
  float m_minimapZoom = kMinMinimapZoom;
  bool m_minimapMarkersShown = true;
};

UIWindowMgrState& WindowMgrState();
