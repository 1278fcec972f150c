#pragma once
// CMouse: the window's mouse messages turned into a per-frame state that the
// modes and the window manager poll. The window procedure feeds it; each mode
// frame calls ReadState once before it handles input. Main thread only.
#include <cstdint>

class CMouse {
 public:
  enum ButtonState { kNone = 0, kPressed = 1, kHeld = 2, kReleased = 3, kDoubleClick = 4 };

  CMouse() = default;
  virtual ~CMouse() = default;

  // Mouse messages of the window procedure; others are ignored.
  void OnMessage(int message, intptr_t wParam, intptr_t lParam);
  void ReadState();
  void ResetButtons();
  // Screen size of the renderer (the client area).
  void SetPosToCenter(int screenWidth, int screenHeight);
  void SetXPos(int x);
  void SetYPos(int y);

  int GetXPos() const { return m_xPos; }
  int GetYPos() const { return m_yPos; }
  int GetXDelta() const { return m_xDelta; }
  int GetYDelta() const { return m_yDelta; }
  int GetLBtn() const { return m_lBtn; }
  int GetRBtn() const { return m_rBtn; }
  int GetWheel() const { return m_wheel; }

 private:
  void ReadButton(bool rawDown, uint8_t& downLastFrame, uint32_t& pressTime, int& state, uint32_t now, bool moved);

  int m_xPos = 0, m_yPos = 0;
  int m_xDelta = 0, m_yDelta = 0;
  int m_lBtn = 0, m_rBtn = 0;
  int m_wheel = 0;
  int m_rawXPos = 0, m_rawYPos = 0;
  int m_rawWheel = 0;
  uint8_t m_oldLBtn = 0, m_oldRBtn = 0;
  uint8_t m_rawLBtn = 0, m_rawRBtn = 0;
  uint32_t m_lBtnTime = 0, m_rBtnTime = 0;
  int m_dblClickTime = 500;
};

extern CMouse g_mouse;
