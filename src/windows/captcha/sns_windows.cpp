#include "windows/captcha/sns_windows.h"

#include <algorithm>
#include <cstdio>

#include "3dlib/renderer.h"
#include "app/chat_colour.h"
#include "app/globals.h"
#include "app/mode.h"
#include "platform/codepage.h"
#include "platform/host_file.h"
#include "platform/http_client.h"
#include "platform/paths.h"
#include "resource/bitmap_res.h"
#include "session/login_records.h"
#include "session/session_instance.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl3.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/language.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/captcha/captcha_ids.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

// The development sharing server (a reserved name: nothing answers there
// unless a developer maps it).
constexpr char kDevBaseAddress[] = "https://sns-dev.tolvaren.example:3000/";
constexpr int kAddressMax = 1023;
constexpr int kSelectorCursor = 9;  // the cross-hair over the region selector
constexpr size_t kTokenMax = 16;
constexpr int64_t kShotFileCap = 16 * 1024 * 1024;
constexpr size_t kAnswerCap = 64 * 1024;
constexpr int kUploadTimeoutSec = 10;
constexpr uint32_t kSavedColour = 0x00FF00;
constexpr uint32_t kNoShotColour = 0x64FFFF;
constexpr char kSnsFolder[] = "sns\\";

SnsState g_sns;
CSnsShotMgr* g_snsMgr = nullptr;

std::string SnsPath(const char* name) { return UiPath(std::string(kSnsFolder) + name); }

void RedLine(int msgId) { ShowChatLine(GetMsgStr(msgId), kChatRed); }

std::string StartFolder() { return g_programFolder.empty() ? plat::GetCurrentFolder() : g_programFolder; }

// A web token holds letters, digits, '-' and '_' only, at most 16 of them.
bool IsToken(const std::string& token) {
  if (token.empty() || token.size() > kTokenMax) return false;
  return std::all_of(token.begin(), token.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
  });
}

bool ReadWholeFile(const std::string& path, int64_t cap, std::string& out) {
  if (plat::IsSymlink(path) || !plat::IsRegularFile(path)) return false;
  const int64_t size = plat::GetFileSize(path);
  if (size <= 0 || size > cap) return false;
  plat::HostFile file;
  if (!file.Open(path, plat::HostFile::Mode::Read)) return false;
  out.assign(static_cast<size_t>(size), '\0');
  return file.Read(out.data(), out.size()) == size;
}

// The message box's background (red in the lowest byte).
uint32_t BackColour(const UIEditCtrl& edit) {
  return static_cast<uint32_t>(edit.m_backRed | (edit.m_backGreen << 8) | (edit.m_backBlue << 16));
}

// The picture scaled to w x h (nearest pixel), drawn at (x, y).
void DrawScaled(UIWindow& wnd, int x, int y, int w, int h, const CBitmapRes& picture) {
  const int sw = picture.GetWidth(), sh = picture.GetHeight();
  const uint32_t* src = picture.GetData();
  if (!src || w < 1 || h < 1 || sw < 1 || sh < 1) return;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int row = 0; row < h; ++row) {
    const int sy = static_cast<int>(static_cast<int64_t>(row) * sh / h);
    for (int col = 0; col < w; ++col) {
      const int sx = static_cast<int>(static_cast<int64_t>(col) * sw / w);
      pixels[static_cast<size_t>(row) * w + col] = src[static_cast<size_t>(sy) * sw + sx];
    }
  }
  UIBitmapView view;
  view.width = w;
  view.height = h;
  view.pixels = pixels.data();
  wnd.DrawBitmap(x, y, &view, false);
}

UIConnectTwitterWnd* OpenSharingWindow() {
  return dynamic_cast<UIConnectTwitterWnd*>(WindowMgr().GetWindow(kWndConnectTwitter));
}

}  // namespace

SnsState& GetSnsState() { return g_sns; }

UIConnectSnsWnd::~UIConnectSnsWnd() = default;

// --- The sharing window ---------------------------------------------------------

UIConnectTwitterWnd::UIConnectTwitterWnd() { m_id = kWndConnectTwitter; }
UIConnectTwitterWnd::~UIConnectTwitterWnd() = default;

