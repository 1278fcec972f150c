// The captcha windows through the real window manager: registration (the
// folder's bitmaps, the size check, the answer's length, the registration
// packet), the preview's decoding, and the challenge's clock, status text
// and answers.
#include "windows/captcha/captcha_wnds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/byte_reader.h"
#include "platform/compression.h"
#include "resource/bitmap_res.h"
#include "support/temp_dir.h"
#include "tools/picture_writer.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_bitmap.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/captcha/captcha_ids.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

using Bytes = std::vector<uint8_t>;

// An 8-bit picture: colour 1 everywhere but the key pixel (5, 7) in colour 2.
Bytes CaptchaBmp(int w = kCaptchaWidth, int h = kCaptchaHeight) {
  std::vector<uint8_t> indexes(static_cast<size_t>(w) * h, 1);
  indexes[static_cast<size_t>(7) * w + 5] = 2;
  return tools::WriteBmp8(w, h, indexes, {0x000000, 0x20C020, 0xFF0000});
}

Bytes Packed(const Bytes& raw) {
  Bytes out;
  EXPECT_TRUE(plat::Compress(raw, out));
  return out;
}

class CaptchaTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    WithoutChatWindow();
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) {
      if (id == 2873)
        table += "register %s?#\r\n";
      else if (id == 2875)
        table += "wrong, %d left#\r\n";
      else if (id == 2886)
        table += "%d tries#\r\n";
      else
        table += "m" + std::to_string(id) + "#\r\n";
    }
    LoadMsgStringTableFromBuffer(table.data(), table.size());
  }
  void TearDown() override {
    mgr->DeleteAllWindows();
    ClearMsgStringTable();
    WindowsTest::TearDown();
  }
  std::vector<std::string> ChatTexts() const {
    std::vector<std::string> texts;
    for (const UIPendingChatLine& line : mgr->GetPendingChatLines()) texts.push_back(line.text);
    return texts;
  }
  void WriteCaptcha(const std::string& name, const Bytes& bytes) {
    testsupport::WriteHostFile(dir.File("captcha/" + name), std::string(bytes.begin(), bytes.end()));
  }
  // The list line of that name chosen, as a click on it in the drop list
  // reports it to the combo box.
  void Choose(UICaptchaRegisterWnd* wnd, const std::string& name) {
    for (int i = 0; i < 16; ++i) {
      wnd->m_fileList->SetCurSel(i);
      if (wnd->m_fileList->GetText() != name) continue;
      wnd->m_fileList->SendMsg(nullptr, kMsgComboChoice, i);
      return;
    }
    ADD_FAILURE() << name << " is not listed";
  }
};

TEST_F(CaptchaTest, RegistrationTakesOnlyWholeCaptchaSizedBitmapsOfItsFolder) {
  const Bytes good = CaptchaBmp();
  WriteCaptcha("good.bmp", good);
  WriteCaptcha("wide.bmp", CaptchaBmp(221, 90));
  WriteCaptcha("broken.bmp", Bytes{'B', 'M', 1, 2, 3});
  WriteCaptcha("notes.txt", good);
  // A link out of the folder is read as nothing, however good its target.
  testsupport::WriteHostFile(dir.File("outside.bmp"), std::string(good.begin(), good.end()));
  std::error_code linkError;
  std::filesystem::create_symlink(dir.File("outside.bmp"), dir.File("captcha/link.bmp"), linkError);
  ASSERT_FALSE(linkError) << linkError.message();

  auto* wnd = Make<UICaptchaRegisterWnd>(kWndCaptchaRegister);
  ASSERT_NE(wnd, nullptr);
  std::vector<std::string> listed;
  for (int i = 0; i < 8; ++i) {
    wnd->m_fileList->SetCurSel(i);
    if (!wnd->m_fileList->GetText().empty()) listed.push_back(wnd->m_fileList->GetText());
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"broken.bmp", "good.bmp", "link.bmp", "wide.bmp"}));

  Choose(wnd, "good.bmp");
  ASSERT_FALSE(wnd->m_compressed.empty());
  EXPECT_EQ(wnd->m_fileName, "good.bmp");
  const Bytes chosen = wnd->m_compressed;
  // What goes to the server is the file itself, compressed.
  Bytes unpacked(good.size());
  size_t produced = 0;
  ASSERT_TRUE(plat::Uncompress(chosen, unpacked, &produced));
  EXPECT_EQ(produced, good.size());
  EXPECT_EQ(unpacked, good);
  EXPECT_EQ(wnd->m_picture->m_picture->GetPixel(5, 7) & 0xFFFFFF, 0xFF0000u);

  const size_t linesBefore = ChatTexts().size();
  Choose(wnd, "wide.bmp");
  ASSERT_EQ(ChatTexts().size(), linesBefore + 1);
  EXPECT_EQ(ChatTexts().back(), "image size error");
  EXPECT_EQ(wnd->m_compressed, chosen);
  EXPECT_EQ(wnd->m_picture->m_picture->GetWidth(), kCaptchaWidth);

  for (const char* refused : {"broken.bmp", "link.bmp"}) {
    Choose(wnd, refused);
    EXPECT_EQ(wnd->m_compressed, chosen) << refused;
  }
  EXPECT_EQ(ChatTexts().size(), linesBefore + 1);
  // A name that is not a plain file name of the folder is never opened.
  wnd->ChooseFile("..\\outside.bmp");
  EXPECT_EQ(wnd->m_compressed, chosen);
}

