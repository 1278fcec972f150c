#include "windows/captcha/captcha_wnds.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/chat_colour.h"
#include "app/globals.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "platform/compression.h"
#include "platform/host_file.h"
#include "platform/paths.h"
#include "resource/bitmap_res.h"
#include "ui/chat_line.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/static_bitmap.h"
#include "ui/controls/static_text.h"
#include "ui/language.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/captcha/captcha_ids.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGrey = 0xC6C6C6;
constexpr char kImageSizeError[] = "image size error";
constexpr char kCompressSizeError[] = "compress data size error";

int AskBox(const std::string& text, bool yesNo) {
  return ShowWindowsMessageBox(text.c_str(), kMessageBoxCaption, yesNo, 280, 120);
}

// The edit text in a zero-padded 16-byte field (a 16-byte answer fills it).
void PutAnswer(plat::ByteWriter& w, const std::string& answer) {
  const size_t n = std::min<size_t>(answer.size(), kCaptchaAnswerBytes);
  w.Bytes(answer.data(), n);
  w.Zeros(kCaptchaAnswerBytes - n);
}

// The text input starts afresh after an answer went out.
void ClearAnswer(UIEditCtrl* edit) {
  if (g_currentLanguage) g_currentLanguage->ClearInput();
  if (edit) edit->SetText("");
}

UICaptchaImage* AddPicture(UIWindow& parent, int x, int y) {
  auto* picture = new UICaptchaImage();
  picture->Create(kCaptchaWidth, kCaptchaHeight);
  picture->Move(x, y);
  parent.AddChild(picture);
  return picture;
}

UIEditCtrl* AddAnswerEdit(UIWindow& parent, int x, int y, int frameGrey) {
  auto* edit = new UIEditCtrl();
  edit->Create(200, 16);
  edit->Move(x, y);
  edit->SetMaxLength(kCaptchaAnswerBytes);
  edit->SetBackColor(255, 255, 255);
  edit->SetFrameColor(frameGrey, frameGrey, frameGrey);
  edit->m_noFrame = 0;
  edit->SetTextColor(0, 0, 0, 0xFFFFFFFF);
  parent.AddChild(edit);
  return edit;
}

// The start folder's "captcha" folder, with its trailing backslash.
std::string CaptchaFolder() {
  const std::string start = g_programFolder.empty() ? plat::GetCurrentFolder() : g_programFolder;
  return start + "\\captcha\\";
}

// A plain file of the folder, read whole when it is no link and not larger
// than the cap; false otherwise.
bool ReadFolderFile(const std::string& path, std::vector<uint8_t>& out) {
  if (plat::IsSymlink(path) || !plat::IsRegularFile(path)) return false;
  const int64_t size = plat::GetFileSize(path);
  if (size <= 0 || size > kCaptchaFileCap) return false;
  plat::HostFile file;
  if (!file.Open(path, plat::HostFile::Mode::Read)) return false;
  out.assign(static_cast<size_t>(size), 0);
  return file.Read(out.data(), out.size()) == size;
}

}  // namespace

bool DecodeCaptchaPicture(std::span<const uint8_t> compressed, UICaptchaImage& image) {
  if (compressed.empty()) return false;
  std::vector<uint8_t> bitmap(kCaptchaBitmapCapacity);
  size_t produced = 0;
  if (!plat::Uncompress(compressed, bitmap, &produced)) return false;
  auto decoded = std::make_unique<CBitmapRes>();
  if (!decoded->LoadBMP(bitmap.data(), produced, false)) return false;
  image.m_picture = std::move(decoded);
  image.Invalidate();
  return true;
}

// --- Registration -----------------------------------------------------------

UICaptchaRegisterWnd::UICaptchaRegisterWnd() { m_id = kWndCaptchaRegister; }
UICaptchaRegisterWnd::~UICaptchaRegisterWnd() = default;