void UIConnectTwitterWnd::OnCreate(int width, int height) {
  m_closeButton = MakeCloseButton(*this, "", width);
  m_edit = new UITwitterEditCtrl3();
  m_edit->Create(296, 84);
  m_edit->SetMaxLength(kMessageMax);
  const uint32_t chip = GetColorChip(6, 1);
  m_edit->SetBackColor(((chip & 0xFF) + 77) & 0xFF, (((chip >> 8) & 0xFF) + 48) & 0xFF,
                       (((chip >> 16) & 0xFF) + 10) & 0xFF);
  // Its scroll bar runs down the box in the box's own colour.
  if (auto* bar = dynamic_cast<UITwitterScrollBar*>(m_edit->m_scrollBar)) bar->m_background = BackColour(*m_edit);
  m_edit->SetTextColor(49, 49, 49, 0xFFFFFFFF);
  m_edit->m_disabled = 1;  // no focus from a click; the window gives it the focus
  AddChild(m_edit);

  struct ButtonSpec {
    int id;
    const char* stem;
    int tip;
    UIBitmapButton** out;
  };
  const ButtonSpec buttons[] = {{kCaptureWholeId, "btn_capture", 2954, &m_captureWhole},
                                {kCapturePartId, "btn_capturePart", 2955, &m_capturePart},
                                {kSendId, "btn_send", 2956, &m_sendButton}};
  for (const ButtonSpec& b : buttons) {
    const std::string stem = b.stem;
    *b.out = MakeBitmapButton(*this, b.id, 0, 0, SnsPath((stem + "_normal.bmp").c_str()),
                              SnsPath((stem + "_over.bmp").c_str()), SnsPath((stem + "_press.bmp").c_str()));
    if (*b.out) (*b.out)->SetToolTip(GetMsgStr(b.tip));
  }
  m_connectBox = MakeCheckBox(*this, kCheckBoxId, 90, 12, " ConnectSns", 0, 0, g_sns.connected ? 1 : 0, "");

  // A developer account on the primary server, or the test account on the
  // test server, shares through the development server.
  const bool dev = (g_serverType == 0 && g_accountType.find("Dev") != std::string::npos) ||
                   (g_serverType == 1 && g_accountType.find("QmPellum") != std::string::npos);
  if (dev) g_sns.baseAddress = kDevBaseAddress;
  FitToPicture(kMinW, kMinH);
  (void)height;
}

void UIConnectTwitterWnd::FitPreview(int* w, int* h) {
  if (*w > kMaxPreviewW) {
    *h = static_cast<int>(static_cast<double>(*h) * kMaxPreviewW / *w);
    *w = kMaxPreviewW;
  }
  if (*h > kMaxPreviewH) {
    *w = static_cast<int>(static_cast<double>(*w) * kMaxPreviewH / *h);
    *h = kMaxPreviewH;
  }
}

void UIConnectTwitterWnd::ClampMinSize(int* w, int* h) {
  *w = std::max(*w, kMinW);
  *h = std::max(*h, kMinH);
}

void UIConnectTwitterWnd::FitToPicture(int w, int h) {
  FitPreview(&w, &h);
  ClampMinSize(&w, &h);
  const int windowW = w + 2 * kMargin;
  const int editW = w - 4, editH = 82;
  std::vector<std::string> caution;
  WrapText(GetMsgStr(3039), caution, windowW - 28);
  m_cautionLines = static_cast<int>(caution.size());
  const int c = 13 * m_cautionLines;
  const int windowH = h + 17 + 3 * kMargin + editH + kEditSpacing + c;
  Resize(windowW, windowH);
  if (m_closeButton) m_closeButton->Move(windowW - 14, 3);
  if (m_edit) {
    m_edit->Resize(editW, editH);
    m_edit->Move((windowW - editW) / 2, windowH - editH - kEditInset - kEditSpacing - kMargin - c - 1);
  }
  UIBitmapButton* row[] = {m_captureWhole, m_capturePart, m_sendButton};
  const int bw = m_captureWhole ? m_captureWhole->m_w : 0;
  int x = windowW - 3 * bw - 13;
  for (UIBitmapButton* button : row) {
    if (!button) continue;
    button->Move(x, windowH - button->m_h - 4);
    x += button->m_w + 4;
  }
  if (m_connectBox) m_connectBox->Move(GetTextWidth(GetMsgStr(2845), 0, 0, 12, false) + 11, windowH - 20);
  UIWindowMgr& mgr = WindowMgr();
  Move((mgr.GetScreenWidth() - windowW) / 2, (mgr.GetScreenHeight() - windowH) / 2);
  Invalidate();
}

