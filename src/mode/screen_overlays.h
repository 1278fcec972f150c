#pragma once
// The game mode's screen overlays: what its draw step puts on the screen in
// screen pixels of the renderer, glyphs from the effect sprites. Before the
// windows draw, the illustration window (78) is placed; after them come the
// rank numbers and the time attack on ranked maps, the count-down digits and
// the dragged icon; after the mouse cursor, the aimed skill's level. The game
// mode owns one for the map and steps it from its frame. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

class CGameMode;

class CScreenOverlays {
 public:
  explicit CScreenOverlays(CGameMode& mode) : m_mode(mode) {}

  // --- The frame's steps, in the draw step's order.
  // The illustration window at the place of the mode's cut-in, made, moved
  // and given the picture only when the position or name changed; -1 closes
  // it.
  void UpdateIllustration();
  // The rank numbers and the time attack (ranked maps), the count-down of
  // the map screen values and the dragged icon.
  void DrawOverWindows();
  // The aimed skill's level (0 to 9999) to the right of the cursor.
  void DrawTargetLevel();

  // --- The parts.
  // The dragged icon at the mouse; a drag without a picture ends.
  void DrawDragIcon();
  // The player's rank points and rank at the lower right.
  void DrawRankNumbers();
  // The time since the player became rank 1, and the time-attack animation
  // in its first three seconds.
  void DrawTimeDigits(int64_t value, int kind);
  void DrawTimeAttack();
  // Counts a kind 3 count-down (frames, 30 a second) down by the frames due
  // since the last call; never below 0.
  void AdvanceCountdown(int64_t* frames);
  // A value's decimal digits, ones first, the value held to 0..9999.
  static std::vector<int> DecimalDigits(int value);
  // The glyphs of a time in seconds: two digits a unit (days, hours,
  // minutes, seconds), glyph 10 between units; the higher units only from
  // the first non-zero one. Negative times read 0.
  static std::vector<int> TimeGlyphs(int64_t seconds);

 private:
  CGameMode& m_mode;
  // What the illustration window shows.
  int m_shownCutinPos = -1;
  std::string m_shownCutinName;
  // The aimed skill's level as split into digits last.
  int m_targetLevelSplit = 0;
  std::vector<int> m_targetLevelDigits;
  // When the count-down of kind 3 was last counted down.
  uint32_t m_countdownTick = 0;
  // When the time font's own clock (kind 0) started.
  uint32_t m_timeFontStart = 0;
};
