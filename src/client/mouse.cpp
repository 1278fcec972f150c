#include "client/mouse.h"

#include "platform/clock.h"
#include "platform/window.h"

CMouse g_mouse;

void CMouse::OnMessage(int message, intptr_t wParam, intptr_t lParam) {
  switch (message) {
    case plat::kWmMouseMove:
      // The system's cursor, not the message's: the message may be stale.
      plat::GetCursorClientPos(m_rawXPos, m_rawYPos);
      break;
    case plat::kWmLButtonDown:
      m_rawLBtn = 1;
      break;
    case plat::kWmLButtonUp:
      m_rawLBtn = 0;
      break;
    case plat::kWmRButtonDown:
      m_rawRBtn = 1;
      break;
    case plat::kWmRButtonUp:
      m_rawRBtn = 0;
      break;
    case plat::kWmMouseWheel:
      m_rawWheel = static_cast<int16_t>((static_cast<uintptr_t>(wParam) >> 16) & 0xFFFF);
      break;
    default:
      break;
  }
}

void CMouse::ReadButton(bool rawDown, uint8_t& downLastFrame, uint32_t& pressTime, int& state, uint32_t now,
                        bool moved) {
  const uint32_t dbl = static_cast<uint32_t>(m_dblClickTime);
  if (moved) pressTime = now - dbl;
  if (!rawDown) {
    state = downLastFrame ? kReleased : kNone;
  } else if (downLastFrame) {
    state = kHeld;
  } else if (now - pressTime < dbl) {  // elapsed time, so a clock that wraps is fine
    state = kDoubleClick;
    pressTime = now - dbl;  // a third click starts afresh
  } else {
    state = kPressed;
    pressTime = now;
  }
}

void CMouse::ReadState() {
  m_xDelta = m_rawXPos - m_xPos;
  m_yDelta = m_rawYPos - m_yPos;
  m_xPos = m_rawXPos;
  m_yPos = m_rawYPos;
  const uint32_t now = plat::GetTickMs();
  const bool moved = m_xDelta != 0 || m_yDelta != 0;
  ReadButton(m_rawLBtn != 0, m_oldLBtn, m_lBtnTime, m_lBtn, now, moved);
  ReadButton(m_rawRBtn != 0, m_oldRBtn, m_rBtnTime, m_rBtn, now, moved);
  m_wheel = m_rawWheel;
  m_rawWheel = 0;
  m_oldLBtn = m_rawLBtn;
  m_oldRBtn = m_rawRBtn;
}

void CMouse::ResetButtons() { m_lBtn = m_rBtn = kNone; }

void CMouse::SetPosToCenter(int screenWidth, int screenHeight) {
  m_xPos = m_rawXPos = screenWidth / 2;
  m_yPos = m_rawYPos = screenHeight / 2;
}

void CMouse::SetXPos(int x) { m_xPos = m_rawXPos = x; }
void CMouse::SetYPos(int y) { m_yPos = m_rawYPos = y; }
