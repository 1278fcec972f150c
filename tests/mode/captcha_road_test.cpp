// The captcha end to end on an entered map: the scripted map server sends a
// challenge picture in pieces and the challenge state; the real window
// manager shows the challenge with the decoded picture; a wrong answer goes
// out once, the server's second state shows the wrong-answer text, and the
// right answer's pass closes the window. And a registration accepted by the
// server uploads its picture in pieces of at most 1024 bytes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/time_scheduler.h"
#include "net/tolv_connection.h"
#include "platform/compression.h"
#include "resource/bitmap_res.h"
#include "scripted_map_fixture.h"
#include "support/fake_servers.h"
#include "support/ui_fakes.h"
#include "tools/picture_writer.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_bitmap.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/captcha/captcha_wnds.h"
#include "windows/windows_host.h"
#include "windows/windows_install.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

const Bytes kKey{0x11, 0x22, 0x33, 0x44};

class CaptchaRoad : public ScriptedMapFixture {
 protected:
  void SetUp() override {
    ScriptedMapFixture::SetUp();
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id)
      table += id == 2875 ? "wrong, %d left#\r\n" : "m" + std::to_string(id) + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    SetUITextEngine(&m_engine);
    RegisterGameWindows(Mgr());
    m_oldHost = GetUIWindowsHost();
    UIWindowsHost host = m_oldHost;
    host.messageBox = [](const char*, const char*, bool, int, int) { return kMsgBoxOk; };
    SetUIWindowsHost(host);
    if (!CTimeScheduler::GetInstance()) {
      ASSERT_TRUE(CTimeScheduler::CreateInstance());
      m_ownScheduler = true;
    }
  }
  void TearDown() override {
    SetUIWindowsHost(m_oldHost);
    if (m_mode) {
      m_mode->OnExit();
      m_mode.reset();
    }
    if (m_ownScheduler) CTimeScheduler::DestroyInstance();
    CTolvConnection::GetInstance()->Disconnect();
    Mgr().DeleteAllWindows();
    SetUITextEngine(nullptr);
    ClearMsgStringTable();
    ScriptedMapFixture::TearDown();
  }
  static UIWindowMgr& Mgr() { return *UIWindowMgr::GetInstance(); }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      m_clock->Advance(16);
      m_mode->OnUpdate();
    }
  }
  // The answer typed into the challenge and Enter pressed in its edit (the
  // edit hands Enter to its window).
  static void Answer(UIMacroDetectorWnd* challenge, const std::string& text) {
    challenge->m_answerEdit->SetText(text.c_str());
    challenge->SendMsg(challenge->m_answerEdit, kMsgEnter);
  }
  std::vector<Bytes> ReceivedOf(uint16_t id) {
    std::vector<Bytes> out;
    for (const auto& p : m_map.ReceivedOf(id)) out.push_back(p.bytes);
    return out;
  }
  // The map server has had time to see anything more the client sent.
  void Settle() {
    int pumps = 0;
    Until([&pumps] { return ++pumps > 40; });
  }
  static Bytes AnswerPacket(const std::string& text) {
    Bytes b{0x5C, 0x0A};
    b.insert(b.end(), text.begin(), text.end());
    b.resize(18, 0);
    return b;
  }
  testsupport::FakeTextEngine m_engine;
  UIWindowsHost m_oldHost;
  bool m_ownScheduler = false;
};

