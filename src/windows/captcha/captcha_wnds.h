#pragma once
// The captcha windows: registration (window 284), where a player picks a
// 220 x 90 bitmap from the "captcha" folder beside the program and types its
// answer; the preview of a registered picture the server sends back (288);
// and the challenge (285), which shows the server's picture with a shrinking
// time bar and sends the typed answer. The pictures travel zlib-compressed in
// pieces; the packet handlers assemble them in each window's CCaptchaPicture
// and the window decodes the whole picture. Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"
#include "windows/server_window_ops.h"

class CBitmapRes;
class UIBitmapButton;
class UICaptchaImage;
class UIComboBoxDefWnd;
class UIEditCtrl;
class UIStaticText;
class UIWindowMgr;

inline constexpr int kCaptchaWidth = 220;
inline constexpr int kCaptchaHeight = 90;
// What a whole picture may decompress to: an 8-bit 220 x 90 bitmap fits.
inline constexpr size_t kCaptchaBitmapCapacity = 39600;
// A bitmap file in the captcha folder larger than this is not read.
inline constexpr int64_t kCaptchaFileCap = 256 * 1024;
inline constexpr int kCaptchaAnswerBytes = 16;

// Inflates a whole compressed picture (at most kCaptchaBitmapCapacity bytes
// of BMP) into the image; false, the image as it was, when the stream is bad,
// the bitmap does not decode or is not 220 x 90.
bool DecodeCaptchaPicture(std::span<const uint8_t> compressed, UICaptchaImage& image);

class UICaptchaRegisterWnd : public UIFrameWnd, public ICaptchaRegisterWnd {
 public:
  static constexpr int kWidth = 290, kHeight = 211;
  static constexpr int kOkId = 322;
  static constexpr int kMinAnswer = 4;

  UICaptchaRegisterWnd();
  ~UICaptchaRegisterWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  std::span<const uint8_t> CompressedImage() const override { return m_compressed; }
  void SetSendButtonState(int state) override { SetOkDisabled(state != 0); }
  void SetOkDisabled(bool disabled);

  // The file of that name in the captcha folder becomes the choice when it is
  // a 220 x 90 bitmap ("image size error" for another size; nothing for a
  // file that cannot be read or decoded). Names holding a path are refused.
  void ChooseFile(const std::string& name);
  // The OK button's checks, the confirmation and the registration packet.
  void Register();

  std::string m_folder;  // "<start folder>\captcha\"
  UIStaticText* m_folderText = nullptr;
  UIComboBoxDefWnd* m_fileList = nullptr;
  UICaptchaImage* m_picture = nullptr;
  UIEditCtrl* m_answerEdit = nullptr;
  UIBitmapButton* m_okButton = nullptr;
  std::string m_fileName;
  std::vector<uint8_t> m_compressed;
};

class UICaptchaPreviewWnd : public UIFrameWnd, public ICaptchaImageWnd {
 public:
  static constexpr int kWidth = kCaptchaWidth, kHeight = kCaptchaHeight;

  UICaptchaPreviewWnd();
  ~UICaptchaPreviewWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  CCaptchaPicture& Picture() override { return m_transfer; }
  void OnPictureComplete() override;

  UICaptchaImage* m_picture = nullptr;
  CCaptchaPicture m_transfer;
};

class UIMacroDetectorWnd : public UIFrameWnd, public ICaptchaImageWnd {
 public:
  static constexpr int kWidth = 340, kHeight = 312;
  static constexpr int kGetId = 322;
  static constexpr uint32_t kStatusShowMs = 3000;
  static constexpr int kBarWidth = 220;

  UIMacroDetectorWnd();
  ~UIMacroDetectorWnd() override;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  // The challenge cannot be dragged away.
  void OnLBtnDown(int x, int y) override {}
  void OnMouseMove(int x, int y) override {}
  void OnLBtnUp(int x, int y) override {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  CCaptchaPicture& Picture() override { return m_transfer; }
  // Decodes the picture, redraws and tells the server it arrived.
  void OnPictureComplete() override;
  void SetChallengeState(int triesLeft, int32_t remainingMs) override;

  // Milliseconds left at now (negative once the end has passed).
  int32_t TimeLeft(uint32_t now) const;
  // The time bar's width at now: the share of the total time left of 220.
  int TimeBarWidth(uint32_t now) const;
  // "%2d : %2d": whole minutes and the seconds within the minute.
  static std::string FormatTimeLeft(int32_t ms);
  // Sends the typed answer unless it is empty or the last one sent.
  void SendAnswer();

  UICaptchaImage* m_picture = nullptr;
  UIEditCtrl* m_answerEdit = nullptr;
  UIBitmapButton* m_getButton = nullptr;
  CCaptchaPicture m_transfer;
  int m_triesLeft = 0;
  int32_t m_totalTime = 0;
  int32_t m_remaining = 0;
  uint32_t m_lastUpdate = 0;
  std::string m_lastAnswer;
  std::string m_status;
  bool m_hadState = false;  // a challenge state came before
};

void RegisterCaptchaWindows(UIWindowMgr& mgr);
