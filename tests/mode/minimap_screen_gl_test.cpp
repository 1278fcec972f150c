// The minimap overlay as a player sees it: the game mode on the test map
// drawn by the real OpenGL device (EGL surfaceless, llvmpipe). The map
// server stand-in sends a party member's position (0x0107); with the
// overlay's switch on, the frame read back shows the member's mark in the
// member's colour (the colour of its place in the party list, not one the
// record came with) at its cell of the minimap in the upper right corner,
// and nowhere else, while the enlarged minimap's frame is open and shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "3dlib/device.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "game_mode_fixture.h"
#include "mode/minimap_overlay.h"
#include "session/party_records.h"
#include "session/session_social.h"
#include "support/fake_servers.h"
#include "ui/ui_window.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "world/mode_marks.h"

namespace {

constexpr int kW = 640, kH = 480;
constexpr int32_t kMember = 2000077;
// The party list colours its first member so.
constexpr uint32_t kFirstMemberColour = 0xFF0A3278u;

class MinimapScreenGl : public GameModeFixture {
 protected:
  void SetUp() override {
    GameModeFixture::SetUp();
    // The real device instead of the recording one.
    m_recording.reset();
    C3dDisplayMode mode{kW, kH, 32, 0};
    if (g_3dDevice.Initialize(C3dDevice::kHeadlessWindow, "", "dev", &mode, 6) == k3dCreateDeviceFailed)
      GTEST_SKIP() << "no EGL surfaceless OpenGL here";
    ASSERT_TRUE(CTexMgr::CreateInstance());
    m_renderer = g_3dDevice.InitRenderer();
    ASSERT_NE(m_renderer, nullptr);
    m_renderer->SetViewport(kW, kH);
    m_renderer->m_bgColor = 0xFF000000;
    WriteMap();
    ConnectPeer();
    Enter();
  }
  void TearDown() override {
    if (m_mode) {
      m_mode->OnExit();
      m_mode.reset();
    }
    if (m_renderer) DeleteRenderer(m_renderer);
    m_renderer = nullptr;
    CTexMgr::DestroyInstance();
    g_3dDevice.DestroyObjects();
    GameModeFixture::TearDown();
  }
  void Deliver(const testsupport::Bytes& bytes) {
    ReceiveFromPeer(bytes);
    m_mode->ProcessPackets();
  }
  // The overlay alone, drawn and read back: the pixels of a colour inside
  // and outside the box around a screen point.
  struct Found {
    int inside = 0, outside = 0;
  };
  Found Shoot(uint32_t colour, int x, int y, int reach) {
    m_renderer->ClearBackground();
    DrawMinimap(*m_mode);
    EXPECT_TRUE(m_renderer->DrawScene());
    EXPECT_TRUE(m_renderer->LockBackBuffer());
    Found found;
    for (int row = 0; row < kH; ++row) {
      const auto* line = reinterpret_cast<const uint32_t*>(m_renderer->m_lpSurfacePtr +
                                                           static_cast<size_t>(row) * m_renderer->m_lPitch);
      for (int col = 0; col < kW; ++col) {
        if (!SameColour(line[col], colour)) continue;
        const bool near = std::abs(col - x) <= reach && std::abs(row - y) <= reach;
        ++(near ? found.inside : found.outside);
      }
    }
    m_renderer->UnlockBackBuffer();
    return found;
  }
  // Within two steps in each of red, green and blue.
  static bool SameColour(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2) return false;
    return true;
  }

  CRenderer* m_renderer = nullptr;
};

TEST_F(MinimapScreenGl, APartyMembersPositionShowsAsAMarkAtItsCell) {
  CPartyMemberRecord member;
  member.m_valid = 1;
  member.m_accountId = kMember;
  member.m_name = "Ana";
  member.m_color = 0xFF00FF00u;  // the list sets its own
  SessionSocial().UpdatePartyMember(member);
  ASSERT_EQ(SessionSocial().GetPartyMemberById(kMember).m_color, kFirstMemberColour);
  Deliver(testsupport::Pkt(0x0107).I32(kMember).U16(11).U16(12).Finish());
  ASSERT_EQ(m_mode->Marks().m_minimapMarksA.count(kMember), 1u);

  // 40 x 40 cells over 128 pixels: 3.2 pixels a cell, the y axis upwards.
  const int x = kW - 144 + 35, y = 16 + 128 - 38;
  // Without the enlarged minimap's frame (the key that shows it was not
  // pressed): nothing of it.
  Found found = Shoot(kFirstMemberColour, x, y, 4);
  EXPECT_EQ(found.inside, 0);
  // The frame (its own class is the windows library's; a plain window stands in).
  UIWindowClass frameClass;
  frameClass.construct = [] { return std::make_unique<UIWindow>(); };
  frameClass.width = 128, frameClass.height = 140;
  UIWindowMgr::GetInstance()->RegisterWindowClass(kWndMinimapZoom, std::move(frameClass));
  UIWindow* frame = UIWindowMgr::GetInstance()->MakeWindow(kWndMinimapZoom);
  ASSERT_NE(frame, nullptr);
  found = Shoot(kFirstMemberColour, x, y, 4);
  EXPECT_GE(found.inside, 9) << "the member's 4 x 4 square";
  EXPECT_EQ(found.outside, 0);
  // Its light rim around it.
  EXPECT_GE(Shoot(0xFF999999u, x, y, 4).inside, 9);
  // Hidden with every window (the hide-all key): the picture goes with its frame.
  frame->SetShow(false);
  EXPECT_EQ(Shoot(kFirstMemberColour, x, y, 4).inside, 0);
}

}  // namespace