TEST_F(CaptchaRoad, AChallengeIsShownAnsweredAndPassed) {
  Enter();
  RunFrames(3);
  // An 8-bit picture with one red key pixel at (5, 7).
  std::vector<uint8_t> indexes(kCaptchaWidth * kCaptchaHeight, 1);
  indexes[7 * kCaptchaWidth + 5] = 2;
  Bytes compressed;
  ASSERT_TRUE(
      plat::Compress(tools::WriteBmp8(kCaptchaWidth, kCaptchaHeight, indexes, {0, 0xF0F0F0, 0xFF0000}), compressed));
  ASSERT_GT(compressed.size(), 0u);

  Send(Pkt(0x0A58).U16(static_cast<uint16_t>(compressed.size())).Bytes(kKey).Finish());
  for (size_t at = 0; at < compressed.size(); at += 600) {
    const size_t n = std::min<size_t>(600, compressed.size() - at);
    Send(VarPkt(0x0A59).Bytes(kKey).Bytes(Bytes(compressed.begin() + at, compressed.begin() + at + n)).Finish());
    RunFrames(1);
  }
  auto* challenge = dynamic_cast<UIMacroDetectorWnd*>(Mgr().GetWindow(kWndMacroDetector));
  ASSERT_NE(challenge, nullptr);
  EXPECT_FALSE(challenge->m_show);  // hidden until the challenge state
  ASSERT_TRUE(Until([this] { return !ReceivedOf(0x0A5A).empty(); }));
  EXPECT_EQ(ReceivedOf(0x0A5A), (std::vector<Bytes>{{0x5A, 0x0A}}));

  Send(Pkt(0x0A5B).U8(3).U32(90000).Finish());
  RunFrames(2);
  ASSERT_TRUE(challenge->m_show);
  EXPECT_EQ(challenge->m_picture->m_picture->GetPixel(5, 7) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(challenge->m_picture->m_picture->GetPixel(6, 7) & 0xFFFFFF, 0xF0F0F0u);
  EXPECT_TRUE(challenge->m_status.empty());

  // A wrong answer, then the same again: it goes out once.
  for (int i = 0; i < 2; ++i) {
    Answer(challenge, "nope");
    RunFrames(1);
  }
  ASSERT_TRUE(Until([this] { return !ReceivedOf(0x0A5C).empty(); }));
  Settle();
  EXPECT_EQ(ReceivedOf(0x0A5C), (std::vector<Bytes>{AnswerPacket("nope")}));

  Send(Pkt(0x0A5B).U8(2).U32(80000).Finish());
  RunFrames(2);
  EXPECT_EQ(challenge->m_status, "wrong, 2 left");

  Answer(challenge, "ab12");
  RunFrames(1);
  ASSERT_TRUE(Until([this] { return ReceivedOf(0x0A5C).size() == 2; }));
  EXPECT_EQ(ReceivedOf(0x0A5C)[1], AnswerPacket("ab12"));
  Send(Pkt(0x0A5D).U32(2).Finish());
  RunFrames(2);
  EXPECT_EQ(Mgr().GetWindow(kWndMacroDetector), nullptr);
  ASSERT_FALSE(Mgr().GetBoxLog().empty());
  EXPECT_EQ(Mgr().GetBoxLog().back().text, "m2871");
}

TEST_F(CaptchaRoad, AnAcceptedRegistrationUploadsItsPictureInPieces) {
  Enter();
  RunFrames(3);
  Send(Pkt(0x0A38).U8(2).Finish());
  RunFrames(1);
  auto* registration = dynamic_cast<UICaptchaRegisterWnd*>(Mgr().GetWindow(kWndCaptchaRegister));
  ASSERT_NE(registration, nullptr);
  registration->m_compressed.assign(5000, 0xAB);

  Send(Pkt(0x0A53).Bytes(kKey).U32(0).Finish());
  for (int i = 0; i < 200 && ReceivedOf(0x0A54).size() < 5; ++i) {
    RunFrames(10);
    Until([] { return true; });
  }
  Settle();
  std::vector<size_t> lengths;
  for (const Bytes& piece : ReceivedOf(0x0A54)) {
    lengths.push_back(piece.size());
    ASSERT_GE(piece.size(), 8u);
    EXPECT_EQ(Bytes(piece.begin() + 4, piece.begin() + 8), kKey);
  }
  EXPECT_EQ(lengths, (std::vector<size_t>{1032, 1032, 1032, 1032, 912}));
}

}  // namespace