void UIConnectTwitterWnd::OnDraw() {
  ClearDC(0xFFFFFF);
  DrawTitleBar(*this, false, GetMsgStr(2845), 0);
  int fw = m_captureRect.Width(), fh = m_captureRect.Height();
  FitPreview(&fw, &fh);
  if (fw < 1 || fh < 1) m_shotPath.clear();
  m_previewW = fw;
  m_previewH = fh;
  const int editTop = m_edit ? m_edit->m_y : m_h;
  const int editLeft = m_edit ? m_edit->m_x : kMargin;
  const int editH = m_edit ? m_edit->m_h : 0;
  if (!m_shotPath.empty() && m_shot) {
    DrawScaled(*this, (m_w - fw) / 2, (editTop + 17) / 2 - fh / 2 - 1, fw, fh, *m_shot);
  } else {
    const int boxH = editTop - 35;
    FillRect(kMargin, 26, kMinW, boxH, 0xE7E0DF);
    TextOutCentered(kMargin, 26 + boxH / 2 - 7, GetMsgStr(2961), kMinW, 0, 14, 0xB3ADAC, true);
  }
  const int o = editTop + editH + 6;
  const int n = m_cautionLines;
  int bh = 0;
  if (UiBitmapSize(SnsPath("img_rurure2.bmp"), nullptr, &bh))
    DrawUiBitmap(*this, editLeft, o - bh + 16, SnsPath("img_rurure2.bmp"), true);
  int rw = 0, rh = 0;
  if (UiBitmapSize(SnsPath("img_rurure1.bmp"), &rw, &rh))
    DrawUiBitmap(*this, m_w - rw, m_h - rh - 26, SnsPath("img_rurure1.bmp"), true);
  DrawUiBitmap(*this, editLeft, o + n, SnsPath("ico_caution.bmp"), true);
  std::vector<std::string> caution;
  WrapText(GetMsgStr(3039), caution, m_w - 28);
  for (size_t i = 0; i < caution.size(); ++i)
    TextOut(editLeft + 23, o + n + 13 * static_cast<int>(i), caution[i], 0, 0, 11, 0x713C28, false);
  if (m_edit) {
    FillRect(kMargin, editTop - 1, m_w - 2 * kMargin, 88, BackColour(*m_edit));
    if (m_firstDraw) {
      m_firstDraw = false;
      m_edit->SetText((std::string("   #") + GetMsgStr(3038) + "#Tolvaren").c_str());
      if (g_currentLanguage && WindowMgr().GetFocus() == m_edit) g_currentLanguage->CancelComposition();
    }
    if (m_edit->GetTextLength() == 0) m_edit->SetText(GetMsgStr(2901));
  }
  TextOut(5, m_h - 20, GetMsgStr(2845), 0, 0, 12, 0x000000, false);
}

void UIConnectTwitterWnd::TakeSnsShot() {
  if (m_captureRect.Width() < 1 || m_captureRect.Height() < 1) {
    SetShow(true);
    return;
  }
  const std::string folder = StartFolder() + "\\ScreenShot";
  if (!plat::IsDirectory(folder) && !plat::CreateDirectory(folder)) {
    SetShow(true);
    return;
  }
  std::string name;
  do {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", g_sns.captureCounter++);
    name = folder + "\\ForSnsscreen" + number + ".jpg";
  } while (plat::IsNameTaken(name));  // a link too: a shot never goes through one
  const int rect[4] = {m_captureRect.left, m_captureRect.top, m_captureRect.right, m_captureRect.bottom};
  bool saved = g_renderer && g_renderer->SaveScreenRegion(name.c_str(), rect);
  std::string bytes;
  auto shot = std::make_unique<CBitmapRes>();
  saved = saved && ReadWholeFile(name, kShotFileCap, bytes) &&
          shot->LoadFromMemory(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false);
  if (saved) {
    m_shotPath = name;
    ShowChatLine(name + " is Saved.", kSavedColour);
    FitToPicture(shot->GetWidth(), shot->GetHeight());
    m_shot = std::move(shot);
  } else {
    ShowChatLine(name + " failed to save", kSavedColour);
    m_shotPath.clear();
    m_shot.reset();
    FitToPicture(kMinW, kMinH);
  }
  SetShow(true);
  Invalidate();
}