TEST_F(CaptchaTest, RegistrationNeedsAFourByteAnswerAndAChosenPicture) {
  WriteCaptcha("good.bmp", CaptchaBmp());
  auto* wnd = Make<UICaptchaRegisterWnd>(kWndCaptchaRegister);
  ASSERT_NE(wnd, nullptr);

  wnd->m_answerEdit->SetText("abcd");
  wnd->SendMsg(nullptr, kMsgButtonClick, UICaptchaRegisterWnd::kOkId);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "m2874");  // no picture yet
  EXPECT_TRUE(packets.empty());

  Choose(wnd, "good.bmp");
  wnd->m_answerEdit->SetText("abc");
  wnd->SendMsg(nullptr, kMsgButtonClick, UICaptchaRegisterWnd::kOkId);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "m2872");
  EXPECT_FALSE(boxes[1].okCancel);
  EXPECT_TRUE(packets.empty());

  boxAnswer = kMsgBoxCancel;  // "No" sends nothing and keeps the button
  wnd->m_answerEdit->SetText("abcd");
  wnd->SendMsg(nullptr, kMsgButtonClick, UICaptchaRegisterWnd::kOkId);
  EXPECT_EQ(boxes.back().text, "register abcd?");
  EXPECT_TRUE(boxes.back().okCancel);
  EXPECT_TRUE(packets.empty());
  EXPECT_EQ(wnd->m_okButton->m_disabled, 0);

  boxAnswer = kMsgBoxOk;
  wnd->SendMsg(nullptr, kMsgButtonClick, UICaptchaRegisterWnd::kOkId);
  ASSERT_EQ(packets.size(), 1u);
  const Bytes& p = packets[0];
  ASSERT_EQ(p.size(), 20u);
  EXPECT_EQ(plat::LoadLeU16(p.data()), kPacketCaptchaRegister);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data() + 2), 4), "abcd");
  EXPECT_EQ(Bytes(p.begin() + 6, p.begin() + 18), Bytes(12, 0));
  EXPECT_EQ(plat::LoadLeU16(p.data() + 18), wnd->m_compressed.size());
  EXPECT_EQ(wnd->m_okButton->m_disabled, 1);
  EXPECT_STREQ(wnd->m_answerEdit->GetText(), "");
  // The server's "registration complete" releases it.
  wnd->SetSendButtonState(0);
  EXPECT_EQ(wnd->m_okButton->m_disabled, 0);
}

// The window comes out once the whole transfer arrived, whatever the picture
// turned out to be; a transfer short of its length never shows it.
TEST_F(CaptchaTest, APreviewShowsOnceTheWholeTransferArrived) {
  const CCaptchaPicture::Key key{1, 2, 3, 4};
  struct Case {
    const char* what;
    Bytes compressed;
    size_t sent;  // bytes of it that arrive
    bool shown;
    bool picture;  // the picture was read
  };
  const Bytes good = Packed(CaptchaBmp());
  const Case cases[] = {
      {"whole", good, good.size(), true, true},
      {"short of the announced length", good, good.size() - 1, false, false},
      {"another size", Packed(CaptchaBmp(200, 90)), 0, true, true},
      {"not a bitmap", Packed(Bytes(500, 7)), 0, true, false},
      {"24-bit, larger than the room", Packed(tools::WriteBmp24(220, 90, std::vector<uint32_t>(220 * 90))), 0, true,
       false},
  };
  for (const Case& c : cases) {
    auto* wnd = Make<UICaptchaPreviewWnd>(kWndCaptchaPreview);
    ASSERT_NE(wnd, nullptr);
    wnd->SetShow(false);
    const size_t sent = c.sent ? c.sent : c.compressed.size();
    ASSERT_TRUE(wnd->Picture().Start(key, c.compressed.size()));
    for (size_t at = 0; at < sent; at += 1024) {
      const size_t n = std::min<size_t>(1024, sent - at);
      ASSERT_TRUE(wnd->Picture().Append(key, {c.compressed.data() + at, n}));
    }
    if (wnd->Picture().Complete()) wnd->OnPictureComplete();
    EXPECT_EQ(wnd->m_show, c.shown) << c.what;
    EXPECT_EQ(wnd->m_picture->m_picture && wnd->m_picture->m_picture->GetData(), c.picture) << c.what;
    if (c.picture) {
      EXPECT_EQ(wnd->m_picture->m_picture->GetPixel(5, 7) & 0xFFFFFF, 0xFF0000u) << c.what;
    }
    mgr->DeleteWindow(kWndCaptchaPreview);
    Frame(0, 0);
  }
}