void UICaptchaRegisterWnd::OnCreate(int width, int height) {
  MakeBaseButton(*this);
  MakeCloseButton(*this, "", width);
  m_folder = CaptchaFolder();
  m_folderText = new UIStaticText();
  m_folderText->Create(240, 16);
  m_folderText->Move(25, 27);
  AddChild(m_folderText);
  m_folderText->SetTextEllipsis(m_folder.c_str());

  m_picture = AddPicture(*this, 35, 81);

  m_fileList = new UIComboBoxDefWnd();
  m_fileList->m_dropHeight = 80;
  m_fileList->m_frameRed = m_fileList->m_frameGreen = m_fileList->m_frameBlue = 100;
  m_fileList->m_bgRed = m_fileList->m_bgGreen = m_fileList->m_bgBlue = 232;
  m_fileList->Create(240, 18);
  m_fileList->Move(25, 53);
  AddChild(m_fileList);
  std::vector<plat::DirEntry> found;
  plat::ListDirectory(m_folder + "*.bmp", found);
  for (const plat::DirEntry& entry : found) {
    if (entry.isDirectory || entry.name == "." || entry.name == "..") continue;
    m_fileList->AddItem(entry.name.c_str(), 0);
  }

  m_answerEdit = AddAnswerEdit(*this, 30, 183, 0);
  m_okButton =
      MakeBitmapButton(*this, kOkId, 238, 181, UiPath("btn_ok.bmp"), UiPath("btn_ok_a.bmp"), UiPath("btn_ok_b.bmp"));
  if (m_okButton) m_okButton->SetBitmapName(UiPath("btn_ok_dis.bmp").c_str(), 3);
  (void)height;
}

void UICaptchaRegisterWnd::OnDraw() {
  ClearDC(kWhite);
  DrawTitleBar(*this, false, "", 0);
  DrawBox(34, 80, kCaptchaWidth + 2, kCaptchaHeight + 2, kBlack);
}

void UICaptchaRegisterWnd::SetOkDisabled(bool disabled) {
  if (m_okButton) {
    m_okButton->m_disabled = disabled ? 1 : 0;
    m_okButton->Invalidate();
  }
  Invalidate();
}

void UICaptchaRegisterWnd::ChooseFile(const std::string& name) {
  m_fileName = name;
  if (name.empty()) return;
  // The list holds names of the folder only; a name with a path in it would
  // leave the folder.
  if (name.find_first_of("\\/") != std::string::npos || name == "." || name == "..") return;
  std::vector<uint8_t> bytes;
  if (!ReadFolderFile(m_folder + name, bytes)) return;
  auto decoded = std::make_unique<CBitmapRes>();
  if (!decoded->LoadFromMemory(name, bytes.data(), bytes.size(), false)) return;
  if (decoded->GetWidth() != kCaptchaWidth || decoded->GetHeight() != kCaptchaHeight) {
    ShowChatLine(kImageSizeError, kChatRed);
    return;
  }
  m_compressed.clear();
  std::vector<uint8_t> packed;
  // The registration packet carries the length in 16 bits, and the packed
  // form never needs more room than the file itself.
  if (plat::Compress(bytes, packed) && packed.size() <= bytes.size() && packed.size() <= 0xFFFF)
    m_compressed = std::move(packed);
  if (m_picture) {
    m_picture->m_picture = std::move(decoded);
    m_picture->Invalidate();
  }
  Invalidate();
}

void UICaptchaRegisterWnd::Register() {
  const std::string answer = m_answerEdit ? m_answerEdit->GetText() : "";
  if (static_cast<int>(answer.size()) < kMinAnswer) {
    AskBox(GetMsgStr(2872), false);
    return;
  }
  if (m_fileName.empty()) {
    AskBox(GetMsgStr(2874), false);
    return;
  }
  if (m_compressed.empty()) {
    ShowChatLine(kCompressSizeError, kChatRed);
    return;
  }
  if (AskBox(FormatTableText(GetMsgStr(2873), {answer}), true) != kMsgBoxOk) return;
  SetOkDisabled(true);
  std::vector<uint8_t> packet;
  plat::ByteWriter w(packet);
  w.U16(kPacketCaptchaRegister);
  PutAnswer(w, answer);
  w.U16(static_cast<uint16_t>(m_compressed.size()));
  SendWindowPacket(packet);
  ClearAnswer(m_answerEdit);
}

