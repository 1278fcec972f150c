#include "client/mouse.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/window.h"

namespace {

class MouseState : public ::testing::Test {
 protected:
  void Press() { m_mouse.OnMessage(plat::kWmLButtonDown, 0, 0); }
  void Release() { m_mouse.OnMessage(plat::kWmLButtonUp, 0, 0); }
  void MoveTo(int x, int y) {
    // The position comes from the system's cursor, as the message pump leaves it.
    plat::PostWindowMessage(plat::WindowMessage{plat::kWmMouseMove, 0, plat::MakeMouseLParam(x, y), {}});
    plat::WindowMessage message;
    while (plat::PeekWindowMessage(message)) m_mouse.OnMessage(message.message, message.wParam, message.lParam);
  }
  plat::ScopedManualClock m_clock{0xFFFFFF00u};  // presses straddle the wrap of the clock
  CMouse m_mouse;
};

TEST_F(MouseState, DoubleClickWithinTheTimeAndThirdClickStartsAfresh) {
  Press();
  m_mouse.ReadState();
  EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kPressed);
  m_clock->Advance(100);
  m_mouse.ReadState();
  EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kHeld);
  Release();
  m_clock->Advance(100);
  m_mouse.ReadState();
  EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kReleased);
  m_clock->Advance(100);  // 300 ms after the first press
  Press();
  m_mouse.ReadState();
  EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kDoubleClick);
  Release();
  m_mouse.ReadState();
  m_clock->Advance(200);
  Press();
  m_mouse.ReadState();
  EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kPressed);
}

TEST_F(MouseState, MovementCancelsTheDoubleClick) {
  Press();
  m_mouse.ReadState();
  Release();
  m_clock->Advance(150);
  m_mouse.ReadState();
  MoveTo(10, 20);
  m_clock->Advance(150);
  Press();
  m_mouse.ReadState();
  EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kPressed);
  EXPECT_EQ(m_mouse.GetXPos(), 10);
  EXPECT_EQ(m_mouse.GetYDelta(), 20);
  m_mouse.ReadState();
  EXPECT_EQ(m_mouse.GetXDelta(), 0);
}

TEST_F(MouseState, OnlyTheRawStateAtReadCountsAndTheLastWheelWins) {
  Press();
  Release();
  m_mouse.ReadState();
  EXPECT_EQ(m_mouse.GetLBtn(), CMouse::kNone);
  m_mouse.OnMessage(plat::kWmMouseWheel, static_cast<intptr_t>(120u << 16), 0);
  m_mouse.OnMessage(plat::kWmMouseWheel, static_cast<intptr_t>(0xFF88u << 16), 0);  // -120
  m_mouse.ReadState();
  EXPECT_EQ(m_mouse.GetWheel(), -120);
  m_mouse.ReadState();
  EXPECT_EQ(m_mouse.GetWheel(), 0);
  m_mouse.OnMessage(plat::kWmRButtonDown, 0, 0);
  m_mouse.OnMessage(plat::kWmRButtonDblClk, 0, 0);  // ignored
  m_mouse.ReadState();
  EXPECT_EQ(m_mouse.GetRBtn(), CMouse::kPressed);
  m_mouse.SetPosToCenter(1024, 768);
  EXPECT_EQ(m_mouse.GetXPos(), 512);
  EXPECT_EQ(m_mouse.GetYPos(), 384);
}

}  // namespace