std::string UIConnectTwitterWnd::SignInAddress() {
  if (g_sns.baseAddress.empty()) return "";
  std::string address = g_sns.baseAddress +
                        "twitter/user-auth?AID=" + std::to_string(static_cast<uint32_t>(SessionStatus().m_accountId)) +
                        "&AuthToken=" + g_sns.webToken;
  if (address.size() > static_cast<size_t>(kAddressMax)) address.resize(kAddressMax);
  return address;
}

CWebBrowser* UIConnectTwitterWnd::GetSnsBrowser() {
  UIWindowMgr& mgr = WindowMgr();
  const int w = std::min(kBrowserMaxW, mgr.GetScreenWidth());
  const int h = std::min(kBrowserMaxH, mgr.GetScreenHeight());
  return mgr.GetWebBrowser(w, h);
}

void UIConnectTwitterWnd::ToggleSignIn(bool ticked) {
  g_sns.connected = false;
  if (ticked) {
    if (m_connectBox) m_connectBox->SetCheckNoNotify(0);
    const std::string address = SignInAddress();
    if (address.empty()) {
      RedLine(3235);
      return;
    }
    // The box is ticked again only by the sign-in's success page
    // (OnSnsSignInResult), and only a sign-in begun here reaches it.
    if (CWebBrowser* browser = GetSnsBrowser()) browser->BeginSignIn(address);
    return;
  }
  CWebBrowser* browser = GetSnsBrowser();
  if (!browser) return;
  if (g_sns.baseAddress.empty()) {
    RedLine(3235);
    return;
  }
  // Signing out: the sign-in address goes to the browser, which is hidden
  // and deleted at once.
  browser->Navigate(SignInAddress());
  browser->Show(false);
  WindowMgr().DeleteWebBrowser(browser);
  if (m_connectBox) m_connectBox->SetCheckNoNotify(0);
}

void OnSnsSignInResult(WebSignInResult result) {
  UIConnectTwitterWnd* window = OpenSharingWindow();
  switch (result) {
    case WebSignInResult::kSuccess:
      g_sns.connected = true;
      if (window && window->m_connectBox) window->m_connectBox->SetCheckNoNotify(1);
      break;
    case WebSignInResult::kFailure:
      ShowWindowsMessageBox("sns auth failed", "message", false, 280, 120);
      g_sns.connected = false;
      // The box may have gone while the message box was up.
      window = OpenSharingWindow();
      if (window && window->m_connectBox) window->m_connectBox->SetCheckNoNotify(0);
      break;
    case WebSignInResult::kElsewhere:
      RedLine(3233);
      return;
  }
  if (window) window->Invalidate();
}

