#pragma once
// Screenshot sharing: the sharing window (282, UIConnectTwitterWnd over
// UIConnectSnsWnd) previews a capture of the game, takes a message of at most
// 140 characters and posts both, with the account id and its web token, to
// the sharing server through libcurl (loaded at run time). The region
// selector (283, UIControlRectWnd) covers the screen while the player drags
// out the part to capture; CSnsShotMgr opens the window and hands it the
// rectangles. Signing in opens the service's sign-in page in the embedded
// browser, which tells OnSnsSignInResult the page the sign-in ended on. The
// upload blocks the frame (at most 10 seconds). Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/web_browser.h"
#include "ui/frame_wnd.h"

class CBitmapRes;
class UIBitmapButton;
class UICheckBox;
class UITwitterEditCtrl3;
class UIWindowMgr;

// Process-wide sharing values. The connected flag and the web token come
// from the login acceptance and then from signing in; the base address (an
// address ending in "/" on port 3000) is empty until a developer account
// opens the window, or a test sets it.
struct SnsState {
  bool connected = false;
  std::string webToken;
  std::string baseAddress;
  int captureCounter = 0;
};
SnsState& GetSnsState();

// A capture rectangle in screen pixels: left, top, right, bottom.
struct SnsRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

class UIConnectSnsWnd : public UIFrameWnd {
 public:
  UIConnectSnsWnd() = default;
  ~UIConnectSnsWnd() override;
  virtual void Send() {}
  virtual void FitPreview(int* w, int* h) {}
  virtual void ClampMinSize(int* w, int* h) {}

  SnsRect m_captureRect;
  std::string m_shotPath;  // empty: no usable screenshot
};

class UIConnectTwitterWnd : public UIConnectSnsWnd {
 public:
  static constexpr int kCaptureWholeId = 166, kCapturePartId = 167, kSendId = 322;
  static constexpr int kMaxPreviewW = 582, kMaxPreviewH = 436;
  static constexpr int kMinW = 300, kMinH = 226;
  static constexpr int kMessageMax = 140;
  static constexpr int kMargin = 9, kEditSpacing = 29, kEditInset = 2;
  static constexpr int kBrowserMaxW = 620, kBrowserMaxH = 850;

  UIConnectTwitterWnd();
  ~UIConnectTwitterWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  void Send() override;
  void FitPreview(int* w, int* h) override;
  void ClampMinSize(int* w, int* h) override;

  // Sizes the window for a picture of w x h and lays the controls out.
  void FitToPicture(int w, int h);
  // Saves the capture rectangle of the back buffer as the next
  // "ScreenShot\ForSnsscreenNNN.jpg" and previews it; shows the window.
  void TakeSnsShot();
  // The check box: signing in opens the sign-in page in the browser;
  // signing out sends it there hidden and deletes the browser.
  void ToggleSignIn(bool ticked);
  // The window manager's browser, at most 620 x 850 (the screen's size when
  // smaller); null when none can be made.
  static CWebBrowser* GetSnsBrowser();
  // "<base>twitter/user-auth?AID=<id>&AuthToken=<token>"; empty without a
  // base address.
  static std::string SignInAddress();

  UITwitterEditCtrl3* m_edit = nullptr;
  UIBitmapButton* m_captureWhole = nullptr;
  UIBitmapButton* m_capturePart = nullptr;
  UIBitmapButton* m_sendButton = nullptr;
  UIBitmapButton* m_closeButton = nullptr;
  UICheckBox* m_connectBox = nullptr;
  std::unique_ptr<CBitmapRes> m_shot;
  int m_previewW = 0, m_previewH = 0;
  int m_cautionLines = 0;
  bool m_firstDraw = true;
};

class UIControlRectWnd : public UIFrameWnd {
 public:
  static constexpr int kPickPart = 1, kWholeScreen = 2;
  static constexpr int kWidthStep = 12;

  explicit UIControlRectWnd(int mode);
  ~UIControlRectWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseShape(int x, int y) override;  // the cross-hair over the whole selector
  void OnLBtnUp(int x, int y) override;

  // The unshaded rectangle while dragging to (x, y); false when none shows.
  bool PreviewRect(int x, int y, SnsRect* out) const;
  // The rectangle a release at (x, y) hands over: its width a multiple of 12.
  SnsRect ReleasedRect(int x, int y) const;

  bool m_selecting = false;
  float m_startX = 0, m_startY = 0;
  float m_endX = 0, m_endY = 0;
  int m_stop = 0;
  int m_mode = kPickPart;
  int m_mouseX = 0, m_mouseY = 0;
};

class CSnsShotMgr {
 public:
  static bool CreateInstance();
  static void DestroyInstance();
  static CSnsShotMgr* GetInstance();

  // 0 when window 282 is open; 1 doing nothing with query set; otherwise
  // makes window 282, captures the default rectangle around the screen
  // centre (312 x 218) and returns 1.
  int OpenSnsWindow(int query);
  // Hands the rectangle to the open window 282 (closing the selector) and
  // takes the screenshot; nothing while *stop is set or 282 is closed.
  void SetCaptureRect(const int* stop, const SnsRect& rect);

  uint8_t m_enabled = 1;
};

void RegisterSnsWindows(UIWindowMgr& mgr);

// The browser's sign-in result (installed as CWebBrowser's sign-in hook):
// success sets the connected flag and ticks the open sharing window's box;
// failure says "sns auth failed" in a box, clears the flag and unticks it;
// a page elsewhere is reported by a red chat line.
void OnSnsSignInResult(WebSignInResult result);