intptr_t UICaptchaRegisterWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgComboChoice && sender == m_fileList && m_fileList) {
    ChooseFile(m_fileList->GetText());
    return 0;
  }
  if (message == kMsgButtonClick && a == kOkId) {
    Register();
    return 0;
  }
  if (message == kMsgButtonClick && a == kCloseButtonId) {
    WindowMgr().DeleteWindow(kWndCaptchaRegister);
    return 0;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- Preview ------------------------------------------------------------------

UICaptchaPreviewWnd::UICaptchaPreviewWnd() { m_id = kWndCaptchaPreview; }
UICaptchaPreviewWnd::~UICaptchaPreviewWnd() = default;

void UICaptchaPreviewWnd::OnCreate(int width, int height) {
  m_picture = AddPicture(*this, 0, 0);
  MakeCloseButton(*this, "", width);
  (void)height;
}

void UICaptchaPreviewWnd::OnDraw() { ClearDC(kWhite); }

void UICaptchaPreviewWnd::OnPictureComplete() {
  // The window comes out once the transfer is whole, even when the picture
  // could not be read, so that it can be seen and closed.
  if (m_picture) DecodeCaptchaPicture(m_transfer.Bytes(), *m_picture);
  SetShow(true);
  Invalidate();
}

intptr_t UICaptchaPreviewWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick && a == kCloseButtonId) {
    WindowMgr().DeleteWindow(kWndCaptchaPreview);
    return 0;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- Challenge ------------------------------------------------------------------

UIMacroDetectorWnd::UIMacroDetectorWnd() { m_id = kWndMacroDetector; }
UIMacroDetectorWnd::~UIMacroDetectorWnd() = default;

void UIMacroDetectorWnd::OnCreate(int width, int height) {
  m_alphaTarget = 187;
  m_picture = AddPicture(*this, 60, 159);
  m_answerEdit = AddAnswerEdit(*this, 45, 262, 125);
  m_getButton = MakeBitmapButton(*this, kGetId, 253, 261, UiPath("btn_get.bmp"), UiPath("btn_get_a.bmp"),
                                 UiPath("btn_get_b.bmp"));
  m_defPushId = kGetId;  // Enter in the edit answers
  (void)width;
  (void)height;
}

void UIMacroDetectorWnd::OnProcess() {
  if (!m_status.empty() && plat::GetTickMs() - m_lastUpdate > kStatusShowMs) m_status.clear();
  Invalidate();
}

int32_t UIMacroDetectorWnd::TimeLeft(uint32_t now) const {
  const uint32_t end = m_lastUpdate + static_cast<uint32_t>(m_remaining);
  return static_cast<int32_t>(end - now);
}

int UIMacroDetectorWnd::TimeBarWidth(uint32_t now) const {
  if (m_totalTime == 0) return 0;
  return static_cast<int>(static_cast<int64_t>(TimeLeft(now)) * kBarWidth / m_totalTime);
}

std::string UIMacroDetectorWnd::FormatTimeLeft(int32_t ms) {
  const int32_t seconds = ms / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%2d : %2d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
  return text;
}

void UIMacroDetectorWnd::OnDraw() {
  ClearDC(0xFFFF00FF);
  DrawTitleBar(*this, false, "", 0);
  DrawButtonBar(*this, 0, m_w, 1);
  FillRect(0, 16, m_w, m_h - 36, kWhite);
  DrawBox(0, 16, m_w, m_h - 36, kGrey);
  const int lines[] = {2883, 2884, 2885};
  for (int i = 0; i < 3; ++i) TextOut(25, 28 + 17 * i, GetMsgStr(lines[i]), 0, 0, 12, kBlack, true);
  if (!m_status.empty()) TextOut(25, 82, m_status, 0, 0, 12, 0x2323FF, true);
  FillRect(59, 158, kCaptchaWidth + 2, kCaptchaHeight + 2, kGrey);
  FillRect(60, 97, kBarWidth, 30, kGrey);
  const uint32_t now = plat::GetTickMs();
  const int32_t left = TimeLeft(now);
  if (left == 0) return;
  FillRect(60, 97, TimeBarWidth(now), 30, 0x0000FF);
  TextOutRightAligned(280, 138, FormatTimeLeft(left), 0, 0, 13, 0xFF2323, true);
  TextOut(60, 138, FormatTableText(GetMsgStr(2886), {std::to_string(m_triesLeft)}), 0, 0, 13, 0x2323FF, true);
}

void UIMacroDetectorWnd::OnPictureComplete() {
  if (m_picture) DecodeCaptchaPicture(m_transfer.Bytes(), *m_picture);
  Invalidate();
  SendWindowPacket(
      {static_cast<uint8_t>(kPacketCaptchaArrived & 0xFF), static_cast<uint8_t>(kPacketCaptchaArrived >> 8)});
}

void UIMacroDetectorWnd::SetChallengeState(int triesLeft, int32_t remainingMs) {
  const uint32_t now = plat::GetTickMs();
  // A state after the first means the last answer was wrong.
  if (m_hadState) m_status = FormatTableText(GetMsgStr(2875), {std::to_string(triesLeft)});
  m_hadState = true;
  m_triesLeft = triesLeft;
  m_lastUpdate = now;
  if (m_totalTime == 0) m_totalTime = remainingMs;
  m_remaining = remainingMs;
  Invalidate();
}

void UIMacroDetectorWnd::SendAnswer() {
  const std::string answer = m_answerEdit ? m_answerEdit->GetText() : "";
  if (answer.empty() || answer == m_lastAnswer) return;
  std::vector<uint8_t> packet;
  plat::ByteWriter w(packet);
  w.U16(kPacketCaptchaAnswer);
  PutAnswer(w, answer);
  SendWindowPacket(packet);
  m_lastAnswer = answer;
  ClearAnswer(m_answerEdit);
}

intptr_t UIMacroDetectorWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick && a == kGetId) {
    SendAnswer();
    return 0;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- Registration of the classes -------------------------------------------------

void RegisterCaptchaWindows(UIWindowMgr& mgr) {
  UIWindowClass registration;
  registration.construct = [] { return std::make_unique<UICaptchaRegisterWnd>(); };
  registration.width = UICaptchaRegisterWnd::kWidth;
  registration.height = UICaptchaRegisterWnd::kHeight;
  registration.place = [](int sw, int sh, int* x, int* y) {
    *x = (sw - UICaptchaRegisterWnd::kWidth) / 2;
    *y = (sh - UICaptchaRegisterWnd::kHeight) / 2;
  };
  mgr.RegisterWindowClass(kWndCaptchaRegister, std::move(registration));

  UIWindowClass preview;
  preview.construct = [] { return std::make_unique<UICaptchaPreviewWnd>(); };
  preview.width = UICaptchaPreviewWnd::kWidth;
  preview.height = UICaptchaPreviewWnd::kHeight;
  preview.place = [](int sw, int sh, int* x, int* y) {
    *x = (sw - UICaptchaPreviewWnd::kWidth) / 2;
    *y = (sh - UICaptchaPreviewWnd::kHeight) / 2;
  };
  mgr.RegisterWindowClass(kWndCaptchaPreview, std::move(preview));

  UIWindowClass challenge;
  challenge.construct = [] {
    // The challenge stands alone: the option and warp lists go.
    if (UIWindowMgr* m = UIWindowMgr::GetInstance()) {
      m->DeleteWindow(kWndEscOption);
      m->DeleteWindow(kWndChooseWarp);
    }
    return std::make_unique<UIMacroDetectorWnd>();
  };
  challenge.width = UIMacroDetectorWnd::kWidth;
  challenge.height = UIMacroDetectorWnd::kHeight;
  challenge.place = [](int sw, int sh, int* x, int* y) {
    *x = (sw - UIMacroDetectorWnd::kWidth) / 2;
    *y = (sh - UIMacroDetectorWnd::kHeight) / 2;
  };
  // The answer edit takes the keyboard once the window is in the tree.
  challenge.onOpen = [](UIWindowMgr& m, UIWindow& w) {
    if (auto* window = dynamic_cast<UIMacroDetectorWnd*>(&w)) m.SetFocus(window->m_answerEdit);
  };
  mgr.RegisterWindowClass(kWndMacroDetector, std::move(challenge));
}
