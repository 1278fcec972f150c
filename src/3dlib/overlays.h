#pragma once
// What the game-mode frame adds on top of the scene (CRenderer::DrawOverlays):
// the age-rating image at the start of every hour (service type 0), the two
// team scores of score-display maps, and the frame-buffer distortion of some
// status effects. Main thread only.

#include <cstdint>
#include <functional>

// Distortion state: cycles left (0 off), mode (0 row stretch, 1 row shift,
// 2 not drawn here) and phase (2..16 in steps of 2). Written by the actor
// code and the game mode.
extern int32_t g_screenEffectCount;
extern uint8_t g_screenEffectMode;
extern int16_t g_screenEffectPhase;

// Age-rating fade: state 0 idle, 1 fading in or shown, 2 fading out; alpha 0..220.
struct GameGradeState {
  int state = 0;
  int alpha = 0;
};
GameGradeState& GetGameGradeState();

// What the overlays read from the session (above the engine); filled at
// start-up. Without them no scores are drawn, and effects count as shown
// (the option's default).
struct OverlayHost {
  std::function<int()> mapFlagB;  // 1 on score-display maps
  std::function<void(int* teamA, int* teamB)> teamScores;
  // The player's option to show effects ("/effect", the graphics settings);
  // the distortion runs only while it is on.
  std::function<bool()> showEffects;
};
void SetOverlayHost(OverlayHost host);
const OverlayHost& GetOverlayHost();