void UIConnectTwitterWnd::Send() {
  if (!g_sns.connected) {
    RedLine(3234);
    return;
  }
  if (m_shotPath.empty()) {
    ShowChatLine(GetMsgStr(2844), kNoShotColour);
    return;
  }
  if (g_sns.baseAddress.empty()) {
    RedLine(3235);
    return;
  }
  if (!plat::HttpLoadLibrary()) {
    ShowWindowsMessageBox("libcurl.dll Load failed", "Error", false, 280, 120);
    return;
  }
  std::vector<plat::HttpFormField> form;
  plat::HttpFormField image{"image", "", ""};
  if (ReadWholeFile(m_shotPath, kShotFileCap, image.contents)) {
    const size_t slash = m_shotPath.find_last_of('\\');
    image.fileName = slash == std::string::npos ? m_shotPath : m_shotPath.substr(slash + 1);
    form.push_back(std::move(image));
  }
  const std::string text = m_edit ? m_edit->GetText() : "";
  form.push_back({"tweet", plat::ToUtf8(text, plat::GetServiceCodePage()), ""});
  form.push_back({"AID", std::to_string(static_cast<uint32_t>(SessionStatus().m_accountId)), ""});
  form.push_back({"AuthToken", g_sns.webToken, ""});
  form.push_back({"submit", "submit", ""});
  std::string url = g_sns.baseAddress + "twitter/upload";
  if (url.size() > static_cast<size_t>(kAddressMax)) url.resize(kAddressMax);
  const plat::HttpPostResult result = plat::HttpPostForm(url, form, kUploadTimeoutSec, kAnswerCap);
  if (!result.ok) ShowChatLine(FormatTableText(GetMsgStr(3232), {std::to_string(result.code)}), kChatRed);
  WindowMgr().DeleteWindow(kWndConnectTwitter);
}

intptr_t UIConnectTwitterWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick) {
    switch (a) {
      case kCaptureWholeId:
      case kCapturePartId: {
        SetShow(false);
        auto* selector = dynamic_cast<UIControlRectWnd*>(WindowMgr().MakeWindow(kWndControlRect));
        if (selector) {
          selector->m_stop = 0;
          selector->m_mode = a == kCaptureWholeId ? UIControlRectWnd::kWholeScreen : UIControlRectWnd::kPickPart;
          if (selector->m_mode == UIControlRectWnd::kPickPart) selector->m_alphaTarget = kDragAlpha;
          selector->Invalidate();
        } else {
          SetShow(true);
        }
        return 0;
      }
      case kCloseButtonId:
        WindowMgr().DeleteWindow(kWndConnectTwitter);
        return 0;
      case kCheckBoxId:
        ToggleSignIn(b != 0);
        return 0;
      case kSendId:
        Send();
        return 0;
      default:
        break;
    }
  }
  return UIConnectSnsWnd::SendMsg(sender, message, a, b, c, d);
}

// --- The region selector --------------------------------------------------------

UIControlRectWnd::UIControlRectWnd(int mode) : m_mode(mode) { m_id = kWndControlRect; }
UIControlRectWnd::~UIControlRectWnd() = default;

void UIControlRectWnd::OnCreate(int width, int height) {
  (void)width;
  (void)height;
}

bool UIControlRectWnd::PreviewRect(int x, int y, SnsRect* out) const {
  if (!m_selecting) return false;
  const int x0 = static_cast<int>(m_startX), y0 = static_cast<int>(m_startY);
  const int r = (x - x0) % kWidthStep;
  const SnsRect rect{std::min(x0, x), std::min(y0, y), std::max(x0, x) - r, std::max(y0, y)};
  if (rect.left < 1 || rect.right <= 0 || rect.top <= 0 || rect.bottom == 0) return false;
  *out = rect;
  return true;
}

SnsRect UIControlRectWnd::ReleasedRect(int x, int y) const {
  const int x0 = static_cast<int>(m_startX), y0 = static_cast<int>(m_startY);
  const int xe = x - (x - x0) % kWidthStep;
  return SnsRect{std::min(x0, xe), std::min(y0, y), std::max(x0, xe), std::max(y0, y)};
}

void UIControlRectWnd::OnDraw() {
  if (m_mode != kPickPart) {
    ClearDC(0xFFFF00FF);
    return;
  }
  ClearDC(0x000000);
  SnsRect rect;
  if (PreviewRect(m_mouseX, m_mouseY, &rect))
    FillRect(rect.left, rect.top, rect.Width(), rect.Height(), 0xFF00FF);  // the colour key: unshaded
}

void UIControlRectWnd::OnLBtnDown(int x, int y) {
  if (m_mode != kPickPart) return;
  if (!m_selecting) {
    m_selecting = true;
    m_startX = static_cast<float>(x);
    m_startY = static_cast<float>(y);
  }
  m_mouseX = x;
  m_mouseY = y;
  Invalidate();
}