class ChallengeTest : public CaptchaTest {
 protected:
  UIMacroDetectorWnd* Open() {
    auto* wnd = Make<UIMacroDetectorWnd>(kWndMacroDetector);
    if (wnd) wnd->SetShow(true);
    return wnd;
  }
  bool Drawn(const std::string& text) { return FindDrawn(text) != nullptr; }
  void Redraw(UIWindow* wnd) {
    engine.log.clear();
    wnd->Invalidate();
    Frame(0, 0);
  }
};

TEST_F(ChallengeTest, TheTimeBarShrinksWithTheTimeLeft) {
  UIMacroDetectorWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->SetChallengeState(3, 90000);
  Redraw(wnd);
  EXPECT_TRUE(Drawn(" 1 : 30"));
  EXPECT_TRUE(Drawn("3 tries"));
  EXPECT_EQ(wnd->TimeBarWidth(plat::GetTickMs()), 220);
  clock->Advance(45000);
  Redraw(wnd);
  EXPECT_TRUE(Drawn(" 0 : 45"));
  EXPECT_EQ(wnd->TimeBarWidth(plat::GetTickMs()), 110);
  EXPECT_EQ(UIMacroDetectorWnd::FormatTimeLeft(9000), " 0 :  9");
}

TEST_F(ChallengeTest, OnlyALaterStateShowsTheWrongAnswerTextForThreeSeconds) {
  UIMacroDetectorWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->SetChallengeState(3, 90000);
  Redraw(wnd);
  EXPECT_TRUE(wnd->m_status.empty());
  clock->Advance(5000);
  wnd->SetChallengeState(2, 85000);
  Redraw(wnd);
  EXPECT_TRUE(Drawn("wrong, 2 left"));
  // The total time stays that of the first state.
  EXPECT_EQ(wnd->m_totalTime, 90000);
  clock->Advance(3000);
  Frame(0, 0);
  EXPECT_EQ(wnd->m_status, "wrong, 2 left");
  clock->Advance(1);
  Redraw(wnd);
  EXPECT_FALSE(Drawn("wrong, 2 left"));
}

TEST_F(ChallengeTest, AnAnswerGoesOnceAndAnEmptyEditSendsNothing) {
  UIMacroDetectorWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->SetChallengeState(3, 90000);
  Frame(0, 0);
  ASSERT_EQ(mgr->GetFocus(), wnd->m_answerEdit);
  Key(13);  // Enter in the empty edit
  wnd->SendMsg(nullptr, kMsgButtonClick, UIMacroDetectorWnd::kGetId);
  EXPECT_TRUE(packets.empty());

  Chars("wxyz");
  Key(13);  // Enter in the edit answers
  ASSERT_EQ(packets.size(), 1u);
  Bytes expected{0x5C, 0x0A, 'w', 'x', 'y', 'z'};
  expected.resize(18, 0);
  EXPECT_EQ(packets[0], expected);
  EXPECT_STREQ(wnd->m_answerEdit->GetText(), "");

  mgr->SetFocus(wnd->m_answerEdit);
  Chars("wxyz");
  Key(13);
  EXPECT_EQ(packets.size(), 1u);  // the same answer again is not sent
  // Another answer goes, by the get button too.
  wnd->m_answerEdit->SetText("wxyzv");
  wnd->SendMsg(nullptr, kMsgButtonClick, UIMacroDetectorWnd::kGetId);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(packets[1].data() + 2)), "wxyzv");
}

TEST_F(ChallengeTest, AWholePictureIsShownAndAcknowledged) {
  UIMacroDetectorWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  const Bytes compressed = Packed(CaptchaBmp());
  const CCaptchaPicture::Key key{9, 9, 9, 9};
  ASSERT_TRUE(wnd->Picture().Start(key, compressed.size()));
  ASSERT_TRUE(wnd->Picture().Append(key, compressed));
  ASSERT_TRUE(wnd->Picture().Complete());
  wnd->OnPictureComplete();
  EXPECT_EQ(wnd->m_picture->m_picture->GetPixel(5, 7) & 0xFFFFFF, 0xFF0000u);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (Bytes{0x5A, 0x0A}));
}

}  // namespace
}  // namespace wtest