void UIControlRectWnd::OnMouseShape(int, int) {
  if (CMode* mode = GetCurrentUIMode()) mode->SetCursor(kSelectorCursor);
}

void UIControlRectWnd::OnMouseMove(int x, int y) {
  m_mouseX = x;
  m_mouseY = y;
  if (m_mode == kWholeScreen) {
    // The first report after opening hands over the whole game screen.
    const SnsRect whole{0, 0, g_renderer ? g_renderer->GetWidth() : WindowMgr().GetScreenWidth(),
                        WindowMgr().GetScreenHeight()};
    m_mode = 0;
    if (CSnsShotMgr* sns = CSnsShotMgr::GetInstance()) sns->SetCaptureRect(&m_stop, whole);
    return;
  }
  Invalidate();
}

void UIControlRectWnd::OnLBtnUp(int x, int y) {
  if (m_mode != kPickPart || !m_selecting) return;
  const SnsRect rect = ReleasedRect(x, y);
  m_endX = static_cast<float>(rect.left == static_cast<int>(m_startX) ? rect.right : rect.left);
  m_endY = static_cast<float>(y);
  m_selecting = false;
  if (CSnsShotMgr* sns = CSnsShotMgr::GetInstance()) sns->SetCaptureRect(&m_stop, rect);
}

// --- The manager --------------------------------------------------------------

bool CSnsShotMgr::CreateInstance() {
  if (!g_snsMgr) g_snsMgr = new CSnsShotMgr();
  return true;
}

void CSnsShotMgr::DestroyInstance() {
  delete g_snsMgr;
  g_snsMgr = nullptr;
}

CSnsShotMgr* CSnsShotMgr::GetInstance() { return g_snsMgr; }

int CSnsShotMgr::OpenSnsWindow(int query) {
  UIWindowMgr& mgr = WindowMgr();
  if (mgr.GetWindow(kWndConnectTwitter)) return 0;
  if (query) return 1;
  // The login's values seed the sharing state the first time.
  if (g_sns.webToken.empty()) {
    const auto& token = SessionLoginData().webToken;
    g_sns.webToken.assign(reinterpret_cast<const char*>(token.data()),
                          std::find(token.begin(), token.end(), 0) - token.begin());
    if (!IsToken(g_sns.webToken)) g_sns.webToken.clear();
    g_sns.connected = g_sns.connected || SessionLoginData().sharingValue != 0;
  }
  if (!mgr.MakeWindow(kWndConnectTwitter)) return 1;
  const int cx = mgr.GetScreenWidth() / 2, cy = mgr.GetScreenHeight() / 2;
  const int stop = 0;
  SetCaptureRect(&stop, SnsRect{cx - 156, cy - 188, cx + 156, cy + 30});
  return 1;
}

void CSnsShotMgr::SetCaptureRect(const int* stop, const SnsRect& rect) {
  UIConnectTwitterWnd* window = OpenSharingWindow();
  if ((stop && *stop) || !window) return;
  WindowMgr().DeleteWindow(kWndControlRect);
  window->m_captureRect = rect;
  window->TakeSnsShot();
}

void RegisterSnsWindows(UIWindowMgr& mgr) {
  UIWindowClass sharing;
  sharing.construct = [] { return std::make_unique<UIConnectTwitterWnd>(); };
  sharing.width = UIConnectTwitterWnd::kMinW + 2 * UIConnectTwitterWnd::kMargin;
  sharing.height = UIConnectTwitterWnd::kMinH;
  // The message takes the keyboard at once.
  sharing.onOpen = [](UIWindowMgr& m, UIWindow& w) {
    if (auto* window = dynamic_cast<UIConnectTwitterWnd*>(&w)) m.SetFocus(window->m_edit);
  };
  mgr.RegisterWindowClass(kWndConnectTwitter, std::move(sharing));

  UIWindowClass selector;
  selector.construct = [] { return std::make_unique<UIControlRectWnd>(UIControlRectWnd::kPickPart); };
  selector.size = [](int sw, int sh, int* w, int* h) {
    *w = sw;
    *h = sh;
  };
  mgr.RegisterWindowClass(kWndControlRect, std::move(selector));
}
